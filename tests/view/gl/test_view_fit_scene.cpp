// Every standard view shows the whole scene: for each sample building (with
// its first load case, so the wind blocks are drawn) and each sample member,
// in a wide, a 4:3 and a tall window, nothing but background lies on the
// picture's outermost rows and columns, and the far plane lies behind the
// scene.
#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CAspect {
    int w;
    int h;
};

const std::vector<std::string>& Inputs() {
    static const std::vector<std::string> inputs = [] {
        std::vector<std::string> v = SampleNames();
        const std::filesystem::path dir = std::filesystem::path(KORVANE_SOURCE_DIR) / "samples" / "exchange";
        std::vector<std::string> members;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().extension() == ".txt") {
                members.push_back(e.path().filename().string());
            }
        }
        std::sort(members.begin(), members.end());
        v.insert(v.end(), members.begin(), members.end());
        return v;
    }();
    return inputs;
}

// The scene of one input, set up as korvane-render shows it: a building with
// its first load case, or a member in the mode its program asks for.
class CScene {
public:
    explicit CScene(const std::string& input) {
        if (BuildSample(input, m_model)) {
            m_model.SetValid(true);
            m_model.SetDataProjectionCenters();
            m_entry.SetPrgTyp(static_cast<EProg>(m_model.PrgKey()));
            m_entry.SetBuildDataPtr(&m_model);
            m_isBuilding = true;
            return;
        }
        m_entry.SetAsciiFileName(
            (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples" / "exchange" / input).string());
        m_read = m_entry.ReadDataFromASCII() && m_entry.GetEntryData().IsValid();
    }

    bool Ready() const { return m_isBuilding || m_read; }
    CDIDidiVOEntry& Entry() { return m_entry; }

    void HandTo(CGrfView& view) {
        if (m_isBuilding) {
            view.SetBuildData(&m_model);
            long lc = 0;
            if (!m_model.VecHorLoadData().empty()) {
                lc = static_cast<long>(m_model.VecHorLoadData().front().LCNum());
            } else if (!m_model.VecWindPressure().empty()) {
                lc = static_cast<long>(m_model.VecWindPressure().front().NumLC());
            }
            view.Renderer().HorLoadsAssist().SetLoadCase(lc);
            return;
        }
        // Members as the host frame shows them: column and frame programs
        // through the column painter, the others through the frame painter.
        LONG prg = static_cast<LONG>(m_entry.GetPrgTyp());
        if (prg == PRG_VENTRA || prg == PRG_GAR || prg == PRG_YDO || prg == PRG_VENTRA_OLD) {
            prg = PRG_JOX;
        }
        if (CDIDidiVOEntry::IsFraPrg(prg)) {
            m_entry.SetPrgTyp(PRG_ZEPA);
            m_entry.EntryDataEx().SetFraPrg(true);
            prg = PRG_ZEPA;
        }
        const CEntryData& data = m_entry.GetEntryData();
        if (prg == PRG_HX3 || prg == PRG_ZEPA) {
            view.SetColumnMemberMode(true);
            if (prg == PRG_HX3) {
                view.State().SetSolidModel(false);
                view.State().SetWireFrame(true);
            }
            if (!data.VecAsL().empty() || !data.VecAsB().empty()) {
                view.State().SetTransparency(true);
                view.State().SetSolidModel(false);
                view.State().SetWireFrame(false);
            }
        } else {
            view.SetFrameMemberMode(true);
        }
        view.SetEntryData(&data);
    }

private:
    CGLDrawDataEx m_model;
    CDIDidiVOEntry m_entry;
    bool m_isBuilding = false;
    bool m_read = false;
};

struct CStandardView {
    const char* name;
    std::function<void(CGrfView&)> apply;
};

// Every operation that places the camera in a standard view; each is
// applied after the ones above it (the plan view by view kind keeps the
// angles of the bottom view before it).
const std::vector<CStandardView>& StandardViews() {
    static const std::vector<CStandardView> views = {
        {"start", [](CGrfView& v) { v.OnBtnStartView(); }},
        {"front", [](CGrfView& v) { v.OnBtnFrontView(); }},
        {"side", [](CGrfView& v) { v.OnBtnSideView(); }},
        {"plan", [](CGrfView& v) { v.OnBtnPlanView(); }},
        {"bottom", [](CGrfView& v) { v.OnBtnUnderfaceView(); }},
        {"plan_by_kind", [](CGrfView& v) { v.SetDraufsicht(); }},
        {"iso", [](CGrfView& v) { v.OnStartIsometryView(); }},
        {"restart",
         [](CGrfView& v) {
             v.OnBtnFrontView();
             v.RestartView();
         }},
    };
    return views;
}

// The level marks' label colour (0.4, 0.75 * 109/255, 0.6) and the load
// values' (0.15, 0.35, 0.55) as 0xRRGGBB.
constexpr std::uint32_t kLevelLabel = 0x665299;
constexpr std::uint32_t kLoadLabel = 0x26598C;

// A wind pressure label, (0.1, 0.2, 0.45) at alpha 0.95 over white or over a block.
bool IsWindLabel(std::uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return r >= 0x14 && r <= 0x2C && g >= 0x2C && g <= 0x44 && b >= 0x6C && b <= 0x84;
}

// What is not background on the outermost rows and columns, as text. Level,
// load and wind labels do not count: they keep a least height of 12 pixels
// on the screen, and a label such as "+16,30  4. Obergeschoß" is then wider
// than a window of 200 pixels can hold beside the building; the fit keeps
// their marks, arrows and blocks (it takes the labels at their size in the
// scene, so that it does not depend on the camera it is to choose).
std::string DrawnOnTheBorder(const CHeadlessWindowServices& window, int w, int h, std::uint32_t background) {
    std::ostringstream out;
    int n = 0;
    auto look = [&](int x, int y) {
        const std::uint32_t p = window.PixelAt(x, y);
        if ((p >> 8) != background && (p >> 8) != kLevelLabel && (p >> 8) != kLoadLabel &&
            !IsWindLabel(p >> 8) && n++ < 3) {
            out << " (" << x << "," << y << ")=" << std::hex << (p >> 8) << std::dec;
        }
    };
    for (int x = 0; x < w; ++x) {
        look(x, 0);
        look(x, h - 1);
    }
    for (int y = 1; y + 1 < h; ++y) {
        look(0, y);
        look(w - 1, y);
    }
    if (n > 0) {
        out << " - " << n << " pixels in all";
    }
    return out.str();
}

int DrawnPixels(const CHeadlessWindowServices& window, int w, int h, std::uint32_t background) {
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            n += (window.PixelAt(x, y) >> 8) != background ? 1 : 0;
        }
    }
    return n;
}

