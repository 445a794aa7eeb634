/*
 * Turns plain tables of storeys, plan points, wind extents and centres into the records of a
 * CGLDrawDataEx. The storey table is the common reference: walls, columns, slabs, regions, loads
 * and centres name a storey by number and take their level from it, while supports bring their own
 * points. The element writer numbers each kind of element with its own running counter and appends
 * the finished record to the model. Wind pressures, stripes and storey loads come from one set of
 * band heights, so they stay consistent. Storey names are derived from the slabs, which therefore
 * have to be in the model first.
 */
#include "samples/SampleKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/ControlledPoint3D.h"
#include "geometry/GLLine3D.h"

namespace samplekit {

// Repeats the first point at the end, so four corners give five vertices. An empty list stays
// empty.
CGLPoly3D Closed(const std::vector<XY>& pts, double z) {
    CGLPoly3D poly = Polyline(pts, z);
    if (!pts.empty()) {
        poly.append(CGLPoint3D(pts.front().x, pts.front().y, z));
    }
    return poly;
}

CGLPoly3D Polyline(const std::vector<XY>& pts, double z) {
    CGLPoly3D poly;
    for (const XY& p : pts) {
        poly.append(CGLPoint3D(p.x, p.y, z));
    }
    return poly;
}

// The corners run counter-clockwise as long as x0 < x1 and y0 < y1; swapping one pair reverses the
// winding.
CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
    return Closed({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, z);
}

// Offsets the axis by half the thickness to both sides. From (0,0) to (4,0) with thickness 0.3 the
// normal is (0, 0.15) and the corners are (0,-0.15), (4,-0.15), (4,0.15), (0,0.15). The winding is
// counter-clockwise for every wall direction. a and b must differ, because the normal is divided
// by their distance.
CGLPoly3D WallPlan(XY a, XY b, double thickness, double z) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Unit normal times half the thickness.
    const double nx = -dy / len * thickness / 2.0;
    const double ny = dx / len * thickness / 2.0;
    return Closed({{a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}},
                  z);
}

CGLPoly3D SectionBelow(double width, double depth) {
    return Closed({{-width / 2, -depth}, {width / 2, -depth}, {width / 2, 0.0}, {-width / 2, 0.0}}, 0.0);
}

// Counterpart of SectionBelow with the origin at the middle of the bottom edge.
CGLPoly3D SectionAbove(double width, double height) {
    return Closed({{-width / 2, 0.0}, {width / 2, 0.0}, {width / 2, height}, {-width / 2, height}}, 0.0);
}

// The table must not be empty and must run from the lowest storey to the highest: the storey range
// is read from its first and last rows, not searched for.
void AddStoreys(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys) {
    m.SetFloorLower(storeys.front().floor);
    m.SetFloorUpper(storeys.back().floor);
    for (const StoreyDef& s : storeys) {
        CGLFloorParam p;
        p.FloorNum = s.floor;
        p.OKD = s.okd;
        p.Height = s.height;
        p.PltThick = s.slab;
        m.FloorParam().push_back(p);
    }
}

// The result refers into the caller's table and lives no longer than that. If a number occurs
// twice, the first row wins.
const StoreyDef& Storey(const std::vector<StoreyDef>& storeys, int floor) {
    for (const StoreyDef& s : storeys) {
        if (s.floor == floor) {
            return s;
        }
    }
    // The sample tables are fixed; asking for a storey they lack is a programming error.
    std::fprintf(stderr, "sample: storey %d missing from its table\n", floor);
    std::abort();
}

CElementWriter::CElementWriter(CGLDrawDataEx& model, const std::vector<StoreyDef>& storeys)
    : m_model(model), m_storeys(storeys) {}

// The returned number identifies the wall for later calls such as FreeWall. Walls and columns
// count separately, so a wall and a column may carry the same number.
DWORD CElementWriter::Wall(int floor, XY a, XY b, double thickness, int material, DWORD ctrl) {
    const DWORD number = m_nextWall++;
    CGLPierData wall(floor, number);
    wall.SetMatTyp(material);
    wall.SetCtrl(ctrl);
    wall.AppendPoly(WallPlan(a, b, thickness, StoreyOf(floor).okd));
    m_model.PierData().push_back(wall);
    return number;
}

