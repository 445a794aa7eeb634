// The committed golden files pin the format: the writer must give the same
// bytes, the reader the same dump, and every truncation of them must be read
// safely and reported as incomplete.
//
// After a deliberate format change: KVGL_WRITE_GOLDEN=1 test_modelfile
// --gtest_filter='KvglGolden.*' rewrites them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "KvglFixture.h"
#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"
#include "tools/kvgl/KvglTool.h"

using namespace kvgltest;

namespace {

// The name is both the trace label and the file stem: "full" stands for full.kvgl and full.json.
// The model comes from a function, so it is built afresh when a test asks for it.
struct Golden {
    const char* name;
    CGLDrawDataEx (*make)();
};
const Golden kGolden[] = {{"full", &FullModel}, {"small", &SmallModel}};

std::string GoldenPath(const char* name, const char* ext) {
    return SourcePath(std::string("tests/modelfile/golden/") + name + ext);
}

// Binary mode keeps line ends as they are, since the dump is compared byte for byte. A file that
// cannot be opened gives an empty string, so the comparison fails instead of throwing.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The report goes into the dump as well, so a change in the problems found shows up as a changed
// dump.
std::string DumpOf(const std::vector<std::uint8_t>& bytes) {
    CGLDrawDataEx m;
    CKvglReport rep;
    CFileIOService::ReadBuffer(bytes.data(), bytes.size(), m, &rep);
    return KvglToJson(m, &rep);
}

} // namespace

TEST(KvglGolden, WriterGivesTheCommittedBytesAndReaderTheCommittedDump) {
    // The variable's presence counts, not its value: an empty value or 0 also rewrites the files.
    const bool update = std::getenv("KVGL_WRITE_GOLDEN") != nullptr;
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.name);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(CFileIOService::WriteBuffer(g.make(), bytes), 1);
        if (update) {
            std::ofstream(GoldenPath(g.name, ".kvgl"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            std::ofstream(GoldenPath(g.name, ".json"), std::ios::binary) << DumpOf(bytes);
            // In update mode nothing is compared and the test passes; a second run without the
            // variable does the checking.
            continue;
        }
        std::vector<std::uint8_t> golden = ReadAll(GoldenPath(g.name, ".kvgl"));
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(bytes, golden);
        // Dumps the committed bytes, not the ones just written, so a change in the writer does not
        // also show up as one in the reader.
        EXPECT_EQ(DumpOf(golden), ReadText(GoldenPath(g.name, ".json")));
    }
}

TEST(KvglGolden, TruncatedAtEveryOffsetIsReadSafelyAndReportedIncomplete) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.name);
        std::vector<std::uint8_t> golden = ReadAll(GoldenPath(g.name, ".kvgl"));
        ASSERT_FALSE(golden.empty());
        CGLDrawDataEx whole;
        ASSERT_EQ(CFileIOService::ReadBuffer(golden.data(), golden.size(), whole), 1);
        std::size_t lastWalls = 0;
        // Stops one byte short of the full length, because the whole file would rightly be
        // reported as complete.
        for (std::size_t n = 0; n < golden.size(); ++n) {
            SCOPED_TRACE(n);
            // A buffer of exactly n bytes, so that ASan sees any read past it.
            std::vector<std::uint8_t> cut(golden.begin(), golden.begin() + static_cast<long>(n));
            CGLDrawDataEx m;
            CKvglReport rep;
            long rc = CFileIOService::ReadBuffer(cut.data(), cut.size(), m, &rep);
            // From 72 bytes on the header is whole and the read returns 1, even when nothing
            // follows it.
            EXPECT_EQ(rc, n < 72 ? 0 : 1);
            EXPECT_FALSE(rep.IsComplete());
            // What could be read is kept, and nothing more than the file holds.
            EXPECT_LE(m.FloorParam().size(), whole.FloorParam().size());
            EXPECT_LE(m.PierData().size(), whole.PierData().size());
            EXPECT_LE(m.FloorNames().size(), whole.FloorNames().size());
            EXPECT_LE(m.VecWindStripe().size(), whole.VecWindStripe().size());
            // A longer prefix must not lose a wall that a shorter one gave, so the count may stay
            // or grow with n but never fall.
            EXPECT_GE(m.PierData().size(), lastWalls);
            lastWalls = m.PierData().size();
        }
    }
}

