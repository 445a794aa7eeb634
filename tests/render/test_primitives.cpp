/*
 * Checks the drawing routines of CBuildDrawGL and the free Draw functions against a live GL
 * context. Geometry and colour tests wrap a draw call in RecordFeedback and compare the returned
 * vertices with model points. Blending, shading and tessellation tests read framebuffer pixels
 * instead, and others query GL state before and after a call. Feedback positions and pixel
 * positions are compared directly with model coordinates, so the tests rely on the fixture's view
 * mapping one model unit to one window unit. Mantle tests share one path: Outlines builds the
 * input, ExpectedMantle predicts vertices and colours, and ExpectVertices compares them with the
 * feedback.
 */
#include "RenderTestSupport.h"

#include "render/BuildDrawGL.h"
#include "render/Primitives.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

using rtest::CGLFixture;
using rtest::DistinctVertices;
using rtest::FbVertex;
using rtest::RecordFeedback;

namespace {

// Lower and upper outline of a prism: n points on a circle around (128, 128).
void Outlines(int n, CGLPoly3D& lower, CGLPoly3D& upper) {
    // Both polygons are emptied first, so they can be reused. The points run counter-clockwise
    // seen from +z and the first is not repeated: n = 4 gives (208,128), (128,208), (48,128),
    // (128,48), and the outline stays open.
    lower.clear();
    upper.clear();
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265359 * i / n;
        const double x = 128.0 + 80.0 * std::cos(a), y = 128.0 + 80.0 * std::sin(a);
        lower.append(CGLPoint3D(x, y, 0.0));
        upper.append(CGLPoint3D(x, y, 10.0));
    }
}

// What DrawBuildingBeam should emit: per pair (lower i, upper i) from i = n - 1 down.
struct Expected {
    double x, y, z, r, g, b, a;
};
// The colour is taken by value, so darkening builds up in the local copy and leaves the caller's
// colour alone. The shift falls between the two vertices of a pair: lower i still has the old
// colour, and upper i and everything after it have the new one. For n = 4 and darkenAt {3, 2, 1,
// 0} the shift factors are 0.75, 0.5, 0.25 and 0.
std::vector<Expected> ExpectedMantle(const CGLPoly3D& lower, const CGLPoly3D& upper, CColorGL c, double alpha,
                                     unsigned material, const std::vector<int>& darkenAt) {
    std::vector<Expected> out;
    const int n = lower.size();
    for (int i = n - 1; i >= 0; --i) {
        out.push_back({lower[i].x, lower[i].y, lower[i].z, c.r, c.g, c.b, alpha});
        if (std::find(darkenAt.begin(), darkenAt.end(), i) != darkenAt.end())
            CBuildDrawGL::ShiftColor(c, material, static_cast<double>(i) / n);
        out.push_back({upper[i].x, upper[i].y, upper[i].z, c.r, c.g, c.b, alpha});
    }
    return out;
}

// GL splits strips into triangles in an order of its own, so the emission
// order is read from where each point first appears: the pairs (lower i,
// upper i) must appear in the expected order (by the triangles they first
// occur in), and every point must carry exactly its expected colour.
void ExpectVertices(const std::vector<rtest::FbPrimitive>& fb, const std::vector<Expected>& want) {
    // Only the position decides a match. Colour is left out on purpose, so that a point in the
    // right place with a wrong colour fails the colour checks below instead of being reported as
    // not drawn.
    auto near = [](const FbVertex& v, const Expected& e) {
        return std::fabs(v.x - e.x) < 1e-3 && std::fabs(v.y - e.y) < 1e-3 && std::fabs(v.z - e.z) < 1e-2;
    };
    int lastFirst = -1;
    for (std::size_t k = 0; k < want.size(); ++k) {
        const Expected& e = want[k];
        int first = -1;
        // The scan does not stop at the first hit: a point shared by several triangles must carry
        // the expected colour in each of them.
        for (std::size_t m = 0; m < fb.size(); ++m) {
            for (const FbVertex& v : fb[m].vertices) {
                if (!near(v, e))
                    continue;
                if (first < 0)
                    first = static_cast<int>(m); // the primitive it first occurs in
                EXPECT_NEAR(v.r, e.r, 1e-5) << "vertex " << k;
                EXPECT_NEAR(v.g, e.g, 1e-5) << "vertex " << k;
                EXPECT_NEAR(v.b, e.b, 1e-5) << "vertex " << k;
                EXPECT_NEAR(v.a, e.a, 1e-5) << "vertex " << k;
            }
        }
        // A fatal assertion leaves only this helper, not the test that called it, so the calling
        // test goes on with its later checks.
        ASSERT_GE(first, 0) << "vertex " << k << " not drawn";
        // Even k is the lower point of a pair, and only that one is tested for order. Equal values
        // are allowed because one triangle can introduce two pairs: lower 3, upper 3 and lower 2
        // may all first occur in primitive 0.
        if (k % 2 == 0) {
            EXPECT_GE(first, lastFirst) << "pair " << k / 2 << " out of order";
            lastFirst = first;
        }
    }
    // Catches surplus output. The loop above only proves that the wanted points exist; an
    // additional point, or a wanted point also emitted in a second colour, raises the distinct
    // count.
    EXPECT_EQ(DistinctVertices(fb).size(), want.size());
}

using PrimitiveTest = CGLFixture;

