// A screen with more device pixels than logical ones (its own CTest entry runs this suite with
// QT_SCALE_FACTOR=2): the viewport covers the whole drawable and picking turns the logical pointer
// position into device pixels.

#include "render/Selection.h"
#include "tests/render/Montage_Rendu.h"

namespace {

using Echelle_Ecran = Montage_Rendu;

TEST_F(Echelle_Ecran, ViewportEtSelectionEnPixelsDuPeripherique) {
    const double r = vue.Contexte_Peripherique().devicePixelRatio();
    if (r == 1) {
        GTEST_SKIP() << "needs a device pixel ratio above 1 (QT_SCALE_FACTOR=2)";
    }
    std::array<GLint, 4> vp{};
    glGetIntegerv(GL_VIEWPORT, vp.data());
    EXPECT_EQ(vp, (std::array<GLint, 4>{0, 0, static_cast<GLint>(W * r), static_cast<GLint>(H * r)}));
    const Image img = Dessine(false, 3);
    EXPECT_EQ(img.Largeur, vp[2]);
    EXPECT_EQ(img.Hauteur, vp[3]);

    // A row of facets; the pointer, in logical pixels from the top left, over each one in turn.
    std::vector<Facette> rangee;
    for (int k = 0; k < 12; ++k) {
        rangee.push_back({{1, 0, 0}, {0, -6.0 + k, -1}, {0, -5.0 + k, -1}, {0, -6.0 + k, 1}});
    }
    Donne_Piece(rangee);
    for (int k = 0; k < 12; ++k) {
        const auto [x, y] = Projette_Exact({0, -5.8 + k, -0.8});
        const float X = static_cast<float>(x / r);
        const float Y = static_cast<float>((vp[3] - y) / r);
        EXPECT_EQ(Selection_Facette(vue, X, Y, false, 3), k + 1) << "facet " << k + 1;
    }
}

} // namespace
