// The view drawing real frames headless: context set-up, camera, rubber band, overlay.
#include "entry/DIDidiVOEntry.h"
#include "view/GrfView.h"
#include "headless/HeadlessWindowServices.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

constexpr int kW = 320;
constexpr int kH = 240;

// A view whose content is a red box of known size (the painters' stand-in).
class CRedBoxView : public CGrfView {
public:
    explicit CRedBoxView(IWindowServices* w) : CGrfView(w) {
        Box.xmin = 0;
        Box.xmax = 20;
        Box.ymin = 0;
        Box.ymax = 10;
        Box.zmin = 0;
        Box.zmax = 6;
    }
    CGLRect3D Box;
    bool DrawBox = true;
    int Draws = 0;

protected:
    bool MeasureScene(CGLRect3D& box) override {
        box = Box;
        return true;
    }
    void DrawContent() override {
        ++Draws;
        if (!DrawBox) {
            return;
        }
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glColor3d(1, 0, 0);
        const CGLRect3D& b = Box;
        glBegin(GL_QUADS);
        // the face towards -y (the front view looks along +y) and the top face
        glVertex3d(b.xmin, b.ymin, b.zmin);
        glVertex3d(b.xmax, b.ymin, b.zmin);
        glVertex3d(b.xmax, b.ymin, b.zmax);
        glVertex3d(b.xmin, b.ymin, b.zmax);
        glVertex3d(b.xmin, b.ymin, b.zmax);
        glVertex3d(b.xmax, b.ymin, b.zmax);
        glVertex3d(b.xmax, b.ymax, b.zmax);
        glVertex3d(b.xmin, b.ymax, b.zmax);
        glEnd();
        glPopAttrib();
    }
};

class ViewFrameTest : public ::testing::Test {
protected:
    ViewFrameTest() : m_window(kW, kH), m_scope(&m_entry), m_view(&m_window) {}
    ~ViewFrameTest() override { m_view.ReleaseGLResources(); }

    static bool IsRed(std::uint32_t p) {
        return (p >> 24) > 200 && ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60;
    }
    static bool IsWhite(std::uint32_t p) { return (p >> 8) == 0xFFFFFF; }

    // Red pixels in the row through the middle of the window.
    int RedInMiddleRow() const {
        int n = 0;
        for (int x = 0; x < kW; ++x) {
            n += IsRed(m_window.PixelAt(x, kH / 2)) ? 1 : 0;
        }
        return n;
    }

    CDIDidiVOEntry m_entry{PRG_VENTRA};
    CHeadlessWindowServices m_window;
    CCurrentEntryScope m_scope;
    CRedBoxView m_view;
};

TEST_F(ViewFrameTest, FirstFrameMakesTheContextAndChoosesTheStartView) {
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    EXPECT_TRUE(m_view.HasGLContext());
    EXPECT_TRUE(m_view.IsContextInitialised());
    EXPECT_FALSE(m_view.StartViewPending());
    EXPECT_TRUE(m_view.SurfaceInfo().Valid);
    EXPECT_GE(m_view.SurfaceInfo().DepthBits, 16);
    EXPECT_NE(m_view.Renderer().FontListBase(), 0u) << "no outline-font lists";
    EXPECT_TRUE(m_view.State().FrontView());
    EXPECT_FALSE(m_view.State().HorLoadsDescript()); // no wind pressure shown
    // The front view shows the box in the middle on the white background.
    EXPECT_TRUE(IsRed(m_window.PixelAt(kW / 2, kH / 2))) << std::hex << m_window.PixelAt(kW / 2, kH / 2);
    EXPECT_TRUE(IsWhite(m_window.PixelAt(2, 2)));
    EXPECT_TRUE(IsWhite(m_window.PixelAt(kW - 3, kH - 3)));
    // Fitted: the 20 m wide box covers a good part of the row but not all of it.
    const int red = RedInMiddleRow();
    EXPECT_GT(red, kW / 5);
    EXPECT_LT(red, kW);
}

TEST_F(ViewFrameTest, NavigationChangesThePicture) {
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    const int before = RedInMiddleRow();
    // Keypad +: closer, the box grows.
    for (int i = 0; i < 10; ++i) {
        m_view.OnKeyDown(0, 1, 0x4E);
    }
    m_window.RenderFrame(m_view);
    EXPECT_GT(RedInMiddleRow(), before);
    // Keypad 6 pans far to the side until the box leaves the middle.
    for (int i = 0; i < 40; ++i) {
        m_view.OnKeyDown(0, 1, 0x4D);
    }
    m_window.RenderFrame(m_view);
    EXPECT_FALSE(IsRed(m_window.PixelAt(kW / 2, kH / 2)));
}

