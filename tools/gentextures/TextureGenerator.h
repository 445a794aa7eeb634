#pragma once
// The wall texture bitmaps of the project, made here rather than drawn, so
// anyone can see how they came about and make them again (gentextures).
// Each is 128 x 128 pixels, 24 bits, seamless when repeated: the brick bonds
// and the noise lattices all repeat within the tile.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kTextureSize = 128;

struct TextureSpec {
    int resourceId;       // the bitmap's resource number
    const char* fileName; // under resources/textures/
    const char* look;     // what it shows
};

// 123 red brick bond, 124 light concrete, 2811 grey brick bond, 2814 darker
// grey concrete.
const std::vector<TextureSpec>& TextureSpecs();

// RGB pixels (3 bytes per pixel, red first), rows from the bottom row up as a
// bitmap stores them; empty for an unknown id.
std::vector<std::uint8_t> GenerateTexture(int resourceId);

// A Windows bitmap file: 14-byte file header, 40-byte BITMAPINFOHEADER (no
// compression, 24 bits per pixel), rows bottom-up padded to 4 bytes, each
// pixel blue, green, red. rgb as GenerateTexture gives it.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<std::uint8_t>& rgb);
