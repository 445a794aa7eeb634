// The element picker: solids of the painters, the tree over their boxes,
// and the ray walk. See ElementPicker.h.
#include "view/ElementPicker.h"

#include "geometry/GLLine3D.h"
#include "geometry/GLPoly3D.h"
#include "geometry/GeoTools.h"
#include "member/ProfilGeo.h"
#include "model/ElementKey.h"
#include "model/GLCrossGeo.h"
#include "model/GLDrawData.h"
#include "render/BuildDrawGL.h"
#include "render/building/BuildingListCache.h"
#include "view/ViewMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using V3 = CElementPicker::V3;
using Box = CElementPicker::Box;

// Finds the model element that a ray meets first. Build turns walls, columns, beams, slabs,
// joints, parapets and the foundation into parts made of side strips, flat caps and cylinders,
// written through CBuilder, and lays a tree of bounding boxes over them. Pick first calls Update,
// which rebuilds these lists when the model's hash has changed, and then walks the tree. A part
// counts when its switch is on, its box is met and Shown accepts its element; HitPart then tests
// its faces. The best ray parameter so far is passed along and shrinks with each hit, which cuts
// off whatever lies behind.
constexpr double kHalfPi = 1.570796326795;
constexpr double kRadToDeg = 180.0 / 3.14159265359;
// Parts per leaf of the tree.
constexpr std::uint32_t kLeafParts = 4;

