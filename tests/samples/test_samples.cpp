// The sample buildings: each is a complete, consistent model with every element kind, load and
// wind record the viewer shows, at plausible positions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "geometry/GeoTools.h"
#include "model/ModelInvariants.h"
#include "samples/SampleBuildings.h"
#include "samples/SampleSummary.h"

namespace {

// Checks the finished sample models from the outside: each test builds its building afresh through
// Build and compares geometry, numbering, loads and wind data with the model's own storey table.
// The parameterised tests run once for each entry of SampleNames(), while two plain tests cover
// the name list and the lookup by name. No model is shared between tests, so their order does not
// matter. Where two whole models must be equal, the text from SummarizeModel stands in for them.
// Several tests also count what their loops met, so that an empty list cannot pass unnoticed.
constexpr double kEps = 1e-9;

// Uses EXPECT because the ASSERT macros only work in functions returning void. A failed build is
// therefore reported under the sample's name, and the caller still goes on with whatever the model
// holds.
CGLDrawDataEx Build(const std::string& name) {
    CGLDrawDataEx m;
    EXPECT_TRUE(BuildSample(name, m)) << name;
    return m;
}

// Box of all slab outlines, the building's plan extent.
CGLRect3D PlanBox(const CGLDrawDataEx& m) {
    CGLRect3D box;
    // The first usable outline seeds the box, so the values of a default-constructed box never
    // enter the minimum and maximum. Outlines spanning x 0 to 10 and -2 to 8 give -2 to 10. Slabs
    // whose outline PolySize rejects are skipped.
    bool first = true;
    for (const CGLPlateData& p : m.PlateData()) {
        CGLRect3D b;
        if (!CGeoTools::PolySize(p.OuterPoly(), b)) {
            continue;
        }
        if (first) {
            box = b;
            first = false;
        }
        box.xmin = std::min(box.xmin, b.xmin);
        box.xmax = std::max(box.xmax, b.xmax);
        box.ymin = std::min(box.ymin, b.ymin);
        box.ymax = std::max(box.ymax, b.ymax);
    }
    return box;
}

// Tests against the bounding box and not the slab outline, so a point in the recess of an L-shaped
// plan counts as inside. Points on the edge pass as well.
bool InPlan(const CGLRect3D& box, const CGLPoint3D& p) {
    return p.x >= box.xmin - kEps && p.x <= box.xmax + kEps && p.y >= box.ymin - kEps &&
           p.y <= box.ymax + kEps;
}

bool AllAtLevel(const CGLPoly3D& poly, double z) {
    for (const CGLPoint3D& p : poly.VecPoly()) {
        if (std::fabs(p.z - z) > kEps) {
            return false;
        }
    }
    // An empty polygon fails here; the loop alone would accept it without having looked at a
    // point.
    return poly.size() > 0;
}

bool IsClosed(const CGLPoly3D& poly) {
    // A closed polygon repeats its first point at the end, so a triangle has 4 points. The size
    // test comes first and keeps the index size() - 1 from wrapping on an empty polygon.
    return poly.size() >= 4 && poly[0] == poly[poly.size() - 1];
}

class SampleTest : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST(SampleBuildings, NamesAreKnownAndUnknownNamesLeaveTheModelAlone) {
    const std::vector<std::string> names = SampleNames();
    // One name is needed for front() below, and a second one so that the rebuild test has another
    // building to fill its model with first.
    ASSERT_GE(names.size(), 2u);
    // The set drops duplicates, so equal sizes mean that the names are unique.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    CGLDrawDataEx m = Build(names.front());
    // Taken before the failing calls, so that a partial clear or refill by either of them would
    // show as a difference.
    const std::string before = SummarizeModel(m);
    EXPECT_FALSE(BuildSample("no such building", m));
    EXPECT_FALSE(BuildSample("", m));
    EXPECT_EQ(SummarizeModel(m), before);
    EXPECT_TRUE(m.IsValid());
}

TEST(SampleBuildings, ListHoldsEverySampleBuilt) {
    const std::vector<CSampleBuilding> all = SampleBuildings();
    const std::vector<std::string> names = SampleNames();
    // Must stop on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(all.size(), names.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].name, names[i]);
        EXPECT_EQ(SummarizeModel(all[i].model), SummarizeModel(Build(names[i])));
    }
}

