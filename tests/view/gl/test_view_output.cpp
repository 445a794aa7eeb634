// Printing and export drawn headless: the bitmap file and the metafile read
// back byte by byte and compared with the window's picture, a zoomed view
// printed with its zoom window, the cases that must write nothing, and
// korvane-render's metafile and to-scale vector drawings.
#include "base/MessageBox.h"
#include "entry/DIDidiVOEntry.h"
#include "headless/HeadlessOutput.h"
#include "headless/HeadlessWindowServices.h"
#include "model/GLDrawData.h"
#include "modelfile/FileIOService.h"
#include "samples/SampleBuildings.h"
#include "samples/SampleKit.h"
#include "tests/view/RecordingPrintDevice.h"
#include "tools/korvane-render/RenderTool.h"
#include "view/GrfView.h"
#include "view/PrintLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector and no error, so the tests check the size
// with an ASSERT before they index where a short file would matter.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the value together byte by byte, lowest first, so the result depends neither on the host's
// byte order nor on alignment: 20 45 4D 46 reads as 0x464D4520. There is no bounds check; at + 3
// must lie inside the buffer.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
// Same four bytes, taken as two's complement, for fields whose sign carries meaning, such as a
// picture height or a downward extent.
std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A 24-bit bottom-up picture from the bytes at 'bits' with the size given.
CDibPicture DibAt(const std::vector<std::uint8_t>& b, std::size_t bits, int w, int h) {
    CDibPicture p;
    p.Width = w;
    p.Height = h;
    // When the buffer is too short for the size given, nothing is copied: Width and Height are set
    // but no pixels are filled in, and no read goes past the end.
    if (bits + p.ImageSize() <= b.size()) {
        p.Bits.assign(b.begin() + static_cast<std::ptrdiff_t>(bits),
                      b.begin() + static_cast<std::ptrdiff_t>(bits + p.ImageSize()));
    }
    return p;
}

// Checks the three low bytes one at a time and ignores the top byte. The tolerance holds for each
// channel and not for their sum: with 40, 0xFF against 0xD8 (39 apart) passes, 0xFF against 0xD6
// (41 apart) fails.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance) {
            return false;
        }
    }
    return true;
}

