// Wheel, keyboard, escape, mouse navigation, cursors, timers.
#include "ViewFixture.h"

#include <string>
#include <vector>

namespace {

// Distance changes over the ticks of one wheel zoom.
std::vector<double> WheelSteps(CGrfView& v, CTestWindowServices& w, short delta) {
    std::vector<double> steps;
    float last = v.Distance();
    v.OnMouseWheel(0, delta, CPoint(10, 10));
    steps.push_back(v.Distance() - last);
    last = v.Distance();
    for (int i = 0; i < 40 && w.TimerRunning(kTimerWheelZoom); ++i) {
        v.OnTimer(kTimerWheelZoom);
        if (v.Distance() != last) {
            steps.push_back(v.Distance() - last);
        }
        last = v.Distance();
    }
    return steps;
}

TEST_F(ViewTest, WheelZoomRunsFifteenWeightedTicksOnTimer10) {
    View().OnBtnFrontView();
    const double amount = (20 + 10 + 6) * 0.25 / 3; // 3 m
    const float start = View().Distance();
    const std::vector<double> steps = WheelSteps(View(), m_window, 120);
    const double factors[15] = {0.5, 1, 1, 1, 1, 1, 1.25, 1.25, 1, 1, 1, 1, 1, 0.5, 1.0 / 3};
    ASSERT_EQ(steps.size(), 15u);
    double sum = 0;
    for (int i = 0; i < 15; ++i) {
        // Wheel forward (away from the user) moves closer.
        EXPECT_NEAR(steps[static_cast<std::size_t>(i)], -amount / 15 * factors[i], 1e-5) << "tick " << i + 1;
        sum += factors[i];
    }
    EXPECT_NEAR(View().Distance(), start - amount / 15 * sum, 1e-4);
    // The live matrix follows the distance.
    EXPECT_NEAR(View().ViewMatrix().At(2, 3), -View().Distance(), 1e-4);
    ASSERT_FALSE(m_window.TimerCalls.empty());
    EXPECT_EQ(m_window.TimerCalls.front().Id, kTimerWheelZoom);
    EXPECT_EQ(m_window.TimerCalls.front().PeriodMs, 7u);
    EXPECT_FALSE(m_window.TimerRunning(kTimerWheelZoom));
    EXPECT_FALSE(View().WheelZoom().Running);
    EXPECT_EQ(View().WheelZoom().Amount, 0.0);
    EXPECT_GE(m_window.TickDrops, 15);
}

TEST_F(ViewTest, WheelReversalReplacesTheAmountAndSameDirectionAdds) {
    const double amount = (20 + 10 + 6) * 0.25 / 3;
    // Backward: towards the user, moves away.
    View().OnMouseWheel(0, -120, CPoint());
    EXPECT_EQ(View().WheelZoom().Direction, 1);
    View().OnTimer(kTimerWheelZoom);
    View().OnTimer(kTimerWheelZoom);
    // The same direction again: the amounts add, the ticks start again.
    View().OnMouseWheel(0, -120, CPoint());
    EXPECT_NEAR(View().WheelZoom().Amount, 2 * amount, 1e-12);
    EXPECT_EQ(View().WheelZoom().Tick, 0);
    // Forward while it runs: the amount is replaced and the direction reverses at once.
    View().OnMouseWheel(0, 120, CPoint());
    EXPECT_NEAR(View().WheelZoom().Amount, amount, 1e-12);
    EXPECT_EQ(View().WheelZoom().Direction, 0);
    const float before = View().Distance();
    View().OnTimer(kTimerWheelZoom); // tick 1: factor 0.5, closer
    EXPECT_NEAR(View().Distance() - before, -amount / 15 * 0.5, 1e-5);
    // Only one timer was ever started.
    int starts = 0;
    for (const auto& c : m_window.TimerCalls) {
        starts += c.Set ? 1 : 0;
    }
    EXPECT_EQ(starts, 1);
}

struct KeyCase {
    const char* name;
    UINT keyData;
    double dAngleX;
    double dAngleZ;
    double dDistance; // in zoom steps
    double dPanX;     // in horizontal steps
    double dPanY;     // in vertical steps
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyTest : public ViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, KeyMovesTheCamera) {
    const KeyCase& c = GetParam();
    View().OnBtnFrontView();
    const double ax = View().SceneAngleX(), az = View().SceneAngleZ();
    const float d = View().Distance(), px = View().PanX(), py = View().PanY();
    m_window.ClearRecords();
    for (UINT repeatBit : {0u, KF_REPEAT}) {
        View().OnKeyDown(0, 1, c.keyData | repeatBit);
    }
    EXPECT_NEAR(View().SceneAngleX() - ax, 2 * c.dAngleX, 1e-6);
    EXPECT_NEAR(View().SceneAngleZ() - az, 2 * c.dAngleZ, 1e-6);
    EXPECT_NEAR(View().Distance() - d, 2 * c.dDistance * View().ZoomStep(), 1e-4);
    EXPECT_NEAR(View().PanX() - px, 2 * c.dPanX * View().HorPanStep(), 1e-5);
    EXPECT_NEAR(View().PanY() - py, 2 * c.dPanY * View().VertPanStep(), 1e-5);
    // The live matrix mirrors the pan and distance fields.
    EXPECT_NEAR(View().ViewMatrix().At(0, 3), -View().PanX(), 1e-4);
    EXPECT_NEAR(View().ViewMatrix().At(1, 3), -View().PanY(), 1e-4);
    EXPECT_NEAR(View().ViewMatrix().At(2, 3), -View().Distance(), 1e-4);
    EXPECT_EQ(m_window.Invalidations, 2); // every key redraws
}

constexpr UINT E = KF_EXTENDED;
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"left", E | 0x4B, 0, -2.5, 0, 0, 0},
                      KeyCase{"right", E | 0x4D, 0, 2.5, 0, 0, 0}, KeyCase{"up", E | 0x48, -2.5, 0, 0, 0, 0},
                      KeyCase{"page_up", E | 0x49, -2.5, 0, 0, 0, 0},
                      KeyCase{"down", E | 0x50, 2.5, 0, 0, 0, 0},
                      KeyCase{"page_down", E | 0x51, 2.5, 0, 0, 0, 0},
                      KeyCase{"keypad_plus", 0x4E, 0, 0, -2, 0, 0},
                      KeyCase{"keypad_minus", 0x4A, 0, 0, 2, 0, 0}, KeyCase{"keypad_2", 0x50, 0, 0, 0, 0, 1},
                      KeyCase{"keypad_8", 0x48, 0, 0, 0, 0, -1}, KeyCase{"keypad_4", 0x4B, 0, 0, 0, 1, 0},
                      KeyCase{"keypad_6", 0x4D, 0, 0, 0, -1, 0}, KeyCase{"other_key", 0x1E, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, CursorKeysOfProgram30850TurnAboutY) {
    Make(PRG_YDO, MakeBox(0, 20, 0, 10, 0, 6));
    View().SetSceneAngles(0, 0, 0);
    View().OnKeyDown(0, 1, KF_EXTENDED | 0x4B);
    EXPECT_DOUBLE_EQ(View().SceneAngleY(), -2.5);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 0.0);
    View().OnKeyDown(0, 1, KF_EXTENDED | 0x4D);
    View().OnKeyDown(0, 1, KF_EXTENDED | 0x4D);
    EXPECT_DOUBLE_EQ(View().SceneAngleY(), 2.5);
    // Mouse rotation turns about y as well.
    View().OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
    View().OnMouseMove(MK_LBUTTON, CPoint(110, 104));
    EXPECT_DOUBLE_EQ(View().SceneAngleY(), 7.5);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 2.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 0.0);
}

