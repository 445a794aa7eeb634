// Lit solids keep their colour: the support symbols of a member view, seen
// from the front, come out in their light grey rather than near black.
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessWindowServices.h"
#include "view/GrfView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

std::vector<std::uint32_t> Picture(const CHeadlessWindowServices& window) {
    std::vector<std::uint32_t> p;
    p.reserve(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            p.push_back(window.PixelAt(x, y));
    return p;
}

int Brightness(std::uint32_t p) {
    return static_cast<int>(((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF)) / 3;
}

TEST(ViewLighting, SupportSymbolsOfAMemberViewAreLightGrey) {
    for (const char* file : {"frame_spatial.txt", "frame_plane_steel.txt"}) {
        SCOPED_TRACE(file);
        CDIDidiVOEntry entry;
        entry.SetPrgTyp(PRG_ZEPA);
        entry.SetAsciiFileName(
            (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples" / "exchange" / file).string());
        ASSERT_TRUE(entry.ReadDataFromASCII());
        const CEntryHandOver handOver = PrepareEntry(entry);
        CCurrentEntryScope scope(&entry);
        CHeadlessWindowServices window(kW, kH);
        CGrfView view(&window);
        view.SetSaveConfigOnClose(false);
        view.OnInitialUpdate();
        view.ShowEntry(entry, handOver);
        ASSERT_TRUE(window.RenderFrame(view));
        view.OnBtnFrontView();
        view.State().SetSupport(true);
        ASSERT_TRUE(window.RenderFrame(view));
        const std::vector<std::uint32_t> with = Picture(window);
        view.State().SetSupport(false);
        ASSERT_TRUE(window.RenderFrame(view));
        const std::vector<std::uint32_t> without = Picture(window);
        view.ReleaseGLResources();

        // The pixels the symbols cover are those that change with the switch.
        long sum = 0;
        long count = 0;
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] != without[i]) {
                sum += Brightness(with[i]);
                ++count;
            }
        }
        ASSERT_GT(count, 100) << "no support symbols drawn";
        // Their colour is (0.65, 0.65, 0.7): lit, its mean stays well above a
        // dark grey.
        EXPECT_GT(sum / count, 120) << "mean brightness of the support symbols";
    }
}

} // namespace