TEST(KvglGolden, CheckReportsEveryTruncationAsIncomplete) {
    const std::string path = TempPath("truncated.kvgl");
    std::vector<std::uint8_t> golden = ReadAll(GoldenPath("full", ".kvgl"));
    ASSERT_FALSE(golden.empty());
    for (std::size_t n = 0; n < golden.size(); ++n) {
        SCOPED_TRACE(n);
        // The temporary stream closes at the end of the statement, so the n bytes are in the file
        // before the tool opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(golden.data()), static_cast<std::streamsize>(n));
        std::ostringstream out, err;
        int rc = KvglMain({"check", path}, out, err);
        // Without a whole header the tool does not take the file for a model and calls it foreign;
        // from 72 bytes on it is a model with problems.
        if (n < 72) {
            EXPECT_EQ(rc, kKvglForeign);
        } else {
            EXPECT_EQ(rc, kKvglProblems);
            EXPECT_NE(out.str().find("unvollständig"), std::string::npos) << out.str();
        }
    }
    std::remove(path.c_str());
}

TEST(KvglTool, InfoListsHeaderCountsStoreysAndLoadCasesInUtf8) {
    std::ostringstream out, err;
    ASSERT_EQ(KvglMain({"info", GoldenPath("full", ".kvgl")}, out, err), kKvglOk) << err.str();
    const std::string s = out.str();
    // The storey level is expected with a decimal point, so the process must not be left in a
    // locale that writes a comma.
    for (const char* want : {"Formatversion: 20121211", "Kennung: 0xF0E0D0C0", "Geschosse: -1 bis 4",
                             "Geschoss -1: OKD -3.00 m", "Wände: 2", "Brüstungen: 2", "Lastfälle: 1",
                             "2 \"LF 2 „Wind“ €\"", "Projekt: \"Projekt München\"", "Vollständig: ja"})
        EXPECT_NE(s.find(want), std::string::npos) << want << "\n" << s;
}

// The listing is for people: lengths with two decimals in the user's number
// format, while the JSON dump stays the same in every locale.
TEST(KvglTool, InfoWritesLengthsInTheNumberFormatOfTheLocaleAndTheDumpDoesNot) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    std::ostringstream info, dumpDe, dumpC, err;
    const int infoRc = KvglMain({"info", GoldenPath("full", ".kvgl")}, info, err);
    const int dumpRc = KvglMain({"dump", "--json", GoldenPath("full", ".kvgl")}, dumpDe, err);
    // Restored before the first assertion, because a failed ASSERT returns at once and would leave
    // the German locale to the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(infoRc, kKvglOk) << err.str();
    ASSERT_EQ(dumpRc, kKvglOk) << err.str();
    EXPECT_NE(info.str().find("Geschoss -1: OKD -3,00 m"), std::string::npos) << info.str();
    ASSERT_EQ(KvglMain({"dump", "--json", GoldenPath("full", ".kvgl")}, dumpC, err), kKvglOk);
    EXPECT_EQ(dumpDe.str(), dumpC.str());
}

TEST(KvglTool, CheckNamesEachProblem) {
    std::vector<std::uint8_t> b = ReadAll(GoldenPath("small", ".kvgl"));
    // Changes the low byte of the little-endian count at offset 0. The storeys are still read by
    // the span, so the sections behind them stay in place and the appended byte is all that is
    // left over.
    b[0] = 5; // storey count 5 against the span 0..2
    b.push_back(1);
    const std::string path = TempPath("problems.kvgl");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    std::ostringstream out, err;
    EXPECT_EQ(KvglMain({"check", path}, out, err), kKvglProblems);
    EXPECT_NE(out.str().find("2 Probleme"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("nennt 5 Geschosse"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 Bytes nach dem letzten Windstreifen"), std::string::npos) << out.str();
    std::remove(path.c_str());
}
