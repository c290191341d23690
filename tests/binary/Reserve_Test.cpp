// The reservation the binary reader makes from the facet count: room without a change of bounds.

#include "geometry/Echec.h"
#include "model/Tableau_Points.h"

#include <gtest/gtest.h>

namespace {

TEST(Reserve, FaitDeLaPlaceSansChangerLeTableau) {
    Tableau_Points t;
    t.Redimensionne(1);
    t[1] = Point3D{1, 2, 3};
    const std::int64_t borne = 3 * 1000000; // large enough to be given huge pages
    t.Reserve(borne);
    EXPECT_EQ(t.Borne_Sup(), 1);
    EXPECT_EQ(t[1], (Point3D{1, 2, 3}));

    // Growing up to the reservation moves nothing, and the new elements are (0, 0, 0).
    const Point3D* avant = t.Donnees();
    t[0] = Point3D{-1, -1, -1};
    t.Redimensionne(borne / 2);
    t.Redimensionne(borne);
    EXPECT_EQ(t.Donnees(), avant);
    EXPECT_EQ(t[0], (Point3D{-1, -1, -1}));
    EXPECT_EQ(t[2], Point3D{});
    EXPECT_EQ(t[borne], Point3D{});

    // A smaller reservation keeps what is there.
    t.Reserve(5);
    EXPECT_EQ(t.Borne_Sup(), borne);
}

TEST(Reserve, UneBorneSousMoinsUnEstUnEchecDIndice) {
    Tableau_Points t;
    try {
        t.Reserve(-2);
        FAIL() << "no failure";
    } catch (const Echec& e) {
        EXPECT_EQ(e.Numero, static_cast<int>(Code_Echec::Indice));
    }
    t.Reserve(-1);
    EXPECT_EQ(t.Taille(), 0u);
}

} // namespace
