#pragma once
// What the model asks of the window: the message panel, letting pending events run, and the
// failure box. The window implements it over Qt; nubrik-info and the tests implement it headless.

#include <cstdint>
#include <string_view>

class Fenetre_Modele {
  public:
    virtual ~Fenetre_Modele() = default;

    // The message panel: a print position and an inner height in the panel's own unit.
    virtual int Position_Impression() const = 0;
    virtual int Hauteur_Interieure() const = 0;
    // Empties the panel and puts the print position at the top (0).
    virtual void Efface_Messages() = 0;
    // Prints one line at the print position, which then moves down one line.
    virtual void Imprime_Ligne(std::string_view texte) = 0;

    // Lets the window process all its pending events (repaints, input).
    virtual void Traite_Evenements() = 0;

    // A modal box with the error icon and a single OK button.
    virtual void Boite_Echec(std::string_view titre, std::string_view texte) = 0;
    // The failure box that ends a load, given the failure's number too, so that a window may add
    // below the text what the user can do about that failure. By default the box above.
    virtual void Boite_Echec_Chargement(std::string_view titre, std::string_view texte,
                                        std::int32_t /*numero*/) {
        Boite_Echec(titre, texte);
    }
};
