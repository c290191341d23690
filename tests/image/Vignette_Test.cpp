// The thumbnailer as file managers run it: an empty environment with a home folder it cannot
// write, and a bubblewrap sandbox like GNOME's; small thumbnails filled by the part; the budgets
// that bound the work on huge files.

#include "tests/image/Montage_Image.h"
#include "tests/support/Espace_Montage.h"

#include <sys/stat.h>

#include <fstream>

namespace {

const std::string Echantillons = NUBRIK_ECHANTILLONS;

using Vignette = Montage_Image;

// A cube of side 10 far from the origin (corner at 1000, -2000, 500), which the viewer's own fit
// leaves off-centre.
std::string Cube_Excentre() {
    const double x = 1000, y = -2000, z = 500, a = 10;
    struct F {
        double n[3];
        double v[3][3];
    };
    // Two triangles for each of the six faces. The vertices turn counterclockwise seen from
    // outside, so the cross product of the edges agrees with the normal given: the first facet's
    // edges (0, 10, 0) and (10, 10, 0) give (0, 0, -100), along its (0, 0, -1).
    const F faces[] = {
        {{0, 0, -1}, {{x, y, z}, {x, y + a, z}, {x + a, y + a, z}}},
        {{0, 0, -1}, {{x, y, z}, {x + a, y + a, z}, {x + a, y, z}}},
        {{0, 0, 1}, {{x, y, z + a}, {x + a, y, z + a}, {x + a, y + a, z + a}}},
        {{0, 0, 1}, {{x, y, z + a}, {x + a, y + a, z + a}, {x, y + a, z + a}}},
        {{0, -1, 0}, {{x, y, z}, {x + a, y, z}, {x + a, y, z + a}}},
        {{0, -1, 0}, {{x, y, z}, {x + a, y, z + a}, {x, y, z + a}}},
        {{0, 1, 0}, {{x, y + a, z}, {x, y + a, z + a}, {x + a, y + a, z + a}}},
        {{0, 1, 0}, {{x, y + a, z}, {x + a, y + a, z + a}, {x + a, y + a, z}}},
        {{-1, 0, 0}, {{x, y, z}, {x, y, z + a}, {x, y + a, z + a}}},
        {{-1, 0, 0}, {{x, y, z}, {x, y + a, z + a}, {x, y + a, z}}},
        {{1, 0, 0}, {{x + a, y, z}, {x + a, y + a, z}, {x + a, y + a, z + a}}},
        {{1, 0, 0}, {{x + a, y, z}, {x + a, y + a, z + a}, {x + a, y, z + a}}},
    };
    // The lines end in CR LF: the picture suite lists an ASCII file with bare LF among those that
    // do not load.
    std::string t = "solid excentre\r\n";
    for (const F& f : faces) {
        t += "facet normal " + std::to_string(f.n[0]) + " " + std::to_string(f.n[1]) + " " +
             std::to_string(f.n[2]) + "\r\nouter loop\r\n";
        for (const auto& v : f.v) {
            // std::to_string writes a double with six decimals, so the corner reads 1000.000000
            // -2000.000000 500.000000, with no exponent.
            t += "vertex " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) +
                 "\r\n";
        }
        t += "endloop\r\nendfacet\r\n";
    }
    return t + "endsolid excentre\r\n";
}

