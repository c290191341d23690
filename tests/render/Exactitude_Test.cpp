// Frames drawn from the vertex arrays against the frames drawn facet by facet, and the restricted
// selection pass against the pass over the whole mesh: the same pixels, the same hit records.

#include "render/Blocs_Facettes.h"
#include "render/Ressources_GL.h"
#include "render/Scene.h"
#include "render/Selection.h"
#include "render/Tampons_GL.h"
#include "render/Trame_Gardee.h"
#include "tests/render/Montage_Rendu.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A UV sphere of `anneaux` rings and `secteurs` sectors around `centre`, normals outwards; the
// facets of each ring are stored together, as a mesher would store them.
std::vector<Facette> Sphere(int anneaux, int secteurs, double rayon, Point3D centre = {}) {
    const auto point = [&](int a, int s) {
        const double t = Pi * a / anneaux, p = 2 * Pi * s / secteurs;
        return Point3D{centre.X + rayon * std::sin(t) * std::cos(p),
                       centre.Y + rayon * std::sin(t) * std::sin(p), centre.Z + rayon * std::cos(t)};
    };
    const auto normale = [&](const Point3D& A, const Point3D& B, const Point3D& C) {
        const Point3D u{B.X - A.X, B.Y - A.Y, B.Z - A.Z}, v{C.X - A.X, C.Y - A.Y, C.Z - A.Z};
        Point3D n{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
        const double l = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        return l > 0 ? Point3D{n.X / l, n.Y / l, n.Z / l} : Point3D{0, 0, 1};
    };
    std::vector<Facette> f;
    for (int a = 0; a < anneaux; ++a) {
        for (int s = 0; s < secteurs; ++s) {
            const Point3D p00 = point(a, s), p01 = point(a, s + 1), p10 = point(a + 1, s),
                          p11 = point(a + 1, s + 1);
            if (a > 0) {
                f.push_back({normale(p00, p10, p11), p00, p10, p11});
            }
            if (a < anneaux - 1) {
                f.push_back({normale(p00, p11, p01), p00, p11, p01});
            }
        }
    }
    return f;
}

Facette Carre(double x, double y0, double y1, double z0, double z1, bool dos = false) {
    return dos ? Facette{{-1, 0, 0}, {x, y0, z0}, {x, y0, z1}, {x, y1, z0}}
               : Facette{{1, 0, 0}, {x, y0, z0}, {x, y1, z0}, {x, y0, z1}};
}

// `n` facets of a fifth of a pixel to two pixels across in the plain view, scattered over the few
// pixels around the view's centre (`etendue` model units each way) at depths one behind the other,
// facing every way: the facets that lie just outside a pick region or a redrawn rectangle, where
// its bounds are decided.
std::vector<Facette> Poussiere(int n, unsigned graine, double etendue = 0.35) {
    std::mt19937 alea(graine);
    std::uniform_real_distribution<double> centre(-etendue, etendue), taille(0.01, 0.1), profondeur(-1, 1),
        unite(-1, 1);
    std::vector<Facette> f;
    for (int k = 0; k < n; ++k) {
        const Point3D c{profondeur(alea), centre(alea), centre(alea)};
        const double t = taille(alea);
        const auto sommet = [&] {
            return Point3D{c.X + t * unite(alea), c.Y + t * unite(alea), c.Z + t * unite(alea)};
        };
        Point3D N{unite(alea), unite(alea), unite(alea)};
        const double l = std::sqrt(N.X * N.X + N.Y * N.Y + N.Z * N.Z);
        N = l > 0.1 ? Point3D{N.X / l, N.Y / l, N.Z / l} : Point3D{1, 0, 0};
        f.push_back({N, sommet(), sommet(), sommet()});
    }
    return f;
}

struct Maillage_Essai {
    std::string nom;
    std::vector<Facette> facettes;
};

// Overlapping facets at several depths, back-facing ones, coplanar ones of equal depth, a facet
// cutting through the near plane and passing behind the eye, and a dense sphere.
std::vector<Maillage_Essai> Maillages() {
    std::vector<Maillage_Essai> m;
    m.push_back({"overlapping, back-facing and coplanar",
                 {Carre(-1, -3, 3, -3, 3), Carre(1, -2, 2, -2, 2, true), Carre(1, -1, 3, -1, 3),
                  Carre(0, -4, 0, -4, 0, true), Carre(0, -4, 0, -4, 0), Carre(2, 0.5, 1.5, -2.5, 2.5),
                  Facette{{0, 0, 1}, {-5, -2, -0.5}, {30, 2, -0.5}, {30, -2, 0.5}},
                  Facette{{0, 1, 0}, {-40, -1, -1}, {19.5, 1, 1}, {25, -1, 2}}}});
    m.push_back({"dense sphere", Sphere(40, 64, 4)});
    return m;
}

struct Vue {
    const char* nom;
    float rot_x, rot_y, rot_z, trans_h, trans_v, echelle;
};

const Vue Vues[] = {
    {"plain", 0, 0, 0, 0, 0, 1},
    {"reset orientation", 0, 30, 45, 0, 0, 1},
    {"turned and panned", 20, -50, 110, 0.7F, -0.4F, 1.3F},
    {"close: the mesh crosses the near plane", 10, 15, 30, 0, 0, 4.5F},
};

void Applique(const Vue& v) {
    Rot_X = v.rot_x;
    Rot_Y = v.rot_y;
    Rot_Z = v.rot_z;
    Trans_H = v.trans_h;
    Trans_V = v.trans_v;
    Echelle = v.echelle;
}

struct Etat_Courant {
    std::array<GLfloat, 4> normale{}, couleur{};
    friend bool operator==(const Etat_Courant&, const Etat_Courant&) = default;
};

Etat_Courant Etat() {
    Etat_Courant e;
    glGetFloatv(GL_CURRENT_NORMAL, e.normale.data());
    glGetFloatv(GL_CURRENT_COLOR, e.couleur.data());
    return e;
}

class Exactitude : public Montage_Rendu {
  protected:
    Image Dessine_Reference(bool grille, std::int16_t mode) {
        Image img;
        plateforme::fixe_avant_echange([&] { img = Lit(); });
        Dessine_Scene_Immediate(vue, grille, mode);
        plateforme::fixe_avant_echange([this] { derniere = Lit(); });
        return img;
    }
    Image Dessine_Tableaux(bool grille, std::int16_t mode) {
        derniere = Image{};
        plateforme::fixe_avant_echange([this] { derniere = Lit(); });
        Dessine_Scene(vue, grille, mode);
        return derniere;
    }
    // The two frames, drawn each after the same previous frame, so that the normal left current
    // (which lights the grid) starts the same; also what each leaves current.
    void Compare_Trames(bool grille, std::int16_t mode) {
        Dessine_Reference(grille, mode);
        const Image reference = Dessine_Reference(grille, mode);
        const Etat_Courant apres_reference = Etat();
        Dessine_Reference(grille, mode);
        const Image tableaux = Dessine_Tableaux(grille, mode);
        const Etat_Courant apres_tableaux = Etat();
        ASSERT_FALSE(reference.Vide());
        EXPECT_EQ(apres_reference, apres_tableaux);
        // Translucent outlines blend where they overlap, and there llvmpipe's result moves by a few
        // units from one frame to the next, the facet-by-facet frame drawn twice alike included (a
        // handful of pixels on the dense sphere). Everywhere else the frames are identical.
        if (mode == 2 && Alpha < 1) {
            EXPECT_LE(Pixels_Differents(reference, tableaux), reference.Largeur * reference.Hauteur / 2000)
                << "grid " << grille << ", selected " << Num_Selection;
            return;
        }
        EXPECT_TRUE(reference == tableaux)
            << "mode " << mode << ", grid " << grille << ", selected " << Num_Selection << ", alpha " << Alpha
            << ": " << Pixels_Differents(reference, tableaux) << " pixels differ";
    }
    static int Pixels_Differents(const Image& a, const Image& b) {
        if (a.Octets.size() != b.Octets.size()) {
            return -1;
        }
        int n = 0;
        for (std::size_t i = 0; i < a.Octets.size(); i += 4) {
            const bool d = a.Octets[i] != b.Octets[i] || a.Octets[i + 1] != b.Octets[i + 1] ||
                           a.Octets[i + 2] != b.Octets[i + 2] || a.Octets[i + 3] != b.Octets[i + 3];
            n += d;
        }
        return n;
    }

    struct Passe_Lue {
        std::int32_t h = 0;
        std::array<std::uint32_t, 512> tampon{};
    };
    Passe_Lue Passe_De(float x, float y, bool grille, std::int16_t mode, Passe passe) {
        Passe_Lue p;
        p.h = Passe_Selection(vue, x, y, grille, mode, passe, p.tampon);
        return p;
    }
    // Compares the two passes at (x, y); counts the positions where some facet was hit.
    void Compare_Passes(float x, float y, bool grille, std::int16_t mode, int& touches) {
        const Passe_Lue complete = Passe_De(x, y, grille, mode, Passe::Complete);
        const Etat_Courant apres_complete = Etat();
        const Passe_Lue restreinte = Passe_De(x, y, grille, mode, Passe::Restreinte);
        // What the pass leaves current lights the next frame's grid: the same after both.
        ASSERT_EQ(apres_complete, Etat());
        ASSERT_EQ(complete.h, restreinte.h) << "at (" << x << ", " << y << "), mode " << mode;
        ASSERT_TRUE(complete.tampon == restreinte.tampon) << "at (" << x << ", " << y << "), mode " << mode;
        touches += Numero_Plus_Proche(complete.tampon, complete.h) > 0;
    }

    Image derniere;

  private:
    static Image Lit() { return Lit_Tampon_Arriere(); }
};

TEST_F(Exactitude, LesTramesDesTableauxSontCellesDesFacettesUneAUne) {
    for (const Maillage_Essai& m : Maillages()) {
        SCOPED_TRACE(m.nom);
        Donne_Piece(m.facettes, {200, 100, 0});
        const auto n = static_cast<std::int32_t>(m.facettes.size());
        for (const Vue& v : Vues) {
            SCOPED_TRACE(v.nom);
            Applique(v);
            for (std::int16_t mode : {1, 2, 3, 0}) {
                for (std::int32_t selection : {0, 1, n / 2, n, n + 1}) {
                    Num_Selection = selection;
                    for (float alpha : {1.0F, 0.45F}) {
                        Alpha = alpha;
                        for (bool grille : {true, false}) {
                            Compare_Trames(grille, mode);
                        }
                    }
                }
            }
        }
    }
}

// A mesh large enough to be converted in several slices side by side, whose triangles are sent
// with shared corners: the same frames, shaded and with outlines, opaque and translucent.
TEST_F(Exactitude, UnGrandMaillageRempliParTranchesDessineCeQueDessineLaReference) {
    const std::vector<Facette> sphere = Sphere(300, 480, 4);
    ASSERT_GT(sphere.size(), 2U << 16);
    // Over our memory, then over buffers of GL's own, as with a driver that takes no client memory.
    for (bool cliente : {true, false}) {
        SCOPED_TRACE(cliente ? "client memory" : "GL's memory");
        Autorise_Memoire_Cliente(cliente);
        Donne_Piece(sphere, {200, 100, 0});
        for (const Vue& v : {Vues[1], Vues[3]}) {
            SCOPED_TRACE(v.nom);
            Applique(v);
            for (std::int16_t mode : {3, 1}) {
                for (float alpha : {1.0F, 0.45F}) {
                    Alpha = alpha;
                    Num_Selection = static_cast<std::int32_t>(sphere.size() / 2);
                    Compare_Trames(true, mode);
                }
            }
        }
    }
    Autorise_Memoire_Cliente(true);
}

// A mesh drawn from several blocks of compact buffers, each sent and flushed apart, and in runs
// of three vertices a facet in wireframe: the selected facet at either end of a block, or inside
// one, draws as facet by facet does in every mode.
TEST_F(Exactitude, UnMaillageEnPlusieursBlocsDessineCeQueDessineLaReference) {
    const std::vector<Facette> sphere = Sphere(300, 480, 4);
    Donne_Piece(sphere, {200, 100, 0});
    Applique(Vues[1]);
    Alpha = 1;
    Num_Selection = 0;
    Dessine_Tableaux(true, 1);
    const std::vector<Bloc_Compact> blocs = vue.Ressources().Tableaux().tampons.blocs;
    ASSERT_GE(blocs.size(), 4U);
    std::vector<std::int32_t> selections{static_cast<std::int32_t>(blocs[2].premiere_facette),
                                         static_cast<std::int32_t>(blocs[2].premiere_facette + 1),
                                         static_cast<std::int32_t>(blocs[3].premiere_facette + 7)};
    for (const std::int32_t s : selections) {
        Num_Selection = s;
        for (std::int16_t mode : {1, 2, 3}) {
            Compare_Trames(true, mode);
        }
    }
}

// Outlines share corners only between facets whose normals light as ordinary numbers: a grid whose
// facets carry zero, tiny, huge, infinite and NaN normals among ordinary ones, every corner shared
// with its neighbours, draws as facet by facet does.
TEST_F(Exactitude, DesNormalesHorsDuCommunDessinentCeQueDessineLaReference) {
    const double inf = std::numeric_limits<double>::infinity();
    const Point3D normales[] = {
        {0, 0, 1},   {0, 0, 0},   {0, 1e-30, 0}, {1e30, 0, 1},           {0.3, -0.4, 0.5},
        {0, inf, 0}, {NAN, 0, 1}, {0, NAN, 1},   {-1e-20, 1e-20, 1e-20}, {0, 0, -1}};
    std::vector<Facette> f;
    int k = 0;
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 24; ++j) {
            const auto p = [](int a, int b) {
                return Point3D{0.3 * b - 3.6, 0.3 * a - 3.6, 0.05 * ((a * b) % 5)};
            };
            f.push_back({normales[k++ % std::size(normales)], p(i, j), p(i, j + 1), p(i + 1, j + 1)});
            f.push_back({normales[k++ % std::size(normales)], p(i, j), p(i + 1, j + 1), p(i + 1, j)});
        }
    }
    Donne_Piece(f, {200, 100, 0});
    for (const Vue& v : {Vues[0], Vues[2]}) {
        SCOPED_TRACE(v.nom);
        Applique(v);
        for (std::int16_t mode : {1, 3, 2}) {
            for (float alpha : {1.0F, 0.45F}) {
                Alpha = alpha;
                Num_Selection = 7;
                Compare_Trames(true, mode);
            }
        }
    }
}

