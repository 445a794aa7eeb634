#include "member/ProfilGeo.h"

#include <cmath>
#include <cstdlib>

#include "geometry/GeoTools.h"
#include "geometry/TrafoGL.h"

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kHalfPi = 1.570796326795;
constexpr double kEps = 1e-6;
// Gap between the channels of a tripled channel section, metres.
constexpr double kChannelGap = 0.005;

void Add(CGLPoly3D& poly, double x, double y) {
    poly.append(CGLPoint3D(x, y, 0.0));
}

// The closed rectangle with corners (x0, y0) and (x1, y1), from (x0, y0)
// along x first.
void AddRect(CGLPoly3D& poly, double x0, double y0, double x1, double y1) {
    Add(poly, x0, y0);
    Add(poly, x1, y0);
    Add(poly, x1, y1);
    Add(poly, x0, y1);
    Add(poly, x0, y0);
}

// Types whose doubled and tripled variants put I or T sections side by side.
bool IsIOrTFamily(int t) {
    return (t >= 1 && t <= 5) || t == 21 || t == 40 || t == 50 || t == 51 || t == 52 ||
           (t >= 60 && t <= 64) || (t >= 70 && t <= 72);
}
bool IsChannel(int t) {
    return t == 6 || t == 22;
}
bool IsAngle(int t) {
    return t == 9 || t == 10 || t == 11 || t == 24 || t == 29;
}
bool IsHollowBox(int t) {
    return t == 7 || t == 8 || t == 23;
}
bool IsFreeOutline(int t) {
    return t == 57 || t == 59 || t == 111 || t == 112 || t == 221 || t == 222;
}

// Appends, from the last of the first n points back to the first, each point
// mirrored at x = 0 and moved by dx: the second section of a doubled profile.
void AppendMirrored(CGLPoly3D& poly, int n, double dx) {
    for (int i = n - 1; i >= 0; --i) {
        const CGLPoint3D p = poly[i];
        poly.append(CGLPoint3D(-p.x + dx, p.y, p.z));
    }
}

// Appends the first n points, from the first on, moved by dx along x.
void AppendShifted(CGLPoly3D& poly, int n, double dx) {
    for (int i = 0; i < n; ++i) {
        const CGLPoint3D p = poly[i];
        poly.append(CGLPoint3D(p.x + dx, p.y, p.z));
    }
}

// Appends the first n points, from the last back to the first, moved by dx.
void AppendShiftedBackwards(CGLPoly3D& poly, int n, double dx) {
    for (int i = n - 1; i >= 0; --i) {
        const CGLPoint3D p = poly[i];
        poly.append(CGLPoint3D(p.x + dx, p.y, p.z));
    }
}

// -1, +1 or 0: steel I sections given with a negative or a positive type, and
// all others. A centred I section (26) is a class of its own, so that it meets
// only I sections and other centred ones.
int CrossClass(int type) {
    switch (type) {
    case -1:
    case -2:
    case -3:
    case -4:
    case -5:
    case -21:
    case -40:
        return -1;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 21:
    case 40:
        return 1;
    case 26:
        return 26;
    default:
        return 0;
    }
}

// 1 when the two end outlines can be joined point by point into a prism;
// otherwise (one missing, or shapes of different point counts such as a
// round section at one end and a channel at the other) both are emptied, so
// that the member is shown by its axis, and 0.
int JoinableEnds(CGLPoly3D& startOutline, CGLPoly3D& endOutline) {
    if (startOutline.size() > 0 && startOutline.size() == endOutline.size())
        return 1;
    startOutline.clear();
    endOutline.clear();
    return 0;
}

} // namespace

