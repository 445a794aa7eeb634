/*
 * Turns top-down RGBA pixels into a 24-bit bitmap and stores it on disk. The encoder builds the
 * whole file in one buffer, headers first and then the rows, with two little-endian helpers
 * filling the header fields. An empty buffer is its only failure signal, and the writer tests for
 * it before touching the file.
 */
#include "headless/BmpWriter.h"

#include "base/AtomicFile.h"

#include <cerrno>
#include <cstring>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // At the largest size, 32768 by 32768, the file takes 3221225472 + 54 bytes, which still fits
    // the header's unsigned 32-bit size fields.
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    // Rounds up to a multiple of four: width 5 gives 15 bytes, 15 + 3 = 18, masked to 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    // The zero fill also supplies the row padding and the header fields not set below.
    std::vector<std::uint8_t> out(54 + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(width));
    Put32(out, 22, static_cast<std::uint32_t>(height));
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 30, 0);
    Put32(out, 34, static_cast<std::uint32_t>(imageSize));
    Put32(out, 38, 2835);
    Put32(out, 42, 2835);
    for (int y = 0; y < height; ++y) {
        // File row 0 is the bottom row of the picture.
        const std::size_t src =
            static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
        std::size_t dst = 54 + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = src + static_cast<std::size_t>(x) * 4;
            // Bitmaps store blue, green, red; alpha is dropped.
            out[dst++] = rgba[p + 2];
            out[dst++] = rgba[p + 1];
            out[dst++] = rgba[p];
        }
    }
    return out;
}

bool WriteBmp24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                std::string* why) {
    const std::vector<std::uint8_t> bytes = EncodeBmp24(width, height, rgba);
    if (bytes.empty()) {
        if (why != nullptr) {
            *why = std::strerror(EINVAL);
        }
        return false;
    }
    return WriteFileReplacing(path, bytes.data(), bytes.size(), why);
}
