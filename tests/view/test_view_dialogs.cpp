// The parameter dialogs, the palette table, the progress bar, the context set-up
// without a display.
#include "ViewFixture.h"

#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "view/ViewDialogs.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Fills one dialog answer from the front view, changes it through SetField as typed text would,
// then runs OnOptionSetKamera twice with different button results. The first run must leave the
// view as it was, the second must carry the values over and rebuild both matrices.
TEST_F(ViewTest, CameraDialogOkTakesEverythingOver) {
    View().OnBtnFrontView();
    CCameraDialogData answer;
    answer.FromView(View());
    EXPECT_FLOAT_EQ(answer.PosZ, View().Distance());
    // Text is accepted with blanks around it and with a comma or a point as decimal separator, so
    // " 30,5 " is read as 30.5.
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdFov, " 30,5 "));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdNear, "-1"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdFar, "500"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdPosX, "1.5"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdPosY, "-2"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdPosZ, "40"));
    ASSERT_TRUE(answer.SetField(CCameraDialogData::kIdStepZ, "0.7"));
    // SetField returns false for a word, for a number beyond the float range (1e99, where a float
    // ends near 3.4e38) and for empty text.
    EXPECT_FALSE(answer.SetField(CCameraDialogData::kIdStepX, "zwei"));
    EXPECT_FALSE(answer.SetField(CCameraDialogData::kIdStepX, "1e99"));
    EXPECT_FALSE(answer.SetField(CCameraDialogData::kIdStepX, ""));
    EXPECT_FLOAT_EQ(answer.Field(CCameraDialogData::kIdFov), 30.5f);

    // Cancel: nothing changes.
    m_window.CameraDialogOk = false;
    // Copied before the dialog runs and compared exactly afterwards, because Cancel must not even
    // round the value.
    const float d = View().Distance();
    View().OnOptionSetKamera();
    EXPECT_EQ(m_window.CameraDialogCalls, 1);
    EXPECT_EQ(View().Distance(), d);

    m_window.CameraDialogOk = true;
    m_window.CameraDialogAnswer = answer;
    View().SetYawPitchRoll(0, 10, 0);
    View().OnOptionSetKamera();
    EXPECT_FLOAT_EQ(View().FieldOfView(), 30.5f);
    // The -1 typed above is accepted, but the view replaces it with the double 0.1.
    EXPECT_DOUBLE_EQ(View().NearPlane(), 0.1); // negative near plane
    EXPECT_DOUBLE_EQ(View().FarPlane(), 500.0);
    EXPECT_FLOAT_EQ(View().Distance(), 40.0f);
    EXPECT_FLOAT_EQ(View().ZoomStep(), 0.7f);
    // Writing the camera fields alone is not enough: the matrix in use has to match one built
    // afresh from them.
    EXPECT_EQ(View().ViewMatrix(), View().CameraFromFields());
    // The expected projection uses the replaced near plane 0.1, not the typed -1, and the aspect
    // ratio of an 800 by 600 client area. The matrices are compared as a whole.
    CViewMatrix p;
    p.Perspective(30.5f, 800.0 / 600.0, 0.1, 500.0);
    EXPECT_EQ(View().ProjectionMatrix(), p);
}

// One row of the input table. The three texts go through SetField, then tweak may overwrite
// members directly. A row with a message is refused and uses field; a row without one is accepted
// and uses nearTaken.
struct CameraInput {
    const char* name;
    const char* fov;
    const char* nearClip;
    const char* farClip;
    void (*tweak)(CCameraDialogData&); // values no typed text gives
    const char* message;               // nullptr: taken over
    unsigned field;                    // the field to correct
    // A double, so that a row can tell a typed value, which carries float rounding (0.1f), from
    // the exact 0.1 put in for a negative one.
    double nearTaken;
};

// GoogleTest finds this overload by argument type and prints the row's name in its output; without
// it the struct would appear as raw bytes.
void PrintTo(const CameraInput& c, std::ostream* os) {
    *os << c.name;
}

using D = CCameraDialogData;
const CameraInput kCameraInputs[] = {
    {"usual", "45", "0,1", "500", nullptr, nullptr, 0, 0.1f},
    {"negative_near_becomes_0_1", "45", "-1", "500", nullptr, nullptr, 0, 0.1},
    {"narrow_but_valid", "0.5", "0.001", "0.002", nullptr, nullptr, 0, 0.001f},
    {"zero_near", "45", "0", "500", nullptr, D::MessageNear(), D::kIdNear, 0},
    {"far_on_near", "45", "2", "2", nullptr, D::MessageFar(), D::kIdFar, 0},
    {"far_before_near", "45", "2", "1", nullptr, D::MessageFar(), D::kIdFar, 0},
    {"far_before_the_near_a_negative_one_becomes", "45", "-1", "0.05", nullptr, D::MessageFar(), D::kIdFar,
     0},
    {"zero_fov", "0", "0.1", "500", nullptr, D::MessageFov(), D::kIdFov, 0},
    {"negative_fov", "-10", "0.1", "500", nullptr, D::MessageFov(), D::kIdFov, 0},
    {"fov_180", "180", "0.1", "500", nullptr, D::MessageFov(), D::kIdFov, 0},
    {"infinite_far", "45", "0.1", "500", [](D& d) { d.FarClip = std::numeric_limits<float>::infinity(); },
     D::MessageNotANumber(), D::kIdFar, 0},
    {"nan_position", "45", "0.1", "500", [](D& d) { d.PosY = std::numeric_limits<float>::quiet_NaN(); },
     D::MessageNotANumber(), D::kIdPosY, 0},
};