TEST_F(Exactitude, UnMaillageAuxTableauxCourtsDessineCeQueDessineLaReference) {
    const std::vector<Facette> sphere = Sphere(8, 12, 4);
    struct Cas {
        const char* nom;
        void (*prepare)(const std::vector<Facette>&);
    };
    const Cas cas[] = {
        {"fewer normals than facets",
         [](const std::vector<Facette>& f) {
             Donne_Piece(f);
             Piece.Geometrie.Normales.Redimensionne(40);
         }},
        {"fewer vertices than facets",
         [](const std::vector<Facette>& f) {
             Donne_Piece(f);
             Piece.Geometrie.Sommets.Redimensionne(3 * 50 + 1);
         }},
        {"count beyond the arrays",
         [](const std::vector<Facette>& f) {
             Donne_Piece(f);
             Piece.Geometrie.Nb_Facettes = 1e6;
         }},
        {"count beyond 32-bit integers",
         [](const std::vector<Facette>& f) {
             Donne_Piece(f);
             Piece.Geometrie.Nb_Facettes = 1e10;
         }},
        {"a vertex beyond 32-bit floats",
         [](const std::vector<Facette>& f) {
             Donne_Piece(f);
             Piece.Geometrie.Sommets[3 * 30 + 1] = {0, 1e300, 0};
         }},
        {"the first normal beyond 32-bit floats",
         [](const std::vector<Facette>& f) {
             Donne_Piece(f);
             Piece.Geometrie.Normales[0] = {-1e39, 0, 0};
         }},
    };
    Applique(Vues[1]);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.prepare(sphere);
        for (std::int16_t mode : {1, 2, 3}) {
            for (std::int32_t selection : {0, 20, 60}) {
                Num_Selection = selection;
                Compare_Trames(true, mode);
            }
            int touches = 0;
            for (float x = 100; x <= 220; x += 8) {
                for (float y = 60; y <= 180; y += 8) {
                    Compare_Passes(x, y, true, mode, touches);
                }
            }
            if (c.nom != std::string("count beyond 32-bit integers") &&
                c.nom != std::string("the first normal beyond 32-bit floats")) { // nothing drawn
                EXPECT_GT(touches, 0) << "mode " << mode;
            }
        }
    }
}

