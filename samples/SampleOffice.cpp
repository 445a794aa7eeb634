// Office block "Bürogebäude Lindenstraße 12": 24 m x 12 m, basement and five storeys above
// ground. Bracing by a concrete core (lift and stairs) and two concrete gable walls; facade
// columns with edge beams along the long sides; an entrance canopy cantilevering from the
// ground-floor ceiling; concrete parapet round the roof.
#include "samples/SampleBuildings.h"
#include "samples/SampleKit.h"

using namespace samplekit;

namespace {

const std::vector<StoreyDef>& OfficeStoreys() {
    static const std::vector<StoreyDef> storeys = {
        {-1, "Untergescho\xDF", 0.00, 3.00, 0.30},   {0, "Erdgescho\xDF", 3.50, 3.50, 0.25},
        {1, "1. Obergescho\xDF", 6.70, 3.20, 0.25},  {2, "2. Obergescho\xDF", 9.90, 3.20, 0.25},
        {3, "3. Obergescho\xDF", 13.10, 3.20, 0.25}, {4, "4. Obergescho\xDF", 16.30, 3.20, 0.25},
    };
    return storeys;
}

constexpr double kLx = 24.0;
constexpr double kLy = 12.0;
constexpr double kParapetHeight = 1.0;

// Openings of every slab below the roof: lift shaft, stair, installation shaft.
const std::vector<XY> kLiftOpening = {{9.75, 4.25}, {11.50, 4.25}, {11.50, 7.75}, {9.75, 7.75}};
const std::vector<XY> kStairOpening = {{11.75, 4.25}, {14.25, 4.25}, {14.25, 7.75}, {11.75, 7.75}};
const std::vector<XY> kShaftOpening = {{15.00, 7.00}, {15.60, 7.00}, {15.60, 7.80}, {15.00, 7.80}};

// Core walls, 25 cm concrete, bracing: lift shaft closed, stair open to the south. Returns the
// number of the lift shaft's west wall.
DWORD OfficeCore(CElementWriter& w, int floor) {
    const DWORD west = w.Wall(floor, {9.625, 4.0}, {9.625, 8.0}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {14.375, 4.0}, {14.375, 8.0}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {9.5, 7.875}, {14.5, 7.875}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {9.5, 4.125}, {11.75, 4.125}, 0.25, kConcrete, kBracing);
    return west;
}

} // namespace