// The scene box the camera fits (the scene widened by the load border) lies
// between the near and the far plane.
void ExpectBetweenTheClippingPlanes(const CGrfView& v, const std::string& what) {
    const CGLRect3D& s = v.SceneExtent();
    const CGLRect3D& b = v.Renderer().HorLoadsAssist().DrawBorder();
    const double m = v.Renderer().HorLoadsAssist().LongestWindArrow();
    CGLRect3D u;
    u.xmin = std::min(s.xmin, b.xmin - m);
    u.xmax = std::max(s.xmax, b.xmax + m);
    u.ymin = std::min(s.ymin, b.ymin - m);
    u.ymax = std::max(s.ymax, b.ymax + m);
    u.zmin = std::min(s.zmin, b.zmin);
    u.zmax = std::max(s.zmax, b.zmax);
    CViewMatrix m2 = v.ViewMatrix();
    m2.Rotate(v.SceneAngleX(), 1, 0, 0);
    m2.Rotate(v.SceneAngleZ(), 0, 0, 1);
    m2.Rotate(v.SceneAngleY(), 0, 1, 0);
    m2.Translate(-v.SceneCenter().x, -v.SceneCenter().y, -v.SceneCenter().z);
    for (int i = 0; i < 8; ++i) {
        double e[4];
        m2.Transform((i & 1) != 0 ? u.xmax : u.xmin, (i & 2) != 0 ? u.ymax : u.ymin,
                     (i & 4) != 0 ? u.zmax : u.zmin, e);
        EXPECT_LT(-e[2], v.FarPlane()) << what << ": corner " << i << " behind the far plane";
        EXPECT_GT(-e[2], v.NearPlane()) << what << ": corner " << i << " before the near plane";
    }
}

