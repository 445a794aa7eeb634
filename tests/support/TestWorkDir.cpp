// Linked into every test program: the process works in a folder of its own
// under the system's temporary folder, removed at exit. Whatever a test, or
// a view it makes, writes into the working directory (the view settings file
// DIDidiVO.ini goes there when no settings directory is set) then never lands
// in the build tree or meets the files of a test running beside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

class CTestWorkDir {
public:
    CTestWorkDir() {
        namespace fs = std::filesystem;
        std::error_code ec;
        m_previous = fs::current_path(ec);
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            return;
        }
#if defined(__unix__) || defined(__APPLE__)
        const std::string tag = std::to_string(static_cast<long>(getpid()));
#else
        const std::string tag = std::to_string(reinterpret_cast<std::uintptr_t>(this));
#endif
        for (int i = 0; i < 100; ++i) {
            const fs::path dir = base / ("korvane-test-" + tag + "-" + std::to_string(i));
            if (fs::create_directory(dir, ec) && !ec) {
                fs::current_path(dir, ec);
                if (!ec) {
                    m_dir = dir;
                }
                return;
            }
        }
    }
    ~CTestWorkDir() {
        if (m_dir.empty()) {
            return;
        }
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_dir, ec);
    }
    CTestWorkDir(const CTestWorkDir&) = delete;
    CTestWorkDir& operator=(const CTestWorkDir&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_dir;
};

const CTestWorkDir g_workDir;

} // namespace
