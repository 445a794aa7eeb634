/*
 * Replaces a file by filling a temporary neighbour and renaming it over the target.
 * WriteFileReplacing does this in one call for bytes in memory, and both WriteFileAtomic forms end
 * in it, turning its short reason into a German sentence. CAtomicFile spreads the steps over
 * calls: Open, then a writer that fills TempPath, then Commit. A non-empty m_temp there means a
 * temporary file still waits to be renamed or removed.
 */
#include "base/AtomicFile.h"

#include "base/Text1252.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(std::string* why, int error) {
    if (why != nullptr) {
        *why = std::strerror(error);
    }
    return false;
}

// The folder part of path with its trailing slash ("" for the working folder).
std::string FolderWithSlash(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

bool WriteFileReplacing(const std::string& path, const std::uint8_t* data, std::size_t size,
                        std::string* why) {
    // An empty path or one ending in a slash, such as "out/", names no file to replace.
    if (path.empty() || NameOf(path).empty()) {
        return Fail(why, EISDIR);
    }
    // Hidden and short enough for any name the target may have: at most 64
    // bytes of the target's name, then the process and a counter.
    const std::string stem = FolderWithSlash(path) + "." + NameOf(path).substr(0, 64) + "." +
                             std::to_string(static_cast<long>(::getpid())) + ".";
    std::string temp;
    int fd = -1;
    // O_EXCL refuses a name that already exists, such as a leftover of an earlier process with the
    // same number, so the counter moves on; any other error ends the search at once.
    for (int n = 0; n < 100 && fd < 0; ++n) {
        temp = stem + std::to_string(n) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return Fail(why, errno);
        }
    }
    if (fd < 0) {
        return Fail(why, EEXIST);
    }
    int error = 0;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Not fatal: the picture is worth more than its old permissions.
        (void)::fchmod(fd, old.st_mode & 07777);
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked, so done marks where the next call goes on. An
    // interrupted call is repeated, and a result of 0 counts as an error so that the loop cannot
    // spin.
    while (done < size && error == 0) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0) {
            error = EIO;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // Runs after a failure too, so the descriptor is not leaked; the earlier error stays the one
    // reported.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return Fail(why, error);
    }
    return true;
}

std::string FileNotWrittenMessage(const std::string& path, const std::string& reason) {
    return Utf8ToCp1252("Die Datei \"") + path + Utf8ToCp1252("\" konnte nicht geschrieben werden") +
           (reason.empty() ? std::string() : " (" + Utf8ToCp1252(reason) + ")") +
           Utf8ToCp1252("; eine vorhandene Datei dieses Namens bleibt unverändert.");
}

CAtomicFile::CAtomicFile(std::string target) : m_target(std::move(target)) {}

CAtomicFile::~CAtomicFile() {
    if (!m_committed) {
        Discard();
    }
}

bool CAtomicFile::Open() {
    // A second Open would otherwise forget the name of the first temporary file and leave it
    // behind.
    Discard();
    if (m_target.empty() || m_target.back() == '/') {
        return false;
    }
    // A hidden name in the same folder: the rename stays on one file system.
    std::string pattern = FolderWithSlash(m_target) + "." + NameOf(m_target) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp makes the file readable by the owner only; the finished file
    // gets what a plain fopen would have given it.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so this puts it back; a mask of 022 gives 0644.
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
    std::string why;
    const bool ok = WriteFileReplacing(path, static_cast<const std::uint8_t*>(data), size, &why);
    if (!ok && error != nullptr) {
        *error = FileNotWrittenMessage(path, why);
    }
    return ok;
}

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}
