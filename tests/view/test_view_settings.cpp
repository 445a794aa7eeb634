// The view settings file DIDidiVO.ini: defaults, reading, writing only what
// changed, the hardware key, the directory rules and writes that fail.
#include "base/IniFile.h"
#include "base/MessageBox.h"
#include "tests/view/TestWindowServices.h"
#include "view/GrfView.h"
#include "view/ViewSettings.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::current_path() / "settings";
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        SetViewSettingsDirectory(m_dir.string());
    }
    void TearDown() override {
        SetViewSettingsDirectory(std::string());
        fs::remove_all(m_dir);
    }
    fs::path File() const { return m_dir / "DIDidiVO.ini"; }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::unique_ptr<CGrfView> MakeView() { return std::make_unique<CGrfView>(&m_window); }

    CTestWindowServices m_window;
    fs::path m_dir;
};

TEST_F(SettingsTest, DefaultsWithoutAFileAndNothingWrittenWhenNothingChanged) {
    {
        auto view = MakeView();
        EXPECT_EQ(view->BackgroundColor(), 0xFFFFFFu);
        EXPECT_EQ(view->GetMarkColor(), RGB(97, 76, 119));
        EXPECT_NEAR(view->Renderer().MarkColor().Alpha(), 0.55, 1e-12);
        EXPECT_EQ(view->GetMarkTransparency(), 45);
        EXPECT_TRUE(view->State().MarkingWalls());
        EXPECT_TRUE(view->State().MarkingColumns());
        EXPECT_FALSE(view->State().MarkingParapets());
        EXPECT_TRUE(view->State().HorStiffness());
        EXPECT_TRUE(view->HardwareAccelerator());
        EXPECT_EQ(view->BuildSettingsPath(), (m_dir / "DIDidiVO.ini").string());
    }
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SettingsTest, ReadsEveryKeyAnyCaseAndTakesDefaultsForWhatIsNoNumber) {
    Write("[dIDIDIvo]\n"
          "background=255\n"
          "MarkingColor=abc\n"
          "MARKINGTRANPARENCY=150\n"
          "Marking=4\n"
          "InvolvementAtHL=0\n");
    auto view = MakeView();
    EXPECT_EQ(view->BackgroundColor(), 255u);
    EXPECT_DOUBLE_EQ(view->Renderer().GetBkgrColor().r, 1.0);
    EXPECT_DOUBLE_EQ(view->Renderer().GetBkgrColor().b, 0.0);
    EXPECT_EQ(view->GetMarkColor(), kDefaultMarkColor);          // not a number
    EXPECT_DOUBLE_EQ(view->Renderer().MarkColor().Alpha(), 0.0); // 150 clamped to 100
    EXPECT_FALSE(view->State().MarkingWalls());
    EXPECT_FALSE(view->State().MarkingColumns());
    EXPECT_TRUE(view->State().MarkingParapets());
    EXPECT_FALSE(view->State().HorStiffness());
    view->SetMarkTransparency(-20);
    EXPECT_DOUBLE_EQ(view->Renderer().MarkColor().Alpha(), 1.0);
}

TEST_F(SettingsTest, OnlyTheChangedKeyIsWrittenAndOtherSectionsStay) {
    Write("; Korvane\n[Other]\nBackground=1\n\n[DIDidiVO]\nMarking=3\n");
    {
        auto view = MakeView();
        view->SetBackgroundColor(RGB(0, 0, 128));
    }
    EXPECT_EQ(ReadAll(File()),
              "; Korvane\n[Other]\nBackground=1\n\n[DIDidiVO]\nMarking=3\nBackground=8388608\n");
    // Several views share one snapshot: the next one reads the new value and
    // writes nothing.
    {
        auto view = MakeView();
        EXPECT_EQ(view->BackgroundColor(), RGB(0, 0, 128));
        view->State().SetMarkingParapets(true);
        view->SetMarkColor(RGB(1, 2, 3));
    }
    const std::string text = ReadAll(File());
    EXPECT_NE(text.find("Marking=7\n"), std::string::npos);
    EXPECT_NE(text.find("MarkingColor=197121\n"), std::string::npos);
    EXPECT_EQ(text.find("InvolvementAtHL"), std::string::npos);
    EXPECT_EQ(text.find("MarkingTranparency"), std::string::npos);
    EXPECT_EQ(text.find("HardwareaccelerationGL"), std::string::npos);
}