int CProfilGeo::GenerCrossPoly(int /*unused*/, const CGLCrossGeo& geo, CGLPoly3D& outline) const {
    outline.clear();
    const int t = std::abs(static_cast<int>(geo.Type()));
    const double P0 = geo.GetP(0), P1 = geo.GetP(1), P2 = geo.GetP(2), P3 = geo.GetP(3);
    const double P4 = geo.GetP(4), P5 = geo.GetP(5), P8 = geo.GetP(8), P9 = geo.GetP(9);
    CGLPoly3D& o = outline;

    switch (t) {
    case 1: // I with tapered flanges
        Add(o, 0, 0);
        Add(o, P5, 0);
        Add(o, P5, P4 / 2);
        Add(o, P5 / 2 + P1 / 2, 1.5 * P4);
        Add(o, P5 / 2 + P1 / 2, P0 - 1.5 * P2);
        Add(o, P3, P0 - P2 / 2);
        Add(o, P3, P0);
        Add(o, 0, P0);
        Add(o, 0, P0 - P2 / 2);
        Add(o, P5 / 2 - P1 / 2, P0 - 1.5 * P2);
        Add(o, P5 / 2 - P1 / 2, 1.5 * P4);
        Add(o, 0, P4 / 2);
        Add(o, 0, 0);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 21:
    case 40: // I with parallel flanges
        Add(o, 0, 0);
        Add(o, P5, 0);
        Add(o, P5, P4);
        Add(o, P5 / 2 + P1 / 2, P4);
        Add(o, P5 / 2 + P1 / 2, P0 - P2);
        Add(o, P3, P0 - P2);
        Add(o, P3, P0);
        Add(o, 0, P0);
        Add(o, 0, P0 - P2);
        Add(o, P5 / 2 - P1 / 2, P0 - P2);
        Add(o, P5 / 2 - P1 / 2, P4);
        Add(o, 0, P4);
        Add(o, 0, 0);
        break;
    case 26:
    case 53: // I centred on x = 0
        Add(o, -P5 / 2, 0);
        Add(o, P5 / 2, 0);
        Add(o, P5 / 2, P4);
        Add(o, P1 / 2, P4);
        Add(o, P1 / 2, P0 - P2);
        Add(o, P3 / 2, P0 - P2);
        Add(o, P3 / 2, P0);
        Add(o, -P3 / 2, P0);
        Add(o, -P3 / 2, P0 - P2);
        Add(o, -P1 / 2, P0 - P2);
        Add(o, -P1 / 2, P4);
        Add(o, -P5 / 2, P4);
        Add(o, -P5 / 2, 0);
        break;
    case 51:
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
    case 70:
    case 71:
    case 72: // T, flange on top
        Add(o, P3 / 2 - P1 / 2, 0);
        Add(o, P3 / 2 + P1 / 2, 0);
        Add(o, P3 / 2 + P1 / 2, P0 - P2);
        Add(o, P3, P0 - P2);
        Add(o, P3, P0);
        Add(o, 0, P0);
        Add(o, 0, P0 - P2);
        Add(o, P3 / 2 - P1 / 2, P0 - P2);
        Add(o, P3 / 2 - P1 / 2, 0);
        break;
    case 52: // T, flange at the bottom
        Add(o, 0, 0);
        Add(o, P5, 0);
        Add(o, P5, P4);
        Add(o, P5 / 2 + P1 / 2, P4);
        Add(o, P5 / 2 + P1 / 2, P0);
        Add(o, P5 / 2 - P1 / 2, P0);
        Add(o, P5 / 2 - P1 / 2, P4);
        Add(o, 0, P4);
        Add(o, 0, 0);
        break;
    case 6: // channel with tapered flanges
        Add(o, 0, 0);
        Add(o, P3, 0);
        Add(o, P3, P2 / 2);
        Add(o, P1, 1.5 * P2);
        Add(o, P1, P0 - 1.5 * P2);
        Add(o, P3, P0 - P2 / 2);
        Add(o, P3, P0);
        Add(o, 0, P0);
        Add(o, 0, 0);
        break;
    case 22: // channel with parallel flanges
        Add(o, 0, 0);
        Add(o, P3, 0);
        Add(o, P3, P2);
        Add(o, P1, P2);
        Add(o, P1, P0 - P2);
        Add(o, P3, P0 - P2);
        Add(o, P3, P0);
        Add(o, 0, P0);
        Add(o, 0, 0);
        break;
    case 7:
    case 8:
    case 23: // rectangular hollow section: outer ring, then inner ring
        AddRect(o, 0, 0, P3, P0);
        AddRect(o, P1, P1, P3 - P1, P0 - P1);
        break;
    case 9:
    case 10:
    case 11:
    case 24:
    case 29: // angle
        Add(o, 0, 0);
        Add(o, P3, 0);
        Add(o, P3, P1);
        Add(o, P1, P1);
        Add(o, P1, P0);
        Add(o, 0, P0);
        Add(o, 0, 0);
        break;
    case 14:
    case 17: {
        AddRect(o, 0, 0, P1 > 0.0 ? P1 : P3, P0);
        break;
    }
    case 27:
    case 50:
        AddRect(o, 0, 0, P1, P0);
        break;
    case 30:
        if (std::fabs(P8) <= kEps || std::fabs(P9) <= kEps)
            break;
        AddRect(o, 0, 0, P8, P9);
        break;
    default:
        if (IsRoundCrossType(t)) {
            // From the top clockwise.
            for (int k = 0; k <= 32; k += 2) {
                const double a = k * kPi / 16.0;
                Add(o, P0 / 2 * std::sin(a), P0 / 2 * std::cos(a));
            }
        } else if (IsFreeOutline(t)) {
            const CGLPoly3D* free =
                m_pFreeOutlines ? FindCrossPoly(*m_pFreeOutlines, static_cast<LONG>(geo.Number())) : nullptr;
            if (free != nullptr)
                o = *free;
        }
        break;
    }

    const int n = o.size();
    if (n == 0)
        return 0;
    const int variant = static_cast<int>(geo.Variant());
    if (IsIOrTFamily(t)) {
        if (variant == 2 || variant == 3)
            AppendMirrored(o, n, 0.0);
        if (variant == 3)
            AppendShifted(o, n, P5);
    } else if (IsChannel(t)) {
        if (variant == 2) {
            AppendMirrored(o, n, 0.0);
        } else if (variant == 3) {
            AppendShiftedBackwards(o, n, -(P3 + kChannelGap));
            AppendShifted(o, n, P3 + kChannelGap);
        }
    } else if (IsAngle(t)) {
        // Two angles back to back with a gap of twice the leg thickness. A
        // tripled angle is no usual built-up section; it keeps one angle.
        if (variant == 2) {
            for (CGLPoint3D& p : o)
                p.x += P1;
            AppendMirrored(o, n, 0.0);
        }
    } else if (IsHollowBox(t)) {
        // Boxes doubled and tripled like the I family: back to back, and a
        // third one next to the first.
        if (variant == 2 || variant == 3)
            AppendMirrored(o, n, 0.0);
        if (variant == 3)
            AppendShifted(o, n, P3);
    }
    return o.size();
}

