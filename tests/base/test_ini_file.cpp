// The private profile file: look-up as the Windows profile functions do it,
// writes that keep everything else, and writes that fail without harm.
#include "base/IniFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

// Opened in binary mode so that carriage returns reach the comparisons as stored. A file that
// cannot be opened gives an empty string, so a missing file shows up as a text mismatch.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written
// before a test opens the file again.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class IniDir : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("korvane_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run would spoil the file counts of the tests, so the folder is
        // emptied before use.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

// Several lines are there to mislead a look-up: marking stands twice in one section, Background at
// first only in another, and section didiVO2 begins like the one looked up, so its X must not be
// found there.
const char* const kFile = "; Einstellungen\r\n"
                          "[Other]\r\n"
                          "Background=5\r\n"
                          "\r\n"
                          "[DIDidiVO]\r\n"
                          "  marking = 6 \r\n"
                          "; a comment=not a key\r\n"
                          "Quoted=\"42\"\r\n"
                          "Marking=1\r\n"
                          "\r\n"
                          "[didiVO2]\r\n"
                          "X=1\r\n";

TEST(IniFile, LooksUpLikeTheProfileFunctions) {
    CIniFile ini;
    ini.SetText(kFile);
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // nullptr: not found
    } cases[] = {
        {"DIDidiVO", "Marking", "6"},         // any case, blanks trimmed, first wins
        {"dididivo", "MARKING", "6"},         // section any case too
        {"DIDidiVO", "Quoted", "42"},         // enclosing quotes dropped
        {"DIDidiVO", "; a comment", nullptr}, // a comment is no key
        {"DIDidiVO", "Background", nullptr},  // keys of other sections stay there
        {"Other", "Background", "5"},         {"Missing", "Marking", nullptr}, {"DIDidiVO", "X", nullptr},
    };
    for (const Case& c : cases) {
        const auto v = ini.Get(c.section, c.key);
        if (c.expected == nullptr) {
            EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key;
        } else {
            // A plain check would go on to dereference an empty optional; the assertion ends the
            // test first.
            ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
            EXPECT_EQ(*v, c.expected) << c.section << "/" << c.key;
        }
    }
}

// Every case sets the value 9 and compares the whole text, so a change to any other line shows. In
// the first case "key = 1" becomes "key=9": the blanks round the equals sign go, while the
// spelling of the key stays although KEY was asked for. A last line without a line end gets one
// before a new section follows.
TEST(IniFile, SetRewritesOnlyItsLine) {
    struct Case {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* after;
    } cases[] = {
        {"existing key keeps its spelling and the comments", "; c\n[A]\nkey = 1\n; d\n[B]\nkey=2\n", "a",
         "KEY", "; c\n[A]\nkey=9\n; d\n[B]\nkey=2\n"},
        {"new key goes before the blank line of its section", "[A]\nx=1\n\n[B]\ny=2\n", "A", "z",
         "[A]\nx=1\nz=9\n\n[B]\ny=2\n"},
        {"new section at the end, apart from what was there", "[A]\nx=1", "B", "y", "[A]\nx=1\n\n[B]\ny=9\n"},
        {"empty file", "", "B", "y", "[B]\ny=9\n"},
        {"CRLF files stay CRLF", "[A]\r\nx=1\r\n", "A", "y", "[A]\r\nx=1\r\ny=9\r\n"},
    };
    for (const Case& c : cases) {
        CIniFile ini;
        ini.SetText(c.before);
        ini.Set(c.section, c.key, "9");
        EXPECT_EQ(ini.Text(), c.after) << c.name;
    }
}

