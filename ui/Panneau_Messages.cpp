/*
 * Keeps the printed lines with the pixel offset each was given, and draws them all again on each
 * paint. Printing appends a line and moves the offset on; clearing resets both.
 */
#include "ui/Panneau_Messages.h"

#include <QPainter>

Panneau_Messages::Panneau_Messages(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

int Panneau_Messages::Hauteur_Interieure() const {
    return contentsRect().height();
}

void Panneau_Messages::Efface() {
    lignes_.clear();
    position_ = 0;
    update();
}

void Panneau_Messages::Imprime(const QString& ligne) {
    lignes_.push_back(Ligne{position_, ligne});
    // With a line spacing of 13, successive lines start at 0, 13 and 26.
    position_ += fontMetrics().lineSpacing();
    update();
}

QStringList Panneau_Messages::Lignes() const {
    QStringList textes;
    for (const Ligne& l : lignes_) {
        textes.append(l.Texte);
    }
    return textes;
}

void Panneau_Messages::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter peintre(this);
    const QRect zone = contentsRect();
    peintre.setClipRect(zone);
    const int ascendante = fontMetrics().ascent();
    for (const Ligne& l : lignes_) {
        // drawText places the baseline, so the ascent is added to put the top of the text at Haut.
        peintre.drawText(zone.left(), zone.top() + l.Haut + ascendante, l.Texte);
    }
}
