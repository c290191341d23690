// nubrik-info --image run as a process with no display server: the picture's size and content for
// each option, bad files and unwritable targets that leave no file, usage errors.

#include "tests/image/Montage_Image.h"
#include "tests/support/Fichier_Binaire.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace {

// Adjacent string literals join at compile time, so the macro has to expand to a quoted literal,
// with no slash at its end.
const std::string Engrenage = NUBRIK_ECHANTILLONS "/engrenage.stl";

using Image_Info = Montage_Image;

TEST_F(Image_Info, SansOptionLImageEstLaVueALaTailleDuDemarrage) {
    const Resultat_Processus r = Info({"--image", Image("vue.png"), Engrenage});
    // The status is asserted, not just expected: after a failed run there is no picture worth
    // reading, and the program's own message explains why.
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    // The report is the one without --image, and says where the picture went.
    EXPECT_EQ(r.Sortie.rfind("CHARGEMENT DE " + Engrenage + "\n", 0), 0u) << r.Sortie;
    // The expected text ends just after "context ", so what follows it on the line may change from
    // run to run without failing the test.
    EXPECT_NE(r.Sortie.find("image:   written to " + Image("vue.png") + ", 961 x 429 pixels; context "),
              std::string::npos)
        << r.Sortie;
    const auto image = Lit_Png(Image("vue.png"));
    // Lit_Png gives an empty optional for an unreadable file, and the lines below dereference it,
    // so the test has to stop here in that case.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Largeur, 961);
    EXPECT_EQ(image->Hauteur, 429);
    EXPECT_FALSE(image->Alpha);
    // What the view shows as the viewer opens: its drawable, the view's 965 x 433 less its border.
    // Hidden line over the grid, as the viewer opens the file: grey corners, white grid, the part in
    // its colour with black outlines.
    EXPECT_TRUE(Gris_Fond(image->Pixel(0, 0)));
    // Coordinates count from 0, so the last pixel of a 961 x 429 picture is (960, 428).
    EXPECT_TRUE(Gris_Fond(image->Pixel(960, 428)));
    EXPECT_GT(Compte(*image, Blanc), 1000);
    EXPECT_GT(Compte(*image, Teinte_Piece), 5000);
    EXPECT_GT(Compte(*image, Noir), 1000);
    // The folder starts empty for each test, so a count of one also shows that no temporary file
    // stays beside the picture.
    EXPECT_EQ(Fichiers_Images(), 1u);
}

