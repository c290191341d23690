// The mouse wheel over the view, with real wheel events sent to the view's surface: notches, both
// directions, the floor, and touchpads that scroll by parts of a notch.

#include "tests/ui/Montage_Fenetre.h"

#include "geometry/Nombres.h"

#include <QGuiApplication>
#include <QWheelEvent>

#include <numeric>

namespace {

struct Depart {
    const char* quoi;
    float echelle;
    double pas;
};

// Scales and steps as the start-up, a fit and a long zoom leave them.
const Depart Departs[] = {
    {"start-up view", 0.005F, 0.0001},
    {"fitted to a box of 100", 0.1F, static_cast<double>(0.1F) * 0.02},
    {"fitted to a large box", 10.0F / 32700, static_cast<double>(10.0F / 32700) * 0.02},
    {"zoomed far in", 37.25F, 0.0020000000298},
};

} // namespace

class Molette : public Montage_Fenetre {
  protected:
    // A wheel event over the view, as the platform delivers it.
    void Tourne(QPoint angle, QPoint pixels = {}, Qt::ScrollPhase phase = Qt::NoScrollPhase,
                Qt::KeyboardModifiers modificateurs = {}, Qt::MouseButtons boutons = {}) {
        const QPointF ici(120, 150);
        QWheelEvent evenement(
            ici, Surface().mapToGlobal(ici), pixels, angle, boutons, modificateurs, phase, false,
            phase == Qt::NoScrollPhase ? Qt::MouseEventNotSynthesized : Qt::MouseEventSynthesizedBySystem);
        QGuiApplication::sendEvent(&Surface(), &evenement);
    }
    void Crans(int huitiemes) { Tourne(QPoint(0, huitiemes)); }

    // A touchpad gesture: its eighths, each in one event between the gesture's begin and end.
    void Geste(const std::vector<int>& huitiemes) {
        Tourne({}, {}, Qt::ScrollBegin);
        for (int h : huitiemes) {
            Tourne(QPoint(0, h), QPoint(0, h / 12), Qt::ScrollUpdate);
        }
        Tourne({}, {}, Qt::ScrollEnd);
    }

    // The scale after one event of the zoom drag from `echelle`: the pointer going down, or up.
    float Glisse_Zoom(float echelle, bool vers_le_haut) {
        Echelle = echelle;
        Old_X = 100;
        Old_Y = 100;
        F().Pic_MouseMove(2, 0, 100, vers_le_haut ? 90.0F : 110.0F);
        return Echelle;
    }

    void Part_De(const Depart& d) {
        Echelle = d.echelle;
        Pas_Zoom = d.pas;
    }
};

TEST_F(Molette, UnCranEstUnPasDuZoomEtLAvantRapproche) {
    for (const Depart& d : Departs) {
        SCOPED_TRACE(d.quoi);
        Part_De(d);
        const float en_avant = Glisse_Zoom(d.echelle, false);
        const float en_arriere = Glisse_Zoom(d.echelle, true);
        ASSERT_GT(en_avant, d.echelle);

        Part_De(d);
        images = 0;
        Crans(120);
        EXPECT_EQ(Echelle, en_avant);
        EXPECT_EQ(images, 1); // redrawn, as after a drag event
        Part_De(d);
        Crans(-120);
        EXPECT_EQ(Echelle, en_arriere);

        // Several notches in one event, and notch after notch: each a step of the drag.
        const float trois = Glisse_Zoom(Glisse_Zoom(en_avant, false), false);
        Part_De(d);
        Crans(360);
        EXPECT_EQ(Echelle, trois);
        const float aller_retour = Glisse_Zoom(Glisse_Zoom(en_avant, false), true);
        Part_De(d);
        Crans(120);
        Crans(120);
        Crans(-120);
        EXPECT_EQ(Echelle, aller_retour);
    }
}

TEST_F(Molette, LesTouchesEtBoutonsTenusNeChangentRien) {
    struct Cas {
        Qt::KeyboardModifiers modificateurs;
        Qt::MouseButtons boutons;
    };
    const Cas cas[] = {{Qt::ShiftModifier, {}},
                       {Qt::ControlModifier, {}},
                       {{}, Qt::LeftButton},
                       {Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton}};
    Pas_Zoom = 0.01;
    const float attendu = Glisse_Zoom(0.5F, false);
    for (const Cas& c : cas) {
        Echelle = 0.5F;
        Pas_Zoom = 0.01;
        Tourne(QPoint(0, 120), {}, Qt::NoScrollPhase, c.modificateurs, c.boutons);
        EXPECT_EQ(Echelle, attendu) << c.modificateurs << " " << c.boutons;
    }
}

TEST_F(Molette, LaPieceGranditEnAvantEtRapetisseEnArriere) {
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    const int depart = Dessine().Compte(Teinte_Piece);
    ASSERT_GT(depart, 500);
    for (int i = 0; i < 20; ++i) {
        Crans(120);
    }
    const int pres = image.Compte(Teinte_Piece); // the frame the last notch drew
    EXPECT_GT(pres, depart * 3 / 2);
    for (int i = 0; i < 40; ++i) {
        Crans(-120);
    }
    EXPECT_LT(image.Compte(Teinte_Piece), depart * 2 / 3);
}