V3 Sub(const V3& a, const V3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Add(const V3& a, const V3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 Scale(const V3& a, double f) {
    return {a.x * f, a.y * f, a.z * f};
}
double Dot(const V3& a, const V3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(const V3& a, const V3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 FromPoint(const GL_POINT3D& p) {
    return {p.x, p.y, p.z};
}
bool Finite(const V3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
double Coord(const V3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void Grow(Box& b, const V3& p) {
    b.lo.x = std::min(b.lo.x, p.x);
    b.lo.y = std::min(b.lo.y, p.y);
    b.lo.z = std::min(b.lo.z, p.z);
    b.hi.x = std::max(b.hi.x, p.x);
    b.hi.y = std::max(b.hi.y, p.y);
    b.hi.z = std::max(b.hi.z, p.z);
}
// Taking in the two extreme corners is enough, because the minimum and maximum are kept separately
// for each axis.
void Grow(Box& b, const Box& o) {
    Grow(b, o.lo);
    Grow(b, o.hi);
}

CGLPoly3D Lowered(const CGLPoly3D& poly, double dz) {
    // Works on a copy, so the model's outline stays as it is. A positive dz moves the points down.
    CGLPoly3D out = poly;
    for (CGLPoint3D& p : out) {
        p.z -= dz;
    }
    return out;
}

// The transform of the painters' solids on an axis: local +z along the
// axis from its start, turned by phi about the world z first.
CViewMatrix OnAxis(const CGLLine3D& axis, double phi, double& len) {
    const double dx = axis.p2.x - axis.p1.x;
    const double dy = axis.p2.y - axis.p1.y;
    const double dz = axis.p2.z - axis.p1.z;
    // The length of the direction in the xz plane. The tilt about x takes local z to (0, dy/len,
    // h/len), and the turn about y swings that to (dx, dy, dz)/len, so the tilt has to act on a
    // point before the turn. For a column axis running straight down, h equals len, the tilt is 0
    // and the turn is 180 degrees.
    const double h = std::sqrt(dx * dx + dz * dz);
    len = std::sqrt(h * h + dy * dy);
    double tilt = 0.0;
    double turn = 0.0;
    // An axis without length gets no tilt or turn, which avoids dividing by zero.
    if (len > 1e-6) {
        tilt = std::atan2(-dy / len, h / len);
        if (h > 1e-6) {
            turn = std::atan2(dx / h, dz / h);
        }
    }
    CViewMatrix m;
    m.Translate(axis.p1.x, axis.p1.y, axis.p1.z);
    if (std::fabs(phi) > 1e-6) {
        // Angles are held in radians here, while Rotate is given degrees.
        m.Rotate(phi * kRadToDeg, 0.0, 0.0, 1.0);
    }
    m.Rotate(turn * kRadToDeg, 0.0, 1.0, 0.0);
    m.Rotate(tilt * kRadToDeg, 1.0, 0.0, 0.0);
    return m;
}

// Slab (top, bottom, openings) as the slab painter cuts it.
struct CSlabRegion {
    CGLPoly3D top;       // the region's outline at the slab top
    CGLPoly3D bottom;    // lowered by the region's thickness
    CGLPoly3D slabUnder; // lowered by the slab's thickness
    DWORD ctrl = 0;
};

// Ray against the box, t within [0, tmax]; tnear: where it enters.
bool BoxHit(const Box& b, const V3& o, const V3& d, double tmax, double& tnear) {
    // Starting at 0 rejects boxes behind the origin and gives 0 for a ray that starts inside.
    // Passing the best hit as tmax rejects boxes that begin beyond it.
    double t0 = 0.0;
    double t1 = tmax;
    for (int axis = 0; axis < 3; ++axis) {
        const double oa = Coord(o, axis);
        const double da = Coord(d, axis);
        const double lo = Coord(b.lo, axis);
        const double hi = Coord(b.hi, axis);
        // A ray parallel to this pair of faces either runs between them or misses. Dividing
        // instead would give 0/0 for an origin lying exactly on a face.
        if (da == 0.0) {
            if (oa < lo || oa > hi) {
                return false;
            }
            continue;
        }
        double ta = (lo - oa) / da;
        double tb = (hi - oa) / da;
        // With a negative direction the upper face is met first.
        if (ta > tb) {
            std::swap(ta, tb);
        }
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) {
            return false;
        }
    }
    tnear = t0;
    return true;
}

// Moeller-Trumbore, both sides; t in [0, best).
bool TriangleHit(const V3& o, const V3& d, const V3& a, const V3& b, const V3& c, double best, double& t) {
    const V3 e1 = Sub(b, a);
    const V3 e2 = Sub(c, a);
    const V3 p = Cross(d, e2);
    const double det = Dot(e1, p);
    // Zero when the ray is parallel to the triangle or the triangle has no area. The negated
    // comparison turns away NaN as well. The sign is not tested, which is why both sides count.
    if (!(std::fabs(det) > 1e-300)) {
        return false;
    }
    const double inv = 1.0 / det;
    const V3 s = Sub(o, a);
    const double u = Dot(s, p) * inv;
    if (u < 0.0 || u > 1.0) {
        return false;
    }
    const V3 q = Cross(s, e1);
    const double v = Dot(d, q) * inv;
    if (v < 0.0 || u + v > 1.0) {
        return false;
    }
    const double tt = Dot(e2, q) * inv;
    // The strict upper bound lets the first of two equally distant faces keep the hit. The output
    // t is written only on success.
    if (tt < 0.0 || tt >= best) {
        return false;
    }
    t = tt;
    return true;
}

} // namespace

// ---- building the solids ----

class CElementPicker::CBuilder {
public:
    // Writes straight into the picker's lists. The order for a solid is Element once, then for
    // each part Begin, the rings and faces, and End; only End stores the part.
    explicit CBuilder(CElementPicker& p) : m(p) {}

    // Returns the position in the element list, which parts keep as their owner. Several parts may
    // share one element, so its visibility is decided once for all of them. The index is the
    // record's position in its model list and is handed out later in the hit.
    std::uint32_t Element(DWORD key, BYTE kind, std::size_t index) {
        Elem e;
        e.key = key;
        e.kind = kind;
        e.index = static_cast<std::uint32_t>(index);
        m.m_Elems.push_back(e);
        return static_cast<std::uint32_t>(m.m_Elems.size() - 1);
    }

    void Begin(std::uint32_t elem, ECond cond = kAlways) {
        m_part = Part{};
        m_part.elem = elem;
        m_part.cond = cond;
        // A part names its strips and caps by start and count, so they must lie in one run: a part
        // has to be ended before the next one begins.
        m_part.firstStrip = static_cast<std::uint32_t>(m.m_Strips.size());
        m_part.firstCap = static_cast<std::uint32_t>(m.m_Caps.size());
        m_bad = false;
    }

    // Returns an index rather than a reference, because the lists may move as they grow. The ring
    // also widens the box of the current part, hole rings included, and a coordinate that is not
    // finite marks the part for rejection in End.
    std::uint32_t Ring(const CGLPoly3D& poly) {
        CElementPicker::Ring r;
        r.first = static_cast<std::uint32_t>(m.m_Pts.size());
        r.n = static_cast<std::uint32_t>(poly.size());
        for (const CGLPoint3D& p : poly) {
            const V3 v = FromPoint(p);
            m_bad = m_bad || !Finite(v);
            m.m_Pts.push_back(v);
            Grow(m_part.box, v);
        }
        m.m_Rings.push_back(r);
        return static_cast<std::uint32_t>(m.m_Rings.size() - 1);
    }

    void StripOf(std::uint32_t a, std::uint32_t b) {
        // One side needs two points on both rings. Where the counts differ, the ray test walks
        // only as far as the shorter ring.
        if (std::min(m.m_Rings[a].n, m.m_Rings[b].n) < 2) {
            return;
        }
        m.m_Strips.push_back(Strip{a, b});
        ++m_part.strips;
    }

    // A flat face: the first ring its outline, the others holes. Faces
    // without area are left out.
    void CapOf(const std::vector<std::uint32_t>& rings, ECond cond = kAlways) {
        if (rings.empty() || m.m_Rings[rings[0]].n < 3) {
            return;
        }
        // This reference holds because nothing is added to the ring list before the function
        // returns.
        const CElementPicker::Ring& outer = m.m_Rings[rings[0]];
        V3 n;
        V3 c;
        for (std::uint32_t i = 0; i < outer.n; ++i) {
            const V3& p = m.m_Pts[outer.first + i];
            const V3& q = m.m_Pts[outer.first + (i + 1) % outer.n];
            // Newell's sum over the edges: it also gives a usable normal for concave outlines, and
            // a repeated closing point adds nothing.
            n.x += (p.y - q.y) * (p.z + q.z);
            n.y += (p.z - q.z) * (p.x + q.x);
            n.z += (p.x - q.x) * (p.y + q.y);
            c = Add(c, p);
        }
        const double len = std::sqrt(Dot(n, n));
        // The length is twice the outline's area, so this drops faces collapsed to a line or a
        // point.
        if (!(len > 1e-12)) {
            return;
        }
        Cap cap;
        cap.normal = Scale(n, 1.0 / len);
        // The plane passes through the mean of the outline's points, which balances an outline
        // that is not quite flat. Normal and distance change sign together with the direction of
        // the outline, so either direction describes the same plane.
        cap.d = Dot(cap.normal, Scale(c, 1.0 / outer.n));
        const double ax = std::fabs(cap.normal.x);
        const double ay = std::fabs(cap.normal.y);
        const double az = std::fabs(cap.normal.z);
        // Remembers the largest component of the normal as the axis to drop, so that the outline
        // keeps a real area when flattened. A level slab with normal (0, 0, 1) gets axis 2 and is
        // tested in x and y.
        cap.axis = static_cast<std::uint8_t>(ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2));
        cap.cond = cond;
        cap.first = static_cast<std::uint32_t>(m.m_CapRings.size());
        for (std::uint32_t r : rings) {
            // Holes without area are dropped. The outline has at least three points by now, so it
            // stays first in the run, where the hit test expects it.
            if (m.m_Rings[r].n >= 3) {
                m.m_CapRings.push_back(r);
            }
        }
        cap.count = static_cast<std::uint32_t>(m.m_CapRings.size()) - cap.first;
        m.m_Caps.push_back(cap);
        ++m_part.caps;
    }

    // The prism between two outlines, closed by both when caps is set.
    void Prism(const CGLPoly3D& lower, const CGLPoly3D& upper, bool caps) {
        const std::uint32_t a = Ring(lower);
        const std::uint32_t b = Ring(upper);
        StripOf(a, b);
        if (caps) {
            CapOf({a});
            CapOf({b});
        }
    }

    void CylinderOf(const CGLPoint3D& a, const CGLPoint3D& b, double r, bool capped) {
        // Written as a negation so that a NaN radius is refused too. Without a cylinder, a part
        // that has no other face is discarded in End.
        if (!(r > 0.0) || !std::isfinite(r)) {
            return;
        }
        Cylinder c;
        c.a = FromPoint(a);
        c.b = FromPoint(b);
        c.r = r;
        c.capped = capped;
        m_bad = m_bad || !Finite(c.a) || !Finite(c.b);
        // A cube of half-width r around both ends encloses the cylinder whatever its direction;
        // for a slanted axis the box is larger than needed, which costs time but loses no hit.
        for (const V3& p : {c.a, c.b}) {
            Grow(m_part.box, Sub(p, V3{r, r, r}));
            Grow(m_part.box, Add(p, V3{r, r, r}));
        }
        m.m_Cylinders.push_back(c);
        // A part has room for one cylinder; a second call would replace the index of the first.
        m_part.cylinder = static_cast<std::int32_t>(m.m_Cylinders.size() - 1);
    }

    // Keeps the part when it has faces and a box of finite numbers.
    void End() {
        const bool faces = m_part.strips > 0 || m_part.caps > 0 || m_part.cylinder >= 0;
        if (!faces || m_bad || !Finite(m_part.box.lo) || !Finite(m_part.box.hi)) {
            // Takes back the strips and caps of the rejected part. Its points and rings stay in
            // their lists, where no stored part refers to them.
            m.m_Strips.resize(m_part.firstStrip);
            m.m_Caps.resize(m_part.firstCap);
            return;
        }
        m.m_Parts.push_back(m_part);
    }

private:
    CElementPicker& m;
    Part m_part;
    bool m_bad = false;
};

// Empties everything derived from the model, so the next Update with a valid model builds anew.
// The build counter is not touched and runs on.
void CElementPicker::Clear() {
    m_pModel = nullptr;
    m_Hash = 0;
    m_Revision = 0;
    m_Have = false;
    m_Elems.clear();
    m_Parts.clear();
    m_Pts.clear();
    m_Rings.clear();
    m_Strips.clear();
    m_Caps.clear();
    m_CapRings.clear();
    m_Cylinders.clear();
    m_Nodes.clear();
    m_ShownStamp.clear();
    m_ShownValue.clear();
    m_Stamp = 0;
}

// Works in a fixed order: first the parts of all element kinds, then the tree, which needs the
// final number of parts, and last the visibility cache, which needs the final number of elements.
void CElementPicker::Build(const CGLDrawData& model) {
    Clear();
    m_pModel = &model;
    m_Have = true;
    ++m_Builds;
    const auto* ex = dynamic_cast<const CGLDrawDataEx*>(&model);
    CBuilder b(*this);
    const CProfilGeo profil;
    CGLPoly3D sa;
    CGLPoly3D sb;

    // Walls: outline prisms from the storey bottom up to the slab underside
    // (a free wall up to the slab top). Other materials than 1 and 6 show
    // only marked, so they are kept too.
    const bool freeWalls = ex != nullptr && ex->IsValid() && ex->DoFreeWallsExist();
    for (std::size_t i = 0; i < model.PierData().size(); ++i) {
        const CGLPierData& w = model.PierData()[i];
        const int s = w.GetFloorNumber();
        const DWORD n = w.GetPierNumber();
        // The free mark is asked for under the packed key and under the plain pier number; either
        // one is enough.
        const bool free = freeWalls && (ex->ChkFreeWall(ElementKey::Pack(s, ElementKey::kKindPier, n)) ||
                                        ex->ChkFreeWall(n));
        const double h = model.GetHeight(s);
        // The outline is lowered by the storey height for the foot and by the slab thickness for
        // the head. With a height of 3.00 and a slab of 0.20 the wall runs from z - 3.00 to z -
        // 0.20, and a free wall up to z.
        const double t = free ? 0.0 : model.GetPltThick(s);
        const std::uint32_t e =
            b.Element(ElementKey::Pack(s, ElementKey::kKindPier, n), ElementKey::kKindPier, i);
        for (std::size_t k = 0; k < w.PolysVectorSize(); ++k) {
            const CGLPoly3D& poly = w[static_cast<int>(k)];
            if (poly.size() < 1) {
                continue;
            }
            // Each outline becomes a part with its own box, so a gap between two outlines is not
            // covered by one large box.
            b.Begin(e);
            b.Prism(Lowered(poly, h), Lowered(poly, t), true);
            b.End();
        }
    }

    // Columns on their vertical axis: round sections as cylinders, the
    // rectangular types as boxes, the others as outline prisms.
    const bool freeColumns = ex != nullptr && ex->IsValid() && ex->DoFreeColumnsExist();
    for (std::size_t i = 0; i < model.ColumnData().size(); ++i) {
        const CGLColumnData& col = model.ColumnData()[i];
        const int s = col.GetFloorNumber();
        const DWORD n = col.GetColumnNumber();
        const DWORD key = ElementKey::Pack(s, ElementKey::kKindColumn, n);
        const bool free = freeColumns && (ex->ChkFreeColumn(key) || ex->ChkFreeColumn(n));
        const CGLPoint3D& c = col.GetCenterPnt();
        const double h = model.GetHeight(s);
        const double t = free ? 0.0 : model.GetPltThick(s);
        // The axis runs from the head down to the foot, so p1 is the upper end.
        const CGLLine3D axis(CGLPoint3D(c.x, c.y, c.z - t), CGLPoint3D(c.x, c.y, c.z - h));
        const std::uint32_t e = b.Element(key, ElementKey::kKindColumn, i);
        const int type = col.GetCrossTyp();
        if (IsRoundCrossType(type)) {
            b.Begin(e);
            b.CylinderOf(axis.p1, axis.p2, col.GetRadius(), true);
            b.End();
        } else if (type == 50 || type == 13 || type == 56) {
            const CGLCrossGeo& geo = col.GetCrossGeo();
            // Half the width and half the depth, since the corners are laid out around the axis. A
            // b0 of 0.30 gives corners at -0.15 and 0.15.
            const double bw = (type == 50 ? geo.Get_b0() : geo.GetP(3)) / 2.0;
            const double bd = geo.GetP(0) / 2.0;
            double len = 0.0;
            const CViewMatrix m = OnAxis(axis, col.GetPhi(), len);
            CGLPoly3D ends[2];
            // The first corner is repeated because a strip joins only neighbouring points: five
            // points give the four sides of the box.
            const double corners[5][2] = {{-bw, -bd}, {bw, -bd}, {bw, bd}, {-bw, bd}, {-bw, -bd}};
            for (int end = 0; end < 2; ++end) {
                for (const auto& xy : corners) {
                    double out[4];
                    m.Transform(xy[0], xy[1], end == 0 ? 0.0 : len, out);
                    ends[end].append(CGLPoint3D(out[0], out[1], out[2]));
                }
            }
            b.Begin(e);
            b.Prism(ends[0], ends[1], true);
            b.End();
        } else {
            for (std::size_t k = 0; k < col.PolysVectorSize(); ++k) {
                const CGLPoly3D& outline = col[static_cast<int>(k)];
                // An outline without points, or one for which the section generator returns 0,
                // adds no part; the element stays in the list but cannot be hit through it.
                if (outline.size() < 1 ||
                    profil.GenerAxisCrossPolys(0, axis, outline, col.GetPhi() - kHalfPi, sa, sb) == 0) {
                    continue;
                }
                b.Begin(e);
                b.Prism(sa, sb, true);
                b.End();
            }
        }
    }

    // Beams (only concrete ones are drawn): the section along each axis
    // segment, hung from the slab or standing on it.
    for (std::size_t i = 0; i < model.BeamData().size(); ++i) {
        const CGLBeamData& beam = model.BeamData()[i];
        // Skipping a beam does not shift the others, because the element keeps the position i in
        // the model's list.
        if (beam.GetMatTyp() != 1) {
            continue;
        }
        const int s = beam.GetFloorNumber();
        const std::uint32_t e = b.Element(ElementKey::Pack(s, ElementKey::kKindBeam, beam.GetBeamNumber()),
                                          ElementKey::kKindBeam, i);
        // Type 51, which the status line calls "Überzug", is not moved by the slab thickness; the
        // other types are. With a distance of -0.30 and a slab of 0.20 the shift is +0.301 for
        // type 51 and -0.499 for the rest.
        const double dz = beam.GetCrossTyp() == 51 ? -beam.GetDistAxisOKD() + 0.001
                                                   : beam.GetDistAxisOKD() - model.GetPltThick(s) + 0.001;
        const CGLPoly3D& axis = beam.GetBeamAxisPoly();
        for (int k = 0; k + 1 < axis.size(); ++k) {
            CGLPoint3D p1 = axis[k];
            CGLPoint3D p2 = axis[k + 1];
            p1.z += dz;
            p2.z += dz;
            CGLLine3D segment(p1, p2);
            CGeoTools::ReverseLineByX(segment);
            if (profil.GenerAxisCrossPolys(0, segment, beam.GetBeamCrossPoly(), 0.0, sa, sb) == 0) {
                continue;
            }
            b.Begin(e);
            b.Prism(sa, sb, true);
            b.End();
        }
    }

    // Slabs: edge, opening walls, top and bottom faces without the openings
    // and thickness regions; the regions themselves and the steps under them.
    for (std::size_t p = 0; p < model.PlateData().size(); ++p) {
        const CGLPlateData& plate = model.PlateData()[p];
        const int s = plate.GetFloorNumber();
        const double slabThick = model.GetPltThick(s);
        // The number in the key is the position in the whole slab list plus one. It differs from
        // the number in the status line, which counts within the storey.
        const std::uint32_t e = b.Element(
            ElementKey::Pack(s, ElementKey::kKindSlab, static_cast<DWORD>(p + 1)), ElementKey::kKindSlab, p);
        std::vector<CGLPoly3D> ht;
        std::vector<CGLPoly3D> hb;
        std::vector<bool> skip;
        for (int j = 0; j < plate.Size_InnerPolys(); ++j) {
            CGLPoly3D top;
            CGLPoly3D bottom;
            model.OuterOrInnerPolys(p, ePolyInner, top, bottom, static_cast<std::size_t>(j));
            // Any result other than SIZE_MAX marks the opening as one to leave out of the slab's
            // lower face below. The call comes before the bottom outline is stored in hb.
            skip.push_back(ex != nullptr && ex->AdjustPolyToThickBottomEdge(
                                                bottom, s, static_cast<std::size_t>(j)) != SIZE_MAX);
            ht.push_back(top);
            hb.push_back(bottom);
        }
        std::vector<CSlabRegion> regions;
        if (ex != nullptr && !ex->VecThickData().empty()) {
            const DWORD idx = ex->ChkThickDataInFloor(s);
            // This value means that the storey has no thickness regions.
            if (idx != 0xFFFFFFFF) {
                for (const CGLThickRegion& region : ex->FloorThickData(idx).VecThickGerions()) {
                    if (region.Poly().size() == 0) {
                        continue;
                    }
                    CSlabRegion r;
                    r.top = region.Poly();
                    r.bottom = Lowered(region.Poly(), region.Thick());
                    r.slabUnder = Lowered(region.Poly(), slabThick);
                    r.ctrl = region.Ctrl();
                    regions.push_back(std::move(r));
                }
            }
        }
        const CGLPoly3D& outer = plate.OuterPoly();
        b.Begin(e);
        // The slab's main part holds the outer edge, the walls of the openings and both faces.
        // Rings are kept by index, as further rings are added before the faces are made.
        const std::uint32_t top = b.Ring(outer);
        const std::uint32_t bottom = b.Ring(Lowered(outer, slabThick));
        b.StripOf(top, bottom);
        std::vector<std::uint32_t> topCap{top};
        std::vector<std::uint32_t> bottomCap{bottom};
        for (std::size_t j = 0; j < ht.size(); ++j) {
            const std::uint32_t a = b.Ring(ht[j]);
            const std::uint32_t c = b.Ring(hb[j]);
            b.StripOf(a, c);
            topCap.push_back(a);
            if (!skip[j]) {
                bottomCap.push_back(c);
            }
        }
        for (const CSlabRegion& r : regions) {
            // Regions are cut out of both slab faces here, because their own faces follow as
            // separate parts that depend on another switch.
            topCap.push_back(b.Ring(r.top));
            bottomCap.push_back(b.Ring(r.slabUnder));
        }
        // Only the faces depend on the fill switch, not the part. With the fill off, the slab can
        // still be hit at its edge and at the walls of its openings.
        b.CapOf(topCap, kPltFill);
        b.CapOf(bottomCap, kPltFill);
        b.End();
        for (const CSlabRegion& r : regions) {
            b.Begin(e, kPltThick);
            const std::uint32_t r1 = b.Ring(r.top);
            const std::uint32_t r2 = b.Ring(r.bottom);
            b.StripOf(r1, r2);
            std::vector<std::uint32_t> regionTop{r1};
            std::vector<std::uint32_t> regionBottom{r2};
            // Openings outside the region do no harm as holes: a hole takes effect only at points
            // already inside the region's outline. They do widen the part's box.
            if (r.ctrl != 0) {
                // The region's faces keep the openings that lie in it; the
                // rings are copied into this part so that it stands alone.
                for (std::size_t j = 0; j < ht.size(); ++j) {
                    regionTop.push_back(b.Ring(ht[j]));
                    regionBottom.push_back(b.Ring(hb[j]));
                }
            }
            b.CapOf(regionTop);
            b.CapOf(regionBottom);
            b.End();
            // True when the region is thinner than the slab. With the top at 3.00, a slab of 0.20
            // and a region of 0.15, the region ends at 2.85 and the slab at 2.80, so a step 0.05
            // high is added between them. A region of 0.30 ends at 2.70 and needs no step, as its
            // own sides reach below the slab.
            if (outer.size() > 0 && r.bottom.size() > 0 && r.bottom[0].z > outer[0].z - slabThick) {
                b.Begin(e, kPltFill);
                // C++ does not fix which of the two rings is made first. That does not matter,
                // since each call returns the index of its own ring.
                b.StripOf(b.Ring(r.bottom), b.Ring(r.slabUnder));
                b.End();
            }
        }
    }

    // Joints: open tubes on the first axis segment.
    for (std::size_t i = 0; i < model.JointData().size(); ++i) {
        const CGLJointData& joint = model.JointData()[i];
        const std::uint32_t e =
            b.Element(ElementKey::Pack(joint.FloorNum(), ElementKey::kKindJoint, joint.Num()),
                      ElementKey::kKindJoint, i);
        const CGLPoly3D& axis = joint.Axis();
        // The element has been entered already, but without a part no ray can find it.
        if (axis.size() < 2) {
            continue;
        }
        b.Begin(e);
        // Passing false leaves the ends open, so a ray along the tube goes through instead of
        // meeting an end disc.
        b.CylinderOf(axis[0], axis[1], joint.Radius(), false);
        b.End();
    }

    if (ex != nullptr) {
        // Parapets of concrete and masonry: the section along each segment.
        for (std::size_t i = 0; i < ex->VecParapetData().size(); ++i) {
            const CGLParapetData& par = ex->VecParapetData()[i];
            // Parapets of other materials get no element at all, unlike walls, which are kept for
            // marking.
            if (par.GetMatTyp() != 1 && par.GetMatTyp() != 6) {
                continue;
            }
            const std::uint32_t e = b.Element(
                ElementKey::Pack(par.GetFloorNumber(), ElementKey::kKindParapet, par.GetParapetNumber()),
                ElementKey::kKindParapet, i);
            const CGLPoly3D& axis = par.GetParapetAxisPoly();
            for (int k = 0; k + 1 < axis.size(); ++k) {
                const CGLLine3D segment(axis[k], axis[k + 1]);
                if (profil.GenerAxisCrossPolys(0, segment, par.GetParapetCrossPoly(), 0.0, sa, sb) == 0) {
                    continue;
                }
                b.Begin(e);
                b.Prism(sa, sb, true);
                b.End();
            }
        }

        // The foundation: each polygon a body of the foundation's height
        // with its top face, holes cut out; holes themselves have no top.
        const CGLBasementData& base = ex->BasementData();
        const std::vector<CGLPoly3D>& polys = base.VecPolys();
        const std::vector<int>& inner = base.VecIdxInn();
        for (std::size_t i = 0; i < polys.size(); ++i) {
            // One element per polygon, under storey 0 and the polygon's position plus one. The
            // index matches the one the status line uses to number several foundations.
            const std::uint32_t e =
                b.Element(ElementKey::Pack(0, ElementKey::kKindFoundation, static_cast<DWORD>(i + 1)),
                          ElementKey::kKindFoundation, i);
            b.Begin(e);
            const std::uint32_t lower = b.Ring(Lowered(polys[i], base.Height()));
            const std::uint32_t upper = b.Ring(polys[i]);
            // Only the upper ring gets a face below, so the body is open underneath; a ray from
            // below meets the inner side of the top or of the walls.
            b.StripOf(lower, upper);
            // A polygon listed as inner is itself a hole and gets side walls but no top face.
            if (std::find(inner.begin(), inner.end(), static_cast<int>(i)) == inner.end()) {
                std::vector<std::uint32_t> cap{upper};
                for (const CObjectDependency& dep : base.VecObjDependency()) {
                    if (dep.Id() != static_cast<std::int32_t>(i)) {
                        continue;
                    }
                    for (const std::int32_t k : dep.VecDependency()) {
                        // Positions outside the polygon list are ignored. Only the first
                        // dependency record with this polygon's Id is used.
                        if (k >= 0 && static_cast<std::size_t>(k) < polys.size()) {
                            cap.push_back(b.Ring(polys[static_cast<std::size_t>(k)]));
                        }
                    }
                    break;
                }
                b.CapOf(cap);
            }
            b.End();
        }
    }

    // The tree over the parts' boxes.
    const std::uint32_t n = static_cast<std::uint32_t>(m_Parts.size());
    std::vector<V3> centres(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        centres[i] = Scale(Add(m_Parts[i].box.lo, m_Parts[i].box.hi), 0.5);
    }
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        order[i] = i;
    }
    m_Nodes.clear();
    if (n > 0) {
        // An estimate to save reallocation, not a limit. Nodes are addressed by index throughout,
        // since adding children may move the list.
        m_Nodes.reserve(2 * (n / kLeafParts + 1));
        m_Nodes.emplace_back();
        struct Range {
            std::uint32_t node, begin, end;
        };
        std::vector<Range> todo{{0, 0, n}};
        while (!todo.empty()) {
            const Range r = todo.back();
            todo.pop_back();
            // Two boxes serve two purposes: the first bounds the whole parts and is what rays are
            // tested against, the second bounds just their centres and selects the axis to split.
            // This way one very long part does not dictate the axis.
            Box box;
            Box cbox;
            for (std::uint32_t i = r.begin; i < r.end; ++i) {
                Grow(box, m_Parts[order[i]].box);
                Grow(cbox, centres[order[i]]);
            }
            m_Nodes[r.node].box = box;
            // A count above 0 marks a leaf and 0 an inner node. Splitting starts at five parts,
            // which gives halves of two and three, so no leaf is ever empty.
            if (r.end - r.begin <= kLeafParts) {
                m_Nodes[r.node].first = r.begin;
                m_Nodes[r.node].count = r.end - r.begin;
                continue;
            }
            const V3 ext = Sub(cbox.hi, cbox.lo);
            const int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
            const std::uint32_t mid = r.begin + (r.end - r.begin) / 2;
            // Puts the smaller centres before mid without sorting fully. The split goes by number,
            // not by position, so the work ends even when many centres coincide.
            std::nth_element(order.begin() + r.begin, order.begin() + mid, order.begin() + r.end,
                             [&](std::uint32_t a, std::uint32_t c) {
                                 return Coord(centres[a], axis) < Coord(centres[c], axis);
                             });
            // The two children are neighbours, so the node stores the left one only and the right
            // one is found at first + 1.
            const std::uint32_t left = static_cast<std::uint32_t>(m_Nodes.size());
            m_Nodes.emplace_back();
            m_Nodes.emplace_back();
            m_Nodes[r.node].first = left;
            m_Nodes[r.node].count = 0;
            todo.push_back({left, r.begin, mid});
            todo.push_back({left + 1, mid, r.end});
        }
        // The parts in the order of the leaves.
        std::vector<Part> sorted(n);
        // Leaves name ranges of the order list, so the parts are moved into that order and the
        // ranges then apply to them directly. The strips and caps can stay put, because each part
        // carries its own start positions.
        for (std::uint32_t i = 0; i < n; ++i) {
            sorted[i] = m_Parts[order[i]];
        }
        m_Parts.swap(sorted);
    }
    // Stamp 0 means not decided yet. Pick raises the stamp before the first question, so these
    // initial entries do not match.
    m_ShownStamp.assign(m_Elems.size(), 0);
    m_ShownValue.assign(m_Elems.size(), 0);
    m_Stamp = 0;
}

// Returns whether the solids can be used for this renderer. Without a model they are dropped; with
// a model that is not valid at present they are kept, but no pick takes place.
bool CElementPicker::Update(const CBuildDrawGL& renderer) {
    const CGLDrawData* model = renderer.getBuildData();
    if (model == nullptr || !renderer.HasValidModel()) {
        if (model == nullptr) {
            Clear();
        }
        return false;
    }
    // While the element revision stands still nothing of the geometry can
    // have changed; after it moved the hash tells whether it did.
    const std::uint64_t revision = model->ElementRevision();
    if (m_Have && model == m_pModel && revision == m_Revision) {
        return true;
    }
    const std::uint64_t hash = CBuildingListCache::ModelHash(renderer, false);
    // An equal hash keeps the solids even though the revision moved. Storing the new revision
    // below lets the next call return without computing the hash again.
    if (!m_Have || model != m_pModel || hash != m_Hash) {
        Build(*model);
        m_Hash = hash;
    }
    m_Revision = revision;
    return true;
}

// ---- visibility, as the painters decide it ----

bool CElementPicker::Shown(const CBuildDrawGL& renderer, std::uint32_t elem) {
    // The answer is kept for the duration of one pick, since an element with many parts would
    // otherwise be looked up in the hide lists again and again.
    if (m_ShownStamp[elem] == m_Stamp) {
        return m_ShownValue[elem] != 0;
    }
    const Elem& e = m_Elems[elem];
    const CStateUnit& st = renderer.StateUnit();
    const bool individual = renderer.IsIndividualVisibility();
    const CGLDrawDataEx* ex = renderer.getBuildDataEx();
    // The records as they are now: between an edit and the next frame the
    // tree may be the picture's, older than the lists (a position past
    // their end shows nothing).
    const CGLDrawData& m = *m_pModel;
    const int storey = ElementKey::Storey(e.key);
    // A hidden storey hides everything on it. The foundation is exempt because its key carries
    // storey 0, which would tie it to a storey of that number.
    const bool storeyHidden =
        ex != nullptr && e.kind != ElementKey::kKindFoundation && ex->FindHideElement_Floor(storey) >= 0;
    bool shown = false;
    if (!storeyHidden) {
        switch (e.kind) {
        case ElementKey::kKindPier: {
            if (e.index >= m.PierData().size()) {
                break;
            }
            const CGLPierData& w = m.PierData()[e.index];
            const bool marked = (w.Ctrl() & 2U) != 0 && st.Marking() && st.MarkingWalls();
            // Individual visibility stands in for the switch of the kind, but the element's own
            // entry in the hide list still applies; a negative result means no entry. A wall of a
            // material other than 1 and 6 passes only while it is marked.
            shown = (st.Walls() || individual) &&
                    (ex == nullptr || ex->FindHideElement_Pier(w.GetFloorNumber(), w.GetPierNumber()) < 0) &&
                    (marked || w.GetMatTyp() == 1 || w.GetMatTyp() == 6);
            break;
        }
        case ElementKey::kKindColumn: {
            if (e.index >= m.ColumnData().size()) {
                break;
            }
            const CGLColumnData& c = m.ColumnData()[e.index];
            shown = (st.Columns() || individual) &&
                    (ex == nullptr || ex->FindHideElement_Col(c.GetFloorNumber(), c.GetColumnNumber()) < 0);
            break;
        }
        case ElementKey::kKindBeam: {
            if (e.index >= m.BeamData().size()) {
                break;
            }
            const CGLBeamData& b = m.BeamData()[e.index];
            shown = (st.Beams() || individual) &&
                    (ex == nullptr || ex->FindHideElement_Beam(b.GetFloorNumber(), b.GetBeamNumber()) < 0);
            break;
        }
        case ElementKey::kKindJoint: {
            if (e.index >= m.JointData().size()) {
                break;
            }
            const CGLJointData& j = m.JointData()[e.index];
            shown = (st.Joints() || individual) &&
                    (ex == nullptr || ex->FindHideElement_Joint(j.FloorNum(), j.Num()) < 0);
            break;
        }
        case ElementKey::kKindParapet: {
            // Parapets go with the beams; individual visibility does not force them.
            if (ex == nullptr || e.index >= ex->VecParapetData().size()) {
                break;
            }
            const CGLParapetData& p = ex->VecParapetData()[e.index];
            shown = st.Beams() && ex->FindHideElement_Parapet(p.GetFloorNumber(), p.GetParapetNumber()) < 0;
            break;
        }
        case ElementKey::kKindSlab:
            // Slabs have no hide entry of their own here and ignore individual visibility. The
            // fill and thickness switches are applied to parts and caps during the walk.
            shown = st.Plt();
            break;
        case ElementKey::kKindFoundation:
            shown = st.Basement();
            break;
        default:
            break;
        }
    }
    m_ShownStamp[elem] = m_Stamp;
    m_ShownValue[elem] = shown ? 1 : 0;
    return shown;
}

// ---- the ray walk ----

namespace {

// Whether the point lies inside the ring, seen along the dropped axis.
bool InsideRing(const V3* pts, std::uint32_t n, const V3& p, int axis) {
    // The two axes that remain: dropping x leaves y and z, dropping y leaves x and z, dropping z
    // leaves x and y.
    const int u = axis == 0 ? 1 : 0;
    const int v = axis == 2 ? 1 : 2;
    const double pu = Coord(p, u);
    const double pv = Coord(p, v);
    bool inside = false;
    for (std::uint32_t i = 0, j = n - 1; i < n; j = i++) {
        const double iu = Coord(pts[i], u);
        const double iv = Coord(pts[i], v);
        const double ju = Coord(pts[j], u);
        const double jv = Coord(pts[j], v);
        // Counts the edges crossed to one side of the point; an odd number means inside. Comparing
        // one end with > on each side counts a shared corner once, and it ensures that iv and jv
        // differ before the division.
        if ((iv > pv) != (jv > pv) && pu < (ju - iu) * (pv - iv) / (jv - iv) + iu) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

// On entry best is the limit, on return the nearest hit so far. True means this part lowered it,
// so the caller may take the part's element as the current find.
bool CElementPicker::HitPart(const Part& part, const CBuildDrawGL& renderer, const V3& o, const V3& d,
                             double& best) const {
    bool hit = false;
    double t = 0.0;
    for (std::uint32_t s = 0; s < part.strips; ++s) {
        const Strip& strip = m_Strips[part.firstStrip + s];
        const Ring& ra = m_Rings[strip.a];
        const Ring& rb = m_Rings[strip.b];
        const V3* a = &m_Pts[ra.first];
        const V3* b = &m_Pts[rb.first];
        const std::uint32_t n = std::min(ra.n, rb.n);
        // Joins neighbouring points only, without wrapping round: the closing side exists where
        // the ring repeats its first point. The caps, in contrast, close their outline themselves.
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            // Each side is split into two triangles along the diagonal from a[i] to b[i + 1].
            if (TriangleHit(o, d, a[i], a[i + 1], b[i + 1], best, t) ||
                TriangleHit(o, d, a[i], b[i + 1], b[i], best, t)) {
                best = t;
                hit = true;
            }
        }
    }
    const bool fill = renderer.StateUnit().PltFill();
    for (std::uint32_t c = 0; c < part.caps; ++c) {
        const Cap& cap = m_Caps[part.firstCap + c];
        if (cap.cond == kPltFill && !fill) {
            continue;
        }
        const double denom = Dot(cap.normal, d);
        if (!(std::fabs(denom) > 1e-300)) {
            continue;
        }
        // Solves normal · (o + t d) = cap.d for t. For a level face at z = 3, an origin at z = 10
        // and a direction of -20 in z, t is (3 - 10) / -20 = 0.35.
        const double tt = (cap.d - Dot(cap.normal, o)) / denom;
        if (!(tt >= 0.0 && tt < best)) {
            continue;
        }
        const V3 p = Add(o, Scale(d, tt));
        // Starts at 1 inside the outline and loses 1 for each hole around the point. Overlapping
        // holes take it below 0, which is still a miss, so holes may overlap freely.
        int winding = 0;
        for (std::uint32_t r = 0; r < cap.count; ++r) {
            const Ring& ring = m_Rings[m_CapRings[cap.first + r]];
            const bool inside = InsideRing(&m_Pts[ring.first], ring.n, p, cap.axis);
            if (r == 0) {
                if (!inside) {
                    break;
                }
                winding = 1;
            } else if (inside) {
                --winding;
            }
        }
        if (winding > 0) {
            best = tt;
            hit = true;
        }
    }
    if (part.cylinder >= 0) {
        const Cylinder& cy = m_Cylinders[static_cast<std::size_t>(part.cylinder)];
        const V3 ba = Sub(cy.b, cy.a);
        const V3 oc = Sub(o, cy.a);
        const double baba = Dot(ba, ba);
        const double bard = Dot(ba, d);
        const double baoc = Dot(ba, oc);
        // An axis without length has no direction, and such a cylinder is passed over.
        if (baba > 1e-24) {
            // The coefficients of k2 t² + 2 k1 t + k0 = 0 for the endless cylinder, multiplied by
            // the squared axis length so that the axis need not be normalised. k2 vanishes when
            // the ray runs along the axis; then only the end discs can be met.
            const double k2 = baba * Dot(d, d) - bard * bard;
            const double k1 = baba * Dot(oc, d) - baoc * bard;
            const double k0 = baba * Dot(oc, oc) - baoc * baoc - cy.r * cy.r * baba;
            if (std::fabs(k2) > 1e-300) {
                const double h = k1 * k1 - k2 * k0;
                if (h >= 0.0) {
                    const double sq = std::sqrt(h);
                    // Both roots are tried, the nearer first. The nearer one may lie beyond an end
                    // of the axis while the ray enters there and meets the wall from inside at the
                    // second.
                    for (const double tt : {(-k1 - sq) / k2, (-k1 + sq) / k2}) {
                        // The position along the axis, scaled by its squared length: 0 at the
                        // start, baba at the end. On an axis of length 2 the middle has y = 2 and
                        // baba = 4.
                        const double y = baoc + tt * bard;
                        if (tt >= 0.0 && tt < best && y >= 0.0 && y <= baba) {
                            best = tt;
                            hit = true;
                        }
                    }
                }
            }
            if (cy.capped && std::fabs(bard) > 1e-300) {
                for (const V3& end : {cy.a, cy.b}) {
                    // Meets the plane through the end at right angles to the axis; the point
                    // counts when it lies within the radius of that end.
                    const double tt = Dot(ba, Sub(end, o)) / bard;
                    if (!(tt >= 0.0 && tt < best)) {
                        continue;
                    }
                    const V3 q = Sub(Add(o, Scale(d, tt)), end);
                    if (Dot(q, q) <= cy.r * cy.r) {
                        best = tt;
                        hit = true;
                    }
                }
            }
        }
    }
    return hit;
}

// The direction carries the reach of the ray as well: hits are sought for t from 0 up to but not
// including 1, so a unit vector would reach just one unit. The hit is filled in only when the
// result is true.
bool CElementPicker::Pick(const CBuildDrawGL& renderer, const CGLPoint3D& origin, const CGLPoint3D& direction,
                          CElementHit& hit) {
    if (!Update(renderer) || m_Nodes.empty()) {
        return false;
    }
    const V3 o = FromPoint(origin);
    const V3 d = FromPoint(direction);
    if (!Finite(o) || !Finite(d) || Dot(d, d) <= 0.0) {
        return false;
    }
    // A new stamp makes all visibility answers of earlier picks stale, as switches and hide lists
    // may have changed since. When the counter wraps to 0 the stored stamps are cleared, so that
    // an old one cannot match by chance.
    if (++m_Stamp == 0) {
        std::fill(m_ShownStamp.begin(), m_ShownStamp.end(), 0);
        m_Stamp = 1;
    }
    const CStateUnit& st = renderer.StateUnit();
    double best = 1.0;
    // Wide enough to hold any 32-bit element index beside the -1 for nothing found.
    std::int64_t found = -1;
    // A tree of median splits is at most about 2 log2(n) deep; the stack
    // holds one waiting node per level.
    std::uint32_t stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_Nodes[stack[--top]];
        double tnear = 0.0;
        // Tested again on leaving the stack, because best may have shrunk while the node was
        // waiting.
        if (!BoxHit(node.box, o, d, best, tnear)) {
            continue;
        }
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                const Part& part = m_Parts[i];
                // The cheap tests come first: switch, box, then visibility, and the faces last.
                if ((part.cond == kPltFill && !st.PltFill()) || (part.cond == kPltThick && !st.PltThick()) ||
                    !BoxHit(part.box, o, d, best, tnear) || !Shown(renderer, part.elem)) {
                    continue;
                }
                if (HitPart(part, renderer, o, d, best)) {
                    found = part.elem;
                }
            }
            continue;
        }
        // The nearer child is walked first, so later boxes fall behind the
        // best hit sooner.
        double tl = 0.0;
        double tr = 0.0;
        const bool hl = BoxHit(m_Nodes[node.first].box, o, d, best, tl);
        const bool hr = BoxHit(m_Nodes[node.first + 1].box, o, d, best, tr);
        // Ends the walk with the best hit so far if two more entries would not fit in the array.
        if (top + 2 > 128) {
            break;
        }
        if (hl && hr) {
            // The entry pushed last is taken first, so the farther child goes in before the
            // nearer. With tl = 0.2 and tr = 0.5 the right child is pushed, then the left, and the
            // left is walked next.
            stack[top++] = tl <= tr ? node.first + 1 : node.first;
            stack[top++] = tl <= tr ? node.first : node.first + 1;
        } else if (hl) {
            stack[top++] = node.first;
        } else if (hr) {
            stack[top++] = node.first + 1;
        }
    }
    if (found < 0) {
        return false;
    }
    const Elem& e = m_Elems[static_cast<std::size_t>(found)];
    hit.Key = e.key;
    hit.Kind = e.kind;
    // The record's position in its model list, which together with the kind is what the status
    // line uses to look the element up.
    hit.Index = e.index;
    hit.T = best;
    const V3 p = Add(o, Scale(d, best));
    hit.Point = CGLPoint3D(p.x, p.y, p.z);
    return true;
}