TEST_P(SampleTest, SatisfiesTheModelInvariants) {
    const CGLDrawDataEx m = Build(GetParam());
    std::string why;
    EXPECT_TRUE(CheckModelInvariants(m, &why)) << why;
    EXPECT_TRUE(m.IsValid());
    EXPECT_EQ(m.PrgKey(), 30745u);
    EXPECT_LE(m.FloorLower(), -1);
    EXPECT_GE(m.FloorUpper(), 4);
    // Storeys stack: each slab top lies one storey height above the one below.
    for (std::size_t i = 1; i < m.FloorParam().size(); ++i) {
        const CGLFloorParam& below = m.FloorParam()[i - 1];
        const CGLFloorParam& f = m.FloorParam()[i];
        // A storey's height is measured from the slab top below up to its own slab top: a top at
        // 0.0 below and a height of 3.0 put this one at 3.0. This relies on the storey table
        // running from bottom to top.
        EXPECT_NEAR(f.OKD - below.OKD, f.Height, kEps) << "storey " << f.FloorNum;
        EXPECT_GT(f.PltThick, 0.1);
        EXPECT_LT(f.PltThick, 0.5);
        EXPECT_GT(f.Height, 2.2);
        EXPECT_LT(f.Height, 4.5);
    }
    EXPECT_FALSE(m.PosName().empty());
    EXPECT_FALSE(m.ProName().empty());
}

TEST_P(SampleTest, HasEveryElementKind) {
    const CGLDrawDataEx m = Build(GetParam());
    int concreteWalls = 0, masonryWalls = 0, nonLoadBearingWalls = 0;
    for (const CGLPierData& w : m.PierData()) {
        concreteWalls += w.GetMatTyp() == 1;
        masonryWalls += w.GetMatTyp() == 6;
        // Bit 2 marks a wall as non-load-bearing whatever its material, so one wall can raise two
        // of the counters. A control value of 3 has the bit set, a value of 1 does not.
        nonLoadBearingWalls += (w.Ctrl() & 2) != 0;
    }
    EXPECT_GT(concreteWalls, 0);
    EXPECT_GT(masonryWalls, 0);
    EXPECT_GT(nonLoadBearingWalls, 0);

    std::set<int> sections;
    for (const CGLColumnData& c : m.ColumnData()) {
        sections.insert(c.GetCrossTyp());
        // The section type is held by the column and by its cross-section geometry; both must
        // agree.
        EXPECT_EQ(c.GetCrossGeo().Type(), c.GetCrossTyp());
        if (c.GetCrossTyp() == 55) {
            EXPECT_GT(c.GetRadius(), c.GetRadiusInn());
            EXPECT_GT(c.GetRadiusInn(), 0.0);
        } else if (c.GetCrossTyp() == 12) {
            // For a round column d0 is the diameter, so a d0 of 0.5 needs a radius of 0.25.
            EXPECT_NEAR(c.GetRadius(), c.GetCross_d0() / 2, kEps);
        } else if (c.GetCrossTyp() == 50) {
            EXPECT_GT(c.GetCross_b0(), 0.0);
            EXPECT_GT(c.GetCross_d0(), 0.0);
        }
    }
    // Compares the exact set, so a sample that brings in a further column section fails here until
    // the set is extended.
    EXPECT_EQ(sections, (std::set<int>{12, 50, 55})) << "round, rectangular and hollow round columns";

    // Type 51 counts as upstand and every other beam type as downstand.
    int upstand = 0, downstand = 0;
    for (const CGLBeamData& b : m.BeamData()) {
        (b.GetCrossTyp() == 51 ? upstand : downstand)++;
        EXPECT_EQ(b.GetMatTyp(), 1) << "only concrete beams are drawn";
        EXPECT_GE(b.SizeBeamAxisPoly(), 2u);
        EXPECT_TRUE(IsClosed(b.GetBeamCrossPoly()));
    }
    EXPECT_GT(upstand, 0);
    EXPECT_GT(downstand, 0);

    EXPECT_FALSE(m.VecParapetData().empty());
    for (const CGLParapetData& p : m.VecParapetData()) {
        EXPECT_GE(p.SizeParapetAxisPoly(), 2u);
        EXPECT_TRUE(p.GetMatTyp() == 1 || p.GetMatTyp() == 6);
    }

    int openings = 0;
    for (const CGLPlateData& p : m.PlateData()) {
        openings += p.Size_InnerPolys();
    }
    EXPECT_GT(openings, 0);

    std::set<DWORD> jointTypes;
    for (const CGLJointData& j : m.JointData()) {
        // The whole control value serves as the joint type, so the samples need joints with at
        // least two different values.
        jointTypes.insert(j.Ctrl());
        EXPECT_GE(j.SizeAxisPoly(), 2u);
        EXPECT_GT(j.Radius(), 0.0);
    }
    EXPECT_GE(jointTypes.size(), 2u);

    EXPECT_FALSE(m.VecSupports().empty());
}

