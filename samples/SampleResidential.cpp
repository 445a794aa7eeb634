// Residential building "Mehrfamilienhaus Am Mühlbach 3": 12 m x 10 m, basement, four full
// storeys and a set-back top storey with a roof terrace. Load-bearing masonry above a concrete
// basement, a concrete stair core, balconies on steel tubes on the south side.
#include "samples/SampleBuildings.h"
#include "samples/SampleKit.h"

using namespace samplekit;

namespace {

const std::vector<StoreyDef>& ResidentialStoreys() {
    static const std::vector<StoreyDef> storeys = {
        {-1, "Untergescho\xDF", 0.00, 2.60, 0.20},   {0, "Erdgescho\xDF", 2.90, 2.90, 0.20},
        {1, "1. Obergescho\xDF", 5.70, 2.80, 0.20},  {2, "2. Obergescho\xDF", 8.50, 2.80, 0.20},
        {3, "3. Obergescho\xDF", 11.30, 2.80, 0.20}, {4, "Staffelgescho\xDF", 14.10, 2.80, 0.20},
    };
    return storeys;
}

constexpr double kLx = 12.0;
constexpr double kLy = 10.0;
constexpr double kTopLx = 8.0; // the set-back top storey
constexpr double kOuter = 0.365;
constexpr double kAttic = 0.5;

const std::vector<XY> kStairOpening = {{4.8, 6.8}, {7.2, 6.8}, {7.2, 9.6}, {4.8, 9.6}};
const std::vector<XY> kShaftOpening = {{2.0, 8.0}, {2.5, 8.0}, {2.5, 8.5}, {2.0, 8.5}};
const std::vector<XY> kSkylight = {{5.5, 7.5}, {6.5, 7.5}, {6.5, 8.5}, {5.5, 8.5}};

void StairWalls(CElementWriter& w, int floor) {
    w.Wall(floor, {4.6, 6.5}, {4.6, kLy - kOuter}, 0.20, kConcrete, kBracing);
    w.Wall(floor, {7.4, 6.5}, {7.4, kLy - kOuter}, 0.20, kConcrete, kBracing);
}

// Facade piers between the windows of one long side, masonry, bracing.
void FacadePiers(CElementWriter& w, int floor, double y, const std::vector<XY>& spans) {
    for (const XY& s : spans) {
        w.Wall(floor, {s.x, y}, {s.y, y}, kOuter, kMasonry, kBracing);
    }
}

} // namespace

