// School "Grundschule am Schloßpark": an L-shaped concrete skeleton, wing A 30 m x 10 m along x and
// wing B 10 m x 20 m along y, basement and five storeys above ground. Bracing by a lift and stair
// core in the corner, two end stair cores and the two end gables; masonry infill and classroom
// partitions; an expansion joint between the wings.
#include <cmath>
#include <string>

#include "samples/SampleBuildings.h"
#include "samples/SampleKit.h"

using namespace samplekit;

namespace {

const std::vector<StoreyDef>& SchoolStoreys() {
    static const std::vector<StoreyDef> storeys = {
        {-1, "Untergescho\xDF", 0.00, 3.00, 0.30},   {0, "Erdgescho\xDF", 3.80, 3.80, 0.28},
        {1, "1. Obergescho\xDF", 7.40, 3.60, 0.28},  {2, "2. Obergescho\xDF", 11.00, 3.60, 0.28},
        {3, "3. Obergescho\xDF", 14.60, 3.60, 0.28}, {4, "4. Obergescho\xDF", 18.20, 3.60, 0.28},
    };
    return storeys;
}

constexpr double kL = 30.0; // length of both wings, measured from the outer corner
constexpr double kW = 10.0; // depth of both wings
constexpr double kParapetHeight = 0.9;

const std::vector<XY> kOutline = {{0, 0}, {kL, 0}, {kL, kW}, {kW, kW}, {kW, kL}, {0, kL}};
const std::vector<XY> kLiftOpening = {{3.25, 3.25}, {4.75, 3.25}, {4.75, 5.00}, {3.25, 5.00}};
const std::vector<XY> kCornerStair = {{5.00, 3.25}, {6.75, 3.25}, {6.75, 6.75}, {5.00, 6.75}};
const std::vector<XY> kStairA = {{26.25, 6.25}, {29.75, 6.25}, {29.75, 9.75}, {26.25, 9.75}};
const std::vector<XY> kStairB = {{0.25, 26.25}, {3.75, 26.25}, {3.75, 29.75}, {0.25, 29.75}};
const std::vector<XY> kRoofLight = {{6.0, 14.0}, {8.0, 14.0}, {8.0, 16.0}, {6.0, 16.0}};

// Concrete cores, 25 cm, bracing. Returns the number of the corner core's lift wall.
DWORD Cores(CElementWriter& w, int floor) {
    const DWORD lift = w.Wall(floor, {3.0, 3.125}, {7.0, 3.125}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {3.125, 3.25}, {3.125, 7.0}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {6.875, 3.25}, {6.875, 7.0}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {3.0, 5.125}, {4.9, 5.125}, 0.20, kConcrete, kBracing);
    w.Wall(floor, {26.125, 6.0}, {26.125, kW}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {26.0, 6.125}, {kL, 6.125}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {0.0, 26.125}, {4.0, 26.125}, 0.25, kConcrete, kBracing);
    w.Wall(floor, {3.875, 26.25}, {3.875, kL}, 0.25, kConcrete, kBracing);
    return lift;
}

} // namespace

