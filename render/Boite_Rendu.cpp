/*
 * Hands a title and a text to one process-wide handler, or to standard error while none is set.
 */
#include "render/Boite_Rendu.h"

#include <cstdio>
#include <utility>

namespace {

plateforme::Affiche_Boite installee;

} // namespace

namespace plateforme {

void boite_rendu(std::string_view titre, std::string_view texte) {
    if (installee) {
        installee(titre, texte);
        return;
    }
    // The views need not end in NUL, so each length goes with its pointer.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(titre.size()), titre.data(),
                 static_cast<int>(texte.size()), texte.data());
}

void installe_boite_rendu(Affiche_Boite affiche) {
    installee = std::move(affiche);
}

} // namespace plateforme
