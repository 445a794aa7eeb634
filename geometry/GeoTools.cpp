/*
 * Measures and reshapes points, segments and outlines, each operation working only from its
 * arguments. Boxes, filtered polygons and offset corners are built in locals and handed over at
 * the end, so a failure leaves the caller's data as it was. OffsetBorderParallel reads the
 * orientation from the sign of CenterOfMass and gets its corners by crossing shifted edge
 * equations. CalculateCentersOfProjections crosses the outline with the middle lines of its
 * PolySize box. LineAngle_XZPlane hands its segment to AngleByPointInCircle, which picks a formula
 * by quadrant.
 */
#include "geometry/GeoTools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/LineEquation.h"

namespace {

constexpr double kGeoEps = 1e-6;
constexpr double kNearPoint = 0.1;
constexpr double kPi = 3.14159265359;
constexpr double kHalfPi = 1.570796326795;
constexpr double kTwoPi = 6.28318530718;

// Rounding, or a point lying off the circle, can push the ratio past 1, where asin gives NaN;
// clamped, 1.0000001 gives a quarter turn.
double ClampedAsin(double v) {
    return std::asin(std::clamp(v, -1.0, 1.0));
}

// lo < v < hi with more than 1e-6 to spare on both sides.
bool StrictlyBetween(double lo, double v, double hi) {
    return v - lo > kGeoEps && hi - v > kGeoEps;
}

} // namespace

double CGeoTools::CenterOfMass(const CGLPoly3D& outline, CGLPoint3D& centre) {
    const int n = outline.size();
    if (n < 3)
        return 0.0;
    double s = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const CGLPoint3D& pi = outline[i];
        // The last point pairs with the first. If the outline already repeats its first point,
        // that pair adds 0, so both ways of storing an outline give the same area.
        const CGLPoint3D& pj = outline[i + 1 < n ? i + 1 : 0];
        // Twice the signed area of the triangle made by the origin and this edge. The square
        // (0,0), (0,2), (2,2), (2,0) gives 0, 4, 4, 0: s = 8 and area 4. There sx = 8 + 16 = 24,
        // so the centre's x is 24 / (6 * 4) = 1.
        const double t = pj.x * pi.y - pj.y * pi.x;
        s += t;
        sx += (pj.x + pi.x) * t;
        sy += (pj.y + pi.y) * t;
    }
    if (std::fabs(s) > kGeoEps) {
        const double area = s / 2.0;
        centre = CGLPoint3D(sx / (6.0 * area), sy / (6.0 * area), 0.0);
        return area;
    }
    centre = CGLPoint3D();
    return s;
}

bool CGeoTools::PolySize(const CGLPoly3D& poly, CGLRect3D& box) {
    if (poly.size() == 0)
        return false;
    CGLRect3D r;
    r.xmin = r.xmax = poly[0].x;
    r.ymin = r.ymax = poly[0].y;
    r.zmin = r.zmax = poly[0].z;
    for (const auto& p : poly) {
        r.xmin = std::min(r.xmin, p.x);
        r.xmax = std::max(r.xmax, p.x);
        r.ymin = std::min(r.ymin, p.y);
        r.ymax = std::max(r.ymax, p.y);
        r.zmin = std::min(r.zmin, p.z);
        r.zmax = std::max(r.zmax, p.z);
    }
    box = r;
    return true;
}

bool CGeoTools::IsWithin(const CGLPoly3D& outer, const CGLPoly3D& inner) {
    CGLRect3D o;
    CGLRect3D i;
    if (!PolySize(outer, o) || !PolySize(inner, i))
        return false;
    // Only the boxes are compared, so an inner polygon lying in the notch of an L-shaped outer one
    // still counts as within.
    return o.xmin <= i.xmin && i.xmax <= o.xmax && o.ymin <= i.ymin && i.ymax <= o.ymax;
}

bool CGeoTools::KoordToNewSystem(CGLPoly3D& poly, const CGLPoint3D& origin) {
    if (poly.size() == 0)
        return false;
    const CGLPoint3D o = origin; // origin may be a point of poly itself
    for (auto& p : poly) {
        p.x -= o.x;
        p.y -= o.y;
        p.z -= o.z;
    }
    return true;
}