void BuildOfficeBlock(CGLDrawDataEx& m) {
    const std::vector<StoreyDef>& storeys = OfficeStoreys();
    m.Clear();
    // Clear keeps the projection centres; a new building must not inherit the old ones.
    m.ProjectionCentersMgr().clear();
    m.SetPrgKey(30745);
    AddStoreys(m, storeys);

    CElementWriter w(m, storeys);

    // Basement: 30 cm concrete outer walls, a masonry store-room wall, two columns.
    w.Wall(-1, {0.0, 0.15}, {kLx, 0.15}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {kLx - 0.15, 0.30}, {kLx - 0.15, kLy - 0.30}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {kLx, kLy - 0.15}, {0.0, kLy - 0.15}, 0.30, kConcrete, kBracing);
    w.Wall(-1, {0.15, kLy - 0.30}, {0.15, 0.30}, 0.30, kConcrete, kBracing);
    OfficeCore(w, -1);
    w.Wall(-1, {4.0, 0.30}, {4.0, 6.0}, 0.24, kMasonry, kLoadBearingOnly);
    w.Wall(-1, {19.5, 0.30}, {19.5, 4.0}, 0.115, kMasonry, kNonLoadBearing);
    w.RectColumn(-1, {6.0, 6.0}, 0.40, 0.40, 0.0, kConcrete);
    w.RectColumn(-1, {18.0, 6.0}, 0.40, 0.40, 0.0, kConcrete);
    w.Beam(-1, {{6.0, 6.0}, {9.5, 6.0}}, 0.30, 0.40, false);

    for (int floor = 0; floor <= 4; ++floor) {
        // Gable walls, bracing in y.
        w.Wall(floor, {0.125, 0.0}, {0.125, kLy}, 0.25, kConcrete, kBracing);
        w.Wall(floor, {kLx - 0.125, 0.0}, {kLx - 0.125, kLy}, 0.25, kConcrete, kBracing);
        const DWORD liftWall = OfficeCore(w, floor);
        // In the top storey the lift shaft's west wall rises through the roof to the overrun.
        if (floor == 4) {
            w.FreeWall(liftWall);
        }
        // Corridor partitions: masonry, not load-bearing.
        w.Wall(floor, {0.25, 6.0}, {5.80, 6.0}, 0.115, kMasonry, kNonLoadBearing);
        w.Wall(floor, {18.2, 6.0}, {kLx - 0.25, 6.0}, 0.115, kMasonry, kNonLoadBearing);

        // Facade columns 30/30 on both long sides.
        for (double x : {6.0, 12.0, 18.0}) {
            const DWORD south = w.RectColumn(floor, {x, 0.15}, 0.30, 0.30, 0.0, kConcrete);
            w.RectColumn(floor, {x, kLy - 0.15}, 0.30, 0.30, 0.0, kConcrete);
            // The top-storey column at the entrance axis runs on into the roof parapet.
            if (floor == 4 && x == 12.0) {
                w.FreeColumn(south);
            }
        }
        // Interior columns: steel tubes in the open lobby, round concrete above.
        if (floor == 0) {
            w.HollowColumn(floor, {6.0, 6.0}, 0.3239, 0.020, kSteel);
            w.HollowColumn(floor, {18.0, 6.0}, 0.3239, 0.020, kSteel);
        } else {
            w.RoundColumn(floor, {6.0, 6.0}, 0.40, kConcrete);
            w.RoundColumn(floor, {18.0, 6.0}, 0.40, kConcrete);
        }
        // Edge beams under the slab along both long facades.
        if (floor < 4) {
            w.Beam(floor, {{0.25, 0.15}, {6.0, 0.15}, {12.0, 0.15}, {18.0, 0.15}, {kLx - 0.25, 0.15}}, 0.30,
                   0.35, false);
            w.Beam(floor,
                   {{0.25, kLy - 0.15},
                    {6.0, kLy - 0.15},
                    {12.0, kLy - 0.15},
                    {18.0, kLy - 0.15},
                    {kLx - 0.25, kLy - 0.15}},
                   0.30, 0.35, false);
        }
    }
    // Roof: upstand beam from the west gable to the core, parapets.
    w.Beam(4, {{0.25, 6.0}, {9.5, 6.0}}, 0.30, 0.50, true);
    w.Parapet(4, {{0.1, 0.1}, {kLx - 0.1, 0.1}, {kLx - 0.1, kLy - 0.1}}, 0.20, kParapetHeight, kConcrete,
              kLoadBearingOnly);
    w.Parapet(4, {{kLx - 0.1, kLy - 0.1}, {0.1, kLy - 0.1}, {0.1, 0.1}}, 0.20, kParapetHeight, kConcrete,
              kLoadBearingOnly);
    // Screen round the roof plant area: masonry, not load-bearing.
    w.Parapet(4, {{18.0, 0.2}, {18.0, 11.8}}, 0.175, 1.5, kMasonry, kNonLoadBearing);

    // Slabs, one per storey. The ground-floor ceiling carries the entrance canopy.
    for (const StoreyDef& s : storeys) {
        std::vector<XY> outline = {{0, 0}, {kLx, 0}, {kLx, kLy}, {0, kLy}};
        if (s.floor == 0) {
            outline = {{0, 0}, {9, 0}, {9, -2}, {15, -2}, {15, 0}, {kLx, 0}, {kLx, kLy}, {0, kLy}};
        }
        if (s.floor == 4) {
            // The roof keeps the lift overrun opening and the shaft only.
            w.Slab(s.floor, outline, {kLiftOpening, kShaftOpening});
        } else {
            w.Slab(s.floor, outline, {kLiftOpening, kStairOpening, kShaftOpening});
        }
    }
    // Thicker slab round the core of the ground-floor slab, reaching down past its openings;
    // a thicker archive bay in the second floor.
    AddThickRegions(m, storeys,
                    {
                        {-1, 1, 0.40, {{9.25, 3.75}, {14.75, 3.75}, {14.75, 8.25}, {9.25, 8.25}}, {0, 1}},
                        {2, 1, 0.32, {{18.5, 0.5}, {23.5, 0.5}, {23.5, 5.5}, {18.5, 5.5}}, {}},
                    });

    // Slab joints: a thermally separated canopy connection and a hinge line.
    w.Joint(0, CGLJointData::eJointType2, {9.0, 0.0}, {15.0, 0.0}, 0.06, 0.0, 2.0e4);
    w.Joint(2, CGLJointData::eJointType1, {12.0, 0.3}, {12.0, 4.0}, 0.05, 0.0, 0.0);

    // Foundation: 60 cm base slab under the basement with the lift pit cut out.
    {
        CGLBasementData& f = m.BasementData();
        f.SetMatTyp(kConcrete);
        f.VecPolys().push_back(Rect(0, 0, kLx, kLy, -3.0));
        f.VecPolys().push_back(Closed(kLiftOpening, -3.0));
        CObjectDependency dep(0);
        dep.VecDependency().push_back(1);
        f.VecObjDependency().push_back(dep);
        f.VecIdxInn().push_back(1);
        f.SetSizeLowerPolys(1);
        f.SetTessNecessery(true);
        f.SetHeight(0.60);
        f.SetOKF(-3.0);
    }
    // Bedding of the base slab: corner springs and line springs under the gables.
    const double zb = -3.60;
    w.Support("A1", CGLPoint3D(0, 0, zb), 1.0e5, 1.0e5, 5.0e5);
    w.Support("A2", CGLPoint3D(kLx, 0, zb), 1.0e5, 1.0e5, 5.0e5);
    w.Support("A3", CGLPoint3D(kLx, kLy, zb), 1.0e5, 1.0e5, 5.0e5);
    w.Support("A4", CGLPoint3D(0, kLy, zb), 1.0e5, 1.0e5, 5.0e5);
    w.LineSupport("L1", CGLPoint3D(0, 0, zb), CGLPoint3D(0, kLy, zb), 5.0e4, 5.0e4, 2.0e5);
    w.LineSupport("L2", CGLPoint3D(kLx, 0, zb), CGLPoint3D(kLx, kLy, zb), 5.0e4, 5.0e4, 2.0e5);

    // Wind and the horizontal loads from it.
    WindDef wind;
    wind.groundLevel = 0.0;
    wind.topLevel = 16.30 + kParapetHeight;
    wind.xmin = 0;
    wind.xmax = kLx;
    wind.ymin = 0;
    wind.ymax = kLy;
    for (int floor = 0; floor <= 4; ++floor) {
        const StoreyDef& s = Storey(storeys, floor);
        const double above = floor == 4 ? kParapetHeight : Storey(storeys, floor + 1).height / 2;
        WindStoreyDef ws{floor, s.height / 2, above, 0, kLx, 0, kLy, {0, 6}, {kLx, 6}, {12, 0}, {12, kLy}};
        if (floor == 0) {
            ws.windwardMinY = {12, -2}; // the canopy edge
        }
        wind.storeys.push_back(ws);
    }
    AddWindAndLoads(m, storeys, wind);

    // Centres from the bracing analysis: the core sits slightly north of the middle.
    AddCentres(m, storeys,
               {
                   {-1, {12.05, 6.00}, 520.0, {12.00, 6.00}, 9.0e6},
                   {0, {12.10, 5.85}, 410.0, {12.00, 6.35}, 2.6e6},
                   {1, {11.95, 6.05}, 380.0, {12.00, 6.30}, 2.4e6},
                   {2, {12.20, 5.60}, 405.0, {12.00, 6.30}, 2.4e6},
                   {3, {11.95, 6.05}, 380.0, {12.00, 6.30}, 2.4e6},
                   {4, {12.00, 6.00}, 310.0, {12.00, 6.25}, 2.2e6},
               });

    AddStoreyNames(m, storeys);
    m.SetPosName("Pos. 1 Geb\xE4udeaussteifung");
    m.SetProName("B\xFCrogeb\xE4ude Lindenstra\xDF"
                 "e 12");
    m.SetValid(true);
}