namespace {

// Common part of the three column kinds; section, section type and radii are left to the caller.
CGLColumnData NewColumn(int floor, DWORD number, XY at, double okd, int material, DWORD ctrl) {
    CGLColumnData col(floor, number);
    col.SetMatTyp(material);
    col.SetCtrl(ctrl);
    col.SetCenterPnt(CGLPoint3D(at.x, at.y, okd));
    return col;
}

} // namespace

// The section stores depth first and width second, but the name prints width first, in
// centimetres: width 0.3 and depth 0.5 store 0.5, 0.3 and read "R 30/50".
DWORD CElementWriter::RectColumn(int floor, XY at, double width, double depth, double phi, int material,
                                 DWORD ctrl) {
    const DWORD number = m_nextColumn++;
    CGLColumnData col = NewColumn(floor, number, at, StoreyOf(floor).okd, material, ctrl);
    CGLCrossGeo geo;
    geo.SetP(0, depth); // d0
    geo.SetP(1, width); // b0
    char name[32];
    std::snprintf(name, sizeof name, "R %.0f/%.0f", width * 100, depth * 100);
    geo.SetName(name);
    col.SetCrossGeo(geo);
    col.SetCrossTyp(kRectSection);
    col.SetPhi(phi);
    m_model.ColumnData().push_back(col);
    return number;
}

DWORD CElementWriter::RoundColumn(int floor, XY at, double diameter, int material, DWORD ctrl) {
    const DWORD number = m_nextColumn++;
    CGLColumnData col = NewColumn(floor, number, at, StoreyOf(floor).okd, material, ctrl);
    CGLCrossGeo geo;
    geo.SetP(0, diameter);
    char name[32];
    // The space also ends the hex escape; a hex digit directly behind it would be taken as part of
    // the character code.
    std::snprintf(name, sizeof name, "\xD8 %.0f", diameter * 100); // Ø in Windows-1252
    geo.SetName(name);
    col.SetCrossGeo(geo);
    col.SetCrossTyp(kRoundSection);
    col.SetRadius(diameter / 2);
    m_model.ColumnData().push_back(col);
    return number;
}

// The name is in millimetres here, not centimetres as for the solid columns: 0.1143 with wall
// 0.0063 reads "RO 114.3x6.3".
DWORD CElementWriter::HollowColumn(int floor, XY at, double diameter, double wall, int material, DWORD ctrl) {
    const DWORD number = m_nextColumn++;
    CGLColumnData col = NewColumn(floor, number, at, StoreyOf(floor).okd, material, ctrl);
    CGLCrossGeo geo;
    geo.SetP(0, diameter);
    geo.SetP(1, wall);
    char name[48];
    std::snprintf(name, sizeof name, "RO %.1fx%.1f", diameter * 1000, wall * 1000);
    geo.SetName(name);
    col.SetCrossGeo(geo);
    col.SetCrossTyp(kHollowRoundSection);
    col.SetRadius(diameter / 2);
    // The wall must be thinner than half the diameter for the inner radius to stay positive.
    col.SetRadiusInn(diameter / 2 - wall);
    m_model.ColumnData().push_back(col);
    return number;
}

