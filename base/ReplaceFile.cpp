#include "base/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string* why, int error) {
    if (why != nullptr) {
        *why = std::strerror(error);
    }
    return false;
}

// The folder part of path with its trailing slash ("" for the working folder).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool WriteFileReplacing(const std::string& path, const std::uint8_t* data, std::size_t size,
                        std::string* why) {
    if (path.empty() || NameOf(path).empty()) {
        return Fail(why, EISDIR);
    }
    // Hidden and short enough for any name the target may have: at most 64
    // bytes of the target's name, then the process and a counter.
    const std::string stem = FolderOf(path) + "." + NameOf(path).substr(0, 64) + "." +
                             std::to_string(static_cast<long>(::getpid())) + ".";
    std::string temp;
    int fd = -1;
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
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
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