TEST_F(SettingsTest, ParallelProjectionKey) {
    // Off without the key; the command writes it, and the next view (and a
    // view reading the file again) starts with it.
    {
        auto view = MakeView();
        EXPECT_FALSE(view->ParallelProjection());
        view->OnCommand(kCmdParallel);
        EXPECT_TRUE(view->ParallelProjection());
    }
    EXPECT_EQ(ReadAll(File()), "[DIDidiVO]\nParallelProjection=1\n");
    {
        auto view = MakeView();
        EXPECT_TRUE(view->ParallelProjection());
        EXPECT_EQ(view->ProjectionMatrix().At(3, 2), 0.0); // an orthographic lens
        Write("[DIDidiVO]\nParallelProjection=0\n");
        view->PresetFromCFG();
        EXPECT_FALSE(view->ParallelProjection());
        EXPECT_EQ(view->ProjectionMatrix().At(3, 2), -1.0); // the perspective again
    }
    EXPECT_EQ(ReadAll(File()), "[DIDidiVO]\nParallelProjection=0\n");
}

TEST_F(SettingsTest, HardwareKey) {
    struct Case {
        const char* stored;
        bool afterRead; // preference after PresetFromCFG, starting from true
    } cases[] = {{"-1", true}, {"0", false}, {"1", true}, {"x", true}, {"", true}};
    for (const Case& c : cases) {
        Write(std::string("[DIDidiVO]\nHardwareaccelerationGL=") + c.stored + "\n");
        {
            auto view = MakeView();
            // The constructor's own default wins over the file ...
            EXPECT_TRUE(view->HardwareAccelerator()) << c.stored;
            view->PresetFromCFG();
            EXPECT_EQ(view->HardwareAccelerator(), c.afterRead) << c.stored;
        }
        // ... and is no change of the user's: the stored value stays.
        EXPECT_EQ(ReadAll(File()), std::string("[DIDidiVO]\nHardwareaccelerationGL=") + c.stored + "\n")
            << c.stored;
    }
    // Under a host that never reads again, a user who switches it off has it
    // written.
    {
        auto view = MakeView();
        view->SetHardwareAccelerator(false);
    }
    EXPECT_NE(ReadAll(File()).find("HardwareaccelerationGL=0"), std::string::npos);
}

TEST_F(SettingsTest, ShortOrMissingDirectoryIsReplacedByTheWorkingDirectory) {
    const std::string cwd = fs::current_path().string();
    for (const char* dir : {"", "/", "ab", "/no/such/dir/here"}) {
        SetViewSettingsDirectory(dir);
        auto view = MakeView();
        EXPECT_EQ(view->BuildSettingsPath(), (fs::path(cwd) / "DIDidiVO.ini").string()) << dir;
        EXPECT_EQ(ViewSettingsDirectory(), cwd) << dir;
    }
    // SetUserPath reads the file of the new directory.
    std::ofstream(File(), std::ios::binary) << "[DIDidiVO]\nBackground=0\n";
    auto view = MakeView();
    view->SetUserPath(m_dir.string() + "/");
    EXPECT_EQ(view->BackgroundColor(), 0u);
    EXPECT_EQ(view->BuildSettingsPath(), m_dir.string() + "/DIDidiVO.ini");
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileAndIsSilent) {
    const std::string old = "[DIDidiVO]\nBackground=0\n";
    Write(old);
    CMessageCapture capture;
    {
        auto view = MakeView();
        view->SetBackgroundColor(0xFFFFFF);
        // The disk is full after 8 bytes (the process's file-size limit
        // stands in for it; the signal it raises would end the test).
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        view->OnSaveConfig();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(view->SettingsError().empty());
        view->SetSaveConfigOnClose(false);
    }
    EXPECT_EQ(ReadAll(File()), old);
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_TRUE(m_window.Messages.empty());
}

} // namespace
