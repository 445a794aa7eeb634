// The parallel projection on frames drawn headless: the standard views keep
// the perspective's framing at the scene centre, depth no longer changes a
// point's place, navigation and the zoom window still zoom, the command and
// the settings key switch it.
#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"
#include "view/ViewCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kW = 320;
constexpr int kH = 240;

struct CScene {
    CGLDrawDataEx Model;
    CDIDidiVOEntry Entry;
    std::unique_ptr<CCurrentEntryScope> Scope;
    CHeadlessWindowServices Window{kW, kH};
    CGrfView View{&Window};

    explicit CScene(const char* sample) {
        EXPECT_TRUE(BuildSample(sample, Model));
        Model.SetDataProjectionCenters();
        Entry.SetPrgTyp(static_cast<EProg>(Model.PrgKey()));
        Entry.SetBuildDataPtr(&Model);
        Scope = std::make_unique<CCurrentEntryScope>(&Entry);
        View.SetSaveConfigOnClose(false);
        View.OnInitialUpdate();
        View.SetBuildData(&Model);
    }
    ~CScene() { View.ReleaseGLResources(); }
    void Frame() { ASSERT_TRUE(Window.RenderFrame(View)); }

    // Where an eye-space point (as the camera sees it) lands in the window,
    // in fractional pixels.
    void EyeToClient(double x, double y, double z, double& px, double& py) const {
        double c[4];
        View.ProjectionMatrix().Transform(x, y, z, c);
        px = (c[0] / c[3] + 1.0) * 0.5 * kW;
        py = (1.0 - c[1] / c[3]) * 0.5 * kH;
    }
    // The scene centre's depth in front of the camera.
    double CentreDepth() const { return -View.ViewMatrix().At(2, 3); }
};

using ViewFn = void (CGrfView::*)();

const struct {
    const char* name;
    ViewFn view;
} kViews[] = {
    {"start", &CGrfView::OnBtnStartView},    {"front", &CGrfView::OnBtnFrontView},
    {"side", &CGrfView::OnBtnSideView},      {"plan", &CGrfView::OnBtnPlanView},
    {"iso", &CGrfView::OnStartIsometryView},
};

TEST(ViewParallel, StandardViewsKeepThePerspectiveFramingAtTheSceneCentre) {
    for (const char* sample : {"office", "school"}) {
        for (const auto& v : kViews) {
            SCOPED_TRACE(std::string(sample) + " " + v.name);
            CScene s(sample);
            s.Frame();
            (s.View.*v.view)();
            s.Frame();
            const CViewMatrix camera = s.View.ViewMatrix();
            const CViewMatrix perspective = s.View.ProjectionMatrix();

            s.View.OnCommand(kCmdParallel);
            EXPECT_TRUE(s.View.ParallelProjection());
            s.Frame();
            (s.View.*v.view)();
            s.Frame();
            const CViewMatrix& p = s.View.ProjectionMatrix();
            EXPECT_EQ(p.At(3, 2), 0.0); // no division by depth
            EXPECT_EQ(p.At(3, 3), 1.0);
            // The perspective's camera, moved along its axis only: back where
            // a corner of the scene would leave the parallel picture, and as
            // far as the level marks' labels, which size themselves on the
            // screen, ask for a different box.
            const CViewMatrix& parallelCamera = s.View.ViewMatrix();
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    if (r != 2 || c != 3) {
                        EXPECT_NEAR(parallelCamera.At(r, c), camera.At(r, c), 1e-9) << r << "," << c;
                    }
                }
            }
            EXPECT_NEAR(parallelCamera.At(2, 3), camera.At(2, 3), 0.25 * std::fabs(camera.At(2, 3)));
            // The plane through the scene centre shows as the perspective
            // shows it at that depth; nearer or farther makes no difference.
            const double depth = s.CentreDepth();
            ASSERT_GT(depth, 0.0);
            const double offsets[3][2] = {{0.0, 0.0}, {0.3, 0.2}, {-0.4, -0.25}};
            for (const auto& o : offsets) {
                double c[4];
                perspective.Transform(o[0] * depth, o[1] * depth, -depth, c);
                const double want[2] = {(c[0] / c[3] + 1.0) * 0.5 * kW, (1.0 - c[1] / c[3]) * 0.5 * kH};
                for (const double z : {-depth, -0.5 * depth, -1.7 * depth}) {
                    double px = 0.0;
                    double py = 0.0;
                    s.EyeToClient(o[0] * depth, o[1] * depth, z, px, py);
                    EXPECT_NEAR(px, want[0], 1e-6) << z;
                    EXPECT_NEAR(py, want[1], 1e-6) << z;
                }
            }
            // Points behind the camera are not cut off: nothing is an eye.
            double c[4];
            p.Transform(0.0, 0.0, 0.5 * depth, c);
            EXPECT_LT(std::fabs(c[2] / c[3]), 1.0);
        }
    }
}