// The axis needs at least one point, as its first and last are read. The depth excludes the slab:
// a downstand starts at the slab's underside, an upstand at the storey level.
DWORD CElementWriter::Beam(int floor, const std::vector<XY>& axis, double width, double depth, bool upstand) {
    const DWORD number = m_nextBeam++;
    const StoreyDef& s = StoreyOf(floor);
    CGLBeamData beam(floor, number, upstand ? kUpstandBeam : kDownstandBeam);
    beam.SetMatTyp(kConcrete);
    beam.SetBeamAxisPoly(Polyline(axis, s.okd));
    beam.SetBeamCrossPoly(upstand ? SectionAbove(width, depth) : SectionBelow(width, depth));
    const XY& first = axis.front();
    const XY& last = axis.back();
    // With level 3.0, slab 0.2 and depth 0.5, the centre lies at 2.55 for a downstand and at 3.25
    // for an upstand. In plan it is the midpoint between the first and last axis points; points in
    // between do not count.
    const double zc = upstand ? s.okd + depth / 2 : s.okd - s.slab - depth / 2;
    beam.SetCenterOfMass(CGLPoint3D((first.x + last.x) / 2, (first.y + last.y) / 2, zc));
    // The painter centres the section on the axis and raises the axis by (distance - slab) for a
    // downstand beam and by -distance for an upstand beam; -depth/2 puts the downstand right
    // under the slab and the upstand right on top of it.
    beam.SetDistAxisOKD(-depth / 2);
    m_model.BeamData().push_back(beam);
    return number;
}

DWORD CElementWriter::Parapet(int floor, const std::vector<XY>& axis, double width, double height,
                              int material, DWORD ctrl) {
    const DWORD number = m_nextParapet++;
    const StoreyDef& s = StoreyOf(floor);
    CGLParapetData par(floor, number, kDownstandBeam);
    par.SetMatTyp(material);
    par.SetCtrl(ctrl);
    // The painter centres the section on the axis and does not move it: the axis runs at half
    // the parapet's height, so that it stands on the slab.
    par.SetParapetAxisPoly(Polyline(axis, s.okd + height / 2));
    par.SetParapetCrossPoly(SectionAbove(width, height));
    const XY& first = axis.front();
    const XY& last = axis.back();
    par.SetCenterOfMass(CGLPoint3D((first.x + last.x) / 2, (first.y + last.y) / 2, s.okd + height / 2));
    par.SetDistAxisOKD(0.0);
    m_model.VecParapetData().push_back(par);
    return number;
}

DWORD CElementWriter::Joint(int floor, CGLJointData::EJointType type, XY a, XY b, double radius,
                            double stiffness1, double stiffness2) {
    const DWORD number = m_nextJoint++;
    const StoreyDef& s = StoreyOf(floor);
    CGLJointData joint(floor, number, type);
    // The joint lies at mid-depth of the slab: level 3.0 and slab 0.2 give 2.9. The distance set
    // next is the same half slab, 0.1, so the two must change together.
    joint.SetAxis(Polyline({a, b}, s.okd - s.slab / 2));
    joint.SetDistAxisOKD(s.slab / 2);
    joint.SetRadius(radius);
    joint.SetStiffness1(stiffness1);
    joint.SetStiffness2(stiffness2);
    m_model.JointData().push_back(joint);
    return number;
}

// The order of these calls matters later: AddStoreyNames writes one name per slab in the order the
// slabs were added.
void CElementWriter::Slab(int floor, const std::vector<XY>& outline,
                          const std::vector<std::vector<XY>>& openings) {
    const StoreyDef& s = StoreyOf(floor);
    CGLPlateData plate(floor);
    plate.SetMatTyp(kConcrete);
    plate.SetOuterPoly(Closed(outline, s.okd));
    for (const std::vector<XY>& o : openings) {
        plate.Append_InnerPolys(Closed(o, s.okd));
    }
    m_model.PlateData().push_back(plate);
}

// A point support has both end points equal and control value 0. Its level comes from the caller,
// not from the storey table.
void CElementWriter::Support(const std::string& name, const CGLPoint3D& a, double fx, double fy, double fz) {
    CGLSupport sup;
    sup.SetNum(m_nextSupport++);
    sup.SetName(name);
    sup.SetPt1(a);
    sup.SetPt2(a);
    sup.SetFx(fx);
    sup.SetFy(fy);
    sup.SetFz(fz);
    sup.SetCtrl(0);
    m_model.VecSupports().push_back(sup);
}