TEST_F(PrimitiveTest, MantleOfFourPointsDarkensAtEveryPairWalkingBackwards) {
    CBuildDrawGL r;
    CGLPoly3D lower, upper;
    Outlines(4, lower, upper);
    const auto fb = RecordFeedback([&] { r.DrawBuildingBeam(lower, upper, 1, 0.8); });
    const auto want =
        ExpectedMantle(lower, upper, CColorGL(201.0 / 255, 206.0 / 255, 222.0 / 255), 0.8, 1, {3, 2, 1, 0});
    // The want list starts with lower 3 in the plain material colour, so want[1] is upper 3 after
    // the first shift and want[7] is upper 0 after the last one.
    ExpectVertices(fb, want);
    // Graded concrete: the first step divides red by 1 + 0.115 * 3/4.
    EXPECT_NEAR(want[1].r, 201.0 / 255 / (1.0 + 0.115 * 0.75), 1e-12);
    EXPECT_NEAR(want[7].r, want[6].r, 1e-12); // f = 0 leaves the colour
}

TEST_F(PrimitiveTest, MantleOfTwelvePointsDarkensEverySecondPair) {
    CBuildDrawGL r;
    CGLPoly3D lower, upper;
    Outlines(12, lower, upper);
    // Pair 11 comes first and keeps the base colour on both points. The first shift is at i = 10
    // with factor 10/12, and the odd pairs take over the colour left by the even pair before them.
    const auto fb = RecordFeedback([&] { r.DrawBuildingBeam(lower, upper, 6, 1.0); });
    ExpectVertices(fb, ExpectedMantle(lower, upper, CColorGL(1.0, 0.6, 0.6), 1.0, 6, {10, 8, 6, 4, 2, 0}));
}

