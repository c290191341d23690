#include "tools/info/Texte_Nombres.h"

std::string Texte_Point(const Point3D& p) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + std::string at -O2.
    std::string texte = "(";
    texte += Nombre(p.X);
    texte += ", ";
    texte += Nombre(p.Y);
    texte += ", ";
    texte += Nombre(p.Z);
    texte += ')';
    return texte;
}
