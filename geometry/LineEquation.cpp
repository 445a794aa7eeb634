/*
 * Builds lines of the xy plane and derives parallels, perpendiculars, crossings and distances from
 * them. The constructors fill the implicit and the parametric form together, and the calculations
 * use the implicit one. An invalid line keeps zero coefficients, so IntersectEqu rejects it
 * through its zero determinant without asking for the flag. IntersectLine builds on IntersectEqu
 * and adds the test against the segment's ends.
 */
#include "geometry/LineEquation.h"

#include <cmath>

namespace {
constexpr double kGeoEps = 1e-6;
}

CLineEquation::CLineEquation(const CGLPoint3D& p1, const CGLPoint3D& p2) {
    SetFromPoints(p1.x, p1.y, p2.x, p2.y);
}

CLineEquation::CLineEquation(const CParamLineEqu& equ) {
    SetFromPoints(equ.x0, equ.y0, equ.x0 + equ.dx, equ.y0 + equ.dy);
}

CLineEquation::CLineEquation(const CImplicitLineEqu& equ) {
    if (std::fabs(equ.a) <= kGeoEps && std::fabs(equ.b) <= kGeoEps && std::fabs(equ.c) <= kGeoEps)
        return;
    m_Valid = true;
    // Kept as given, not normalised, so DistanceToPoint is scaled by the length of (a, b).
    m_Implicit = equ;
    // Direction along the line; the point lies on it only for b = 1 or c = 0.
    // Host programs may read this form, so it is kept as they know it.
    m_Param = CParamLineEqu{0.0, -equ.c, -equ.b, equ.a};
}

const CLineEquation& CLineEquation::operator=(const CLineEquation& other) {
    m_Valid = other.m_Valid;
    m_Implicit = other.m_Implicit;
    m_Param = other.m_Param;
    return *this;
}

void CLineEquation::SetFromPoints(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::fabs(dx) <= kGeoEps && std::fabs(dy) <= kGeoEps) {
        m_Valid = false;
        m_Implicit = CImplicitLineEqu{};
        m_Param = CParamLineEqu{};
        return;
    }
    const double len = std::sqrt(dx * dx + dy * dy);
    m_Valid = true;
    // The normal points to the right of the direction p1 to p2. From (0,0) to (0,2) it is (1, 0)
    // with c = 0, and the point (3, 1) has distance 3.
    m_Implicit = CImplicitLineEqu{dy / len, -dx / len, (x2 * y1 - y2 * x1) / len};
    m_Param = CParamLineEqu{x1, y1, dx / len, dy / len};
}

bool CLineEquation::ParallelEqu(double dist, CImplicitLineEqu& out) const {
    if (!m_Valid)
        return false;
    const auto& e = m_Implicit;
    // The root makes dist a true length for forms that are not normalised: with (3, 4) as normal,
    // c grows by 5 * dist.
    out = CImplicitLineEqu{e.a, e.b, e.c + std::sqrt(e.a * e.a + e.b * e.b) * dist};
    return true;
}

bool CLineEquation::IntersectEqu(const CImplicitLineEqu& other, CGLPoint3D& out) const {
    const auto& e = m_Implicit;
    // Cramer's rule. For unit normals d is the sine of the angle between the lines. x = 1 as (1,
    // 0, -1) and y = 2 as (0, 1, -2) give d = 1 and the point (1, 2).
    const double d = e.a * other.b - e.b * other.a;
    if (std::fabs(d) <= kGeoEps)
        return false;
    out.x = (e.b * other.c - other.b * e.c) / d;
    out.y = (e.c * other.a - other.c * e.a) / d;
    return true;
}

bool CLineEquation::IntersectLine(const CGLLine3D& seg, CGLPoint3D& out) const {
    const CLineEquation segEqu(seg.p1, seg.p2);
    if (!segEqu.Valid())
        return false;
    if (!IntersectEqu(segEqu.ImplititEquation(), out))
        return false;
    const double len = seg.length(false);
    // On the segment the distances to both ends add up to its length; outside they exceed it. One
    // unit past the end of a segment of length 4 the sum is 5 + 1 = 6.
    const double viaPoint = out.Distance(seg.p1) + CGLPoint3D(seg.p2).Distance(out);
    return std::fabs(len - viaPoint) < kGeoEps;
}

bool CLineEquation::PerpendLineEqu(const CGLPoint3D& p, CImplicitLineEqu& out) const {
    if (!m_Valid)
        return false;
    const auto& e = m_Implicit;
    // The normal turned by a quarter, with c chosen so that p solves the equation.
    out = CImplicitLineEqu{e.b, -e.a, e.a * p.y - e.b * p.x};
    return true;
}

double CLineEquation::DistanceToPoint(const CGLPoint3D& p) const {
    return m_Implicit.a * p.x + m_Implicit.b * p.y + m_Implicit.c;
}

bool CLineEquation::ChkParallel(const CImplicitLineEqu& other) const {
    if (!m_Valid)
        return false;
    const auto close = [](double k, double o) {
        // A zero coefficient of other never matches (the ratio is undefined).
        if (o == 0.0)
            return false;
        return std::fabs((std::fabs(k) - std::fabs(o)) / o) < kGeoEps;
    };
    return close(m_Implicit.a, other.a) && close(m_Implicit.b, other.b) && close(m_Implicit.c, other.c);
}