TEST_F(PrimitiveTest, FlatMaterialsAndTheMarkColour) {
    CBuildDrawGL r;
    // The mark colour holds red in its lowest byte, so 0x00102030 means red 0x30, green 0x20 and
    // blue 0x10. A transparency of 40 percent becomes alpha 0.6.
    r.SetMarkColor(0x00102030UL);
    r.SetMarkTransparency(40);
    CGLPoly3D lower, upper;
    Outlines(5, lower, upper);
    struct Case {
        unsigned material;
        CColorGL colour;
        double alpha;
    };
    // The first three materials keep the alpha passed to the call, 0.9. Material 777 takes both
    // colour and alpha from the mark settings, so its expected alpha is 0.6 although 0.9 is passed
    // as well.
    const Case cases[] = {
        {7, CColorGL(0.85, 0.85, 0.85), 0.9},
        {8, CColorGL(0.85, 0.85, 0.85), 0.9},
        {42, CColorGL(0.85, 0.85, 0.85), 0.9},
        {777, CColorGL(0x30 / 255.0, 0x20 / 255.0, 0x10 / 255.0), 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const auto fb = RecordFeedback([&] { r.DrawBuildingBeam(lower, upper, c.material, 0.9); });
        // The empty darkening list means that one colour must hold for all ten vertices.
        ExpectVertices(fb, ExpectedMantle(lower, upper, c.colour, c.alpha, c.material, {}));
    }
    // Nothing for empty outlines.
    EXPECT_TRUE(RecordFeedback([&] { r.DrawBuildingBeam(CGLPoly3D(), upper, 1, 1.0); }).empty());
}

TEST_F(PrimitiveTest, EnvelopeStripAndQuads) {
    CBuildDrawGL r;
    CGLPoly3D a, b;
    Outlines(4, a, b);
    CColorGL start;
    // The expected strip begins with the colour SetMatColor gives for material 2, the same
    // material number that is passed to DrawEnvelope.
    start.SetMatColor(2);
    auto fb = RecordFeedback([&] { r.DrawEnvelope(1, a, b, 2); });
    ExpectVertices(fb, ExpectedMantle(a, b, start, 1.0, 2, {3, 2, 1, 0}));
    // 5 has bit 0 set just like 1, yet nothing may be drawn, so bit 0 alone does not select the
    // strip.
    EXPECT_TRUE(RecordFeedback([&] { r.DrawEnvelope(5, a, b, 2); }).empty());

    // Bit 0 clear: n - 1 separate quads (a[i], a[i+1], b[i+1], b[i]) in the current colour.
    glColor4d(0.25, 0.5, 0.75, 1.0);
    fb = RecordFeedback([&] { r.DrawEnvelope(0, a, b, 2); });
    // The index checks below need the distinct vertices in the order they first appear.
    // Neighbouring quads share an edge in the same colour, so the count is 4 + 2 + 2 = 8; a
    // closing quad from a[3] to a[0] would add no new vertex.
    const auto v = DistinctVertices(fb);
    ASSERT_EQ(v.size(), 8U); // a0 a1 b1 b0, then a2 b2, then a3 b3: three quads
    EXPECT_NEAR(v[0].x, a[0].x, 1e-3);
    EXPECT_NEAR(v[1].x, a[1].x, 1e-3);
    // The third vertex is b[1] on the upper outline, which shows that the quad goes up at a[1]
    // before it returns to b[0].
    EXPECT_NEAR(v[2].z, 10.0, 1e-2);
    for (const FbVertex& p : v)
        EXPECT_NEAR(p.g, 0.5, 1e-5);
}

TEST_F(PrimitiveTest, BeamMantelDarkensAfterEachQuad) {
    CBuildDrawGL r;
    CGLPoly3D a, b;
    Outlines(4, a, b);
    const auto v =
        DistinctVertices(RecordFeedback([&] { r.DrawBeamMantel(a, b, CColorGL(0.8, 0.6, 0.4), 0.5); }));
    // Quad i is (a[i], b[i], b[i+1], a[i+1]); after it the colour is divided by
    // 1 + 0.35 i / n, so quads 0 and 1 share a colour (the divisor is 1 first)
    // and quad 2 is darker: 4 + 2 + 4 distinct vertices.
    ASSERT_EQ(v.size(), 10U);
    EXPECT_NEAR(v[0].x, a[0].x, 1e-3);
    EXPECT_NEAR(v[1].z, 10.0, 1e-2);
    EXPECT_NEAR(v[0].r, 0.8, 1e-5);
    // Vertices 0 to 3 come from quad 0, and 4 and 5 are the b[2] and a[2] that quad 1 adds. Quad 2
    // uses these two points again in a darker colour, so they count as new and its vertices are 6
    // to 9.
    EXPECT_NEAR(v[5].r, 0.8, 1e-5);
    // The darkening after quad 1 divides by 1 + 0.35 * 1/4 = 1.0875, so red falls from 0.8 to
    // about 0.7356. Alpha is not divided and stays 0.5.
    EXPECT_NEAR(v[9].r, 0.8 / (1.0 + 0.35 / 4.0), 1e-5);
    EXPECT_NEAR(v[9].g, 0.6 / (1.0 + 0.35 / 4.0), 1e-5);
    EXPECT_NEAR(v[9].a, 0.5, 1e-5);
}

// Bounding box of everything a draw call emits, in model coordinates.
struct Box {
    // The limits start inverted so that the first vertex sets both ends. If nothing was drawn,
    // they stay at 1e9 and -1e9 and fail the comparisons with real bounds.
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9, zmin = 1e9, zmax = -1e9;
};
Box BoxOf(const std::vector<rtest::FbPrimitive>& fb) {
    Box b;
    for (const FbVertex& v : rtest::AllVertices(fb)) {
        b.xmin = std::min(b.xmin, v.x);
        b.xmax = std::max(b.xmax, v.x);
        b.ymin = std::min(b.ymin, v.y);
        b.ymax = std::max(b.ymax, v.y);
        b.zmin = std::min(b.zmin, v.z);
        b.zmax = std::max(b.zmax, v.z);
    }
    return b;
}

TEST_F(PrimitiveTest, SolidsAreOrientedAlongTheirAxis) {
    CBuildDrawGL r;
    r.StateUnit().SetLighting(false); // geometry only
    struct Case {
        const char* what;
        CGLLine3D axis;
        double phi;
        Box expected;
    };
    // Each expected box is listed as xmin, xmax, ymin, ymax, zmin, zmax. The section is 10 by 20:
    // upright, the 10 lies along x and the 20 along y. Along +y the 20 turns into z, along +x the
    // 10 does, and phi = 90 degrees swaps the two sides of an upright column.
    const Case cases[] = {
        {"vertical upwards",
         CGLLine3D(CGLPoint3D(100, 100, 0), CGLPoint3D(100, 100, 50)),
         0.0,
         {95, 105, 90, 110, 0, 50}},
        // d = (0, 0, -h): tilt 0, turn 180 degrees, the solid grows downwards.
        {"vertical top-down",
         CGLLine3D(CGLPoint3D(100, 100, 0), CGLPoint3D(100, 100, -50)),
         0.0,
         {95, 105, 90, 110, -50, 0}},
        // Along +y: h = 0, tilt -90 degrees, turn 0.
        {"along +y",
         CGLLine3D(CGLPoint3D(100, 50, 0), CGLPoint3D(100, 150, 0)),
         0.0,
         {95, 105, 50, 150, -10, 10}},
        {"along +x",
         CGLLine3D(CGLPoint3D(50, 100, 0), CGLPoint3D(150, 100, 0)),
         0.0,
         {50, 150, 90, 110, -5, 5}},
        {"vertical turned by phi 90 degrees",
         CGLLine3D(CGLPoint3D(100, 100, 0), CGLPoint3D(100, 100, 50)),
         1.570796326795,
         {90, 110, 95, 105, 0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unequal section sides are needed here: with a square section, a column turned by 90
        // degrees about its own axis would have the same bounding box.
        const Box b = BoxOf(RecordFeedback(
            [&] { r.DrawRectColumnPhi(10.0, 20.0, c.axis, 0, CColorGLt(0.5, 0.5, 0.5, 1.0), c.phi); }));
        EXPECT_NEAR(b.xmin, c.expected.xmin, 1e-2);
        EXPECT_NEAR(b.xmax, c.expected.xmax, 1e-2);
        EXPECT_NEAR(b.ymin, c.expected.ymin, 1e-2);
        EXPECT_NEAR(b.ymax, c.expected.ymax, 1e-2);
        EXPECT_NEAR(b.zmin, c.expected.zmin, 1e-1);
        EXPECT_NEAR(b.zmax, c.expected.zmax, 1e-1);
    }
    // The round column and the joint tube follow the same rule.
    const CGLLine3D down(CGLPoint3D(100, 100, 0), CGLPoint3D(100, 100, -40));
    // The size argument is a radius: 8 around x = 100 reaches 108. The joint below works the same
    // way, 3 around y = 100 reaching 103.
    Box b = BoxOf(RecordFeedback([&] { r.DrawCircleColumn(8.0, down, 0, CColorGLt(0.2, 0.4, 0.6, 1.0)); }));
    EXPECT_NEAR(b.zmin, -40.0, 0.1);
    EXPECT_NEAR(b.zmax, 0.0, 0.1);
    EXPECT_NEAR(b.xmax, 108.0, 0.01);
    COLOR_GL grey{0.5, 0.5, 0.5};
    b = BoxOf(RecordFeedback(
        [&] { r.DrawJoint(3.0, CGLLine3D(CGLPoint3D(20, 100, 0), CGLPoint3D(220, 100, 0)), 0, grey, 0.5); }));
    EXPECT_NEAR(b.xmin, 20.0, 0.01);
    EXPECT_NEAR(b.xmax, 220.0, 0.01);
    EXPECT_NEAR(b.ymax, 103.0, 0.01);
}

TEST_F(PrimitiveTest, BoxFacesAndNormalsWindOutwards) {
    // Each face, seen from outside, runs counter-clockwise: with back faces
    // culled, a box seen from above shows its top and nothing of its bottom.
    glEnable(GL_CULL_FACE);
    // GL culls before it writes feedback, so faces turned away from the viewer are missing from
    // the recorded vertices and the bounding box shows which ones survived.
    glCullFace(GL_BACK);
    glPushMatrix();
    glTranslated(128, 128, 0);
    const auto fb = RecordFeedback([] { DrawBox(40.0, 20.0, 10.0); });
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    // The box is centred on the origin in x and y but stands on z = 0: width 40 around 128 gives
    // 108 to 148, and depth 20 starts at 118. A face wound the wrong way would bring a vertex at z
    // = 0 and pull zmin down from 10.
    Box b = BoxOf(fb);
    EXPECT_NEAR(b.xmin, 108.0, 1e-3);
    EXPECT_NEAR(b.xmax, 148.0, 1e-3);
    EXPECT_NEAR(b.ymin, 118.0, 1e-3);
    EXPECT_NEAR(b.zmin, 10.0, 1e-2); // only the top face (z = h) survives
}

TEST_F(PrimitiveTest, GLPolyClosesWithTheFirstPoint) {
    CBuildDrawGL r;
    const CGLPoly3D tri{CGLPoint3D(10, 10, 0), CGLPoint3D(100, 10, 0), CGLPoint3D(10, 100, 0)};
    // The segments are p0-p1, p1-p2, p2-p0 and the loop's own closing p0-p0. The last has no
    // length but is still reported, hence 4 and not 3.
    const auto fb = RecordFeedback([&] { r.DrawGLPoly(5, tri, CGLPoint3D()); });
    // A line loop through 4 points (the first twice) gives 4 segments.
    ASSERT_EQ(fb.size(), 4U);
    EXPECT_NEAR(fb[2].vertices[1].x, 10.0, 1e-3); // third segment ends at the repeated first point
    EXPECT_NEAR(fb[2].vertices[1].y, 10.0, 1e-3);
    EXPECT_TRUE(RecordFeedback([&] { r.DrawGLPoly(1, CGLPoly3D(), CGLPoint3D()); }).empty());
}

TEST_F(PrimitiveTest, TessellatedSlabWithHoles) {
    // Outer outline repeating its first point, counter-clockwise; openings clockwise.
    const CGLPoly3D outer{CGLPoint3D(20, 20, 0), CGLPoint3D(236, 20, 0), CGLPoint3D(236, 236, 0),
                          CGLPoint3D(20, 236, 0), CGLPoint3D(20, 20, 0)};
    const CGLPoly3D inside{CGLPoint3D(60, 60, 0), CGLPoint3D(60, 120, 0), CGLPoint3D(120, 120, 0),
                           CGLPoint3D(120, 60, 0)};
    const CGLPoly3D skipped{CGLPoint3D(150, 60, 0), CGLPoint3D(150, 120, 0), CGLPoint3D(200, 120, 0),
                            CGLPoint3D(200, 60, 0)};
    // Reaches past the outer box on the right: left out, the slab stays whole there.
    const CGLPoly3D pokesOut{CGLPoint3D(150, 160, 0), CGLPoint3D(150, 200, 0), CGLPoint3D(250, 200, 0),
                             CGLPoint3D(250, 160, 0)};
    // The entries are zero-based positions in the list of openings, so 1 names the second one.
    const std::vector<unsigned short> skip{1};
    glColor3d(0.0, 1.0, 0.0);
    // The current colour fills the slab, so green pixels mean slab and white pixels mean
    // background. Pixel values are packed as RGBA with red in the highest byte.
    ASSERT_TRUE(DrawTessPoly(outer, {inside, skipped, pokesOut}, &skip, false));
    EXPECT_EQ(Pixel(90, 90), 0xFFFFFFFFu) << "the opening is empty";
    EXPECT_EQ(Pixel(40, 40), 0x00FF00FFu) << "the slab is filled";
    EXPECT_EQ(Pixel(175, 90), 0x00FF00FFu) << "a skipped opening is filled";
    EXPECT_EQ(Pixel(175, 180), 0x00FF00FFu) << "an opening poking out is filled";
    // This point lies inside the opening that reaches to x = 250 but beyond the slab edge at x =
    // 236, so treating that opening as part of the area would colour it.
    EXPECT_EQ(Pixel(245, 180), 0xFFFFFFFFu) << "nothing outside the slab";
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    // The shade model must be smooth once the call has returned.
    EXPECT_EQ(shade, GL_SMOOTH);

    // Without an outer outline the call reports false, even when an opening is given.
    EXPECT_FALSE(DrawTessPoly(CGLPoly3D(), {inside}));
}

TEST_F(PrimitiveTest, TessellatedSlabFlattensItsHoles) {
    const CGLPoly3D outer{CGLPoint3D(20, 20, 5), CGLPoint3D(236, 20, 5), CGLPoint3D(236, 236, 5),
                          CGLPoint3D(20, 236, 5), CGLPoint3D(20, 20, 5)};
    const CGLPoly3D hole{CGLPoint3D(60, 60, 40), CGLPoint3D(60, 120, 40), CGLPoint3D(120, 120, 40),
                         CGLPoint3D(120, 60, 40)};
    // The slab lies at z = 5 and its opening at z = 40. Unflattened, the opening's vertices keep
    // their height and the highest z is 40; flattened, they are brought to the slab's level and it
    // is 5.
    for (bool flatten : {false, true}) {
        const auto fb = RecordFeedback([&] { DrawTessPoly(outer, {hole}, nullptr, flatten); });
        double zmax = -1e9;
        for (const FbVertex& v : rtest::AllVertices(fb))
            zmax = std::max(zmax, v.z);
        EXPECT_NEAR(zmax, flatten ? 5.0 : 40.0, 0.05) << flatten;
    }
}

TEST_F(PrimitiveTest, OverlappingOpeningsKeepTheSlab) {
    // Two crossing openings need new vertices from the tessellator; the slab
    // must still be drawn around them.
    const CGLPoly3D outer{CGLPoint3D(20, 20, 0), CGLPoint3D(236, 20, 0), CGLPoint3D(236, 236, 0),
                          CGLPoint3D(20, 236, 0), CGLPoint3D(20, 20, 0)};
    const CGLPoly3D h1{CGLPoint3D(60, 60, 0), CGLPoint3D(60, 120, 0), CGLPoint3D(120, 120, 0),
                       CGLPoint3D(120, 60, 0)};
    const CGLPoly3D h2{CGLPoint3D(90, 90, 0), CGLPoint3D(90, 150, 0), CGLPoint3D(150, 150, 0),
                       CGLPoint3D(150, 90, 0)};
    glColor3d(0.0, 1.0, 0.0);
    // The outlines cross at (90, 120) and (120, 90), where neither has a vertex. GLU can only go
    // on there if its combine callback supplies one; otherwise tessellation ends with an error.
    ASSERT_TRUE(DrawTessPoly(outer, {h1, h2}));
    EXPECT_EQ(Pixel(40, 40), 0x00FF00FFu);
    // (70, 70) lies only in the first opening and (140, 140) only in the second, so each must be
    // cut out on its own account. The common square from 90 to 120 is not sampled.
    EXPECT_EQ(Pixel(70, 70), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(140, 140), 0xFFFFFFFFu);
}

TEST_F(PrimitiveTest, MarkedMantleIsBlendedTwiceAndRestoresCapabilities) {
    CBuildDrawGL r;
    r.SetMarkColor(0x000000FFUL); // red
    r.SetMarkTransparency(50);
    // A closed square prism seen from the side: two walls over each pixel.
    const CGLPoly3D lower{CGLPoint3D(60, 60, 0), CGLPoint3D(200, 60, 0), CGLPoint3D(200, 200, 0),
                          CGLPoint3D(60, 200, 0), CGLPoint3D(60, 60, 0)};
    CGLPoly3D upper = lower;
    for (auto& p : upper.VecPoly())
        p.z = 100;
    // Together the two transforms map model (x, y, z) to window x = x and y = z + 78. The prism
    // therefore covers x from 60 to 200 and y from 78 to 178, and the pixel read at the end lies
    // well inside it.
    glPushMatrix();
    glTranslated(0, 78, 0);
    glRotated(-90.0, 1.0, 0.0, 0.0); // look along +y: the walls at y = 60 and y = 200 overlap
    // Both starting states are tried, because a routine that simply switched the capabilities off
    // at the end would pass when they begin disabled.
    for (bool startOn : {false, true}) {
        SCOPED_TRACE(startOn);
        // Without this clear the second pass would blend over the first, and green would drop to
        // about 16 instead of 64.
        glClear(GL_COLOR_BUFFER_BIT);
        for (GLenum cap : {GL_COLOR_MATERIAL, GL_BLEND, GL_CULL_FACE})
            startOn ? glEnable(cap) : glDisable(cap);
        // The blend function and cull mode start at values other than those expected afterwards,
        // so the checks below show that the call set them itself.
        glBlendFunc(GL_ONE, GL_ZERO);
        glCullFace(GL_FRONT_AND_BACK);
        EXPECT_TRUE(r.DrawBuildingBeam_Marked(lower, upper));
        for (GLenum cap : {GL_COLOR_MATERIAL, GL_BLEND, GL_CULL_FACE})
            EXPECT_EQ(glIsEnabled(cap), startOn ? GL_TRUE : GL_FALSE) << cap;
        // Unlike the enable flags, the cull mode and blend function do not return to their earlier
        // values: they stay as the marked drawing leaves them. Code that draws afterwards must set
        // its own.
        GLint v = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &v);
        EXPECT_EQ(v, GL_BACK);
        glGetIntegerv(GL_BLEND_SRC, &v);
        EXPECT_EQ(v, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST, &v);
        EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
    }
    glPopMatrix();
    // Red at alpha 0.5 over white, twice: green 255 -> 127.5 -> 63.75.
    const std::uint32_t p = Pixel(130, 128);
    // Blending red 255 with white's 255 leaves 255 at every layer, so red cannot show how many
    // walls were drawn. Green and blue can: one layer would give about 128, two give 64.
    EXPECT_EQ(Red(p), 255);
    EXPECT_NEAR(Green(p), 64, 2);
    EXPECT_NEAR(Blue(p), 64, 2);
}

TEST_F(PrimitiveTest, MarkedColumnsRestoreTheirState) {
    CBuildDrawGL r;
    const CGLLine3D axis(CGLPoint3D(128, 128, 0), CGLPoint3D(128, 128, 30));
    // The test does not set the four capabilities itself, so the comparison with GL_FALSE below
    // relies on their being off when it begins.
    EXPECT_TRUE(r.DrawCircleColumn_Marked(10.0, axis, 0));
    EXPECT_TRUE(r.DrawRectColumnPhi_Marked(10.0, 20.0, axis, 0, 0.3));
    for (GLenum cap : {GL_COLOR_MATERIAL, GL_BLEND, GL_CULL_FACE, GL_LIGHTING})
        EXPECT_EQ(glIsEnabled(cap), GL_FALSE) << cap;
}

TEST_F(PrimitiveTest, ColumnsAndJointsRestoreLighting) {
    CBuildDrawGL r;
    const CGLLine3D axis(CGLPoint3D(128, 128, 0), CGLPoint3D(128, 128, 30));
    for (bool lightingOn : {false, true}) {
        SCOPED_TRACE(lightingOn);
        // Set again on each pass, so that a drawing call that forces lighting on or off is caught
        // in at least one of the two.
        lightingOn ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        r.DrawCircleColumn(10.0, axis, 0, CColorGLt(0.5, 0.5, 0.5, 1.0));
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), lightingOn ? GL_TRUE : GL_FALSE);
        r.DrawRectColumn(10.0, 10.0, axis, 0, CColorGLt(0.5, 0.5, 0.5, 1.0));
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), lightingOn ? GL_TRUE : GL_FALSE);
        r.DrawJoint(3.0, axis, 0, COLOR_GL{0.5, 0.5, 0.5}, 0.5);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), lightingOn ? GL_TRUE : GL_FALSE);
    }
}

