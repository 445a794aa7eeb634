// Translucent overlays write no depth: a label drawn after a wind block and
// behind it stays visible through the block.

#include "WindTestSupport.h"

#include "model/GLDrawData.h"
#include "render/BuildDrawGL.h"
#include "render/OutlineFont.h"
#include "render/Primitives.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

using namespace wtest;

namespace {

using TranslucentOverlays = CWindGL;

// Wind towards +x against the minimum-x side of a 10 x 6 box, two levels;
// seen from the windward side, a red label standing just inside the box lies
// behind the lower block.
TEST_F(TranslucentOverlays, ALabelBehindAWindBlockStaysVisible) {
    CGLDrawDataEx m;
    CGLFloorParam f;
    f.FloorNum = 0;
    f.OKD = 3.0;
    f.Height = 3.0;
    f.PltThick = 0.2;
    m.FloorParam().push_back(f);
    m.SetValid(true);
    std::vector<CWindPressureLevelGL> levels{{1, 0.0, 0.8}, {2, 3.0, 0.8}, {3, 6.0, 0.9}};
    CWindPressureGL diagram(1, 1, levels);
    diagram.SetRefLine(CGLLine3D(CGLPoint3D(0, 0, 0), CGLPoint3D(0, 6, 0)));
    m.VecWindPressure().push_back(diagram);
    const CGLRect3D box = Box(0, 10, 0, 6, 0, 3);
    PrepareRenderer(m_r, m, box, 1);
    m_r.StateUnit().SetActiv_WindStripe(false);
    COutlineFont font;
    ASSERT_TRUE(font.Create(0.0));
    const double depth = m_r.HorLoadsAssist().CalcScale_WindPressure(0.8);
    ASSERT_GT(depth, 0.2);

    ObliqueOrtho(box, -1.0, -0.1, 0.2);
    const CColorGL red(1.0, 0.0, 0.0);
    auto label = [&] {
        glDisable(GL_LIGHTING);
        DrawText3D(2, font.ListBase(), "88", CGLPoint3D(0.5, 2.0, 0.5), red, 0.0, 1.5);
    };
    auto frame = [&](const std::function<void()>& draw) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The renderer widens the border in every frame; start each alike.
        m_r.HorLoadsAssist().PresetDrawBorder(box);
        draw();
        glFinish();
        return m_ctx.ReadPixels();
    };
    const auto pane = frame([&] { m_r.DrawWindPressure(); });
    const auto both = frame([&] {
        m_r.DrawWindPressure();
        label();
    });
    const auto alone = frame(label);

    auto white = [](const std::vector<std::uint8_t>& p, std::size_t i) {
        return p[i] == 255 && p[i + 1] == 255 && p[i + 2] == 255;
    };
    int behind = 0, shown = 0;
    for (std::size_t i = 0; i + 3 < alone.size(); i += 4) {
        if (white(alone, i) || white(pane, i))
            continue; // not a label pixel, or no block in front of it
        ++behind;
        shown += both[i] != pane[i] || both[i + 1] != pane[i + 1] || both[i + 2] != pane[i + 2];
    }
    ASSERT_GT(behind, 30) << "the label must lie under the block";
    EXPECT_GT(shown, behind * 9 / 10);
    // The depth mask is on again for what comes next.
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    EXPECT_EQ(writes, GL_TRUE);
}

} // namespace
