// korvane-render: pictures of the sample buildings and members, error exits.
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "modelfile/FileIOService.h"
#include "samples/SampleBuildings.h"
#include "tools/korvane-render/RenderTool.h"
#include "view/GrfView.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at, bool bigEndian) {
    if (bigEndian) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
               (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    }
    return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

class KorvaneRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = fs::temp_directory_path() / ("korvane_render_test_" + std::to_string(::getpid()));
        fs::create_directories(s_dir);
        for (const std::string& name : SampleNames()) {
            CGLDrawDataEx model;
            ASSERT_TRUE(BuildSample(name, model));
            std::vector<std::uint8_t> bytes;
            ASSERT_EQ(CFileIOService::WriteBuffer(model, bytes), 1);
            std::ofstream(s_dir / (name + ".kvgl"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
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

    static fs::path s_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

fs::path KorvaneRenderTest::s_dir;

TEST_F(KorvaneRenderTest, EverySampleBuildingInEveryNamedView) {
    for (const std::string& name : SampleNames()) {
        for (const char* view : {"start", "front", "side", "plan", "bottom", "iso"}) {
            const fs::path out = s_dir / (name + "_" + view + ".png");
            ASSERT_EQ(Run({(s_dir / (name + ".kvgl")).string(), "--view", view, "--size", "200x150", "-o",
                           out.string()}),
                      kRenderOk)
                << name << " " << view << ": " << m_err.str();
            const auto png = ReadAll(out);
            ASSERT_GT(png.size(), 24u);
            EXPECT_EQ(png[1], 'P');
            EXPECT_EQ(U32(png, 16, true), 200u); // IHDR width
            EXPECT_EQ(U32(png, 20, true), 150u); // IHDR height
        }
    }
}

// Pixels of a 24-bit bitmap that are not the white background.
int DrawnPixels(const std::vector<std::uint8_t>& bmp) {
    int n = 0;
    for (std::size_t i = 54; i + 2 < bmp.size(); i += 3) {
        n += (bmp[i] != 0xFF || bmp[i + 1] != 0xFF || bmp[i + 2] != 0xFF) ? 1 : 0;
    }
    return n;
}

TEST_F(KorvaneRenderTest, TheBuildingIsDrawnInEveryView) {
    for (const std::string& name : SampleNames()) {
        for (const char* view : {"start", "front", "side", "plan", "bottom", "iso"}) {
            const fs::path out = s_dir / (name + "_" + view + ".bmp");
            // 64 x 48: rows of 192 bytes need no padding.
            ASSERT_EQ(Run({(s_dir / (name + ".kvgl")).string(), "--view", view, "--size", "64x48", "-o",
                           out.string()}),
                      kRenderOk)
                << m_err.str();
            const int drawn = DrawnPixels(ReadAll(out));
            EXPECT_GT(drawn, 64 * 48 / 10) << name << " " << view;
        }
    }
}

// The window's picture of a model file in a standard view: the first frame
// compiles the building's display lists, the view's frame replays them.
// With segmentsBySize the window draws every frame directly instead, round
// sections divided by their size on the screen as korvane-render divides them
// (lists always keep the full count, so cached frames cannot).
std::vector<std::uint8_t> CachedWindowPicture(const fs::path& kvgl, void (CGrfView::*standardView)(), int w,
                                              int h, bool segmentsBySize = false) {
    CGLDrawDataEx model;
    const auto bytes = ReadAll(kvgl);
    EXPECT_EQ(CFileIOService::ReadBuffer(bytes.data(), bytes.size(), model, nullptr), 1);
    CDIDidiVOEntry entry;
    const CEntryHandOver handOver = PrepareEntryWithModel(entry, model);
    CCurrentEntryScope scope(&entry);
    CHeadlessWindowServices window(w, h);
    CGrfView view(&window);
    view.SetSaveConfigOnClose(false);
    if (segmentsBySize) {
        view.Renderer().SetBuildingListCache(false);
        view.Renderer().SetRoundSegmentsBySize(true);
    }
    view.OnInitialUpdate();
    view.ShowEntry(entry, handOver);
    EXPECT_TRUE(window.RenderFrame(view));
    if (standardView != nullptr) {
        (view.*standardView)();
        window.RenderFrame(view);
    }
    if (!segmentsBySize) {
        EXPECT_TRUE(view.Renderer().IsBuildingListCache());
        EXPECT_GE(view.Renderer().BuildingCacheBuilds(), 1u);
    }
    std::vector<std::uint8_t> rgba = window.ReadPixels();
    view.ReleaseGLResources();
    return rgba;
}

// korvane-render draws its picture once, directly, without display lists,
// with round sections as fine as its pixels need: the picture is the
// window's after its usual frames under the same division, byte for byte.
// (That cached and direct frames agree is the building cache's own test.)
TEST_F(KorvaneRenderTest, ThePictureIsTheWindowsByteForByte) {
    const struct {
        const char* name;
        void (CGrfView::*fn)();
    } views[] = {{nullptr, nullptr},
                 {"start", &CGrfView::OnBtnStartView},
                 {"front", &CGrfView::OnBtnFrontView},
                 {"side", &CGrfView::OnBtnSideView},
                 {"plan", &CGrfView::OnBtnPlanView},
                 {"bottom", &CGrfView::OnBtnUnderfaceView},
                 {"iso", &CGrfView::OnStartIsometryView}};
    constexpr int kW = 160, kH = 120; // BMP rows of 480 bytes: no padding
    for (const std::string& name : SampleNames()) {
        const fs::path kvgl = s_dir / (name + ".kvgl");
        for (const auto& v : views) {
            const fs::path out = s_dir / (name + "_direct.bmp");
            // Not enlarged and scaled down: the window's own pixels.
            std::vector<std::string> args = {kvgl.string(), "--size", "160x120",   "--antialias",
                                             "1",           "-o",     out.string()};
            if (v.name != nullptr) {
                args.insert(args.end(), {"--view", v.name});
            }
            ASSERT_EQ(Run(args), kRenderOk) << m_err.str();
            const auto bmp = ReadAll(out);
            const auto rgba = CachedWindowPicture(kvgl, v.fn, kW, kH, true);
            ASSERT_EQ(bmp.size(), 54u + kW * kH * 3);
            ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kW * kH * 4));
            int differ = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const std::uint8_t* b = &bmp[54 + ((kH - 1 - y) * kW + x) * 3]; // BGR, bottom-up
                    const std::uint8_t* p = &rgba[(y * kW + x) * 4];                // RGBA, top-down
                    differ += b[0] != p[2] || b[1] != p[1] || b[2] != p[0] ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0) << name << " " << (v.name != nullptr ? v.name : "(default)");
        }
    }
}

