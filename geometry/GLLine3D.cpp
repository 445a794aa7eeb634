/*
 * Compares, measures and scales segments, leaving point equality and point scaling to CGLPoint3D.
 */
#include "geometry/GLLine3D.h"

#include <cmath>

bool CGLLine3D::operator==(const CGLLine3D& other) const {
    return CGLPoint3D(p1) == CGLPoint3D(other.p1) && CGLPoint3D(p2) == CGLPoint3D(other.p2);
}

double CGLLine3D::length(bool xyOnly) const {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double dz = xyOnly ? 0.0 : p2.z - p1.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CGLLine3D::toscale(double f) {
    // The scaling method belongs to the point class, so copies are scaled and stored back.
    CGLPoint3D a(p1);
    CGLPoint3D b(p2);
    a.toscale(f);
    b.toscale(f);
    p1 = a;
    p2 = b;
}
