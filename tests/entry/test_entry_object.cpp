/*
 * Checks the entry object: its defaults, titles, copying, look-ups and the building of free
 * cross-section outlines. Member data such as nodes and supports sit in GetEntryData(), flags and
 * outlines in EntryDataEx(). The current entry and the frame services (closer, loop, restorer) are
 * shared by the whole process, so tests that set them put them back or clear them. The outline
 * tests use a fixture that holds one entry with nine nodes and captures messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "entry/DIDidiVOEntry.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"

namespace {

const std::string& Suffix() {
    return LoadStringResource(12803);
}

void AddNode(CDIDidiVOEntry& entry, short num, double x, double y) {
    entry.GetEntryData().VecNodes().emplace_back(num, x, y, 0.0);
}

} // namespace

TEST(EntryObject, DefaultEntry) {
    CDIDidiVOEntry entry;
    EXPECT_EQ(entry.GetPrgTyp(), 30745);
    EXPECT_DOUBLE_EQ(entry.GetLengthFactor(), 0.01);
    EXPECT_EQ(entry.GetInternalVersion(), 20090618u);
    EXPECT_EQ(entry.getFrame(), nullptr);
    EXPECT_EQ(entry.getBuildData(), nullptr);
    EXPECT_TRUE(entry.GetAsciiFileName().empty());
    const CDIDidiVOEntryEx& ex = entry.EntryDataEx();
    EXPECT_FALSE(ex.EnableEntryMsg());
    EXPECT_FALSE(ex.IsFraPrg());
    EXPECT_FALSE(ex.IsPrgFromFile());
    EXPECT_FALSE(ex.IsReadFromAscii());
    EXPECT_FALSE(ex.IsFrameDestroyed());
    EXPECT_EQ(entry.ViewTitle(), "Ventra: " + Suffix());
    EXPECT_FALSE(Suffix().empty());
}

// Types 31, 33, 35 and 37 show the file name in brackets, the others the fixed suffix even though
// a file name is set. The program code appears unless the data were read from a file that did not
// name its program; then a blank stands in its place, so 30410 starts with two blanks, the second
// being the usual separator.
TEST(EntryObject, TitlesByProgramType) {
    struct Case {
        LONG prg;
        bool readFromFile;
        bool prgFromFile;
        std::string expected;
    };
    const std::string file = "C:\\Stab\\rahmen.txt";
    const std::vector<Case> cases = {
        {31, false, false, "JOX: (" + file + ")"},
        {33, false, false, "WNA: (" + file + ")"},
        {35, false, false, "KV: (" + file + ")"},
        {37, true, true, "UML: (" + file + ")"},
        {3100, false, false, "JOX: " + Suffix()},
        {3300, false, false, "WNA: " + Suffix()},
        {3500, false, false, "KV: " + Suffix()},
        {3700, false, false, "UML: " + Suffix()},
        {30410, false, false, "ZEPA: " + Suffix()},
        {30520, false, false, "GAR: " + Suffix()},
        {30630, true, true, "HX3: " + Suffix()},
        {30745, false, false, "Ventra: " + Suffix()},
        {30850, false, false, "YDO: " + Suffix()},
        {30740, false, false, "Ventra: " + Suffix()},
        {12345, false, false, "Ventra: " + Suffix()},
        // read from a file that did not name its program: a blank for a code
        {30410, true, false, "  " + Suffix()},
        {35, true, false, "  (" + file + ")"},
    };
    for (const Case& c : cases) {
        CDIDidiVOEntry entry(static_cast<EProg>(c.prg));
        entry.SetAsciiFileName(file);
        entry.EntryDataEx().SetReadFromAscii(c.readFromFile);
        entry.EntryDataEx().SetPrgFromFile(c.prgFromFile);
        EXPECT_EQ(entry.ViewTitle(), c.expected) << "program type " << c.prg;
        // Depends on the type alone: 3100 does not count although its title also starts with JOX.
        EXPECT_EQ(entry.ChkFraASCII(), c.prg == 31 || c.prg == 33 || c.prg == 35 || c.prg == 37);
    }
}

// The copy constructor takes over nodes, frame and type. Assignment takes type, file name, frame
// and the extended data with its outlines, but leaves the member data alone: the target keeps its
// own nodes 7 and 8 and does not get node 1.
TEST(EntryObject, CopyTakesTheMemberDataAssignmentKeepsThem) {
    CDIDidiVOEntry source(PRG_HX3);
    int frame = 0;
    source.SetFrame(&frame);
    source.EntryDataEx().SetFrameDestroyed(true); // so neither entry closes it
    source.SetAsciiFileName("a.txt");
    AddNode(source, 1, 1.0, 2.0);
    source.EntryDataEx().VecCrossPolys().push_back({4, CGLPoly3D{{0, 0}, {1, 0}}});

    CDIDidiVOEntry copy(source);
    EXPECT_EQ(copy.GetEntryData().VecNodes().size(), 1u);
    EXPECT_EQ(copy.getFrame(), &frame);
    EXPECT_EQ(copy.GetPrgTyp(), PRG_HX3);

    CDIDidiVOEntry target;
    AddNode(target, 7, 0.0, 0.0);
    AddNode(target, 8, 0.0, 0.0);
    target = source;
    ASSERT_EQ(target.GetEntryData().VecNodes().size(), 2u);
    EXPECT_EQ(target.GetEntryData().VecNodes()[0].Num(), 7);
    EXPECT_EQ(target.GetPrgTyp(), PRG_HX3);
    EXPECT_EQ(target.GetAsciiFileName(), "a.txt");
    EXPECT_EQ(target.getFrame(), &frame);
    ASSERT_NE(target.EntryDataEx().FindCrossPoly(4), nullptr);
    EXPECT_EQ(target.EntryDataEx().FindCrossPoly(4)->size(), 2);
    EXPECT_EQ(target.EntryDataEx().FindCrossPoly(5), nullptr);
}

TEST(EntryObject, EntryDataGivenToTheEntryAreTakenOver) {
    CEntryData data;
    data.VecNodes().emplace_back(1, 0, 0, 0);
    CDIDidiVOEntry built(data);
    EXPECT_EQ(built.GetEntryData().VecNodes().size(), 1u);
    EXPECT_EQ(built.GetPrgTyp(), PRG_VENTRA);
    CDIDidiVOEntry entry;
    entry.SetEntryData(data);
    EXPECT_EQ(entry.GetEntryData().VecNodes().size(), 1u);
}

namespace {
std::vector<void*> g_closed;
void RecordClose(void* frame) {
    g_closed.push_back(frame);
}
} // namespace

// Three entries end here: one with an open frame, one whose frame is marked as destroyed and one
// without a frame. Only the first may reach the closer, so exactly one pointer is recorded.
TEST(EntryObject, EndingEntryClosesAnOpenFrameThroughTheCloser) {
    const CDIDidiVOEntry::FrameCloser previous = CDIDidiVOEntry::SetFrameCloser(&RecordClose);
    g_closed.clear();
    int frame = 0;
    {
        CDIDidiVOEntry entry;
        entry.SetFrame(&frame);
    }
    {
        CDIDidiVOEntry entry;
        entry.SetFrame(&frame);
        entry.EntryDataEx().SetFrameDestroyed(true);
    }
    { CDIDidiVOEntry entry; }
    CDIDidiVOEntry::SetFrameCloser(previous);
    EXPECT_EQ(g_closed, std::vector<void*>{&frame});
}

TEST(EntryObject, FrameLoopAndRestoreGoThroughTheInstalledServices) {
    CDIDidiVOEntry entry;
    EXPECT_EQ(entry.OnFrameLoop(), 0);
    EXPECT_EQ(entry.RestoreFrame(), 0);
    static CDIDidiVOEntry* seen = nullptr;
    const auto loop = CDIDidiVOEntry::SetFrameLoop([](CDIDidiVOEntry& e) {
        seen = &e;
        return 1;
    });
    const auto restorer = CDIDidiVOEntry::SetFrameRestorer([](CDIDidiVOEntry&) { return 2; });
    EXPECT_EQ(entry.OnFrameLoop(), 1);
    EXPECT_EQ(seen, &entry);
    EXPECT_EQ(entry.RestoreFrame(), 2);
    CDIDidiVOEntry::SetFrameLoop(loop);
    CDIDidiVOEntry::SetFrameRestorer(restorer);
}

TEST(CurrentEntry, VersionAndScopedCurrentEntry) {
    // The current entry is global, so the test starts from a known state; without one the version
    // is 0.
    SetEntry(nullptr);
    EXPECT_EQ(GetInternalVersion_DIDidiVO(), 0u);
    CDIDidiVOEntry outer;
    SetEntry(&outer);
    EXPECT_EQ(GetInternalVersion_DIDidiVO(), 20090618u);
    {
        CDIDidiVOEntry inner;
        CCurrentEntryScope scope(&inner);
        EXPECT_EQ(GetCurrentEntry(), &inner);
    }
    EXPECT_EQ(GetCurrentEntry(), &outer);

    // Also restored when the scope is left by an exception or early return.
    const auto leave = [](bool throwIt) {
        // The scope is declared after the entry and so ends before it: the outer entry is current
        // again before the inner one is destroyed, also while an exception unwinds.
        CDIDidiVOEntry inner;
        CCurrentEntryScope scope(&inner);
        if (throwIt)
            throw std::runtime_error("left");
        return GetCurrentEntry() == &inner;
    };
    EXPECT_TRUE(leave(false));
    EXPECT_EQ(GetCurrentEntry(), &outer);
    EXPECT_THROW(leave(true), std::runtime_error);
    EXPECT_EQ(GetCurrentEntry(), &outer);
    SetEntry(nullptr);
}

// Ending an entry that is current clears the global pointer, which would otherwise point to a dead
// object.
TEST(CurrentEntry, AnEndingCurrentEntryIsNoLongerCurrent) {
    {
        CDIDidiVOEntry entry;
        SetEntry(&entry);
    }
    EXPECT_EQ(GetCurrentEntry(), nullptr);
    EXPECT_EQ(GetInternalVersion_DIDidiVO(), 0u);
}

// The return value is the index of the new support. Node 2 stands twice and the first one counts:
// the support moves from (9, 9, 9) to (1, 2, 0), not to (5, 5, 0).
TEST(EntryObject, PushSupportTakesThePositionOfItsNode) {
    CDIDidiVOEntry entry;
    AddNode(entry, 2, 1.0, 2.0);
    AddNode(entry, 2, 5.0, 5.0);
    CGLSupport s;
    s.SetNum(2);
    s.SetPt1(CGLPoint3D(9, 9, 9));
    EXPECT_EQ(entry.PushSupport(s), 0u);
    s.SetNum(3); // no such node: position as given
    EXPECT_EQ(entry.PushSupport(s), 1u);
    const auto& supports = entry.GetEntryData().VecSupports();
    EXPECT_EQ(supports[0].Pt1(), CGLPoint3D(1, 2, 0));
    EXPECT_EQ(supports[1].Pt1(), CGLPoint3D(9, 9, 9));
}

// One form returns an index, with 0xFFFFFFFF for no match; the other fills in the node and returns
// false instead. Of two nodes numbered 6 the first wins.
TEST(EntryObject, FindNode) {
    CDIDidiVOEntry entry;
    CSingleNode node;
    EXPECT_FALSE(entry.FindNode(1, entry.GetEntryData().VecNodes(), node));
    AddNode(entry, 5, 1.0, 0.0);
    AddNode(entry, 6, 2.0, 0.0);
    AddNode(entry, 6, 3.0, 0.0);
    EXPECT_EQ(entry.FindNode(6), 1u);
    EXPECT_EQ(entry.FindNode(7), 0xFFFFFFFFu);
    ASSERT_TRUE(entry.FindNode(6, entry.GetEntryData().VecNodes(), node));
    EXPECT_DOUBLE_EQ(node.X(), 2.0);
    EXPECT_FALSE(entry.FindNode(7, entry.GetEntryData().VecNodes(), node));
}

// The prefixes include their trailing blank, and indexes outside 0 to 8 give an empty text.
TEST(EntryObject, Prefix) {
    const std::vector<std::string> expected = {"PRGKEY ", "MAT ",     "CROSSI ",  "CROSSG ",    "BEAM ",
                                               "NODE ",   "BEW_ASL ", "BEW_ASB ", "CROSS_POLY "};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(CDIDidiVOEntry::Prefix(i), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(CDIDidiVOEntry::Prefix(9), "");
    EXPECT_EQ(CDIDidiVOEntry::Prefix(-1), "");
}

// ---- free cross-section outlines --------------------------------------------

namespace {

// Nodes 1..5 on the corners of a 2 x 1 rectangle plus its centre, and 6, 7
// on a circle of radius 1 round node 8 at the origin.
class CrossPoly : public ::testing::Test {
protected:
    void SetUp() override {
        AddNode(entry, 1, 0, 0);
        AddNode(entry, 2, 2, 0);
        AddNode(entry, 3, 2, 1);
        AddNode(entry, 4, 0, 1);
        AddNode(entry, 5, 1, 0.5);
        AddNode(entry, 6, 1, 0);
        AddNode(entry, 7, 0, 1);
        AddNode(entry, 8, -1, 0);
        AddNode(entry, 9, 4, 0); // collinear with 1 and 2
    }
    // Valid only after a push has returned true, because back() needs an element. A later push may
    // move the outlines, so the reference is fetched again after it.
    const CGLPoly3D& Outline() { return entry.EntryDataEx().VecCrossPolys().back().Poly; }

    CDIDidiVOEntry entry;
    CMessageCapture messages;
};

} // namespace

// The numbers are read in overlapping threes, the last of one being the first of the next: (1, 2,
// 2), (2, 3, 3), (3, 4, 4), (4, 1, 1). Equal second and third numbers mean a straight edge, and
// each edge after the first adds only its end, so four edges give five points.
TEST_F(CrossPoly, StraightEdgesChainWithoutRepeatingTheJoint) {
    ASSERT_TRUE(entry.PushCrossPoly(3, {1, 2, 2, 3, 3, 4, 4, 1, 1}));
    const CGLPoly3D& p = Outline();
    EXPECT_EQ(entry.EntryDataEx().VecCrossPolys().back().Num, 3);
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0], CGLPoint3D(0, 0, 0));
    EXPECT_EQ(p[1], CGLPoint3D(2, 0, 0));
    EXPECT_EQ(p[2], CGLPoint3D(2, 1, 0));
    EXPECT_EQ(p[3], CGLPoint3D(0, 1, 0));
    EXPECT_EQ(p[4], CGLPoint3D(0, 0, 0));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CrossPoly, SegmentsOfThreeNodes) {
    struct Case {
        std::vector<int> nodes;
        std::vector<CGLPoint3D> expected;
    };
    const std::vector<Case> cases = {
        {{1, 3, 3}, {{0, 0, 0}, {2, 1, 0}}},    // second and third equal: straight edge
        {{1, 3, 1}, {}},                        // first and third equal: nothing
        {{1, 3, 3, 4}, {{0, 0, 0}, {2, 1, 0}}}, // a trailing node is ignored
        {{1, 2}, {}},                           // no complete segment
    };
    for (const Case& c : cases) {
        // The push succeeds and stores an outline even when that stays empty, as in the second and
        // fourth case.
        ASSERT_TRUE(entry.PushCrossPoly(1, c.nodes));
        const CGLPoly3D& p = Outline();
        ASSERT_EQ(p.size(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < p.size(); ++i)
            EXPECT_EQ(p[i], c.expected[static_cast<std::size_t>(i)]);
    }
}

// The middle node fixes the circle but not the side on which the arc runs. Over the half circle,
// 24 steps are 7.5 degrees each and need 25 points; swapping the ends sends point 12, the middle
// one, to (0, -1) instead of (0, 1).
TEST_F(CrossPoly, ArcRunsCounterClockwiseIn24Steps) {
    // From (1, 0) over (0, 1) to (-1, 0): the upper half circle.
    ASSERT_TRUE(entry.PushCrossPoly(2, {6, 7, 8}));
    const CGLPoly3D& p = Outline();
    ASSERT_EQ(p.size(), 25);
    for (int i = 0; i < 25; ++i) {
        const double angle = 3.14159265359 * i / 24;
        EXPECT_NEAR(p[i].x, std::cos(angle), 1e-9) << i;
        EXPECT_NEAR(p[i].y, std::sin(angle), 1e-9) << i;
        EXPECT_EQ(p[i].z, 0.0);
    }
    // From (-1, 0) over (0, 1) to (1, 0) the arc still runs counter-clockwise:
    // through the lower half.
    ASSERT_TRUE(entry.PushCrossPoly(2, {8, 7, 6}));
    EXPECT_NEAR(Outline()[12].y, -1.0, 1e-9);
}

TEST_F(CrossPoly, ArcAfterAnEdgeLeavesOutItsFirstPoint) {
    ASSERT_TRUE(entry.PushCrossPoly(2, {8, 6, 6, 7, 8}));
    const CGLPoly3D& p = Outline();
    // Edge 8 -> 6, then the arc from 6 over 7 to 8 without 6 again.
    ASSERT_EQ(p.size(), 2 + 24);
    EXPECT_EQ(p[0], CGLPoint3D(-1, 0, 0));
    EXPECT_EQ(p[1], CGLPoint3D(1, 0, 0));
    EXPECT_NEAR(p[25].x, -1.0, 1e-9);
    EXPECT_NEAR(p[25].y, 0.0, 1e-9);
}

TEST_F(CrossPoly, CollinearArcAddsNothingButTheNextSegmentStartsAtItsEnd) {
    // 1, 2, 9 lie on a line; the edge 9 -> 3 then leaves out 9 as it was "last".
    ASSERT_TRUE(entry.PushCrossPoly(2, {1, 2, 9, 3, 3}));
    const CGLPoly3D& p = Outline();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0], CGLPoint3D(2, 1, 0));
}

TEST_F(CrossPoly, MissingNodesAreDroppedWithAMessage) {
    // Node 77 is taken out before the numbers are grouped: 1, 77, 3, 3 becomes 1, 3, 3, a straight
    // edge from node 1 to node 3, and the push still succeeds.
    ASSERT_TRUE(entry.PushCrossPoly(2, {1, 77, 3, 3}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "CROSS_POLY-Data from ASCII-File not correctly");
    EXPECT_EQ(messages.Messages()[0].type, MB_OK);
    ASSERT_EQ(Outline().size(), 2);
    EXPECT_EQ(Outline()[1], CGLPoint3D(2, 1, 0));
}

// Here the push fails and stores nothing, unlike a list that merely yields an empty outline.
TEST_F(CrossPoly, NothingWithoutNumbersOrNodes) {
    EXPECT_FALSE(entry.PushCrossPoly(1, {}));
    CDIDidiVOEntry empty;
    EXPECT_FALSE(empty.PushCrossPoly(1, {1, 2, 3}));
    EXPECT_TRUE(entry.EntryDataEx().VecCrossPolys().empty());
    EXPECT_TRUE(empty.EntryDataEx().VecCrossPolys().empty());
}