// A thumbnail as file managers want it: SIZE x SIZE with alpha, clear where the part is not, the
// part shaded (no grid, no outlines: neither white nor black) and filling the picture, centred.
void Verifie_Vignette(const std::string& chemin, int cote) {
    const auto image = Lit_Png(chemin);
    ASSERT_TRUE(image) << chemin;
    EXPECT_EQ(image->Largeur, cote);
    EXPECT_EQ(image->Hauteur, cote);
    EXPECT_TRUE(image->Alpha);
    // The first element is spelled std::pair to fix the list's type; the braced ones after it are
    // converted to that. All four corners must be clear, so neither a background nor the part may
    // reach them.
    for (const auto& [x, y] : {std::pair{0, 0}, {cote - 1, 0}, {0, cote - 1}, {cote - 1, cote - 1}}) {
        EXPECT_EQ(image->Pixel(x, y)[3], 0) << x << ", " << y;
    }
    const auto opaque = [](const Pixel_Png& p) { return p[3] == 255; };
    // Edges are not blended: a pixel is either fully clear or fully opaque, and the next check
    // wants each opaque one in the part's tint.
    EXPECT_EQ(Compte(*image, [](const Pixel_Png& p) { return p[3] != 0 && p[3] != 255; }), 0);
    EXPECT_EQ(Compte(*image, [&](const Pixel_Png& p) { return opaque(p) && !Teinte_Piece(p); }), 0);
    const auto e = Enveloppe(*image, opaque);
    // For a picture with no opaque pixel, Enveloppe returns its starting values, with left greater
    // than right, and the margins worked out below would mean nothing.
    ASSERT_LE(e[0], e[2]) << "nothing drawn";
    // Free pixels on each side. With a side of 128, a part whose last column is 126 leaves 128 - 1
    // - 126 = 1 on the right.
    const int gauche = e[0], haut = e[1], droite = cote - 1 - e[2], bas = cote - 1 - e[3];
    // The margin is one pixel; the part touches two opposite sides within a pixel of it.
    EXPECT_TRUE((gauche <= 2 && droite <= 2) || (haut <= 2 && bas <= 2))
        << gauche << " " << haut << " " << droite << " " << bas;
    EXPECT_LE(std::abs(gauche - droite), 2);
    EXPECT_LE(std::abs(haut - bas), 2);
    // More than a fifth of the square must be opaque: 3276 pixels at 128, 13107 at 256. An
    // envelope alone could be large with only a few scattered pixels in it.
    EXPECT_GT(Compte(*image, opaque), cote * cote / 5);
}

// Samples and sizes: each sample's thumbnail at 128 and 256 pixels.
std::vector<std::pair<std::string, std::string>> Echantillons_Vignettes(const Dossier_Temporaire& dossier) {
    // The last sample is written to the test's scratch folder when this is called, so the folder
    // must outlive the use of the paths returned.
    return {{"gear", Echantillons + "/engrenage.stl"},
            {"torus", Echantillons + "/tore.stl"},
            {"cube", Echantillons + "/cube.stl"},
            {"cube far from the origin", dossier.Ecrit("excentre.stl", Cube_Excentre())}};
}

TEST_F(Vignette, DansUnEnvironnementVideAvecUnDossierPersonnelEnLectureSeule) {
    const std::filesystem::path maison = dossier.Chemin() / "maison";
    std::filesystem::create_directory(maison);
    for (const auto& [nom, fichier] : Echantillons_Vignettes(dossier)) {
        for (const int cote : {128, 256}) {
            SCOPED_TRACE(nom + " at " + std::to_string(cote));
            // The size is part of the name, so the two thumbnails of a sample do not overwrite
            // each other.
            const std::string sortie = Image(std::to_string(cote) + nom + ".png");
            // With -i, env starts from an empty environment: the program gets HOME and the
            // sanitizers' settings, and nothing of the desktop's. The settings must come before
            // the program's name, as env takes what follows it as the program's arguments.
            std::vector<std::string> arguments{"-i", "HOME=" + maison.string()};
            const auto sanitizers = Variables_Sanitizers();
            arguments.insert(arguments.end(), sanitizers.begin(), sanitizers.end());
            arguments.insert(arguments.end(),
                             {NUBRIK_INFO, "--thumbnail", "-s", std::to_string(cote), fichier, sortie});
            // The home folder is the one made read-only; the thumbnail goes to the pictures'
            // folder, outside it. An empty result means that the system refuses the namespaces,
            // not that the program failed.
            const auto r = Lance_En_Lecture_Seule(maison, "/usr/bin/env", arguments, dossier.Chemin());
            if (!r) {
                GTEST_SKIP()
                    << "this system allows no user and mount namespace (unshare -rm) to make the home "
                       "folder read-only";
            }
            EXPECT_EQ(r->Statut, 0) << r->Erreurs;
            EXPECT_EQ(r->Sortie, "");
            EXPECT_EQ(r->Erreurs, "");
            Verifie_Vignette(sortie, cote);
            // Nothing, such as a cache, may have been left in the home folder.
            EXPECT_TRUE(std::filesystem::is_empty(maison));
        }
    }
}

