// The view commands through the command table: toggles, exclusive display
// forms, update rules, marking, the hooks and the context menu 2801.
#include "model/GLDrawData.h"
#include "view/OutputServices.h"
#include "tests/view/ViewFixture.h"
#include "view/ViewCommands.h"

#include <functional>
#include <string>

namespace {

using Switch = std::function<bool(const CGrfView&)>;

// A view that counts the hooks and can say that no reinforcement is there.
class CHookView : public CBoxView {
public:
    using CBoxView::CBoxView;
    // A new view is made for each test, so the counters start at zero and a test can compare them
    // with absolute numbers.
    int Walls = 0, Columns = 0, Beams = 0, Joints = 0;
    void OnWallsChanged() override { ++Walls; }
    void OnColumnsChanged() override { ++Columns; }
    void OnBeamsChanged() override { ++Beams; }
    void OnJointsChanged() override { ++Joints; }
    // Writes the view's own field directly, so the enable rules can be tested without a model that
    // holds reinforcement.
    void SetReinforcement(bool on) { m_dwReinforcement = on ? 1 : 0; }
};

// Adds a second view with counting hooks to the one the base fixture owns. Both use the same
// window, so its records do not tell which view caused an entry.
class CommandTest : public ViewTest {
protected:
    void SetUp() override {
        // The base fixture goes first, as the view made below is built on what it has prepared.
        ViewTest::SetUp();
        m_hooks = std::make_unique<CHookView>(&m_window);
        // The box must be in place before PresetSizes, which takes the scene's size from it.
        m_hooks->Box = MakeBox(0, 20, 0, 10, 0, 6);
        m_hooks->OnSize(0, 800, 600);
        m_hooks->PresetSizes();
        // Sizing the view may already have left entries in the window. Clearing them last lets the
        // tests count only what their own commands cause.
        m_window.ClearRecords();
    }
    void TearDown() override {
        // The view holds a pointer to the window, so it goes before the base fixture is taken
        // down, in the reverse order of SetUp.
        m_hooks.reset();
        ViewTest::TearDown();
    }
    // Returns the state a menu or toolbar item would get for this command. It starts from a fresh
    // state each time and reports a failure for an id without an update rule, so such ids are
    // tested through UpdateCommand directly.
    CCommandState Update(UINT id) {
        CCommandState s;
        EXPECT_TRUE(m_hooks->UpdateCommand(id, s)) << id;
        return s;
    }
    std::unique_ptr<CHookView> m_hooks;
};

TEST_F(CommandTest, EveryToggleFlipsItsSwitchAndItsCheckMark) {
    // Two ids may drive one switch, as the menu and ribbon ids for slabs do. The support button is
    // the one row that expects no redraw, although it flips the same switch as kCmdSupport.
    struct Case {
        UINT id;
        Switch on;
        bool redraw;
    } cases[] = {
        {kCmdPlt, [](const CGrfView& v) { return v.State().Plt(); }, true},
        {kCmdPltRibbon, [](const CGrfView& v) { return v.State().Plt(); }, true},
        {kCmdPltFill, [](const CGrfView& v) { return v.State().PltFill(); }, true},
        {kCmdWalls, [](const CGrfView& v) { return v.State().Walls(); }, true},
        {kCmdColumns, [](const CGrfView& v) { return v.State().Columns(); }, true},
        {kCmdBeams, [](const CGrfView& v) { return v.State().Beams(); }, true},
        {kCmdJoints, [](const CGrfView& v) { return v.State().Joints(); }, true},
        {kCmdBasement, [](const CGrfView& v) { return v.State().Basement(); }, true},
        {kCmdHorLoads, [](const CGrfView& v) { return v.State().HorLoads(); }, true},
        {kCmdMSCentres, [](const CGrfView& v) { return v.State().MSCentres(); }, true},
        {kCmdWindPressure, [](const CGrfView& v) { return v.State().IsActiv_WindPressure(); }, true},
        {kCmdWindStripe, [](const CGrfView& v) { return v.State().IsActiv_WindStripe(); }, true},
        {kCmdSpotElevation, [](const CGrfView& v) { return v.State().SpotElevation(); }, true},
        {kCmdSpotElevationFloorName, [](const CGrfView& v) { return v.State().SpotElevationFloorName(); },
         true},
        {kCmdKoord, [](const CGrfView& v) { return v.State().SysKoord(); }, true},
        {kCmdBeamAxis, [](const CGrfView& v) { return v.State().BeamAxis(); }, true},
        {kCmdLenRein, [](const CGrfView& v) { return v.State().AsL(); }, true},
        {kCmdBuegel, [](const CGrfView& v) { return v.State().AsB(); }, true},
        {kCmdSupportButton, [](const CGrfView& v) { return v.State().Support(); }, false},
        {kCmdSupport, [](const CGrfView& v) { return v.State().Support(); }, true},
        {kCmdTextureWalls, [](const CGrfView& v) { return v.State().TextureWalls(); }, true},
        {kCmdHorStiffness, [](const CGrfView& v) { return v.State().HorStiffness(); }, true},
        {kCmdHorStiffnessRibbon, [](const CGrfView& v) { return v.State().HorStiffness(); }, true},
        {kCmdMarking, [](const CGrfView& v) { return v.State().Marking(); }, true},
        {kCmdMarkWalls, [](const CGrfView& v) { return v.State().MarkingWalls(); }, true},
        {kCmdMarkParapets, [](const CGrfView& v) { return v.State().MarkingParapets(); }, true},
        {kCmdPlusMinus, [](const CGrfView& v) { return v.PlusMinus(); }, true},
        {kCmdMouseRotation, [](const CGrfView& v) { return v.MouseRotation(); }, true},
    };
    for (const Case& c : cases) {
        // Two presses test both directions and leave the switch as it was found, so later rows,
        // among them those sharing the switch, start from an unchanged view.
        for (int press = 0; press < 2; ++press) {
            const bool before = c.on(*m_hooks);
            // The window's counter runs on over all rows, so the redraws of one press are taken as
            // a difference.
            const int redraws = m_window.Invalidations;
            ASSERT_TRUE(m_hooks->RunCommand(c.id)) << c.id;
            EXPECT_EQ(c.on(*m_hooks), !before) << c.id;
            EXPECT_EQ(m_window.Invalidations - redraws, c.redraw ? 1 : 0) << c.id;
            EXPECT_EQ(m_window.ErasingInvalidations, 0) << c.id;
            const CCommandState s = Update(c.id);
            // The two reinforcement rows are checkable because a new view counts as having
            // reinforcement. Without it they would be greyed, as EnableRules shows.
            EXPECT_TRUE(s.Checkable) << c.id;
            EXPECT_EQ(s.Checked, !before) << c.id;
        }
    }
}

TEST_F(CommandTest, DisplayFormsSwitchEachOtherOff) {
    // The rows below fill this by position: solid, wire frame, node, mantel, transparent, axis. A
    // new member in the middle would shift the meaning of each row without a compiler error.
    struct Form {
        bool solid, wire, node, mantel, transparent, axis;
    };
    // Each row starts with several forms on at once to show which ones the command clears. BeamEnv
    // starts without the mantel and ColSolid without the solid model, yet both end with exactly
    // these two on. Wire frame and transparency leave the axes alone.
    struct Case {
        UINT id;
        Form before;
        Form after;
    } cases[] = {
        // Node on: everything else off and the axes on.
        {kCmdNode, {true, true, false, true, true, false}, {false, false, true, false, false, true}},
        // Node off again leaves the others as they are.
        {kCmdNode, {true, false, true, true, false, false}, {true, false, false, true, false, false}},
        {kCmdBeamEnv, {true, true, true, false, true, false}, {true, false, false, true, false, false}},
        {kCmdWireFrame, {true, false, true, true, true, true}, {false, true, false, false, false, true}},
        {kCmdColSolid, {false, true, true, true, true, false}, {true, false, false, true, false, false}},
        {kCmdBeamTransparency,
         {true, true, true, true, false, true},
         {false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        CStateUnit& s = m_hooks->State();
        // All six switches are written in each row, straight into the state, so nothing is carried
        // over from the row before and mixtures can be set up that the commands themselves would
        // not leave behind.
        s.SetSolidModel(c.before.solid);
        s.SetWireFrame(c.before.wire);
        s.SetNode(c.before.node);
        s.SetMantel(c.before.mantel);
        s.SetTransparency(c.before.transparent);
        s.SetBeamAxis(c.before.axis);
        m_hooks->RunCommand(c.id);
        EXPECT_EQ(s.SolidModel(), c.after.solid) << c.id;
        EXPECT_EQ(s.WireFrame(), c.after.wire) << c.id;
        EXPECT_EQ(s.Node(), c.after.node) << c.id;
        EXPECT_EQ(s.Mantel(), c.after.mantel) << c.id;
        EXPECT_EQ(s.Transparency(), c.after.transparent) << c.id;
        EXPECT_EQ(s.BeamAxis(), c.after.axis) << c.id;
    }
}

TEST_F(CommandTest, ColumnsCarryTheSolidModelAndTheHooksAreCalled) {
    CStateUnit& s = m_hooks->State();
    // The steps below only mean something if both switches start on, so the test stops here if the
    // defaults change.
    ASSERT_TRUE(s.Columns());
    ASSERT_TRUE(s.SolidModel());
    m_hooks->OnCommand(kCmdColumns);
    EXPECT_FALSE(s.Columns());
    EXPECT_FALSE(s.SolidModel());
    m_hooks->OnCommand(kCmdColumns);
    EXPECT_TRUE(s.Columns());
    EXPECT_TRUE(s.SolidModel());
    m_hooks->OnCommand(kCmdWalls);
    m_hooks->OnCommand(kCmdBeams);
    m_hooks->OnCommand(kCmdJoints);
    m_hooks->OnCommand(kCmdJoints);
    // A hook is called once per command, for switching off as well as on: joints and columns were
    // pressed twice, walls and beams once.
    EXPECT_EQ(m_hooks->Walls, 1);
    EXPECT_EQ(m_hooks->Columns, 2);
    EXPECT_EQ(m_hooks->Beams, 1);
    EXPECT_EQ(m_hooks->Joints, 2);
}

// The blocks run on the same view and state one after another, so each sets the switches it
// depends on before it asks for the item states.
TEST_F(CommandTest, EnableRules) {
    CStateUnit& s = m_hooks->State();
    // Zooming greys plus/minus and mouse rotation.
    m_hooks->OnCommand(kCmdZoom);
    for (UINT id : {kCmdPlusMinus, kCmdMouseRotation}) {
        EXPECT_FALSE(Update(id).Enabled) << id;
        EXPECT_FALSE(Update(id).Checkable) << id;
    }
    EXPECT_TRUE(Update(kCmdZoom).Checked);
    EXPECT_FALSE(Update(kCmdZoomReset).Checked);
    // Zoom is ended through the state and not by a command. The two items get their check marks
    // back from switches that zooming did not touch: rotation on, plus/minus off.
    s.SetZoom(false);
    EXPECT_TRUE(Update(kCmdMouseRotation).Enabled);
    EXPECT_TRUE(Update(kCmdMouseRotation).Checked);
    EXPECT_FALSE(Update(kCmdPlusMinus).Checked);

    // The inscription buttons: loads with labels, or centres or spot
    // elevations shown.
    struct Text {
        // The rule is (loads and labels) or centres or spots. Loads alone, as in the fourth row,
        // do not enable the buttons; in the second row the labels lack their loads, but the spot
        // elevations are enough.
        bool loads, labels, centres, spots, enabled;
    } texts[] = {
        {true, true, false, false, true},    {false, true, false, true, true},
        {false, false, true, false, true},   {true, false, false, false, false},
        {false, false, false, false, false},
    };
    for (const Text& t : texts) {
        s.SetHorLoads(t.loads);
        s.SetHorLoadsDescript(t.labels);
        s.SetMSCentres(t.centres);
        s.SetSpotElevation(t.spots);
        EXPECT_EQ(Update(kCmdTextUp).Enabled, t.enabled);
        EXPECT_EQ(Update(kCmdTextDown).Enabled, t.enabled);
    }
    // Load labels: enabled with the loads, checked only with both.
    s.SetHorLoads(false);
    // The label switch itself is on here, yet the item shows no check mark while the loads are
    // off. Once they are on, the mark appears without the label switch being touched again.
    s.SetHorLoadsDescript(true);
    EXPECT_FALSE(Update(kCmdHorLoadsText).Enabled);
    EXPECT_FALSE(Update(kCmdHorLoadsText).Checked);
    s.SetHorLoads(true);
    EXPECT_TRUE(Update(kCmdHorLoadsText).Enabled);
    EXPECT_TRUE(Update(kCmdHorLoadsText).Checked);

    // Support size buttons follow Support; reinforcement buttons its presence.
    s.SetSupport(false);
    EXPECT_FALSE(Update(kCmdSupportBigger).Enabled);
    s.SetSupport(true);
    EXPECT_TRUE(Update(kCmdSupportSmaller).Enabled);
    m_hooks->SetReinforcement(false);
    EXPECT_FALSE(Update(kCmdLenRein).Enabled);
    EXPECT_FALSE(Update(kCmdBuegel).Checkable);
    m_hooks->SetReinforcement(true);
    // The stirrup switch was not changed in between: lacking reinforcement only greys the item,
    // and its check mark returns when reinforcement is there.
    EXPECT_TRUE(Update(kCmdBuegel).Checked);

    // Commands without a rule leave the item alone; unknown ids do nothing.
    CCommandState none;
    // A return value of false means that the command has no update rule, not that it is unknown:
    // this id and 4711 give the same answer here. Only RunCommand separates known from unknown
    // ids.
    EXPECT_FALSE(m_hooks->UpdateCommand(kCmdCameraDialog, none));
    EXPECT_FALSE(m_hooks->UpdateCommand(4711, none));
    EXPECT_FALSE(m_hooks->RunCommand(4711));
    EXPECT_TRUE(m_hooks->RunCommand(kCmdSelHlc));
}

TEST_F(CommandTest, SizesOfInscriptionsAndSupports) {
    CBuildDrawGL& r = m_hooks->Renderer();
    // The text size is otherwise derived from the scene's diagonal, so fixed start values are set
    // to get plain numbers to compare with.
    r.HorLoadsAssist().SetTextSize(2.0);
    r.SetSupportSize(0.4);
    m_hooks->OnCommand(kCmdTextUp);
    // Each step is 10 % of the current value, not of the start value, so up and down do not cancel
    // out: 2.0 becomes 2.2 and then 2.2 - 0.22 = 1.98. The factor for spot elevations moves along
    // by the same share.
    EXPECT_DOUBLE_EQ(r.HorLoadsAssist().TextSize(), 2.2);
    EXPECT_DOUBLE_EQ(r.SpotElevation().TextFactor(), 1.375);
    m_hooks->OnCommand(kCmdTextDown);
    EXPECT_DOUBLE_EQ(r.HorLoadsAssist().TextSize(), 2.2 - 0.22);
    EXPECT_DOUBLE_EQ(r.SpotElevation().TextFactor(), 1.375 - 0.1375);
    m_hooks->OnCommand(kCmdSupportBigger);
    // Supports change by 5 % of the current size: 0.4 grows to 0.42, and the way back takes off
    // 0.021 and ends at 0.399.
    EXPECT_DOUBLE_EQ(r.SupportSize(), 0.42);
    m_hooks->OnCommand(kCmdSupportSmaller);
    EXPECT_DOUBLE_EQ(r.SupportSize(), 0.42 - 0.021);
    // Lighting only goes off.
    m_hooks->OnCommand(kCmdLighting);
    // The second press tells this command from a toggle, which would have brought a light that
    // started on back on.
    m_hooks->OnCommand(kCmdLighting);
    EXPECT_FALSE(m_hooks->State().Lighting());
}

TEST_F(CommandTest, MarkingKindsAndToggles) {
    CStateUnit& s = m_hooks->State();
    // The kinds are bits: walls 1, columns 2, parapets 4. A value of 3 starts with walls and
    // columns marked and parapets not.
    s.SettingMarking(3);
    // The table: set returns the value set, get 1 or 0, no flag 0.
    EXPECT_EQ(m_hooks->Marking(3, 0x2), 0);
    // The first argument is the kind, the second a set of flags. Flag 4 means set and flag 1
    // carries the value, so 5 switches on and 4 alone switches off; flag 2 asks for the state.
    EXPECT_EQ(m_hooks->Marking(3, 0x5), 1);
    EXPECT_TRUE(s.MarkingParapets());
    EXPECT_EQ(m_hooks->Marking(1, 0x4), 0);
    EXPECT_FALSE(s.MarkingWalls());
    // Flag 1 alone neither sets nor asks, so the answer is 0 although columns are marked, and they
    // stay marked.
    EXPECT_EQ(m_hooks->Marking(2, 0x1), 0);
    EXPECT_TRUE(s.MarkingColumns());
    EXPECT_EQ(m_hooks->Marking(4, 0x5), 0);
    // From 3, setting the parapets gave 7 and clearing the walls gave 6. Kind 4 does not exist and
    // changed nothing.
    EXPECT_EQ(s.GetMarkingCtrl(), 6u);

    // OnChkMark: 1 walls, 2 columns, anything else parapets; no redraw.
    struct Kind {
        short kind;
        unsigned long mask; // the bit it toggles
    } kinds[] = {{1, 1}, {2, 2}, {3, 4}, {0, 4}, {7, 4}, {-1, 4}};
    // The value is carried from row to row, starting at 6, so each row is compared with the one
    // before: 6, 7, 5, 1, 5, 1, 5.
    for (const Kind& k : kinds) {
        const unsigned long before = s.GetMarkingCtrl();
        m_hooks->OnChkMark(k.kind);
        EXPECT_EQ(s.GetMarkingCtrl(), before ^ k.mask) << k.kind;
    }
    // This covers the calls of Marking above as well as OnChkMark: neither asks for a redraw, so
    // whoever calls them has to do it.
    EXPECT_EQ(m_window.Invalidations, 0);

    // The context-menu commands redraw.
    s.SettingMarking(0);
    m_hooks->OnCommand(kCmdMarkWalls);
    m_hooks->OnCommand(kCmdMarkColumns);
    m_hooks->OnCommand(kCmdMarkParapets);
    // Starting from 0, each command sets its own bit, 1 + 2 + 4 = 7, and each one causes a redraw
    // of its own.
    EXPECT_EQ(s.GetMarkingCtrl(), 7u);
    EXPECT_EQ(m_window.Invalidations, 3);

    // Marking off keeps the kinds; on again shows the same ones.
    m_hooks->OnCommand(kCmdMarking);
    EXPECT_FALSE(s.Marking());
    EXPECT_EQ(s.GetMarkingCtrl(), 7u);
    m_hooks->OnCommand(kCmdMarking);
    EXPECT_TRUE(s.Marking());
    EXPECT_EQ(s.GetMarkingCtrl(), 7u);
}

TEST_F(CommandTest, BackgroundThroughTheColourChooser) {
    m_hooks->SetBackgroundColor(RGB(10, 20, 30));
    // The test window answers the colour dialog. A cancelled dialog must leave the colour as it
    // is, but it must still have been offered the current one as its preselection.
    m_window.ColorOk = false;
    m_hooks->OnCommand(kCmdBackground);
    ASSERT_EQ(m_window.ColorPreselected.size(), 1u);
    EXPECT_EQ(m_window.ColorPreselected[0], RGB(10, 20, 30));
    EXPECT_EQ(m_hooks->BackgroundColor(), RGB(10, 20, 30));
    m_window.ColorOk = true;
    m_window.ColorAnswer = RGB(0, 0, 0);
    m_hooks->OnCommand(kCmdBackground);
    EXPECT_EQ(m_hooks->BackgroundColor(), 0u);
    // The colour is held twice, as a packed value in the view and as components in the renderer,
    // and both must follow the choice.
    EXPECT_DOUBLE_EQ(m_hooks->Renderer().GetBkgrColor().r, 0.0);
}

TEST_F(CommandTest, WindDataOfTheLoadCaseShown) {
    EXPECT_FALSE(m_hooks->IsWindDataAvailable());
    CGLDrawDataEx model;
    model.VecWindPressure().emplace_back(2);
    m_hooks->SetBuildData(&model);
    // The model holds wind pressure for load case 2 only. Having wind data somewhere in the model
    // is not enough; it has to belong to the load case shown.
    m_hooks->Renderer().HorLoadsAssist().SetLoadCase(1);
    EXPECT_FALSE(m_hooks->IsWindDataAvailable());
    m_hooks->Renderer().HorLoadsAssist().SetLoadCase(2);
    EXPECT_TRUE(m_hooks->IsWindDataAvailable());
    // The model is a local of this test and is gone before TearDown destroys the view, so the view
    // must let go of it here.
    m_hooks->SetBuildData(nullptr);
}

// ---- context menu ----

std::vector<std::string> Texts(const std::vector<CMenuItem>& items) {
    // Flattens one menu level to its texts, with "-" for a separator, so that order, wording and
    // grouping are checked in one comparison.
    std::vector<std::string> out;
    for (const CMenuItem& i : items) {
        out.push_back(i.Separator ? "-" : i.Text);
    }
    return out;
}

TEST_F(CommandTest, ContextMenuStructure) {
    // The menu is built from a program type and a bare state, without a view or window. Switches
    // not set here keep their defaults, which the check marks below rely on.
    CStateUnit s;
    s.SetZoom(true);
    s.SetSpotElevation(false); // the storey names then go unchecked too
    s.SetMarkingWalls(false);
    const std::vector<CMenuItem> menu = BuildViewContextMenu(PRG_VENTRA, s);
    // Some literals are split after a hex escape because the escape takes in all hex digits that
    // follow: "\xFC" directly before "cksetzen" would swallow the c.
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"&Zoom",
                                                     "Zoom zu&r\xFC"
                                                     "cksetzen",
                                                     "-", "&Sichtbarkeit", "&Ansicht", "&Einstellungen",
                                                     "Markierungen", "-", "A&usgabe"}));
    EXPECT_TRUE(menu[0].Checked);
    EXPECT_TRUE(menu[1].Checked);
    EXPECT_EQ(menu[0].Id, 2736u);
    EXPECT_EQ(menu[1].Id, 2737u);