// Shares its counter with Support, so point and line supports form one number sequence.
void CElementWriter::LineSupport(const std::string& name, const CGLPoint3D& a, const CGLPoint3D& b, double fx,
                                 double fy, double fz) {
    CGLSupport sup;
    sup.SetNum(m_nextSupport++);
    sup.SetName(name);
    sup.SetPt1(a);
    sup.SetPt2(b);
    sup.SetFx(fx);
    sup.SetFy(fy);
    sup.SetFz(fz);
    sup.SetCtrl(1); // spans from point 1 to point 2
    m_model.VecSupports().push_back(sup);
}

// Expects a number returned by Wall; it is not checked, and a repeated call lists the wall twice.
// List and flag are set together so that they cannot disagree.
void CElementWriter::FreeWall(DWORD number) {
    m_model.VecFreeWalls().push_back(number);
    m_model.SetFreeWallsExist(true);
}

void CElementWriter::FreeColumn(DWORD number) {
    m_model.VecFreeColumns().push_back(number);
    m_model.SetFreeColumnsExist(true);
}

// Groups the regions by storey in the order of the storey table, whatever their own order. A
// region whose storey is not in the table is skipped silently, unlike in Storey, which aborts. A
// storey without regions gets no record.
void AddThickRegions(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys,
                     const std::vector<ThickRegionDef>& regions) {
    for (const StoreyDef& s : storeys) {
        CGLThickData data(s.floor);
        for (const ThickRegionDef& r : regions) {
            if (r.floor != s.floor) {
                continue;
            }
            CGLThickRegion region;
            region.SetNumber(r.number);
            region.SetThick(r.thickness);
            region.SetMatTyp(kConcrete);
            region.Poly() = Closed(r.outline, s.okd);
            // Openings are taken over as given; only the outline is closed here.
            region.VecOpenings() = r.openings;
            region.SetCtrl(r.openings.empty() ? 0 : 1);
            data.AppendThickRegion(region);
        }
        if (data.SizeRegions() > 0) {
            m.VecThickData().push_back(data);
        }
    }
}

namespace {

// Load case number and direction code are not interchangeable: case 2 is wind in +y with code 3,
// case 3 is wind in -x with code 2.
struct LoadCaseDef {
    DWORD lc;
    DWORD ctrl; // wind direction code
    const char* name;
};
// Load cases 1 to 4: wind from each side. Direction codes: 1 +x, 2 -x, 3 +y, 4 -y.
const LoadCaseDef kLoadCases[] = {
    {1, 1, "Wind in +x-Richtung"},
    {2, 3, "Wind in +y-Richtung"},
    {3, 2, "Wind in -x-Richtung"},
    {4, 4, "Wind in -y-Richtung"},
};

bool IsXWind(DWORD ctrl) {
    return ctrl == 1 || ctrl == 2;
}

// Peak velocity pressure for wind zone 2, inland (kN/m²), times the sum of the pressure
// coefficients of the windward and leeward faces (0.8 + 0.5), rounded to 0.01.
double DesignPressure(double z) {
    // z is a height above ground, not a level. Below 7 m the pressure stays constant: any z up to
    // 7 gives 0.76, while 10 gives 0.663 * 1.3 = 0.86.
    const double qp = 1.7 * 0.39 * std::pow(std::max(z, 7.0) / 10.0, 0.37);
    return std::round(qp * 1.3 * 100.0) / 100.0;
}

// Band boundaries of the gradation: one band up to h when h <= b, else b and h.
std::vector<double> BandTops(const WindDef& w, DWORD ctrl) {
    // b is the width across the wind, so it changes with the direction. A building 24 m by 12 m in
    // plan and 15 m high has b = 12 for x wind, hence tops 12 and 15, but b = 24 for y wind, hence
    // the single top 15.
    const double h = w.topLevel - w.groundLevel;
    const double b = IsXWind(ctrl) ? (w.ymax - w.ymin) : (w.xmax - w.xmin);
    if (h <= b) {
        return {h};
    }
    return {b, h};
}

// The side the wind meets first: wind in +x arrives at xmin, wind in -x at xmax. The default
// branch serves code 4.
CGLLine3D WindwardEdge(const WindDef& w, DWORD ctrl) {
    const double z = w.groundLevel;
    switch (ctrl) {
    case 1:
        return CGLLine3D(CGLPoint3D(w.xmin, w.ymin, z), CGLPoint3D(w.xmin, w.ymax, z));
    case 2:
        return CGLLine3D(CGLPoint3D(w.xmax, w.ymin, z), CGLPoint3D(w.xmax, w.ymax, z));
    case 3:
        return CGLLine3D(CGLPoint3D(w.xmin, w.ymin, z), CGLPoint3D(w.xmax, w.ymin, z));
    default:
        return CGLLine3D(CGLPoint3D(w.xmin, w.ymax, z), CGLPoint3D(w.xmax, w.ymax, z));
    }
}

} // namespace

