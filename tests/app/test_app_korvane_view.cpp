// The document view's ribbon commands without a window: which switch each
// ribbon id moves, the ribbon's enable rules, wind, the mark transparency cap
// and the centres model with the workspace tree and the user's hide lists.
#include "app/KorvaneView.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the view's ribbon commands with a fake ribbon and a fake tree in place of a window. The
// fixture builds the "office" sample, prepares an entry with it and hands both to the view,
// together with the two fakes. A test then sends an id to OnRibbonCommand and reads the outcome
// from the view's state, from UpdateRibbonCommand, from the model's hide lists or from what the
// fakes recorded. The fakes only log and answer, so they change nothing in the model; where a real
// tree would, the test makes that change itself.
class CFakeRibbon : public IRibbonValues {
public:
    // Answer of both slider methods; false plays a ribbon that has no transparency slider.
    bool HasSlider = true;
    int Slider = 45;
    int SetBacks = 0;
    // Every id but kRibBackgroundColor gets the second colour, so a view that asks with the wrong
    // id for its background is noticed.
    COLORREF GetColorButtonColor(UINT id) const override {
        return id == kRibBackgroundColor ? RGB(1, 2, 3) : RGB(4, 5, 6);
    }
    // Without a slider the caller's variable stays untouched, so only the return value tells
    // whether a position was read.
    bool TransparencySliderPosition(int& position) const override {
        if (HasSlider) {
            position = Slider;
        }
        return HasSlider;
    }
    // Counts the call even when there is no slider, so that an unwanted set-back shows up in
    // SetBacks.
    bool SetTransparencySlider(int position) override {
        Slider = position;
        ++SetBacks;
        return HasSlider;
    }
};

class CFakeTree : public IWorkspaceTags {
public:
    // Calls in the order they came in, since the tests compare the sequence as well as the
    // content.
    std::vector<std::string> Calls;
    bool SetAllPiersTag(bool c) override { return Record("piers", c); }
    bool SetAllColumnsTag(bool c) override { return Record("columns", c); }
    bool SetAllBeamsTag(bool c) override { return Record("beams", c); }
    bool SetAllJointsTag(bool c) override { return Record("joints", c); }
    bool SetAllParapetsTag(bool c) override { return Record("parapets", c); }
    void SyncChecksFromModel() override { Calls.push_back("sync"); }

private:
    // Joins name and sign, so SetAllBeamsTag(false) leaves "beams-"; success is reported whatever
    // the model holds.
    bool Record(const char* what, bool c) {
        Calls.push_back(std::string(what) + (c ? "+" : "-"));
        return true;
    }
};

class KorvaneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BuildSample("office", model));
        // The entry is filled before SetEntry makes it the program-wide one and before the view
        // shows it.
        handOver = PrepareEntryWithModel(entry, model);
        SetEntry(&entry);
        view.ShowEntry(entry, handOver);
        view.SetDocumentModel(&model);
        view.SetRibbonValues(&ribbon);
        view.SetWorkspace(&tree);
        // These three conditions start as true, so a test of the enable rules can take away one at
        // a time.
        view.SetHasLoadCases(true);
        view.SetHasCentres(true);
        view.SetNewDocument(true);
    }
    // The global pointer refers to a member of this fixture and must be cleared before that member
    // is destroyed.
    void TearDown() override { SetEntry(nullptr); }

    // Expects the view to have a rule for the id. An id without one, such as kRibFrontView, has to
    // go to UpdateRibbonCommand directly.
    CCommandState Rule(UINT id) const {
        CCommandState s;
        EXPECT_TRUE(view.UpdateRibbonCommand(id, s)) << id;
        return s;
    }

    CGLDrawDataEx model;
    CDIDidiVOEntry entry;
    CEntryHandOver handOver;
    CKorvaneView view;
    CFakeRibbon ribbon;
    CFakeTree tree;
};

