/*
 * Compares points by their straight-line distance, with a fixed or a given inclusive tolerance,
 * and scales them about the origin.
 */
#include "geometry/GLPoint3D.h"

#include <cmath>

bool CGLPoint3D::operator==(const CGLPoint3D& other) const {
    // The identity test keeps a point with NaN coordinates equal to itself.
    return this == &other || Distance(other) <= 1e-12;
}

bool CGLPoint3D::ChkEqu(const CGLPoint3D& other) const {
    return Distance(other) <= 1e-6;
}

bool CGLPoint3D::ChkEquEx(const CGLPoint3D& other, double eps) const {
    return Distance(other) <= eps;
}

double CGLPoint3D::Distance(const CGLPoint3D& other) const {
    const double dx = other.x - x;
    const double dy = other.y - y;
    const double dz = other.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CGLPoint3D::toscale(double f) {
    x *= f;
    y *= f;
    z *= f;
}