void BuildResidentialBuilding(CGLDrawDataEx& m) {
    const std::vector<StoreyDef>& storeys = ResidentialStoreys();
    m.Clear();
    // Clear keeps the projection centres; a new building must not inherit the old ones.
    m.ProjectionCentersMgr().clear();
    m.SetPrgKey(30745);
    AddStoreys(m, storeys);

    CElementWriter w(m, storeys);
    const double ySouth = kOuter / 2;
    const double yNorth = kLy - kOuter / 2;

    // Basement: concrete box, cellar partitions in masonry, columns under the middle beam.
    w.Wall(-1, {0.0, 0.15}, {kLx, 0.15}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {kLx - 0.15, 0.30}, {kLx - 0.15, kLy - 0.30}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {kLx, kLy - 0.15}, {0.0, kLy - 0.15}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {0.15, kLy - 0.30}, {0.15, 0.30}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {0.30, 5.0}, {4.5, 5.0}, 0.20, kConcrete, kLoadBearingOnly);
    w.Wall(-1, {7.5, 5.0}, {kLx - 0.30, 5.0}, 0.20, kConcrete, kLoadBearingOnly);
    w.Wall(-1, {3.0, 0.30}, {3.0, 4.9}, 0.115, kMasonry, kNonLoadBearing);
    w.Wall(-1, {9.0, 0.30}, {9.0, 4.9}, 0.115, kMasonry, kNonLoadBearing);
    StairWalls(w, -1);
    w.RectColumn(-1, {3.0, 2.5}, 0.30, 0.30, 0.0, kConcrete);
    w.RoundColumn(-1, {6.0, 2.5}, 0.30, kConcrete);
    w.RectColumn(-1, {9.0, 2.5}, 0.30, 0.30, 0.0, kConcrete);
    w.Beam(-1, {{0.30, 2.5}, {3.0, 2.5}, {6.0, 2.5}, {9.0, 2.5}, {kLx - 0.30, 2.5}}, 0.25, 0.30, false);

    for (int floor = 0; floor <= 3; ++floor) {
        FacadePiers(w, floor, ySouth, {{0.0, 1.5}, {2.75, 4.5}, {7.5, 9.25}, {10.5, kLx}});
        FacadePiers(w, floor, yNorth, {{0.0, 2.0}, {3.0, 9.0}, {10.0, kLx}});
        w.Wall(floor, {kOuter / 2, kOuter}, {kOuter / 2, kLy - kOuter}, kOuter, kMasonry, kBracing);
        w.Wall(floor, {kLx - kOuter / 2, kOuter}, {kLx - kOuter / 2, kLy - kOuter}, kOuter, kMasonry,
               kBracing);
        // Middle wall carries the slabs but is too slender to brace.
        w.Wall(floor, {kOuter, 5.0}, {4.5, 5.0}, 0.24, kMasonry, kLoadBearingOnly);
        w.Wall(floor, {7.5, 5.0}, {kLx - kOuter, 5.0}, 0.24, kMasonry, kLoadBearingOnly);
        w.Wall(floor, {3.0, kOuter}, {3.0, 4.88}, 0.115, kMasonry, kNonLoadBearing);
        w.Wall(floor, {9.0, kOuter}, {9.0, 4.88}, 0.115, kMasonry, kNonLoadBearing);
        StairWalls(w, floor);
        // Balcony: steel tubes at the outer corners, lintel over the balcony door, parapet.
        w.HollowColumn(floor, {3.15, -1.65}, 0.1143, 0.0063, kSteel);
        w.HollowColumn(floor, {8.85, -1.65}, 0.1143, 0.0063, kSteel);
        if (floor == 0) {
            // A cladding column in front of the entrance; it carries nothing.
            w.RoundColumn(floor, {6.0, -1.65}, 0.25, kConcrete, kNonLoadBearing);
        }
        w.Beam(floor, {{4.5, ySouth}, {7.5, ySouth}}, 0.30, 0.25, false);
        w.Parapet(floor, {{3.1, 0.0}, {3.1, -1.72}, {8.9, -1.72}, {8.9, 0.0}}, 0.15, 1.0, kConcrete,
                  kLoadBearingOnly);
    }
    // Roof terrace on the 3rd floor ceiling: masonry parapet, not load-bearing.
    w.Parapet(3, {{kTopLx, 0.1}, {kLx - 0.1, 0.1}, {kLx - 0.1, kLy - 0.1}, {kTopLx, kLy - 0.1}}, 0.175, 1.0,
              kMasonry, kNonLoadBearing);

    // Set-back top storey.
    FacadePiers(w, 4, ySouth, {{0.0, 1.5}, {3.0, kTopLx}});
    FacadePiers(w, 4, yNorth, {{0.0, 2.0}, {3.0, kTopLx}});
    w.Wall(4, {kOuter / 2, kOuter}, {kOuter / 2, kLy - kOuter}, kOuter, kMasonry, kBracing);
    w.Wall(4, {kTopLx - kOuter / 2, kOuter}, {kTopLx - kOuter / 2, kLy - kOuter}, kOuter, kMasonry, kBracing);
    w.Wall(4, {kOuter, 5.0}, {4.5, 5.0}, 0.24, kMasonry, kLoadBearingOnly);
    StairWalls(w, 4);
    // Privacy wall between the terraces: no slab above it, so it rises to the level itself.
    w.FreeWall(w.Wall(4, {kTopLx, 5.0}, {kLx - 0.2, 5.0}, 0.175, kMasonry, kLoadBearingOnly));
    // Pergola posts on the terrace, free-standing up to the roof level.
    w.FreeColumn(w.HollowColumn(4, {kLx - 0.25, 0.25}, 0.0889, 0.004, kSteel));
    w.FreeColumn(w.HollowColumn(4, {kLx - 0.25, 4.80}, 0.0889, 0.004, kSteel));
    w.Beam(4, {{kOuter, 5.0}, {kTopLx - kOuter, 5.0}}, 0.25, 0.40, true);
    w.Parapet(4, {{0.1, 0.1}, {kTopLx - 0.1, 0.1}, {kTopLx - 0.1, kLy - 0.1}, {0.1, kLy - 0.1}, {0.1, 0.1}},
              0.20, kAttic, kConcrete, kLoadBearingOnly);

    // Slabs.
    const std::vector<XY> rect = {{0, 0}, {kLx, 0}, {kLx, kLy}, {0, kLy}};
    const std::vector<XY> withBalcony = {{0, 0}, {3, 0},   {3, -1.8},  {9, -1.8},
                                         {9, 0}, {kLx, 0}, {kLx, kLy}, {0, kLy}};
    w.Slab(-1, rect, {kStairOpening, kShaftOpening});
    for (int floor = 0; floor <= 3; ++floor) {
        w.Slab(floor, withBalcony, {kStairOpening, kShaftOpening});
    }
    w.Slab(4, {{0, 0}, {kTopLx, 0}, {kTopLx, kLy}, {0, kLy}}, {kSkylight, kShaftOpening});
    // Thicker landing slab round the stair in the basement ceiling; a thicker strip under the
    // set-back facade of the top storey.
    AddThickRegions(m, storeys,
                    {
                        {-1, 1, 0.30, {{4.5, 6.5}, {7.5, 6.5}, {7.5, kLy}, {4.5, kLy}}, {0}},
                        {3, 1, 0.28, {{7.4, 0.0}, {8.6, 0.0}, {8.6, kLy}, {7.4, kLy}}, {}},
                    });

    // Joints: thermal breaks at the balconies, a hinge line in the basement ceiling.
    for (int floor = 0; floor <= 3; ++floor) {
        w.Joint(floor, CGLJointData::eJointType2, {3.0, 0.0}, {9.0, 0.0}, 0.05, 0.0, 1.5e4);
    }
    w.Joint(-1, CGLJointData::eJointType1, {4.5, 0.3}, {4.5, 6.5}, 0.05, 0.0, 0.0);

    // Foundation: base slab with a pump sump, and a strip footing under the balcony tubes.
    {
        CGLBasementData& f = m.BasementData();
        f.SetMatTyp(kConcrete);
        f.VecPolys().push_back(Rect(0, 0, kLx, kLy, -2.6));
        f.VecPolys().push_back(Rect(10.5, 8.5, 11.3, 9.3, -2.6));
        f.VecPolys().push_back(Rect(2.8, -2.0, 9.2, -1.3, 0.0));
        CObjectDependency dep(0);
        dep.VecDependency().push_back(1);
        f.VecObjDependency().push_back(dep);
        f.VecIdxInn().push_back(1);
        f.SetSizeLowerPolys(1);
        f.SetTessNecessery(true);
        f.SetHeight(0.30);
        f.SetOKF(-2.6);
    }
    const double zb = -2.9;
    w.Support("A1", CGLPoint3D(0, 0, zb), 8.0e4, 8.0e4, 3.0e5);
    w.Support("A2", CGLPoint3D(kLx, 0, zb), 8.0e4, 8.0e4, 3.0e5);
    w.Support("A3", CGLPoint3D(kLx, kLy, zb), 8.0e4, 8.0e4, 3.0e5);
    w.Support("A4", CGLPoint3D(0, kLy, zb), 8.0e4, 8.0e4, 3.0e5);
    w.LineSupport("L1", CGLPoint3D(2.8, -1.65, -0.3), CGLPoint3D(9.2, -1.65, -0.3), 2.0e4, 2.0e4, 1.0e5);

    WindDef wind;
    wind.groundLevel = 0.0;
    wind.topLevel = 14.10 + kAttic;
    wind.xmin = 0;
    wind.xmax = kLx;
    wind.ymin = 0;
    wind.ymax = kLy;
    for (int floor = 0; floor <= 4; ++floor) {
        const StoreyDef& s = Storey(storeys, floor);
        const double above = floor == 4 ? kAttic : Storey(storeys, floor + 1).height / 2;
        const double xmax = floor == 4 ? kTopLx : kLx;
        WindStoreyDef ws{floor, s.height / 2, above,     0,      xmax,           0,
                         kLy,   {0, 5},       {xmax, 5}, {6, 0}, {xmax / 2, kLy}};
        if (floor < 4) {
            ws.windwardMinY = {6, -1.8}; // the balcony edge
        } else {
            ws.windwardMinY = {xmax / 2, 0};
        }
        wind.storeys.push_back(ws);
    }
    AddWindAndLoads(m, storeys, wind);

    AddCentres(m, storeys,
               {
                   {-1, {6.00, 5.05}, 210.0, {6.00, 5.60}, 4.5e6},
                   {0, {6.05, 4.70}, 175.0, {6.00, 5.45}, 8.5e5},
                   {1, {6.05, 4.75}, 170.0, {6.00, 5.45}, 8.2e5},
                   {2, {6.05, 4.75}, 170.0, {6.00, 5.45}, 8.2e5},
                   {3, {6.30, 4.80}, 180.0, {6.00, 5.45}, 8.0e5},
                   {4, {4.10, 5.00}, 115.0, {4.40, 5.70}, 5.1e5},
               });

    AddStoreyNames(m, storeys);
    m.SetPosName("Pos. H1 Horizontalaussteifung");
    m.SetProName("Mehrfamilienhaus Am M\xFChlbach 3");
    m.SetValid(true);
}