TEST_F(ViewTest, ZeroStepsCountAsTwoDegrees) {
    View().SetRotationSteps(0, 0, 1e-7f);
    View().SetSceneAngles(0, 0, 0);
    View().OnKeyDown(0, 1, KF_EXTENDED | 0x4D);
    View().OnKeyDown(0, 1, KF_EXTENDED | 0x50);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 2.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 2.0);
}

TEST_F(ViewTest, KeysNeedAnEntry) {
    m_scope.reset();
    SetEntry(nullptr);
    View().SetSceneAngles(0, 0, 0);
    View().OnKeyDown(0, 1, KF_EXTENDED | 0x4D);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 0.0);
    EXPECT_EQ(m_window.Invalidations, 0);
}

TEST_F(ViewTest, EscapeStopsTheRunningAnimationAndClearsTheButtons) {
    View().OnAnimationRotation();
    EXPECT_TRUE(m_window.TimerRunning(kTimerRotation));
    View().OnLButtonDown(MK_LBUTTON, CPoint(1, 1));
    View().OnKeyDown(VK_ESCAPE, 1, 0x01);
    EXPECT_FALSE(View().State().PlayRotate());
    EXPECT_FALSE(m_window.TimerRunning(kTimerRotation));
    EXPECT_FALSE(View().LeftNavigation());

    View().OnAnimationCamerafly();
    EXPECT_TRUE(View().OnCheckESC(VK_ESCAPE));
    EXPECT_FALSE(View().State().PlayFly());
    EXPECT_FALSE(m_window.TimerRunning(kTimerFlight));
    EXPECT_FALSE(View().OnCheckESC('A'));
}

