#include "base/AtomicFile.h"

#include "base/Text1252.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string FileNotWrittenMessage(const std::string& path) {
    return Utf8ToCp1252("Die Datei \"") + path +
           Utf8ToCp1252("\" konnte nicht geschrieben werden; eine vorhandene Datei dieses Namens "
                        "bleibt unverändert.");
}

CAtomicFile::CAtomicFile(std::string target) : m_target(std::move(target)) {}

CAtomicFile::~CAtomicFile() {
    if (!m_committed) {
        Discard();
    }
}

bool CAtomicFile::Open() {
    Discard();
    if (m_target.empty() || m_target.back() == '/') {
        return false;
    }
    // A hidden name in the same folder: the rename stays on one file system.
    std::string pattern = FolderOf(m_target) + "/." + NameOf(m_target) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp makes the file readable by the owner only; the finished file
    // gets what a plain fopen would have given it.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    m_temp = buffer.data();
    return true;
}

bool CAtomicFile::Commit() {
    if (m_temp.empty()) {
        return false;
    }
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Discard();
        return false;
    }
    m_temp.clear();
    m_committed = true;
    return true;
}

void CAtomicFile::Discard() {
    if (!m_temp.empty()) {
        unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* error) {
    CAtomicFile file(path);
    bool ok = file.Open();
    if (ok) {
        std::FILE* f = std::fopen(file.TempPath().c_str(), "wb");
        ok = f != nullptr;
        if (ok) {
            ok = size == 0 || std::fwrite(data, 1, size, f) == size;
            ok = std::fflush(f) == 0 && ok;
            ok = fsync(fileno(f)) == 0 && ok;
            ok = std::fclose(f) == 0 && ok;
        }
        ok = ok && file.Commit();
    }
    if (!ok && error != nullptr) {
        *error = FileNotWrittenMessage(path);
    }
    return ok;
}

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}