// Process id and test name keep test processes running side by side apart. current_test_info() is
// null outside a running test, so call this from SetUp or a test body, not from a static
// initialiser.
fs::path TestDir() {
    const fs::path d =
        fs::temp_directory_path() / ("korvane_output_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left, since several tests count
    // or look for files in an empty folder.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Shows the front view of the school sample in a headless window, with output services that record
// dialogs and surfaces. Members are constructed in the order they are declared: m_entry and
// m_window have to stay ahead of m_scope and m_view, which are given their addresses.
class ViewOutputTest : public ::testing::Test {
protected:
    static constexpr int kW = 600;
    static constexpr int kH = 400;

    ViewOutputTest() : m_window(kW, kH), m_scope(&m_entry), m_view(&m_window) {}
    void SetUp() override {
        ASSERT_TRUE(BuildSample("school", m_model));
        m_model.SetValid(true);
        // The slash is there on purpose: the file name proposed by the save dialog must not
        // contain it, which DialogProposesASafeNameAndACancelWritesNothing checks.
        m_model.SetPosName("Pos/3");
        m_model.SetProName("Schule");
        m_entry.SetBuildDataPtr(&m_model);
        m_view.SetOutputServices(&m_output);
        m_view.OnInitialUpdate();
        m_view.SetBuildData(&m_model);
        // One frame is drawn before the front view is chosen and one after it, so the window's
        // pixels already show the front view when a test first reads them.
        ASSERT_TRUE(m_window.RenderFrame(m_view));
        m_view.OnBtnFrontView();
        ASSERT_TRUE(m_window.RenderFrame(m_view));
        m_dir = TestDir();
    }
    void TearDown() override {
        // Runs before any member is destroyed, so the view gives up its GL resources while the
        // window still exists.
        m_view.ReleaseGLResources();
        fs::remove_all(m_dir);
    }

    // The window's picture as the DIB of the same size.
    CDibPicture WindowPicture() {
        CDibPicture p;
        const std::vector<std::uint8_t> rgba = m_window.ReadPixels();
        p.FromRgbaTopDown(kW, kH, rgba.data());
        return p;
    }

    // Share of a grid of window points whose colour the picture has at the
    // same place (scaled), and the share of points that show the building.
    struct CMatch {
        double Same = 0.0;
        double Building = 0.0;
    };
    // Samples every tenth pixel from 5 on, which is 60 x 40 = 2400 points for the test window, and
    // scales each place to the other picture in whole numbers: x = 305 of 600 becomes 951 of 1872.
    // The window must be more than 5 pixels wide and high, or n stays 0.
    CMatch Compare(const CDibPicture& window, const CDibPicture& out) const {
        int same = 0;
        int building = 0;
        int n = 0;
        for (int y = 5; y < window.Height; y += 10) {
            for (int x = 5; x < window.Width; x += 10) {
                const std::uint32_t a = window.PixelAt(x, y);
                const std::uint32_t b =
                    out.PixelAt(x * out.Width / window.Width, y * out.Height / window.Height);
                same += Near(a, b, 40) ? 1 : 0;
                // Counted on the window's picture alone, with pure white as background. It guards
                // Same: if more than 0.2 of the points show the building, an all-white output
                // cannot reach 0.9 unless the building itself is nearly white.
                building += a != 0xFFFFFF ? 1 : 0;
                ++n;
            }
        }
        return {static_cast<double>(same) / n, static_cast<double>(building) / n};
    }

    CDIDidiVOEntry m_entry{PRG_VENTRA};
    CHeadlessWindowServices m_window;
    CCurrentEntryScope m_scope;
    CGrfView m_view;
    CHeadlessOutputServices m_output;
    CGLDrawDataEx m_model;
    fs::path m_dir;
};

TEST_F(ViewOutputTest, BitmapFileHasTheExactHeadersAndThePictureOfTheWindow) {
    const CDibPicture window = WindowPicture();
    const fs::path path = m_dir / "front.bmp";
    ASSERT_TRUE(m_view.OnWriteBmp(path.string()));
    const std::vector<std::uint8_t> b = ReadAll(path);
    // 600 x 400 at 96 dpi: 1872 x 1248 at 300 dpi.
    const std::uint32_t image = 1872u * 1248u * 3u;
    // The file header takes 14 bytes and the info header 40. A row of 1872 * 3 = 5616 bytes is
    // already a multiple of four, so no padding is added to the 7,008,768 picture bytes. As an
    // ASSERT it also protects the reads at fixed offsets below.
    ASSERT_EQ(b.size(), image + 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), image + 54u);
    EXPECT_EQ(U16(b, 6), 0u);
    EXPECT_EQ(U16(b, 8), 0u);
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 14), 40u);
    // Both sides are 3.12 times the window's, so the picture keeps the 3:2 shape and Compare can
    // match places by plain scaling.
    EXPECT_EQ(I32(b, 18), 1872);
    EXPECT_EQ(I32(b, 22), 1248); // positive: rows bottom-up
    EXPECT_EQ(U16(b, 26), 1u);
    EXPECT_EQ(U16(b, 28), 24u);
    EXPECT_EQ(U32(b, 30), 0u); // no compression
    EXPECT_EQ(U32(b, 34), image);
    // Reads offsets 38, 42, 46 and 50: horizontal and vertical resolution, colours used and
    // colours important, all left at 0.
    for (std::size_t at = 38; at < 54; at += 4) {
        EXPECT_EQ(U32(b, at), 0u) << at;
    }
    const CMatch m = Compare(window, DibAt(b, 54, 1872, 1248));
    EXPECT_GT(m.Building, 0.2);
    EXPECT_GT(m.Same, 0.9);
    // The window gets its own lists back and draws as before.
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    EXPECT_GT(Compare(window, WindowPicture()).Same, 0.99);
    // One export draws on one off-screen surface; the frame drawn afterwards must not ask for
    // another.
    EXPECT_EQ(m_output.SurfacesMade(), 1);
}

