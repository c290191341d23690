#pragma once
// The one message box the rendering code shows ("format de pixels inconnu"), with an OK button
// only and no icon. The layer that shows the window says how it is shown; until then, and in a
// program without a window, the box is written to standard error.

#include <functional>
#include <string_view>

namespace plateforme {

using Affiche_Boite = std::function<void(std::string_view titre, std::string_view texte)>;

void boite_rendu(std::string_view titre, std::string_view texte);

// Installs how the box is shown; empty: standard error again.
void installe_boite_rendu(Affiche_Boite affiche);

} // namespace plateforme