TEST_P(SampleTest, FreeListsNameExistingElements) {
    const CGLDrawDataEx m = Build(GetParam());
    ASSERT_TRUE(m.DoFreeWallsExist());
    ASSERT_TRUE(m.DoFreeColumnsExist());
    ASSERT_FALSE(m.VecFreeWalls().empty());
    ASSERT_FALSE(m.VecFreeColumns().empty());
    for (DWORD n : m.VecFreeWalls()) {
        // Counts all matches instead of stopping at the first, so a number carried by two walls
        // gives 2 and fails just like a missing one.
        int found = 0;
        for (const CGLPierData& w : m.PierData()) {
            found += w.GetPierNumber() == n;
        }
        EXPECT_EQ(found, 1) << "free wall " << n;
        EXPECT_TRUE(m.ChkFreeWall(n));
    }
    for (DWORD n : m.VecFreeColumns()) {
        int found = 0;
        for (const CGLColumnData& c : m.ColumnData()) {
            found += c.GetColumnNumber() == n;
        }
        EXPECT_EQ(found, 1) << "free column " << n;
    }
    // Numbers are unique per kind, so that number-based edits hit one element only.
    std::set<DWORD> walls, columns, beams, parapets, joints;
    for (const CGLPierData& w : m.PierData()) {
        // insert().second is false when the number is already in the set. Each kind has its own
        // set, so a wall and a column may share a number.
        EXPECT_TRUE(walls.insert(w.GetPierNumber()).second);
    }
    for (const CGLColumnData& c : m.ColumnData()) {
        EXPECT_TRUE(columns.insert(c.GetColumnNumber()).second);
    }
    for (const CGLBeamData& b : m.BeamData()) {
        EXPECT_TRUE(beams.insert(b.GetBeamNumber()).second);
    }
    for (const CGLParapetData& p : m.VecParapetData()) {
        EXPECT_TRUE(parapets.insert(p.GetParapetNumber()).second);
    }
    for (const CGLJointData& j : m.JointData()) {
        EXPECT_TRUE(joints.insert(j.Num()).second);
    }
}