TEST_F(KorvaneViewTest, EachRibbonSwitchMovesItsSwitch) {
    // Two ids share one switch: kRibSpotElevations and kRibSpotElevation both move SpotElevation.
    const struct {
        UINT Id;
        std::function<bool(const CStateUnit&)> Switch;
    } cases[] = {
        {kRibPlt, [](const CStateUnit& s) { return s.Plt(); }},
        {kRibPltFill, [](const CStateUnit& s) { return s.PltFill(); }},
        {kRibWalls, [](const CStateUnit& s) { return s.Walls(); }},
        {kRibColumns, [](const CStateUnit& s) { return s.Columns(); }},
        {kRibBeams, [](const CStateUnit& s) { return s.Beams(); }},
        {kRibBasement, [](const CStateUnit& s) { return s.Basement(); }},
        {kRibJoints, [](const CStateUnit& s) { return s.Joints(); }},
        {kRibKoord, [](const CStateUnit& s) { return s.SysKoord(); }},
        {kRibSpotElevations, [](const CStateUnit& s) { return s.SpotElevation(); }},
        {kRibSpotElevation, [](const CStateUnit& s) { return s.SpotElevation(); }},
        {kRibHorLoads, [](const CStateUnit& s) { return s.HorLoads(); }},
        {kRibHorLoadsText, [](const CStateUnit& s) { return s.HorLoadsDescript(); }},
        {kRibMarkWalls, [](const CStateUnit& s) { return s.MarkingWalls(); }},
        {kRibMarkColumns, [](const CStateUnit& s) { return s.MarkingColumns(); }},
        {kRibMarkParapets, [](const CStateUnit& s) { return s.MarkingParapets(); }},
    };
    for (const auto& c : cases) {
        // Comparing with the value found here keeps the test independent of each switch's default.
        const bool before = c.Switch(view.State());
        EXPECT_TRUE(view.OnRibbonCommand(c.Id)) << c.Id;
        EXPECT_NE(c.Switch(view.State()), before) << c.Id;
        // The check mark of its rule follows.
        const CCommandState s = Rule(c.Id);
        EXPECT_TRUE(s.Checkable) << c.Id;
        EXPECT_EQ(s.Checked, c.Switch(view.State())) << c.Id;
        // The second press restores the switch, which the two spot elevation rows need to start
        // from the same state.
        view.OnRibbonCommand(c.Id);
        EXPECT_EQ(c.Switch(view.State()), before) << c.Id;
    }
    // Ids the view does not carry.
    EXPECT_FALSE(view.OnRibbonCommand(kRibWorkspace));
    EXPECT_FALSE(view.OnRibbonCommand(4711));
    // The standard views are buttons without a mark.
    CCommandState front;
    EXPECT_FALSE(view.UpdateRibbonCommand(kRibFrontView, front));
}

TEST_F(KorvaneViewTest, GlobalSwitchesBringTheTreeInLine) {
    view.OnRibbonCommand(kRibWalls);
    view.OnRibbonCommand(kRibColumns);
    view.OnRibbonCommand(kRibBeams);
    view.OnRibbonCommand(kRibJoints);
    // Read after the command, so the expected sign follows the joints' default; walls, columns and
    // beams are expected to start switched on.
    const bool joints = view.State().Joints();
    EXPECT_EQ(tree.Calls, (std::vector<std::string>{"piers-", "columns-", "beams-",
                                                    std::string("joints") + (joints ? "+" : "-")}));
}

TEST_F(KorvaneViewTest, EnableRulesFollowTheModel) {
    // Text size: with load cases only while something shows text.
    const struct {
        // Row {true, true, false, false, false} shows loads without their text and is disabled;
        // adding Descript enables it. Centres or Spot alone is enough too, and without load cases
        // the size can be changed regardless.
        bool LoadCases, HorLoads, Descript, Centres, Spot, Enabled;
    } text[] = {
        {false, false, false, false, false, true}, {true, false, false, false, false, false},
        {true, true, false, false, false, false},  {true, true, true, false, false, true},
        {true, false, false, true, false, true},   {true, false, false, false, true, true},
    };
    for (const auto& c : text) {
        view.SetHasLoadCases(c.LoadCases);
        view.State().SetHorLoads(c.HorLoads);
        view.State().SetHorLoadsDescript(c.Descript);
        view.State().SetMSCentres(c.Centres);
        view.State().SetSpotElevation(c.Spot);
        for (UINT id : {kRibTextUp, kRibTextDown}) {
            CCommandState s;
            view.UpdateRibbonCommand(id, s);
            EXPECT_EQ(s.Enabled, c.Enabled)
                << id << " " << c.LoadCases << c.HorLoads << c.Descript << c.Centres << c.Spot;
        }
    }
    view.State().SetMSCentres(false);
    view.SetHasLoadCases(false);
    EXPECT_FALSE(Rule(kRibHorLoads).Enabled);
    EXPECT_FALSE(Rule(kRibWind).Enabled);
    view.SetHasLoadCases(true);
    // Load cases alone bring the loads button back. Wind is not checked here because it also
    // depends on the load case shown.
    EXPECT_TRUE(Rule(kRibHorLoads).Enabled);
    view.SetHasCentres(false);
    EXPECT_FALSE(Rule(kRibCentres).Enabled);
    view.SetNewDocument(false);
    EXPECT_FALSE(Rule(kRibBasement).Enabled);
    // For a document that is not new the basement button loses its check mark as well as being
    // disabled.
    EXPECT_FALSE(Rule(kRibBasement).Checkable);
}

