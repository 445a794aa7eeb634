// Labels of the sample buildings read in every standard view: the view draws
// the labels of the first load case alone (the element groups switched off)
// in feedback mode, through glyph lists that mark each character, so every
// glyph is found with its place on the screen. Every load value and every
// level of the load case is found in the start, front, side and plan views,
// inside the picture, its digits at least 12 pixels high, reading left to
// right and not mirrored (front faces on the screen).
#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "model/GLPlateData.h"
#include "render/BuildDrawGL.h"
#include "render/Primitives.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1280;
constexpr int kH = 960;
// Passed through after each glyph's own list.
constexpr int kGlyphEnd = 1000;

struct Glyph {
    unsigned char code = 0;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    double area = 0.0; // signed window area of its triangles: positive for front faces
    bool drawn = false;
};
// One run of glyphs drawn one after the other: one label (or two that meet).
using GlyphRun = std::vector<Glyph>;

std::string TextOf(const GlyphRun& run) {
    std::string s;
    for (const Glyph& g : run)
        s += static_cast<char>(g.code);
    return s;
}

// A view whose content is recorded in feedback mode; the glyph lists are
// replaced by lists that pass the character code through before the glyph.
class CFeedbackView : public CGrfView {
public:
    using CGrfView::CGrfView;
    ~CFeedbackView() override {
        if (m_marked != 0)
            glDeleteLists(m_marked, 256);
    }
    std::vector<GlyphRun> Runs;
    bool Overflow = false;

protected:
    void DrawContent() override {
        const unsigned base = Renderer().FontListBase();
        if (base == 0) {
            CGrfView::DrawContent();
            return;
        }
        if (m_marked == 0) {
            m_marked = glGenLists(256);
            for (unsigned c = 0; c < 256; ++c) {
                glNewList(m_marked + c, GL_COMPILE);
                glPassThrough(static_cast<GLfloat>(c));
                glCallList(base + c);
                glPassThrough(static_cast<GLfloat>(kGlyphEnd));
                glEndList();
            }
        }
        Renderer().SetFontListBase(m_marked);
        std::vector<GLfloat> buf(1 << 24);
        glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_2D, buf.data());
        glRenderMode(GL_FEEDBACK);
        CGrfView::DrawContent();
        const GLint n = glRenderMode(GL_RENDER);
        Renderer().SetFontListBase(base);
        Overflow = n < 0;
        Parse(buf, n);
    }

