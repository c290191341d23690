#pragma once
// The point and vector type of the whole system, and the three-vertex facet buffer.

#include <array>

struct Point3D {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    friend bool operator==(const Point3D&, const Point3D&) = default;
};

struct Triangle {
    std::array<Point3D, 3> Sommet{};
};
