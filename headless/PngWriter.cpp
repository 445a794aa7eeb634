#include "headless/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* pixels,
              std::size_t rowStride, int channels) {
    if (width <= 0 || height <= 0 || pixels == nullptr || path.empty())
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const std::size_t minStride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (rowStride == 0)
        rowStride = minStride;
    if (rowStride < minStride || rowStride > 0x7fffffffu)
        return false;
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, pixels, static_cast<png_int_32>(rowStride), nullptr);
    png_image_free(&image);
    if (!ok) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WritePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba,
                  std::size_t rowStride) {
    return WritePng(path, width, height, rgba, rowStride, 4);
}

bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::size_t rowStride) {
    return WritePng(path, width, height, rgb, rowStride, 3);
}

bool WritePngOpaque(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::size_t rowStride) {
    if (width <= 0 || height <= 0 || rgba == nullptr)
        return false;
    const std::size_t w = static_cast<std::size_t>(width);
    if (rowStride == 0)
        rowStride = w * 4;
    if (rowStride < w * 4)
        return false;
    std::vector<std::uint8_t> rgb(w * 3 * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t* src = rgba + y * rowStride;
        std::uint8_t* dst = rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return WritePngRgb(path, width, height, rgb.data());
}