TEST_F(ViewTest, AnimationsExcludeEachOther) {
    View().OnAnimationRotation();
    ASSERT_TRUE(View().State().PlayRotate());
    EXPECT_EQ(m_window.ActiveTimers[kTimerRotation], 15u);
    View().OnAnimationCamerafly();
    EXPECT_TRUE(View().State().PlayFly());
    EXPECT_FALSE(View().State().PlayRotate());
    EXPECT_FALSE(m_window.TimerRunning(kTimerRotation));
    EXPECT_EQ(m_window.ActiveTimers[kTimerFlight], 20u);
    View().OnAnimationRotation();
    EXPECT_FALSE(View().State().PlayFly());
    EXPECT_FALSE(m_window.TimerRunning(kTimerFlight));

    // A rotation tick turns by half the roll step and drops queued ticks.
    View().SetSceneAngles(0, 0, 10);
    const int drops = m_window.TickDrops;
    View().OnTimer(kTimerRotation);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 11.25);
    EXPECT_EQ(m_window.TickDrops, drops + 1);

    // Views by view kind and the reset stop both.
    View().OnAnsichtDraufsicht();
    EXPECT_FALSE(View().State().PlayRotate());
    EXPECT_TRUE(m_window.ActiveTimers.empty());
}

TEST_F(ViewTest, FlightStoppedInPhase5ContinuesThere) {
    View().OnAnimationCamerafly();
    int ticks = 0;
    while (View().FlightPhase() != 5 && ticks < 100000) {
        View().OnTimer(kTimerFlight);
        ++ticks;
    }
    ASSERT_EQ(View().FlightPhase(), 5) << "after " << ticks << " ticks";
    // Stop, then start again: the flight goes on with the rotation of phase 5.
    View().OnAnimationCamerafly();
    EXPECT_FALSE(View().State().PlayFly());
    View().OnAnimationCamerafly();
    const double z = View().SceneAngleZ();
    const double x = View().SceneAngleX();
    const float d = View().Distance();
    View().OnTimer(kTimerFlight);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), z + 1.25);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), x);
    EXPECT_EQ(View().Distance(), d);
    EXPECT_GE(View().FlightPhase(), 5);
}