TEST_F(Exactitude, UnMaillageChangeNEstJamaisDessineDepuisDesTableauxPerimes) {
    Applique(Vues[1]);
    Donne_Piece(Sphere(10, 16, 4), {200, 100, 0});
    Compare_Trames(false, 3);
    // Another mesh of the same facet count in arrays of the same sizes.
    Donne_Piece(Sphere(10, 16, 2.5, {0, 1, 0}), {200, 100, 0});
    Compare_Trames(false, 3);
    // One vertex moved in place.
    Piece.Geometrie.Sommets[7] = {3, -5, 5};
    Compare_Trames(false, 1);
    // Emptied then refilled, as a load does.
    Init_Piece(Piece);
    Compare_Trames(true, 3);
    Donne_Piece(Sphere(10, 16, 4), {50, 200, 90});
    Compare_Trames(true, 2);
    // A new context, as a resize makes one: the buffer of the old one is gone with it.
    Init_OpenGL(vue, Lumiere_Depart);
    Compare_Trames(true, 3);
    Piece.Geometrie.Normales[3] = {0, 0, -1};
    Compare_Trames(true, 3);
}

TEST_F(Exactitude, LaPasseRestreinteEcritLesMemesEnregistrementsQueLaPasseComplete) {
    std::mt19937 alea(5);
    std::uniform_real_distribution<float> px(0, W), py(0, H);
    for (const Maillage_Essai& m : Maillages()) {
        SCOPED_TRACE(m.nom);
        Donne_Piece(m.facettes);
        for (const Vue& v : Vues) {
            SCOPED_TRACE(v.nom);
            Applique(v);
            // Pointer positions: random ones, and ones on projected vertices and edge midpoints,
            // where the pick region meets facet edges.
            std::vector<std::array<float, 2>> positions;
            for (int k = 0; k < 60; ++k) {
                positions.push_back({px(alea), py(alea)});
            }
            for (std::size_t k = 0; k < m.facettes.size() && positions.size() < 110;
                 k += 1 + m.facettes.size() / 40) {
                const Facette& f = m.facettes[k];
                const Point3D milieu{(f.A.X + f.B.X) / 2, (f.A.Y + f.B.Y) / 2, (f.A.Z + f.B.Z) / 2};
                positions.push_back(Pointeur(f.A));
                positions.push_back(Pointeur(milieu));
            }
            for (std::int16_t mode : {1, 2, 3}) {
                int touches = 0;
                bool grille = false;
                for (const auto& [x, y] : positions) {
                    grille = !grille; // every other position with the grid
                    Compare_Passes(x, y, grille, mode, touches);
                }
                EXPECT_GT(touches, 10) << "mode " << mode; // the positions do reach facets
            }
        }
    }
}

