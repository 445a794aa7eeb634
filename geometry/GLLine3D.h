#pragma once
// CGLLine3D: a segment from p1 to p2. It is a GL_LINE3D and nothing more, so
// line.p1.x etc. work as on the record; CGLPoint3D(line.p1) gives the point class.
#include "geometry/GLPoint3D.h"

class CGLLine3D : public GL_LINE3D {
public:
    CGLLine3D() = default;
    CGLLine3D(const CGLPoint3D& start, const CGLPoint3D& end) : GL_LINE3D{start, end} {}
    CGLLine3D(const GL_LINE3D& l) : GL_LINE3D(l) {} // NOLINT: implicit on purpose
    CGLLine3D(const CGLLine3D&) = default;
    CGLLine3D& operator=(const CGLLine3D&) = default;

    CGLLine3D& assign(const CGLLine3D& other) {
        *this = other;
        return *this;
    }

    // Start points equal and end points equal, each by the 1e-12 rule of
    // CGLPoint3D; a reversed segment is a different segment.
    bool operator==(const CGLLine3D& other) const;
    bool operator!=(const CGLLine3D& other) const { return !(*this == other); }

    void clear() { p1 = p2 = GL_POINT3D{}; }
    // xyOnly: length of the projection on the xy plane; otherwise 3-D length.
    double length(bool xyOnly) const;
    void toscale(double f);

    CGLPoint3D Start() const { return p1; }
    CGLPoint3D End() const { return p2; }

    operator GL_LINE3D*() { return this; }
    operator const GL_LINE3D*() const { return this; }
};

static_assert(std::is_standard_layout_v<CGLLine3D> && std::is_trivially_copyable_v<CGLLine3D>);
static_assert(sizeof(CGLLine3D) == sizeof(GL_LINE3D));
