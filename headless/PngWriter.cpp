/*
 * Encodes 8-bit RGB or RGBA pixels as PNG through libpng's simplified API and writes the result to
 * a path. The RGBA and RGB entry points differ only in channel count and share one checked path:
 * validate, encode in memory, then replace the file. The opaque variant first repacks its RGBA
 * input without alpha and continues as RGB. Nothing is written unless encoding has succeeded.
 */
#include "headless/PngWriter.h"

#include "base/AtomicFile.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The PNG file in memory; empty when libpng refuses the picture.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* pixels, std::size_t rowStride,
                                    int channels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const auto stride = static_cast<png_int_32>(rowStride);
    // Into room for the largest file the picture can make: compressed once.
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    // In and out: libpng takes the buffer's capacity here and leaves the number of bytes the PNG
    // really needs.
    png_alloc_size_t size = out.size();
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr) && size > 0 &&
        size <= out.size()) {
        // Cuts the worst-case buffer down to the bytes written, since the caller writes the
        // vector's full size to the file.
        out.resize(size);
        png_image_free(&image);
        return out;
    }
    out.clear();
    // Else first the size it will take, then the bytes.
    size = 0;
    // With a null buffer libpng only reports the size, at the price of compressing the picture
    // twice on this path.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr) && size > 0) {
        out.resize(size);
        if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) {
            out.clear();
        } else {
            out.resize(size);
        }
    }
    png_image_free(&image);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* pixels,
              std::size_t rowStride, int channels, std::string* why) {
    if (width <= 0 || height <= 0 || pixels == nullptr || path.empty()) {
        if (why != nullptr)
            *why = std::strerror(EINVAL);
        return false;
    }
    // Bytes in a row without padding: width 5 needs 15 for RGB and 20 for RGBA. A stride of 0
    // stands for exactly this.
    const std::size_t minStride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (rowStride == 0)
        rowStride = minStride;
    // A shorter stride would make rows overlap; a larger one than 0x7fffffff would not survive the
    // cast to libpng's signed 32-bit stride, where a negative value means bottom-up rows.
    if (rowStride < minStride || rowStride > 0x7fffffffu) {
        if (why != nullptr)
            *why = std::strerror(EINVAL);
        return false;
    }
    const std::vector<std::uint8_t> bytes = EncodePng(width, height, pixels, rowStride, channels);
    // The encoder gives no reason for an empty result, so every encoding failure is reported as
    // ENOMEM.
    if (bytes.empty()) {
        if (why != nullptr)
            *why = std::strerror(ENOMEM);
        return false;
    }
    return WriteFileReplacing(path, bytes.data(), bytes.size(), why);
}

} // namespace

bool WritePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba,
                  std::size_t rowStride, std::string* why) {
    return WritePng(path, width, height, rgba, rowStride, 4, why);
}

bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::size_t rowStride, std::string* why) {
    return WritePng(path, width, height, rgb, rowStride, 3, why);
}

bool WritePngOpaque(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::size_t rowStride, std::string* why) {
    // Checked here as well because the repacking below reads the pixels before the shared checks
    // run; an empty path is left to those.
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        if (why != nullptr)
            *why = std::strerror(EINVAL);
        return false;
    }
    const std::size_t w = static_cast<std::size_t>(width);
    if (rowStride == 0)
        rowStride = w * 4;
    if (rowStride < w * 4) {
        if (why != nullptr)
            *why = std::strerror(EINVAL);
        return false;
    }
    std::vector<std::uint8_t> rgb(w * 3 * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        // Source rows advance by the caller's stride, target rows are packed. At width 5 with a
        // stride of 24, row 1 is read from byte 24 and written at byte 15.
        const std::uint8_t* src = rgba + y * rowStride;
        std::uint8_t* dst = rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    // Stride 0 fits because the repacked rows have no gaps.
    return WritePngRgb(path, width, height, rgb.data(), 0, why);
}