TEST_F(ViewTest, FlightRunsThroughAllPhasesBackToTheStart) {
    View().OnAnimationCamerafly();
    std::vector<int> phases{View().FlightPhase()};
    for (int i = 0; i < 200000 && phases.size() < 11; ++i) {
        View().OnTimer(kTimerFlight);
        if (View().FlightPhase() != phases.back()) {
            phases.push_back(View().FlightPhase());
        }
    }
    // Phase 6 goes on as phase 7 in the same tick, and the scene has turned
    // beyond 180 degrees long before: phase 7 ends within that tick.
    const std::vector<int> expected{-1, 0, 1, 2, 3, 4, 5, 6, 8, 9, -1};
    EXPECT_EQ(phases, expected);
    EXPECT_TRUE(View().State().PltFill()); // restored after phase 9
    EXPECT_TRUE(View().State().TopView()); // phase 8 ends in the plan view
}

// However the flight is stopped, in whatever phase, every switch it changed
// (the slab fill of phases 8 and 9, the view switches of the standard views
// it passes) is back as before the flight; a switch the user changed during
// the flight stays as the user set it.
TEST_F(ViewTest, StoppedFlightPutsBackEverySwitchItChanged) {
    struct Stop {
        const char* name;
        void (*stop)(CGrfView&);
    };
    const Stop stops[] = {
        {"Esc", [](CGrfView& v) { v.OnKeyDown(VK_ESCAPE, 1, 0x01); }},
        {"reset", [](CGrfView& v) { v.OnViewReset(); }},
        {"flight command", [](CGrfView& v) { v.OnAnimationCamerafly(); }},
        {"rotation command", [](CGrfView& v) { v.OnAnimationRotation(); }},
    };
    for (const int phase : {-1, 0, 1, 2, 3, 4, 5, 6, 8, 9}) {
        for (const Stop& s : stops) {
            SCOPED_TRACE(std::string(s.name) + " in phase " + std::to_string(phase));
            SetUp();
            View().OnBtnStartView();
            const CStateUnit before = View().State();
            View().OnAnimationCamerafly();
            int ticks = 0;
            // One tick at least, so that phase -1 has applied its front view.
            do {
                View().OnTimer(kTimerFlight);
            } while (View().FlightPhase() != phase && ++ticks < 200000);
            ASSERT_EQ(View().FlightPhase(), phase);
            s.stop(View());
            EXPECT_FALSE(View().State().PlayFly());
            CStateUnit after = View().State();
            after.SetPlayRotate(before.PlayRotate());
            EXPECT_TRUE(after == before);
            EXPECT_EQ(View().State().PltFill(), before.PltFill());
            EXPECT_EQ(View().State().StartView(), before.StartView());
            TearDown();
        }
    }

    // Phase 9 has the slab fill off; the user turns the walls off meanwhile.
    SetUp();
    View().OnAnimationCamerafly();
    for (int i = 0; i < 200000 && View().FlightPhase() != 9; ++i)
        View().OnTimer(kTimerFlight);
    ASSERT_FALSE(View().State().PltFill());
    View().State().SetWalls(false);
    View().OnTimer(kTimerFlight);
    View().OnKeyDown(VK_ESCAPE, 1, 0x01);
    EXPECT_TRUE(View().State().PltFill());
    EXPECT_FALSE(View().State().Walls());
}

