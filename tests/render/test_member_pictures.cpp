// Pictures of the sample members for a person to look at, written to
// build/member_<sample>.png, each drawn as the viewer shows it: the member
// view switches its host call sets, the member's scene box, a fixed
// perspective camera and the lighting set-up of its view mode. Every picture
// is checked for what must be in it as well.

#include "MemberTestSupport.h"
#include "RenderTestSupport.h"

#include "base/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifndef KORVANE_BINARY_DIR
#define KORVANE_BINARY_DIR "."
#endif

namespace {

// A plane frame on four feet showing each kind of bearing: a vertical spring,
// a rotational spring about y, a horizontal spring in x, and a foot whose
// rotations are held but whose translations are free.
const char* const kSpringFrame = R"(FRACTRL 0 0 2
MAT 1 1 0 0
CROSSI 1 1 0 0 0 0 0 0 0 0 0 'R30x30'
CROSSG 1 14 30 0 30 0 0 0 0 'R30x30' 0
NODE 1 0 0 0
NODE 2 0 0 200
NODE 3 200 0 200
NODE 4 200 0 0
NODE 5 400 0 200
NODE 6 400 0 0
NODE 7 600 0 200
NODE 8 600 0 0
BEAM 1 1 1 1 2 0 0 0 0 0 0
BEAM 2 1 1 2 3 0 0 0 0 0 0
BEAM 3 1 1 4 3 0 0 0 0 0 0
BEAM 4 1 1 3 5 0 0 0 0 0 0
BEAM 5 1 1 6 5 0 0 0 0 0 0
BEAM 6 1 1 5 7 0 0 0 0 0 0
BEAM 7 1 1 8 7 0 0 0 0 0 0
SUPP 1 -1 -1 5000 0 0 0 0 0 0
SUPP 4 -1 -1 -1 0 2000 0 0 0 0
SUPP 6 3000 -1 1500 -1 -1 800 0 0 0
SUPP 8 0 0 0 -1 -1 -1 0 0 0
)";

struct Picture {
    const char* name;
    const char* file; // sample under samples/exchange, or null for kSpringFrame
    bool frameMode;   // DrawFra with a host's node index instead of DrawHX3
    double dx, dy, dz;
    int w, h;
};

// Mostly yellow: the reinforcement colour (1, 1, 0), lit or blended.
bool IsYellow(std::uint32_t p) {
    const int r = (p >> 24) & 0xFF, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
    return r > 120 && g > 120 && b < r / 2;
}
// Support grey (0.65, 0.65, 0.7), lit: neutral, slightly blue.
bool IsSupportGrey(std::uint32_t p) {
    const int r = (p >> 24) & 0xFF, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
    return r > 25 && std::abs(r - g) < 12 && b >= r && b - r < 40 && r < 235;
}

class MemberPictures : public ::testing::TestWithParam<Picture> {};