TEST_F(PrimitiveTest, LitColumnIsShadedUnlitColumnIsFlat) {
    const CGLLine3D axis(CGLPoint3D(128, 40, 0), CGLPoint3D(128, 220, 0)); // lying along +y, seen from above
    const CColorGLt colour(0.2, 0.4, 0.8, 1.0);
    std::array<std::uint32_t, 2> centre{}, edge{};
    for (bool lit : {false, true}) {
        // Depth is cleared along with colour because both passes draw the same surface; with depth
        // testing on, depths left from the unlit pass could reject the lit one.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        CBuildDrawGL r;
        r.StateUnit().SetLighting(lit);
        r.DrawCircleColumn(40.0, axis, 0, colour);
        centre[lit] = Pixel(128, 128);
        // The radius is 40, so x = 164 is 4 units inside the silhouette at 168, where the surface
        // already turns steeply away from the viewer.
        edge[lit] = Pixel(128 + 36, 128);
    }
    // Unlit: exactly the colour everywhere.
    EXPECT_EQ(centre[0], 0x3366CCFFu);
    EXPECT_EQ(edge[0], 0x3366CCFFu);
    // Lit: shaded, and differently towards the silhouette.
    EXPECT_NE(centre[1], centre[0]);
    EXPECT_NE(edge[1], centre[1]);
    // Any value other than white shows that the lit column covers the pixel; the two inequalities
    // above would also hold if the background were showing at the centre.
    EXPECT_NE(centre[1], 0xFFFFFFFFu);
}