// The sandbox gnome-desktop runs thumbnailers in: /usr read-only and the usual links to it, a new
// /proc and /dev, every namespace unshared (no network), an empty environment, the output folder
// bound on /tmp and the input bound read-only under a name of its own.
TEST_F(Vignette, DansUnBacASableBubblewrapCommeCeluiDeGnome) {
    // bwrap carries out its file system options in the order given, and --ro-bind-try passes over
    // a source that does not exist, which suits the paths that vary between distributions. This
    // list is shared by the trial run and the real ones.
    const std::vector<std::string> bac = {"--ro-bind",
                                          "/usr",
                                          "/usr",
                                          "--ro-bind-try",
                                          "/etc/ld.so.cache",
                                          "/etc/ld.so.cache",
                                          "--ro-bind-try",
                                          "/etc/alternatives",
                                          "/etc/alternatives",
                                          "--ro-bind-try",
                                          "/usr/share/glvnd",
                                          "/usr/share/glvnd",
                                          "--symlink",
                                          "usr/lib",
                                          "/lib",
                                          "--symlink",
                                          "usr/lib64",
                                          "/lib64",
                                          "--symlink",
                                          "usr/bin",
                                          "/bin",
                                          "--symlink",
                                          "usr/sbin",
                                          "/sbin",
                                          "--proc",
                                          "/proc",
                                          "--dev",
                                          "/dev",
                                          "--chdir",
                                          "/",
                                          "--unshare-all",
                                          "--die-with-parent",
                                          "--clearenv"};
    // A trial run of true in the same sandbox. If even that fails, the sandbox itself is not
    // available and the test is skipped; once it passes, a later failure can be put down to what
    // the real runs add.
    if (Lance(
            "/usr/bin/bwrap",
            [&] {
                auto a = bac;
                a.push_back("true");
                return a;
            }(),
            dossier.Chemin())
            .Statut != 0) {
        GTEST_SKIP() << "bubblewrap cannot make its sandbox here (no user namespaces, or bwrap missing)";
    }
    for (const auto& [nom, fichier] : Echantillons_Vignettes(dossier)) {
        SCOPED_TRACE(nom);
        const std::filesystem::path sortie = Images() / nom;
        // The output has the same name inside the sandbox for each sample, so each one gets a
        // folder of its own to bind on /tmp.
        std::filesystem::create_directory(sortie);
        std::vector<std::string> a = bac;
        for (const auto& v : Variables_Sanitizers()) {
            // Split at the first equals sign only, since a sanitizer's value holds equals signs
            // too. Variables_Sanitizers puts one in each string, so the search succeeds. Coming
            // after --clearenv, these settings survive it.
            const auto egal = v.find('=');
            a.insert(a.end(), {"--setenv", v.substr(0, egal), v.substr(egal + 1)});
        }
        // The program and the sanitizers' suppressions from the build tree, read-only.
        a.insert(a.end(),
                 {"--ro-bind", NUBRIK_SOURCES, NUBRIK_SOURCES, "--ro-bind-try", NUBRIK_CONSTRUCTION,
                  NUBRIK_CONSTRUCTION, "--bind", sortie.string(), "/tmp", "--ro-bind", fichier,
                  "/tmp/gnome-desktop-file-to-thumbnail.stl", NUBRIK_INFO, "--thumbnail", "-s", "256",
                  "/tmp/gnome-desktop-file-to-thumbnail.stl", "/tmp/gnome-desktop-thumbnailer.png"});
        const Resultat_Processus r = Lance("/usr/bin/bwrap", a, dossier.Chemin());
        EXPECT_EQ(r.Statut, 0) << r.Erreurs;
        EXPECT_EQ(r.Erreurs, "");
        Verifie_Vignette((sortie / "gnome-desktop-thumbnailer.png").string(), 256);
    }
}