int CGeoTools::ScaleKoord(double factor, CGLPoly3D& poly) {
    poly.scale(factor);
    return poly.size();
}

int CGeoTools::ReversePoly(CGLPoly3D& poly) {
    poly.reverse();
    return poly.size();
}

bool CGeoTools::EQPoints(const CGLPoint3D& a, const CGLPoint3D& b) {
    return std::fabs(b.x - a.x) < kNearPoint && std::fabs(b.y - a.y) < kNearPoint &&
           std::fabs(b.z - a.z) < kNearPoint;
}

bool CGeoTools::FilterEQPoints(CGLPoly3D& poly) {
    if (poly.size() < 2)
        return false;
    std::vector<CGLPoint3D> kept;
    kept.reserve(poly.VecPoly().size());
    kept.push_back(poly[0]);
    for (int i = 1; i < poly.size(); ++i) {
        // Comparing with the last kept point, not the direct predecessor, stops a chain of short
        // steps from vanishing: of x = 0, 0.06, 0.12 the second is dropped and the third stays.
        if (!EQPoints(kept.back(), poly[i]))
            kept.push_back(poly[i]);
    }
    poly.VecPoly() = std::move(kept);
    return true;
}

bool CGeoTools::ReverseLineByX(CGLLine3D& line) {
    if (line.length(false) <= kGeoEps)
        return false;
    const double dx = line.p2.x - line.p1.x;
    const double dy = line.p2.y - line.p1.y;
    // The direction in y decides only when dx is within 1e-6 of zero. A segment parallel to z
    // fails both tests and keeps its direction.
    if (dx <= -kGeoEps || (std::fabs(dx) <= kGeoEps && dy <= -kGeoEps)) {
        std::swap(line.p1, line.p2);
        return true;
    }
    return false;
}

bool CGeoTools::GInBetween(CGLLine3D* box, CGLPoint3D* point) {
    if (box == nullptr || point == nullptr)
        return false;
    const GL_POINT3D& a = box->p1;
    const GL_POINT3D& b = box->p2;
    const GL_POINT3D& p = *point;
    // The corners may come in either order, so both directions are tried. x is tested on its own,
    // while y and z share one direction in each test.
    const bool xDown = StrictlyBetween(b.x, p.x, a.x);
    const bool xUp = StrictlyBetween(a.x, p.x, b.x);
    const bool yzDown = StrictlyBetween(b.y, p.y, a.y) && StrictlyBetween(b.z, p.z, a.z);
    const bool yzUp = StrictlyBetween(a.y, p.y, b.y) && StrictlyBetween(a.z, p.z, b.z);
    return (xDown || xUp) && (yzDown || yzUp);
}

void CGeoTools::PointKoord_FromPoint(unsigned short flags, CGLPoint3D& target, const CGLPoint3D& source) {
    const CGLPoint3D src = source; // target and source may be one object
    const auto send = [&](double value, unsigned shift) {
        // Each target axis is one bit of a three-bit group. Flags 10 (2 + 8) send x to y and y to
        // x and leave target.z alone. If two groups name the same axis, the later call wins, in
        // the order x, y, z.
        const unsigned group = (flags >> shift) & 7u;
        if (group & 1u)
            target.x = value;
        else if (group & 2u)
            target.y = value;
        else if (group & 4u)
            target.z = value;
    };
    send(src.x, 0);
    send(src.y, 3);
    send(src.z, 6);
}

short CGeoTools::WhereDoesThePointLie(const CGLPoint3D& point, const CGLPoint3D& centre) {
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    if (dx > 0.0)
        return dy > 0.0 ? 1 : 4;
    return dy > 0.0 ? 2 : 3;
}

