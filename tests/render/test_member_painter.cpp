// The member painter read through GL feedback: what DrawHX3 and DrawFra emit
// for each combination of the member-view switches, the end faces, members
// without outline or with missing nodes, the reinforcement bars, the node
// spheres and the filter; and the scene box of the member data.
//
// Coordinates: the fixture's orthographic window, where feedback vertices come
// back in model coordinates. The test beam runs obliquely through the window
// so that its end faces are not seen edge on.

#include "MemberTestSupport.h"
#include "RenderTestSupport.h"

#include "entry/DIDidiVOEntry.h"
#include "render/BuildDrawGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using rtest::FbPrimitive;
using rtest::FbVertex;

namespace {

// Allowed error in model units for distances computed from feedback vertices.
constexpr double kTol = 0.05;

// Member data built the way a host fills it, in the current entry.
class MemberFixture : public rtest::CGLFixture {
protected:
    // The base set-up comes first because the GL call below needs its context. The scope makes
    // m_entry the current entry, without which DrawHX3 emits nothing.
    void SetUp() override {
        rtest::CGLFixture::SetUp();
        m_scope = std::make_unique<CCurrentEntryScope>(&m_entry);
        glEnable(GL_DEPTH_TEST);
    }
    // The scope is ended here, while the entry it points to still exists.
    void TearDown() override { m_scope.reset(); }

    CEntryData& Data() { return m_entry.GetEntryData(); }

    void Node(short number, double x, double y, double z) { Data().VecNodes().emplace_back(number, x, y, z); }
    // Rectangle (type 14) of width w and height h, with material kind 'kind'.
    void Section(WORD number, short type, double p0, double p1, short kind = 1) {
        // Only p0 and p1 are chosen by the caller, the other four parameters follow from p1: with
        // p1 = 20 they are 5, 20, 5 and 20.
        CGLCrossGeo g;
        g.SetNumber(number);
        g.SetType(type);
        g.SetP(0, p0);
        g.SetP(1, p1);
        g.SetP(2, p1 / 4);
        g.SetP(3, p1);
        g.SetP(4, p1 / 4);
        g.SetP(5, p1);
        Data().VecCrossGeo().push_back(g);
        // One number links three records: the outline, the section values and the material they
        // refer to. Each section therefore brings a material of its own.
        CGLCrossI values;
        values.SetNum(static_cast<short>(number));
        values.SetMatNum(number);
        Data().VecCrossI().push_back(values);
        CMaterialData mat;
        mat.SetNumber(static_cast<short>(number));
        mat.SetKind(kind);
        Data().VecMaterials().push_back(mat);
    }
    // Nodes and sections are given by number and are not looked up here, so a test can name ones
    // that do not exist. In 'faces', bit 2 asks for the start face and bit 4 for the end face; 6
    // asks for both.
    void Beam(WORD number, WORD n1, WORD n2, WORD c1, WORD c2, WORD faces) {
        CSingleBeam b;
        b.SetNum(number);
        b.SetNodeStart(n1);
        b.SetNodeEnd(n2);
        b.SetCrossStart(c1);
        b.SetCrossEnd(c2);
        b.SetFaceFlags(faces);
        Data().VecBeams().push_back(b);
    }
    // One oblique beam, 40 high and 20 wide, in concrete.
    void ObliqueBeam(WORD faces) {
        Node(1, 60, 100, -50);
        Node(2, 200, 150, 50);
        Section(1, 14, 40, 20);
        Beam(1, 1, 2, 1, 1, faces);
    }

    // Draws with the switches as they stand in m_r and returns what GL would have rasterized.
    std::vector<FbPrimitive> Hx3() {
        return rtest::RecordFeedback([&] { m_r.DrawHX3(Data()); });
    }
    std::vector<FbPrimitive> Fra() {
        return rtest::RecordFeedback([&] { m_r.DrawFra(Data()); });
    }