TEST_F(Exactitude, DesFacettesPlusPetitesQuUnPixelAutourDuPointeurDonnentLesMemesEnregistrements) {
    // Facets just outside the pick region are left out of the restricted pass only when GL drops them
    // too: the pointer at sub-pixel steps over a dust of facets, in every mode.
    Donne_Piece(Poussiere(1500, 5));
    Applique(Vues[0]);
    const auto [cx, cy] = Pointeur({0, 0, 0});
    for (std::int16_t mode : {1, 2, 3}) {
        int touches = 0;
        bool grille = false;
        for (int j = -4; j <= 4; ++j) {
            for (int i = -4; i <= 4; ++i) {
                grille = !grille;
                Compare_Passes(cx + 0.73F * static_cast<float>(i), cy + 0.61F * static_cast<float>(j), grille,
                               mode, touches);
            }
        }
        EXPECT_GT(touches, 20) << "mode " << mode;
    }
}

TEST_F(Exactitude, LaFacetteChoisieEstCelleDesEnregistrementsDeLaPasseComplete) {
    // The facet picked in two rounds of groups against the walk over every record of the pass that
    // sends the whole mesh facet by facet: random positions, vertices and edge midpoints, on the
    // meshes of the other passes and on a dust of facets much smaller than the groups.
    std::vector<Maillage_Essai> maillages = Maillages();
    maillages.push_back({"dust", Poussiere(1500, 21)});
    std::mt19937 alea(17);
    std::uniform_real_distribution<float> px(0, W), py(0, H), pres(-4, 4);
    for (const Maillage_Essai& m : maillages) {
        SCOPED_TRACE(m.nom);
        Donne_Piece(m.facettes);
        std::vector<std::uint32_t> tous(
            static_cast<std::size_t>(Taille_Pour_Tous(static_cast<std::int64_t>(m.facettes.size()))));
        for (const Vue& v : Vues) {
            SCOPED_TRACE(v.nom);
            Applique(v);
            std::vector<std::array<float, 2>> positions;
            const auto [cx, cy] = Pointeur({0, 0, 0});
            for (int k = 0; k < 20; ++k) {
                positions.push_back({px(alea), py(alea)});
                positions.push_back({cx + pres(alea), cy + pres(alea)});
            }
            for (std::size_t k = 0; k < m.facettes.size() && positions.size() < 64;
                 k += 1 + m.facettes.size() / 12) {
                const Facette& f = m.facettes[k];
                positions.push_back(Pointeur(f.A));
                positions.push_back(
                    Pointeur({(f.B.X + f.C.X) / 2, (f.B.Y + f.C.Y) / 2, (f.B.Z + f.C.Z) / 2}));
            }
            for (std::int16_t mode : {1, 2, 3}) {
                int touches = 0;
                bool grille = true;
                for (const auto& [x, y] : positions) {
                    grille = !grille;
                    // Num_Selection colours the facets, as the pick pass finds it: 0.
                    Num_Selection = 0;
                    const std::int32_t h = Passe_Selection(vue, x, y, grille, mode, Passe::Complete, tous);
                    ASSERT_GE(h, 0);
                    const std::int32_t attendue = Numero_Plus_Proche(tous, h);
                    const Etat_Courant apres_complete = Etat();
                    ASSERT_EQ(Selection_Facette(vue, x, y, grille, mode), attendue)
                        << "at (" << x << ", " << y << "), mode " << mode;
                    // What the pass leaves current lights the next frame's grid: the same after both.
                    ASSERT_EQ(apres_complete, Etat());
                    touches += attendue > 0;
                }
                EXPECT_GT(touches, 10) << "mode " << mode;
            }
        }
    }
}

