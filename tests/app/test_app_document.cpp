// The document of the desktop program without a display: loading, the
// messages the user sees, the set-up after a load (with a view that has no
// window), saving all or nothing, and a save killed half-way.
#include "app/KorvaneDoc.h"
#include "app/ModelSave.h"
#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "modelfile/FileIOService.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"
#include "view/ViewSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the document asked of its window.
class CTestFrame : public IKorvaneFrame {
public:
    CTestFrame() { view.SetSaveConfigOnClose(false); }
    CGrfView* DocumentView() override { return withView ? &view : nullptr; }
    void OnDocTitleChanged(const std::string& title) override { docTitle = title; }
    void SetFrameTitle(const std::string& title) override { frameTitle = title; }
    bool WorkspacePaneShown() const override { return paneShown; }
    void ShowWorkspacePane(bool show) override { paneShown = show; }
    void FillWorkspaceTree(CGLDrawDataEx&) override { ++treeFilled; }
    void ClearWorkspaceTree() override { ++treeCleared; }
    void SetViewFlags(bool loads, bool centres, bool fresh) override {
        hasLoadCases = loads;
        hasCentres = centres;
        newDocument = fresh;
    }
    bool SetTransparencySlider(int position) override {
        slider = position;
        return true;
    }
    void AddRecentFile(const std::string& path) override { recent.push_back(path); }
    bool AskSavePath(const std::string&, const std::string& initialName, bool withBitmap,
                     std::string& path) override {
        ++saveAsked;
        askedName = initialName;
        askedBitmap = withBitmap;
        path = savePath;
        return !savePath.empty();
    }

    CGrfView view;
    bool withView = true;
    bool paneShown = true;
    std::string docTitle, frameTitle, askedName, savePath;
    int treeFilled = 0, treeCleared = 0, slider = -1, saveAsked = 0;
    bool hasLoadCases = false, hasCentres = false, newDocument = false, askedBitmap = false;
    std::vector<std::string> recent;
};

std::vector<std::uint8_t> Bytes(const CGLDrawDataEx& model) {
    std::vector<std::uint8_t> b;
    EXPECT_EQ(CFileIOService::WriteBuffer(model, b), 1);
    return b;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& b, std::size_t size = SIZE_MAX) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()),
               static_cast<std::streamsize>(std::min(size, b.size())));
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

CGLDrawDataEx Sample(const char* name) {
    CGLDrawDataEx m;
    EXPECT_TRUE(BuildSample(name, m));
    return m;
}

// A folder of its own under the test's working folder.
std::string Folder(const std::string& name) {
    const fs::path dir = fs::current_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A wall with an outline of n points, so that the file is large.
CGLDrawDataEx LargeModel(std::size_t n, double x) {
    CGLDrawDataEx m;
    m.SetFloorLower(0);
    m.SetFloorUpper(0);
    m.FloorParam().push_back(CGLFloorParam{0, 0.0, 3.0, 0.25});
    CGLPoly3D outline;
    for (std::size_t i = 0; i < n; ++i)
        outline.append(CGLPoint3D(x, static_cast<double>(i), 0.0));
    CGLPierData wall(0, 1);
    wall.AppendPoly(outline);
    m.PierData().push_back(wall);
    m.SetValid(true);
    return m;
}

struct CDocFixture : ::testing::Test {
    CDocFixture() {
        doc.SetFrame(&frame);
        // The settings file is read from a folder of the test's own.
        doc.SetCommandLine({}, cfg);
    }
    ~CDocFixture() override { SetViewSettingsDirectory({}); }
    std::string cfg = Folder("cfg");
    std::string dir = Folder("files");
    CMessageCapture capture;
    CTestFrame frame;
    CKorvaneDoc doc;
};

TEST_F(CDocFixture, ALoadSetsUpEntryTitleViewAndPane) {
    const std::string path = dir + "/buero.kvgl";
    CGLDrawDataEx office = Sample("office");
    office.SetPosName("A");
    office.SetProName("B");
    // The key older files carry is read as the building program.
    office.SetPrgKey(30740);
    WriteBytes(path, Bytes(office));
    // Settings of the "/CFG" folder are read on every load.
    std::ofstream(cfg + "/DIDidiVO.ini") << "[DIDidiVO]\nBackground=255\nMarkingTranparency=95\n";

    ASSERT_TRUE(doc.LoadModel(path));
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_TRUE(doc.Model().IsValid());
    EXPECT_EQ(doc.Entry().GetPrgTyp(), 30745);
    EXPECT_EQ(GetCurrentEntry(), &doc.Entry());
    EXPECT_EQ(frame.view.Renderer().getBuildData(), &doc.Model());
    EXPECT_EQ(doc.Title(), "Position: A ( Projekt: B )");
    EXPECT_EQ(frame.docTitle, doc.Title());
    EXPECT_EQ(frame.view.OutTitle(), path);
    EXPECT_EQ(frame.view.BackgroundColor(), COLORREF{255});
    // 95 % from the file; the slider stops at 87.
    EXPECT_EQ(frame.slider, 87);
    EXPECT_EQ(frame.treeFilled, 1);
    EXPECT_TRUE(frame.paneShown); // several storeys
    EXPECT_TRUE(frame.newDocument);
    EXPECT_EQ(frame.hasLoadCases, !office.VecHorLoadData().empty());
    EXPECT_EQ(frame.hasCentres, !office.VecFMSCentres().empty());
    ASSERT_EQ(frame.recent.size(), 1u);
    EXPECT_EQ(frame.recent[0], path);

    // One storey: the pane is hidden.
    WriteBytes(path, Bytes(LargeModel(10, 1.0)));
    ASSERT_TRUE(doc.LoadModel(path));
    EXPECT_FALSE(frame.paneShown);

    // A new document after the first: empty, "Neue Position".
    ASSERT_TRUE(doc.OnNewDocument()); // the first, without a command-line model
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.Model().IsValid());
    EXPECT_TRUE(doc.Model().PierData().empty());
    EXPECT_EQ(frame.docTitle, "Neue Position");
    EXPECT_EQ(frame.treeCleared, 1);
    EXPECT_EQ(frame.view.Renderer().getBuildData(), nullptr);
}

