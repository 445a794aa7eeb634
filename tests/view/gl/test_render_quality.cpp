// korvane-render's --antialias and --parallel: the box filter, the factor
// that fits OSMesa and memory, the command line, and what smoothing changes
// in a picture of a sample (its edges, nothing else).
#include "model/GLDrawData.h"
#include "modelfile/FileIOService.h"
#include "samples/SampleBuildings.h"
#include "tools/korvane-render/RenderQuality.h"
#include "tools/korvane-render/RenderTool.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadPng(const fs::path& path, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return pixels;
    }
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        pixels.clear();
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return pixels;
}

TEST(RenderQuality, BoxFilterAveragesEachBlockRounded) {
    // 4 x 2 pixels in blocks of 2 x 2: one block mixes black and white and
    // an odd sum of red, the other is one colour throughout.
    const std::vector<std::uint8_t> big = {
        0,   0, 0, 255, 255, 255, 255, 255, 10, 20, 30, 255, 10, 20, 30, 255, // row 0
        255, 1, 0, 255, 255, 255, 255, 255, 10, 20, 30, 255, 10, 20, 30, 255, // row 1
    };
    const std::vector<std::uint8_t> small = ScaleDownBox(big, 4, 2, 2);
    const std::vector<std::uint8_t> want = {191, 128, 128, 255, 10, 20, 30, 255};
    EXPECT_EQ(small, want);
    // A factor of 1 keeps the picture; sizes that are no multiple, or
    // pixels that do not match the size, give nothing.
    EXPECT_EQ(ScaleDownBox(big, 4, 2, 1), big);
    EXPECT_TRUE(ScaleDownBox(big, 4, 2, 3).empty());
    EXPECT_TRUE(ScaleDownBox(big, 2, 2, 2).empty());
    EXPECT_TRUE(ScaleDownBox(big, 4, 2, 0).empty());
}

TEST(RenderQuality, FactorShrinksToWhatOsMesaAndMemoryHold) {
    const struct {
        int asked;
        bool given;
        int w, h, maxSide;
        int want;
        bool note;
    } cases[] = {
        {2, false, 1280, 960, 16384, 2, false},
        {4, true, 1280, 960, 16384, 4, false},
        {8, true, 1280, 960, 16384, 7, true},    // 8 x 8 x 1280 x 960 pixels are too many
        {2, false, 8192, 8192, 16384, 1, false}, // the default shrinks without a word
        {2, true, 8192, 8192, 16384, 1, true},
        {4, true, 5000, 100, 16384, 3, true}, // 20000 pixels wide is beyond OSMesa
        {3, true, 5000, 100, 0, 3, false},    // no limit known: memory only
        {1, true, 8192, 8192, 16384, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
        CQualityJob job;
        job.Antialias = c.asked;
        job.AntialiasGiven = c.given;
        std::ostringstream err;
        EXPECT_EQ(FitAntialias(job, c.w, c.h, c.maxSide, err), c.want);
        if (c.note) {
            EXPECT_NE(err.str().find("Hinweis: Kantenglättung " + std::to_string(c.asked) + " ist für"),
                      std::string::npos)
                << err.str();
            EXPECT_NE(err.str().find("mit Kantenglättung " + std::to_string(c.want) + " gezeichnet"),
                      std::string::npos)
                << err.str();
        } else {
            EXPECT_EQ(err.str(), "");
        }
    }
}

class RenderQualityTool : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = fs::temp_directory_path() / ("korvane_quality_test_" + std::to_string(::getpid()));
        fs::create_directories(s_dir);
        CGLDrawDataEx model;
        ASSERT_TRUE(BuildSample("office", model));
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(CFileIOService::WriteBuffer(model, bytes), 1);
        std::ofstream(s_dir / "office.kvgl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(s_dir, ec);
    }
    int Run(const std::vector<std::string>& args) {
        m_out.str({});
        m_err.str({});
        return RenderMain(args, m_out, m_err);
    }
    // The office in the front view, 320 x 240, with the options given.
    std::vector<std::uint8_t> Picture(const std::string& name, std::vector<std::string> extra) {
        const fs::path out = s_dir / name;
        std::vector<std::string> args = {
            (s_dir / "office.kvgl").string(), "--view", "front", "--size", "320x240", "-o", out.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args), kRenderOk) << m_err.str();
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> rgba = ReadPng(out, w, h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        return rgba;
    }
    static fs::path s_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

fs::path RenderQualityTool::s_dir;

TEST_F(RenderQualityTool, BadFactorIsAUsageError) {
    for (const char* n : {"0", "9", "zwei", "2x", ""}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Run({(s_dir / "office.kvgl").string(), "--antialias", n, "-o", (s_dir / "x.png").string()}),
                  kRenderUsage);
        EXPECT_NE(m_err.str().find("Ungültige Kantenglättung"), std::string::npos) << m_err.str();
    }
    EXPECT_FALSE(fs::exists(s_dir / "x.png"));
}

