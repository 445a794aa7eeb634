// Zoom windows, the rubber band, the zoom reset.
#include "ViewFixture.h"

namespace {

CViewMatrix Perspective(const CGrfView& v) {
    CViewMatrix m;
    m.Perspective(v.FieldOfView(), 800.0 / 600.0, v.NearPlane(), v.FarPlane());
    return m;
}

void ExpectMatrixNear(const CViewMatrix& a, const CViewMatrix& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a.At(r, c), b.At(r, c), 1e-9) << r << "," << c;
        }
    }
}

// Pixel (x from the left, y from the top) where a scene point appears.
void ToPixel(const CGrfView& v, double x, double y, double z, double& px, double& py) {
    CViewMatrix m = v.ProjectionMatrix();
    double e[4];
    CViewMatrix mv;
    mv.Translate(0, 0, -30);
    m.Multiply(mv);
    m.Transform(x, y, z, e);
    px = (e[0] / e[3] + 1) * 0.5 * 800;
    py = 600 - (e[1] / e[3] + 1) * 0.5 * 600;
}

void Drag(CGrfView& v, CPoint a, CPoint b) {
    v.OnLButtonDown(MK_LBUTTON, a);
    v.OnMouseMove(MK_LBUTTON, b);
    v.OnLButtonUp(0, b);
    v.OnLButtonDown(MK_LBUTTON, b);
    v.OnLButtonUp(0, b);
}

TEST_F(ViewTest, RubberBandZoomsAndASecondWindowComposes) {
    View().OnBntZoom();
    EXPECT_TRUE(View().State().Zoom());
    EXPECT_TRUE(View().Tools().InputActive());

    // Where does the scene point that shows at pixel (200, 175) land?
    double sx = 0, sy = 0;
    {
        // Find a scene point at pixel (200, 175) of the unzoomed view.
        CViewMatrix inv = View().ProjectionMatrix();
        const double ndcX = 200.0 / 800 * 2 - 1, ndcY = (600 - 175.0) / 600 * 2 - 1;
        // For a point at depth 30: x_ndc = P00 x / 30.
        sx = ndcX * 30 / inv.At(0, 0);
        sy = ndcY * 30 / inv.At(1, 1);
    }

    // First window: 400 x 300 pixels, the window's aspect: factor 2.
    Drag(View(), CPoint(100, 100), CPoint(500, 400));
    EXPECT_FALSE(View().State().All());
    EXPECT_TRUE(View().State().Zoom());
    EXPECT_DOUBLE_EQ(View().ZoomFactor(), 2.0);
    EXPECT_DOUBLE_EQ(View().ZoomRect().xmin, 100.0);
    EXPECT_DOUBLE_EQ(View().ZoomRect().ymax, 400.0);
    EXPECT_EQ(View().Selecting().Rect.xmax, 0.0); // band cleared

    // Second window inside the zoomed view: its upper left quarter, which is
    // (100,100)-(300,250) of the unzoomed view: factor 4 in all.
    Drag(View(), CPoint(0, 0), CPoint(400, 300));
    EXPECT_DOUBLE_EQ(View().ZoomFactor(), 4.0);
    EXPECT_DOUBLE_EQ(View().ZoomRect().xmin, 100.0);
    EXPECT_DOUBLE_EQ(View().ZoomRect().xmax, 300.0);
    EXPECT_DOUBLE_EQ(View().ZoomRect().ymin, 100.0);
    EXPECT_DOUBLE_EQ(View().ZoomRect().ymax, 250.0);
    EXPECT_DOUBLE_EQ(View().ZoomCenterX(), 200.0);
    EXPECT_DOUBLE_EQ(View().ZoomCenterY(), 175.0);

    // The point that was at pixel (200, 175) is now at the centre of the window.
    double px = 0, py = 0;
    ToPixel(View(), sx, sy, 0, px, py);
    EXPECT_NEAR(px, 400.0, 1e-6);
    EXPECT_NEAR(py, 300.0, 1e-6);

    // RepeatZoomWindow rebuilds the same projection.
    const CViewMatrix zoomed = View().ProjectionMatrix();
    View().RepeatZoomWindow();
    ExpectMatrixNear(View().ProjectionMatrix(), zoomed);

    // SetAll: back to the plain perspective.
    View().SetAll();
    EXPECT_TRUE(View().State().All());
    EXPECT_FALSE(View().State().Zoom());
    EXPECT_DOUBLE_EQ(View().ZoomFactor(), 1.0);
    EXPECT_FALSE(View().Tools().InputActive());
    ExpectMatrixNear(View().ProjectionMatrix(), Perspective(View()));
    EXPECT_GT(m_window.ErasingInvalidations, 0);
}