void BuildSchool(CGLDrawDataEx& m) {
    const std::vector<StoreyDef>& storeys = SchoolStoreys();
    m.Clear();
    // Clear keeps the projection centres; a new building must not inherit the old ones.
    m.ProjectionCentersMgr().clear();
    m.SetPrgKey(30745);
    AddStoreys(m, storeys);

    CElementWriter w(m, storeys);

    // Basement: concrete outer walls round the L, a masonry wall of the plant room.
    for (std::size_t i = 0; i < kOutline.size(); ++i) {
        const XY a = kOutline[i];
        const XY b = kOutline[(i + 1) % kOutline.size()];
        // Axis 15 cm inside the outline (the outline runs counter-clockwise, inside is left).
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len = dx != 0.0 ? std::abs(dx) : std::abs(dy);
        const double nx = -dy / len * 0.15;
        const double ny = dx / len * 0.15;
        w.Wall(-1, {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, 0.30, kConcrete, kBracing);
    }
    Cores(w, -1);
    w.Wall(-1, {12.0, 0.3}, {12.0, kW - 0.3}, 0.24, kMasonry, kLoadBearingOnly);
    w.Wall(-1, {20.0, 0.3}, {20.0, 4.0}, 0.115, kMasonry, kNonLoadBearing);
    for (double x : {17.5, 25.0}) {
        w.RectColumn(-1, {x, 5.0}, 0.40, 0.40, 0.0, kConcrete);
    }
    for (double y : {17.5, 25.0}) {
        w.RectColumn(-1, {5.0, y}, 0.40, 0.40, 0.0, kConcrete);
    }

    for (int floor = 0; floor <= 4; ++floor) {
        const DWORD liftWall = Cores(w, floor);
        if (floor == 4) {
            // The lift shaft rises through the roof to the overrun.
            w.FreeWall(liftWall);
        }
        // End gables, bracing.
        w.Wall(floor, {kL - 0.125, 0.0}, {kL - 0.125, 6.0}, 0.25, kConcrete, kBracing);
        w.Wall(floor, {4.0, kL - 0.125}, {kW, kL - 0.125}, 0.25, kConcrete, kBracing);
        // Masonry infill of the outer corner facades, carrying only itself.
        w.Wall(floor, {7.0, 0.12}, {9.7, 0.12}, 0.24, kMasonry, kLoadBearingOnly);
        w.Wall(floor, {0.12, 7.0}, {0.12, 9.7}, 0.24, kMasonry, kLoadBearingOnly);
        // Classroom partitions.
        w.Wall(floor, {21.25, 0.35}, {21.25, 4.0}, 0.115, kMasonry, kNonLoadBearing);
        w.Wall(floor, {0.35, 21.25}, {4.0, 21.25}, 0.115, kMasonry, kNonLoadBearing);

        // Facade columns 35/35 on both sides of each wing, round corridor columns.
        for (double x : {10.0, 17.5, 25.0}) {
            w.RectColumn(floor, {x, 0.2}, 0.35, 0.35, 0.0, kConcrete);
            w.RectColumn(floor, {x, kW - 0.2}, 0.35, 0.35, 0.0, kConcrete);
        }
        for (double y : {17.5, 25.0}) {
            w.RectColumn(floor, {0.2, y}, 0.35, 0.35, 0.0, kConcrete);
            w.RectColumn(floor, {kW - 0.2, y}, 0.35, 0.35, 0.0, kConcrete);
        }
        if (floor == 0) {
            // Foyer under the corner: steel tubes instead of concrete.
            w.HollowColumn(floor, {17.5, 5.0}, 0.2191, 0.0125, kSteel);
            w.HollowColumn(floor, {5.0, 17.5}, 0.2191, 0.0125, kSteel);
            w.RoundColumn(floor, {25.0, 5.0}, 0.45, kConcrete);
            w.RoundColumn(floor, {5.0, 25.0}, 0.45, kConcrete);
        } else {
            for (double x : {17.5, 25.0}) {
                w.RoundColumn(floor, {x, 5.0}, 0.40, kConcrete);
            }
            for (double y : {17.5, 25.0}) {
                w.RoundColumn(floor, {5.0, y}, 0.40, kConcrete);
            }
        }
        if (floor < 4) {
            // Corridor beams along both wings.
            w.Beam(floor, {{7.0, 5.0}, {17.5, 5.0}, {25.0, 5.0}, {26.0, 5.0}}, 0.35, 0.45, false);
            w.Beam(floor, {{5.0, 7.0}, {5.0, 17.5}, {5.0, 25.0}, {5.0, 26.0}}, 0.35, 0.45, false);
        }
    }
    // Roof: upstand beam over wing A's corridor, solar frame posts, parapets.
    w.Beam(4, {{7.0, 5.0}, {17.5, 5.0}, {26.0, 5.0}}, 0.30, 0.60, true);
    w.FreeColumn(w.HollowColumn(4, {14.0, 8.0}, 0.1143, 0.0063, kSteel));
    {
        std::vector<XY> axis;
        for (const XY& p : kOutline) {
            axis.push_back({p.x == 0.0 ? 0.1 : p.x - 0.1, p.y == 0.0 ? 0.1 : p.y - 0.1});
        }
        axis.push_back(axis.front());
        w.Parapet(4, axis, 0.20, kParapetHeight, kConcrete, kLoadBearingOnly);
    }
    w.Parapet(4, {{20.0, 2.0}, {26.0, 2.0}, {26.0, 4.5}, {20.0, 4.5}, {20.0, 2.0}}, 0.175, 1.2, kMasonry,
              kNonLoadBearing);

    for (const StoreyDef& s : storeys) {
        if (s.floor == 4) {
            w.Slab(s.floor, kOutline, {kLiftOpening, kRoofLight});
        } else {
            w.Slab(s.floor, kOutline, {kLiftOpening, kCornerStair, kStairA, kStairB});
        }
    }
    AddThickRegions(m, storeys,
                    {
                        {0, 1, 0.40, {{2.75, 2.75}, {7.25, 2.75}, {7.25, 7.25}, {2.75, 7.25}}, {0, 1}},
                        {-1, 1, 0.45, {{12.5, 1.0}, {24.0, 1.0}, {24.0, 9.0}, {12.5, 9.0}}, {}},
                    });

    // Expansion joint between the wings in every storey's slab above ground; a hinge line in the
    // basement ceiling.
    for (int floor = 0; floor <= 4; ++floor) {
        w.Joint(floor, CGLJointData::eJointType1, {kW, 0.0}, {kW, kW}, 0.06, 0.0, 0.0);
    }
    w.Joint(-1, CGLJointData::eJointType2, {0.0, kW}, {kW, kW}, 0.05, 0.0, 5.0e3);

    {
        CGLBasementData& f = m.BasementData();
        f.SetMatTyp(kConcrete);
        f.VecPolys().push_back(Closed(kOutline, -3.0));
        f.VecPolys().push_back(Closed(kLiftOpening, -3.0));
        CObjectDependency dep(0);
        dep.VecDependency().push_back(1);
        f.VecObjDependency().push_back(dep);
        f.VecIdxInn().push_back(1);
        f.SetSizeLowerPolys(1);
        f.SetTessNecessery(true);
        f.SetHeight(0.70);
        f.SetOKF(-3.0);
    }
    const double zb = -3.70;
    int k = 1;
    for (const XY& p : kOutline) {
        w.Support("A" + std::to_string(k++), CGLPoint3D(p.x, p.y, zb), 1.2e5, 1.2e5, 6.0e5);
    }
    w.LineSupport("L1", CGLPoint3D(kL, 0, zb), CGLPoint3D(kL, kW, zb), 6.0e4, 6.0e4, 2.5e5);
    w.LineSupport("L2", CGLPoint3D(0, kL, zb), CGLPoint3D(kW, kL, zb), 6.0e4, 6.0e4, 2.5e5);

    WindDef wind;
    wind.groundLevel = 0.0;
    wind.topLevel = 18.20 + kParapetHeight;
    wind.xmin = 0;
    wind.xmax = kL;
    wind.ymin = 0;
    wind.ymax = kL;
    for (int floor = 0; floor <= 4; ++floor) {
        const StoreyDef& s = Storey(storeys, floor);
        const double above = floor == 4 ? kParapetHeight : Storey(storeys, floor + 1).height / 2;
        // The lines of action x = 15 and y = 15 leave the L at the inner facades of the wings.
        wind.storeys.push_back(
            {floor, s.height / 2, above, 0, kL, 0, kL, {0, 15}, {kW, 15}, {15, 0}, {15, kW}});
    }
    AddWindAndLoads(m, storeys, wind);

    AddCentres(m, storeys,
               {
                   {-1, {11.00, 11.00}, 900.0, {10.50, 10.50}, 1.2e7},
                   {0, {11.20, 10.90}, 720.0, {10.20, 10.40}, 3.1e6},
                   {1, {11.00, 11.05}, 690.0, {10.20, 10.40}, 2.9e6},
                   {2, {11.00, 11.05}, 690.0, {10.20, 10.40}, 2.9e6},
                   {3, {11.10, 11.00}, 695.0, {10.20, 10.40}, 2.9e6},
                   {4, {11.40, 10.80}, 560.0, {10.30, 10.50}, 2.6e6},
               });

    AddStoreyNames(m, storeys);
    m.SetPosName("Pos. 2 Aussteifung Bauteil A und B");
    m.SetProName("Grundschule am Schlo\xDFpark");
    m.SetValid(true);
}
