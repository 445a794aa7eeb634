// SystemSize: the scene box from the model, the program-type rules and the
// copy into the spot-elevation extent. No GL needed.

#include "BuildingTestSupport.h"

#include <gtest/gtest.h>

using btest::CTinyModel;

namespace {

// A box side that has taken in no point holds this value: +kBig for a minimum and -kBig for a
// maximum. The tests compare it with EXPECT_EQ, so it has to equal exactly what SystemSize stores.
constexpr double kBig = 3.4028234663852886e38;

// 42 is no expected side in these tests, so a side still at 42 shows that SystemSize did not write
// to it.
CGLRect3D Sentinel() {
    CGLRect3D b;
    b.xmin = b.xmax = b.ymin = b.ymax = b.zmin = b.zmax = 42.0;
    return b;
}

// A current entry is in scope throughout, so the two refusals come first from the missing model
// and then from a freshly built one.
TEST(SystemSize, WithoutModelOrStoreysTheBoxIsLeftAlone) {
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    CBuildDrawGL r;
    CGLRect3D box = Sentinel();
    EXPECT_FALSE(r.SystemSize(box));
    EXPECT_EQ(box.xmin, 42.0);
    CGLDrawDataEx m;
    r.SetBuildData(&m);
    EXPECT_FALSE(r.SystemSize(box));
    EXPECT_EQ(box.zmax, 42.0);
}

// The model does hold a slab, so only the missing entry can cause the refusal. Here the box is
// overwritten although the result is false, so a caller must not go on using its old box after a
// failure.
TEST(SystemSize, WithoutCurrentEntryTheBoxIsEmptied) {
    CCurrentEntryScope scope(nullptr);
    CTinyModel t;
    t.Slab(1, CTinyModel::Rect(0, 0, 5, 5, 3.0));
    CBuildDrawGL r;
    r.SetBuildData(&t.m);
    CGLRect3D box = Sentinel();
    EXPECT_FALSE(r.SystemSize(box));
    EXPECT_EQ(box.xmin, kBig);
    EXPECT_EQ(box.xmax, -kBig);
}

TEST(SystemSize, ProgramTypesStoreysAndElements) {
    struct Case {
        const char* name;
        EProg prg;
        bool slab, column, hideStorey;
        double zmin, zmax;
    } cases[] = {
        {"no elements", PRG_VENTRA, false, false, false, kBig, -kBig},
        {"no elements 30850", PRG_YDO, false, false, false, kBig, 0.75},
        {"slabs only: not lowered", PRG_VENTRA, true, false, false, 6.0, 6.0},
        {"a column lowers by the first storey's height", PRG_VENTRA, true, true, false, 3.0 - 3.0, 6.0},
        {"hidden storey still counts", PRG_VENTRA, true, true, true, 0.0, 6.0},
        {"30850: z max starts at 0.75", PRG_YDO, true, false, false, 6.0, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is declared before the scope that takes its address, so it is destroyed after
        // it.
        CDIDidiVOEntry entry(c.prg);
        CCurrentEntryScope scope(&entry);
        CTinyModel t;
        if (c.slab)
            t.Slab(2, CTinyModel::Rect(1, 2, 8, 9, 6.0));
        if (c.column)
            t.RoundColumn(1, 1, 12, -1, 0.3, 1);
        if (c.hideStorey)
            t.m.SetVisibilityFloor(1, false);
        CBuildDrawGL r;
        r.SetBuildData(&t.m);
        CGLRect3D box = Sentinel();
        // True is expected even for the rows without elements, so it does not mean that the box
        // encloses anything. In the first row zmin ends at kBig and zmax at -kBig.
        EXPECT_TRUE(r.SystemSize(box));
        EXPECT_EQ(box.zmin, c.zmin);
        EXPECT_EQ(box.zmax, c.zmax);
        // The column stands at x 12, y -1, outside the slab's 1..8 by 2..9, so these two sides can
        // only come from it. They equal its position exactly: the 0.3 passed to RoundColumn does
        // not widen the box.
        if (c.column) {
            EXPECT_EQ(box.xmax, 12.0);
            EXPECT_EQ(box.ymin, -1.0);
        }
        const CGLRect3D& spot = r.SpotElevation().Extent();
        EXPECT_EQ(spot.xmin, box.xmin);
        EXPECT_EQ(spot.zmax, box.zmax);
    }
}

TEST(SystemSize, WallsAndBeamsCountFoundationAndParapetsDoNot) {
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    CTinyModel t;
    t.Wall(2, 1, 1, 1, 2, 1.3, 1, 1);
    t.Beam(1, 1, -4, 3, 2, 0.3, 0.5, false);
    t.Parapet(2, 1, 0, 30, 0, 0.2, 1.0, 1);
    // The foundation outline reaches 50 to every side and down to z -10. If it counted, all sides
    // checked below except zmax would change.
    t.m.BasementData().VecPolys().push_back(CTinyModel::Rect(-50, -50, 50, 50, -10));
    CBuildDrawGL r;
    r.SetBuildData(&t.m);
    CGLRect3D box;
    ASSERT_TRUE(r.SystemSize(box));
    EXPECT_EQ(box.xmin, -4.0);
    EXPECT_EQ(box.xmax, 3.0);
    EXPECT_EQ(box.ymin, 1.0);
    EXPECT_EQ(box.ymax, 2.0);
    EXPECT_EQ(box.zmin, 3.0 - 3.0); // beam axis at 3, lowered by the first storey's height for the wall
    EXPECT_EQ(box.zmax, 6.0);
}

// The preset tells the rules apart. Program 30850 replaces 0.5 by a storey 0 thickness of 0.35 but
// keeps it when that thickness is 0. A building with supports keeps 0.5 and takes a size from the
// slabs only when the preset is 0.
TEST(SystemSize, SupportSizeFromTheSlabsForProgram30850AndModelsWithSupports) {
    // The tiny model's own storeys 1 and 2 have 0.2 slabs; storey 0 is added
    // with the thickness of the case when it is above -1.
    struct Case {
        const char* name;
        EProg prg;
        double thickness;
        bool supports;
        double preset;
        double expected;
    } cases[] = {
        {"30850: storey 0", PRG_YDO, 0.35, false, 0.5, 0.35},
        {"30850: storey 0 without thickness", PRG_YDO, 0.0, false, 0.5, 0.5},
        {"building without supports keeps its size", PRG_VENTRA, 0.35, false, 0.5, 0.5},
        {"building with supports: storey 0", PRG_VENTRA, 0.35, true, 0.0, 0.35},
        {"building with supports: a size set before stays", PRG_VENTRA, 0.35, true, 0.5, 0.5},
        {"building with supports, no storey 0: the lowest storey", PRG_VENTRA, -1.0, true, 0.0, 0.2},
        {"building with supports: at least a fiftieth of the largest side", PRG_VENTRA, 0.35, true, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDIDidiVOEntry entry(c.prg);
        CCurrentEntryScope scope(&entry);
        CTinyModel t;
        if (c.thickness > -1.0) {
            CGLFloorParam zero;
            zero.FloorNum = 0;
            zero.PltThick = c.thickness;
            t.m.FloorParam().push_back(zero);
        }
        if (c.supports)
            t.m.VecSupports().push_back(CGLSupport());
        // Only the last row gets a slab. Its largest side is 50, and 50 / 50 = 1.0 exceeds the
        // 0.35 thickness, so the lower bound decides.
        if (c.expected == 1.0)
            t.Slab(2, CTinyModel::Rect(0, 0, 50, 10, 6.0));
        CBuildDrawGL r;
        // This has to come before SystemSize, whose result depends on the size already set.
        r.SetSupportSize(c.preset);
        r.SetBuildData(&t.m);
        CGLRect3D box;
        EXPECT_TRUE(r.SystemSize(box));
        EXPECT_EQ(r.SupportSize(), c.expected);
    }
}

} // namespace
