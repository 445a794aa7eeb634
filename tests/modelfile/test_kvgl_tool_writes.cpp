// kvgl samples on a disk that fills up: every model file it could not write
// completely keeps its old content, and no half-written file is left beside it.
#include "tools/kvgl/KvglTool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(KvglSamplesFault, AFullDiskLeavesTheOldFilesAsTheyWere) {
    const fs::path dir = fs::temp_directory_path() / ("korvane_kvgl_full_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"office.kvgl", "residential.kvgl", "school.kvgl"})
        std::ofstream(dir / name, std::ios::binary) << "alt " << name;

    // The process may write no file larger than 8 KiB: the samples are some
    // 30 KiB each. The signal that the limit raises would end the test.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::ostringstream out, err;
    const int rc = KvglMain({"samples", dir.string()}, out, err);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(rc, kKvglWriteError);
    EXPECT_NE(err.str().find("wurde nicht geschrieben"), std::string::npos) << err.str();
    std::size_t entries = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        ++entries;
        EXPECT_EQ(Read(e.path()), "alt " + e.path().filename().string());
    }
    EXPECT_EQ(entries, 3u);

    // With room on the disk the same call replaces them with complete models.
    std::ostringstream out2, err2;
    EXPECT_EQ(KvglMain({"samples", dir.string()}, out2, err2), kKvglOk) << err2.str();
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_GT(fs::file_size(e.path()), 10000u) << e.path();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