TEST_F(Exactitude, DesBoitesDeBoitesDeBoitesTrouventLaMemeFacette) {
    // Enough facets for three levels of boxes, picked at random positions over them in the plain
    // view against the walk over every record of the whole mesh's pass.
    Donne_Piece(Poussiere(20000, 23, 3));
    Applique(Vues[0]);
    std::vector<std::uint32_t> tous(static_cast<std::size_t>(Taille_Pour_Tous(20000)));
    std::mt19937 alea(29);
    std::uniform_real_distribution<double> d(-3, 3);
    for (std::int16_t mode : {1, 2, 3}) {
        int touches = 0;
        for (int k = 0; k < 12; ++k) {
            const auto [x, y] = Pointeur({0, d(alea), d(alea)});
            Num_Selection = 0;
            const std::int32_t h = Passe_Selection(vue, x, y, false, mode, Passe::Complete, tous);
            ASSERT_GE(h, 0);
            const std::int32_t attendue = Numero_Plus_Proche(tous, h);
            EXPECT_EQ(Selection_Facette(vue, x, y, false, mode), attendue) << "mode " << mode;
            touches += attendue > 0;
        }
        EXPECT_GT(touches, 3) << "mode " << mode;
    }
}

TEST_F(Exactitude, TropDEnregistrementsDebordentPareilDansLesDeuxPasses) {
    // 140 facets stacked under the pointer: the records do not fit (-1) in either pass.
    std::vector<Facette> pile;
    for (int k = 0; k < 140; ++k) {
        pile.push_back(Carre(-2 + 0.02 * k, -3, 3, -3, 3));
    }
    pile.push_back(Carre(0, 4, 5, 4, 5)); // away from the pointer
    Donne_Piece(pile);
    int touches = 0;
    for (std::int16_t mode : {1, 3}) {
        const auto [x, y] = Pointeur({0, -1, -1});
        Compare_Passes(x, y, true, mode, touches);
        EXPECT_EQ(Passe_De(x, y, true, mode, Passe::Restreinte).h, -1);
    }
    const auto [x, y] = Pointeur({0, 4.5, 4.5});
    Compare_Passes(x, y, true, 3, touches);
    EXPECT_EQ(touches, 1);
}