TEST_P(SampleTest, ElementsStandAtTheirStoreyInsideThePlan) {
    const CGLDrawDataEx m = Build(GetParam());
    const CGLRect3D plan = PlanBox(m);
    // A real building: tens of metres, not millimetres or kilometres.
    EXPECT_GT(plan.xmax - plan.xmin, 8.0);
    EXPECT_LT(plan.xmax - plan.xmin, 100.0);
    EXPECT_GT(plan.ymax - plan.ymin, 8.0);
    EXPECT_LT(plan.ymax - plan.ymin, 100.0);

    for (const CGLPlateData& p : m.PlateData()) {
        const double okd = m.GetOKD(p.GetFloorNumber());
        EXPECT_TRUE(IsClosed(p.OuterPoly()));
        EXPECT_TRUE(AllAtLevel(p.OuterPoly(), okd)) << "slab of storey " << p.GetFloorNumber();
        CGLPoint3D centre;
        // The result is taken by magnitude, so an outline that yields a negative value is judged
        // by its size alone.
        EXPECT_GT(std::fabs(CGeoTools::CenterOfMass(p.OuterPoly(), centre)), 50.0);
        for (int i = 0; i < p.Size_InnerPolys(); ++i) {
            EXPECT_TRUE(IsClosed(p.InnerPoly(i)));
            EXPECT_TRUE(AllAtLevel(p.InnerPoly(i), okd));
            EXPECT_TRUE(CGeoTools::IsWithin(p.OuterPoly(), p.InnerPoly(i))) << "opening " << i;
        }
    }
    for (const CGLPierData& w : m.PierData()) {
        // Without this a wall with no outline would pass, since the loop below would not run.
        ASSERT_GT(w.PolysVectorSize(), 0u);
        for (int i = 0; i < static_cast<int>(w.PolysVectorSize()); ++i) {
            EXPECT_TRUE(IsClosed(w[i]));
            // Wall outlines are stored at the slab top of their storey, not at the foot of the
            // wall.
            EXPECT_TRUE(AllAtLevel(w[i], m.GetOKD(w.GetFloorNumber()))) << "wall " << w.GetPierNumber();
            for (const CGLPoint3D& pt : w[i].VecPoly()) {
                EXPECT_TRUE(InPlan(plan, pt)) << "wall " << w.GetPierNumber();
            }
        }
    }
    for (const CGLColumnData& c : m.ColumnData()) {
        EXPECT_NEAR(c.GetCenterPnt().z, m.GetOKD(c.GetFloorNumber()), kEps)
            << "column " << c.GetColumnNumber();
        EXPECT_TRUE(InPlan(plan, c.GetCenterPnt())) << "column " << c.GetColumnNumber();
    }
    for (const CGLBeamData& b : m.BeamData()) {
        // The stored beam axis lies at slab top level; the offset to the middle of the section is
        // kept apart in GetDistAxisOKD, checked below.
        EXPECT_TRUE(AllAtLevel(b.GetBeamAxisPoly(), m.GetOKD(b.GetFloorNumber())));
    }
    // The painters centre beam and parapet sections on the axis: beams are placed by their axis
    // distance, parapets stand on the slab with their axis at half their height.
    for (const CGLBeamData& b : m.BeamData()) {
        CGLRect3D box;
        ASSERT_TRUE(CGeoTools::PolySize(b.GetBeamCrossPoly(), box));
        // The section's y extent is its depth. A section from -0.25 to 0.25 is 0.5 deep and needs
        // an axis distance of -0.25, which puts its top edge level with the slab top.
        EXPECT_NEAR(b.GetDistAxisOKD(), -(box.ymax - box.ymin) / 2, kEps) << "beam " << b.GetBeamNumber();
    }
    for (const CGLParapetData& p : m.VecParapetData()) {
        CGLRect3D box;
        ASSERT_TRUE(CGeoTools::PolySize(p.GetParapetCrossPoly(), box));
        // Here the offset is part of the axis points themselves: a parapet 1.0 high on a slab top
        // at 3.0 has its axis at 3.5.
        EXPECT_TRUE(
            AllAtLevel(p.GetParapetAxisPoly(), m.GetOKD(p.GetFloorNumber()) + (box.ymax - box.ymin) / 2))
            << "parapet " << p.GetParapetNumber();
    }
}

