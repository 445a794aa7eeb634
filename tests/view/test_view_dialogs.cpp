// The parameter dialogs, the palette table, the progress bar, the context set-up
// without a display.
#include "ViewFixture.h"

#include "base/MessageBox.h"
#include "view/ViewDialogs.h"

#include <cstdlib>

namespace {

TEST_F(ViewTest, CameraDialogOkTakesEverythingOver) {
    View().OnBtnFrontView();
    CCameraDialogData answer;
    answer.FromView(View());
    EXPECT_FLOAT_EQ(answer.PosZ, View().Distance());
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdFov, " 30,5 "));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdNear, "-1"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdFar, "500"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdPosX, "1.5"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdPosY, "-2"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdPosZ, "40"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdStepZ, "0.7"));
    EXPECT_FALSE(answer.SetField(CCameraDialogData::kIdStepX, "zwei"));
    EXPECT_FALSE(answer.SetField(CCameraDialogData::kIdStepX, "1e99"));
    EXPECT_FALSE(answer.SetField(CCameraDialogData::kIdStepX, ""));
    EXPECT_FLOAT_EQ(answer.Field(CCameraDialogData::kIdFov), 30.5f);

    // Cancel: nothing changes.
    m_window.CameraDialogOk = false;
    const float d = View().Distance();
    View().OnOptionSetKamera();
    EXPECT_EQ(m_window.CameraDialogCalls, 1);
    EXPECT_EQ(View().Distance(), d);

    m_window.CameraDialogOk = true;
    m_window.CameraDialogAnswer = answer;
    View().SetYawPitchRoll(0, 10, 0);
    View().OnOptionSetKamera();
    EXPECT_FLOAT_EQ(View().FieldOfView(), 30.5f);
    EXPECT_DOUBLE_EQ(View().NearPlane(), 0.1); // negative near plane
    EXPECT_DOUBLE_EQ(View().FarPlane(), 500.0);
    EXPECT_FLOAT_EQ(View().Distance(), 40.0f);
    EXPECT_FLOAT_EQ(View().ZoomStep(), 0.7f);
    EXPECT_EQ(View().ViewMatrix(), View().CameraFromFields());
    CViewMatrix p;
    p.Perspective(30.5f, 800.0 / 600.0, 0.1, 500.0);
    EXPECT_EQ(View().ProjectionMatrix(), p);
}

TEST_F(ViewTest, RotationDialogTakesTheSixValuesOnOk) {
    CRotateFlyParam answer;
    ASSERT_TRUE(answer.SetField(CRotateFlyParam::kIdPitch, "12"));
    ASSERT_TRUE(answer.SetField(CRotateFlyParam::kIdRollStep, "5"));
    m_window.RotateDialogOk = true;
    m_window.RotateDialogAnswer = answer;
    View().OnOptionSetRotate();
    EXPECT_FLOAT_EQ(View().Pitch(), 12.0f);
    EXPECT_FLOAT_EQ(View().RollStep(), 5.0f);
    View().OnAnimationRotation();
    View().SetSceneAngles(0, 0, 0);
    View().OnTimer(kTimerRotation);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 2.5);
}

TEST(ViewPaletteTest, ComponentsAndTheSystemColours) {
    EXPECT_EQ(CGrfView::ComponentFromIndex(1, 1, 0), 255);
    EXPECT_EQ(CGrfView::ComponentFromIndex(2, 1, 0), 0);
    EXPECT_EQ(CGrfView::ComponentFromIndex(0xC0, 2, 6), 0xFF);
    EXPECT_EQ(CGrfView::ComponentFromIndex(0x18, 3, 3), 0x6D);
    EXPECT_EQ(CGrfView::ComponentFromIndex(7, 4, 0), 0);
    const std::vector<COLORREF> pal = CGrfView::CreateRGBPalette(8, 3, 0, 3, 3, 2, 6);
    ASSERT_EQ(pal.size(), 256u);
    EXPECT_EQ(pal[0], 0x000000u);
    EXPECT_EQ(pal[255], 0xFFFFFFu);
    EXPECT_EQ(pal[7], RGB(0xFF, 0, 0));
    EXPECT_EQ(pal[1], 0x000080u); // replaced by a system colour
    EXPECT_EQ(pal[148], 0xC0C0C0u);
    EXPECT_EQ(pal[76], 0x808080u);
    EXPECT_TRUE(CGrfView::CreateRGBPalette(24, 8, 16, 8, 8, 8, 0).empty());
}

