// The arithmetic of printing and export (sizes, page layout, header, file
// names) and the print steps that need no GL.
#include "base/StringTable.h"
#include "tests/view/RecordingPrintDevice.h"
#include "tests/view/ViewFixture.h"
#include "view/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintLayout, BitmapSizeAt300DpiHalvedAbove10MiBInMultiplesOf8) {
    struct Case {
        int cw, ch;
        double dpi;
        int w, h;
    } cases[] = {
        {600, 400, 96.0, 1872, 1248},   // 1875 x 1250 cut to multiples of 8
        {1000, 500, 96.0, 1560, 776},   // 3125 x 1562.5 is above 10 MiB: halved once
        {600, 400, 300.0, 600, 400},    // a 300 dpi screen keeps the size
        {2000, 2000, 96.0, 1560, 1560}, // 6250 halved twice: 1562.5
        {1, 400, 96.0, 0, 1248},        // 3.125 pixels wide: nothing
        {600, 0, 96.0, 0, 0},           // no client height: nothing
    };
    for (const Case& c : cases) {
        const CPixelSize s = BitmapExportSize(c.cw, c.ch, c.dpi);
        if (c.ch == 0) {
            EXPECT_TRUE(s.Empty());
            continue;
        }
        EXPECT_EQ(s.Width, c.w) << c.cw << "x" << c.ch;
        EXPECT_EQ(s.Height, c.h) << c.cw << "x" << c.ch;
        EXPECT_LE(static_cast<long long>(s.Width) * s.Height * 3, kBitmapPixelBytes);
    }
    EXPECT_TRUE(BitmapExportSize(1, 400, 96.0).Empty());
}

TEST(PrintLayout, PrintSizeFitsTheClientAspectIntoThePage) {
    // A4 at 600 dpi: 4960 x 7016 portrait, 7016 x 4960 landscape.
    struct Case {
        int cw, ch, horz, vert, w, h;
    } cases[] = {
        {800, 600, 4960, 7016, 1240, 928},  // fitted by width, halved twice
        {800, 600, 7016, 4960, 1648, 1240}, // fitted by height, halved twice
        {2000, 200, 4960, 7016, 4960, 496}, // very wide: W = HORZRES, below the limit
        {300, 900, 600, 800, 264, 800},     // tall on a small page: H = VERTRES, no halving
        {800, 0, 4960, 7016, 0, 0},         {800, 600, 0, 7016, 0, 0},
    };
    for (const Case& c : cases) {
        const CPixelSize s = PrintOutputSize(c.cw, c.ch, c.horz, c.vert);
        EXPECT_EQ(s.Width, c.w) << c.cw << "x" << c.ch << " on " << c.horz << "x" << c.vert;
        EXPECT_EQ(s.Height, c.h) << c.cw << "x" << c.ch << " on " << c.horz << "x" << c.vert;
        EXPECT_LE(static_cast<long long>(s.Width) * s.Height * 3, kPrintPixelBytes);
    }
}

TEST(PrintLayout, TargetIsAsWideAsThePageOrAsHighAsTheSpaceBelowTheHeader) {
    const CPageRect wide = PrintTargetRect(1240, 928, 4960, 7016, 185);
    EXPECT_EQ(wide.Left, 0);
    EXPECT_EQ(wide.Top, 185);
    EXPECT_EQ(wide.Width, 4960);
    EXPECT_EQ(wide.Height, 3712);
    // Taller than the page below the header: fitted by height.
    const CPageRect tall = PrintTargetRect(200, 800, 7016, 4960, 300);
    EXPECT_EQ(tall.Height, 4660);
    EXPECT_EQ(tall.Width, 1165);
    EXPECT_EQ(PrintTargetRect(0, 800, 7016, 4960, 300).Width, 0);
}