TEST_F(ViewTest, MouseRotationDollyAndMiddlePan) {
    View().OnBtnFrontView();
    View().SetSceneAngles(0, 0, 0);
    View().OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
    View().OnMouseMove(MK_LBUTTON, CPoint(120, 90));
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 10.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), -5.0);
    View().OnLButtonUp(0, CPoint(120, 90));

    // Mouse rotation switched off: nothing turns.
    View().SetMouseRotation(false);
    View().OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
    View().OnMouseMove(MK_LBUTTON, CPoint(150, 100));
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 10.0);

    // Both buttons: dolly by 0.75 zoom steps per pixel.
    m_window.MenuAnswer = 0;
    View().OnRButtonDown(MK_LBUTTON | MK_RBUTTON, CPoint(150, 100));
    const float d = View().Distance();
    View().OnMouseMove(MK_LBUTTON | MK_RBUTTON, CPoint(150, 110));
    EXPECT_NEAR(View().Distance() - d, 0.75 * 10 * View().ZoomStep(), 1e-4);
    View().OnLButtonUp(0, CPoint());
    View().OnRButtonUp(0, CPoint());

    // Middle button: the first move only remembers the point.
    const float px = View().PanX(), py = View().PanY();
    View().OnMouseMove(MK_MBUTTON, CPoint(200, 200));
    EXPECT_EQ(View().PanX(), px);
    View().OnMouseMove(MK_MBUTTON, CPoint(190, 204));
    EXPECT_NEAR(View().PanX() - px, View().HorPanStep() * 0.045 * 10, 1e-5);
    EXPECT_NEAR(View().PanY() - py, View().VertPanStep() * 0.0125 * 4, 1e-5);
    EXPECT_NEAR(View().ViewMatrix().At(0, 3), -View().PanX(), 1e-4);
    EXPECT_NEAR(View().ViewMatrix().At(1, 3), -View().PanY(), 1e-4);
    // Any other move ends the panning.
    View().OnMouseMove(0, CPoint(0, 0));
    EXPECT_FALSE(View().MiddlePanActive());
}

TEST_F(ViewTest, NoMouseNavigationDuringAnAnimation) {
    View().OnAnimationRotation();
    View().SetSceneAngles(0, 0, 0);
    View().OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
    View().OnMouseMove(MK_LBUTTON, CPoint(200, 100));
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 0.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 0.0);
    // Stopped while the button is held: the drag goes on from where the
    // pointer is, without a jump by the way it went during the animation.
    View().OnMouseMove(MK_LBUTTON, CPoint(240, 130));
    View().OnAnimationRotation();
    View().OnMouseMove(MK_LBUTTON, CPoint(244, 132));
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 2.0);
    EXPECT_DOUBLE_EQ(View().SceneAngleX(), 1.0);
}

struct DirCase {
    CPoint p;
    int w;
    int h;
    int dir;
};

TEST(ViewToolsTest, EdgeDirectionByTriangle) {
    const DirCase cases[] = {
        {{10, 300}, 800, 600, 0},  {{400, 10}, 800, 600, 1}, {{790, 300}, 800, 600, 2},
        {{400, 590}, 800, 600, 3}, {{0, 0}, 800, 600, 1},    {{5, 5}, 0, 0, 3},
        {{400, 0}, 800, 1, 3},     {{100, 50}, 200, 100, 3},
    };
    for (const DirCase& c : cases) {
        EXPECT_EQ(CGrfViewTools::ChkDirection(c.p, c.w, c.h), c.dir)
            << c.p.x << "," << c.p.y << " in " << c.w << "x" << c.h;
    }
}

TEST_F(ViewTest, EdgeNavigationOnTimerTicks) {
    View().OnBtnFrontView();
    const float yaw = View().Yaw(), d = View().Distance();
    View().OnLButtonDown(MK_LBUTTON, CPoint(5, 300)); // left edge
    View().OnTimer(kTimerRotation);
    EXPECT_FLOAT_EQ(View().Yaw(), yaw + 2.5f);
    View().OnMouseMove(MK_LBUTTON, CPoint(400, 5)); // top
    View().OnTimer(kTimerRotation);
    EXPECT_FLOAT_EQ(View().Distance(), d - View().ZoomStep());
    View().OnLButtonUp(0, CPoint());
    // The right button pans the fields; the live matrix stays.
    const CViewMatrix m = View().ViewMatrix();
    m_window.MenuAnswer = 0;
    View().OnLButtonDown(MK_LBUTTON, CPoint(790, 300));
    View().OnRButtonDown(MK_RBUTTON | MK_LBUTTON, CPoint(790, 300));
    View().OnLButtonUp(0, CPoint());
    const float px = View().PanX();
    View().OnTimer(kTimerRotation);
    EXPECT_FLOAT_EQ(View().PanX(), px + View().HorPanStep());
    EXPECT_EQ(View().ViewMatrix(), m);
}

