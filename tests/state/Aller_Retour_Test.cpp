// A file saved under a comma-decimal locale reads back to exactly the same facets.

#include "geometry/Fonction.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/STL_Ascii.h"
#include "tests/support/Dossier_Temporaire.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace {

// Holds a process-wide setting for as long as the object lives. The destructor goes back to "C",
// the locale a C++ program starts in, and not to whichever one was set before.
class Locale_Francaise {
  public:
    // setlocale returns null and changes nothing when the machine lacks the locale, so a test has
    // to ask Active() before it relies on the comma.
    Locale_Francaise() : active_(std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr) {}
    ~Locale_Francaise() { std::setlocale(LC_ALL, "C"); }
    bool Active() const { return active_; }

  private:
    bool active_;
};

class Aller_Retour : public ::testing::Test {
  protected:
    Dossier_Temporaire dossier_;
};

TEST_F(Aller_Retour, SousUneLocaleAVirguleLesValeursReluesSontExactes) {
    // Declared first so that the save and the load both run under it; a failed ASSERT returns from
    // the body and the destructor still restores "C".
    const Locale_Francaise locale;
    ASSERT_TRUE(locale.Active()) << "fr_FR.UTF-8 is missing: run scripts/install-deps";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // Unit normals that normalising again leaves unchanged, since the reader normalises them.
    const std::vector<Point3D> normales = {{0, 0, -1}, {0.6, 0, 0.8}, {-1, 0, 0}, {0, 0.28, -0.96}};
    // Three vertices for each of the four normals, in facet order. Among them are the doubles just
    // below and just above 1, and 0.30000000000000004, which would come back changed if too few
    // digits were written.
    const std::vector<Point3D> sommets = {
        {0.1, -0.2, 0.3},
        {1.0 / 3, -2.0 / 3, 2.718281828459045},
        {-123.456789012345678, 1e-300, 4.9406564584124654e-300},
        {0, -0.0, 5},
        {1e-5, -7.0e-12, 99.999999999999986},
        {3.141592653589793, -1.4142135623730951, 1234.5},
        {-0.000123456789, 0x1.fffffffffffffp-1, 1 + 0x1p-52},
        {17, -4, 6.02214076e-7},
        {0.5, 0.25, 0.125},
        {-999.999, 888.888, -777.777},
        {1.7e-308, 2.2250738585072014e-308, -1e-200},
        {42, 0.30000000000000004, -0.1},
    };
    // A normal that changed here would fail the comparison below for a reason unrelated to the
    // file.
    for (const Point3D& n : normales) {
        ASSERT_EQ(Normalise(n), n);
    }
    Init_Piece(Piece);
    Geometrie& G = Piece.Geometrie;
    G.Nb_Facettes = static_cast<double>(normales.size());
    G.Normales.Redimensionne(static_cast<std::int64_t>(normales.size()));
    G.Sommets.Redimensionne(static_cast<std::int64_t>(sommets.size()));
    for (std::size_t i = 0; i < normales.size(); ++i) {
        G.Normales[static_cast<std::int64_t>(i)] = normales[i];
    }
    for (std::size_t i = 0; i < sommets.size(); ++i) {
        G.Sommets[static_cast<std::int64_t>(i)] = sommets[i];
    }

    const std::string chemin = dossier_.Chemin("aller retour.stl");
    Fenetre_Sans_Ecran fenetre;
    ASSERT_TRUE(Sauver_STL(chemin, fenetre));
    EXPECT_EQ(Lit_Fichier(chemin).find(','), std::string::npos);

    // A second mesh, so that values still in Piece cannot pass for values read back.
    Maillage relu;
    Init_Piece(relu);
    const std::string nom = Charger_STL(chemin, relu.Geometrie, fenetre);
    EXPECT_TRUE(fenetre.Boites().empty());
    EXPECT_EQ(nom, chemin);
    ASSERT_EQ(relu.Geometrie.Nb_Facettes, static_cast<double>(normales.size()));
    for (std::size_t i = 0; i < normales.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(relu.Geometrie.Normales[static_cast<std::int64_t>(i)], normales[i]);
    }
    for (std::size_t i = 0; i < sommets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(relu.Geometrie.Sommets[static_cast<std::int64_t>(i)], sommets[i]);
    }
}

} // namespace
