/*
 * Builds STL texts and binary images in memory, writes them into one folder and returns, for each,
 * what the window must show after opening it. The small builders append to a string: numbers make
 * triplets, triplets make facets, facets make a waved sheet or a cube. The hostile files are
 * mostly such good contents with one thing spoilt: cut short, wrong line ends, an overlong line, a
 * number or a box out of range. Ecrit_Fichiers_Soak pairs each content with its expected facet
 * count, solid name and box, so a change to a content usually means a change to its expectation.
 */
#include "tests/soak/Fichiers_Soak.h"

#include "tests/support/Autres_Formats.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace {

// How a good ASCII file spells its lines: line end, separator and number form vary between files.
struct Style {
    const char* Fin = "\r\n";
    const char* Blanc = " ";
    bool Exposant = false; // 1.5e+02 rather than 150
};

// Without a precision, std::to_chars gives the shortest digits that read back as the same double,
// which fits easily in 64 characters. It writes no terminating NUL, hence the append up to r.ptr.
void Ajoute_Nombre(std::string& t, double v, bool exposant) {
    char tampon[64];
    const auto r = exposant ? std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific)
                            : std::to_chars(tampon, tampon + sizeof tampon, v);
    t.append(tampon, r.ptr);
}

// The separator goes before each number, so the keyword in front is written without a trailing
// blank.
void Ajoute_Triplet(std::string& t, const std::array<double, 3>& p, const Style& s) {
    for (std::size_t i = 0; i < 3; ++i) {
        t += s.Blanc;
        Ajoute_Nombre(t, p[i], s.Exposant);
    }
}

void Ajoute_Facette(std::string& t, const std::array<double, 3>& n,
                    const std::array<std::array<double, 3>, 3>& v, const Style& s) {
    t += "  facet normal";
    Ajoute_Triplet(t, n, s);
    t += s.Fin;
    t += "    outer loop";
    t += s.Fin;
    for (const auto& p : v) {
        t += "      vertex";
        Ajoute_Triplet(t, p, s);
        t += s.Fin;
    }
    t += "    endloop";
    t += s.Fin;
    t += "  endfacet";
    t += s.Fin;
}

// Facet k of a gently waved sheet about 900 units wide: two facets per grid cell, all within
// +-500, far below the fit's limit.
std::array<std::array<double, 3>, 3> Facette_Nappe(int k) {
    // Cells fill rows of 300, two facets each: k = 601 gives cell 300, so column 0 of row 1, x =
    // -450, y = -447, and the odd k picks the upper triangle.
    const int cellule = k / 2;
    const double x = (cellule % 300) * 3.0 - 450.0;
    const double y = (cellule / 300) * 3.0 - 450.0;
    auto z = [](double a, double b) { return std::round(20.0 * std::sin(a / 40.0) * std::cos(b / 55.0)); };
    if (k % 2 == 0) {
        return {{{x, y, z(x, y)}, {x + 3, y, z(x + 3, y)}, {x + 3, y + 3, z(x + 3, y + 3)}}};
    }
    // Shares the diagonal from (x, y) to (x + 3, y + 3) with the even facet, so the cell is
    // covered without a gap.
    return {{{x, y, z(x, y)}, {x + 3, y + 3, z(x + 3, y + 3)}, {x, y + 3, z(x, y + 3)}}};
}

std::string Nappe(const std::string& nom, int facettes, const Style& s) {
    std::string t = "solid " + nom + s.Fin;
    // An estimate of the text's length, which only saves regrowth on the large sheets.
    t.reserve(static_cast<std::size_t>(facettes) * 200);
    for (int k = 0; k < facettes; ++k) {
        Ajoute_Facette(t, {0, 0, 1}, Facette_Nappe(k), s);
    }
    return t + "endsolid " + nom + s.Fin;
}

