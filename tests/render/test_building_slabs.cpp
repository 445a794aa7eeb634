// Slabs (openings, thickness regions, steps) and the foundation, on small
// hand-made models: pixels from above, and GL feedback for the faces a view
// from above cannot show.

#include "BuildingTestSupport.h"
#include "RenderTestSupport.h"
#include "render/building/BuildDrawGL_BuildingUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using btest::B;
using btest::CBuildingScene;
using btest::CTinyModel;
using btest::G;
using btest::kWhite;
using btest::R;

namespace {

bool IsColour(std::uint32_t p, int r, int g, int b, int tol = 3) {
    return std::abs(R(p) - r) <= tol && std::abs(G(p) - g) <= tol && std::abs(B(p) - b) <= tol;
}

CGLPoly3D Reversed(CGLPoly3D p) {
    p.reverse();
    return p;
}

class SlabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Ok());
        scene.SetModel(&t.m);
    }
    void Top() {
        scene.LookOrtho(btest::TinyBox(), 'z');
        scene.Draw();
    }
    // Feedback polygons of grey-0.75 faces whose window y values (front view:
    // model z) include both levels. GL hands each quad back as two triangles.
    int GreyFacesBetween(double z1, double z2) {
        scene.LookOrtho(btest::TinyBox(), 'y');
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.Camera();
        int wx = 0, wy1 = 0, wy2 = 0;
        scene.Project(5, 5, z1, wx, wy1);
        scene.Project(5, 5, z2, wx, wy2);
        const int h = scene.Ctx().Height();
        const auto prims = rtest::RecordFeedback([&] { scene.r.DrawBuilding(); });
        int n = 0;
        for (const rtest::FbPrimitive& p : prims) {
            if (p.token != GL_POLYGON_TOKEN)
                continue;
            bool grey = true, at1 = false, at2 = false;
            for (const rtest::FbVertex& v : p.vertices) {
                grey = grey && std::fabs(v.r - 0.75) < 0.01 && std::fabs(v.g - 0.75) < 0.01;
                const double y = h - 1 - v.y;
                at1 = at1 || std::fabs(y - wy1) < 1.5;
                at2 = at2 || std::fabs(y - wy2) < 1.5;
            }
            n += grey && at1 && at2;
        }
        return n;
    }

    CTinyModel t;
    CBuildingScene scene{320, 320};
};

TEST_F(SlabTest, OpeningsAreCutWhicheverWayTheyRun) {
    const double z = CTinyModel::Okd(1);
    const CGLPoly3D opening = CTinyModel::Rect(4, 4, 6, 6, z);
    for (const CGLPoly3D& o : {opening, Reversed(opening)}) {
        t.m.PlateData().clear();
        t.Slab(1, CTinyModel::Rect(1, 1, 9, 9, z), {o});
        Top();
        EXPECT_TRUE(IsColour(scene.At(2.5, 2.5, z), 163, 172, 199)) << std::hex << scene.At(2.5, 2.5, z);
        EXPECT_EQ(scene.At(5, 5, z), kWhite);
    }
}

TEST_F(SlabTest, OpeningOutsideTheSlabBoxIsNotCutButItsWallsAreDrawn) {
    const double z = CTinyModel::Okd(1);
    t.Slab(1, CTinyModel::Rect(1, 1, 9, 9, z), {CTinyModel::Rect(8, 4, 9.5, 6, z)});
    Top();
    EXPECT_TRUE(IsColour(scene.At(8.5, 5, z), 163, 172, 199)) << "filled over the opening";
    EXPECT_EQ(GreyFacesBetween(z, z - 0.2), 2 * 8) << "slab edge and opening walls";
    t.m.PlateData().clear();
    t.Slab(1, CTinyModel::Rect(1, 1, 9, 9, z));
    EXPECT_EQ(GreyFacesBetween(z, z - 0.2), 2 * 4) << "the slab edge alone";
}