TEST_P(MemberPictures, SampleIsDrawnAsTheViewerShowsIt) {
    const Picture& pic = GetParam();
    COsMesaContext ctx;
    ASSERT_TRUE(ctx.Create(pic.w, pic.h));
    CMessageCapture messages;
    CDIDidiVOEntry entry;
    const CCurrentEntryScope scope(&entry);
    if (pic.file != nullptr) {
        entry.SetAsciiFileName(std::string(KORVANE_SOURCE_DIR) + "/samples/exchange/" + pic.file);
        ASSERT_TRUE(entry.ReadDataFromASCII());
    } else {
        ASSERT_TRUE(entry.ReadDataFromText(kSpringFrame));
    }
    CEntryData& data = entry.GetEntryData();
    ASSERT_TRUE(data.IsValid());

    CBuildDrawGL r;
    r.InitDisplayLists();
    CStateUnit& st = r.StateUnit();
    if (pic.frameMode) {
        mtest::FillNodeIndex(data);
        st.SetNode(true);
    } else {
        // The frame loop shows frame-type programs as the column program and
        // switches a reinforced member to transparency.
        if (entry.ChkFraASCII())
            entry.SetPrgTyp(PRG_ZEPA);
        if (entry.GetPrgTyp() == PRG_HX3) {
            st.SetSolidModel(false);
            st.SetWireFrame(true);
        }
        // The free outline shows better with its edges drawn over the solid.
        if (std::string(pic.name) == "frame_free_outline")
            st.SetWireFrame(true);
        if (!data.VecAsL().empty() || !data.VecAsB().empty()) {
            st.SetTransparency(true);
            st.SetSolidModel(false);
            st.SetWireFrame(false);
        }
    }
    CGLRect3D box;
    ASSERT_TRUE(r.SystemSize(box, data));
    EXPECT_GT(r.SupportSize(), 0.0);

    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    // The support symbols reach out beyond the scene box.
    CGLRect3D view = box;
    const double reach = data.VecSupports().empty() ? 0.0 : 1.6 * r.SupportSize();
    view.xmin -= reach;
    view.ymin -= reach;
    view.zmin -= reach;
    view.xmax += reach;
    view.ymax += reach;
    mtest::LookAtBox(view, pic.w, pic.h, pic.dx, pic.dy, pic.dz);
    if (pic.frameMode) {
        r.SetMaterialAndLightingFra();
        r.DrawFra(data);
    } else {
        r.SetMaterialAndLighting();
        r.DrawHX3(data);
    }
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    const std::vector<std::uint8_t> px = ctx.ReadPixels();

    int drawn = 0, yellow = 0, grey = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const std::uint32_t p = (std::uint32_t(px[i]) << 24) | (std::uint32_t(px[i + 1]) << 16) |
                                (std::uint32_t(px[i + 2]) << 8) | px[i + 3];
        if ((p | 0xFF) == 0xFFFFFFFFu)
            continue;
        ++drawn;
        yellow += IsYellow(p);
        grey += IsSupportGrey(p);
    }
    EXPECT_GT(drawn, pic.w * pic.h / 100) << "the member fills part of the picture";
    const bool bars = !data.VecAsL().empty() || !data.VecAsB().empty();
    if (bars || st.Node()) {
        EXPECT_GT(yellow, 200) << "reinforcement or node spheres show in yellow";
    }
    if (!data.VecSupports().empty()) {
        EXPECT_GT(grey, 100) << "support symbols show in their grey";
    }

    // Every beam end lands inside the picture.
    for (unsigned i = 0; i < data.VecBeams().size(); ++i) {
        CGLLine3D axis;
        ASSERT_TRUE(data.GetBeamLine(i, axis));
        for (const GL_POINT3D& q : {axis.p1, axis.p2}) {
            int wx = 0, wy = 0;
            mtest::Project(q.x, q.y, q.z, wx, wy);
            EXPECT_TRUE(wx > 0 && wx < pic.w && wy > 0 && wy < pic.h) << "beam " << i;
        }
    }

    const std::string path = std::string(KORVANE_BINARY_DIR) + "/member_" + pic.name + ".png";
    ASSERT_TRUE(ctx.SavePng(path));
    std::printf("picture: %s\n", path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, MemberPictures,
    ::testing::Values(Picture{"column_reinforced", "column_reinforced.txt", false, 1.2, 1.6, 0.35, 480, 720},
                      Picture{"column_round", "column_round.txt", false, 1.2, 1.6, 0.5, 480, 720},
                      Picture{"frame_plane_steel", "frame_plane_steel.txt", false, 0.8, -1.6, 0.6, 720, 540},
                      Picture{"frame_spatial", "frame_spatial.txt", false, 1.3, -1.6, 0.9, 720, 540},
                      Picture{"frame_free_outline", "frame_free_outline.txt", false, 0.9, -1.6, 1.4, 720,
                              540},
                      Picture{"frame_spatial_fra", "frame_spatial.txt", true, 1.3, -1.6, 0.9, 720, 540},
                      Picture{"springs", nullptr, false, 0.6, 1.6, 0.5, 900, 500}),
    [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

} // namespace
