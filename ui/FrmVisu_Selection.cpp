// The facet under the pointer: the selection pass of the rendering layer, then the view's tooltip.

#include "ui/FrmVisu.h"

#include "model/Etat_Vue.h"
#include "render/Selection.h"
#include "render/Surface_GL.h"
#include "ui/Vue_Pic.h"

#include <QCheckBox>
#include <QToolTip>

void FrmVisu::Selection_on_MouseMove(float X, float Y) {
    const bool grille = CHK_->checkState() != Qt::Unchecked;
    Selection_Facette(*Pic_, X, Y, grille, Mode_Affichage_);
    const QString texte = Num_Selection > 0
                              ? QString::fromUtf8("Selection triangle N°") + QString::number(Num_Selection)
                              : QString();
    Pic_->setToolTip(texte);
    // The container widget gets no mouse events, so the tooltip is shown from here, by the pointer;
    // the empty text hides it.
    const QPoint ici = Pic_->Surface().mapToGlobal(QPoint(static_cast<int>(X), static_cast<int>(Y)));
    QToolTip::showText(ici, texte, &Pic_->Conteneur());
}