TEST_F(PrimitiveTest, PrimitivesKeepTheModelviewMatrix) {
    CBuildDrawGL r;
    // The lists must exist before the table's glCallList entries run, because GL silently ignores
    // a call to an undefined list and those entries would then test nothing.
    r.InitDisplayLists();
    CGLPoly3D a, b;
    Outlines(6, a, b);
    const CGLLine3D axis(CGLPoint3D(10, 20, 30), CGLPoint3D(40, -50, 60));
    const std::vector<std::pair<const char*, std::function<void()>>> draws = {
        {"mantle", [&] { r.DrawBuildingBeam(a, b, 1, 1.0); }},
        {"marked mantle", [&] { r.DrawBuildingBeam_Marked(a, b); }},
        {"column", [&] { r.DrawRectColumnPhi(1, 2, axis, 0, CColorGLt(), 0.5); }},
        {"round column", [&] { r.DrawCircleColumn(1, axis, 0, CColorGLt()); }},
        {"joint",
         [&] {
             r.DrawJoint(1, axis, 0, COLOR_GL{1, 1, 1}, 1.0);
         }},
        {"tessellated", [&] { DrawTessPoly(a, {}); }},
        {"solid cylinder", [] { DrawSolidCylinder(1, 2, true); }},
        {"axis cross", [] { DrawAxisCross(10, 1.0, 1); }},
        {"text", [] { DrawText3D(2, 1, "abc", CGLPoint3D(1, 2, 3), CColorGL(), 0.5, 2.0); }},
        {"coordinate axes",
         [&] {
             r.DrawKoordAxis(1, CGLRect3D{0, 10, 0, 20, 0, 5});
         }},
        {"arrow list", [&] { glCallList(r.ListArrow()); }},
        {"closed cone list", [&] { glCallList(r.ListClosedCone()); }},
    };
    // A matrix other than the identity is needed, or a primitive that ended by loading the
    // identity would go unnoticed.
    glTranslated(3, 4, 5);
    GLdouble before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    GLint depthBefore = 0, depthAfter = 0, listBase = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    // A list base other than the default 0 reveals a text routine that leaves its own base behind
    // or resets it to 0.
    glListBase(7);
    // The reference matrix is read once and not reloaded between entries, so a primitive that
    // disturbs it makes the later ones fail too. The first name reported is the one to look at.
    for (const auto& [what, draw] : draws) {
        draw();
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetIntegerv(GL_LIST_BASE, &listBase);
        EXPECT_EQ(depthAfter, depthBefore) << what;
        EXPECT_EQ(listBase, 7) << what;
        for (int i = 0; i < 16; ++i)
            EXPECT_DOUBLE_EQ(after[i], before[i]) << what << " element " << i;
    }
    // GL keeps an error flag until it is read, so a single query after the loop covers all the
    // draws.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PrimitiveTest, DisplayLists) {
    CBuildDrawGL r;
    r.InitDisplayLists();
    // The names are copied now because the accessors no longer return them after
    // DeleteDisplayLists, and the test still has to ask GL whether they were freed.
    const std::array<unsigned, 9> names = {r.ListCylinder(), r.ListCone(),          r.ListCube(),
                                           r.ListSquare(),   r.ListArrow(),         r.ListDisk(),
                                           r.ListLine(),     r.ListAreaWindArrow(), r.ListClosedCone()};
    for (unsigned n : names) {
        EXPECT_NE(n, 0U);
        EXPECT_EQ(glIsList(n), GL_TRUE);
    }
    // The square, in its vertex order, at z = 0.
    glPushMatrix();
    glTranslated(128, 128, 0);
    // The square has side 1 around the origin, so scaling by 100 about (128, 128) gives 78 to 178.
    glScaled(100, 100, 100);
    const auto sqFb = RecordFeedback([&] { glCallList(r.ListSquare()); });
    glPopMatrix();
    const auto v = DistinctVertices(sqFb);
    ASSERT_EQ(v.size(), 4U);
    const Box sb = BoxOf(sqFb);
    EXPECT_NEAR(sb.xmin, 78.0, 1e-3);
    EXPECT_NEAR(sb.xmax, 178.0, 1e-3);
    EXPECT_NEAR(sb.ymin, 78.0, 1e-3);
    EXPECT_NEAR(sb.zmax, 0.0, 1e-2);
    // Counter-clockwise seen from +z, like its normal.
    for (const auto& p : sqFb) {
        ASSERT_GE(p.vertices.size(), 3U);
        const auto& a = p.vertices[0];
        const auto& b = p.vertices[1];
        const auto& c = p.vertices[2];
        // This cross product of two edges is twice the signed area of the first three points; it
        // is positive when they run counter-clockwise.
        EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0);
    }
    // The flat wind arrow: scale 2/15 stays in force after the call (callers
    // push), tip at the origin pointing towards -x, length 1, colours per vertex.
    glPushMatrix();
    glTranslated(28, 128, 0);
    glScaled(150, 150, 150);
    const auto fb = RecordFeedback([&] { glCallList(r.ListAreaWindArrow()); });
    GLdouble m[16];
    // The matrix has to be read before the pop, since the pop removes the scale the list left
    // behind. The expected value is 150 * 2/15 = 20.
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    EXPECT_NEAR(m[0], 150.0 * 2.0 / 15.0, 1e-4);
    const Box b = BoxOf(fb);
    // The tip is at window x = 28 and the tail at 28 + 150 = 178, so the arrow lies on the +x side
    // and points towards -x. Its width of 0.8 becomes 120.
    EXPECT_NEAR(b.xmin, 28.0, 1e-3);
    EXPECT_NEAR(b.xmax, 28.0 + 150.0, 1e-3);
    EXPECT_NEAR(b.ymax - b.ymin, 150.0 * 0.8, 1e-3);
    double minAlpha = 1.0;
    for (const FbVertex& p : rtest::AllVertices(fb)) {
        EXPECT_NEAR(p.g, 0.35, 1e-5);
        EXPECT_NEAR(p.b, 1.0, 1e-5); // 4.0 and 6.0 clamp to 1 in unlit feedback
        minAlpha = std::min(minAlpha, p.a);
    }
    EXPECT_NEAR(minAlpha, 0.12375, 1e-5);

    // The arrow: shaft from z = -3 to 0 and head to the tip at the origin.
    glPushMatrix();
    glTranslated(128, 0, 0);
    glRotated(-90.0, 1.0, 0.0, 0.0); // model z runs along window y
    glTranslated(0, 0, 200);
    // With these transforms window y = 200 + 50 z, so the shaft end at z = -3 lands on 50 and the
    // tip at z = 0 on 200. The widest radius, 0.618, gives a width of 61.8.
    glScaled(50, 50, 50);
    const Box ab = BoxOf(RecordFeedback([&] { glCallList(r.ListArrow()); }));
    glPopMatrix();
    EXPECT_NEAR(ab.ymin, 200.0 - 150.0, 1e-2);
    EXPECT_NEAR(ab.ymax, 200.0, 1e-2);
    EXPECT_NEAR(ab.xmax - ab.xmin, 2 * 50.0 * 0.618, 0.5);

    r.DeleteDisplayLists();
    // Deleting also resets the stored name to 0, so the object no longer refers to a list that GL
    // has freed.
    EXPECT_EQ(r.ListArrow(), 0U);
    for (unsigned n : names)
        EXPECT_EQ(glIsList(n), GL_FALSE);
    // Made again on request (a new context calls this).
    r.InitDisplayLists();
    EXPECT_NE(r.ListClosedCone(), 0U);
}

