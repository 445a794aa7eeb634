// The service's checks on a file named by its path, before it is read.
#include "modelfile/FileIOService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Text1252.h"

std::string CFileIOService::WhyNotReadable(const std::string& path, const std::string& shownName) {
    const std::string quoted = "\x84" + shownName + "\x93";
    std::error_code ec;
    const std::filesystem::path fsPath(path);
    if (!std::filesystem::exists(fsPath, ec)) {
        return "Die Datei " + quoted + " gibt es nicht.";
    }
    if (std::filesystem::is_directory(fsPath, ec)) {
        return quoted + " ist ein Ordner, keine Datei.";
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        // The system's text comes in the locale's encoding, UTF-8 here.
        const std::string reason = std::strerror(errno);
        return "Die Datei " + quoted + Utf8ToCp1252(" lässt sich nicht öffnen (" + reason + ").");
    }
    std::fclose(f);
    return {};
}

bool CFileIOService::HasModelKey(const std::string& path) {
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
    const std::uint32_t key = std::uint32_t{head[16]} | (std::uint32_t{head[17]} << 8) |
                              (std::uint32_t{head[18]} << 16) | (std::uint32_t{head[19]} << 24);
    return key == kKey || key == 0;
}