    const auto& vis = menu[3].Children;
    EXPECT_EQ(Texts(vis),
              (std::vector<std::string>{"Platten", "F\xFCllung Plattenbereich", "W\xE4nde", "St\xFCtzen",
                                        "Unterz\xFCge", "Plattengelenke", "Fundamente", "-", "H-Belastung",
                                        "H-Belastung  \tBeschriftung", "-", "Winddruck \t(Windabstufung)",
                                        "Windangriffsfl\xE4"
                                        "chen \t(Windstreifen)",
                                        "-", "H\xF6henkote", "H\xF6henkote: \tGeschossname"}));
    // Runs parallel to the texts above, with 0 for separators. The loop goes by the length of the
    // menu, so a new entry needs an id here too, or the loop reads past the end of this table.
    const UINT visIds[] = {2720,  2743,  2721, 2726,  2735,  12873, 12817, 0,
                           12819, 12823, 0,    12863, 12864, 0,     12870, 12871};
    for (std::size_t i = 0; i < vis.size(); ++i) {
        EXPECT_EQ(vis[i].Id, visIds[i]) << i;
    }
    EXPECT_TRUE(vis[0].Checked);
    EXPECT_TRUE(vis[1].Enabled);
    EXPECT_FALSE(vis[14].Checked);
    EXPECT_FALSE(vis[15].Checked); // storey names on, but no spot elevations