TEST_F(SlabTest, ThicknessRegionsAreCutOutAndShowTheirSteps) {
    const double z = CTinyModel::Okd(1);
    t.Slab(1, CTinyModel::Rect(1, 1, 9, 9, z));
    CGLThickData thick(1);
    CGLThickRegion thin;
    thin.SetThick(0.1); // thinner than the 0.2 slab: a step at the underside
    thin.Poly() = Reversed(CTinyModel::Rect(2, 2, 4, 4, z));
    thick.AppendThickRegion(thin);
    CGLThickRegion thicker;
    thicker.SetThick(0.4);
    thicker.Poly() = Reversed(CTinyModel::Rect(6, 6, 8, 8, z));
    thick.AppendThickRegion(thicker);
    t.m.VecThickData().push_back(thick);

    Top();
    EXPECT_TRUE(IsColour(scene.At(3, 3, z), 119, 133, 172)) << std::hex << scene.At(3, 3, z);
    EXPECT_TRUE(IsColour(scene.At(7, 7, z), 119, 133, 172));
    EXPECT_TRUE(IsColour(scene.At(5, 5, z), 163, 172, 199));
    EXPECT_EQ(GreyFacesBetween(z - 0.1, z - 0.2), 2 * 4) << "the thin region's step, four sides";
    EXPECT_EQ(GreyFacesBetween(z, z - 0.4), 2 * 4) << "the thick region's side faces";

    // Regions off: still cut out of the slab, so the slab shows holes there.
    scene.r.StateUnit().SetPltThick(false);
    Top();
    EXPECT_EQ(scene.At(7, 7, z), kWhite);
    EXPECT_TRUE(IsColour(scene.At(5, 5, z), 163, 172, 199));
}

TEST_F(SlabTest, FoundationLowerAndOtherPolygonsWithHoles) {
    CGLBasementData& f = t.m.BasementData();
    f.SetHeight(1.0);
    f.VecPolys().push_back(CTinyModel::Rect(1, 1, 7, 9, 0.0));   // 0: lower, material 1
    f.VecPolys().push_back(CTinyModel::Rect(3, 3, 5, 5, 0.0));   // 1: the hole of 0
    f.VecPolys().push_back(CTinyModel::Rect(8, 1, 9.5, 3, 0.0)); // 2: a pad, material 4
    f.SetSizeLowerPolys(1);
    CObjectDependency dep(0);
    dep.VecDependency() = {1, 99}; // an index beyond the list is ignored
    f.VecObjDependency().push_back(dep);
    f.VecIdxInn() = {1};

    Top();
    EXPECT_TRUE(IsColour(scene.At(2, 2, 0), 160, 170, 193)) << std::hex << scene.At(2, 2, 0);
    EXPECT_EQ(scene.At(4, 4, 0), kWhite) << "the hole, uncapped";
    EXPECT_TRUE(IsColour(scene.At(9, 2, 0), 160, 170, 193)) << "the pad's top face";

    // From the front the lower polygon's mantle is concrete, the pad's material 4.
    scene.LookOrtho(btest::TinyBox(), 'y');
    scene.Draw();
    const std::uint32_t concrete = scene.At(4, 1, -0.5), pad = scene.At(8.75, 1, -0.5);
    EXPECT_GT(B(concrete), R(concrete)) << std::hex << concrete;
    EXPECT_GT(R(pad), G(pad) + 40) << std::hex << pad;

    scene.r.StateUnit().SetBasement(false);
    Top();
    EXPECT_EQ(scene.At(2, 2, 0), kWhite);
}

// A foundation polygon's holes come from its first dependency entry, each
// polygon once, whatever the list repeats (a damaged file named one polygon
// thousands of times and kept the tessellator busy for seconds).
TEST(FoundationHoles, EachNamedPolygonOnceInTheFirstEntrysOrder) {
    CGLBasementData f;
    for (int k = 0; k < 4; ++k)
        f.VecPolys().push_back(CTinyModel::Rect(k, 0, k + 0.5, 1, 0.0));
    std::vector<std::int32_t> repeated(5000, 2);
    repeated.push_back(1);
    const struct Case {
        const char* name;
        std::vector<std::int32_t> list;
        std::vector<int> holes; // which polygons, in order
    } cases[] = {
        {"plain", {1, 3}, {1, 3}},
        {"outside the list", {-1, 99, 2}, {2}},
        {"repeated", repeated, {2, 1}},
        {"itself, twice", {0, 0}, {0}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.VecObjDependency().clear();
        CObjectDependency dep(0);
        dep.VecDependency() = c.list;
        f.VecObjDependency().push_back(dep);
        CObjectDependency later(0); // only the first entry counts
        later.VecDependency() = {3};
        f.VecObjDependency().push_back(later);
        const std::vector<CGLPoly3D> holes = buildpaint::FoundationHoles(f, 0);
        ASSERT_EQ(holes.size(), c.holes.size());
        for (std::size_t h = 0; h < holes.size(); ++h)
            EXPECT_EQ(holes[h][0].x, f.VecPolys()[static_cast<std::size_t>(c.holes[h])][0].x);
    }
    EXPECT_TRUE(buildpaint::FoundationHoles(f, 3).empty()) << "no entry for it";
}

} // namespace