    CDIDidiVOEntry m_entry;
    std::unique_ptr<CCurrentEntryScope> m_scope;
    CBuildDrawGL m_r;
};

// True if v lies in the plane through p at right angles to the line from p to q. The offset from p
// is projected on the unit direction, so p and q must differ. Swapping them gives the plane at the
// other end.
bool OnPlane(const FbVertex& v, const CGLPoint3D& p, const CGLPoint3D& q) {
    const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    return std::fabs(((v.x - p.x) * dx + (v.y - p.y) * dy + (v.z - p.z) * dz) / len) < kTol;
}

// Tally of one recorded frame, sorted by kind of primitive, by position and by colour.
struct Census {
    int polygons = 0, lines = 0;
    int startFaces = 0, endFaces = 0; // polygons wholly in an end plane
    int translucent = 0;              // polygons of alpha 0.37
    int wireLines = 0, axisLines = 0, purpleLines = 0;
};

// Counts the primitives for a member running from s to e. Colour is read from the first vertex
// only, while an end face needs every vertex in the end plane: a side polygon that reaches from
// one end to the other counts for neither.
Census Count(const std::vector<FbPrimitive>& prims, const CGLPoint3D& s, const CGLPoint3D& e) {
    Census c;
    for (const FbPrimitive& p : prims) {
        const FbVertex& v0 = p.vertices.front();
        if (p.token == GL_POLYGON_TOKEN) {
            ++c.polygons;
            bool allStart = true, allEnd = true;
            for (const FbVertex& v : p.vertices) {
                allStart = allStart && OnPlane(v, s, e);
                allEnd = allEnd && OnPlane(v, e, s);
            }
            c.startFaces += allStart;
            c.endFaces += allEnd;
            c.translucent += std::fabs(v0.a - 0.37) < 0.01;
        } else if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) {
            ++c.lines;
            // The line colours are told apart by blue: the wire has red 128 and blue 192, the
            // purple axis has 128 in both, the normal axis is pure blue. Each line thus adds to
            // one tally at most.
            c.wireLines += std::fabs(v0.r - 128 / 255.0) < 0.01 && std::fabs(v0.b - 192 / 255.0) < 0.01;
            c.axisLines += v0.r < 0.01 && v0.g < 0.01 && v0.b > 0.99;
            c.purpleLines +=
                std::fabs(v0.r - 128 / 255.0) < 0.01 && v0.g < 0.01 && std::fabs(v0.b - v0.r) < 0.01;
        }
    }
    return c;
}

TEST_F(MemberFixture, Hx3DrawsNothingWithoutCurrentEntry) {
    ObliqueBeam(6);
    ASSERT_FALSE(Hx3().empty()) << "the same data draws while the entry is current";
    // The data are still passed as an argument, so the empty frame can only come from the missing
    // current entry.
    SetEntry(nullptr);
    EXPECT_TRUE(Hx3().empty());
}

// One row of the switch table: the four view switches and the face bits, then what the frame must
// show.
struct ModeCase {
    const char* name;
    bool solid, wire, transparent, axis;
    WORD faces;
    // Expectations.
    bool polygons, translucent, wire_lines, axis_line;
    bool faces_drawn;
};

TEST_F(MemberFixture, Hx3SwitchesChooseSolidTransparentWireAndAxis) {
    // The rows with face bits 6 but neither solid nor transparent show that end faces belong to
    // the surface: a wire frame or an axis alone does not bring them out.
    const ModeCase cases[] = {
        {"solid with faces", true, false, false, false, 6, true, false, false, false, true},
        {"solid without faces", true, false, false, false, 0, true, false, false, false, false},
        {"transparent with faces", false, false, true, false, 6, true, true, false, false, true},
        {"wire frame", false, true, false, false, 6, false, false, true, false, false},
        {"transparent under wire frame", false, true, true, false, 6, true, true, true, false, true},
        {"axis only", false, false, false, true, 6, false, false, false, true, false},
        {"nothing", false, false, false, false, 6, false, false, false, false, false},
    };
    for (const ModeCase& mc : cases) {
        SCOPED_TRACE(mc.name);
        // Without this the beam of the previous row would be drawn as well and the line counts
        // would grow.
        Data().clear();
        ObliqueBeam(mc.faces);
        CStateUnit& st = m_r.StateUnit();
        // All four switches are set in every row, because the painter is shared by the rows and
        // keeps what the last one left.
        st.SetSolidModel(mc.solid);
        st.SetWireFrame(mc.wire);
        st.SetTransparency(mc.transparent);
        st.SetBeamAxis(mc.axis);
        const CGLPoint3D s(60, 100, -50), e(200, 150, 50);
        const Census c = Count(Hx3(), s, e);
        EXPECT_EQ(c.polygons > 0, mc.polygons);
        EXPECT_EQ(c.translucent > 0, mc.translucent);
        if (mc.translucent) {
            EXPECT_EQ(c.translucent, c.polygons) << "every polygon of a transparent member is blended";
        }
        // Four edges of a rectangle (five points) joined, plus two closed loops of five.
        EXPECT_EQ(c.wireLines, mc.wire_lines ? 5 + 5 + 5 : 0);
        EXPECT_EQ(c.axisLines, mc.axis_line ? 1 : 0);
        EXPECT_EQ(c.startFaces > 0 && c.endFaces > 0, mc.faces_drawn);
        // The comparison above would also accept a single face when none is wanted, so the sum is
        // checked separately.
        if (!mc.faces_drawn) {
            EXPECT_EQ(c.startFaces + c.endFaces, 0);
        }
        EXPECT_EQ(c.purpleLines, 0);
        // The painter has to switch its GL state back off, or it would leak into the next row and
        // whatever is drawn afterwards.
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    }
}