TEST_F(KorvaneRenderTest, EverySampleMember) {
    const fs::path dir = fs::path(KORVANE_SOURCE_DIR) / "samples" / "exchange";
    int members = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path png = s_dir / (entry.path().stem().string() + ".png");
        EXPECT_EQ(Run({entry.path().string(), "-o", png.string()}), kRenderOk)
            << entry.path() << ": " << m_err.str();
        EXPECT_TRUE(fs::exists(png));
        // 160 x 120: rows of 480 bytes, no padding.
        const fs::path bmp = s_dir / (entry.path().stem().string() + ".bmp");
        ASSERT_EQ(Run({entry.path().string(), "--size", "160x120", "-o", bmp.string()}), kRenderOk);
        EXPECT_GT(DrawnPixels(ReadAll(bmp)), 50) << entry.path();
        ++members;
    }
    EXPECT_GT(members, 0);
}

TEST_F(KorvaneRenderTest, MemberFileWithoutProgramLineIsDrawnAsAFrameProgramsMember) {
    std::ifstream in(fs::path(KORVANE_SOURCE_DIR) / "samples" / "exchange" / "frame_plane_steel.txt");
    const fs::path file = s_dir / "no_program.txt";
    std::ofstream o(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("FRACTRL", 0) != 0 && line.rfind("PRGKEY", 0) != 0) {
            o << line << "\n";
        }
    }
    o.close();
    const fs::path bmp = s_dir / "no_program.bmp";
    ASSERT_EQ(Run({file.string(), "--size", "160x120", "-o", bmp.string()}), kRenderOk) << m_err.str();
    EXPECT_GT(DrawnPixels(ReadAll(bmp)), 50);
}

TEST_F(KorvaneRenderTest, WithoutLoadsTheFirstLoadCaseIsTheWindsOne) {
    // A model with wind pressure but no horizontal loads: without --load-case
    // the wind's first load case is shown, the picture of --load-case 1.
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    model.VecHorLoadData().clear();
    ASSERT_FALSE(model.VecWindPressure().empty());
    ASSERT_EQ(model.VecWindPressure().front().NumLC(), 1u);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(CFileIOService::WriteBuffer(model, bytes), 1);
    const fs::path file = s_dir / "wind_only.kvgl";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const fs::path byDefault = s_dir / "wind_only_default.bmp";
    const fs::path lc1 = s_dir / "wind_only_lc1.bmp";
    ASSERT_EQ(Run({file.string(), "--size", "64x48", "-o", byDefault.string()}), kRenderOk) << m_err.str();
    ASSERT_EQ(Run({file.string(), "--size", "64x48", "--load-case", "1", "-o", lc1.string()}), kRenderOk);
    EXPECT_EQ(ReadAll(byDefault), ReadAll(lc1));
}