TEST_F(ViewOutputTest, MetafileHoldsFrameDescriptionMappingAndThePicture) {
    const CDibPicture window = WindowPicture();
    const fs::path path = m_dir / "front.emf";
    ASSERT_TRUE(m_view.RenderMetaFile(path.string()));
    const std::vector<std::uint8_t> b = ReadAll(path);
    ASSERT_GT(b.size(), 200u);
    // The frame is in hundredths of a millimetre, the unit of the header's frame rectangle, whose
    // four edges stand at offsets 24 to 36.
    const CPixelSize frame = MetafileFrame(kW, kH, m_view.SceneExtent());
    ASSERT_FALSE(frame.Empty());

    // EMR_HEADER
    EXPECT_EQ(U32(b, 0), 1u);
    // The header record is longer than its fixed part because the description text belongs to it,
    // so the next record is found through the stored size and not through a constant.
    const std::uint32_t headerSize = U32(b, 4);
    EXPECT_EQ(I32(b, 24), 0);
    EXPECT_EQ(I32(b, 28), 0);
    EXPECT_EQ(I32(b, 32), frame.Width);
    EXPECT_EQ(I32(b, 36), frame.Height);
    EXPECT_EQ(U32(b, 40), 0x464D4520u); // " EMF"
    EXPECT_EQ(U32(b, 44), 0x10000u);
    EXPECT_EQ(U32(b, 48), b.size());
    EXPECT_EQ(U32(b, 52), 4u); // header, map mode, picture, end
    const std::uint32_t nDesc = U32(b, 60);
    const std::uint32_t offDesc = U32(b, 64);
    std::string desc;
    // The count includes the closing zero, which the loop leaves out. Written as i + 1 < nDesc it
    // also ends at once for a count of 0, where nDesc - 1 would wrap round to a huge number.
    for (std::uint32_t i = 0; i + 1 < nDesc; ++i) {
        desc += static_cast<char>(U16(b, offDesc + 2 * i));
    }
    EXPECT_EQ(desc, "DIDidiVO");

    // EMR_SETMAPMODE: low metric
    std::size_t at = headerSize;
    EXPECT_EQ(U32(b, at), 17u);
    EXPECT_EQ(U32(b, at + 8), 2u);
    // Each record starts with its type and then its size in bytes; adding the size leads to the
    // next record.
    at += U32(b, at + 4);

    // EMR_STRETCHDIBITS over the whole frame (0.1 mm, y upwards)
    ASSERT_EQ(U32(b, at), 81u);
    EXPECT_EQ(I32(b, at + 24), 0);
    EXPECT_EQ(I32(b, at + 28), 0);
    const int w = I32(b, at + 40);
    const int h = I32(b, at + 44);
    // One pixel per hundredth of a millimetre, halved while above 10 MiB.
    int pw = frame.Width;
    int ph = frame.Height;
    // The product is formed in long long since a large frame overflows int. For example 20000 x
    // 15000 goes through 10000 x 7500, 5000 x 3750 and 2500 x 1875 (14,062,500 bytes, still too
    // many) to 1250 x 937; odd sides round down.
    while (static_cast<long long>(pw) * ph * 3 > kBitmapPixelBytes) {
        pw /= 2;
        ph /= 2;
    }
    EXPECT_EQ(w, pw);
    EXPECT_EQ(h, ph);
    EXPECT_EQ(U32(b, at + 68), 0x00CC0020u); // SRCCOPY
    EXPECT_EQ(I32(b, at + 72), static_cast<int>(std::lround(frame.Width / 10.0)));
    // Target sizes are in tenths of a millimetre, hence the division by 10. The height is negative
    // because y points upwards in this map mode and the picture hangs down from the origin.
    EXPECT_EQ(I32(b, at + 76), -static_cast<int>(std::lround(frame.Height / 10.0)));
    // The offsets to the picture's header and to its bits count from the start of the record, not
    // of the file.
    const std::size_t bmi = at + U32(b, at + 48);
    EXPECT_EQ(U32(b, bmi), 40u);
    EXPECT_EQ(I32(b, bmi + 4), w);
    EXPECT_EQ(I32(b, bmi + 8), h);
    EXPECT_EQ(U16(b, bmi + 14), 24u);
    const std::size_t bits = at + U32(b, at + 56);
    // Rows of a DIB are padded to a multiple of four bytes, and this width, unlike the bitmap's
    // 1872, need not fit: 1250 pixels take 3752 bytes and not 3750.
    EXPECT_EQ(U32(b, at + 60), CDibPicture::StrideOf(w) * static_cast<std::size_t>(h));
    const CMatch m = Compare(window, DibAt(b, bits, w, h));
    EXPECT_GT(m.Building, 0.2);
    EXPECT_GT(m.Same, 0.9);
    at += U32(b, at + 4);
    EXPECT_EQ(U32(b, at), 14u); // EMR_EOF
    // The end record must close exactly with the file, so bytes trailing behind it fail here.
    EXPECT_EQ(at + U32(b, at + 4), b.size());
}

