// The standard views: each sets the angles that turn its side of the part towards the camera,
// keeps the pan and the scale, and shows the part so: six cubes out along the part's axes, each
// found, by its colour in the frame and by the facet under the real pointer, where the camera shows
// that side, under both projections.

#include "tests/vues/Montage_Vues.h"

namespace {

// What a view shows: the part's direction towards the camera, and those to the right and up.
struct Cas_Vue {
    const char* texte; // the menu item; "Vue Dessus" is the designed one
    Vue_Standard vue;
    Orientation angles;
    Vec3 vers_camera, droite, haut;
};

const double r2 = std::numbers::sqrt2, r3 = std::numbers::sqrt3, r6 = r2 * r3;

const Cas_Vue Vues[] = {
    {"Vue Dessus", Vue_Standard::Dessus, {0, 90, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {"Vue Dessous", Vue_Standard::Dessous, {0, -90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    {"Vue Face", Vue_Standard::Face, {0, 0, 90}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {"Vue Arrière", Vue_Standard::Arriere, {0, 0, -90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"Vue Gauche", Vue_Standard::Gauche, {0, 0, 180}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    {"Vue Droite", Vue_Standard::Droite, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"Vue Isométrique",
     Vue_Standard::Isometrique,
     {0, 35.26439F, 45},
     {1 / r3, -1 / r3, 1 / r3},
     {1 / r2, 1 / r2, 0},
     {-1 / r6, 1 / r6, 2 / r6}},
};

// The six cubes, in the order of the file: out along +x, -x, +y, -y, +z, -z.
const Vec3 Axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
constexpr double Distance = 30, Demi_Cote = 5;
constexpr float Echelle_Essai = 0.1F;

} // namespace

class Vues_Standard : public Montage_Vues {
  protected:
    void Charge_Cubes() {
        std::vector<std::array<Point3D, 4>> facettes;
        for (const Vec3& a : Axes) {
            const auto cube = Cube_Autour({Distance * a.x, Distance * a.y, Distance * a.z}, Demi_Cote);
            facettes.insert(facettes.end(), cube.begin(), cube.end());
        }
        Ouvre(Ecrit_Fichier("cubes.stl", Facettes(facettes)));
        ASSERT_TRUE(dialogues.boites.empty());
        Ombre_Sans_Grille();
    }
};

TEST_F(Vues_Standard, DansLeMenuApresVueDessusAvecLeursTouches) {
    const QList<QAction*> a = F().mnuAffichage().actions();
    ASSERT_GE(a.size(), 10);
    EXPECT_EQ(a[2], &F().mnuVueTop());
    EXPECT_TRUE(a[3]->isSeparator());
    const char* textes[] = {"Vue Dessous", "Vue Face",   "Vue Arrière",
                            "Vue Gauche",  "Vue Droite", "Vue Isométrique"};
    const QKeySequence touches[] = {
        QKeyCombination(Qt::KeypadModifier | Qt::ControlModifier, Qt::Key_7),
        QKeyCombination(Qt::KeypadModifier, Qt::Key_1),
        QKeyCombination(Qt::KeypadModifier | Qt::ControlModifier, Qt::Key_1),
        QKeyCombination(Qt::KeypadModifier | Qt::ControlModifier, Qt::Key_3),
        QKeyCombination(Qt::KeypadModifier, Qt::Key_3),
        QKeyCombination(Qt::KeypadModifier, Qt::Key_0),
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a[4 + i]->text(), QString::fromUtf8(textes[i]));
        EXPECT_EQ(a[4 + i]->shortcut(), touches[i]) << textes[i];
    }
}

TEST_F(Vues_Standard, ChaqueVueMontreSonCote) {
    Charge_Cubes();
    for (const Projection projection : {Projection::Perspective, Projection::Orthographique}) {
        Commande("Projection orthographique")->setChecked(projection == Projection::Orthographique);
        for (const Cas_Vue& v : Vues) {
            const std::string nom = std::string(v.texte) +
                                    (projection == Projection::Perspective ? " perspective" : " parallèle");
            QAction* commande = v.vue == Vue_Standard::Dessus ? &F().mnuVueTop() : Commande(v.texte);
            ASSERT_NE(commande, nullptr) << nom;
            Trans_H = Trans_V = 0;
            Echelle = Echelle_Essai;
            Num_Selection = 0;
            commande->trigger();
            EXPECT_EQ(Rot_X, v.angles.Rot_X) << nom;
            EXPECT_EQ(Rot_Y, v.angles.Rot_Y) << nom;
            EXPECT_EQ(Rot_Z, v.angles.Rot_Z) << nom;
            const Image vue = Dessine();
            ASSERT_FALSE(vue.Vide());

            for (std::size_t k = 0; k < std::size(Axes); ++k) {
                const Vec3& a = Axes[k];
                const Vec3 camera{v.vers_camera * a, v.droite * a, v.haut * a};
                // A cube straight behind another, along the camera's axis, is hidden by it.
                if (std::abs(camera.y) + std::abs(camera.z) < 1e-9 && camera.x < 0) {
                    continue;
                }
                const double e = Distance * Echelle_Essai;
                const QPoint ici = Pixel_Camera({e * camera.x, e * camera.y, e * camera.z}, projection);
                const std::string cas = nom + ", cube " + std::to_string(k);
                ASSERT_TRUE(QRect(0, 0, vue.Largeur, vue.Hauteur).contains(ici)) << cas;
                EXPECT_TRUE(Teinte_Piece(vue.Pixel(ici.x(), ici.y()))) << cas;
                ASSERT_TRUE(Pointe(ici)) << cas;
                EXPECT_EQ((Num_Selection - 1) / 12, static_cast<std::int32_t>(k))
                    << cas << ": facet " << Num_Selection;
            }
        }
    }
}

// Only the angles change: the pan and the scale stay, where "Vue Dessus" centres the pan.
TEST_F(Vues_Standard, LePanoramiqueEtLEchelleRestent) {
    for (const Cas_Vue& v : Vues) {
        if (v.vue == Vue_Standard::Dessus) {
            continue;
        }
        Trans_H = 7;
        Trans_V = -3;
        Echelle = 0.25F;
        Rot_X = 11;
        images = 0;
        Commande(v.texte)->trigger();
        EXPECT_EQ(Trans_H, 7.0F) << v.texte;
        EXPECT_EQ(Trans_V, -3.0F) << v.texte;
        EXPECT_EQ(Echelle, 0.25F) << v.texte;
        EXPECT_EQ(Rot_X, v.angles.Rot_X) << v.texte;
        EXPECT_EQ(images, 1) << v.texte;
    }
    F().mnuVueTop().trigger();
    EXPECT_EQ(Trans_H, 0.0F);
    EXPECT_EQ(Trans_V, 0.0F);
    EXPECT_EQ(Echelle, 0.25F);
}