private:
    void Parse(const std::vector<GLfloat>& buf, GLint n) {
        Runs.clear();
        GlyphRun run;
        bool inGlyph = false;
        auto close = [&] {
            if (!run.empty())
                Runs.push_back(run);
            run.clear();
            inGlyph = false;
        };
        for (GLint i = 0; i < n;) {
            const auto token = static_cast<GLenum>(buf[i++]);
            if (token == GL_PASS_THROUGH_TOKEN) {
                const int code = static_cast<int>(buf[i++]);
                if (code == kGlyphEnd) {
                    inGlyph = false;
                    continue;
                }
                Glyph g;
                g.code = static_cast<unsigned char>(code);
                run.push_back(g);
                inGlyph = true;
            } else if (token == GL_POLYGON_TOKEN) {
                const int count = static_cast<int>(buf[i++]);
                if (inGlyph) {
                    Glyph& g = run.back();
                    double area = 0.0;
                    for (int k = 0; k < count; ++k) {
                        const double x = buf[i + 2 * k], y = buf[i + 2 * k + 1];
                        const double nx = buf[i + 2 * ((k + 1) % count)], ny = buf[i + 2 * ((k + 1) % count) + 1];
                        area += x * ny - nx * y;
                        g.x0 = std::min(g.x0, x);
                        g.x1 = std::max(g.x1, x);
                        g.y0 = std::min(g.y0, y);
                        g.y1 = std::max(g.y1, y);
                    }
                    g.area += area / 2.0;
                    g.drawn = true;
                } else {
                    close(); // something else drawn between two labels
                }
                i += 2 * count;
            } else {
                close();
                if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
                    i += 4;
                else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                         token == GL_COPY_PIXEL_TOKEN)
                    i += 2;
            }
        }
        close();
    }

    unsigned m_marked = 0;
};

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST(ViewLabels, EveryLabelOfTheLoadCaseReadsInTheStandardViews) {
    for (const std::string& name : SampleNames()) {
        SCOPED_TRACE(name);
        CGLDrawDataEx model;
        ASSERT_TRUE(BuildSample(name, model));
        ASSERT_FALSE(model.VecHorLoadData().empty());
        model.SetValid(true);
        model.SetDataProjectionCenters();
        CDIDidiVOEntry entry(static_cast<EProg>(model.PrgKey()));
        entry.SetBuildDataPtr(&model);
        CCurrentEntryScope scope(&entry);
        CHeadlessWindowServices window(kW, kH);
        CFeedbackView view(&window);
        view.SetSaveConfigOnClose(false);
        view.OnInitialUpdate();
        view.SetBuildData(&model);
        // Mesa's list compiler does not survive feedback mode; the labels are
        // drawn outside the lists anyway.
        view.Renderer().SetBuildingListCache(false);
        const long lc = static_cast<long>(model.VecHorLoadData().front().LCNum());
        view.Renderer().HorLoadsAssist().SetLoadCase(lc);
        ASSERT_TRUE(window.RenderFrame(view));
        CStateUnit& s = view.State();
        s.SetHorLoads(true);
        s.SetHorLoadsDescript(true);
        s.SetSpotElevation(true);
        // The labels alone.
        for (auto set : {&CStateUnit::SetPlt, &CStateUnit::SetWalls, &CStateUnit::SetColumns, &CStateUnit::SetBeams,
                         &CStateUnit::SetJoints, &CStateUnit::SetBasement, &CStateUnit::SetSupport})
            (s.*set)(false);

        std::vector<std::string> expected;
        for (const CHorLoadData& h : model.VecHorLoadData()) {
            if (static_cast<long>(h.LCNum()) != lc)
                continue;
            for (const double v : {h.Hx(), h.Hy()})
                if (std::fabs(v) > 1e-6)
                    expected.push_back(FormatLoadValue(v, false));
        }
        for (const CGLPlateData& p : model.PlateData())
            if (p.OuterPoly().size() > 0)
                expected.push_back(Trimmed(CBuildDrawGL::FormatSpotLevel(p.OuterPoly()[0].z)));
        ASSERT_GT(expected.size(), 3u);

        struct StandardView {
            const char* name;
            void (CGrfView::*apply)();
        };
        for (const StandardView& sv : {StandardView{"start", &CGrfView::OnBtnStartView},
                                       StandardView{"front", &CGrfView::OnBtnFrontView},
                                       StandardView{"side", &CGrfView::OnBtnSideView},
                                       StandardView{"plan", &CGrfView::OnBtnPlanView}}) {
            SCOPED_TRACE(sv.name);
            (view.*sv.apply)();
            view.State().SetSpotElevation(true); // a plan start view may switch the marks off
            ASSERT_TRUE(window.RenderFrame(view));
            ASSERT_FALSE(view.Overflow);
            // A glyph drawn in a culling pass that drops its faces leaves no
            // polygons, as does one clipped away: a label counts as found when
            // one of its runs has every digit drawn, inside the picture and
            // readable.
            std::vector<std::string> readable;
            for (const GlyphRun& run : view.Runs) {
                const std::string in = TextOf(run);
                bool all = true;
                double lastX = -1e9;
                for (const Glyph& g : run) {
                    if (g.code < '0' || g.code > '9')
                        continue;
                    if (!g.drawn) {
                        all = false;
                        continue;
                    }
                    EXPECT_GE(g.y1 - g.y0, 12.0) << in;
                    EXPECT_GT(g.area, 0.0) << in << ": mirrored";
                    EXPECT_GT(g.x0, lastX) << in << ": reads left to right";
                    lastX = g.x0;
                    all = all && g.x0 >= 0.0 && g.x1 <= kW && g.y0 >= 0.0 && g.y1 <= kH;
                }
                if (all)
                    readable.push_back(in);
            }
            for (const std::string& e : expected) {
                const bool found = std::any_of(readable.begin(), readable.end(),
                                               [&](const std::string& t) { return t.find(e) != std::string::npos; });
                EXPECT_TRUE(found) << "\"" << e << "\" not found whole in the picture";
            }
        }
        view.ReleaseGLResources();
    }
}

} // namespace