TEST_F(ViewOutputTest, ZoomedViewPrintsTheSameZoomWindow) {
    m_view.OnBntZoom();
    // Two clicks span the zoom window from (180, 120) to (340, 230). The frame after them has to
    // be drawn before WindowPicture, which reads pixels and draws nothing itself.
    m_view.OnLButtonDown(MK_LBUTTON, CPoint(kW / 2 - 120, kH / 2 - 80));
    m_view.OnLButtonDown(MK_LBUTTON, CPoint(kW / 2 + 40, kH / 2 + 30));
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    ASSERT_FALSE(m_view.State().All());
    const CDibPicture zoomed = WindowPicture();

    CRecordingPrintDevice dc(1200, 1700);
    CPrintInfo info;
    info.DrawRight = 1200;
    m_view.OnPrint(dc, info);
    ASSERT_EQ(dc.Pictures, 1);
    EXPECT_EQ(dc.Picture.Width, 1200); // 600 x 400 fitted into the page's width
    EXPECT_EQ(dc.Picture.Height, 800);
    EXPECT_EQ(dc.TargetY, dc.TextHeight_ + 135);
    EXPECT_EQ(dc.TargetW, 1200);
    EXPECT_EQ(dc.TargetH, 800);
    ASSERT_FALSE(dc.Texts.empty());
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(dc.Texts[0].Text.rfind("Omrix:", 0), 0u);
    EXPECT_GT(Compare(zoomed, dc.Picture).Same, 0.9);

    // The window keeps its zoom window.
    ASSERT_TRUE(m_window.RenderFrame(m_view));
    EXPECT_GT(Compare(zoomed, WindowPicture()).Same, 0.99);
    // The end of printing must not reset the zoom either; All() would be true again if it did.
    m_view.OnEndPrinting();
    EXPECT_FALSE(m_view.State().All());
}

TEST_F(ViewOutputTest, DialogProposesASafeNameAndACancelWritesNothing) {
    m_output.SetSaveDialogAnswer("");
    m_view.OnWriteFileBitmap();
    EXPECT_EQ(m_output.SaveDialogs(), 1);
    // The slash of "Pos/3" has become an underscore; kept, it would name a folder.
    EXPECT_EQ(m_output.LastSaveDialog().InitialName, "QVxOGL_Pos_3(Schule).bmp");
    EXPECT_EQ(m_output.LastSaveDialog().Filter, "Korvane GL (*.bmp)");
    EXPECT_EQ(m_output.SurfacesMade(), 0); // asked before anything was drawn
    EXPECT_FALSE(m_view.OnExportEMF());
    EXPECT_EQ(m_output.LastSaveDialog().InitialName, "QVxOGL_Pos_3(Schule).emf");
    EXPECT_TRUE(fs::is_empty(m_dir));

    const fs::path chosen = m_dir / "chosen.bmp";
    m_output.SetSaveDialogAnswer(chosen.string());
    m_view.OnWriteFileBitmap();
    EXPECT_TRUE(fs::exists(chosen));
}