// A closed cube of 12 facets, side 2a, centred on the origin.
std::string Cube(const std::string& nom, double a, const Style& s = {}) {
    const double m = -a;
    struct F {
        std::array<double, 3> n;
        std::array<std::array<double, 3>, 3> v;
    };
    const F faces[] = {
        {{0, 0, -1}, {{{m, m, m}, {m, a, m}, {a, a, m}}}}, {{0, 0, -1}, {{{m, m, m}, {a, a, m}, {a, m, m}}}},
        {{0, 0, 1}, {{{m, m, a}, {a, m, a}, {a, a, a}}}},  {{0, 0, 1}, {{{m, m, a}, {a, a, a}, {m, a, a}}}},
        {{0, -1, 0}, {{{m, m, m}, {a, m, m}, {a, m, a}}}}, {{0, -1, 0}, {{{m, m, m}, {a, m, a}, {m, m, a}}}},
        {{0, 1, 0}, {{{m, a, m}, {m, a, a}, {a, a, a}}}},  {{0, 1, 0}, {{{m, a, m}, {a, a, a}, {a, a, m}}}},
        {{-1, 0, 0}, {{{m, m, m}, {m, m, a}, {m, a, a}}}}, {{-1, 0, 0}, {{{m, m, m}, {m, a, a}, {m, a, m}}}},
        {{1, 0, 0}, {{{a, m, m}, {a, a, m}, {a, a, a}}}},  {{1, 0, 0}, {{{a, m, m}, {a, a, a}, {a, m, a}}}},
    };
    std::string t = "solid " + nom + s.Fin;
    for (const F& f : faces) {
        Ajoute_Facette(t, f.n, f.v, s);
    }
    return t + "endsolid " + nom + s.Fin;
}

// Takes the bits through an integer and emits the low byte first, so the output is little-endian
// whatever the machine's own order.
void Ajoute_Flottant_LE(std::string& t, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i) {
        t += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
}

// A binary STL file: an 80-byte header, `annoncees` as the count, `ecrites` facets of the sheet;
// facet `non_fini` (counted from 0) gets a NaN in its first vertex when it is not negative.
std::string Binaire(const std::string& entete, std::uint32_t annoncees, int ecrites, int non_fini = -1) {
    std::string t = entete;
    // Pads a short header with NULs and cuts a long one: the count has to start at byte 80.
    t.resize(80, '\0');
    for (int i = 0; i < 4; ++i) {
        // The count is written as announced, independently of the facets that follow, which is how
        // the truncated file claims 100 and holds 60.
        t += static_cast<char>((annoncees >> (8 * i)) & 0xFF);
    }
    for (int k = 0; k < ecrites; ++k) {
        const auto v = Facette_Nappe(k);
        for (float n : {0.0F, 0.0F, 1.0F}) {
            Ajoute_Flottant_LE(t, n);
        }
        for (std::size_t j = 0; j < 3; ++j) {
            for (std::size_t c = 0; c < 3; ++c) {
                const bool nan = k == non_fini && j == 0 && c == 0;
                Ajoute_Flottant_LE(t, nan ? std::numeric_limits<float>::quiet_NaN()
                                          : static_cast<float>(v[j][c]));
            }
        }
        // The two attribute bytes complete the 50-byte record: 12 for the normal, 36 for the
        // vertices, 2 here.
        t += std::string(2, '\0');
    }
    return t;
}

Fichier_Soak Attendu(bool bon, double facettes, std::string nom, std::string titre, std::string texte) {
    return Fichier_Soak{"", "", bon, facettes, std::move(nom), std::move(titre), std::move(texte)};
}

// Binary mode keeps the chosen line ends untouched. A file that could not be opened also fails the
// write, so both cases reach the same exception.
void Ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream f(chemin, std::ios::binary);
    f.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    if (!f) {
        throw std::runtime_error("cannot write " + chemin);
    }
}

} // namespace