struct CursorCase {
    COLORREF bk;
    bool zoom;
    bool dragging;
    UINT cursor;
};

TEST_F(ViewTest, CursorByBackgroundBrightness) {
    const CursorCase cases[] = {
        {0xFFFFFF, true, true, 135},
        {0x000000, true, true, 134},
        {0xFFFFFF, true, false, 2802},
        {0x202020, true, false, 2803},
        {0xFFFFFF, false, false, kCursorArrow},
        // Brightness is the colour value as a number: blue-heavy counts as bright.
        {0xC00000, true, false, 2802},
    };
    for (const CursorCase& c : cases) {
        Make(PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 6));
        View().SetBackgroundColor(c.bk);
        if (c.zoom) {
            View().OnBntZoom();
        }
        if (c.dragging) {
            View().OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
        }
        ASSERT_TRUE(View().OnSetCursor());
        ASSERT_FALSE(m_window.Cursors.empty());
        EXPECT_EQ(m_window.Cursors.back(), c.cursor) << std::hex << c.bk;
    }
}

TEST(ViewToolsTest, KeyCodes) {
    // Closer and further: keypad + and -, and the main keyboard's + (also =) and -.
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x4E), 4);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x0D), 4);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x4A), 5);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x0C), 5);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x14B), 0);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x414B), 0);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x4B), 10);
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x14E), -1); // extended keypad + does not exist
    EXPECT_EQ(CGrfViewTools::iOnKeysSrv(0x01), -1);
}

} // namespace

namespace {

// A view with a one-entry context menu, as a derived view provides it.
class CMenuView : public CBoxView {
public:
    using CBoxView::CBoxView;
    std::vector<UINT> Commands;
    bool MenuOpenWhileShown = false;
    bool ShowViewContextMenu(CPoint point) override {
        m_bContextMenuOpen = true;
        MenuOpenWhileShown = ContextMenuOpen();
        CMenuItem zoom;
        zoom.Id = 2736;
        zoom.Text = "&Zoom";
        const UINT id = WindowServices()->TrackContextMenu({zoom}, point);
        if (id != 0) {
            OnCommand(id);
        }
        return true;
    }
    void OnCommand(UINT id) override { Commands.push_back(id); }
};

TEST_F(ViewTest, RightButtonOpensTheContextMenuAndRoutesTheCommand) {
    CMenuView view(&m_window);
    view.Box = MakeBox(0, 20, 0, 10, 0, 6);
    view.OnSize(0, 800, 600);
    view.SetPlusMinus(true);
    m_window.MenuAnswer = 2736;
    view.OnRButtonDown(MK_RBUTTON, CPoint(30, 40));
    ASSERT_EQ(m_window.Menus.size(), 1u);
    EXPECT_EQ(m_window.MenuPoints[0], CPoint(30, 40));
    EXPECT_EQ(view.Commands, std::vector<UINT>{2736});
    EXPECT_TRUE(view.MenuOpenWhileShown);
    // Afterwards: flags cleared, plus/minus off.
    EXPECT_FALSE(view.ContextMenuOpen());
    EXPECT_FALSE(view.RightNavigation());
    EXPECT_FALSE(view.PlusMinus());
    // With the left button held the menu does not open.
    view.OnLButtonDown(MK_LBUTTON, CPoint(1, 1));
    view.OnRButtonDown(MK_RBUTTON | MK_LBUTTON, CPoint(1, 1));
    EXPECT_EQ(m_window.Menus.size(), 1u);
    EXPECT_TRUE(view.RightNavigation());
    // Without an entry the right button does nothing.
    view.OnLButtonUp(0, CPoint());
    view.OnRButtonUp(0, CPoint());
    m_scope.reset();
    SetEntry(nullptr);
    view.OnRButtonDown(MK_RBUTTON, CPoint(1, 1));
    EXPECT_EQ(m_window.Menus.size(), 1u);
    EXPECT_FALSE(view.RightNavigation());
}

} // namespace
