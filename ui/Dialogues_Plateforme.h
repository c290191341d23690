#pragma once
// The platform's modal boxes and common dialogs as the system uses them. The window installs the
// Qt implementation; the tests install one that answers without blocking. The box the rendering
// code shows goes through the installed dialogs too.

#include <cstdint>
#include <string>
#include <string_view>

enum class Icone_Boite { Aucune, Erreur, Information };

class Dialogues_Plateforme {
  public:
    virtual ~Dialogues_Plateforme() = default;
    // A modal message box with a single OK button.
    virtual void Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite icone) = 0;
    // The same box with a second text under the first, saying what the user can do; by default the
    // two texts one under the other, a blank line between them.
    virtual void Boite_Message_Complement(std::string_view titre, std::string_view texte,
                                          std::string_view complement, Icone_Boite icone) {
        Boite_Message(titre, std::string(texte).append("\n\n").append(complement), icone);
    }
    // The file open dialog; `filtre` is "description|motif" entries; it starts in the folder
    // `dossier` ("" for the dialog's own choice); "" when no file was chosen.
    virtual std::string Ouvrir_Fichier(std::string_view titre, std::string_view filtre, int index_filtre,
                                       std::string_view dossier) = 0;
    // The file save dialog: as the open dialog, proposing the name `nom` in `dossier`; the chosen
    // path, "" when cancelled. Choosing an existing file is confirmed by the dialog itself.
    virtual std::string Enregistrer_Fichier(std::string_view titre, std::string_view filtre,
                                            std::string_view dossier, std::string_view nom) = 0;
    // The colour chooser: the colour it yields, red in the low byte, green next, blue in the third.
    virtual std::int32_t Choisir_Couleur() = 0;
};

namespace plateforme {
// The installed dialogs; before any is installed, boxes are written to standard error and the
// dialogs yield nothing.
Dialogues_Plateforme& dialogues();
// Installs `d` (not owned), also for the rendering code's box; null restores the fallback.
void installe_dialogues(Dialogues_Plateforme* d);
} // namespace plateforme