TEST_F(KorvaneViewTest, WindFollowsTheLoadCaseAndSetsBothSwitches) {
    ASSERT_FALSE(model.VecWindPressure().empty());
    // Taking the number from the first wind record makes sure that the load case shown has wind
    // data.
    view.ShowLoadCase(static_cast<long>(model.VecWindPressure().front().NumLC()));
    ASSERT_TRUE(view.IsWindDataAvailable());
    // A mixed start, one on and one off, tells setting both apart from flipping each: flipping
    // would give off and on, while the command must give on and on. The mark stays off until both
    // are on.
    view.State().SetActiv_WindPressure(true);
    view.State().SetActiv_WindStripe(false);
    CCommandState s = Rule(kRibWind);
    EXPECT_TRUE(s.Enabled);
    EXPECT_FALSE(s.Checked);
    view.OnRibbonCommand(kRibWind);
    EXPECT_TRUE(view.State().IsActiv_WindPressure() && view.State().IsActiv_WindStripe());
    EXPECT_TRUE(Rule(kRibWind).Checked);
    // With both switches on, the same command turns both off.
    view.OnRibbonCommand(kRibWind);
    EXPECT_FALSE(view.State().IsActiv_WindPressure() || view.State().IsActiv_WindStripe());
    // A load case without wind data.
    view.ShowLoadCase(99999);
    EXPECT_FALSE(Rule(kRibWind).Enabled);
}

TEST_F(KorvaneViewTest, MarkTransparencyIsCappedAt87) {
    // Alpha is 1 - position / 100 after the cap: 100 becomes 87 and gives 0.13, with one set-back
    // to move the slider. Position 87 is still allowed and causes no set-back. Without a slider
    // the alpha is 0.5.
    const struct {
        bool Slider;
        int Position, Shown, SetBacks;
        double Alpha;
    } cases[] = {
        {true, 100, 87, 1, 0.13}, {true, 88, 87, 1, 0.13}, {true, 87, 87, 0, 0.13},
        {true, 0, 0, 0, 1.0},     {false, 0, 0, 0, 0.5},
    };
    for (const auto& c : cases) {
        ribbon.HasSlider = c.Slider;
        ribbon.Slider = c.Position;
        // Reset for each row, because the expected count is per command.
        ribbon.SetBacks = 0;
        view.OnRibbonCommand(kRibMarkTransparency);
        EXPECT_NEAR(view.Renderer().MarkColor().Alpha(), c.Alpha, 1e-9) << c.Position;
        EXPECT_EQ(ribbon.SetBacks, c.SetBacks) << c.Position;
        if (c.Slider) {
            EXPECT_EQ(ribbon.Slider, c.Shown);
        }
    }
    view.OnRibbonCommand(kRibBackgroundColor);
    EXPECT_EQ(view.BackgroundColor(), RGB(1, 2, 3));
    view.OnRibbonCommand(kRibMarkColor);
    EXPECT_EQ(view.GetMarkColor(), RGB(4, 5, 6));
}

TEST_F(KorvaneViewTest, CentresModelPutsBackTheUsersHideLists) {
    ASSERT_FALSE(model.PierData().empty() || model.BeamData().empty());
    const CGLPierData wall = model.PierData().front();
    ASSERT_TRUE(model.SetVisibilityPier(wall.GetFloorNumber(), wall.GetPierNumber(), false));
    // Taken after one wall was hidden, so this list is the user's choice that must come back.
    const auto piers = model.VecHidePier();
    const bool beams = view.State().Beams();
    ASSERT_TRUE(beams);
    view.OnRibbonCommand(kRibCentres);
    EXPECT_TRUE(view.State().MSCentres());
    // Switching the centres on clears all five tags in this order and asks for no sync.
    EXPECT_EQ(tree.Calls, (std::vector<std::string>{"piers-", "columns-", "beams-", "joints-", "parapets-"}));
    // What the tree's setters do meanwhile to the model (hide everything).
    model.VecHidePier().clear();
    // An entry the user never made. It must be gone afterwards, which proves that the list is
    // replaced and not merged.
    model.VecHideBeam().push_back(4711);
    // Drops the calls of the first press, so only those of the second are compared.
    tree.Calls.clear();
    view.OnRibbonCommand(kRibCentres);
    EXPECT_FALSE(view.State().MSCentres());
    EXPECT_TRUE(view.State().Beams());
    // The sync has to come last: the tags switch every box on, and only then can the boxes be
    // taken from the user's hide lists again.
    EXPECT_EQ(tree.Calls,
              (std::vector<std::string>{"piers+", "columns+", "beams+", "joints+", "parapets+", "sync"}));
    EXPECT_EQ(model.VecHidePier(), piers);
    EXPECT_TRUE(model.VecHideBeam().empty());
}

} // namespace