TEST_F(Image_Info, LesOptionsDonnentTailleModeGrilleFondEtCadrage) {
    // One row per combination of options: the size and alpha channel to find in the file, then a
    // check on the pixels, which may be nullptr when the size alone matters.
    struct Cas {
        const char* nom;
        std::vector<std::string> options;
        int largeur, hauteur;
        bool alpha;
        std::function<void(const Png_Lue&)> verifie;
    };
    // For shaded pictures without the grid: white could only come from the grid and black from the
    // outlines, so both counts must be exactly zero while the part still covers a good area.
    const auto sans_blanc_ni_noir = [](const Png_Lue& i) {
        EXPECT_EQ(Compte(i, Blanc), 0);
        EXPECT_EQ(Compte(i, Noir), 0);
        EXPECT_GT(Compte(i, Teinte_Piece), 5000);
    };
    const Cas cas[] = {
        {"size WxH",
         {"--size", "300x200"},
         300,
         200,
         false,
         [](const Png_Lue& i) { EXPECT_GT(Compte(i, Blanc), 100); }},
        // 200 x 429 / 961 = 89.3.
        {"size W keeps the view's proportions", {"--size", "200"}, 200, 89, false, nullptr},
        {"shaded without grid", {"--mode", "shaded", "--no-grid"}, 961, 429, false, sans_blanc_ni_noir},
        {"wireframe without grid",
         {"--mode", "wireframe", "--no-grid"},
         961,
         429,
         false,
         [](const Png_Lue& i) {
             EXPECT_EQ(Compte(i, Blanc), 0);
             EXPECT_EQ(Compte(i, Noir), 0);
             // Outlines only: far fewer part pixels than the filled facets, the background between them.
             EXPECT_GT(Compte(i, Teinte_Piece), 1000);
             // At least nine tenths of the picture is background: 961 * 429 = 412269 pixels, so
             // more than 371042 must be grey. The product is taken before the division to avoid
             // losing the fraction to integer arithmetic.
             EXPECT_GT(Compte(i, Gris_Fond), 961 * 429 * 9 / 10);
         }},
        {"grid asked for",
         {"--mode", "shaded", "--grid"},
         961,
         429,
         false,
         [](const Png_Lue& i) { EXPECT_GT(Compte(i, Blanc), 1000); }},
        {"transparent background",
         {"--transparent", "--no-grid", "--mode", "shaded"},
         961,
         429,
         true,
         [](const Png_Lue& i) {
             // With a transparent background the corner has alpha 0. The next checks allow only
             // alpha 0 or 255, with no blended edges, and require each opaque pixel to have the
             // part's tint, so no grey background slips through.
             EXPECT_EQ(i.Pixel(0, 0)[3], 0);
             EXPECT_EQ(Compte(i, [](const Pixel_Png& p) { return p[3] != 0 && p[3] != 255; }), 0);
             EXPECT_EQ(Compte(i, [](const Pixel_Png& p) { return p[3] == 255 && !Teinte_Piece(p); }), 0);
             EXPECT_GT(Compte(i, [](const Pixel_Png& p) { return p[3] == 255; }), 5000);
         }},
        {"fit to the part",
         {"--fit", "part", "--no-grid", "--size", "400x300"},
         400,
         300,
         false,
         [](const Png_Lue& i) {
             // The part spans the picture's width or its height, centred.
             const auto e = Enveloppe(i, [](const Pixel_Png& p) { return !Gris_Fond(p); });
             // In a 400 x 300 picture the last column is 399 and the last row 299. Reaching 397 or
             // 297 therefore leaves at most two pixels free on that side, the same allowance as on
             // the left and the top.
             EXPECT_TRUE((e[0] <= 2 && e[2] >= 397) || (e[1] <= 2 && e[3] >= 297))
                 << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
             // 399 - e[2] is the free width on the right. Comparing it with the left margin checks
             // the centring even in the direction the part does not fill.
             EXPECT_NEAR(e[0], 399 - e[2], 2);
             EXPECT_NEAR(e[1], 299 - e[3], 2);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The case's name becomes the file name, so each case writes its own picture and a name
        // must not contain a slash.
        const std::string sortie = Image(std::string(c.nom) + ".png");
        std::vector<std::string> arguments{"--image", sortie};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(Engrenage);
        const Resultat_Processus r = Info(arguments);
        ASSERT_EQ(r.Statut, 0) << r.Erreurs;
        const auto image = Lit_Png(sortie);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Largeur, c.largeur);
        EXPECT_EQ(image->Hauteur, c.hauteur);
        EXPECT_EQ(image->Alpha, c.alpha);
        // An empty std::function throws when called, so the cases given nullptr are skipped here.
        if (c.verifie) {
            c.verifie(*image);
        }
    }
}

TEST_F(Image_Info, LaVueStandardEtLaProjectionSontCellesDemandees) {
    // The gear, 160 x 160 wide and 25.6 high, shaded without the grid: what is not grey is the part.
    const auto piece = [](const Pixel_Png& p) { return !Gris_Fond(p); };
    // Runs the program with the common options, then the case's own, and reads the picture back. A
    // lambda that returns a value cannot use ASSERT, so a failure is recorded with EXPECT and an
    // empty picture of width 0 is returned.
    const auto dessine = [&](const std::string& nom, std::vector<std::string> options) {
        const std::string sortie = Image(nom + ".png");
        std::vector<std::string> arguments{"--image", sortie, "--mode", "shaded", "--no-grid"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(Engrenage);
        const Resultat_Processus r = Info(arguments);
        EXPECT_EQ(r.Statut, 0) << r.Erreurs;
        auto image = Lit_Png(sortie);
        EXPECT_TRUE(image) << nom;
        return image ? *image : Png_Lue{};
    };
    // Counts the pixels that differ in at least one of the four channels. The bounds come from a
    // alone, so b must be at least as large; an empty a gives 0.
    const auto differents = [](const Png_Lue& a, const Png_Lue& b) {
        int n = 0;
        for (int y = 0; y < a.Hauteur; ++y) {
            for (int x = 0; x < a.Largeur; ++x) {
                n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
            }
        }
        return n;
    };
    // The reference picture, drawn without --view or --projection, against which each view below
    // is compared.
    const Png_Lue depart = dessine("depart", {});
    struct Cas {
        const char* nom;
        std::vector<std::string> options;
        double rapport_min, rapport_max; // width over height of the part's envelope
    };
    const Cas cas[] = {
        // From above the ring is round, with its hole at the centre.
        {"top", {"--view", "top"}, 0.9, 1.1},
        {"bottom", {"--view", "bottom"}, 0.9, 1.1},
        // From a side it is a band six times as wide as it is high, give or take the perspective.
        {"front", {"--view", "front"}, 4, 8},
        {"back", {"--view", "back"}, 4, 8},
        {"left", {"--view", "left"}, 4, 8},
        {"right", {"--view", "right"}, 4, 8},
        {"isometric", {"--view", "isometric"}, 1.1, 3},
        {"front, orthographic", {"--view", "front", "--projection", "orthographic"}, 5.8, 6.5},
        {"top, orthographic", {"--view", "top", "--projection", "orthographic"}, 0.97, 1.03},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Png_Lue image = dessine(c.nom, c.options);
        // Stops on the empty picture that dessine returns after a failure, before its envelope is
        // measured.
        ASSERT_EQ(image.Largeur, 961);
        const auto e = Enveloppe(image, piece);
        // The envelope's edges are inclusive, hence the + 1 on both sides. Seen from the front in
        // parallel projection, the gear gives about 160 / 25.6 = 6.25, inside the 5.8 to 6.5 of
        // its case.
        const double rapport = static_cast<double>(e[2] - e[0] + 1) / (e[3] - e[1] + 1);
        EXPECT_GE(rapport, c.rapport_min) << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
        EXPECT_LE(rapport, c.rapport_max) << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
        // A view that was ignored would give the starting picture again, so each one must differ
        // from it clearly.
        EXPECT_GT(differents(image, depart), 1000);
        // Picks out the views from above and below, whose upper limits are 1.03 or 1.1; the
        // isometric one has 3 and is left out. The middle of the envelope must then show the
        // background through the gear's hole.
        if (c.rapport_max < 2) {
            EXPECT_TRUE(Gris_Fond(image.Pixel((e[0] + e[2]) / 2, (e[1] + e[3]) / 2)));
        }
    }
    // The projection is the perspective unless asked for, and the default view is the view reset's.
    EXPECT_EQ(differents(dessine("perspective", {"--projection", "perspective"}), depart), 0);
    EXPECT_GT(differents(dessine("orthographic", {"--projection", "orthographic"}), depart), 1000);
}

TEST_F(Image_Info, LeJsonDitCeQuiAEteEcritEtLeTempsDeChaqueEtape) {
    const Resultat_Processus r = Info({"--json", "--image", Image("j.png"), "--size", "64x48", Engrenage});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    // The whole standard output must be one JSON document: parse throws on anything printed before
    // or after it, which fails the test.
    const auto j = nlohmann::json::parse(r.Sortie);
    EXPECT_EQ(j["facets"], 1920);
    const auto& i = j["image"];
    EXPECT_EQ(i["file"], Image("j.png"));
    EXPECT_EQ(i["written"], true);
    EXPECT_TRUE(i["failure"].is_null());
    EXPECT_EQ(i["width"], 64);
    EXPECT_EQ(i["height"], 48);
    // Equal to the facets loaded: a picture asked for with --image leaves none out here.
    EXPECT_EQ(i["facets_drawn"], 1920);
    for (const char* etape : {"context", "frame", "png"}) {
        EXPECT_GT(i["seconds"][etape].get<double>(), 0.0) << etape;
    }
}

TEST_F(Image_Info, UnFichierQuiNeSeChargePasNeDonneAucuneImage) {
    // Two facets are stored while Compte is set to 10, which makes the file of the "binary cut
    // short" case.
    Fichier_Binaire tronque;
    tronque.Entete = "tronque";
    tronque.Facettes.resize(2);
    tronque.Compte = 10;
    const struct {
        const char* nom;
        std::string chemin;
    } cas[] = {
        {"missing", dossier.Chemin("absent.stl")},
        {"empty", dossier.Ecrit("vide.stl", "")},
        {"not STL", dossier.Ecrit("image.stl", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'))},
        {"binary cut short", dossier.Ecrit("tronque.stl", tronque.Octets())},
        {"LF line ends",
         dossier.Ecrit("lf.stl", "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
                                 "vertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid\n")},
    };
    const std::string existante = Image("existante.png");
    // The contents are plain text, not a PNG, so the comparison below would notice if the program
    // replaced or truncated the file.
    Ecrit_Fichier(existante, "ancienne image");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The failure as the report gives it.
        const auto rapport = nlohmann::json::parse(Info({"--json", c.chemin}).Sortie);
        ASSERT_FALSE(rapport["failure"].is_null());
        const std::string texte = rapport["failure"]["text"];
        // Each bad file is tried with a new target and with one that already exists: the first
        // must not appear and the second must keep its contents.
        for (const std::string& sortie : {Image("nouvelle.png"), existante}) {
            const Resultat_Processus r = Info({"--image", sortie, c.chemin});
            EXPECT_EQ(r.Statut, 1);
            EXPECT_EQ(r.Erreurs.rfind("nubrik-info: " + texte, 0), 0u) << r.Erreurs;
            EXPECT_FALSE(std::filesystem::exists(Image("nouvelle.png")));
            EXPECT_EQ(Lit_Fichier(existante), "ancienne image");
            // The one file counted is the existing picture. A partly written file under another
            // name would make it two.
            EXPECT_EQ(Fichiers_Images(), 1u);
        }
    }
}

TEST_F(Image_Info, UneCibleQuiNePeutSEcrireEchoueSansRienLaisser) {
    // This folder is the target of the second case, and also the single entry that the count at
    // the end of each case expects.
    std::filesystem::create_directory(Images() / "dossier.png");
    const struct {
        const char* nom;
        std::string sortie;
        const char* raison;
    } cas[] = {
        {"missing folder", Image("absent/vue.png"), "No such file or directory"},
        {"a folder", Image("dossier.png"), "Is a directory"},
        {"ends with a slash", Image("vue.png/"), "Is a directory"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat_Processus r = Info({"--image", c.sortie, Engrenage});
        EXPECT_EQ(r.Statut, 1);
        // The message names the target exactly as it was given, followed by the system's reason in
        // English, so the expected texts depend on the locale of the run.
        EXPECT_NE(r.Erreurs.find("nubrik-info: cannot write " + c.sortie + ": " + c.raison),
                  std::string::npos)
            << r.Erreurs;
        // The model itself loaded, so the report is still printed, and its image line tells of the
        // failure although the status is 1.
        EXPECT_NE(r.Sortie.find("image:   failed, cannot write"), std::string::npos) << r.Sortie;
        EXPECT_EQ(Fichiers_Images(), 1u);
    }
}

TEST_F(Image_Info, LesOptionsMalDonneesSontDesErreursDUsage) {
    // Each message is compared as a prefix, so a row may give only the start of it. In the third
    // row --image takes the STL path as its own value, which leaves no FILE.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cas[] = {
        {{"--size", "100", Engrenage}, "--size needs --image OUT.png"},
        {{"--no-grid", Engrenage}, "--no-grid needs --image OUT.png"},
        {{"--image", Engrenage}, "no FILE given"},
        {{Engrenage, "--image"}, "--image needs the path of the PNG file to write"},
        {{"--image", "a.png", "--size", "0", Engrenage},
         "--size takes W or WxH, each from 1 to 16384, not 0"},
        {{"--image", "a.png", "--size", "20x", Engrenage}, "--size takes W or WxH"},
        {{"--image", "a.png", "--size", "20000", Engrenage}, "--size takes W or WxH"},
        {{"--image", "a.png", "--mode", "ombree", Engrenage},
         "--mode takes hidden-line, wireframe or shaded, not ombree"},
        {{"--image", "a.png", "--fit", "all", Engrenage}, "--fit takes view or part, not all"},
        {{"--view", "top", Engrenage}, "--view needs --image OUT.png"},
        {{"--image", "a.png", "--view", "dessus", Engrenage},
         "--view takes top, bottom, front, back, left, right or isometric, not dessus"},
        {{"--image", "a.png", Engrenage, "--view"}, "--view needs a standard view"},
        {{"--image", "a.png", "--projection", "parallel", Engrenage},
         "--projection takes perspective or orthographic, not parallel"},
        {{"--thumbnail", Engrenage, "a.png"}, "--thumbnail needs -s SIZE"},
        {{"--thumbnail", "-s", "128", Engrenage}, "--thumbnail needs FILE and OUT"},
        {{"--thumbnail", "-s", "x", Engrenage, "a.png"}, "-s takes the thumbnail's size in pixels"},
        {{"--thumbnail", "-s", "128", "--json", Engrenage, "a.png"},
         "--thumbnail takes only -s SIZE FILE OUT; not --json"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        const Resultat_Processus r = Info(c.arguments);
        // Status 2 is for a wrong command line; files that cannot be loaded or pictures that
        // cannot be written give 1.
        EXPECT_EQ(r.Statut, 2);
        // The arguments are refused before any report is printed, even when the model named is a
        // good one.
        EXPECT_EQ(r.Sortie, "");
        EXPECT_EQ(r.Erreurs.rfind(std::string("nubrik-info: ") + c.message, 0), 0u) << r.Erreurs;
        EXPECT_EQ(Fichiers_Images(), 0u);
    }
}

} // namespace