TEST_F(ViewFrameTest, BackgroundColourAndTheFrameAfterANewContext) {
    m_view.SetBackgroundColor(RGB(0, 0, 128));
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    EXPECT_EQ(m_window.PixelAt(1, 1) >> 8, 0x000080u);
    const float distance = m_view.Distance();
    // The window's context goes away (as when Qt re-parents the widget): the
    // next frame makes it anew and keeps the camera.
    m_view.ReleaseGLResources();
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    EXPECT_TRUE(m_view.HasGLContext());
    EXPECT_EQ(m_view.Distance(), distance);
    EXPECT_TRUE(IsRed(m_window.PixelAt(kW / 2, kH / 2)));
}

TEST_F(ViewFrameTest, RubberBandIsDrawnOverTheScene) {
    m_view.SetBackgroundColor(RGB(0, 0, 0));
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    m_view.OnBntZoom();
    m_view.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
    m_view.OnMouseMove(MK_LBUTTON, CPoint(60, 60));
    m_window.RenderFrame(m_view);
    // Inside the band over the black background: the light blue fill shows through.
    const std::uint32_t p = m_window.PixelAt(35, 35);
    EXPECT_GT(p >> 24 & 0xFF, 0u);
    EXPECT_GT(p >> 8 & 0xFF, (p >> 24) & 0xFF) << std::hex << p; // more blue than red
    EXPECT_EQ(m_window.PixelAt(100, 200) >> 8, 0u);              // outside the band
    // The second click zooms into that corner: white, no box.
    m_view.OnLButtonDown(MK_LBUTTON, CPoint(60, 60));
    m_window.RenderFrame(m_view);
    EXPECT_FALSE(m_view.State().All());
    EXPECT_EQ(RedInMiddleRow(), 0);
    // Back to all, then a window in the middle: the box fills the middle row.
    m_view.SetAll();
    m_view.OnBntZoom();
    m_view.OnLButtonDown(MK_LBUTTON, CPoint(kW / 2 - 20, kH / 2 - 15));
    m_view.OnLButtonDown(MK_LBUTTON, CPoint(kW / 2 + 20, kH / 2 + 15));
    m_window.RenderFrame(m_view);
    EXPECT_FALSE(m_view.State().All());
    EXPECT_EQ(RedInMiddleRow(), kW);
}

TEST_F(ViewFrameTest, ProgressBarOverTheWindow) {
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    m_view.OnProcessInit(50);
    // The bar (0xFF8080 as COLORREF: blue 255, green and red 128) fills the left half.
    const std::uint32_t bar = m_window.PixelAt(kW / 2 - 20, kH / 2);
    EXPECT_EQ(bar >> 8, 0x8080FFu) << std::hex << bar;
    const std::uint32_t rest = m_window.PixelAt(kW / 2 + 20, kH / 2);
    EXPECT_EQ(rest >> 8, 0xFFFFFFu) << std::hex << rest;
    EXPECT_TRUE(m_window.FramePending()); // invalidated with erasing

    // At 0 % the bar's right edge lies left of its left edge: nothing is
    // filled, as a device context fills no inverted rectangle.
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    m_view.OnProcessInit(0);
    for (int x = 0; x < kW; ++x) {
        EXPECT_NE(m_window.PixelAt(x, kH / 2) >> 8, 0x8080FFu) << "x " << x;
    }
}

TEST_F(ViewFrameTest, CoordinateAxesAreDrawnWhenSwitchedOn) {
    m_view.State().SetSysKoord(true);
    // Nothing but the axes, which stand at the origin, here the scene centre.
    m_view.DrawBox = false;
    m_view.Box.xmin = -10;
    m_view.Box.xmax = 10;
    m_view.Box.ymin = -5;
    m_view.Box.ymax = 5;
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    int coloured = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t p = m_window.PixelAt(x, y);
            coloured += (!IsWhite(p) && !IsRed(p)) ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 0);
}

TEST(ViewFrameNoEntryTest, WithoutEntryNothingIsDrawnAndTheSetUpIsRetried) {
    SetEntry(nullptr);
    CHeadlessWindowServices window(64, 48);
    CRedBoxView view(&window);
    ASSERT_TRUE(window.RenderFrame(view));
    EXPECT_FALSE(view.IsContextInitialised());
    EXPECT_EQ(view.Draws, 0);
    EXPECT_EQ(window.PixelAt(32, 24) >> 8, 0xFFFFFFu);
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    ASSERT_TRUE(window.RenderFrame(view));
    EXPECT_TRUE(view.IsContextInitialised());
    EXPECT_GT(view.Draws, 0);
    view.ReleaseGLResources();
}

} // namespace
