#pragma once
// The module Fonction: vector operations, the facet reference point, text cuts at a one-character
// separator, angles, rounding and field extraction. No state; failures pass to the caller.
// Texts are byte strings; the cuts return views into the text they are given.
// Library operations no window path calls: angles and rounding, Extrait_Champ, the cuts but Apres_Premier.

#include "geometry/Point3D.h"

#include <cstdint>
#include <string>
#include <string_view>

double Produit_Scalaire(const Point3D& A, const Point3D& B);
double Norme(const Point3D& V);
Point3D Vecteur(const Point3D& P, const Point3D& Q); // P - Q
double Distance(const Point3D& P, const Point3D& Q);
Point3D Point_Moins(const Point3D& P, const Point3D& V, const double& t);
Point3D Point_Plus(const Point3D& P, const Point3D& V, const double& t);
Point3D Milieu(const Point3D& P, const Point3D& Q);
Point3D Produit_Vectoriel(const Point3D& A, const Point3D& B);
Point3D Normalise(const Point3D& V);
Point3D Normale_Triangle(const Point3D& P1, const Point3D& P2, const Point3D& P3);
Point3D Centre_Facette(const Triangle& T);

// Cuts of T at the one-character separator S; "" when S does not occur (or is not one character).
// A text of more than 32767 characters is an overflow failure.
std::string_view Avant_Premier(std::string_view T, std::string_view S);
std::string_view Apres_Premier(std::string_view T, std::string_view S);
std::string_view Avant_Dernier(std::string_view T, std::string_view S);
std::string_view Apres_Dernier(std::string_view T, std::string_view S);

double Arrondi(const double& x, const std::int16_t& n);
double ArcSin(const double& x);
double ArcCos(const double& x);
double ArcTan2(double X, double Y); // abscissa first
double Angle_Vecteurs(const Point3D& A, const Point3D& B, const Point3D& R);
double Angle_Deviation(const Point3D& P, const Point3D& Q, const Point3D& R);
std::string Extrait_Champ(std::string_view T, const std::int16_t& N, std::string_view S);
