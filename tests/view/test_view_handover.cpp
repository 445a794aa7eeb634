// The view side of showing an entry: which painter, which data, which
// switches and which load case the view takes over.
#include "entry/EntryHandOver.h"
#include "model/GLDrawData.h"
#include "tests/view/TestWindowServices.h"
#include "view/GrfView.h"

#include <gtest/gtest.h>

namespace {

// What is read from a view after showing an entry, kept as plain values because the view and the
// entry are gone when Show returns. The case table fills it by position, so the order of the
// members matters.
struct CShown {
    bool building = false; // the renderer holds the entry's model
    bool column = false;
    bool frame = false;
    bool member = false; // the view holds the entry's member data
    bool solid = true, wire = false, transparent = false;
    std::size_t messages = 0;
};

class ViewHandOverTest : public ::testing::Test {
protected:
    // Builds an entry from the switches, passes it through PrepareEntry and ShowEntry to a new
    // view, and reads the result. A new window and view per call keep one case from influencing
    // the next.
    CShown Show(EProg prg, bool withModel, bool reinforced, bool messages = false) {
        CDIDidiVOEntry entry(prg);
        // Declared after the entry, so the scope ends before the entry it points to is destroyed.
        CCurrentEntryScope scope(&entry);
        if (withModel) {
            entry.SetBuildDataPtr(&m_model);
        }
        if (reinforced) {
            // One default bar is enough: a non-empty list is what makes the entry reinforced here.
            entry.GetEntryData().VecAsL().emplace_back();
        }
        entry.SetEnableEntryMsg(messages);
        CTestWindowServices window;
        CGrfView view(&window);
        // PrepareEntry comes after all the setters, because the hand-over is worked out from the
        // entry as it stands at that moment.
        view.ShowEntry(entry, PrepareEntry(entry));
        CShown s;
        // Compared by address: the renderer must hold this very model, not one with equal
        // contents.
        s.building = view.Renderer().getBuildDataEx() == &m_model;
        s.column = view.ColumnMemberMode();
        s.frame = view.FrameMemberMode();
        s.member = view.EntryData() == &entry.GetEntryData();
        s.solid = view.State().SolidModel();
        s.wire = view.State().WireFrame();
        s.transparent = view.State().Transparency();
        s.messages = window.Messages.size();
        EXPECT_GT(window.ErasingInvalidations, 0);
        return s;
    }
    // Lives in the fixture, so it outlasts the view and the entry of each Show call.
    CGLDrawDataEx m_model;
};

TEST_F(ViewHandOverTest, EachProgramTypeGetsItsPainterAndSwitches) {
    struct Case {
        const char* what;
        EProg prg;
        bool model, reinforced, messages;
        CShown expected;
    };
    // The expected values read: building, column, frame, member, solid, wire, transparent,
    // messages. The same program can differ by its bars: PRG_HX3 is drawn as wire frame without
    // them and transparent with one. PRG_ZEPA without bars stays solid and reports that only when
    // messages are enabled. The cast number matches no listed program and so falls to the frame
    // painter.
    const Case cases[] = {
        {"building", PRG_VENTRA, true, false, false, {true, false, false, false, true, false, false, 0}},
        {"building of 30850",
         PRG_YDO,
         true,
         false,
         false,
         {true, false, false, false, true, false, false, 0}},
        {"column", PRG_ZEPA, false, false, false, {false, true, false, true, true, false, false, 0}},
        {"reinforced column program: wire frame",
         PRG_HX3,
         false,
         false,
         false,
         {false, true, false, true, false, true, false, 0}},
        {"bars shown through a transparent column",
         PRG_HX3,
         false,
         true,
         false,
         {false, true, false, true, false, false, true, 0}},
        {"frame-type program as a column",
         PRG_UML,
         false,
         true,
         false,
         {false, true, false, true, false, false, true, 0}},
        {"any other program: frame",
         static_cast<EProg>(4711),
         false,
         false,
         false,
         {false, false, true, true, true, false, false, 0}},
        {"no bars, and the host asked for messages",
         PRG_ZEPA,
         false,
         false,
         true,
         {false, true, false, true, true, false, false, 1}},
    };
    // EXPECT lets the remaining cases run after a failure, and the appended text tells which case
    // it was.
    for (const Case& c : cases) {
        const CShown s = Show(c.prg, c.model, c.reinforced, c.messages);
        EXPECT_EQ(s.building, c.expected.building) << c.what;
        EXPECT_EQ(s.column, c.expected.column) << c.what;
        EXPECT_EQ(s.frame, c.expected.frame) << c.what;
        EXPECT_EQ(s.member, c.expected.member) << c.what;
        EXPECT_EQ(s.solid, c.expected.solid) << c.what;
        EXPECT_EQ(s.wire, c.expected.wire) << c.what;
        EXPECT_EQ(s.transparent, c.expected.transparent) << c.what;
        EXPECT_EQ(s.messages, c.expected.messages) << c.what;
    }
}

// One view shows four entries in turn: member, building with wind, bare building, member again.
// Each call has to clear what the previous one left, which a new view per case cannot reveal.
TEST_F(ViewHandOverTest, AViewShownAgainTakesTheNewLoadCaseAndPainter) {
    CTestWindowServices window;
    CGrfView view(&window);

    CDIDidiVOEntry member(PRG_ZEPA);
    view.ShowEntry(member, PrepareEntry(member));
    ASSERT_TRUE(view.ColumnMemberMode());

    // Wind only: its load case is the one shown.
    CGLDrawDataEx wind;
    // The 3 is the load case of this wind pressure, the only load in the model, and it must arrive
    // in the renderer below.
    wind.VecWindPressure().emplace_back(3);
    CDIDidiVOEntry building;
    CEntryHandOver h = PrepareEntryWithModel(building, wind);
    view.ShowEntry(building, h);
    EXPECT_FALSE(view.ColumnMemberMode());
    EXPECT_FALSE(view.FrameMemberMode());
    // A building brings no member data, so the pointer to the earlier member's data must be
    // dropped.
    EXPECT_EQ(view.EntryData(), nullptr);
    EXPECT_EQ(view.Renderer().getBuildDataEx(), &wind);
    EXPECT_EQ(view.Renderer().HorLoadsAssist().LoadCase(), 3);

    // A model without loads and wind: load case 0, as in a new view, not
    // the earlier model's.
    CGLDrawDataEx bare;
    // The same entry with another model. If the view kept its old load case, the check below would
    // find 3 instead of 0.
    h = PrepareEntryWithModel(building, bare);
    view.ShowEntry(building, h);
    EXPECT_EQ(view.Renderer().HorLoadsAssist().LoadCase(), 0);

    // A member after a building: the building is let go.
    view.ShowEntry(member, PrepareEntry(member));
    EXPECT_EQ(view.Renderer().getBuildDataEx(), nullptr);
}

} // namespace