TEST(ViewToolsTest, ProgressBar) {
    const auto items = CGrfViewTools::InitProcessItems(800, 600, 50, 0xFFFFFF, 0xFFFFFF, 0xFF8080);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Kind, COverlayItem::FillRect);
    EXPECT_EQ(items[0].Left, 200);
    EXPECT_EQ(items[0].Right, 600);
    EXPECT_EQ(items[0].Top, 285);
    EXPECT_EQ(items[0].Bottom, 315);
    EXPECT_EQ(items[1].Kind, COverlayItem::FrameRect);
    EXPECT_EQ(items[2].Left, 201);
    EXPECT_EQ(items[2].Right, 200 - 1 + 400 * 50 / 100);
    EXPECT_EQ(items[2].Bottom, 314);
    EXPECT_EQ(items[2].Color, 0xFF8080u);
    EXPECT_EQ(items[3].String, "Init Data: 50%");
    EXPECT_EQ(items[3].Color, 0x00FFFFu);
    EXPECT_EQ(items[3].Top, 287);
}

TEST_F(ViewTest, ProgressMessageDrawsAndInvalidatesWithErasing) {
    long result = 0;
    ASSERT_TRUE(View().OnMessage(0x06C3, 30, 0, result));
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m_window.Overlays.size(), 1u);
    EXPECT_EQ(m_window.Overlays[0][3].String, "Init Data: 30%");
    EXPECT_EQ(m_window.ErasingInvalidations, 1);
    EXPECT_FALSE(View().OnMessage(0x0400, 0, 0, result));
}

TEST_F(ViewTest, NoContextShowsTheMessageOnceAndRetries) {
    CMessageCapture capture;
    const bool softwareGiven = std::getenv("LIBGL_ALWAYS_SOFTWARE") != nullptr;
    m_window.ContextResult = false;
    View().SetHardwareAccelerator(false);
    View().OnDraw();
    View().OnDraw();
    ASSERT_EQ(m_window.Messages.size(), 1u);
    EXPECT_EQ(m_window.Messages[0].Text, "ChoosePixelFormat failed");
    EXPECT_EQ(m_window.ContextRequests.size(), 2u); // tried again
    EXPECT_TRUE(m_window.ContextRequests[0].SoftwareRenderer);
    EXPECT_EQ(m_window.ContextRequests[0].DepthBits, 32);
    EXPECT_TRUE(m_window.ContextRequests[0].DoubleBuffer);
    EXPECT_FALSE(View().IsContextInitialised());
    EXPECT_EQ(m_window.Swaps, 0);
    // Hardware acceleration off: Mesa's software rasteriser for the next
    // context; on again: taken back (unless the user had set it).
    if (!softwareGiven) {
        ASSERT_NE(std::getenv("LIBGL_ALWAYS_SOFTWARE"), nullptr);
        EXPECT_STREQ(std::getenv("LIBGL_ALWAYS_SOFTWARE"), "1");
    }
    View().SetHardwareAccelerator(true);
    View().OnDraw();
    EXPECT_FALSE(m_window.ContextRequests.back().SoftwareRenderer);
    if (!softwareGiven) {
        EXPECT_EQ(std::getenv("LIBGL_ALWAYS_SOFTWARE"), nullptr);
    }
}

TEST_F(ViewTest, DefaultsAfterConstruction) {
    CTestWindowServices w;
    CGrfView v(&w);
    EXPECT_EQ(v.BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(v.MarkColor(), 0x774C61u); // the settings file's default, no file here
    EXPECT_TRUE(v.HardwareAccelerator());
    EXPECT_EQ(v.OutputTitle(), "3D-Ansicht");
    EXPECT_FLOAT_EQ(v.FieldOfView(), 45.0f);
    EXPECT_DOUBLE_EQ(v.FarPlane(), 100.0);
    EXPECT_EQ(v.ClientWidth(), 100);
    EXPECT_EQ(v.FlightPhase(), -1);
    EXPECT_TRUE(v.MouseRotation());
    EXPECT_TRUE(v.State().All());
}

} // namespace

#include "view/ViewCursors.h"

#include <fstream>
#include <string>

namespace {

TEST(ViewCursorsTest, EveryCursorTheViewChoosesHasAnImage) {
    for (UINT id : {kCursorDragDark, kCursorDragLight, kCursorZoomLight, kCursorZoomDark}) {
        const CViewCursorImage* c = FindViewCursorImage(id);
        ASSERT_NE(c, nullptr) << id;
        std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/" + c->File);
        std::string first, name, header;
        std::getline(in, first);
        std::getline(in, name);
        std::getline(in, header);
        EXPECT_EQ(first, "/* XPM */") << c->File;
        EXPECT_EQ(header, "\"32 32 3 1\",") << c->File;
        EXPECT_GE(c->HotX, 0);
        EXPECT_LT(c->HotX, 32);
    }
    EXPECT_EQ(FindViewCursorImage(kCursorArrow), nullptr);
}

} // namespace
