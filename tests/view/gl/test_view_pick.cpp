// Picking through the selection buffer on a sample building drawn headless:
// the wind stripe under a pixel where a stripe shows, nothing on the empty
// background, and a window without height that does not divide by zero.
#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct CPickScene {
    CGLDrawDataEx Model;
    CDIDidiVOEntry Entry;
    std::unique_ptr<CCurrentEntryScope> Scope;
    CHeadlessWindowServices Window{320, 240};
    CGrfView View{&Window};

    explicit CPickScene(const char* sample, long lc) {
        EXPECT_TRUE(BuildSample(sample, Model));
        Model.SetDataProjectionCenters();
        Entry.SetPrgTyp(static_cast<EProg>(Model.PrgKey()));
        Entry.SetBuildDataPtr(&Model);
        Scope = std::make_unique<CCurrentEntryScope>(&Entry);
        View.SetSaveConfigOnClose(false);
        View.OnInitialUpdate();
        View.SetBuildData(&Model);
        View.Renderer().HorLoadsAssist().SetLoadCase(lc);
    }
};

// Pixels where the two pictures differ clearly.
std::vector<CPoint> Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w,
                              int h) {
    std::vector<CPoint> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            int d = 0;
            for (int k = 0; k < 3; ++k) {
                d = std::max(d, std::abs(int{a[i + k]} - int{b[i + k]}));
            }
            if (d > 24) {
                out.emplace_back(x, y);
            }
        }
    }
    return out;
}

// In either projection: the pick pass builds the lens the frame has.
class ViewPickProjection : public ::testing::TestWithParam<bool> {};

TEST_P(ViewPickProjection, WindStripeUnderAPixelWhereOneShows) {
    CPickScene s("office", 1);
    s.View.SetParallelProjection(GetParam());
    ASSERT_TRUE(s.Window.RenderFrame(s.View));
    const std::vector<std::uint8_t> with = s.Window.ReadPixels();
    s.View.State().SetActiv_WindStripe(false);
    ASSERT_TRUE(s.Window.RenderFrame(s.View));
    const std::vector<std::uint8_t> without = s.Window.ReadPixels();
    s.View.State().SetActiv_WindStripe(true);
    const std::vector<CPoint> stripe = Differing(with, without, 320, 240);
    ASSERT_GT(stripe.size(), 50u) << "no stripe to be seen";

    // A stripe pixel near the middle of what the stripes cover.
    double mx = 0.0;
    double my = 0.0;
    for (const CPoint& p : stripe) {
        mx += p.x;
        my += p.y;
    }
    mx /= static_cast<double>(stripe.size());
    my /= static_cast<double>(stripe.size());
    CPoint best = stripe.front();
    double bestD = 1e300;
    for (const CPoint& p : stripe) {
        const double d = std::hypot(p.x - mx, p.y - my);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    ASSERT_EQ(s.View.SelectObjects(best), 1) << best.x << "," << best.y;
    const unsigned key = s.View.Renderer().GetFTISelect(0);
    EXPECT_EQ((key >> 16) & 0xFFu, 8u);
    EXPECT_GE(key & 0xFFFFu, 1u); // stripes are numbered from 1
    EXPECT_EQ(CGrfView::LastPickPoint(), best);
    // Picking did not change the picture's matrices.
    ASSERT_TRUE(s.Window.RenderFrame(s.View));
    EXPECT_EQ(s.Window.ReadPixels(), with);

    // The top left corner is background: nothing, and the list is cleared.
    EXPECT_EQ(s.View.SelectObjects(CPoint(1, 1)), 0);
    EXPECT_EQ(s.View.Renderer().SizeFTISelect(), 0);
    // Without stripes there is nothing to pick at the same pixel.
    s.View.State().SetActiv_WindStripe(false);
    EXPECT_EQ(s.View.SelectObjects(best), 0);
}

INSTANTIATE_TEST_SUITE_P(Projections, ViewPickProjection, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "parallel" : "perspective";
                         });

TEST(ViewPick, ZeroHeightAndNoContextPickNothing) {
    CPickScene s("office", 1);
    // Before the first frame there is no context: no pick.
    EXPECT_EQ(s.View.SelectObjects(CPoint(10, 10)), 0);
    EXPECT_EQ(s.View.Renderer().SizeFTISelect(), 0);
    ASSERT_TRUE(s.Window.RenderFrame(s.View));
    const std::vector<std::uint8_t> before = s.Window.ReadPixels();
    // A window without height picks without dividing by zero and leaves
    // the GL matrices as they were: the next frame is the same picture.
    s.View.OnSize(0, 320, 0);
    const int n = s.View.SelectObjects(CPoint(160, 0));
    EXPECT_EQ(n, s.View.Renderer().SizeFTISelect());
    s.View.OnSize(0, 320, 240);
    ASSERT_TRUE(s.Window.RenderFrame(s.View));
    EXPECT_EQ(s.Window.ReadPixels(), before);
}

} // namespace
