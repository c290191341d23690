// nubrik-genere: writes a closed STL mesh, ASCII or binary, of a chosen shape and about a chosen
// facet count.

#include "tools/genere/Ecriture_STL.h"
#include "tools/genere/Formes.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The help text and the error message for FACETS both spell this number out, so a new limit has to
// be changed in all three places.
constexpr std::size_t Facettes_Max = 100'000'000;

// Kept apart from Aide because a usage error prints this part alone, while --help prints both.
constexpr std::string_view Usage =
    "usage: nubrik-genere [--lf | --binaire] [--size S] [--name NAME] SHAPE FACETS OUT\n";

constexpr std::string_view Aide =
    "Writes a closed triangle mesh as an ASCII (or binary) STL file.\n"
    "\n"
    "  SHAPE        cube, tore (torus), sphere or engrenage (a gear ring)\n"
    "  FACETS       the facet count wanted, approximately (1 to 100000000)\n"
    "  OUT          the file to write, or - for the standard output\n"
    "  --size S     the shape's overall width in model units (default 200)\n"
    "  --name NAME  the solid's name on the first line (default: the shape)\n"
    "  --lf         end lines with LF alone instead of CR LF\n"
    "  --binaire    write binary STL: the name in the 80-byte header, the facet count, 50 bytes\n"
    "               a facet (little-endian 32-bit floats)\n"
    "\n"
    "The shape is centred on the z axis and rests on the plane z = 0. Numbers are written as\n"
    "-1.234567e+01; each facet's normal is the unit vector its winding gives, pointing outward.\n"
    "Prints the shape and the facet count written.\n";

// Returns the exit status for a usage error, so main can report and leave in one statement;
// failures of memory or of the output file give 1 instead. The lengths go along as int precisions
// because a string_view need not end with a zero byte.
int Erreur_Usage(std::string_view message) {
    std::fprintf(stderr, "nubrik-genere: %.*s\n%.*s", static_cast<int>(message.size()), message.data(),
                 static_cast<int>(Usage.size()), Usage.data());
    return 2;
}

// The whole text has to be the number: "12x" stops at the x and an empty text holds no digits, so
// both are refused. from_chars also takes no leading space or plus sign. After a refusal such as
// "12x" `valeur` may already hold 12, so callers use it only on success.
template <typename T> bool Lit_Nombre(std::string_view texte, T& valeur) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size();
}

} // namespace

// Every argument is checked before the mesh is built and before OUT is opened, so a usage error
// leaves a file already at OUT untouched.
int main(int argc, char** argv) {
    bool lf_seul = false;
    bool binaire = false;
    double taille = 200.0;
    std::string nom;
    bool nom_donne = false;
    std::vector<std::string_view> positionnels;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            std::fwrite(Aide.data(), 1, Aide.size(), stdout);
            return 0;
        } else if (a == "--lf") {
            lf_seul = true;
        } else if (a == "--binaire") {
            binaire = true;
        } else if (a == "--size" || a == "--name") {
            if (i + 1 >= argc) {
                return Erreur_Usage(std::string(a) + " needs a value");
            }
            // The next argument is the value whatever it looks like: "--name --lf" names the solid
            // "--lf".
            const std::string_view v = argv[++i];
            if (a == "--name") {
                nom = v;
                // Tells an empty name given on purpose from no name at all; only the latter falls
                // back to the shape.
                nom_donne = true;
            } else if (!Lit_Nombre(v, taille) || !(taille > 0.0 && taille < 1e12)) {
                // from_chars reads "nan" and "inf" as numbers. The range is tested in the positive
                // and then negated, so that nan, for which each comparison is false, ends up here
                // too.
                return Erreur_Usage("--size needs a positive number, not \"" + std::string(v) + "\"");
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return Erreur_Usage("unknown option " + std::string(a));
        } else {
            // A lone "-" reaches this point because the option test wants more than one character;
            // that is how OUT can mean the standard output.
            positionnels.push_back(a);
        }
    }
    // Line ends exist only in the ASCII form, and the binary writer takes no such setting.
    if (lf_seul && binaire) {
        return Erreur_Usage("--lf and --binaire do not go together");
    }
    if (positionnels.size() != 3) {
        return Erreur_Usage("expected SHAPE FACETS OUT");
    }
    Forme forme;
    if (!Forme_Nommee(positionnels[0], forme)) {
        return Erreur_Usage("unknown shape \"" + std::string(positionnels[0]) +
                            "\" (cube, tore, sphere, engrenage)");
    }
    std::size_t facettes = 0;
    if (!Lit_Nombre(positionnels[1], facettes) || facettes < 1 || facettes > Facettes_Max) {
        return Erreur_Usage("FACETS must be a whole number from 1 to 100000000, not \"" +
                            std::string(positionnels[1]) + "\"");
    }
    if (!nom_donne) {
        nom = positionnels[0];
    }
    Maillage_Indexe m;
    // The output is not open yet, so running out of memory here leaves no empty file behind.
    try {
        m = Genere_Forme(forme, facettes, taille);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "nubrik-genere: not enough memory for %zu facets\n", facettes);
        return 1;
    }

    const std::string chemin(positionnels[2]);
    const bool sur_sortie = chemin == "-";
    // Binary mode keeps the C library from translating line ends, so the choice between LF and CR
    // LF reaches the file as written.
    std::FILE* sortie = sur_sortie ? stdout : std::fopen(chemin.c_str(), "wb");
    if (sortie == nullptr) {
        std::fprintf(stderr, "nubrik-genere: cannot write %s: %s\n", chemin.c_str(), std::strerror(errno));
        return 1;
    }
    bool ok = binaire ? Ecrit_STL_Binaire(sortie, m, nom) : Ecrit_STL(sortie, m, nom, lf_seul);
    // Saved at once, since the fclose below may change errno before the message is printed.
    const int erreur = errno;
    if (!sur_sortie) {
        // fclose stands first so that it runs even after a failed write. It also flushes the last
        // buffered bytes, so its own failure makes the whole write a failure.
        ok = std::fclose(sortie) == 0 && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "nubrik-genere: writing %s failed: %s\n", chemin.c_str(), std::strerror(erreur));
        if (!sur_sortie) {
            std::remove(chemin.c_str()); // an incomplete mesh is worse than none
        }
        return 1;
    }
    // With OUT as "-" the mesh itself went to the standard output, and this line would be mixed
    // into it. The count is the mesh's own, which may differ from the one asked for.
    if (!sur_sortie) {
        std::printf("%.*s: %zu facets -> %s\n", static_cast<int>(positionnels[0].size()),
                    positionnels[0].data(), m.Facettes.size(), chemin.c_str());
    }
    return 0;
}