double CGeoTools::AngleByPointInCircle(const CGLPoint3D& point, const CGLCircle& circle) {
    const double r = circle.Radius();
    if (std::fabs(r) <= kGeoEps)
        return 0.0;
    const CGLPoint3D& c = circle.Center();
    double a = 0.0;
    // asin covers only -pi/2 to pi/2, so the left half measures from the y axis by the x offset
    // instead. With r = 1 around the origin, (-1, 0) counts as quadrant 3: -pi/2 - asin(1) = -pi,
    // which the step below turns into pi.
    switch (WhereDoesThePointLie(point, c)) {
    case 2:
        a = ClampedAsin((c.x - point.x) / r) + kHalfPi;
        break;
    case 3:
        a = -kHalfPi - ClampedAsin((c.x - point.x) / r);
        break;
    default: // quadrants 1 and 4
        a = ClampedAsin((point.y - c.y) / r);
        break;
    }
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

double CGeoTools::LineAngle_XZPlane(const CGLLine3D& line) {
    // A level segment gives 0.0 whichever way it runs in x.
    if (std::fabs(line.p2.z - line.p1.z) < kGeoEps)
        return 0.0;
    // z takes the place of y, and the segment's length is the radius, so p2 lies on the circle
    // around p1 if the segment has no extent in y.
    const CGLCircle circle(CGLPoint3D(line.p1.x, line.p1.z), line.length(false));
    return AngleByPointInCircle(CGLPoint3D(line.p2.x, line.p2.z), circle);
}

double CGeoTools::dAngleGradToRadiant(double degrees) {
    return degrees * kPi / 180.0;
}

double CGeoTools::Convert(float f) {
    if (f == 0.0f)
        return 0.0;
    const double value = f;
    const double a = std::fabs(value);
    double m = 1.0;
    // Finds the power of ten that brings the value near 1; the factor 1e7 below then sets how many
    // digits survive. For 0.1f, m becomes 10 and then 1e8; the value scales to about 10000000.15,
    // rounds to 10000000 and returns as 0.1, without the tail that widening to double exposes.
    if (a < 1.0) {
        while (a * m < 1.0)
            m *= 10.0;
    } else if (a > 1.0) {
        // Steps of 0.01. Once m * 1e7 falls below 1e-32 the result is the
        // overflow value whatever follows, so stop there: for an infinite
        // input a * m would never drop to 1 and the loop would not end.
        while (a * m > 1.0 && m * 1e7 >= 1e-32)
            m *= 0.01;
    }
    m *= 1e7;
    if (m < 1e-32)
        return 3.4028234663852886e38;
    const double v = value * m;
    // trunc cuts towards zero, so the half is added with the sign of the value.
    return v > 0.0 ? std::trunc(v + 0.5) / m : std::trunc(v - 0.5) / m;
}

bool CGeoTools::OffsetBorderParallel(CGLPoly3D& poly, double distance) {
    const int n = poly.size();
    if (n < 2)
        return false;
    CGLPoint3D centre;
    double d = distance;
    // ParallelEqu moves an edge to the left of its direction for a positive distance. That is
    // outwards on a clockwise outline, whose area is positive, so the opposite orientation needs
    // the sign turned. With two points the area is 0.0 and the sign stays.
    if (CenterOfMass(poly, centre) < 0.0)
        d = -d;

    // Shifted equation of each edge (i, i + 1). An edge without xy extent
    // takes the one before it; a leading one stays all zero and so never
    // gives a corner.
    std::vector<CImplicitLineEqu> shifted(static_cast<std::size_t>(n - 1));
    CImplicitLineEqu previous;
    for (int i = 0; i + 1 < n; ++i) {
        const CLineEquation equ(poly[i], poly[i + 1]);
        if (equ.Valid())
            equ.ParallelEqu(d, previous);
        shifted[static_cast<std::size_t>(i)] = previous;
    }

    const auto crossing = [](const CImplicitLineEqu& e1, const CImplicitLineEqu& e2, CGLPoint3D& out) {
        // Built from the implicit form unchanged, so the shift is not normalised again.
        const CLineEquation line(e1);
        return line.IntersectEqu(e2, out);
    };

    std::vector<CGLPoint3D> corners;
    if (n == 2) {
        const CImplicitLineEqu& e = shifted[0];
        if (e.a == 0.0 && e.b == 0.0)
            return false; // a segment without xy extent has no side to move to
        for (int k = 0; k < 2; ++k) {
            CGLPoint3D p = poly[k];
            // The perpendicular to the shifted line through the old end point; their crossing is
            // that end moved straight sideways, with z kept.
            const CImplicitLineEqu perp{e.b, -e.a, e.a * p.y - e.b * p.x};
            if (!crossing(e, perp, p))
                return false;
            corners.push_back(p);
        }
    } else {
        const double z = poly[0].z;
        for (int k = 1; k <= n - 2; ++k) {
            CGLPoint3D corner(0.0, 0.0, z);
            // Point k is where edges k - 1 and k meet. Neighbours in one straight line have no
            // single crossing, so their shared point drops out and the result can have fewer
            // points.
            if (crossing(shifted[static_cast<std::size_t>(k - 1)], shifted[static_cast<std::size_t>(k)],
                         corner))
                corners.push_back(corner);
        }
        // A repeated first point marks a closed outline: the last edge is crossed with the first
        // and the first corner is repeated. A square stored as 5 points gets 3 corners from the
        // loop, 1 here and the repeat, again 5. The result starts at the corner of the old point
        // 1, so indices shift by one.
        if (poly[n - 1] == poly[0]) {
            CGLPoint3D corner(0.0, 0.0, z);
            if (crossing(shifted[static_cast<std::size_t>(n - 2)], shifted[0], corner))
                corners.push_back(corner);
            if (!corners.empty())
                corners.push_back(corners.front());
        }
    }
    if (corners.empty())
        return false; // keep the outline rather than leave an empty one behind
    poly.VecPoly() = std::move(corners);
    return true;
}

bool CGeoTools::CalculateCentersOfProjections(const CGLPoly3D& outline, CProjectionCenters& out) {
    CGLRect3D box;
    if (outline.size() == 0 || !PolySize(outline, box))
        return false;
    const double xm = (box.xmin + box.xmax) / 2.0;
    const double ym = (box.ymin + box.ymax) / 2.0;
    // If the box has no extent along a line, its two points coincide and the equation is invalid;
    // its zero coefficients then cross nothing and the list stays empty.
    const CLineEquation horizontal(CGLPoint3D(box.xmin, ym), CGLPoint3D(box.xmax, ym));
    const CLineEquation vertical(CGLPoint3D(xm, box.ymin), CGLPoint3D(xm, box.ymax));

    // IntersectLine tests in 3-D and leaves z alone, so the outline is taken as level: an edge at
    // another height than the first point gives no crossing.
    const double z = outline[0].z;
    std::vector<CGLPoint3D> onH;
    std::vector<CGLPoint3D> onV;
    for (int i = 0; i + 1 < outline.size(); ++i) {
        const CGLLine3D edge(outline[i], outline[i + 1]);
        CGLPoint3D p(0.0, 0.0, z);
        if (horizontal.IntersectLine(edge, p))
            onH.push_back(p);
        p = CGLPoint3D(0.0, 0.0, z);
        if (vertical.IntersectLine(edge, p))
            onV.push_back(p);
    }
    // An outline without extent in x or y, or crossed only on its closing
    // edge, leaves a list empty: there is nothing to pick from.
    if (onH.empty() || onV.empty())
        return false;

    const auto byX = [](const CGLPoint3D& a, const CGLPoint3D& b) { return a.x < b.x; };
    const auto byY = [](const CGLPoint3D& a, const CGLPoint3D& b) { return a.y < b.y; };
    // Both keep the first of equal candidates, as list order asks.
    out.SetPtMinX(*std::min_element(onH.begin(), onH.end(), byX));
    out.SetPtMaxX(*std::max_element(onH.begin(), onH.end(), byX));
    out.SetPtMinY(*std::min_element(onV.begin(), onV.end(), byY));
    out.SetPtMaxY(*std::max_element(onV.begin(), onV.end(), byY));
    return true;
}
