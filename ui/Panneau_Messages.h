#pragma once
// The message panel MessageLOG: whole lines printed one under the other at a print position, kept
// (and repainted) until the panel is cleared. Positions and heights are pixels, one line being the
// font's line spacing.

#include <QFrame>
#include <QString>
#include <QStringList>

#include <vector>

class Panneau_Messages : public QFrame {
    Q_OBJECT
  public:
    explicit Panneau_Messages(QWidget* parent = nullptr);

    // Print position from the top of the inner area, and the inner area's height.
    int Position_Impression() const { return position_; }
    int Hauteur_Interieure() const;
    // Empties the panel; the print position goes back to the top.
    void Efface();
    // Prints one line at the print position, which then moves down one line.
    void Imprime(const QString& ligne);

    // The lines on the panel, top first.
    QStringList Lignes() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Ligne {
        int Haut;
        QString Texte;
    };
    std::vector<Ligne> lignes_;
    int position_ = 0;
};