TEST_F(Exactitude, UnePasseQuiDebordeChoisitCommeLaPasseEntiereSansLimite) {
    // Two cones of 300 facets on one rim, their apexes on the view's axis: the pixel over an apex
    // holds a record for each facet of both, and some pixels around it still more than 128. The
    // cone farther from the viewer comes first in the mesh.
    constexpr int Secteurs = 300;
    std::vector<Facette> toupie;
    for (const double apex : {-1.5, 1.0}) {
        for (int k = 0; k < Secteurs; ++k) {
            const double a = 2 * Pi * k / Secteurs, b = 2 * Pi * (k + 1) / Secteurs;
            toupie.push_back(Facette{{apex > 0 ? 1.0 : -1.0, 0, 0},
                                     {apex, 0, 0},
                                     {0, 3 * std::cos(a), 3 * std::sin(a)},
                                     {0, 3 * std::cos(b), 3 * std::sin(b)}});
        }
    }
    Donne_Piece(toupie);
    std::vector<std::uint32_t> tous(static_cast<std::size_t>(Taille_Pour_Tous(2 * Secteurs)));
    int debordees = 0, contenues = 0;
    for (const Vue& v : {Vues[0], Vues[1], Vues[2]}) {
        SCOPED_TRACE(v.nom);
        Applique(v);
        const auto [ax, ay] = Pointeur({1, 0, 0});
        std::vector<std::array<float, 2>> positions;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                positions.push_back({ax + static_cast<float>(dx), ay + static_cast<float>(dy)});
            }
        }
        for (const Point3D& P : {Point3D{0.5, 1, 0.5}, Point3D{0, 2.5, -1}, Point3D{-1, 0, 0}}) {
            positions.push_back(Pointeur(P));
        }
        for (std::int16_t mode : {1, 2, 3}) {
            bool grille = false;
            for (const auto& [x, y] : positions) {
                grille = !grille;
                std::array<std::uint32_t, 512> tampon{};
                const std::int32_t h = Passe_Selection(vue, x, y, grille, mode, Passe::Restreinte, tampon);
                const std::int32_t h_tous = Passe_Selection(vue, x, y, grille, mode, Passe::Complete, tous);
                ASSERT_GE(h_tous, 0);
                const std::int32_t choisie = Selection_Facette(vue, x, y, grille, mode);
                // The rule over every record the whole mesh gives; where they fit, the specified
                // pass's own result.
                EXPECT_EQ(choisie, Numero_Plus_Proche(tous, h_tous))
                    << "at (" << x << ", " << y << "), mode " << mode << ", " << h << " records";
                if (h >= 0) {
                    EXPECT_EQ(choisie, Numero_Plus_Proche(tampon, h));
                    ++contenues;
                } else {
                    EXPECT_GT(choisie, 0) << "at (" << x << ", " << y << "), mode " << mode;
                    ++debordees;
                }
            }
        }
    }
    EXPECT_GE(debordees, 9); // at least the apex, in each view and mode
    EXPECT_GE(contenues, 9);
}

