// The service's checks on a file named by its path, before it is read.
#include "modelfile/FileIOService.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/InputFile.h"
#include "base/Text1252.h"

#include <fcntl.h>
#include <unistd.h>

std::string CFileIOService::WhyNotReadable(const std::string& path, const std::string& shownName) {
    // The quotation marks are Windows-1252 bytes, as is the whole message. shownName is inserted
    // unconverted and so must already be in that encoding; the literals with umlauts go through
    // Utf8ToCp1252.
    const std::string quoted = "\x84" + shownName + "\x93";
    switch (ClassifyInput(path)) {
    case EInputKind::Missing:
        return "Die Datei " + quoted + " gibt es nicht.";
    case EInputKind::Directory:
        return quoted + " ist ein Ordner, keine Datei.";
    case EInputKind::Device:
        return quoted + Utf8ToCp1252(" ist ein Gerät, keine Datei.");
    case EInputKind::NamedPipe:
        return quoted + " ist eine benannte Pipe (FIFO), keine Datei.";
    case EInputKind::Other:
        return quoted + Utf8ToCp1252(" ist keine gewöhnliche Datei.");
    // Returns before the trial open below; reading the stream is left to the caller.
    case EInputKind::Stream:
        return {};
    case EInputKind::Regular:
        break;
    }
    // Without blocking: the name may have become a FIFO since it was looked at.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The system's text comes in the locale's encoding, UTF-8 here.
        const std::string reason = std::strerror(errno);
        return "Die Datei " + quoted + Utf8ToCp1252(" lässt sich nicht öffnen (" + reason + ").");
    }
    ::close(fd);
    return {};
}

bool CFileIOService::HasModelKey(const std::uint8_t* data, std::size_t size) {
    // The key occupies bytes 16 to 19, so 20 bytes are the least that can be judged.
    if (size < 20) {
        return false;
    }
    // Each byte is widened before its shift, which keeps the shift by 24 unsigned. The bytes C0 D0
    // E0 F0 give 0xF0E0D0C0.
    const std::uint32_t key = std::uint32_t{data[16]} | (std::uint32_t{data[17]} << 8) |
                              (std::uint32_t{data[18]} << 16) | (std::uint32_t{data[19]} << 24);
    return key == kKey || key == 0;
}

bool CFileIOService::HasModelKey(const std::string& path) {
    // Checked before fopen, which would wait for a writer on a named pipe.
    if (ClassifyInput(path) != EInputKind::Regular) {
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::uint8_t head[20] = {};
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    if (!whole) {
        return false;
    }
    // The key at byte 16 of the header, little-endian.
    return HasModelKey(head, sizeof head);
}

bool CFileIOService::IsModelFile(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "a.b/model" has no extension
    // and is judged by its key.
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos) {
        std::string ext = path.substr(dot);
        for (char& c : ext) {
            // tolower is undefined for negative values other than EOF, which plain char can yield
            // for bytes from 0x80 up.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The name alone decides here, without opening the file, so a missing or damaged ".kvgl"
        // file also counts as a model file.
        if (ext == ".kvgl") {
            return true;
        }
    }
    return HasModelKey(path);
}
