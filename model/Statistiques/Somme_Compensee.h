#pragma once
// A sum of doubles that keeps the rounding error of each addition (Neumaier's variant of Kahan's
// compensated summation): the result is as accurate as if it were summed at twice the precision,
// and, added in a fixed order, the same to the last bit on every run.

struct Somme_Compensee {
    double Somme = 0.0;
    double Correction = 0.0;

    void Ajoute(double x) noexcept {
        const double t = Somme + x;
        // The part of the smaller term that the addition lost.
        Correction += (Somme >= x || Somme <= -x) ? (Somme - t) + x : (x - t) + Somme;
        Somme = t;
    }
    void Ajoute(const Somme_Compensee& autre) noexcept {
        Ajoute(autre.Somme);
        Ajoute(autre.Correction);
    }
    double Valeur() const noexcept { return Somme + Correction; }
};