TEST_F(ViewOutputTest, FailuresWriteNothingAndSayWhichFile) {
    // Stands before the failing calls so that it collects the messages they raise.
    CMessageCapture messages;
    // A folder stands where the file should go.
    const fs::path folder = m_dir / "picture.bmp";
    // The inner folder keeps picture.bmp from being empty, so a plain remove could not clear it
    // out of the way; its survival is checked below.
    fs::create_directories(folder / "inside");
    EXPECT_FALSE(m_view.OnWriteBmp(folder.string()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].Utf8().find(folder.string()), std::string::npos);
    EXPECT_NE(messages.Messages()[0].Utf8().find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    // The parent folders do not exist either, and the export must not create them.
    const fs::path missing = m_dir / "no" / "such" / "folder.emf";
    EXPECT_FALSE(m_view.RenderMetaFile(missing.string()));
    EXPECT_FALSE(fs::exists(m_dir / "no"));
    // Nothing but the folder, no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    // A client height of 0 exports and prints nothing.
    m_view.OnSize(0, kW, 0);
    EXPECT_FALSE(m_view.OnWriteBmp((m_dir / "flat.bmp").string()));
    EXPECT_FALSE(m_view.RenderMetaFile((m_dir / "flat.emf").string()));
    CRecordingPrintDevice dc(1200, 1700);
    CPrintInfo info;
    m_view.OnPrint(dc, info);
    EXPECT_EQ(dc.Pictures, 0);
    EXPECT_FALSE(fs::exists(m_dir / "flat.bmp"));
    EXPECT_FALSE(fs::exists(m_dir / "flat.emf"));

    // Without a building model the dialog is not even shown.
    m_view.OnSize(0, kW, kH);
    // The height is restored first, so the refusal that follows comes from the absent model and
    // not from the flat window.
    m_view.SetBuildData(nullptr);
    std::string path;
    EXPECT_FALSE(m_view.OnFileDialog(1, path));
    // Holds for the whole test: OnWriteBmp and RenderMetaFile are given their path and ask nobody.
    EXPECT_EQ(m_output.SaveDialogs(), 0);
}

// korvane-render's exported files.
class RenderExportTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = TestDir(); }
    void TearDown() override { fs::remove_all(m_dir); }
    // Empties both streams first, so that a check of m_err sees only the messages of the latest
    // call. Returns the tool's exit code.
    int Run(const std::vector<std::string>& args) {
        m_out.str({});
        m_err.str({});
        return RenderMain(args, m_out, m_err);
    }
    fs::path WriteModel(const CGLDrawDataEx& model, const std::string& name) {
        std::vector<std::uint8_t> bytes;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(CFileIOService::WriteBuffer(model, bytes), 1);
        const fs::path p = m_dir / name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is handed on.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    // One storey with a single wall of 10 m along x.
    fs::path OneWall() {
        using namespace samplekit;
        CGLDrawDataEx m;
        m.SetPrgKey(30745);
        static const std::vector<StoreyDef> storeys = {{0, "EG", 3.0, 3.0, 0.2}};
        AddStoreys(m, storeys);
        CElementWriter w(m, storeys);
        // From x = 2 to x = 12 at a constant y: the 10 m from which WallHasItsLengthAtScale
        // derives its widths.
        w.Wall(0, {2.0, 1.0}, {12.0, 1.0}, 0.25, kConcrete, kBracing);
        return WriteModel(m, "wall.kvgl");
    }
    // True when the shell finds the tool, judged by the exit code alone. The name goes into the
    // command unquoted, so pass a plain word.
    static bool Have(const char* tool) {
        return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Collects standard output only and drops the exit status. A command that cannot be started
    // gives an empty string, which then fails the caller's search for its text.
    static std::string Capture(const std::string& command) {
        std::string out;
        if (std::FILE* p = ::popen(command.c_str(), "r")) {
            char buf[4096];
            std::size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) {
                out.append(buf, n);
            }
            ::pclose(p);
        }
        return out;
    }
    fs::path m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// The x extent in millimetres on paper of the coloured polygons of an SVG
// drawing (header and scale bar are black and white), and how many there are.
double DrawnWidthMm(const std::string& svg, int& polygons) {
    // Expects fill as the first attribute and six lower-case hex digits. If the writer changes
    // either, nothing matches and the polygon count stays 0, which the caller checks.
    const std::regex poly("<polygon fill=\"#([0-9a-f]{6})\"[^>]*points=\"([^\"]*)\"");
    // Start values beyond any page: with no coloured polygon the result is hugely negative and
    // cannot pass for a width.
    double xmin = 1e9;
    double xmax = -1e9;
    polygons = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), poly); it != std::sregex_iterator(); ++it) {
        if ((*it)[1] == "000000" || (*it)[1] == "ffffff") {
            continue;
        }
        std::istringstream pts((*it)[2].str());
        double x = 0;
        double y = 0;
        char comma = 0;
        // Reads pairs written as "x,y"; the first extraction that fails, normally at the end of
        // the text, ends the loop.
        while (pts >> x >> comma >> y) {
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
        }
        ++polygons;
    }
    // 72 points make an inch of 25.4 mm, so 283.46 points come out as 100 mm.
    return (xmax - xmin) * 25.4 / 72.0; // the page's units are points
}

TEST_F(RenderExportTest, WallHasItsLengthAtScale) {
    // The 10 m wall seen from the front: 100 mm at 1:100 on A4, 200 mm at
    // 1:50 on A3 landscape.
    const fs::path model = OneWall();
    // Page sizes are whole points: A4 is 210 x 297 mm or 595 x 842, A3 landscape 420 x 297 mm or
    // 1191 x 842. The first case names no paper and so expects upright A4 by default. The scale
    // must stay second in args, because the title check reads args[1].
    const struct {
        std::vector<std::string> args;
        const char* page;
        double mm;
    } cases[] = {
        {{"--scale", "1:100"}, "width=\"595pt\" height=\"842pt\"", 100.0},
        {{"--scale", "1:50", "--paper", "A3", "--landscape"}, "width=\"1191pt\" height=\"842pt\"", 200.0},
    };
    for (const auto& c : cases) {
        const fs::path svg = m_dir / "front.svg";
        std::vector<std::string> args = {model.string(), "--view", "front", "-o", svg.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Run(args), 0) << m_err.str();
        const std::vector<std::uint8_t> bytes = ReadAll(svg);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find(c.page), std::string::npos) << c.page;
        EXPECT_NE(text.find("Omrix: " + model.string()), std::string::npos);
        EXPECT_NE(text.find("Vorderansicht, Maßstab " + c.args[1]), std::string::npos);
        int polygons = 0;
        // Half a millimetre on paper is 5 cm of wall at 1:100 and 2.5 cm at 1:50.
        EXPECT_NEAR(DrawnWidthMm(text, polygons), c.mm, 0.5) << c.args[1];
        EXPECT_GT(polygons, 0);
    }
}

