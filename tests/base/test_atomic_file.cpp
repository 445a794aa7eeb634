// Files written whole or not at all: the target changes only when every byte
// is there, and a failure leaves what was there before.
#include "base/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("korvane_atomic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }

    fs::path m_dir;
};

TEST_F(AtomicFileTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    const fs::path target = m_dir / "out.bin";
    std::ofstream(target) << "old";
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 0, 5};
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target.string(), bytes, &error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(Read(target), std::string("\x01\x02\x03\x00\x05", 5));
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, FailuresLeaveTheOldStateAndNameTheFile) {
    // A missing folder, and a folder standing where the file should go: the
    // rename fails after the bytes were written to the temporary file.
    const fs::path inMissing = m_dir / "missing" / "out.bmp";
    const fs::path isFolder = m_dir / "folder.bmp";
    fs::create_directories(isFolder / "keep");
    for (const fs::path& target : {inMissing, isFolder}) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(target.string(), std::vector<std::uint8_t>(100, 7), &error)) << target;
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        EXPECT_NE(error.find("konnte nicht geschrieben werden"), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(inMissing.parent_path()));
    EXPECT_TRUE(fs::is_directory(isFolder / "keep"));
    EXPECT_EQ(Entries(), 1u); // only the folder: no temporary file left behind
}

TEST_F(AtomicFileTest, UncommittedTemporaryFileGoesAndTheTargetStays) {
    const fs::path target = m_dir / "picture.emf";
    std::ofstream(target) << "previous picture";
    std::string temp;
    {
        CAtomicFile file(target.string());
        ASSERT_TRUE(file.Open());
        temp = file.TempPath();
        EXPECT_EQ(fs::path(temp).parent_path(), m_dir);
        std::ofstream(temp) << "half a pict";
        // a writer that fails here never commits
    }
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(Read(target), "previous picture");
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
