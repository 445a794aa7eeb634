#pragma once
// Building blocks shared by the sample buildings. They fill a model only through its public
// accessors and the records' constructors and setters, the way a host program does.
#include <string>
#include <vector>

#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "model/GLDrawData.h"

namespace samplekit {

// Material codes the painters know.
inline constexpr int kConcrete = 1;
inline constexpr int kSteel = 2;
inline constexpr int kMasonry = 6;

// Control words of walls, columns and parapets.
inline constexpr DWORD kBracing = 1;         // takes part in the bracing
inline constexpr DWORD kNonLoadBearing = 2;  // shown in the marking colour
inline constexpr DWORD kLoadBearingOnly = 0; // carries vertical load, no bracing

// Cross-section type codes used by the samples.
inline constexpr int kRectSection = 50;
inline constexpr int kRoundSection = 12;
inline constexpr int kHollowRoundSection = 55;
inline constexpr unsigned short kDownstandBeam = 50;
inline constexpr unsigned short kUpstandBeam = 51;

struct XY {
    double x;
    double y;
};

// One storey as the sample describes it; OKD is the top of the storey's slab.
struct StoreyDef {
    int floor;
    std::string name; // Windows-1252
    double okd;
    double height;
    double slab;
};

// Closed outline (the first point repeated at the end) at level z.
CGLPoly3D Closed(const std::vector<XY>& pts, double z);
// Open polyline at level z.
CGLPoly3D Polyline(const std::vector<XY>& pts, double z);
// Axis-parallel rectangle, closed, at level z.
CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z);
// Plan of a straight wall of the given thickness whose axis runs from a to b, closed, at level z.
CGLPoly3D WallPlan(XY a, XY b, double thickness, double z);
// Cross-section outline in its own plane (x across, y up), closed. A downstand section hangs
// below the axis (y from -depth to 0), an upstand section stands on it (y from 0 to height).
CGLPoly3D SectionBelow(double width, double depth);
CGLPoly3D SectionAbove(double width, double height);

// Fills storey range and storey records (ascending) from the table.
void AddStoreys(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys);
const StoreyDef& Storey(const std::vector<StoreyDef>& storeys, int floor);

// Elements. Each returns the element number it used; numbers run per kind over the whole
// model so that number-based look-ups (free lists, hide lists) are unambiguous.
class CElementWriter {
public:
    CElementWriter(CGLDrawDataEx& model, const std::vector<StoreyDef>& storeys);

    DWORD Wall(int floor, XY a, XY b, double thickness, int material, DWORD ctrl);
    DWORD RectColumn(int floor, XY at, double width, double depth, double phi, int material, DWORD ctrl = 0);
    DWORD RoundColumn(int floor, XY at, double diameter, int material, DWORD ctrl = 0);
    DWORD HollowColumn(int floor, XY at, double diameter, double wall, int material, DWORD ctrl = 0);
    // Axis given at the slab-top level; the axis distance places downstand beams under the slab
    // and upstand beams on it.
    DWORD Beam(int floor, const std::vector<XY>& axis, double width, double depth, bool upstand);
    // Axis at half the parapet's height above the slab top.
    DWORD Parapet(int floor, const std::vector<XY>& axis, double width, double height, int material,
                  DWORD ctrl);
    // Joint axis in the middle of the slab.
    DWORD Joint(int floor, CGLJointData::EJointType type, XY a, XY b, double radius, double stiffness1,
                double stiffness2);
    // One slab per storey: the storey names label the slabs in list order.
    void Slab(int floor, const std::vector<XY>& outline, const std::vector<std::vector<XY>>& openings);
    // A point support (spring) or, with b given, a line support from a to b.
    void Support(const std::string& name, const CGLPoint3D& a, double fx, double fy, double fz);
    void LineSupport(const std::string& name, const CGLPoint3D& a, const CGLPoint3D& b, double fx, double fy,
                     double fz);

    void FreeWall(DWORD number);
    void FreeColumn(DWORD number);

    const StoreyDef& StoreyOf(int floor) const { return Storey(m_storeys, floor); }

private:
    CGLDrawDataEx& m_model;
    const std::vector<StoreyDef>& m_storeys;
    DWORD m_nextWall = 1;
    DWORD m_nextColumn = 1;
    DWORD m_nextBeam = 1;
    DWORD m_nextParapet = 1;
    DWORD m_nextJoint = 1;
    DWORD m_nextSupport = 1;
};

// A thicker slab region of one storey; openings lists positions in that storey's opening list.
struct ThickRegionDef {
    int floor;
    int number;
    double thickness;
    std::vector<XY> outline;
    std::vector<DWORD> openings; // non-empty: the region's thickness applies to these openings
};
void AddThickRegions(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys,
                     const std::vector<ThickRegionDef>& regions);

// Wind and the loads that follow from it, for the four directions +x, +y, -x, -y as load cases
// 1 to 4: a pressure gradation per load case on the windward edge of the main body, wind stripes
// per storey (half the storey below the slab, half the storey above, or the parapet on top), and
// per storey and load case the horizontal load that the stripes add up to.
struct WindStoreyDef {
    int floor;
    double below;      // façade height below the slab level that the slab takes
    double above;      // the same above
    double xmin, xmax; // façade extent of the storey
    double ymin, ymax;
    XY windwardMinX; // slab points where the lines of action meet the slab edge
    XY windwardMaxX;
    XY windwardMinY;
    XY windwardMaxY;
};
struct WindDef {
    double groundLevel;            // base of the gradation
    double topLevel;               // top of the building (parapet included)
    double xmin, xmax, ymin, ymax; // main body
    std::vector<WindStoreyDef> storeys;
};
// Pressure of the gradation (kN/m²) for the building of `wind` in direction code ctrl at height
// z above ground; the same function feeds gradation levels, stripes and loads.
double GradationPressure(const WindDef& wind, DWORD ctrl, double heightAboveGround);
void AddWindAndLoads(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys, const WindDef& wind);

// Centres of mass and stiffness, one record per storey.
struct CentreDef {
    int floor;
    XY mass;
    double massTonnes;
    XY stiffness;
    double stiffnessValue;
};
void AddCentres(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys,
                const std::vector<CentreDef>& centres);

// Storey names in slab order.
void AddStoreyNames(CGLDrawDataEx& m, const std::vector<StoreyDef>& storeys);

} // namespace samplekit