TEST_F(KorvaneRenderTest, BmpIsA24BitBottomUpBitmapOfTheWindow) {
    const fs::path out = s_dir / "office.bmp";
    ASSERT_EQ(Run({(s_dir / "office.kvgl").string(), "--size", "30x20", "-o", out.string()}), kRenderOk)
        << m_err.str();
    const auto bmp = ReadAll(out);
    ASSERT_EQ(bmp.size(), 54u + 20 * 92); // rows of 90 bytes padded to 92
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(U32(bmp, 2, false), bmp.size());
    EXPECT_EQ(U32(bmp, 10, false), 54u);
    EXPECT_EQ(U32(bmp, 18, false), 30u);
    EXPECT_EQ(U32(bmp, 22, false), 20u); // positive height: bottom-up
    EXPECT_EQ(bmp[28], 24);
    // Corner pixel: the white background.
    EXPECT_EQ(bmp[54], 0xFF);
    EXPECT_EQ(bmp[55], 0xFF);
    EXPECT_EQ(bmp[56], 0xFF);
}

// The frame buffer's alpha is a by-product of blending; a PNG that kept it
// would show transparent walls and wind blocks, and what lies behind them,
// see-through. The picture is written without it, as the window shows it.
TEST_F(KorvaneRenderTest, PngIsAnOpaqueRgbPictureOfTheWindow) {
    const fs::path out = s_dir / "office_opaque.png";
    ASSERT_EQ(Run({(s_dir / "office.kvgl").string(), "--size", "40x30", "-o", out.string()}), kRenderOk)
        << m_err.str();
    const auto png = ReadAll(out);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(U32(png, 16, true), 40u);
    EXPECT_EQ(png[24], 8); // bit depth
    EXPECT_EQ(png[25], 2); // colour type 2: RGB, no alpha channel
}

TEST_F(KorvaneRenderTest, ErrorsExitWithTheirCodesAndAClearMessage) {
    const fs::path foreign = s_dir / "foreign.kvgl";
    std::ofstream(foreign, std::ios::binary) << "GIF89a this is not a model file at all, just bytes";
    const fs::path text = s_dir / "notes.txt";
    std::ofstream(text) << "Einkaufsliste\nMilch\nBrot\n";
    const fs::path out = (s_dir / "x.png");
    const fs::path fifo = s_dir / "fifo.kvgl";
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path selfPicture = s_dir / "office-as.png";
    fs::copy_file(s_dir / "office.kvgl", selfPicture, fs::copy_options::overwrite_existing);
    const std::vector<std::uint8_t> selfBefore = ReadAll(selfPicture);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{(s_dir / "missing.kvgl").string(), "-o", out.string()}, kRenderCannotOpen, "gibt es nicht"},
        {{s_dir.string(), "-o", out.string()}, kRenderCannotOpen, "ist ein Ordner"},
        {{foreign.string(), "-o", out.string()}, kRenderForeign, "keine lesbare Modelldatei"},
        {{text.string(), "-o", out.string()}, kRenderForeign, "darstellbaren Stabdaten"},
        {{(s_dir / "office.kvgl").string()}, kRenderUsage, "Ausgabedatei"},
        {{(s_dir / "office.kvgl").string(), "-o", (s_dir / "x.jpg").string()},
         kRenderUsage,
         ".png oder .bmp"},
        {{(s_dir / "office.kvgl").string(), "--view", "oben", "-o", out.string()},
         kRenderUsage,
         "Unbekannte Ansicht"},
        {{(s_dir / "office.kvgl").string(), "--size", "0x5", "-o", out.string()}, kRenderUsage, "Bildgröße"},
        {{(s_dir / "office.kvgl").string(), "--load-case", "x", "-o", out.string()},
         kRenderUsage,
         "Lastfall"},
        // The office has load cases 1 to 4; 7 would give a picture without loads.
        {{(s_dir / "office.kvgl").string(), "--load-case", "7", "-o", out.string()},
         kRenderUsage,
         "Den Lastfall 7 gibt es im Modell nicht (vorhanden: 1 2 3 4)"},
        // Reading these would never end: they are refused at once.
        {{"/dev/zero", "-o", out.string()}, kRenderCannotOpen, "ist ein Gerät"},
        {{fifo.string(), "-o", out.string()}, kRenderCannotOpen, "benannte Pipe"},
        // A model file that happens to end in .png is not drawn over itself.
        {{selfPicture.string(), "-o", selfPicture.string()}, kRenderUsage, "ist die Eingabedatei"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.args[0];
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(ReadAll(selfPicture), selfBefore);
    fs::remove(fifo);
}