    const auto& views = menu[4].Children;
    EXPECT_EQ(Texts(views),
              (std::vector<std::string>{"Vorderansicht", "Seitenansicht", "Draufsicht", "Startansicht"}));
    EXPECT_EQ(views[0].Bitmap, 2805u);
    EXPECT_EQ(views[3].Bitmap, 2816u);
    EXPECT_EQ(Texts(menu[5].Children),
              (std::vector<std::string>{"&Texture", "&HL-Mitwirkung", "&Koord. Achsen",
                                        "Einstellungen &virtuelle Kamera"}));
    EXPECT_TRUE(menu[5].Children[0].Checked);
    EXPECT_FALSE(menu[5].Children[2].Checked);
    const auto& marks = menu[6].Children;
    EXPECT_EQ(Texts(marks), (std::vector<std::string>{"nichttragende W\xE4nde", "nichttragende St\xFCtzen",
                                                      "nichttragende Br\xFCstungen"}));
    // Walls were switched off at the top of the test; the marks for columns and parapets show the
    // defaults of a new state.
    EXPECT_FALSE(marks[0].Checked);
    EXPECT_TRUE(marks[1].Checked);
    EXPECT_FALSE(marks[2].Checked);
    const auto& out = menu[8].Children;
    EXPECT_EQ(Texts(out), (std::vector<std::string>{"Bitmap-Datei (*.bmp)", "Druck&vorschau", "&Drucken"}));
    EXPECT_EQ(out[0].Bitmap, 2813u);
    EXPECT_EQ(out[1].Bitmap, 2809u);
    EXPECT_EQ(out[2].Bitmap, 2808u);
    EXPECT_EQ(out[2].Id, 57607u);