// Parsing skips leading blanks, takes one sign and stops at the first character that is no digit,
// so 12abc gives 12; without a digit there is no value. Numbers beyond int are held at its limits:
// 99999999999 becomes 2147483647.
TEST(IniFile, ParsesIntegersAsPercentD) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"16777215", true, 16777215},
        {" -1", true, -1},
        {"+7", true, 7},
        {"12abc", true, 12},
        {"abc", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"99999999999", true, 2147483647},
        {"-99999999999", true, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        const auto v = ParseProfileInt(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok && v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

TEST_F(IniDir, WriteKeepsOtherSectionsAndReadsBack) {
    const fs::path p = m_dir / "DIDidiVO.ini";
    WriteAll(p, kFile);
    std::string error;
    // Background exists in [Other] but not yet in this section, so the write must add a line here
    // and leave the 5 there alone.
    ASSERT_TRUE(WriteProfileString(p.string(), "DIDidiVO", "Background", "255", &error)) << error;
    const CProfileRead r = ReadProfileString(p.string(), "dididivo", "background", "0");
    EXPECT_TRUE(r.Found);
    EXPECT_EQ(r.Value, "255");
    const std::string text = ReadAll(p);
    EXPECT_NE(text.find("[Other]\r\nBackground=5\r\n"), std::string::npos);
    EXPECT_NE(text.find("; a comment=not a key\r\n"), std::string::npos);
    EXPECT_NE(text.find("[didiVO2]\r\nX=1\r\n"), std::string::npos);
    // Nothing is left beside the file.
    int files = 0;
    for (const auto& e : fs::directory_iterator(m_dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(IniDir, ReadsOfMissingOrForeignFilesGiveTheDefault) {
    const CProfileRead missing = ReadProfileString((m_dir / "none.ini").string(), "S", "K", "-1");
    EXPECT_TRUE(missing.FileError);
    EXPECT_FALSE(missing.Found);
    EXPECT_EQ(missing.Value, "-1");
    // A folder in the file's place is no file.
    fs::create_directories(m_dir / "dir.ini");
    CIniFile ini;
    std::string error;
    EXPECT_EQ(ini.Load((m_dir / "dir.ini").string(), &error), CIniFile::ELoad::Failed);
    EXPECT_NE(error.find("keine Datei"), std::string::npos);
    // A file far larger than any settings file is not loaded.
    const fs::path big = m_dir / "big.ini";
    // The text before the filler is 8 bytes long, so the file is 8 bytes over the limit. The same
    // size afterwards shows that the refused write did not replace it.
    WriteAll(big, "[S]\nK=1\n" + std::string(CIniFile::kMaxBytes, ';'));
    EXPECT_EQ(ini.Load(big.string()), CIniFile::ELoad::Failed);
    EXPECT_FALSE(WriteProfileString(big.string(), "S", "K", "2"));
    EXPECT_EQ(fs::file_size(big), CIniFile::kMaxBytes + 8);
    // The buffer cuts long values as a 260-character buffer does.
    WriteAll(m_dir / "long.ini", "[S]\nK=" + std::string(400, '7') + "\n");
    // One of the 260 places goes to the terminating zero, so 259 of the 400 sevens remain.
    EXPECT_EQ(ReadProfileString((m_dir / "long.ini").string(), "S", "K", "").Value.size(), 259u);
}

TEST_F(IniDir, FailedWriteLeavesTheOldFile) {
    const fs::path p = m_dir / "DIDidiVO.ini";
    WriteAll(p, kFile);
    std::string error;
    // No folder to write into.
    EXPECT_FALSE(WriteProfileString((m_dir / "no" / "x.ini").string(), "S", "K", "1", &error));
    EXPECT_NE(error.find("nicht geschrieben"), std::string::npos);
#if defined(__linux__)
    // A write that runs out of room half way (a full disk, here a file-size
    // limit): the old file stays whole and no temporary is left.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process; when it is ignored, the oversized write returns an
    // error that can be reported.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The test text is longer than 64 bytes, so saving it cannot finish. Only the soft limit is
    // lowered, which lets the process raise it again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CIniFile ini;
    ASSERT_EQ(ini.Load(p.string()), CIniFile::ELoad::Ok);
    ini.Set("DIDidiVO", "Background", "0");
    // Still holds the message of the first failure, which would satisfy the check below by itself.
    error.clear();
    const bool saved = ini.Save(p.string(), &error);
    // Limit and signal handler are put back before the checks, so that a failing check can write
    // its report.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("nicht geschrieben"), std::string::npos);
    EXPECT_EQ(ReadAll(p), kFile);
    int files = 0;
    for (const auto& e : fs::directory_iterator(m_dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
#endif
}

} // namespace