TEST_F(ViewTest, SelectionIsWidenedToTheWindowAspect) {
    struct Case {
        CGLRect3D sel;
        double factor;
        CGLRect3D expected;
    };
    const CGLRect3D frame = MakeBox(0, 800, 0, 600, 0, 0);
    const Case cases[] = {
        // wide band: x decides, y is widened around its centre
        {MakeBox(100, 500, 200, 300, 0, 0), 2.0, MakeBox(100, 500, 100, 400, 0, 0)},
        // tall band: y decides, x is widened
        {MakeBox(300, 400, 0, 300, 0, 0), 2.0, MakeBox(150, 550, 0, 300, 0, 0)},
    };
    for (const Case& c : cases) {
        CGLRect3D sel = c.sel;
        double f = 1.0;
        ASSERT_EQ(CGrfViewTools::RectToRectAdjusting(frame, sel, f), 1);
        EXPECT_DOUBLE_EQ(f, c.factor);
        EXPECT_DOUBLE_EQ(sel.xmin, c.expected.xmin);
        EXPECT_DOUBLE_EQ(sel.xmax, c.expected.xmax);
        EXPECT_DOUBLE_EQ(sel.ymin, c.expected.ymin);
        EXPECT_DOUBLE_EQ(sel.ymax, c.expected.ymax);
    }
    // A frame without extent: nothing adjusted, the window is ignored.
    CGLRect3D sel = MakeBox(1, 2, 1, 2, 0, 0);
    double f = 1.0;
    EXPECT_EQ(CGrfViewTools::RectToRectAdjusting(CGLRect3D{}, sel, f), 0);
    EXPECT_EQ(f, 1.0);
}

TEST_F(ViewTest, RubberBandIsMappedIntoTheOrthographicFrame) {
    View().OnBntZoom();
    View().OnLButtonDown(MK_LBUTTON, CPoint(0, 600));
    View().OnMouseMove(MK_LBUTTON, CPoint(800, 0));
    // 20 x 10 box in 800 x 600: x decides, half = 0.525 x 20.
    const auto& o = View().Orthographic();
    EXPECT_NEAR(o.Left, 10 - 10.5, 1e-12);
    EXPECT_NEAR(o.Right, 10 + 10.5, 1e-12);
    EXPECT_NEAR(o.Top - o.Bottom, 21.0 * 600 / 800, 1e-12);
    const auto& r = View().Selecting().Rect;
    EXPECT_NEAR(r.xmin, o.Left, 1e-12);
    EXPECT_NEAR(r.xmax, o.Right, 1e-12);
    EXPECT_NEAR(r.ymin, o.Bottom, 1e-12);
    EXPECT_NEAR(r.ymax, o.Top, 1e-12);
    EXPECT_DOUBLE_EQ(r.zmax, 950.0);
    // A right click cancels the band.
    View().OnLButtonUp(0, CPoint(800, 0));
    View().OnRButtonDown(MK_RBUTTON, CPoint(800, 0));
    EXPECT_FALSE(View().Tools().Dragging());
}

TEST_F(ViewTest, StandardViewResetsTheZoom) {
    View().OnBntZoom();
    Drag(View(), CPoint(100, 100), CPoint(500, 400));
    View().OnBtnFrontView();
    EXPECT_FALSE(View().State().Zoom());
    EXPECT_TRUE(View().State().All());
    EXPECT_DOUBLE_EQ(View().ZoomFactor(), 1.0);
    ExpectMatrixNear(View().ProjectionMatrix(), Perspective(View()));
}

} // namespace