TEST_P(SampleTest, ThickerRegionReachesBelowItsOpening) {
    CGLDrawDataEx m = Build(GetParam());
    int thicker = 0;
    int linked = 0;
    for (const CGLThickData& t : m.VecThickData()) {
        const int storey = t.GetFloorNumber();
        for (std::size_t r = 0; r < t.SizeRegions(); ++r) {
            const CGLThickRegion& region = t.ThickPoly(r);
            EXPECT_TRUE(AllAtLevel(region.Poly(), m.GetOKD(storey)));
            // The margin keeps a region of the slab's own thickness from counting as thicker
            // through rounding.
            thicker += region.Thick() > m.GetPltThick(storey) + 1e-6;
            if (region.Ctrl() == 0) {
                continue;
            }
            for (DWORD opening : region.VecOpenings()) {
                ++linked;
                // The slab painter's path: the opening's underside is lowered to the region's.
                const DWORD slab = m.ChkPlatekDataInFloor(storey);
                // All bits set is the result for a storey without a slab, so stop before it is
                // used as a slab index.
                ASSERT_NE(slab, 0xFFFFFFFFu);
                CGLPoly3D top, bottom;
                ASSERT_TRUE(m.OuterOrInnerPolys(slab, ePolyInner, top, bottom, opening));
                // Returns the index of the region that applied and changes the bottom polygon in
                // place, so the height check has to follow this call. With a slab top at 3.0 and a
                // region 0.4 thick, the underside ends at 2.6.
                EXPECT_EQ(m.AdjustPolyToThickBottomEdge(bottom, storey, opening), r);
                EXPECT_NEAR(bottom[0].z, m.GetOKD(storey) - region.Thick(), 1e-9);
            }
        }
    }
    EXPECT_GT(thicker, 0);
    EXPECT_GT(linked, 0);
}

TEST_P(SampleTest, FoundationHasAHoleCutOutOfItsSlab) {
    const CGLDrawDataEx m = Build(GetParam());
    const CGLBasementData& f = m.BasementData();
    const int polys = static_cast<int>(f.VecPolys().size());
    // One polygon for the slab and one for the hole are the least that can work. VecIdxInn holds
    // indices into VecPolys.
    ASSERT_GE(polys, 2);
    ASSERT_FALSE(f.VecIdxInn().empty());
    EXPECT_GT(f.Height(), 0.0);
    EXPECT_GE(f.SizeLowerPolys(), 1);
    for (int hole : f.VecIdxInn()) {
        ASSERT_LT(hole, polys);
        bool cutOut = false;
        // Each dependency names a polygon by its index in Id and lists the polygons cut out of it.
        // A hole must appear in at least one such list and lie within every polygon that lists it.
        for (const CObjectDependency& d : f.VecObjDependency()) {
            ASSERT_GE(d.Id(), 0);
            ASSERT_LT(d.Id(), polys);
            for (long dep : d.VecDependency()) {
                if (dep == hole) {
                    cutOut = true;
                    EXPECT_TRUE(CGeoTools::IsWithin(f.VecPolys()[static_cast<std::size_t>(d.Id())],
                                                    f.VecPolys()[static_cast<std::size_t>(hole)]));
                }
            }
        }
        EXPECT_TRUE(cutOut) << "hole " << hole;
    }
    // The base slab lies under the lowest storey.
    EXPECT_NEAR(f.OKF(), m.GetOKD(m.FloorLower()) - m.GetHeight(m.FloorLower()), kEps);
}