// A whole band takes the pressure at its top, and a height exactly on a boundary belongs to the
// lower band. With tops 12 and 15, a height of 12 gives 0.92 and 12.5 gives 1.00.
double GradationPressure(const WindDef& wind, DWORD ctrl, double heightAboveGround) {
    for (double top : BandTops(wind, ctrl)) {
        if (heightAboveGround <= top) {
            return DesignPressure(top);
        }
    }
    // Reached only above the topmost band, where the pressure of that band continues.
    return DesignPressure(wind.topLevel - wind.groundLevel);
}

// Each load case gets one gradation, then for each wind storey up to two stripes and one
// horizontal load. Load numbers run on across the cases: with five wind storeys case 1 holds W1 to
// W5 and case 2 starts at W6.
void AddWindAndLoads(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys, const WindDef& wind) {
    DWORD loadNumber = 1;
    for (const LoadCaseDef& lc : kLoadCases) {
        // Gradation: levels from the ground up; the last level closes the top band.
        std::vector<CWindPressureLevelGL> levels;
        DWORD id = 1;
        double bottom = 0.0;
        for (double top : BandTops(wind, lc.ctrl)) {
            // Each level carries the pressure of the band above it. Tops 12 and 15 give (1, 0,
            // 0.92), (2, 12, 1.00) and, after the loop, (3, 15, 0).
            levels.emplace_back(id++, bottom, DesignPressure(top));
            bottom = top;
        }
        levels.emplace_back(id, bottom, 0.0);
        CWindPressureGL gradation(lc.ctrl, lc.lc, levels);
        gradation.SetRefLine(WindwardEdge(wind, lc.ctrl));
        gradation.SetHp(wind.topLevel - wind.groundLevel);
        gradation.SetZ(0.0);
        m.VecWindPressure().push_back(gradation);

        const bool xWind = IsXWind(lc.ctrl);
        const double sign = (lc.ctrl == 1 || lc.ctrl == 3) ? 1.0 : -1.0;
        for (const WindStoreyDef& ws : wind.storeys) {
            const StoreyDef& s = Storey(storeys, ws.floor);
            // The loaded width is the storey's own extent, so a set-back storey gets less load,
            // while the pressure bands follow from the extents of the whole building.
            const double begin = xWind ? ws.ymin : ws.xmin;
            const double end = xWind ? ws.ymax : ws.xmax;
            double windwardCoord = 0.0;
            switch (lc.ctrl) {
            case 1:
                windwardCoord = ws.xmin;
                break;
            case 2:
                windwardCoord = ws.xmax;
                break;
            case 3:
                windwardCoord = ws.ymin;
                break;
            default:
                windwardCoord = ws.ymax;
                break;
            }
            double force = 0.0;
            struct Part {
                unsigned short pos;
                double height;
                double mid; // height above ground of the stripe's middle
            };
            // One stripe below the storey level and one above it, each with the pressure at its
            // own middle. For level 3.0, ground 0, 1.5 below and 1.6 above, the middles are at
            // 2.25 and 3.8.
            const Part parts[] = {
                {3, ws.below, s.okd - ws.below / 2 - wind.groundLevel},
                {1, ws.above, s.okd + ws.above / 2 - wind.groundLevel},
            };
            for (const Part& p : parts) {
                // A storey with nothing to carry on one side gets no stripe there.
                if (p.height <= 0.0) {
                    continue;
                }
                CWindStripeGL stripe(ws.floor, lc.lc);
                stripe.SetCtrl(lc.ctrl);
                stripe.SetCtrlPos(p.pos);
                stripe.SetHtot(ws.below + ws.above);
                stripe.SetHeight(p.height);
                stripe.SetCoordBegin(begin);
                stripe.SetCoordEnd(end);
                const double pressure = GradationPressure(wind, lc.ctrl, p.mid);
                stripe.SetPressure(pressure);
                stripe.SetW(end - begin);
                stripe.SetCoordW(windwardCoord);
                m.VecWindStripe().push_back(stripe);
                // Uses the same rounded pressure as the stripe, so the load can be recomputed from
                // the stripes: 0.92 on two parts of 1.5 m over 12 m gives 33.12 kN.
                force += pressure * p.height * (end - begin);
            }
            // Rounded before the moment is formed, so that moment and force match the stored
            // figures.
            force = std::round(force * 100.0) / 100.0;

            CHorLoadData load;
            load.SetNum(loadNumber);
            char name[32];
            std::snprintf(name, sizeof name, "W%u", static_cast<unsigned>(loadNumber));
            ++loadNumber;
            load.SetName(name);
            // A basement storey -1 wraps around in the unsigned type; a reader has to cast back to
            // a signed 32-bit integer to get -1.
            load.SetFloorNum(static_cast<DWORD>(ws.floor));
            load.SetFloorName(s.name);
            load.SetOKD(s.okd);
            load.SetFloorH(s.height);
            load.SetLCNum(lc.lc);
            load.SetLCName(lc.name);
            const double midX = (ws.xmin + ws.xmax) / 2;
            const double midY = (ws.ymin + ws.ymax) / 2;
            load.SetX(midX);
            load.SetY(midY);
            // Torsion from the eccentricity of a tenth of the façade width.
            load.SetMz(std::round(force * 0.1 * (end - begin) * 100.0) / 100.0);
            if (xWind) {
                load.SetHx(sign * force);
                const XY edge = lc.ctrl == 1 ? ws.windwardMinX : ws.windwardMaxX;
                CControlledPoint3D pt(CGLPoint3D(edge.x, edge.y, s.okd));
                // The offset keeps the point number positive for basements: storey -1 becomes 49.
                pt.SetNum(static_cast<DWORD>(ws.floor + 50));
                load.SetSlabPointX(pt);
            } else {
                load.SetHy(sign * force);
                const XY edge = lc.ctrl == 3 ? ws.windwardMinY : ws.windwardMaxY;
                CControlledPoint3D pt(CGLPoint3D(edge.x, edge.y, s.okd));
                pt.SetNum(static_cast<DWORD>(ws.floor + 50));
                load.SetSlabPointY(pt);
            }
            m.VecHorLoadData().push_back(load);
        }
    }
}

// Both centres are placed at the storey level, and height and name come from the storey table, so
// each centre must name a storey of that table; otherwise Storey aborts.
void AddCentres(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys,
                const std::vector<CentreDef>& centres) {
    for (const CentreDef& c : centres) {
        const StoreyDef& s = Storey(storeys, c.floor);
        CFMSCentres rec(c.floor, CGLPoint3D(c.mass.x, c.mass.y, s.okd),
                        CGLPoint3D(c.stiffness.x, c.stiffness.y, s.okd), c.massTonnes);
        rec.SetFloorStiffness(c.stiffnessValue);
        rec.SetFloorHeight(s.height);
        rec.SetFloorName(s.name);
        m.VecFMSCentres().push_back(rec);
    }
}

// Call after all slabs are in and only once, since it appends. A storey with two slabs is named
// twice, one without a slab not at all.
void AddStoreyNames(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys) {
    for (const CGLPlateData& plate : m.PlateData()) {
        m.FloorNames().push_back(Storey(storeys, plate.GetFloorNumber()).name);
    }
}

} // namespace samplekit