TEST_F(Molette, LePlancherEstCeluiDuGlisser) {
    struct Cas {
        float echelle;
        double pas;
        std::vector<int> huitiemes;  // the wheel's events
        std::vector<bool> pas_avant; // the zoom drag's events that give the same scale
    };
    // Below 0 the scale becomes 0.0001; exactly 0 stays; from the floor a notch forward is a step.
    const Cas cas[] = {
        {0.25F, 0.5, {-120}, {false}},
        {0.5F, 0.5, {-120}, {false}},
        {0.25F, 0.5, {-120, -120, -120}, {false, false, false}},
        {0.25F, 0.5, {-360}, {false, false, false}},
        {0.25F, 0.5, {-120, 120}, {false, true}},
        {0.0001F, 0.0001, {-120}, {false}},
        {0.00005F, 0.0001, {-120, 120}, {false, true}},
        {0.25F, 0.5, {-40, -40, -40}, {false}},
        {0.25F, 0.5, {-60, -120, 60, 120}, {false, true}},
    };
    for (const Cas& c : cas) {
        float attendu = c.echelle;
        Pas_Zoom = c.pas;
        for (bool avant : c.pas_avant) {
            attendu = Glisse_Zoom(attendu, !avant);
        }
        Echelle = c.echelle;
        for (int h : c.huitiemes) {
            Crans(h);
            EXPECT_GE(Echelle, 0.0F);
        }
        EXPECT_EQ(Echelle, attendu) << c.echelle << " " << c.pas << " " << c.huitiemes.size();
    }
}

TEST_F(Molette, UnPaveTactileDonneLeMemeTotalPourLaMemeDistance) {
    // Runs of events that add up to one notch forward or back, or to several.
    const std::vector<std::vector<int>> gestes = {
        {15, 15, 15, 15, 15, 15, 15, 15},
        {1, 119},
        {40, 40, 40},
        {17, 17, 17, 17, 17, 17, 17, 1},
        {7, 11, 13, 89},
        {-24, -24, -24, -24, -24},
        {3, -5, 60, 62},
        {200, -80},
        {-100, -100, -100, 60},
        {50, 50, 50, 50, 50, 50, 50, 10},
    };
    for (const Depart& d : Departs) {
        for (const auto& geste : gestes) {
            const int total = std::accumulate(geste.begin(), geste.end(), 0);
            ASSERT_EQ(total % 120, 0);
            Part_De(d);
            Crans(total);
            const float par_crans = Echelle;

            Part_De(d);
            images = 0;
            Geste(geste);
            EXPECT_EQ(Echelle, par_crans) << d.quoi << ", " << geste.size() << " events, total " << total;
            EXPECT_EQ(images, static_cast<int>(geste.size())); // each event redrawn
        }
    }
}

TEST_F(Molette, UnePartieDeCranEnDonneLaPartieDuPas) {
    Echelle = 0.5F;
    Pas_Zoom = 0.01;
    // Monotonic on the way, and the quarter, the half and three quarters of the step.
    float avant = Echelle;
    for (int i = 1; i <= 12; ++i) {
        Crans(10);
        EXPECT_GT(Echelle, avant);
        avant = Echelle;
        if (i % 3 == 0) {
            EXPECT_EQ(Echelle, Vers_Simple(0.5F + 0.01 * (10.0 * i) / 120)) << i;
        }
    }
    // Back the same way: the same values, down to the start.
    for (int i = 11; i >= 0; --i) {
        Crans(-10);
        EXPECT_EQ(Echelle, i == 0 ? 0.5F : Vers_Simple(0.5F + 0.01 * (10.0 * i) / 120)) << i;
    }
}

TEST_F(Molette, LesPixelsSeulsComptentDixParCran) {
    Echelle = 0.5F;
    Pas_Zoom = 0.01;
    const float un_cran = Glisse_Zoom(0.5F, false);
    Echelle = 0.5F;
    for (int i = 0; i < 10; ++i) {
        Tourne({}, QPoint(0, 1), Qt::ScrollUpdate);
    }
    EXPECT_EQ(Echelle, un_cran);
}

TEST_F(Molette, CeQuiChangeLEchelleAilleursRepartDeLa) {
    Echelle = 0.5F;
    Pas_Zoom = 0.01;
    Crans(60);
    // A drag step in between: the half notch before it is not carried over.
    const float apres_glisser = Glisse_Zoom(Echelle, false);
    Crans(60);
    EXPECT_EQ(Echelle, Vers_Simple(apres_glisser + 0.01 * 60 / 120));
    // The two halves after it make one step from where the drag left the scale.
    Crans(60);
    const float deux_moities = Echelle;
    EXPECT_EQ(deux_moities, Glisse_Zoom(apres_glisser, false));
    // A fit: the scale and the step it gives are the new start.
    Ouvre(Ecrit_Fichier("cube.stl", Cube(50)));
    const float ajuste = Echelle;
    ASSERT_NE(ajuste, 0.5F);
    Crans(60);
    Crans(60);
    const float apres_crans = Echelle;
    EXPECT_EQ(apres_crans, Glisse_Zoom(ajuste, false));
}

TEST_F(Molette, LeDefilementHorizontalNeFaitRien) {
    Echelle = 0.5F;
    Pas_Zoom = 0.01;
    images = 0;
    Tourne(QPoint(120, 0));
    Tourne({}, QPoint(10, 0), Qt::ScrollUpdate);
    EXPECT_EQ(Echelle, 0.5F);
    EXPECT_EQ(images, 0);
}

TEST_F(Molette, UneEchelleHorsDesFlottantsDonneLaBoiteEtRienNeChange) {
    Echelle = 3.4e38F;
    Pas_Zoom = 1e38;
    Crans(120);
    ASSERT_EQ(dialogues.boites.size(), 1U);
    EXPECT_EQ(dialogues.boites[0].Titre.rfind("Error #", 0), 0U);
    EXPECT_EQ(Echelle, 3.4e38F);
    // The wheel goes on from there.
    Crans(-120);
    EXPECT_EQ(Echelle, Vers_Simple(double{3.4e38F} - 1e38));
}
