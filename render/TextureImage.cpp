// Decoder of Windows device-independent bitmaps into RGBA texture images.

#include "render/TextureImage.h"

#include <cstring>
#include <limits>
#include <utility>

namespace {

// Turns an uncompressed bitmap held in memory into tightly packed RGBA bytes. The little-endian
// readers pull the header fields out byte by byte, so neither alignment nor host byte order
// matters. The decoder then settles where palette and pixels start, checks both against the buffer
// size, and only after that reads pixels. The result is built in a local buffer and moved into the
// image at the end, so a rejected bitmap leaves the image untouched.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Copies the bits rather than casting the value, so FF FF FF FF reads as -1.
std::int32_t S32(const std::uint8_t* p) {
    const std::uint32_t u = U32(p);
    std::int32_t s;
    std::memcpy(&s, &u, sizeof s);
    return s;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;

} // namespace

bool LoadBitmapImageFromMemory(const std::uint8_t* data, std::size_t size, CTextureImage& image) {
    if (data == nullptr)
        return false;
    std::size_t headerAt = 0;
    std::size_t pixelsAt = 0; // 0: right after header and palette
    if (size >= kFileHeaderSize && data[0] == 'B' && data[1] == 'M') {
        headerAt = kFileHeaderSize;
        pixelsAt = U32(data + 10);
    }
    if (size < headerAt + kInfoHeaderSize)
        return false;
    const std::uint8_t* h = data + headerAt;
    const std::uint32_t headerSize = U32(h + 0);
    const std::int32_t width = S32(h + 4);
    const std::int32_t height = S32(h + 8);
    const std::uint16_t bitCount = U16(h + 14);
    const std::uint32_t compression = U32(h + 16);
    const std::uint32_t clrUsed = U32(h + 32);
    // Negative heights, which mark top-down bitmaps, stop here; the rows that remain are stored
    // bottom-up and are copied without flipping.
    if (headerSize < kInfoHeaderSize || height < 1 || width < 1 || compression != 0)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;

    // Palette of the indexed depths: clrUsed entries (or all 2^bits) of B, G, R, reserved.
    std::size_t paletteEntries = 0;
    if (bitCount <= 8) {
        // A count of 0 means the full table, e.g. 256 entries at 8 bits; a larger count than the
        // depth can index is rejected.
        paletteEntries = clrUsed != 0 ? clrUsed : (std::size_t{1} << bitCount);
        if (paletteEntries > (std::size_t{1} << bitCount))
            return false;
    }
    const std::size_t paletteAt = headerAt + headerSize;
    // The first test must come first: it keeps the unsigned subtraction from wrapping.
    if (paletteAt > size || (size - paletteAt) / 4 < paletteEntries)
        return false;
    if (pixelsAt == 0)
        pixelsAt = paletteAt + paletteEntries * 4;

    // Rows are padded to a multiple of 4 bytes. The header must not promise
    // more rows than the data holds: check before reading any pixel.
    const auto w = static_cast<std::uint64_t>(width);
    const auto hgt = static_cast<std::uint64_t>(height);
    // Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, giving 3
    // words or 12 bytes, 3 of them padding.
    const std::uint64_t rowBytes = ((w * bitCount + 31) / 32) * 4;
    // Dividing the remaining bytes avoids a product of rows and row size that could overflow.
    if (pixelsAt > size || rowBytes == 0 || (size - pixelsAt) / rowBytes < hgt)
        return false;
    if (w * hgt > std::numeric_limits<std::size_t>::max() / 4)
        return false;

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * hgt * 4));
    const std::uint8_t* palette = data + paletteAt;
    for (std::uint64_t y = 0; y < hgt; ++y) {
        const std::uint8_t* row = data + pixelsAt + y * rowBytes;
        std::uint8_t* out = rgba.data() + y * w * 4;
        for (std::uint64_t x = 0; x < w; ++x, out += 4) {
            if (bitCount == 24 || bitCount == 32) {
                const std::uint8_t* px = row + x * (bitCount / 8);
                out[0] = px[2];
                out[1] = px[1];
                out[2] = px[0];
            } else {
                const std::uint64_t bit = x * bitCount;
                // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 gets shift 4 and
                // pixel 1 shift 0.
                const unsigned shift = static_cast<unsigned>(8 - bitCount - (bit % 8));
                const unsigned index = (row[bit / 8] >> shift) & ((1U << bitCount) - 1U);
                if (index < paletteEntries) {
                    out[0] = palette[index * 4 + 2];
                    out[1] = palette[index * 4 + 1];
                    out[2] = palette[index * 4 + 0];
                } else {
                    // An index beyond a shortened palette becomes black instead of reading past
                    // the table.
                    out[0] = out[1] = out[2] = 0;
                }
            }
            // Always opaque; the fourth byte of a 32-bit pixel is ignored.
            out[3] = 255;
        }
    }
    image.Pixels = std::move(rgba);
    image.Width = width;
    image.Height = height;
    ++image.Revision;
    return true;
}

bool LoadBitmapImage(unsigned resourceId, CTextureImage& image) {
    const std::vector<std::uint8_t>* bytes = FindBitmapResource(resourceId);
    if (bytes == nullptr)
        return false;
    return LoadBitmapImageFromMemory(bytes->data(), bytes->size(), image);
}