TEST_F(PrimitiveTest, AxisCrossWithoutFontDrawsOnlyTheAxesInBlue) {
    const auto fb = RecordFeedback([] { DrawAxisCross(100.0, 1.0, 0); });
    int lines = 0;
    for (const auto& p : fb) {
        // GL reports a segment with the reset token when the line stipple restarts there, so both
        // tokens have to be counted to find every axis.
        if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN)
            ++lines;
        for (const FbVertex& v : p.vertices) {
            EXPECT_NEAR(v.b, 1.0, 1e-6);
            EXPECT_NEAR(v.r, 0.0, 1e-6);
        }
    }
    EXPECT_EQ(lines, 3);
    const Box b = BoxOf(fb);
    // The tip lies 2.5 * 12.5 = 31.25 past the axis length of 100, at 131.25.
    EXPECT_NEAR(b.xmax, 100.0 + 2.5 * 12.5, 1e-2); // cone tip beyond the end
    EXPECT_NEAR(b.ymax, 100.0 + 2.5 * 12.5, 1e-2);
}

TEST_F(PrimitiveTest, TextAnchorByDirection) {
    const CGLPoint3D pos(100, 50, 7);
    const CColorGL c(0, 0, 0);
    struct Case {
        int direction;
        double x, y;
    };
    // The text width is scale times glyph advance times the number of letters, here three for
    // "abc".
    const double w = 0.2 * kGlyphAdvance * 3;
    // Directions 1 and 2 put the whole text before the point, so width and gap are both
    // subtracted, in x or in y. Directions -1, -2 and 0 start after the point and add only the gap
    // of 0.5, and 3 leaves the position alone.
    const Case cases[] = {
        {1, 100 - w - 0.5, 50}, {-1, 100.5, 50}, {2, 100, 50 - w - 0.5},
        {-2, 100, 50.5},        {0, 100, 50.5},  {3, 100, 50},
    };
    for (const Case& k : cases) {
        const CGLPoint3D a = DrawText3D(k.direction, 1, "abc", pos, c, 0.5, 0.2);
        EXPECT_NEAR(a.x, k.x, 1e-12) << k.direction;
        EXPECT_NEAR(a.y, k.y, 1e-12) << k.direction;
        EXPECT_DOUBLE_EQ(a.z, 7.0);
    }
    // Without glyph lists or text: nothing moves, nothing is drawn.
    EXPECT_TRUE(RecordFeedback([&] {
                    // A base of 0 stands for no glyph lists. The returned anchor must then be the
                    // given position, without the shift that direction 1 normally causes.
                    const CGLPoint3D a = DrawText3D(1, 0, "abc", pos, c, 0.5, 0.2);
                    EXPECT_DOUBLE_EQ(a.x, 100.0);
                    const CGLPoint3D b = DrawText3D(1, 1, "", pos, c, 0.5, 0.2);
                    EXPECT_DOUBLE_EQ(b.x, 100.0);
                }).empty());
}