TEST_F(MemberFixture, FacesFollowTheirOwnFlagBits) {
    // One bit at a time: 2 closes the member at its start node and 4 at its end node, each without
    // the other.
    for (WORD faces : {WORD(2), WORD(4)}) {
        Data().clear();
        ObliqueBeam(faces);
        const Census c = Count(Hx3(), CGLPoint3D(60, 100, -50), CGLPoint3D(200, 150, 50));
        EXPECT_EQ(c.startFaces > 0, faces == 2);
        EXPECT_EQ(c.endFaces > 0, faces == 4);
    }
}

TEST_F(MemberFixture, SectionsThatCannotBeJoinedShowThePurpleAxis) {
    Node(1, 60, 100, -50);
    Node(2, 200, 150, 50);
    Section(1, 2, 40, 20);  // I section at the start
    Section(2, 22, 40, 20); // channel at the end
    Beam(1, 1, 2, 1, 2, 6);
    // Even with the wire frame on and both face bits set, a pair of sections without matching
    // outlines gives neither lines nor polygons. The purple line is all that marks the member, and
    // it appears although the test does not ask for axes.
    m_r.StateUnit().SetWireFrame(true);
    const Census c = Count(Hx3(), CGLPoint3D(60, 100, -50), CGLPoint3D(200, 150, 50));
    EXPECT_EQ(c.polygons, 0);
    EXPECT_EQ(c.wireLines, 0);
    ASSERT_EQ(c.purpleLines, 1);
}

TEST_F(MemberFixture, BeamsWithoutNodesOrSectionsAreSkipped) {
    ObliqueBeam(0);
    Beam(2, 1, 9, 1, 1, 0); // node 9 does not exist
    Node(3, 60, 200, 0);
    Beam(3, 1, 3, 1, 7, 0); // section 7 does not exist
    m_r.StateUnit().SetBeamAxis(true);
    const auto prims = Hx3();
    const Census c = Count(prims, CGLPoint3D(60, 100, -50), CGLPoint3D(200, 150, 50));
    // Beams 1 and 3 have both nodes and so an axis; a missing section costs beam 3 only its solid.
    EXPECT_EQ(c.axisLines, 2) << "beam 3 keeps its axis, beam 2 has none";
    // Beam 1 ends at y 150. Half the diagonal of a 40 x 20 section is about 22.4, so centred on
    // the axis it stays below 180, while a solid for beam 3 would run on to y 200.
    for (const FbPrimitive& p : prims)
        for (const FbVertex& v : p.vertices)
            if (p.token == GL_POLYGON_TOKEN) {
                EXPECT_LT(v.y, 180.0) << "nothing of beam 3's solid";
            }
}

// Vertices of the bar colour (1, 1, 0) with lighting off.
int YellowVertices(const std::vector<FbPrimitive>& prims, double xlo, double xhi) {
    int n = 0;
    for (const FbVertex& v : rtest::AllVertices(prims))
        n += v.r > 0.99 && v.g > 0.99 && v.b < 0.01 && v.x >= xlo && v.x <= xhi;
    return n;
}

