#pragma once
// The numeric rules, built once: conversions to 16- and 32-bit integers take the nearest whole
// number with halves to even and fail on overflow; 16-bit arithmetic fails on overflow; a 64-bit
// float result is never stored infinite or NaN.

#include <cstdint>

// Nearest whole number, halves to the even neighbour; outside the type's range (or NaN): overflow.
std::int16_t Vers_Entier16(double x);
std::int32_t Vers_Entier32(double x);

// 16-bit signed arithmetic that fails with an overflow instead of wrapping.
std::int16_t Ajoute16(std::int16_t a, std::int16_t b);
std::int16_t Soustrait16(std::int16_t a, std::int16_t b);
std::int16_t Multiplie16(std::int16_t a, std::int16_t b);

// A 64-bit float result checked: infinite is an overflow, NaN an invalid argument.
double Verifie(double x);

// A 64-bit result narrowed to a 32-bit float, as the view values and GL's arguments are: beyond the
// 32-bit range it is an overflow, NaN an invalid argument, never a stored infinity or NaN.
float Vers_Simple(double x);

// Checked operations on 64-bit floats.
double Divise(double a, double b); // b == 0: division by zero (0/0 as well)
double Racine(double x);           // x < 0: invalid argument
