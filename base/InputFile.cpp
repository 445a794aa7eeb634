/*
 * Sorts input paths by what they name without opening them, and reads streams into memory up to a
 * limit. ClassifyInput comes first: its Stream answer tells a caller to use ReadWholeStream, which
 * itself does not check the kind and would block on a FIFO without a writer.
 */
#include "base/InputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// /dev/fd/N and /proc/self/fd/N of a pipe link to "pipe:[inode]"; /dev/stdin
// reaches it over one more link.
bool IsAnonymousPipe(const std::string& path) {
    std::string at = path;
    // The bound ends the walk when links point at each other in a circle.
    for (int hop = 0; hop < 8; ++hop) {
        char target[4096];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        // The path is no link, so the chain ends without a pipe; a FIFO given by its own name
        // leaves here.
        if (n <= 0)
            return false;
        // readlink does not terminate what it writes; the size passed above leaves room for this
        // byte.
        target[n] = '\0';
        if (std::strncmp(target, "pipe:", 5) == 0)
            return true;
        if (target[0] == '/') {
            at = target;
        } else {
            // A relative target counts from the link's folder: "/a/in" linking to "out" continues
            // at "/a/out".
            const std::size_t slash = at.rfind('/');
            at = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + target;
        }
    }
    return false;
}

} // namespace

EInputKind ClassifyInput(const std::string& path) {
    if (path == "-")
        return EInputKind::Stream;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return EInputKind::Missing;
    if (S_ISREG(st.st_mode))
        return EInputKind::Regular;
    if (S_ISDIR(st.st_mode))
        return EInputKind::Directory;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return EInputKind::Device;
    if (S_ISFIFO(st.st_mode))
        return IsAnonymousPipe(path) ? EInputKind::Stream : EInputKind::NamedPipe;
    return EInputKind::Other;
}

bool ReadWholeStream(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                     std::string* why, bool* tooLarge) {
    bytes.clear();
    if (tooLarge != nullptr)
        *tooLarge = false;
    const bool stdinput = path == "-";
    const int fd = stdinput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why != nullptr)
            *why = std::strerror(errno);
        return false;
    }
    bool ok = true;
    std::uint8_t piece[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (why != nullptr)
                *why = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // Checked before the insert, so bytes never holds more than maxBytes.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            if (tooLarge != nullptr)
                *tooLarge = true;
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), piece, piece + n);
    }
    // Standard input belongs to the whole process and stays open.
    if (!stdinput)
        ::close(fd);
    if (!ok) {
        bytes.clear();
        // clear alone would keep the capacity, which can be large after an oversized stream.
        bytes.shrink_to_fit();
    }
    return ok;
}
