#pragma once
// Texture images of the renderer and the bitmap decoder that fills them.
//
// The wall textures ship as Windows device-independent bitmaps (ids 123, 124,
// 2811, 2814 under resources/textures/), compiled into the library, so no file
// has to be found at run time.

#include <cstddef>
#include <cstdint>
#include <vector>

// One RGBA image, 8 bits a channel, rows bottom-up as OpenGL expects.
struct CTextureImage {
    std::vector<std::uint8_t> Pixels; // Width * Height * 4 bytes, or empty
    int Width = 0;
    int Height = 0;
    int Number = 0;        // image number 1..5 within the renderer
    unsigned Revision = 0; // bumped whenever the pixels are replaced

    bool IsEmpty() const { return Pixels.empty(); }
};

// Decodes the bitmap resource with this number into the image. False (image
// left as it was) when the resource does not exist or cannot be decoded.
bool LoadBitmapImage(unsigned resourceId, CTextureImage& image);

// The decoder itself, for a bitmap in memory: either a whole .bmp file
// ("BM" file header, then the info header) or a bare device-independent bitmap
// starting with its 40-byte info header. Rejects a height or width below 1, a
// compression other than none, a bit depth other than 1, 4, 8, 24 or 32, and
// a header that promises more pixel (or palette) bytes than the data holds.
bool LoadBitmapImageFromMemory(const std::uint8_t* data, std::size_t size, CTextureImage& image);

// The compiled-in bitmap with this resource number, or nullptr.
const std::vector<std::uint8_t>* FindBitmapResource(unsigned resourceId);