TEST_F(PrimitiveTest, ExportedPainters) {
    CBuildDrawGL r;
    CGLPoly3D a, b;
    Outlines(4, a, b);
    // Forwards a[i], b[i] in one flat colour.
    std::vector<Expected> want;
    for (int i = 0; i < 4; ++i) {
        want.push_back({a[i].x, a[i].y, a[i].z, 0.75, 0.95, 0.75, 1.0});
        want.push_back({b[i].x, b[i].y, b[i].z, 0.75, 0.95, 0.75, 1.0});
    }
    // The helper fits here too because the list alternates a and b points, but its order check now
    // demands rising i, opposite to the building mantle.
    ExpectVertices(RecordFeedback([&] { r.DrawPierEnvelope(0, a, b, 9); }), want);
    auto v = DistinctVertices(RecordFeedback([&] { r.DrawPolyGL(CColorGL(1, 0, 0), a); }));
    EXPECT_EQ(v.size(), 4U);
    EXPECT_NEAR(v[0].r, 1.0, 1e-6);
    const CGLPoly3D quads{CGLPoint3D(10, 10, 0), CGLPoint3D(50, 10, 0), CGLPoint3D(50, 50, 0),
                          CGLPoint3D(10, 50, 0), CGLPoint3D(99, 99, 0)};
    // The points are taken in groups of four; the leftover point at (99, 99) would show up as a
    // fifth distinct vertex if it were drawn.
    v = DistinctVertices(RecordFeedback([&] { r.DrawPlain(0, quads); }));
    EXPECT_EQ(v.size(), 4U); // the fifth point makes no quad
    EXPECT_NEAR(v[0].r, 0.5, 1e-6);
}

} // namespace
