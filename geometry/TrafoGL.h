#pragma once
// CTrafoGL: the local coordinate system of a member as two affine 3x4
// matrices, forward (local -> world) and inverse (world -> local). Each is
// stored as four rows of three doubles: the images of the local x, y and z
// axes and the translation, so p' = p.x*row0 + p.y*row1 + p.z*row2 + row3.
#include "geometry/GLPoly3D.h"

class CTrafoGL {
public:
    CTrafoGL() { Reset(); }
    CTrafoGL(const CTrafoGL&) = default;
    CTrafoGL& operator=(const CTrafoGL&) = default;
    virtual ~CTrafoGL() = default;

    // Copies both matrices from another transform.
    virtual CTrafoGL& assign(const CTrafoGL& other);

    // Both matrices to the identity.
    void Reset();
    // Adds (dx, dy, dz) to the forward translation and keeps the inverse exact.
    void Translate(double dx, double dy, double dz);
    // Turns by the angle with sine s and cosine c about axis 1 (x), 2 (y) or
    // 3 (z); any other axis changes nothing. The inverse's translation row
    // stays as it is, which keeps the inverse exact.
    void Rotate(double s, double c, int axis);
    // The system of a member whose axis runs from p1 to p2, rolled by roll
    // radians about that axis. The local x axis points from p1 towards p2;
    // for members pointing towards -x the local y and z axes are turned by
    // half a turn first, so a horizontal member towards -x has local z down.
    void SetFromAxis(const CGLPoint3D& p1, const CGLPoint3D& p2, double roll);
    // The polygon mapped point by point through the forward matrix. The
    // result is a fresh polygon (not a buffer shared between calls), so
    // several results may be held at once.
    CGLPoly3D TransformPoly(const CGLPoly3D& in) const;

    // One point through the forward or the inverse matrix.
    CGLPoint3D TransformPoint(const CGLPoint3D& p) const;
    CGLPoint3D InversePoint(const CGLPoint3D& p) const;

    // The 12 doubles of each matrix, row by row.
    const double* Forward() const { return m_Fwd; }
    const double* Inverse() const { return m_Inv; }
    // The forward matrix as a column-major 4x4 matrix for glMultMatrixd.
    void GetGLMatrix(double m[16]) const;

private:
    double m_Fwd[12];
    double m_Inv[12];
};

// Carries one extra point (0, 0, 0) that nothing uses; otherwise a CTrafoGL.
class CTrafoGLEx : public CTrafoGL {
public:
    CTrafoGLEx() = default;
    CTrafoGLEx(const CTrafoGLEx&) = default;
    CTrafoGLEx& operator=(const CTrafoGLEx&) = default;
    ~CTrafoGLEx() override = default;

    CGLPoint3D& Point() { return m_Point; }
    const CGLPoint3D& Point() const { return m_Point; }

private:
    CGLPoint3D m_Point;
};