TEST_F(MemberFixture, BarsAndStirrupsAreCylinderChainsUnderTheirSwitches) {
    Node(1, 128, 128, -100);
    Node(2, 128, 128, 100);
    Section(1, 14, 40, 40);
    Beam(1, 1, 2, 1, 1, 0);
    CAsLAsB bar;
    bar.SetDiameter(4.0);
    // Three points give two pieces of bar; the stirrup below has five points, the last equal to
    // the first, and so four pieces.
    bar.Axis() = CGLPoly3D{CGLPoint3D(40, 40, -80), CGLPoint3D(40, 40, 0), CGLPoint3D(40, 40, 80)};
    Data().VecAsL().push_back(bar);
    CAsLAsB stirrup;
    stirrup.SetDiameter(2.0);
    stirrup.Axis() = CGLPoly3D{CGLPoint3D(200, 40, 0), CGLPoint3D(220, 40, 0), CGLPoint3D(220, 60, 0),
                               CGLPoint3D(200, 60, 0), CGLPoint3D(200, 40, 0)};
    Data().VecAsB().push_back(stirrup);
    CStateUnit& st = m_r.StateUnit();
    // Unlit, the feedback colour is the plain bar colour that YellowVertices looks for. With the
    // solid off as well, the concrete cannot get in the way.
    st.SetLighting(false);
    st.SetSolidModel(false);

    const auto both = Hx3();
    // Bar and stirrup lie apart in x, around 40 and from 200 to 220, so a range of x tells them
    // apart in one frame.
    const int barVerts = YellowVertices(both, 30, 50);
    const int stirrupVerts = YellowVertices(both, 190, 230);
    EXPECT_GT(barVerts, 0);
    EXPECT_GT(stirrupVerts, 0);
    // The bar hugs its axis: radius 2 (the caps reach in to it), from z -80 to 80.
    for (const FbVertex& v : rtest::AllVertices(both))
        if (v.x >= 30 && v.x <= 50) {
            EXPECT_LE(std::hypot(v.x - 40, v.y - 40), 2.0 + kTol);
            EXPECT_GE(v.z, -80 - kTol);
            EXPECT_LE(v.z, 80 + kTol);
        }
    // The stirrup's four sides are four cylinders, as many as the bar's two
    // pieces twice over.
    st.SetAsB(false);
    EXPECT_EQ(YellowVertices(Hx3(), 190, 230), 0);
    // The count must be the same as before: switching off the stirrups leaves the bars untouched.
    // The opposite switch is tried next.
    EXPECT_EQ(YellowVertices(Hx3(), 30, 50), barVerts);
    st.SetAsL(false);
    st.SetAsB(true);
    EXPECT_EQ(YellowVertices(Hx3(), 30, 50), 0);
    EXPECT_EQ(YellowVertices(Hx3(), 190, 230), stirrupVerts);
    // Four pieces against two. The number of vertices per cylinder depends on neither diameter nor
    // length, which both differ here.
    EXPECT_EQ(stirrupVerts, 2 * barVerts);
}

TEST_F(MemberFixture, FramePainterMantelWireFrameAndTransparency) {
    ObliqueBeam(6);
    // DrawFra finds its beams through the node index, so the index is filled once nodes and beams
    // are in place. DrawHX3 does without it.
    mtest::FillNodeIndex(Data());
    CStateUnit& st = m_r.StateUnit();
    const CGLPoint3D s(60, 100, -50), e(200, 150, 50);

    Census c = Count(Fra(), s, e); // Mantel on by default
    EXPECT_GT(c.polygons, 0);
    // The beam carries face bits 6, so it is the frame painter that leaves the faces out, not the
    // data.
    EXPECT_EQ(c.startFaces + c.endFaces, 0) << "frames get no end faces";

    st.SetWireFrame(true); // Mantel wins over the wire frame
    c = Count(Fra(), s, e);
    EXPECT_EQ(c.wireLines, 0);
    // The switches add up from step to step: the wire frame is still on and shows as soon as
    // Mantel is off. Its 15 lines are five along the member and five around each end.
    st.SetMantel(false);
    c = Count(Fra(), s, e);
    EXPECT_EQ(c.polygons, 0);
    EXPECT_EQ(c.wireLines, 15);

    // Mantel stays off here, so the polygons counted below come from the transparency alone.
    st.SetTransparency(true);
    c = Count(Fra(), s, e);
    EXPECT_GT(c.translucent, 0);
    EXPECT_EQ(c.translucent, c.polygons);
    EXPECT_EQ(c.wireLines, 15) << "wire frame over the transparent member";
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Without a node index the frame painter finds no beam at all.
    Data().VecNodeIndex().clear();
    EXPECT_TRUE(Fra().empty());
}