class SceneFitTest : public ::testing::TestWithParam<std::tuple<std::string, CAspect>> {};

TEST_P(SceneFitTest, EveryStandardViewShowsTheWholeScene) {
    const std::string& input = std::get<0>(GetParam());
    const CAspect a = std::get<1>(GetParam());
    auto scene = std::make_unique<CScene>(input);
    ASSERT_TRUE(scene->Ready()) << input;
    CCurrentEntryScope current(&scene->Entry());
    CHeadlessWindowServices window(a.w, a.h);
    CGrfView view(&window);
    view.OnInitialUpdate();
    scene->HandTo(view);
    const std::uint32_t bk = view.BackgroundColor();
    // COLORREF 0x00BBGGRR, pixels 0xRRGGBB.
    const std::uint32_t background = ((bk & 0xFF) << 16) | (bk & 0xFF00) | ((bk >> 16) & 0xFF);

    ASSERT_TRUE(window.RenderFrame(view));
    EXPECT_EQ(DrawnOnTheBorder(window, a.w, a.h, background), "") << "first view";
    // In perspective, then in parallel projection.
    for (const bool parallel : {false, true}) {
        view.SetParallelProjection(parallel);
        for (const CStandardView& sv : StandardViews()) {
            const std::string name = std::string(sv.name) + (parallel ? " (parallel)" : "");
            sv.apply(view);
            ASSERT_TRUE(window.RenderFrame(view));
            EXPECT_GT(DrawnPixels(window, a.w, a.h, background), a.w * a.h / 1000)
                << name << ": nothing drawn";
            EXPECT_EQ(DrawnOnTheBorder(window, a.w, a.h, background), "") << name;
            ExpectBetweenTheClippingPlanes(view, name.c_str());
        }
    }
    view.ReleaseGLResources();
}

// Without wind the first view stays the front view, fitted before the first
// frame drew the load arrows and level marks; that frame's labels still fit.
TEST(SceneFitFirstViewTest, WithoutWindTheFirstFrontViewShowsTheWholeScene) {
    for (const std::string& name : SampleNames()) {
        for (const CAspect a : {CAspect{400, 200}, CAspect{200, 400}}) {
            CScene scene(name);
            ASSERT_TRUE(scene.Ready());
            CCurrentEntryScope current(&scene.Entry());
            CHeadlessWindowServices window(a.w, a.h);
            CGrfView view(&window);
            view.OnInitialUpdate();
            scene.HandTo(view);
            view.State().SetActiv_WindPressure(false);
            view.State().SetActiv_WindStripe(false);
            ASSERT_TRUE(window.RenderFrame(view));
            EXPECT_TRUE(view.State().FrontView()) << name;
            EXPECT_EQ(DrawnOnTheBorder(window, a.w, a.h, 0xFFFFFF), "") << name << " " << a.w << "x" << a.h;
            view.ReleaseGLResources();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SamplesAndMembers, SceneFitTest,
                         ::testing::Combine(::testing::ValuesIn(Inputs()),
                                            ::testing::Values(CAspect{400, 200}, CAspect{320, 240},
                                                              CAspect{200, 400})),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             for (char& c : name) {
                                 if (c == '.' || c == '-') {
                                     c = '_';
                                 }
                             }
                             const CAspect a = std::get<1>(info.param);
                             return name + "_" + std::to_string(a.w) + "x" + std::to_string(a.h);
                         });

} // namespace
