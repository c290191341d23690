#pragma once
// Reading a number from a text as the STL reader does: blanks, tabs and line feeds are skipped
// wherever they stand; then an optional sign, digits with at most one "." (whatever the locale),
// and an optional exponent (E, e, D or d, an optional sign, digits). Reading stops at the first
// character that cannot continue the number. A text that does not begin with a number reads as 0.
// A value beyond the range of a 64-bit float is an overflow failure; a value too small for it
// reads as the nearest double (a subnormal or zero).

#include <string_view>

double Lit_Nombre(std::string_view texte);

// The fast path of Lit_Nombre, for the shape files write: [sign] digits [. digits]
// [e|E [sign] digits], at most 19 digits and an exponent that keeps the value exact. Reads the
// number at the start of [debut, fin) and returns where it stopped: at `fin` or at a character that
// is not a digit, ".", nor an exponent letter (it may be one that Lit_Nombre skips, after which the
// number could go on). Returns nullptr, `valeur` untouched, when the text needs Lit_Nombre.
const char* Lit_Nombre_Simple(const char* debut, const char* fin, double& valeur);