TEST_F(CDocFixture, TheFirstNewDocumentLoadsTheCommandLineModelAShortRelativeNameToo) {
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    WriteBytes("a.kvgl", Bytes(Sample("residential")));
    doc.SetCommandLine("a.kvgl", cfg);
    EXPECT_TRUE(doc.OnNewDocument());
    fs::current_path(here);
    EXPECT_TRUE(doc.Model().IsValid());
    EXPECT_FALSE(doc.Model().PierData().empty());
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(CDocFixture, FilesThatCannotBeReadSayWhy) {
    auto last = [&] { return capture.Messages().empty() ? std::string() : capture.Messages().back().Utf8(); };
    const std::vector<std::uint8_t> good = Bytes(Sample("office"));
    // Missing: said so, and the model stays empty.
    WriteBytes(dir + "/ok.kvgl", good);
    ASSERT_TRUE(doc.LoadModel(dir + "/ok.kvgl"));
    EXPECT_FALSE(doc.LoadModel(dir + "/fehlt.kvgl"));
    EXPECT_NE(last().find("gibt es nicht"), std::string::npos) << last();
    EXPECT_TRUE(doc.Model().PierData().empty());
    EXPECT_EQ(frame.view.Renderer().getBuildData(), nullptr);

    // A file without read permission: the system's reason in the message.
    const std::string locked = dir + "/gesperrt.kvgl";
    WriteBytes(locked, good);
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // root reads everything: the child gives its rights away first.
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(3);
        CMessageCapture child;
        const bool loaded = doc.LoadModel(locked);
        const std::string text = child.Messages().empty() ? std::string() : child.Messages().back().Utf8();
        (void)!::write(fds[1], text.data(), text.size());
        ::_exit(loaded ? 1 : 0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "no user to give the rights to";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("lässt sich nicht öffnen (" + std::string(std::strerror(EACCES)) + ")"),
              std::string::npos)
        << text;

    // Cut short: shown as far as read, and the message names what is missing.
    WriteBytes(dir + "/halb.kvgl", good, good.size() / 2);
    capture.Clear();
    EXPECT_TRUE(doc.LoadModel(dir + "/halb.kvgl"));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_NE(last().find("unvollständig oder beschädigt"), std::string::npos) << last();
    const std::string cut = last();
    EXPECT_GT(std::count(cut.begin(), cut.end(), '\n'), 0) << "the report's findings follow: " << cut;
    EXPECT_TRUE(doc.Model().IsValid());

    // Another kind of file: the identification message in its two lines,
    // then whatever was read is set up.
    std::ofstream(dir + "/bild.kvgl", std::ios::binary) << std::string(200, 'x');
    capture.Clear();
    EXPECT_TRUE(doc.LoadModel(dir + "/bild.kvgl"));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(last(), "  Identifikationsprüfung:\n  Schlüssel unbekannt.");
    EXPECT_EQ(capture.Messages().back().type & 0xF0u, unsigned(MB_ICONINFORMATION));
}

TEST_F(CDocFixture, DroppedAndRecentFilesNeedKvglInTheirName) {
    WriteBytes(dir + "/haus.KVGL", Bytes(Sample("school")));
    WriteBytes(dir + "/haus.bin", Bytes(Sample("school")));
    EXPECT_FALSE(doc.OnOpenDocument(dir + "/haus.bin"));
    EXPECT_FALSE(doc.Model().IsValid());
    EXPECT_FALSE(doc.OnOpenDocument(".kvgl"));
    EXPECT_TRUE(doc.OnOpenDocument(dir + "/haus.KVGL"));
    EXPECT_TRUE(doc.Model().IsValid());
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(CDocFixture, SavingAsksForANameAndWritesAllOrNothing) {
    // Nothing loaded: the message, and no dialog.
    doc.OnFileSave();
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].Utf8(), "keine Daten vorhanden.");
    EXPECT_EQ(frame.saveAsked, 0);
    capture.Clear();

    CGLDrawDataEx school = Sample("school");
    school.SetPosName("Pos 1");
    school.SetProName("Schule");
    WriteBytes(dir + "/schule.kvgl", Bytes(school));
    ASSERT_TRUE(doc.LoadModel(dir + "/schule.kvgl"));
    frame.savePath = dir + "/kopie.kvgl";
    doc.OnFileSave();
    EXPECT_EQ(frame.askedName, "QVxOGL_Pos 1(Schule).kvgl");
    EXPECT_FALSE(frame.askedBitmap);
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_EQ(ReadBytes(dir + "/kopie.kvgl"), Bytes(doc.Model()));
    EXPECT_EQ(frame.recent.back(), dir + "/kopie.kvgl");

    // Into a folder that is not there: said so, and nothing else changes.
    frame.savePath = dir + "/fehlt/kopie.kvgl";
    doc.OnFileSaveAs();
    EXPECT_TRUE(frame.askedBitmap);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_NE(capture.Messages()[0].Utf8().find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_NE(capture.Messages()[0].Utf8().find(std::strerror(ENOENT)), std::string::npos);
    capture.Clear();

    // ".bmp" goes to the picture export, which needs a window to draw in:
    // no model file is written under that name.
    frame.savePath = dir + "/bild.bmp";
    doc.OnFileSaveAs();
    EXPECT_FALSE(fs::exists(dir + "/bild.bmp"));
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(ModelSave, AKilledSaveLeavesTheOldFileWhole) {
    // Two large models saved over one file, alternately, by a child that is
    // killed while its temporary file is being written: the file reads back
    // whole, as one of the two.
    const std::string dir = Folder("kill");
    const std::string target = dir + "/gross.kvgl";
    const std::vector<std::uint8_t> a = Bytes(LargeModel(1500000, 1.0));
    const std::vector<std::uint8_t> b = Bytes(LargeModel(1500000, 2.0));
    ASSERT_GT(a.size(), 30u << 20);
    WriteBytes(target, a);
    int interrupted = 0;
    for (int round = 0; round < 3; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            CKorvaneDoc doc;
            CMessageCapture quiet;
            for (int i = 0;; ++i) {
                doc.Model() = LargeModel(1500000, i % 2 ? 1.0 : 2.0);
                if (!doc.SaveModel(target))
                    ::_exit(1);
            }
        }
        // Killed once a temporary file beside the target has bytes in it.
        bool killed = false;
        for (int wait = 0; wait < 30000 && !killed; ++wait) {
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                std::error_code ec;
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 && e.file_size(ec) > 0 &&
                    !ec) {
                    ::kill(pid, SIGKILL);
                    killed = true;
                    break;
                }
            }
            if (!killed)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!killed)
            ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
        const std::vector<std::uint8_t> now = ReadBytes(target);
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        CGLDrawDataEx back;
        CKvglReport report;
        EXPECT_EQ(CFileIOService::ReadBuffer(now.data(), now.size(), back, &report), 1);
        EXPECT_TRUE(report.IsIntact());
        // What the killed child left: its temporary file, never the target.
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path() != fs::path(target)) {
                ++interrupted;
                fs::remove(e.path());
            }
        }
    }
    EXPECT_GT(interrupted, 0) << "no save was interrupted: the test proved nothing";
}

} // namespace