// A pipe (as the shell's <(...) gives it) can be read only once: it is read
// whole and the picture is the one of the file itself.
TEST_F(KorvaneRenderTest, APipeIsReadOnceAndDrawnLikeTheFile) {
    const std::vector<std::uint8_t> bytes = ReadAll(s_dir / "residential.kvgl");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    const fs::path viaPipe = s_dir / "via-pipe.png";
    const fs::path viaFile = s_dir / "via-file.png";
    const int rc = Run({"/dev/fd/" + std::to_string(fds[0]), "--size", "200x150", "-o", viaPipe.string()});
    writer.join();
    ::close(fds[0]);
    EXPECT_EQ(rc, kRenderOk) << m_err.str();
    ASSERT_EQ(Run({(s_dir / "residential.kvgl").string(), "--size", "200x150", "-o", viaFile.string()}),
              kRenderOk);
    EXPECT_EQ(ReadAll(viaPipe), ReadAll(viaFile));
}

// Root may write into any folder; for the length of a scope this thread may
// not, so a folder without write permission refuses it too.
class CWithoutOverridingPermissions {
public:
    CWithoutOverridingPermissions() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~CWithoutOverridingPermissions() {
        if (m_lowered) {
            syscall(SYS_capset, &m_header, m_saved);
        }
    }
    CWithoutOverridingPermissions(const CWithoutOverridingPermissions&) = delete;
    CWithoutOverridingPermissions& operator=(const CWithoutOverridingPermissions&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// Files in dir whose names begin with a dot: what a write left behind.
std::vector<std::string> HiddenFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().front() == '.') {
            names.push_back(e.path().filename().string());
        }
    }
    return names;
}