class CameraDialogInputTest : public ViewTest, public ::testing::WithParamInterface<CameraInput> {};

// Each row is checked twice: first Refusal is asked directly, then the same answer goes through
// the view's dialog handler. Both must agree, and a refused answer must leave the camera and both
// matrices unchanged.
TEST_P(CameraDialogInputTest, OkTakesTheValuesOverOrRefusesThemAndKeepsTheCamera) {
    const CameraInput& c = GetParam();
    View().OnBtnFrontView();
    CCameraDialogData answer;
    answer.FromView(View());
    ASSERT_TRUE(answer.SetField(D::kIdFov, c.fov));
    ASSERT_TRUE(answer.SetField(D::kIdNear, c.nearClip));
    ASSERT_TRUE(answer.SetField(D::kIdFar, c.farClip));
    // 77 serves as the mark of a takeover: the distance equals it after an accepted answer and
    // must differ from it after a refused one.
    ASSERT_TRUE(answer.SetField(D::kIdPosZ, "77"));
    if (c.tweak != nullptr) {
        // Runs after the SetField calls, so that infinity or NaN replaces the valid text of the
        // row.
        c.tweak(answer);
    }
    // Refusal returns nullptr for a usable answer; otherwise it returns the message and writes the
    // id of the field to correct into this variable.
    unsigned field = 0;
    const char* refusal = answer.Refusal(field);
    if (c.message == nullptr) {
        EXPECT_EQ(refusal, nullptr);
    } else {
        ASSERT_NE(refusal, nullptr);
        EXPECT_STREQ(refusal, c.message);
        EXPECT_EQ(field, c.field);
    }

    // Copies taken before the dialog runs, as the refusal branch compares the view with its
    // earlier state.
    const CViewMatrix matrix = View().ViewMatrix();
    const CViewMatrix projection = View().ProjectionMatrix();
    const double nearBefore = View().NearPlane();
    const double farBefore = View().FarPlane();
    m_window.CameraDialogOk = true;
    m_window.CameraDialogAnswer = answer;
    View().OnOptionSetKamera();
    if (c.message == nullptr) {
        EXPECT_TRUE(m_window.Messages.empty());
        EXPECT_FLOAT_EQ(View().Distance(), 77.0f);
        EXPECT_DOUBLE_EQ(View().NearPlane(), c.nearTaken);
        // Compared with the answer's own member, so rounding while reading a text such as "0.002"
        // does not count as a difference.
        EXPECT_DOUBLE_EQ(View().FarPlane(), answer.FarClip);
        EXPECT_GT(View().FarPlane(), View().NearPlane());
    } else {
        ASSERT_EQ(m_window.Messages.size(), 1u);
        // The message constants are UTF-8 while the window receives Windows-1252, hence the
        // conversion before comparing.
        EXPECT_EQ(m_window.Messages[0].Text, Utf8ToCp1252(c.message));
        EXPECT_EQ(View().ViewMatrix(), matrix);
        EXPECT_EQ(View().ProjectionMatrix(), projection);
        EXPECT_DOUBLE_EQ(View().NearPlane(), nearBefore);
        EXPECT_DOUBLE_EQ(View().FarPlane(), farBefore);
        // This bites in the rows that type 0, -10 or 180; the other refused rows type 45
        // themselves.
        EXPECT_FLOAT_EQ(View().FieldOfView(), 45.0f);
        EXPECT_NE(View().Distance(), 77.0f);
    }
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores, as in "negative_near_becomes_0_1".
INSTANTIATE_TEST_SUITE_P(Inputs, CameraDialogInputTest, ::testing::ValuesIn(kCameraInputs),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // Zeroed after the animation is started, so the single timer tick below begins from a known
    // angle. With a roll step of 5 that tick turns Z by 2.5, half the step.
    View().SetSceneAngles(0, 0, 0);
    View().OnTimer(kTimerRotation);
    EXPECT_DOUBLE_EQ(View().SceneAngleZ(), 2.5);
}

TEST(ViewPaletteTest, ComponentsAndTheSystemColours) {
    // The arguments are index, number of bits and shift; the extracted bits are scaled to 0..255.
    // For 0x18 with 3 bits at shift 3 the value is 3 of 7, and 3 * 255 / 7 gives 109, which is
    // 0x6D. A width of 4 bits yields 0.
    EXPECT_EQ(CGrfView::ComponentFromIndex(1, 1, 0), 255);
    EXPECT_EQ(CGrfView::ComponentFromIndex(2, 1, 0), 0);
    EXPECT_EQ(CGrfView::ComponentFromIndex(0xC0, 2, 6), 0xFF);
    EXPECT_EQ(CGrfView::ComponentFromIndex(0x18, 3, 3), 0x6D);
    EXPECT_EQ(CGrfView::ComponentFromIndex(7, 4, 0), 0);
    // Eight bits per pixel: red takes bits 0 to 2, green bits 3 to 5, blue bits 6 and 7. Index 7
    // therefore sets all red bits and nothing else.
    const std::vector<COLORREF> pal = CGrfView::CreateRGBPalette(8, 3, 0, 3, 3, 2, 6);
    ASSERT_EQ(pal.size(), 256u);
    EXPECT_EQ(pal[0], 0x000000u);
    EXPECT_EQ(pal[255], 0xFFFFFFu);
    EXPECT_EQ(pal[7], RGB(0xFF, 0, 0));
    // By its bits, index 1 would be a red of 1 of 7, about 0x24.
    EXPECT_EQ(pal[1], 0x000080u); // replaced by a system colour
    EXPECT_EQ(pal[148], 0xC0C0C0u);
    EXPECT_EQ(pal[76], 0x808080u);
    // With 24 bits per pixel no palette is built, and the result is empty.
    EXPECT_TRUE(CGrfView::CreateRGBPalette(24, 8, 16, 8, 8, 8, 0).empty());
}

TEST(ViewToolsTest, ProgressBar) {
    // At 800 by 600 the bar is 400 wide and 30 high, centred on (400, 300). The filled part stays
    // one pixel inside the frame: at 50 percent it runs from 201 to 200 - 1 + 200 = 399.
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
    // The first parameter carries the percentage. OnMessage returns true for a message it handles
    // and puts the reply in result; the other number below is left unhandled.
    ASSERT_TRUE(View().OnMessage(0x06C3, 30, 0, result));
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m_window.Overlays.size(), 1u);
    EXPECT_EQ(m_window.Overlays[0][3].String, "Init Data: 30%");
    EXPECT_EQ(m_window.ErasingInvalidations, 1);
    EXPECT_FALSE(View().OnMessage(0x0400, 0, 0, result));
}

