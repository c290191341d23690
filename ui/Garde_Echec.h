#pragma once
// How a handler runs its body: a failure that escapes it (the view fit of a double-click on a huge
// box, memory exhausted, ...) never leaves the handler, which would end the process. The view values
// are put back as they were before the handler ran and the failure is shown in the reader's box.

#include "geometry/Echec.h"
#include "model/Etat_Vue.h"
#include "ui/Dialogues_Plateforme.h"

#include <string>

template <class Corps> void Execute_Garde(Corps&& corps) {
    const Etat_Vue avant = Vue_Courante;
    try {
        corps();
    } catch (...) {
        const Echec echec = Echec_Courant();
        Vue_Courante = avant;
        plateforme::dialogues().Boite_Message("Error #" + std::to_string(echec.Numero), echec.Description(),
                                              Icone_Boite::Erreur);
    }
}