TEST_F(RenderExportTest, PdfAndEpsAreWholePagesWithHeader) {
    const fs::path model = OneWall();
    const fs::path pdf = m_dir / "front.pdf";
    const fs::path eps = m_dir / "side.eps";
    // Neither paper nor scale is given, so the checks below also pin what the tool chooses by
    // itself for this model: A4 and 1:100.
    ASSERT_EQ(Run({model.string(), "--view", "front", "-o", pdf.string()}), 0) << m_err.str();
    ASSERT_EQ(Run({model.string(), "--view", "side", "-o", eps.string()}), 0) << m_err.str();
    const std::vector<std::uint8_t> e = ReadAll(eps);
    EXPECT_EQ(std::string(e.begin(), e.begin() + 15), "%!PS-Adobe-3.0 ");
    const std::vector<std::uint8_t> p = ReadAll(pdf);
    ASSERT_GT(p.size(), 100u);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 5), "%PDF-");
    // poppler-utils is installed by scripts/setup: read the page as a PDF reader does.
    ASSERT_TRUE(Have("pdfinfo") && Have("pdftotext")) << "poppler-utils missing (scripts/setup installs it)";
    EXPECT_NE(Capture("pdfinfo '" + pdf.string() + "'").find("Page size:       595 x 842 pts"),
              std::string::npos);
    // The final "-" sends the text to standard output, where Capture reads it; the quotes keep a
    // path with spaces in one piece.
    const std::string words = Capture("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(words.find("Omrix: " + model.string()), std::string::npos) << words;
    EXPECT_NE(words.find("Vorderansicht, Maßstab 1:100"), std::string::npos) << words;
}

TEST_F(RenderExportTest, MetafileHeadlessAndBadCombinations) {
    const fs::path model = OneWall();
    const fs::path emf = m_dir / "wall.emf";
    ASSERT_EQ(Run({model.string(), "--size", "400x300", "-o", emf.string()}), 0) << m_err.str();
    const std::vector<std::uint8_t> b = ReadAll(emf);
    ASSERT_GT(b.size(), 100u);
    EXPECT_EQ(U32(b, 0), 1u);
    EXPECT_EQ(U32(b, 40), 0x464D4520u);
    EXPECT_EQ(U32(b, 48), b.size());
    // Unlike poppler-utils this converter is optional: without it the test prints a note and goes
    // on.
    if (Have("emf2svg-conv")) {
        const fs::path svg = m_dir / "wall_emf.svg";
        ASSERT_EQ(std::system(("emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "'").c_str()),
                  0);
        const std::vector<std::uint8_t> s = ReadAll(svg);
        EXPECT_NE(std::string(s.begin(), s.end()).find("<image"), std::string::npos);
    } else {
        std::printf("emf2svg-conv not installed: the metafile is not converted here\n");
    }
    // Each row breaks one rule, and its text is a fragment of the message expected for it. The
    // outputs are relative names, so a file written by mistake would land in the working directory
    // and not in m_dir.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--scale", "1:0", "-o", "x.pdf"}, "Maßstab"},
        {{"--paper", "A5", "-o", "x.pdf"}, "Papierformat"},
        {{"--scale", "1:100", "-o", "x.png"}, "nur für PDF"},
        {{"--view", "iso", "-o", "x.svg"}, "plan, front und side"},
        {{"-o", "x.dxf"}, "Vektorzeichnung"},
    };
    for (const auto& c : bad) {
        std::vector<std::string> args = {model.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Bad arguments end with exit code 2; the message must also name the right reason, so that
        // a refusal on other grounds does not pass.
        EXPECT_EQ(Run(args), 2) << c.says;
        EXPECT_NE(m_err.str().find(c.says), std::string::npos) << m_err.str();
    }
    EXPECT_FALSE(fs::exists("x.pdf"));
}

} // namespace
