#pragma once
// Lines of the xy plane. z coordinates of all inputs are ignored.
#include "geometry/GLLine3D.h"

// a*x + b*y + c = 0.
struct CImplicitLineEqu {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Through (x0, y0) with direction (dx, dy).
struct CParamLineEqu {
    double x0 = 0.0;
    double y0 = 0.0;
    double dx = 0.0;
    double dy = 0.0;
};

// Both forms of one line plus a validity flag. Built from two points (or a
// parametric form) the implicit form is normalised: (a, b) is the unit normal
// and a*x + b*y + c is the signed distance. An invalid equation (coincident
// points, all-zero coefficients) has every coefficient 0.
class CLineEquation {
public:
    CLineEquation() = default; // invalid
    CLineEquation(const CGLPoint3D& p1, const CGLPoint3D& p2);
    CLineEquation(const CImplicitLineEqu& equ); // NOLINT: implicit on purpose
    CLineEquation(const CParamLineEqu& equ);    // NOLINT: implicit on purpose
    CLineEquation(const CLineEquation&) = default;
    const CLineEquation& operator=(const CLineEquation& other);

    bool Valid() const { return m_Valid; }
    const CImplicitLineEqu& ImplititEquation() const { return m_Implicit; }
    const CParamLineEqu& ParametEquation() const { return m_Param; }

    // The line moved by dist against its normal; false for an invalid equation.
    bool ParallelEqu(double dist, CImplicitLineEqu& out) const;
    // Crossing with another line; false when they are parallel (|D| <= 1e-6).
    // Sets out.x and out.y only.
    bool IntersectEqu(const CImplicitLineEqu& other, CGLPoint3D& out) const;
    // Crossing with the segment's xy projection. Sets out.x and out.y even
    // when the crossing lies outside the segment (then the result is false).
    // The on-segment test is taken in 3-D with out.z as the caller set it, so
    // callers set out.z to the segment's height first.
    bool IntersectLine(const CGLLine3D& seg, CGLPoint3D& out) const;
    // The perpendicular through p; false for an invalid equation.
    bool PerpendLineEqu(const CGLPoint3D& p, CImplicitLineEqu& out) const;
    // a*x + b*y + c: the signed distance when (a, b) is a unit vector.
    double DistanceToPoint(const CGLPoint3D& p) const;
    // Same line up to sign: every coefficient equal in magnitude within a
    // relative 1e-6. Fails whenever a coefficient of other is 0.
    bool ChkParallel(const CImplicitLineEqu& other) const;

private:
    void SetFromPoints(double x1, double y1, double x2, double y2);

    bool m_Valid = false;
    CImplicitLineEqu m_Implicit;
    CParamLineEqu m_Param;
};