TEST_F(Exactitude, LaPasseRestreinteNEnvoiePresqueRienDuMaillage) {
    const std::vector<Facette> sphere = Sphere(80, 128, 4);
    Donne_Piece(sphere);
    Applique(Vues[1]);
    // The frame's matrices, with the projection of a pick at the centre of the view.
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(vp[2] / 2.0, vp[3] / 2.0, 1, 1, vp);
    gluPerspective(35, static_cast<double>(vp[2]) / vp[3], 1, 100);
    double projection[16], modele[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(20, 0, 0, 0, 0, 0, 0, 0, 20);
    glRotatef(Rot_Y, 0, 1, 0);
    glRotatef(Rot_X, 1, 0, 0);
    glRotatef(Rot_Z, 0, 0, 1);
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    glLoadIdentity();

    const Candidates c = Facettes_Candidates(vue.Ressources().Blocs(), Piece.Geometrie, projection, modele);
    // The front and the back of the sphere under the pixel, and their neighbours: a few dozen of
    // the 20 000 facets, in increasing order.
    EXPECT_GE(c.Facettes.size(), 2U);
    EXPECT_LT(c.Facettes.size(), sphere.size() / 100);
    EXPECT_TRUE(std::is_sorted(c.Facettes.begin(), c.Facettes.end()));
    EXPECT_EQ(c.Etendue.Dessinables, static_cast<std::int64_t>(sphere.size()));
}

// The view's kept picture: a frame where only the selected facet changed is drawn again over it where
// the two facets can reach, and must be the whole frame, pixel for pixel, with the same state left
// current; the facets are hidden, partly hidden, on the silhouette or not drawn at all.
class Trame_Gardee_Exacte : public Exactitude {
  protected:
    Trame_Gardee& Trame() { return vue.Ressources().Trame(); }

    // From the frame kept for selection `a`, the frames for each of `suite` in turn, against the
    // facet-by-facet frame of the same selection.
    void Compare_Suite(std::int32_t a, const std::vector<std::int32_t>& suite, bool grille,
                       std::int16_t mode) {
        Num_Selection = a;
        Oublie_Trame(Trame());
        // The first frame of a context is not kept.
        Dessine_Tableaux(grille, mode);
        Oublie_Trame(Trame());
        Dessine_Tableaux(grille, mode);
        ASSERT_EQ(Trame().derniere, Facon_Trame::Entiere);
        ASSERT_TRUE(Trame().valide);
        std::int32_t avant = a;
        for (const std::int32_t b : suite) {
            Num_Selection = b;
            const Image partielle = Dessine_Tableaux(grille, mode);
            const Etat_Courant apres_partielle = Etat();
            ASSERT_EQ(Trame().derniere, b == avant ? Facon_Trame::Presentee : Facon_Trame::Selection);
            const Image reference = Dessine_Reference(grille, mode);
            ASSERT_FALSE(reference.Vide());
            EXPECT_EQ(apres_partielle, Etat()) << "from " << avant << " to " << b;
            ASSERT_TRUE(reference == partielle)
                << "mode " << mode << ", grid " << grille << ", from " << avant << " to " << b << ": "
                << Pixels_Differents(reference, partielle) << " pixels differ";
            avant = b;
        }
        // The picture kept after all of them is the whole frame's too.
        Oublie_Trame(Trame());
        const Image entiere = Dessine_Tableaux(grille, mode);
        Num_Selection = avant == 0 ? 1 : 0;
        Dessine_Tableaux(grille, mode);
        Num_Selection = avant;
        ASSERT_TRUE(Dessine_Tableaux(grille, mode) == entiere);
    }
};

TEST_F(Trame_Gardee_Exacte, UneSelectionChangeeRedessineeSurLaTrameGardeeEstLaTrameEntiere) {
    std::vector<Maillage_Essai> maillages = Maillages();
    // A facet wholly hidden behind a nearer one, one partly hidden, one in the open.
    maillages.push_back({"hidden and partly hidden",
                         {Carre(2, -3, 3, -3, 3), Carre(-2, -1, 1, -1, 1), Carre(-1, 2, 5, 2, 5),
                          Carre(0, -6, -4, 3, 5), Carre(-3, -2, 2, -1, 1, true)}});
    std::mt19937 alea(11);
    for (const Maillage_Essai& m : maillages) {
        SCOPED_TRACE(m.nom);
        Donne_Piece(m.facettes, {200, 100, 0});
        const auto n = static_cast<std::int32_t>(m.facettes.size());
        for (const Vue& v : Vues) {
            SCOPED_TRACE(v.nom);
            Applique(v);
            // The selections a pointer sweeping across the view gives, through the silhouette and
            // the background, then facets picked by number (hidden ones among them), none, and one
            // beyond the mesh.
            std::vector<std::int32_t> suite;
            for (float y : {H / 2.0F, H / 3.0F}) {
                for (float x = 0; x < W; x += 7) {
                    const std::int32_t s = Selection_Facette(vue, x, y, true, 3);
                    if (suite.empty() || suite.back() != s) {
                        suite.push_back(s);
                    }
                }
            }
            std::uniform_int_distribution<std::int32_t> numero(1, n);
            for (int k = 0; k < 6; ++k) {
                suite.push_back(numero(alea));
            }
            suite.insert(suite.end(), {1, n, 0, n + 1, n + 1, 2});
            Alpha = 1;
            for (std::int16_t mode : {1, 2, 3}) {
                for (bool grille : {true, false}) {
                    Compare_Suite(n / 2, suite, grille, mode);
                }
            }
        }
    }
}

TEST_F(Trame_Gardee_Exacte, DesFacettesPlusPetitesQuUnPixelRedessineesSontLaTrameEntiere) {
    // Facets of a fraction of a pixel redraw only the few pixels whose centres they cover: those
    // around them, seen and hidden, and through them, must come out as the whole frame draws them.
    const std::vector<Facette> poussiere = Poussiere(1500, 9);
    Donne_Piece(poussiere, {200, 100, 0});
    Alpha = 1;
    const auto n = static_cast<std::int32_t>(poussiere.size());
    for (const Vue& v : {Vues[0], Vues[1]}) {
        SCOPED_TRACE(v.nom);
        Applique(v);
        // The facets a pointer sweeping across the dust picks, then facets by number, most of them hidden.
        std::vector<std::int32_t> suite;
        const auto [cx, cy] = Pointeur({0, 0, 0});
        for (int k = -12; k <= 12; ++k) {
            const std::int32_t s = Selection_Facette(vue, cx + 0.55F * static_cast<float>(k),
                                                     cy + 0.3F * static_cast<float>(k), false, 3);
            if (suite.empty() || suite.back() != s) {
                suite.push_back(s);
            }
        }
        for (std::int32_t k = 1; k <= 12; ++k) {
            suite.push_back(k * n / 12);
        }
        for (std::int16_t mode : {1, 2, 3}) {
            for (bool grille : {true, false}) {
                Compare_Suite(1, suite, grille, mode);
            }
        }
    }
}

TEST_F(Trame_Gardee_Exacte, UneFacetteDerriereLOeilRedessineTouteLaVueParMorceaux) {
    // A facet reaching behind the eye redraws the whole view: every facet again, in pieces of a few
    // thousand, the selected one at the edges of pieces among them.
    std::vector<Facette> f = Poussiere(9000, 13);
    f.push_back(Facette{{0, 1, 0}, {-40, -1, -1}, {19.5, 1, 1}, {25, -1, 2}});
    Donne_Piece(f, {200, 100, 0});
    Alpha = 1;
    Applique(Vues[1]);
    const auto n = static_cast<std::int32_t>(f.size());
    for (std::int16_t mode : {1, 2, 3}) {
        Compare_Suite(1, {n, 4096, n, 4097, 8192, 8193, n, 0}, true, mode);
    }
}

// A repaint of an unchanged view presents the kept picture; any value the frame reads, changed,
// draws it whole; a translucent part is drawn whole at each change of selection.
TEST_F(Trame_Gardee_Exacte, LaTrameGardeeNeSertQuePourLaMemeVue) {
    Donne_Piece(Sphere(10, 16, 4), {200, 100, 0});
    Applique(Vues[1]);
    Alpha = 1;
    Num_Selection = 30;
    struct Cas {
        const char* nom;
        std::function<void()> change;
        bool entiere;
    };
    bool grille = true;
    std::int16_t mode = 1;
    const Cas cas[] = {
        {"nothing", [] {}, false},
        {"the drag origin", [] { Old_X = 17; }, false},
        {"the zoom step", [] { Pas_Zoom = 0.25; }, false},
        {"Rot_X", [] { Rot_X += 1; }, true},
        {"Rot_Y", [] { Rot_Y += 1; }, true},
        {"Rot_Z", [] { Rot_Z += 1; }, true},
        {"Trans_H", [] { Trans_H += 0.5F; }, true},
        {"Trans_V", [] { Trans_V += 0.5F; }, true},
        {"Echelle", [] { Echelle *= 1.1F; }, true},
        {"Grille_Taille", [] { Grille_Taille = 500; }, true},
        {"Grille_Pas", [] { Grille_Pas = 30; }, true},
        {"Alpha", [] { Alpha = 0.5F; }, true},
        {"Alpha back", [] { Alpha = 1; }, true},
        {"the part colour",
         [] {
             Piece.Couleur = {10, 200, 30};
         },
         true},
        {"a vertex",
         [] {
             Piece.Geometrie.Sommets[4] = {1, 1, 5};
         },
         true},
        {"a current normal that lights the grid alike", [] { glNormal3f(0.5F, 0.25F, 0); }, false},
        {"a zero current normal", [] { glNormal3f(0, 0, 0); }, true},
        {"the grid flag", [&] { grille = false; }, true},
        {"the mode", [&] { mode = 3; }, true},
        {"the light",
         [] {
             Init_Lumiere({100, -200, 300});
         },
         true},
        {"the projection",
         [] {
             glMatrixMode(GL_PROJECTION);
             glLoadIdentity();
             glOrtho(-8, 8, -6, 6, 1, 100);
             glMatrixMode(GL_MODELVIEW);
         },
         true},
        {"the viewport", [] { glViewport(0, 0, W - 20, H); }, true},
        {"the clear colour", [] { glClearColor(0.2F, 0.5F, 0.5F, 0); }, true},
        {"nothing again", [] {}, false},
    };
    // The first frame of a context is drawn whole and not kept; the next one is.
    Dessine_Tableaux(grille, mode);
    EXPECT_FALSE(Trame().valide);
    Oublie_Trame(Trame());
    Dessine_Tableaux(grille, mode);
    EXPECT_TRUE(Trame().valide);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.change();
        const Image image = Dessine_Tableaux(grille, mode);
        const Etat_Courant apres = Etat();
        EXPECT_EQ(Trame().derniere, c.entiere ? Facon_Trame::Entiere : Facon_Trame::Presentee);
        // The same picture and state as the frame drawn whole.
        Oublie_Trame(Trame());
        ASSERT_TRUE(image == Dessine_Tableaux(grille, mode));
        EXPECT_EQ(apres, Etat());
        // Presented again: a repaint.
        EXPECT_TRUE(image == Dessine_Tableaux(grille, mode));
        EXPECT_EQ(Trame().derniere, Facon_Trame::Presentee);
    }
    // A new context, as a resize makes one, starts without a kept picture.
    Init_OpenGL(vue, Lumiere_Depart);
    Dessine_Tableaux(grille, mode);
    EXPECT_EQ(Trame().derniere, Facon_Trame::Entiere);
    Dessine_Tableaux(grille, mode);
    // Translucent: a new selection is drawn whole.
    Alpha = 0.5F;
    Dessine_Tableaux(grille, mode);
    Num_Selection = 31;
    Dessine_Tableaux(grille, mode);
    EXPECT_EQ(Trame().derniere, Facon_Trame::Entiere);
    Dessine_Tableaux(grille, mode);
    EXPECT_EQ(Trame().derniere, Facon_Trame::Presentee);
}

} // namespace