TEST_F(Vignette, UnePieceDePlusDUnMillionDeFacettesEstDessineeUneFacetteSurK) {
    const std::string fichier = dossier.Chemin("gros.stl");
    const Resultat_Processus g =
        Lance(NUBRIK_GENERE, {"--binaire", "sphere", "1500000", fichier}, dossier.Chemin());
    ASSERT_EQ(g.Statut, 0) << g.Erreurs;
    const Resultat_Processus r = Info({"--thumbnail", "-s", "128", fichier, Image("gros.png")});
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "");
    // Thinning the facets is announced on standard error but is no failure, so the status stays 0.
    // Of the 1500000 facets asked for, one in 2 leaves about 750000. The match begins after the
    // count, which is left open.
    EXPECT_NE(r.Erreurs.find(" facets: the thumbnail draws one in 2\n"), std::string::npos) << r.Erreurs;
    // The thinned part must still pass the same checks as a whole one, including the fifth of the
    // picture it has to cover.
    Verifie_Vignette(Image("gros.png"), 128);
}

TEST_F(Vignette, UnFichierDePlusDe256MioEstRefuseSansEtreLu) {
    // Sparse: the size is there, the blocks are not.
    const std::string fichier = dossier.Chemin("enorme.stl");
    {
        // The inner block closes the stream, so the header is on disk before the file is resized.
        std::ofstream f(fichier, std::ios::binary);
        f << "solid enorme\r\n";
    }
    // One MiB over the limit: 257 << 20 is 269484032 bytes, against 268435456 for 256 MiB.
    // Resizing keeps the header and extends the file with zeros.
    std::filesystem::resize_file(fichier, (std::uintmax_t{257} << 20));
    const Resultat_Processus r = Info({"--thumbnail", "-s", "128", fichier, Image("enorme.png")});
    EXPECT_EQ(r.Statut, 1);
    // The whole of standard error is compared, so a loading error in place of this message, or
    // next to it, would fail the test.
    EXPECT_EQ(r.Erreurs, "nubrik-info: the file is too large for a thumbnail (257 MiB, 256 MiB at most)\n");
    EXPECT_EQ(Fichiers_Images(), 0u);
}

TEST_F(Vignette, UnFichierSansFacetteOuQuiNeSeChargePasNeDonneRien) {
    // The first error is a complete line, the second stops where the path begins; both are
    // compared as prefixes.
    const struct {
        const char* nom;
        std::string chemin;
        const char* erreur;
    } cas[] = {
        // The fit of the view to an empty box overflows: the load fails.
        {"no facet", dossier.Ecrit("vide.stl", "solid vide\r\nendsolid vide\r\n"),
         "nubrik-info: Dépassement de capacité (Error #6)\n"},
        {"missing", dossier.Chemin("absent.stl"), "nubrik-info: Fichier introuvable : "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat_Processus r = Info({"--thumbnail", "-s", "128", c.chemin, Image("rien.png")});
        EXPECT_EQ(r.Statut, 1);
        EXPECT_EQ(r.Sortie, "");
        EXPECT_EQ(r.Erreurs.rfind(c.erreur, 0), 0u) << r.Erreurs;
        // A failed load must leave no file at all, so that an empty or partial thumbnail is not
        // taken for a good one.
        EXPECT_EQ(Fichiers_Images(), 0u);
    }
}

} // namespace
