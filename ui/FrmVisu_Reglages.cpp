// Display settings: the option buttons, the transparency slider, the light bars, the part colour.

#include "ui/FrmVisu.h"

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "ui/Curseur_Alpha.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/Garde_Echec.h"

#include <QLineEdit>
#include <QScrollBar>

void FrmVisu::OPT_Click(int /*Index*/) {
    // The redraw request reads which option is selected.
    Execute_Garde([&] { Pic_Paint(); });
}

void FrmVisu::sldAlpha_Click() {
    Execute_Garde([&] {
        Alpha = static_cast<float>((100 - sldAlpha_->value()) / 100.0);
        Pic_Paint();
    });
}

void FrmVisu::HScroll_Change(int Index) {
    Execute_Garde([&] {
        const std::size_t i = static_cast<std::size_t>(Index);
        Light_.at(i)->setText(QString::number(HScroll_.at(i)->value()));
        Init_Lumiere(Lumiere());
        Pic_Paint();
    });
}

void FrmVisu::mnuCouleur_Click() {
    Execute_Garde([&] {
        const std::int32_t couleur = plateforme::dialogues().Choisir_Couleur();
        Piece.Couleur = Couleur_RGB(couleur);
        Pic_Paint();
    });
}