    // 30520: the visibility pop-up ends after the joints; slabs off grey
    // the fill.
    s.SetPlt(false);
    const std::vector<CMenuItem> gar = BuildViewContextMenu(PRG_GAR, s);
    // The entries are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(gar.size(), 9u);
    const auto& garVis = gar[3].Children;
    ASSERT_EQ(garVis.size(), 6u);
    EXPECT_EQ(garVis.back().Text, "Plattengelenke");
    // Only the slab switch was changed since the first menu, where the fill was enabled. The fill
    // depends on it for both being enabled and being checked.
    EXPECT_FALSE(garVis[1].Enabled);
    EXPECT_FALSE(garVis[1].Checked);
    EXPECT_EQ(garVis[1].Text, "F\xFCllung Plattenbereich");

    // Other program types have no menu.
    for (long prg : {long(PRG_HX3), long(PRG_YDO), long(PRG_ZEPA), 0L}) {
        EXPECT_TRUE(BuildViewContextMenu(prg, s).empty()) << prg;
    }
}

TEST_F(CommandTest, RightButtonOpensTheMenuAndRunsTheChoice) {
    // The test window returns this id as the entry chosen from the menu; 0 stands for a menu
    // closed without a choice.
    m_window.MenuAnswer = kCmdWalls;
    m_hooks->OnRButtonDown(MK_RBUTTON, CPoint(30, 40));
    ASSERT_EQ(m_window.Menus.size(), 1u);
    EXPECT_EQ(m_window.MenuPoints[0], CPoint(30, 40));
    EXPECT_FALSE(m_hooks->State().Walls());
    // The hook count shows that the chosen id went through the normal command path and was not
    // just applied to the state.
    EXPECT_EQ(m_hooks->Walls, 1);
    // The open flag must be cleared once the menu is closed, and the button press that opened the
    // menu must not also start right-button navigation.
    EXPECT_FALSE(m_hooks->ContextMenuOpen());
    EXPECT_FALSE(m_hooks->RightNavigation());

    // Nothing chosen: nothing changes.
    m_window.MenuAnswer = 0;
    m_hooks->OnRButtonDown(MK_RBUTTON, CPoint(30, 40));
    EXPECT_EQ(m_window.Menus.size(), 2u);
    EXPECT_FALSE(m_hooks->State().Walls());

    // A column program shows no menu.
    Make(PRG_HX3, MakeBox(0, 1, 0, 1, 0, 3));
    EXPECT_FALSE(View().ShowViewContextMenu(CPoint(1, 1)));
    // Two menus were opened above, yet the record is empty after Make, so this check speaks for
    // the column program's call alone.
    EXPECT_TRUE(m_window.Menus.empty());
}

