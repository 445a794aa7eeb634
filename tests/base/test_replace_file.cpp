// A file written whole or not at all: the old file survives a failed write,
// and nothing is left beside it.
#include "base/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// All tests of one process use the same folder name, so each depends on TearDown to empty it:
// Entries() counts from zero only then. The process id keeps parallel runs apart.
class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("korvane_replace_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The overload with an error code reports a failed removal there instead of throwing.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    bool Write(const fs::path& p, const std::string& text, std::string* why = nullptr) {
        return WriteFileReplacing(p.string(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                  why);
    }
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    fs::path m_dir;
};

TEST_F(ReplaceFileTest, ReplacesTheOldFileAndKeepsItsPermissions) {
    const fs::path p = m_dir / "bild.png";
    ASSERT_TRUE(Write(p, "alt"));
    // Owner-only rights usually differ from what a new file gets, so a replacement that took over
    // nothing but the name would show below.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Write(p, "neu und länger"));
    EXPECT_EQ(Read(p), "neu und länger");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplaceFileTest, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTrace) {
    const fs::path p = m_dir / "bild.png";
    ASSERT_TRUE(Write(p, "alt"));
    // The disk is full after 4 KiB (the size limit of the process stands in
    // for it); the signal it raises would end the test.
    const std::string big(64 * 1024, 'x');
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    const bool written = Write(p, big, &why);
    // Put back before the file is read and the checks run, so that they work under the normal
    // limits.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    // The reason is the bare system text of the write error: with the signal ignored, a write
    // beyond the limit fails with EFBIG.
    EXPECT_EQ(why, std::strerror(EFBIG));
    EXPECT_EQ(Read(p), "alt");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplaceFileTest, APathWithoutAFileNameIsRefused) {
    std::string why;
    // The trailing slash leaves an empty file name. Null data go with size 0, so there is nothing
    // to read through the pointer.
    EXPECT_FALSE(WriteFileReplacing(m_dir.string() + "/", nullptr, 0, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Entries(), 0u);
}

} // namespace
