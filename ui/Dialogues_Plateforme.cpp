/*
 * Keeps one process-wide pointer to the dialogs in use and hands out a console fallback while it
 * is null, so that callers need no null test. Installing a set also points the rendering code's
 * box at it, so both routes change together. Nothing here frees an installed object.
 */
#include "ui/Dialogues_Plateforme.h"

#include "render/Boite_Rendu.h"

#include <cstdio>

namespace {

// Used until the window installs its own: boxes go to standard error, dialogs yield nothing.
class Dialogues_Console : public Dialogues_Plateforme {
  public:
    void Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite) override {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(titre.size()), titre.data(),
                     static_cast<int>(texte.size()), texte.data());
    }
    std::string Ouvrir_Fichier(std::string_view, std::string_view, int, std::string_view) override {
        return {};
    }
    std::string Enregistrer_Fichier(std::string_view, std::string_view, std::string_view,
                                    std::string_view) override {
        return {};
    }
    std::int32_t Choisir_Couleur() override { return 0; }
};

Dialogues_Console console;
Dialogues_Plateforme* installes = nullptr;

} // namespace

namespace plateforme {

Dialogues_Plateforme& dialogues() {
    return installes != nullptr ? *installes : console;
}

void installe_dialogues(Dialogues_Plateforme* d) {
    installes = d;
    if (d == nullptr) {
        installe_boite_rendu({});
    } else {
        // The closure keeps the bare pointer, so `d` must outlive its installation: install null
        // or another set before destroying it.
        installe_boite_rendu([d](std::string_view titre, std::string_view texte) {
            d->Boite_Message(titre, texte, Icone_Boite::Aucune);
        });
    }
}

} // namespace plateforme
