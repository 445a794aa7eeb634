// Opening a model file in the desktop program: a file that holds a number
// that is not finite is shown without that element and with a warning, and a
// file larger than the memory the machine has is not opened, with a message,
// instead of ending the program with std::bad_alloc.
#include "app/ModelLoad.h"
#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "modelfile/FileIOService.h"
#include "samples/SampleBuildings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string TempFile(const std::string& name) {
    return ::testing::TempDir() + "korvane_app_" + std::to_string(::getpid()) + "_" + name;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}

TEST(ModelLoad, ANumberThatIsNotFiniteIsLeftOutWithAWarning) {
    CGLDrawDataEx office;
    ASSERT_TRUE(BuildSample("office", office));
    CGLPoly3D outline = office.PlateData()[0].OuterPoly();
    outline[1].x = 8765.25;
    office.PlateData()[0].SetOuterPoly(outline);
    std::vector<std::uint8_t> b;
    ASSERT_EQ(CFileIOService::WriteBuffer(office, b), 1);
    const double marker = 8765.25, nan = std::numeric_limits<double>::quiet_NaN();
    std::size_t at = 0;
    for (std::size_t i = 0; i + 8 <= b.size(); ++i)
        if (std::memcmp(&b[i], &marker, 8) == 0)
            at = i;
    ASSERT_GT(at, 0u);
    std::memcpy(&b[at], &nan, 8);
    const std::string path = TempFile("nan.kvgl");
    Write(path, b);

    CGLDrawDataEx model;
    const CModelLoadResult r = LoadModelFile(path, model);
    std::remove(path.c_str());
    EXPECT_EQ(r.Status, EModelLoad::LoadedIncomplete);
    EXPECT_EQ(r.ReaderResult, 1);
    EXPECT_EQ(r.MessageType & 0xF0u, unsigned(MB_ICONWARNING));
    const std::string text = Cp1252ToUtf8(r.Message);
    EXPECT_NE(text.find("beschädigt"), std::string::npos) << text;
    EXPECT_NE(text.find("keine endliche Zahl"), std::string::npos) << text;
    EXPECT_EQ(model.PlateData().size(), office.PlateData().size() - 1);
}

TEST(ModelLoad, AFileLargerThanTheMemoryIsNotOpened) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the address sanitizer do not go together";
#else
    // A sound file of 1 GB: one wall whose outline holds 44 million points
    // (zeros on disk, a sparse file). The reader's bound allows it; a process
    // with some 300 MB of address space to spare cannot hold it.
    CGLDrawDataEx m;
    m.SetPrgKey(30745);
    m.SetFloorLower(0);
    m.SetFloorUpper(0);
    m.FloorParam().push_back(CGLFloorParam{0, 0.0, 3.0, 0.25});
    CGLPierData w(0, 1);
    w.AppendPoly(CGLPoly3D{{0, 0, 0}});
    m.PierData().push_back(w);
    std::vector<std::uint8_t> b;
    ASSERT_EQ(CFileIOService::WriteBuffer(m, b), 1);
    const std::size_t count = 72 + 32 + 20, size = std::size_t{1} << 30;
    const std::uint32_t points = static_cast<std::uint32_t>((size - count - 4) / 24);
    std::memcpy(&b[count], &points, 4);
    b.resize(count + 4);
    const std::string path = TempFile("large.kvgl");
    Write(path, b);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        long vmKb = 0;
        if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "VmSize: %ld kB", &vmKb) == 1)
                    break;
            std::fclose(f);
        }
        rlimit lim{};
        lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(vmKb + 300 * 1024) * 1024;
        int code = 3;
        if (vmKb > 0 && ::setrlimit(RLIMIT_AS, &lim) == 0) {
            try {
                CGLDrawDataEx model;
                const CModelLoadResult r = LoadModelFile(path, model);
                code = r.Status == EModelLoad::CannotOpen ? 0 : 1;
                const std::string text = Cp1252ToUtf8(r.Message);
                (void)!::write(fds[1], text.data(), text.size());
            } catch (...) {
                code = 2; // it left LoadModelFile
            }
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::remove(path.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("ist zu groß"), std::string::npos) << text;
#endif
}

} // namespace