TEST(PrintLayout, HeaderTitleByProgramType) {
    const struct {
        long prg;
        const char* code;
    } cases[] = {{30410, "ZEPA:"}, {3100, "JOX:"},  {3300, "WNA:"},  {3500, "KV:"},     {3700, "UML:"},
                 {30520, "GAR:"},  {30630, "HX3:"}, {30850, "YDO:"}, {30745, "Omrix:"}, {0, "Omrix:"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(HeaderTitleCode(c.prg), c.code) << c.prg;
    }
    EXPECT_EQ(PrintHeaderTitle(30745, "C:\\bau\\haus.kvgl"), "Omrix: C:\\bau\\haus.kvgl");
    EXPECT_EQ(PrintHeaderTitle(30520, ""), "GAR:");
}

TEST(PrintLayout, DefaultFileNameNeverLeavesTheFolder) {
    EXPECT_EQ(DefaultOutputFileName("Pos 1", "Schule", "3D-Ansicht", ".bmp"), "QVxOGL_Pos 1(Schule).bmp");
    EXPECT_EQ(DefaultOutputFileName("", "Schule", "x", ".emf"), "QVxOGL_(Schule).emf");
    EXPECT_EQ(DefaultOutputFileName("", "", "3D-Ansicht", ".emf"), "QVxOGL_3D-Ansicht.emf");
    EXPECT_EQ(DefaultOutputFileName("../../etc/passwd", "a\\b:c", "", ".bmp"),
              "QVxOGL_.._.._etc_passwd(a_b_c).bmp");
    EXPECT_EQ(SanitizeFileName(std::string("a\tb*?\"<>|\x7f", 10)), "a_b_______");
}

TEST(PrintLayout, MetafileFrameIsTheOrthographicFrameInHundredthsOfMillimetres) {
    // 20 x 10 m in a window of twice its aspect: the height decides.
    const CPixelSize a = MetafileFrame(800, 400, MakeBox(0, 20, 0, 10, 0, 6));
    EXPECT_EQ(a.Width, 2100);
    EXPECT_EQ(a.Height, 1050);
    // 40 x 10 m in the same window: the width decides.
    const CPixelSize b = MetafileFrame(800, 400, MakeBox(0, 40, 0, 10, 0, 6));
    EXPECT_EQ(b.Width, 4200);
    EXPECT_EQ(b.Height, 2100);
    EXPECT_TRUE(MetafileFrame(0, 400, MakeBox(0, 40, 0, 10, 0, 6)).Empty());
}

using PrintSteps = ViewTest;

TEST_F(PrintSteps, PageHeaderTitleNumberAndRule) {
    CRecordingPrintDevice dc(4960, 7016);
    CPrintInfo info;
    info.DrawRight = 4960;
    EXPECT_TRUE(View().OnPreparePrinting(info));
    EXPECT_EQ(info.MaxPage, 1);
    const int top = CGrfViewTools::PrintPageHeader(dc, info, "Omrix: haus.kvgl");
    EXPECT_EQ(top, 185);
    EXPECT_EQ(info.DrawTop, 185);
    ASSERT_EQ(dc.Texts.size(), 2u);
    EXPECT_EQ(dc.Texts[0].Text, "Omrix: haus.kvgl");
    EXPECT_EQ(dc.Texts[0].X, 0);
    EXPECT_EQ(dc.Texts[0].Y, 25);
    EXPECT_EQ(dc.Texts[1].Text, "1");
    EXPECT_EQ(dc.Texts[1].X, 4860);
    EXPECT_EQ(dc.Texts[1].Align, ETextAlign::RightTop);
    ASSERT_EQ(dc.Lines.size(), 1u);
    EXPECT_EQ(dc.Lines[0].Y0, 85);
    EXPECT_EQ(dc.Lines[0].Y1, 85);
    EXPECT_EQ(dc.Lines[0].X1, 4860);
}

TEST_F(PrintSteps, PrinterWithoutStretchingIsWarnedAbout) {
    CRecordingPrintDevice dc(4960, 7016);
    CPrintInfo info;
    dc.StretchDib_ = true;
    dc.StretchBlt_ = false;
    View().OnBeginPrinting(dc, info);
    EXPECT_TRUE(m_window.Messages.empty());
    EXPECT_TRUE(View().PrinterCanStretchDib());
    dc.StretchDib_ = false;
    View().OnBeginPrinting(dc, info);
    ASSERT_EQ(m_window.Messages.size(), 1u);
    EXPECT_EQ(m_window.Messages[0].Text, LoadStringResource(12806));
}

TEST_F(PrintSteps, WithoutOutputServicesNothingIsPrintedOrWritten) {
    CRecordingPrintDevice dc(4960, 7016);
    CPrintInfo info;
    View().OnPrint(dc, info);
    EXPECT_EQ(dc.Pictures, 0);
    EXPECT_EQ(dc.Texts.size(), 2u); // the header is there, the picture is not
    EXPECT_FALSE(View().OnWriteBmp("/tmp/never-written.bmp"));
    EXPECT_FALSE(View().RenderMetaFile("/tmp/never-written.emf"));
    std::string path;
    EXPECT_FALSE(View().OnFileDialog(1, path)); // no building model either
    EXPECT_TRUE(path.empty());
}

} // namespace