bool CProfilGeo::IsCrossCircle(int type) const {
    return IsRoundCrossType(type);
}

double CProfilGeo::RadiusInn(const CGLCrossGeo& geo) const {
    return (geo.GetP(0) - 2.0 * geo.GetP(1)) / 2.0;
}

void CProfilGeo::HohlKastenPoly(const CGLCrossGeo& geo, CGLPoly3D& outline, bool outer) const {
    const double w = outer ? geo.GetP(3) : geo.GetP(3) - 2.0 * geo.GetP(1);
    const double h = outer ? geo.GetP(0) : geo.GetP(0) - 2.0 * geo.GetP(2);
    AddRect(outline, 0, 0, w, h);
}

int CProfilGeo::Quer_Typ_1_2(short& s, short& e) const {
    int cs = CrossClass(s);
    int ce = CrossClass(e);
    if (s == 26 && ce == 1) {
        e = 26;
        ce = 26;
    } else if (e != 26) {
        if (cs == ce)
            return s;
        s = e = 30;
        return 30;
    }
    if (cs != 0) {
        s = 26;
        cs = 26;
    }
    if (cs == ce)
        return s;
    s = e = 30;
    return 30;
}

bool CProfilGeo::IsCrossPositionNormal(const CGLPoint3D& start, const CGLPoint3D& end,
                                       double rotation) const {
    if (std::fabs(start.x - end.x) <= kEps && std::fabs(start.y - end.y) <= kEps)
        return true;
    CTrafoGL frame;
    frame.SetFromAxis(start, end, rotation + kHalfPi);
    CGLPoly3D up;
    up.append(CGLPoint3D(0.0, 1.0, 0.0));
    const CGLPoint3D q = frame.TransformPoly(up)[0];
    return !(start.z - q.z > kEps);
}

void CProfilGeo::PlaceOnAxis(CGLPoly3D& outline, double along, const CTrafoGL& frame) const {
    const CGeoTools tools;
    CGLPoint3D c;
    tools.CenterOfMass(outline, c);
    tools.KoordToNewSystem(outline, CGLPoint3D(c.x, c.y, -along));
    for (CGLPoint3D& p : outline) {
        const double x = p.x;
        p.x = p.z;
        p.z = x;
    }
    const CGLPoly3D placed = frame.TransformPoly(outline);
    outline = placed;
}