TEST_P(SampleTest, LoadsAndWindAgree) {
    const CGLDrawDataEx m = Build(GetParam());
    std::map<DWORD, std::string> cases;
    for (const CHorLoadData& h : m.VecHorLoadData()) {
        // The cast gives a signed storey, so that basement storey -1 compares correctly with the
        // floor range.
        const int storey = static_cast<int>(h.FloorNum());
        ASSERT_GE(storey, m.FloorLower());
        ASSERT_LE(storey, m.FloorUpper());
        EXPECT_FALSE(h.LCName().empty());
        // emplace keeps an entry that is already there, so the iterator leads to the first name
        // seen for this load case and the next line compares against it.
        auto [it, added] = cases.emplace(h.LCNum(), h.LCName());
        EXPECT_EQ(it->second, h.LCName()) << "one name per load case";
        EXPECT_NEAR(h.OKD(), m.GetOKD(storey), kEps);
        EXPECT_NEAR(h.FloorH(), m.GetHeight(storey), kEps);
        // Floor names are stored in slab order, hence the lookup through the slab index of the
        // storey.
        EXPECT_EQ(h.FloorName(), m.FloorNames()[m.ChkPlatekDataInFloor(storey)]);
        // Each load acts in one direction and is tied to the slab edge in that direction.
        const bool inX = std::fabs(h.Hx()) > 1e-6;
        const bool inY = std::fabs(h.Hy()) > 1e-6;
        // Fails when both components act and also when neither does.
        EXPECT_NE(inX, inY);
        EXPECT_EQ(h.SlabPointX().Valid(), inX);
        EXPECT_EQ(h.SlabPointY().Valid(), inY);
        // The force equals what the storey's wind stripes of that load case collect.
        double collected = 0.0;
        for (const CWindStripeGL& s : m.VecWindStripe()) {
            if (s.NumLC() == h.LCNum() && s.FloorNum() == storey) {
                // Force is pressure times stripe height times width: 0.8 on a stripe 3.0 high and
                // 12.0 wide adds 28.8.
                collected += s.Pressure() * s.Height() * s.W();
            }
        }
        // The sign of the load only gives its direction, while the stripes add up as positive
        // amounts, so magnitudes are compared. The tolerance is wider than kEps to allow for
        // rounded forces.
        EXPECT_NEAR(std::fabs(inX ? h.Hx() : h.Hy()), collected, 0.01);
    }
    EXPECT_GE(cases.size(), 2u);

    std::set<DWORD> gradationDirections;
    for (const CWindPressureGL& w : m.VecWindPressure()) {
        gradationDirections.insert(w.Ctrl());
        EXPECT_GE(w.Ctrl(), 1u);
        EXPECT_LE(w.Ctrl(), 4u);
        // The case numbers were collected from the horizontal loads above, so that loop has to
        // come first.
        EXPECT_TRUE(cases.count(w.NumLC()));
        const auto& levels = w.VecWindPressureLevel();
        ASSERT_GE(levels.size(), 2u);
        for (std::size_t k = 1; k < levels.size(); ++k) {
            EXPECT_GT(levels[k].Height(), levels[k - 1].Height());
        }
        // Leaves the topmost level out of the pressure range. Writing k + 1 on the left avoids an
        // unsigned wrap, which size() - 1 would give for an empty list.
        for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
            EXPECT_GT(levels[k].Pressure(), 0.3);
            EXPECT_LT(levels[k].Pressure(), 3.0);
        }
        EXPECT_GT(w.RefLine().length(true), 5.0);
    }
    EXPECT_GE(gradationDirections.size(), 2u);

    std::set<DWORD> stripeDirections;
    for (const CWindStripeGL& s : m.VecWindStripe()) {
        stripeDirections.insert(s.Ctrl());
        EXPECT_TRUE(cases.count(s.NumLC()));
        EXPECT_GE(s.FloorNum(), m.FloorLower());
        EXPECT_LE(s.FloorNum(), m.FloorUpper());
        EXPECT_LE(s.CtrlPos(), 3u);
        EXPECT_GT(s.Height(), 1e-6);
        EXPECT_GT(s.CoordEnd(), s.CoordBegin());
        // The width is stored besides the two coordinates, and the force sum above relies on it.
        EXPECT_NEAR(s.W(), s.CoordEnd() - s.CoordBegin(), kEps);
    }
    EXPECT_GE(stripeDirections.size(), 2u);
}

