#pragma once
// The platform's boxes and dialogs on Qt: QMessageBox, QFileDialog, QColorDialog, each modal over
// the active window.

#include "ui/Dialogues_Plateforme.h"

#include <QColor>

class Dialogues_Qt : public Dialogues_Plateforme {
  public:
    void Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite icone) override;
    // The second text is the box's informative text.
    void Boite_Message_Complement(std::string_view titre, std::string_view texte, std::string_view complement,
                                  Icone_Boite icone) override;
    // `filtre`: "description|pattern" pairs joined by "|", patterns separated by ";";
    // `index_filtre` counts the pairs from 1, as the common dialog does; `dossier` is a path in the
    // file system's encoding, "" for the current folder. Yields the chosen path in that encoding,
    // "" when cancelled.
    std::string Ouvrir_Fichier(std::string_view titre, std::string_view filtre, int index_filtre,
                               std::string_view dossier) override;
    // The save dialog, in `dossier` with `nom` proposed; the filter's first pattern gives the suffix
    // added to a name typed without one. Replacing an existing file is confirmed first.
    std::string Enregistrer_Fichier(std::string_view titre, std::string_view filtre, std::string_view dossier,
                                    std::string_view nom) override;
    // Shows (200, 100, 0) the first time, then the colour chosen last; cancelling yields the colour
    // it showed.
    std::int32_t Choisir_Couleur() override;

  private:
    QColor derniere_couleur_{200, 100, 0};
};
