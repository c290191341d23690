#pragma once
// How a handler runs its body: a failure that escapes it (the view fit of a double-click on a huge
// box, memory exhausted, ...) never leaves the handler, which would end the process. The view values
// are put back as they were before the handler ran and the failure is shown in the reader's box.

#include "geometry/Echec.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/Sauvegarde_Vue.h"

#include <string>

template <class Corps> void Execute_Garde(Corps&& corps) {
    const Sauvegarde_Vue avant = Sauvegarde_Vue::Prend();
    try {
        corps();
    } catch (...) {
        const Echec echec = Echec_Courant();
        avant.Restaure();
        plateforme::dialogues().Boite_Message("Error #" + std::to_string(echec.Numero), echec.Description(),
                                              Icone_Boite::Erreur);
    }
}