TEST_F(KorvaneRenderTest, DamageLoadCaseAndWriteFailuresAreToldWithTheirCodes) {
    const fs::path dir = s_dir / "truth";
    fs::create_directories(dir);
    // Half a model file: what can be read is drawn, the report says the rest.
    const auto office = ReadAll(s_dir / "office.kvgl");
    const fs::path cut = dir / "halb.kvgl";
    std::ofstream(cut, std::ios::binary)
        .write(reinterpret_cast<const char*>(office.data()), static_cast<std::streamsize>(office.size() / 2));
    // A model file of a member program: shown as a member, of which it has none.
    auto memberKey = office;
    memberKey[20] = 30630 & 0xFF;
    memberKey[21] = 30630 >> 8;
    const fs::path hx3 = dir / "hx3.kvgl";
    std::ofstream(hx3, std::ios::binary)
        .write(reinterpret_cast<const char*>(memberKey.data()),
               static_cast<std::streamsize>(memberKey.size()));
    const fs::path member = fs::path(KORVANE_SOURCE_DIR) / "samples" / "exchange" / "column_round.txt";
    // An old picture in a folder that may not be written to any more.
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    const fs::path old = locked / "alt.png";
    const std::string oldBytes = "the picture of yesterday";
    std::ofstream(old, std::ios::binary) << oldBytes;
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // A folder in the place of the picture.
    const fs::path folder = dir / "ordner.png";
    fs::create_directories(folder);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        std::vector<std::string> messages;
        const fs::path* picture; // written as a PNG, or null
    };
    const fs::path damagedPng = dir / "halb.png";
    const fs::path memberPng = dir / "stab.png";
    const fs::path hx3Png = dir / "hx3.png";
    const Case cases[] = {
        {"truncated model file",
         {cut.string(), "--size", "64x48", "-o", damagedPng.string()},
         kRenderDamaged,
         {"halb.kvgl: ", "unvollständig; das Bild zeigt, was gelesen werden konnte",
          "Die Datei endet vorzeitig"},
         &damagedPng},
        {"model file of a member program",
         {hx3.string(), "--size", "64x48", "-o", hx3Png.string()},
         kRenderOk,
         {"Programmkennung 30630, kein Gebäudeprogramm", "das Bild bleibt leer"},
         &hx3Png},
        {"load case of an exchange file",
         {member.string(), "--load-case", "1", "-o", memberPng.string()},
         kRenderUsage,
         {"--load-case gilt nur für Modelldateien", "column_round.txt"},
         nullptr},
        {"folder without write permission",
         {(s_dir / "office.kvgl").string(), "--size", "64x48", "-o", old.string()},
         kRenderWriteError,
         {"alt.png\" ließ sich nicht schreiben: " + std::string(std::strerror(EACCES))},
         nullptr},
        {"missing folder",
         {(s_dir / "office.kvgl").string(), "-o", (dir / "fehlt" / "x.png").string()},
         kRenderWriteError,
         {"ließ sich nicht schreiben: " + std::string(std::strerror(ENOENT))},
         nullptr},
        {"a folder of the picture's name",
         {(s_dir / "office.kvgl").string(), "--size", "64x48", "-o", folder.string()},
         kRenderWriteError,
         {"ließ sich nicht schreiben: " + std::string(std::strerror(EISDIR))},
         nullptr},
    };
    for (const Case& c : cases) {
        int rc = 0;
        {
            CWithoutOverridingPermissions asUser;
            rc = Run(c.args);
        }
        EXPECT_EQ(rc, c.code) << c.what << ": " << m_err.str();
        for (const std::string& m : c.messages) {
            EXPECT_NE(m_err.str().find(m), std::string::npos) << c.what << ": " << m_err.str();
        }
        if (c.picture != nullptr) {
            const auto png = ReadAll(*c.picture);
            ASSERT_GT(png.size(), 24u) << c.what;
            EXPECT_EQ(png[1], 'P') << c.what;
            EXPECT_EQ(U32(png, 16, true), 64u) << c.what;
        }
    }
    EXPECT_FALSE(fs::exists(memberPng));
    const auto kept = ReadAll(old);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), oldBytes);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(HiddenFiles(dir).empty());
    EXPECT_TRUE(HiddenFiles(locked).empty());
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(KorvaneRenderTest, HelpNamesTheLargestPictureAndEveryExitCode) {
    ASSERT_EQ(Run({"--help"}), kRenderOk);
    const std::string help = m_out.str();
    const std::string max = std::to_string(kRenderMaxSide);
    EXPECT_NE(help.find("höchstens " + max + "x" + max), std::string::npos) << help;
    for (const int code : {kRenderOk, kRenderUsage, kRenderCannotOpen, kRenderForeign, kRenderWriteError,
                           kRenderNoContext, kRenderDamaged}) {
        EXPECT_NE(help.find("\n  " + std::to_string(code) + "  "), std::string::npos) << code;
    }
    // One pixel more is refused, and the message names the limit.
    EXPECT_EQ(Run({(s_dir / "office.kvgl").string(), "--size", max + "x" + std::to_string(kRenderMaxSide + 1),
                   "-o", (s_dir / "gross.png").string()}),
              kRenderUsage);
    EXPECT_NE(m_err.str().find("höchstens " + max + "x" + max), std::string::npos) << m_err.str();
}

} // namespace

namespace {

TEST_F(KorvaneRenderTest, HideAndShowSwitchTheRenderState) {
    const std::string model = (s_dir / "office.kvgl").string();
    auto render = [&](std::vector<std::string> extra, const char* name) {
        const fs::path out = s_dir / name;
        std::vector<std::string> args = {model, "--view", "front", "--size", "64x48", "-o", out.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args), kRenderOk) << m_err.str();
        return DrawnPixels(ReadAll(out));
    };
    const int all = render({}, "all.bmp");
    // Everything off: nothing but the background is left.
    const int none = render({"--hide", "slabs,walls,columns,beams,joints,foundation,supports,loads,"
                                       "wind-pressure,wind-stripes,spot-elevations"},
                            "none.bmp");
    EXPECT_GT(all, 64 * 48 / 10);
    EXPECT_EQ(none, 0);
    // Switched on again after hiding, in the order given.
    EXPECT_EQ(render({"--hide", "walls", "--show", "walls"}, "again.bmp"), all);
    EXPECT_LT(render({"--hide", "walls,columns"}, "nowalls.bmp"), all);

    EXPECT_EQ(Run({model, "--hide", "walls,roofs", "-o", (s_dir / "x.png").string()}), kRenderUsage);
    EXPECT_NE(m_err.str().find("\"roofs\""), std::string::npos);
    EXPECT_EQ(Run({model, "--show", "", "-o", (s_dir / "x.png").string()}), kRenderUsage);
    ASSERT_EQ(Run({"--help"}), kRenderOk);
    EXPECT_NE(m_out.str().find("spot-elevations"), std::string::npos);
    EXPECT_EQ(m_out.str().find("@SWITCHES@"), std::string::npos);
}

} // namespace
