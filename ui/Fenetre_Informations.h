#pragma once
// The part information window, "Informations sur la pièce": a small window beside the main one,
// not modal, with the loaded file's name and format and the mesh's figures in French.

#include "model/Statistiques/Statistiques_Maillage.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;

// The lines of the window, in their order.
enum class Ligne_Information {
    Fichier,
    Format,
    Facettes,
    Dimensions,
    Coin_Min,
    Coin_Max,
    Aire,
    Volume,
    Aretes_Ouvertes,
    Aretes_Non_Manifold,
    Aretes_Mal_Orientees,
    Facettes_Degenerees,
    Normales_Discordantes,
};
constexpr std::size_t Nb_Lignes_Information = 13;

class Fenetre_Informations : public QWidget {
    Q_OBJECT
  public:
    // A window of its own, owned by `parent` and closed (hidden) rather than destroyed.
    explicit Fenetre_Informations(QWidget* parent);

    // Shows Piece as loaded from `fichier` (bytes of a path; empty: the file shown before, if
    // any). The figures are computed only when Piece's content changed since they last were.
    void Montre_Piece(const std::string& fichier);

    const QLabel& Titre(Ligne_Information ligne) const;
    const QLabel& Valeur(Ligne_Information ligne) const;

  private:
    void Montre_Fichier();
    void Montre_Figures(const Statistiques_Maillage& s);

    std::array<QLabel*, Nb_Lignes_Information> titres_{};
    std::array<QLabel*, Nb_Lignes_Information> valeurs_{};
    std::string fichier_;
    Statistiques_Memorisees statistiques_;
};