// The output commands of the menus reach the view's printing and export.
class CRecordingOutput : public IOutputServices {
public:
    std::unique_ptr<IOffscreenSurface> CreateOffscreenSurface(int, int) override { return nullptr; }
    // Answering as a cancelled dialog ends the export early, so the test can count that the
    // command arrived without a file being made.
    bool RunSaveDialog(const CSaveDialogRequest&, std::string&) override {
        ++SaveDialogs;
        return false; // cancelled: nothing is written
    }
    bool FilePrint(CGrfView&) override {
        ++Prints;
        return true;
    }
    bool DoPrintPreview(CGrfView&) override {
        ++Previews;
        return true;
    }
    int SaveDialogs = 0, Prints = 0, Previews = 0;
};

TEST_F(CommandTest, OutputCommandsReachPrintingAndExport) {
    CGLDrawDataEx model;
    m_hooks->SetBuildData(&model);
    CRecordingOutput output;
    m_hooks->SetOutputServices(&output);
    m_hooks->OnCommand(kCmdPrint);
    m_hooks->OnCommand(kCmdPrintPreview);
    m_hooks->OnCommand(kCmdBitmapFile);
    EXPECT_EQ(output.Prints, 1);
    EXPECT_EQ(output.Previews, 1);
    EXPECT_EQ(output.SaveDialogs, 1);
    // Output services and model are both locals of this test, while the view lives on until
    // TearDown, so both pointers are taken back first.
    m_hooks->SetOutputServices(nullptr);
    m_hooks->SetBuildData(nullptr);
}

} // namespace
