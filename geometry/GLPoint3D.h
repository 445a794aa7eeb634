#pragma once
// CGLPoint3D: a point or vector in metres. It is a GL_POINT3D and nothing
// more (same size and layout), so p.x, p.y, p.z and &p.x work as on the record.
#include "geometry/GLTypes.h"

class CGLPoint3D : public GL_POINT3D {
public:
    CGLPoint3D() = default;
    CGLPoint3D(double px, double py) : GL_POINT3D{px, py, 0.0} {}
    CGLPoint3D(double px, double py, double pz) : GL_POINT3D{px, py, pz} {}
    CGLPoint3D(const GL_POINT3D& p) : GL_POINT3D(p) {} // NOLINT: implicit on purpose
    CGLPoint3D(const CGLPoint3D&) = default;
    CGLPoint3D& operator=(const CGLPoint3D&) = default;

    CGLPoint3D& assign(const CGLPoint3D& other) {
        *this = other;
        return *this;
    }

    // Identity: 3-D distance at most 1e-12.
    bool operator==(const CGLPoint3D& other) const;
    bool operator!=(const CGLPoint3D& other) const { return !(*this == other); }
    // Geometric equality: distance at most 1e-6.
    bool ChkEqu(const CGLPoint3D& other) const;
    // Distance at most eps.
    bool ChkEquEx(const CGLPoint3D& other, double eps) const;
    double Distance(const CGLPoint3D& other) const;

    void clear() { x = y = z = 0.0; }
    void toscale(double f);

    // The three contiguous coordinates, for glVertex3dv and the like.
    operator GL_POINT3D*() { return this; }
    operator const GL_POINT3D*() const { return this; }
};

static_assert(std::is_standard_layout_v<CGLPoint3D> && std::is_trivially_copyable_v<CGLPoint3D>);
static_assert(sizeof(CGLPoint3D) == sizeof(GL_POINT3D));