int CProfilGeo::GenerBeamCrossPolys(WORD columnFlag, const CGLLine3D& axis, const CGLCrossGeo& startGeo,
                                    const CGLCrossGeo& endGeo, double rotation, CGLPoly3D& startOutline,
                                    CGLPoly3D& endOutline) const {
    startOutline.clear();
    endOutline.clear();
    const double L = axis.length(false);
    if (L < kEps)
        return 0;

    // The column form shows a section the way a column is drawn: in plan, as
    // given, turned by the member's rotation. That suits only a member that
    // stands upright. Frames are drawn through this form too, and their
    // girders, rafters and braces would lie on their side (an I girder with
    // its web flat). So with the column flag only a member whose ends share x
    // and y within the usual tolerance counts as a column; every other one,
    // leaning columns included, is placed as a frame member: end faces across
    // the axis, section height along the local vertical, then the member's
    // rotation and the record's angle and half-turn flag.
    const bool vertical =
        std::fabs(axis.p2.x - axis.p1.x) <= kEps && std::fabs(axis.p2.y - axis.p1.y) <= kEps;
    if (columnFlag == 1 && !vertical)
        return GenerBeamCrossPolysFra(columnFlag, axis, startGeo, endGeo, rotation, startOutline, endOutline);

    CTrafoGL frame;
    frame.SetFromAxis(axis.p1, axis.p2, rotation + kHalfPi);

    CGLCrossGeo g1 = startGeo;
    CGLCrossGeo g2 = endGeo;
    if (&startGeo != &endGeo) {
        short t1 = g1.Type(), t2 = g2.Type();
        Quer_Typ_1_2(t1, t2);
        g1.SetType(t1);
        g2.SetType(t2);
    }

    // Standing the outline across the member (the x-z exchange below) would
    // show it mirrored; the half turn about y undoes that, and the quarter
    // turn in the section's plane undoes the quarter roll of the member frame.
    // A column then shows its section in plan as drawn, turned by the
    // member's rotation.
    CTrafoGL quarter;
    quarter.Rotate(std::sin(kPi), std::cos(kPi), 2);
    quarter.Rotate(std::sin(kHalfPi), std::cos(kHalfPi), 3);

    struct End {
        const CGLCrossGeo& geo;
        CGLPoly3D& outline;
        double along;
    };
    const End ends[2] = {{g1, startOutline, 0.0}, {g2, endOutline, L}};
    for (const End& end : ends) {
        if (GenerCrossPoly(0, end.geo, end.outline) == 0)
            continue;
        const CGLPoly3D turned = quarter.TransformPoly(end.outline);
        end.outline = turned;
        PlaceOnAxis(end.outline, end.along, frame);
    }
    return JoinableEnds(startOutline, endOutline);
}

int CProfilGeo::GenerBeamCrossPolysFra(WORD /*flags*/, const CGLLine3D& axis, const CGLCrossGeo& startGeo,
                                       const CGLCrossGeo& endGeo, double rotation, CGLPoly3D& startOutline,
                                       CGLPoly3D& endOutline) const {
    startOutline.clear();
    endOutline.clear();
    const double L = axis.length(false);
    if (L < kEps)
        return 0;

    const bool upright = IsCrossPositionNormal(axis.p1, axis.p2, 0.0);
    CTrafoGL frame;
    frame.SetFromAxis(axis.p1, axis.p2, rotation + kHalfPi);

    CGLCrossGeo g1 = startGeo;
    CGLCrossGeo g2 = endGeo;
    short t1 = g1.Type(), t2 = g2.Type();
    Quer_Typ_1_2(t1, t2);
    g1.SetType(t1);
    g2.SetType(t2);

    const double s = std::sin(kPi), c = std::cos(kPi);
    struct End {
        const CGLCrossGeo& geo;
        CGLPoly3D& outline;
        double along;
    };
    const End ends[2] = {{g1, startOutline, 0.0}, {g2, endOutline, L}};
    for (const End& end : ends) {
        if (GenerCrossPoly(0, end.geo, end.outline) == 0)
            continue;
        CTrafoGL turn;
        if (end.geo.Flag() == 1)
            turn.Rotate(s, c, 2);
        turn.Rotate(s, c, 2);
        // A member whose local y axis points down would show the section
        // upside down.
        if (!upright)
            turn.Rotate(s, c, 3);
        if (end.geo.Angle() != 0.0) {
            const double a = -end.geo.Angle() * kPi / 180.0;
            turn.Rotate(std::sin(a), std::cos(a), 3);
        }
        const CGLPoly3D turned = turn.TransformPoly(end.outline);
        end.outline = turned;
        PlaceOnAxis(end.outline, end.along, frame);
    }
    return JoinableEnds(startOutline, endOutline);
}

int CProfilGeo::GenerAxisCrossPolys(WORD /*flags*/, const CGLLine3D& axis, const CGLPoly3D& section,
                                    double rotation, CGLPoly3D& startOutline, CGLPoly3D& endOutline) const {
    // Turned first: a caller may hand in one of the outlines as the section.
    CTrafoGL half;
    half.Rotate(std::sin(kPi), std::cos(kPi), 2);
    const CGLPoly3D turned = half.TransformPoly(section);
    startOutline.clear();
    endOutline.clear();
    const double L = axis.length(false);
    if (L < kEps || turned.size() == 0)
        return 0;

    CTrafoGL frame;
    frame.SetFromAxis(axis.p1, axis.p2, rotation + kHalfPi);

    startOutline = turned;
    PlaceOnAxis(startOutline, 0.0, frame);
    endOutline = turned;
    PlaceOnAxis(endOutline, L, frame);
    return startOutline.size();
}
