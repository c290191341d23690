#pragma once
// The zoom of the mouse wheel: one notch (15 degrees, that is 120 eighths of a degree) is one zoom
// step of Pas_Zoom, forward bringing the part closer, with the floor of the zoom drag (a scale
// below 0 becomes 0.0001). Fine wheels and touchpads scroll by parts of a notch: their eighths are
// added up, and the scale shows the part of a step they make, Echelle taken from the last whole
// step plus Pas_Zoom x eighths / 120. Whole steps are those of the drag, one after the other from
// that base, so that any run of events adding up to 120 eighths leaves exactly the scale one notch
// gives, bit for bit. Below the floor, a part of a step sits at the floor like a whole one: turning
// back from there moves the scale once the eighths are back above it (less than a notch). A scale
// or a step changed by anything else (a drag, a fit, a reset) starts a new base.

#include <cstdint>

class Zoom_Molette {
  public:
    // Turns the wheel by `huitiemes` eighths of a degree (positive forward) and sets Echelle.
    // Fails, as the drag does, when the scale leaves the range of a 32-bit float; nothing is kept
    // of that turn then.
    void Tourne(std::int64_t huitiemes);

    static constexpr std::int64_t Cran = 120;

  private:
    float base_ = 0.0F;      // Echelle after the last whole step
    double pas_ = 0.0;       // Pas_Zoom when the base was taken
    std::int64_t reste_ = 0; // eighths since the last whole step, within (-Cran, Cran)
    float ecrite_ = 0.0F;    // the Echelle this zoom set last
    bool suivi_ = false;     // whether base_ and ecrite_ hold
};