// The variable's value, or "(unset)".
std::string SoftwareVariable() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Returning a copy also keeps the earlier value valid if the environment changes later.
    const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return v != nullptr ? std::string(v) : std::string("(unset)");
}

TEST_F(ViewTest, NoContextShowsTheMessageOnceAndRetries) {
    CMessageCapture capture;
    const std::string variableBefore = SoftwareVariable();
    m_window.ContextResult = false;
    View().SetHardwareAccelerator(false);
    View().OnDraw();
    // The second draw asks for a context again, but the failure is reported only once.
    View().OnDraw();
    ASSERT_EQ(m_window.Messages.size(), 1u);
    EXPECT_EQ(m_window.Messages[0].Text, "ChoosePixelFormat failed");
    EXPECT_EQ(m_window.ContextRequests.size(), 2u); // tried again
    EXPECT_TRUE(m_window.ContextRequests[0].SoftwareRenderer);
    EXPECT_EQ(m_window.ContextRequests[0].DepthBits, 32);
    EXPECT_TRUE(m_window.ContextRequests[0].DoubleBuffer);
    EXPECT_FALSE(View().IsContextInitialised());
    EXPECT_EQ(m_window.Swaps, 0);
    // The wish travels only in the request; the view leaves the process
    // environment alone (the Qt window acts on it).
    EXPECT_EQ(SoftwareVariable(), variableBefore);
    // Hardware acceleration on again: the next request no longer asks for software.
    View().SetHardwareAccelerator(true);
    View().OnDraw();
    ASSERT_EQ(m_window.ContextRequests.size(), 3u);
    // Recorded requests keep the setting of their own draw; only the third one follows the switch.
    EXPECT_TRUE(m_window.ContextRequests[1].SoftwareRenderer);
    EXPECT_FALSE(m_window.ContextRequests[2].SoftwareRenderer);
    EXPECT_EQ(SoftwareVariable(), variableBefore);
}

TEST_F(ViewTest, DefaultsAfterConstruction) {
    // A separate window and view, so nothing done to the fixture's own view can affect the
    // defaults read here.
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
        // The pointer is dereferenced below, so a missing image has to end the test here.
        ASSERT_NE(c, nullptr) << id;
        std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/" + c->File);
        std::string first, name, header;
        std::getline(in, first);
        // Read only to get past the declaration to the header, whose values are width 32, height
        // 32, 3 colours and 1 character per pixel. If the file cannot be opened, the strings stay
        // empty and the comparisons fail with its name.
        std::getline(in, name);
        std::getline(in, header);
        EXPECT_EQ(first, "/* XPM */") << c->File;
        EXPECT_EQ(header, "\"32 32 3 1\",") << c->File;
        EXPECT_GE(c->HotX, 0);
        EXPECT_LT(c->HotX, 32);
    }
    // The arrow has no image of its own, so the lookup returns null and callers must expect that.
    EXPECT_EQ(FindViewCursorImage(kCursorArrow), nullptr);
}

} // namespace