TEST_F(MemberFixture, FramePainterHonoursTheBeamFilter) {
    ObliqueBeam(0);
    Node(3, 60, 200, 0);
    Beam(2, 1, 3, 1, 1, 0);
    mtest::FillNodeIndex(Data());
    // The filter lists beam numbers, not positions. It is passed by address, so the vector is a
    // local that outlives both frames below.
    const std::vector<DWORD> active{2};
    Data().SetActiveBeams(&active);
    // Applies the list to the beams; this has to happen before drawing.
    ASSERT_TRUE(Data().SetBeamsVisibility());
    m_r.StateUnit().SetBeamAxis(true);
    const Census c = Count(Fra(), CGLPoint3D(60, 100, -50), CGLPoint3D(200, 150, 50));
    EXPECT_EQ(c.axisLines, 1);
    // Beam 2 stands at x 60 and with its section reaches about x 82 at most, whereas beam 1 would
    // run to x 200.
    for (const FbVertex& v : rtest::AllVertices(Fra()))
        EXPECT_LT(v.x, 100.0) << "only beam 2, from x 60 to 60, is drawn";
}

TEST_F(MemberFixture, NodeSpheresAtShownNodes) {
    Node(1, 50, 50, 0);
    Node(2, 200, 200, 0);
    Section(1, 14, 4, 2);
    Beam(1, 1, 2, 1, 1, 0);
    mtest::FillNodeIndex(Data());
    CStateUnit& st = m_r.StateUnit();
    st.SetLighting(false);
    // With the surface off and the lighting off, the spheres are all that is left to draw, so
    // every vertex can be held to their colour.
    st.SetMantel(false);
    st.SetNode(true);
    int near1 = 0, near2 = 0;
    for (const FbVertex& v : rtest::AllVertices(Fra())) {
        EXPECT_TRUE(v.r > 0.99 && v.g > 0.99 && v.b < 0.01);
        const double d1 = std::sqrt((v.x - 50) * (v.x - 50) + (v.y - 50) * (v.y - 50) + v.z * v.z);
        const double d2 = std::sqrt((v.x - 200) * (v.x - 200) + (v.y - 200) * (v.y - 200) + v.z * v.z);
        // A vertex counts for a node if it lies within the sphere radius of its centre; both nodes
        // must get some.
        near1 += d1 < m_r.NodeRadius() + kTol;
        near2 += d2 < m_r.NodeRadius() + kTol;
    }
    EXPECT_GT(near1, 0);
    EXPECT_GT(near2, 0);
    // Data without nodes or beams make the node painter report false.
    EXPECT_FALSE(CMemberPainterTestAccess::DrawNode(m_r, CEntryData()));
}

// ---- scene box of the member data ----------------------------------------

