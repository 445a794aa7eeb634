// End faces of columns: left out where a drawn slab covers them, kept
// wherever a view can see them; and round sections divided by their size on
// the screen in pictures drawn once. Read from GL feedback in a top view,
// where every horizontal face has one depth.

#include "BuildingTestSupport.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using btest::CBuildingScene;
using btest::CTinyModel;

namespace {

struct Tri {
    double x[3], y[3], z[3]; // window coordinates
};

// The triangles of one direct frame, as feedback gives them.
std::vector<Tri> FrameTriangles(CBuildingScene& scene) {
    scene.Camera();
    std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    scene.r.DrawBuilding();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GT(n, 0) << "feedback buffer too small or nothing drawn";
    std::vector<Tri> out;
    for (GLint i = 0; i < n;) {
        const GLint token = static_cast<GLint>(buf[static_cast<std::size_t>(i++)]);
        if (token == GL_POLYGON_TOKEN) {
            const int count = static_cast<int>(buf[static_cast<std::size_t>(i++)]);
            const GLfloat* v = &buf[static_cast<std::size_t>(i)];
            for (int k = 1; k + 1 < count; ++k) {
                Tri t{};
                for (int c = 0; c < 3; ++c) {
                    const int at = 3 * (c == 0 ? 0 : k + c - 1);
                    t.x[c] = v[at];
                    t.y[c] = v[at + 1];
                    t.z[c] = v[at + 2];
                }
                out.push_back(t);
            }
            i += 3 * count;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else {
            i += 3;
        }
    }
    return out;
}

// Triangles of a horizontal disk of the radius about (x, y) at height z:
// every vertex at the disk's depth and within its circle on the screen.
int DiskTriangles(const std::vector<Tri>& tris, double x, double y, double z, double radius) {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble cx = 0, cy = 0, cz = 0, ex = 0, ey = 0, ez = 0;
    gluProject(x, y, z, mv, pr, vp, &cx, &cy, &cz);
    gluProject(x + radius, y, z, mv, pr, vp, &ex, &ey, &ez);
    const double reach = std::hypot(ex - cx, ey - cy) + 0.5;
    int n = 0;
    for (const Tri& t : tris) {
        bool on = true;
        for (int c = 0; c < 3 && on; ++c)
            on = std::fabs(t.z[c] - cz) < 1e-5 && std::hypot(t.x[c] - cx, t.y[c] - cy) <= reach;
        n += on;
    }
    return n;
}

// Storey 1 (slab top 3.0, 0.2 thick, 3.0 high) with a slab that has one
// opening around (5, 5); storey 2 with a roof slab without openings.
class ColumnFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Ok()) << "no OSMesa context";
        t.Slab(1, CTinyModel::Rect(0, 0, 10, 10, 3.0), {CTinyModel::Rect(4, 4, 6, 6, 3.0)});
        t.Slab(2, CTinyModel::Rect(0, 0, 10, 10, 6.0));
        t.RoundColumn(1, 1, 5, 5, 0.3, 1);     // under the opening
        t.RoundColumn(1, 2, 2, 2, 0.3, 1);     // under the slab
        t.RectColumn(1, 3, 8, 2, 0.4, 0.3, 1); // under the slab
        t.RoundColumn(1, 4, 12, 5, 0.3, 1);    // beside the slab: its top is open
        t.RoundColumn(2, 5, 2, 2, 0.3, 1);     // between the slabs
        t.RoundColumn(2, 6, 5, 5, 0.3, 1);     // standing over the opening
        scene.SetModel(&t.m);
        scene.r.SetBuildingListCache(false);
        CGLRect3D box = btest::TinyBox();
        box.xmax = 13;
        scene.LookOrtho(box, 'z');
    }
    CTinyModel t;
    CBuildingScene scene{400, 300};
};