TEST_F(RenderQualityTool, SmoothingChangesTheEdgesOnly) {
    const std::vector<std::uint8_t> plain = Picture("plain.png", {"--antialias", "1"});
    const std::vector<std::uint8_t> smooth = Picture("smooth.png", {});
    ASSERT_EQ(plain.size(), smooth.size());
    ASSERT_FALSE(plain.empty());
    constexpr int kW = 320;
    constexpr int kH = 240;
    auto channelDiff = [](const std::uint8_t* a, const std::uint8_t* b) {
        int d = 0;
        for (int k = 0; k < 3; ++k) {
            d = std::max(d, std::abs(int{a[k]} - int{b[k]}));
        }
        return d;
    };
    auto px = [&](const std::vector<std::uint8_t>& img, int x, int y) {
        x = std::clamp(x, 0, kW - 1);
        y = std::clamp(y, 0, kH - 1);
        return img.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
    };
    // An edge: a colour step to a neighbour, in either picture (a line
    // thinner than a pixel may show only in the smooth one).
    auto stepIn = [&](const std::vector<std::uint8_t>& img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (channelDiff(px(img, x, y), px(img, x + dx, y + dy)) > 24) {
                    return true;
                }
            }
        }
        return false;
    };
    auto nearEdge = [&](int x, int y) { return stepIn(plain, x, y) || stepIn(smooth, x, y); };
    int changed = 0;
    int changedAwayFromEdges = 0;
    int changedAwayFromPlainEdges = 0;
    int flat = 0;
    int flatSame = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int d = channelDiff(px(plain, x, y), px(smooth, x, y));
            const bool edge = nearEdge(x, y);
            if (d > 24) {
                ++changed;
                changedAwayFromEdges += edge ? 0 : 1;
                changedAwayFromPlainEdges += stepIn(plain, x, y) ? 0 : 1;
            }
            if (!edge) {
                ++flat;
                flatSame += d <= 6 ? 1 : 0;
            }
        }
    }
    // Smoothing did something: a good share of the building's outlines.
    EXPECT_GT(changed, kW * kH / 200);
    // Away from the edges the surfaces stay as they were.
    EXPECT_LE(changedAwayFromEdges, changed / 100) << changedAwayFromEdges << " of " << changed;
    // Nearly all within a pixel of the plain picture's edges: the enlarged
    // picture has the same framing.
    EXPECT_LE(changedAwayFromPlainEdges, changed * 3 / 100) << changedAwayFromPlainEdges << " of " << changed;
    EXPECT_GE(flatSame, flat * 99 / 100) << flatSame << " of " << flat;
}

TEST_F(RenderQualityTool, ParallelDrawsAnotherPictureOfTheSameSize) {
    const std::vector<std::uint8_t> perspective = Picture("persp.png", {});
    const std::vector<std::uint8_t> parallel = Picture("par.png", {"--parallel"});
    ASSERT_EQ(perspective.size(), parallel.size());
    EXPECT_NE(perspective, parallel);
}

} // namespace