TEST(ViewParallel, WheelAndKeysZoomAndTheZoomWindowMagnifies) {
    CScene s("office");
    s.View.SetParallelProjection(true);
    s.Frame();
    s.View.OnBtnFrontView();
    s.Frame();
    const double scale = s.View.ProjectionMatrix().At(0, 0);

    // Closer with the keypad's plus: the box through the centre shrinks.
    s.View.SetNewPosition(0.0, -2.0);
    s.Frame();
    EXPECT_GT(s.View.ProjectionMatrix().At(0, 0), scale * 1.01);
    s.View.SetNewPosition(0.0, 2.0);
    s.Frame();
    EXPECT_NEAR(s.View.ProjectionMatrix().At(0, 0), scale, scale * 1e-5);

    // A zoom window of a quarter of the window: the point under its centre
    // goes to the window's centre, at about twice the size.
    s.View.OnBntZoom();
    const CPoint a(kW / 2, kH / 2);
    const CPoint b(kW - 1, kH - 1);
    // The model point under the zoom window's centre before zooming.
    CGLPoint3D origin;
    CGLPoint3D direction;
    const CPoint centre((a.x + b.x) / 2, (a.y + b.y) / 2);
    ASSERT_TRUE(s.View.PickRay(centre, origin, direction));
    s.View.OnLButtonDown(MK_LBUTTON, a);
    s.View.OnMouseMove(MK_LBUTTON, b);
    s.View.OnLButtonUp(0, b);
    s.View.OnLButtonDown(MK_LBUTTON, b);
    s.View.OnLButtonUp(0, b);
    EXPECT_FALSE(s.View.State().All());
    s.Frame();
    EXPECT_NEAR(s.View.ZoomFactor(), 2.0, 0.02);
    EXPECT_NEAR(s.View.ProjectionMatrix().At(0, 0), s.View.ZoomFactor() * scale, scale * 1e-6);
    CPoint shown;
    ASSERT_TRUE(s.View.ProjectToClient(origin, shown));
    EXPECT_NEAR(shown.x, kW / 2, 2);
    EXPECT_NEAR(shown.y, kH / 2, 2);
    // Zooming by wheel keeps the window and follows the camera as well.
    s.View.SetNewPosition(0.0, -2.0);
    s.Frame();
    EXPECT_GT(s.View.ProjectionMatrix().At(0, 0), 2.0 * scale * 1.01);
    // The zoom reset gives the whole picture back.
    s.View.SetNewPosition(0.0, 2.0);
    s.View.SetAll();
    s.Frame();
    EXPECT_NEAR(s.View.ProjectionMatrix().At(0, 0), scale, scale * 1e-5);

    // Back to perspective: the lens of the field of view again.
    s.View.OnCommand(kCmdParallel);
    s.Frame();
    CViewMatrix perspective;
    perspective.Perspective(s.View.FieldOfView(), static_cast<double>(kW) / kH, s.View.NearPlane(),
                            s.View.FarPlane());
    EXPECT_EQ(s.View.ProjectionMatrix(), perspective);
    CCommandState state;
    ASSERT_TRUE(s.View.UpdateCommand(kCmdParallel, state));
    EXPECT_TRUE(state.Checkable);
    EXPECT_FALSE(state.Checked);
}

} // namespace