TEST_F(ColumnFacesTest, EndFacesInsideDrawnSlabsAreLeftOutTheOthersKept) {
    const double top1 = 2.8, top2 = 5.8; // the slabs' undersides
    struct Case {
        const char* what;
        double x, y, z, r;
        bool shown;
    };
    const Case cases[] = {
        {"top under the opening", 5, 5, top1, 0.3, true},
        {"bottom on the ground", 5, 5, 0.0, 0.3, true},
        {"top under the slab", 2, 2, top1, 0.3, false},
        {"top of the box under the slab", 8, 2, top1, 0.2, false},
        {"top beside the slab", 12, 5, top1, 0.3, true},
        {"top under the roof", 2, 2, top2, 0.3, false},
        {"bottom on the slab", 2, 2, 3.0, 0.3, false},
        {"bottom over the opening", 5, 5, 3.0, 0.3, true},
    };
    const std::vector<Tri> tris = FrameTriangles(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = DiskTriangles(tris, c.x, c.y, c.z, c.r);
        if (c.shown)
            EXPECT_GT(n, 0);
        else
            EXPECT_EQ(n, 0);
    }
}

TEST_F(ColumnFacesTest, EndFacesComeBackWhenTheSlabIsNotDrawn) {
    // Without the fill, with the slabs off, with the storey of the slab hidden.
    const std::vector<std::pair<std::string, std::function<void(bool)>>> ways = {
        {"fill off", [&](bool on) { scene.r.StateUnit().SetPltFill(!on); }},
        {"slabs off", [&](bool on) { scene.r.StateUnit().SetPlt(!on); }},
    };
    for (const auto& [what, apply] : ways) {
        SCOPED_TRACE(what);
        apply(true);
        EXPECT_GT(DiskTriangles(FrameTriangles(scene), 2, 2, 2.8, 0.3), 0);
        apply(false);
        EXPECT_EQ(DiskTriangles(FrameTriangles(scene), 2, 2, 2.8, 0.3), 0);
    }
    // Storey 1 hidden: its slab goes with its columns, and the column of
    // storey 2 that stood on the slab shows its bottom face.
    EXPECT_EQ(DiskTriangles(FrameTriangles(scene), 2, 2, 3.0, 0.3), 0);
    ASSERT_TRUE(t.m.SetVisibilityFloor(1, false));
    const std::vector<Tri> tris = FrameTriangles(scene);
    EXPECT_GT(DiskTriangles(tris, 2, 2, 3.0, 0.3), 0);
    EXPECT_EQ(DiskTriangles(tris, 5, 5, 0.0, 0.3), 0) << "the columns of storey 1 are hidden";
}

TEST_F(ColumnFacesTest, ADirectPictureDividesRoundSectionsByTheirSizeOnTheScreen) {
    // Only the column over the opening, seen from above: its top face.
    t.m.ColumnData().erase(t.m.ColumnData().begin() + 1, t.m.ColumnData().end());
    scene.r.StateUnit().SetPlt(false);
    auto topTriangles = [&] { return DiskTriangles(FrameTriangles(scene), 5, 5, 2.8, 0.3); };
    const int full = topTriangles();
    EXPECT_EQ(full, 22) << "24 segments: a polygon of 24 corners";
    scene.r.SetRoundSegmentsBySize(true);
    // The 0.3 m radius is about 8 pixels here: far fewer segments.
    const int small = topTriangles();
    EXPECT_LT(small, full);
    EXPECT_GE(small, 4);
    // Close up (a tenth of the view), the full count again.
    CGLRect3D near;
    near.xmin = 4.5, near.xmax = 5.5, near.ymin = 4.6, near.ymax = 5.4, near.zmin = 0, near.zmax = 6.5;
    scene.LookOrtho(near, 'z');
    EXPECT_EQ(topTriangles(), full);
    // The lists keep the full count whatever the switch says.
    scene.r.SetBuildingListCache(true);
    scene.LookOrtho(btest::TinyBox(), 'z');
    EXPECT_EQ(topTriangles(), full);
}

} // namespace