TEST(MemberSystemSize, BoxOfNodesAndBarsGrownByAQuarterOfTheLargestSection) {
    CDIDidiVOEntry entry;
    const CCurrentEntryScope scope(&entry);
    CEntryData& d = entry.GetEntryData();
    d.VecNodes().emplace_back(1, -5, -4, -3);
    d.VecNodes().emplace_back(2, -2, -1, -1);
    d.VecNodes().emplace_back(3, 50, 50, 50); // joined to no beam
    CSingleBeam b;
    b.SetNodeStart(1);
    b.SetNodeEnd(2);
    d.VecBeams().push_back(b);
    // The vector holds a copy, so the first beam keeps its end node 2 and only the second one
    // refers to the missing node.
    b.SetNodeEnd(9); // missing end node: not measured
    d.VecBeams().push_back(b);
    CAsLAsB bar;
    // A single point is enough to be measured. It moves the minimum x from -5 to -6; its y and z
    // lie inside the range of the nodes.
    bar.Axis() = CGLPoly3D{CGLPoint3D(-6, -2, -2)};
    d.VecAsB().push_back(bar);
    CGLCrossGeo g;
    g.SetP(0, 0.4);
    g.SetP(1, 0.8);
    d.VecCrossGeo().push_back(g);

    CBuildDrawGL r;
    CGLRect3D box;
    ASSERT_TRUE(r.SystemSize(box, d));
    // The largest section measure is 0.8 and a quarter of it is 0.2. Node 3 at 50 must not count,
    // or the maxima would be far larger.
    const double m = 0.2;
    EXPECT_DOUBLE_EQ(box.xmin, -6 - m);
    EXPECT_DOUBLE_EQ(box.xmax, -2 + m);
    EXPECT_DOUBLE_EQ(box.ymin, -4 - m);
    EXPECT_DOUBLE_EQ(box.ymax, -1 + m);
    EXPECT_DOUBLE_EQ(box.zmin, -3 - m);
    EXPECT_DOUBLE_EQ(box.zmax, -1 + m);
    EXPECT_LT(box.xmax, 0.0) << "a member wholly at negative coordinates keeps negative maxima";
    // The support size takes the full largest measure, not the quarter used for the margin.
    EXPECT_DOUBLE_EQ(r.SupportSize(), 0.8);
    // The spot elevations receive the box with its margin already added.
    EXPECT_DOUBLE_EQ(r.SpotElevation().Extent().xmin, box.xmin);
    EXPECT_DOUBLE_EQ(r.SpotElevation().Extent().zmax, box.zmax);

    // A free outline wider than every section sets the size.
    CCrossPolyData poly;
    // The outline spans 0.7 - (-0.5) = 1.2 in x, more than the 0.8 of the section, so the margin
    // becomes 0.3.
    poly.Poly = CGLPoly3D{CGLPoint3D(-0.5, 0), CGLPoint3D(0.7, 0.2)};
    entry.EntryDataEx().VecCrossPolys().push_back(poly);
    ASSERT_TRUE(r.SystemSize(box, d));
    EXPECT_DOUBLE_EQ(r.SupportSize(), 1.2);
    // Measured afresh from -6: the margin of the first call does not pile up in the reused box.
    EXPECT_DOUBLE_EQ(box.xmin, -6 - 0.3);
}

TEST(MemberSystemSize, NoSectionsNoMarginAndSupportSizeKept) {
    CDIDidiVOEntry entry;
    const CCurrentEntryScope scope(&entry);
    CEntryData& d = entry.GetEntryData();
    d.VecNodes().emplace_back(1, 1, 2, 3);
    d.VecNodes().emplace_back(2, 4, 5, 6);
    CSingleBeam b;
    b.SetNodeStart(1);
    b.SetNodeEnd(2);
    d.VecBeams().push_back(b);
    CBuildDrawGL r;
    // A value set beforehand shows that a model without sections leaves the support size alone
    // instead of setting it to zero.
    r.SetSupportSize(0.33);
    CGLRect3D box;
    ASSERT_TRUE(r.SystemSize(box, d));
    EXPECT_DOUBLE_EQ(box.xmin, 1.0);
    EXPECT_DOUBLE_EQ(box.zmax, 6.0);
    EXPECT_DOUBLE_EQ(r.SupportSize(), 0.33);
}

TEST(MemberSystemSize, WithoutCurrentEntryFalseAndNothingStored) {
    // Cleared explicitly, so the test does not depend on an entry being current from elsewhere.
    SetEntry(nullptr);
    CEntryData d;
    d.VecNodes().emplace_back(1, 1, 1, 1);
    d.VecNodes().emplace_back(2, 2, 2, 2);
    CSingleBeam b;
    b.SetNodeStart(1);
    b.SetNodeEnd(2);
    d.VecBeams().push_back(b);
    CGLCrossGeo g;
    // With a current entry this section would give a margin of 1.0 and a support size of 4.
    g.SetP(0, 4.0);
    d.VecCrossGeo().push_back(g);
    CBuildDrawGL r;
    CGLRect3D box;
    // False does not mean an untouched box: it still receives the bare extent of the nodes. Only
    // the margin, the support size and the extent of the spot elevations are left out.
    EXPECT_FALSE(r.SystemSize(box, d));
    EXPECT_DOUBLE_EQ(box.xmin, 1.0) << "no margin";
    EXPECT_DOUBLE_EQ(box.xmax, 2.0);
    EXPECT_DOUBLE_EQ(r.SupportSize(), 0.0);
    EXPECT_DOUBLE_EQ(r.SpotElevation().Extent().xmax, 0.0);
}

} // namespace