std::vector<Fichier_Soak> Ecrit_Fichiers_Soak(const std::string& dossier) {
    std::vector<Fichier_Soak> liste;
    // Fills in the label and path that Attendu leaves empty. The label is also the file name, so
    // it must be unique: a second use would overwrite the first file while its expectation stays
    // in the list.
    auto ajoute = [&](const std::string& etiquette, const std::string& texte, Fichier_Soak attendu) {
        attendu.Etiquette = etiquette;
        attendu.Chemin = dossier + "/" + etiquette + ".stl";
        Ecrit(attendu.Chemin, texte);
        liste.push_back(attendu);
    };
    const std::string Fin_Fichier = "Error #62";
    const std::string Depassement = "Error #6";
    const std::string Format = "Error #321";

    // Good files, in several spellings.
    const Style crlf;
    const Style cr_tabs{"\r", "\t", true};
    const Style blancs{"\r\n", "   ", false};
    ajoute("bon_1", Nappe("un", 1, crlf), Attendu(true, 1, "un", "", ""));
    ajoute("bon_cube", Cube("cube", 50, cr_tabs), Attendu(true, 12, "cube", "", ""));
    ajoute("bon_777", Nappe("sept cent", 777, blancs), Attendu(true, 777, "sept cent", "", ""));
    ajoute("bon_5000", Nappe("cinq mille", 5000, cr_tabs), Attendu(true, 5000, "cinq mille", "", ""));
    ajoute(Fichier_Reference, Nappe("reference", 30000, crlf), Attendu(true, 30000, "reference", "", ""));
    ajoute("bon_100000", Nappe("cent mille", 100000, crlf), Attendu(true, 100000, "cent mille", "", ""));
    // The header starts with the word that opens an ASCII file, so the reader has to tell the two
    // apart by something else. The whole header is expected as the name.
    ajoute("bon_binaire", Binaire("solid binaire", 2000, 2000), Attendu(true, 2000, "solid binaire", "", ""));

    // Hostile files: each ends with the box its failure gives, the mesh holding what was read.
    ajoute("vide", "", Attendu(false, 0, "", Fin_Fichier, ""));
    {
        std::string t = "solid tronque\r\n";
        Ajoute_Facette(t, {0, 0, 1}, Facette_Nappe(0), crlf);
        Ajoute_Facette(t, {0, 0, 1}, Facette_Nappe(1), crlf);
        t += "facet normal 0 0 1\r\nouter loop\r\nvertex 1 2 3\r\n";
        // The count includes the facet that was begun: two complete ones and a third cut after its
        // first vertex give 3. The next file gives 1 for the same reason.
        ajoute("tronque", t, Attendu(false, 3, "tronque", Fin_Fichier, ""));
    }
    ajoute("fin_apres_facette", "solid court\r\nfacet normal 0 0 1\r\n",
           Attendu(false, 1, "court", Fin_Fichier, ""));
    ajoute("unix", Cube("unix", 50, Style{"\n", " ", false}),
           Attendu(false, 0, "", "Error #0", "Attention Fichier Ascii UNIX"));
    ajoute("binaire_tronque", Binaire("tronque", 100, 60), Attendu(false, 60, "tronque", Fin_Fichier, ""));
    // The NaN sits in the facet at index 3, so the three before it are the ones expected to be
    // kept.
    ajoute("binaire_nan", Binaire("nan", 10, 10, 3), Attendu(false, 3, "nan", Format, ""));
    // All five announced facets are present; the seven bytes after them are the only thing wrong.
    ajoute("binaire_trop_long", Binaire("long", 5, 5) + "seven!!", Attendu(false, 5, "long", Format, ""));
    ajoute("nuls_seuls", std::string(300, '\0'), Attendu(false, 0, "", Format, ""));
    // Not STL at all: refused, no facet read.
    ajoute("image_png", Image_PNG(8), Attendu(false, 0, "", Format, ""));
    ajoute("texte_utf16", En_Unicode(Facette_Ascii, 2, true, true), Attendu(false, 0, "", Format, ""));
    {
        // A vertex line of 32768 characters: too long for the text cuts.
        std::string t = "solid longue\r\nfacet normal 0 0 1\r\nouter loop\r\n";
        std::string ligne = "vertex 1 2 3";
        ligne.resize(32768, ' ');
        t += ligne + "\r\nvertex 4 5 6\r\nvertex 7 8 9\r\nendloop\r\nendfacet\r\nendsolid\r\n";
        ajoute("ligne_32768", t, Attendu(false, 1, "longue", Depassement, ""));
    }
    {
        std::string entete = "solid ";
        entete.resize(32768, 'a');
        // The cut at 9 removes the cube's own first line, "solid x" and its CR LF, so the long
        // header takes its place.
        ajoute("entete_32768", entete + "\r\n" + Cube("x", 5).substr(9),
               Attendu(false, 0, "", Depassement, ""));
    }
    {
        // A 40000-character line that holds no triple is ignored.
        std::string t = Cube("commentaire", 5);
        // The +2 steps over the CR LF, placing the long line directly after the header line.
        t.insert(t.find("\r\n") + 2, std::string(40000, '#') + "\r\n");
        ajoute("ligne_ignoree", t, Attendu(false, 12, "commentaire", "", ""));
    }
    {
        std::string t = "solid loin\r\n";
        Ajoute_Facette(t, {0, 0, 1}, Facette_Nappe(0), crlf);
        // 1e400 is beyond the largest double, about 1.8e308. The sheet's facet and the one holding
        // this number make the expected 2.
        t += "facet normal 0 0 1\r\nouter loop\r\nvertex 1e400 0 0\r\nvertex 0 1 0\r\nvertex 0 0 1\r\n";
        ajoute("1e400", t, Attendu(false, 2, "loin", Depassement, ""));
    }
    {
        // NUL bytes in lines the reader ignores and after the last number of a vertex.
        std::string t = Cube("nuls", 5);
        // Advances by the 7 letters of the keyword and the 2 inserted NULs, so the search moves on
        // to the next facet.
        for (std::size_t p = 0; (p = t.find("endloop", p)) != std::string::npos; p += 9) {
            t.insert(p + 7, std::string("\0\0", 2));
        }
        const std::size_t v = t.find("\r\n", t.find("vertex"));
        // The length is given because the literal holds NULs: without it the string would end at
        // the first and be empty.
        t.insert(v, std::string("\0x\0", 3));
        ajoute("nuls", t, Attendu(false, 12, "nuls", "", ""));
    }
    // A side of 40000 gives a diagonal of about 69282, well past the fit's limit of 46287.2. The
    // file itself is sound, so all 12 facets are expected.
    ajoute("enorme", Cube("enorme", 20000), Attendu(false, 12, "enorme", Depassement, ""));
    // A cube of half side a has the diagonal a times the square root of 12, so this one measures
    // about 46288.003, just past the limit.
    ajoute("diagonale_46288", Cube("limite", 46288.0 / std::sqrt(12.0) + 0.001),
           Attendu(false, 12, "limite", Depassement, ""));
    // Each coordinate fits in a double, but the width of the box, 3e308, does not.
    ajoute(
        "extreme",
        "solid extreme\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 1.5e308 0 0\r\nvertex -1.5e308 0 0\r\n"
        "vertex 0 0 0\r\nendloop\r\nendfacet\r\n",
        Attendu(false, 1, "extreme", Depassement, ""));
    ajoute("premiere_ligne_facette", Cube("x", 5).substr(9), Attendu(false, 0, "", "Error #9", ""));
    ajoute("entete_seul", "solid seul\r\n", Attendu(false, 0, "seul", Depassement, ""));
    {
        // A directory stands at the path the dialog answers. These last two entries bypass the
        // lambda because they have no content to write; for the absent one even the folder is
        // missing.
        Fichier_Soak d{"dossier", dossier + "/dossier.stl", false, 0, "", "Error #75", ""};
        std::filesystem::create_directory(d.Chemin);
        liste.push_back(d);
        liste.push_back(
            Fichier_Soak{"absent", dossier + "/absent/absent.stl", false, 0, "", "Error #53", ""});
    }
    return liste;
}