TEST_P(SampleTest, CentresAndNamesForEveryStorey) {
    CGLDrawDataEx m = Build(GetParam());
    std::set<int> storeys;
    for (const CFMSCentres& c : m.VecFMSCentres()) {
        EXPECT_TRUE(storeys.insert(c.FloorNum()).second) << "one record per storey";
        EXPECT_NEAR(c.PtCenterM().z, m.GetOKD(c.FloorNum()), kEps);
        EXPECT_GT(c.FloorMass(), 10.0);
        EXPECT_GT(c.FloorStiffness(), 0.0);
        EXPECT_FALSE(c.FloorName().empty());
    }
    // Both end storeys count: -1 to 4 gives 4 - (-1) + 1 = 6 records.
    EXPECT_EQ(storeys.size(), static_cast<std::size_t>(m.FloorUpper() - m.FloorLower() + 1));

    // One name per slab, Windows-1252.
    ASSERT_EQ(m.FloorNames().size(), m.PlateData().size());
    bool eightBit = false;
    for (const std::string& n : m.FloorNames()) {
        EXPECT_FALSE(n.empty());
        // The bytes are read as unsigned because plain char may be signed, and then no value would
        // reach 0x80.
        for (unsigned char ch : n) {
            eightBit |= ch >= 0x80;
        }
    }
    EXPECT_TRUE(eightBit);
    // 0xDF is the sharp s in Windows-1252.
    EXPECT_EQ(m.FloorNames()[m.ChkPlatekDataInFloor(0)], "Erdgescho\xDF");

    // Every slab outline gives its projection centres.
    ASSERT_TRUE(m.SetDataProjectionCenters());
    ASSERT_EQ(m.ProjectionCentersMgr().size(), m.SizePlateData());
    // The projection centres must come in the same order as the slabs, one for one.
    for (int i = 0; i < m.SizePlateData(); ++i) {
        EXPECT_EQ(m.ProjectionCentersMgr().VecProjectionCenters()[static_cast<std::size_t>(i)].FloorNum(),
                  m.GetPlateData(i).GetFloorNumber());
    }
}

TEST_P(SampleTest, RebuildingGivesTheSameModel) {
    const std::string name = GetParam();
    const std::string fresh = SummarizeModel(Build(name));
    // Refill a model that held another building, with hidden elements and projection centres.
    CGLDrawDataEx m;
    // Each build replaces the one before, so the model ends up holding the last sample other than
    // the one under test.
    for (const std::string& other : SampleNames()) {
        if (other != name) {
            ASSERT_TRUE(BuildSample(other, m));
        }
    }
    m.SetDataProjectionCenters();
    // Leaves a hidden storey behind, which the next build must clear along with the projection
    // centres.
    m.SetVisibilityFloor(1, false);
    ASSERT_TRUE(BuildSample(name, m));
    EXPECT_EQ(SummarizeModel(m), fresh);
    EXPECT_TRUE(m.VecHideFloor().empty());
    EXPECT_TRUE(m.ProjectionCentersMgr().empty());
    // Building over the same sample shows up any list that is appended to instead of replaced.
    ASSERT_TRUE(BuildSample(name, m));
    EXPECT_EQ(SummarizeModel(m), fresh);
}

TEST_P(SampleTest, SummaryShowsNamesInUtf8) {
    const std::string text = SummarizeModel(Build(GetParam()));
    // The sharp s is the single byte DF in the model and becomes the pair C3 9F in the summary.
    EXPECT_NE(text.find("Erdgescho\xC3\x9F"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Wind in +x-Richtung\""), std::string::npos) << text;
    // Fixes the storey range for every sample, where the invariants test only sets its least
    // extent.
    EXPECT_NE(text.find("storeys -1 to 4"), std::string::npos) << text;
    EXPECT_EQ(text.find('\xDF'), std::string::npos) << "no raw Windows-1252 bytes";
}

// The names come from the library's own list, so a newly added sample runs through all
// parameterised tests without a change here.
INSTANTIATE_TEST_SUITE_P(All, SampleTest, ::testing::ValuesIn(SampleNames()));
