#include "TextureGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int N = kTextureSize;

// Deterministic hash noise (the same bytes on every machine and compiler;
// the standard distributions are not specified that tightly).
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    std::uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Uniform in [0, 1).
double Random(int a, int b, std::uint32_t seed) {
    return static_cast<double>(Hash(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), seed) >>
                               8) /
           16777216.0;
}

// Value noise on a lattice of cell pixels that wraps at the tile's edge,
// smoothly interpolated; result in [0, 1).
double TileNoise(double x, double y, int cell, std::uint32_t seed) {
    const int period = N / cell;
    const double fx = x / cell;
    const double fy = y / cell;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0;
    const double ty = fy - y0;
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const auto at = [&](int ix, int iy) { return Random(wrap(ix), wrap(iy), seed); };
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Several octaves, centred on 0 (about -0.5 .. 0.5).
double Fractal(double x, double y, std::uint32_t seed) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int cell = 32; cell >= 2; cell /= 2) {
        sum += weight * TileNoise(x, y, cell, seed + static_cast<std::uint32_t>(cell));
        total += weight;
        weight *= 0.6;
    }
    return sum / total - 0.5;
}

struct Rgb {
    double r, g, b;
};

std::uint8_t ToByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void Put(std::vector<std::uint8_t>& pixels, int x, int y, const Rgb& c) {
    const std::size_t i = (static_cast<std::size_t>(y) * N + static_cast<std::size_t>(x)) * 3;
    pixels[i] = ToByte(c.r);
    pixels[i + 1] = ToByte(c.g);
    pixels[i + 2] = ToByte(c.b);
}

Rgb Scale(const Rgb& c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Running bond of thin-format bricks: two bricks along the tile (0.5 m, one
// brick with its head joint every 0.25 m) and eight courses up (0.52 m, a
// 52 mm brick on a 12 mm bed joint), each course shifted by half a brick.
// About 4 mm a pixel: bricks 61 x 13 pixels, joints 3 pixels.
struct BrickLook {
    std::uint32_t seed;
    Rgb brick;          // mean brick colour
    double hueSpread;   // how much the bricks differ in colour from one another
    double shadeSpread; // and in brightness
    Rgb brickAlt;       // the colour a brick leans towards when it differs
    Rgb mortar;
};

std::vector<std::uint8_t> Brickwork(const BrickLook& look) {
    constexpr int kBrickLength = 64; // brick + head joint
    constexpr int kCourse = 16;      // brick + bed joint
    constexpr int kJoint = 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N) * N * 3);
    for (int y = 0; y < N; ++y) {
        const int course = y / kCourse;
        const int inCourseY = y % kCourse; // 0 .. kJoint-1 is the bed joint below the brick
        const int shift = (course % 2) * (kBrickLength / 2);
        for (int x = 0; x < N; ++x) {
            const int along = (x + shift) % N;
            const int brick = along / kBrickLength;
            const int inBrickX = along % kBrickLength; // 0 .. kJoint-1 is the head joint
            // Joints wander by a pixel where the brick edges are rough.
            const double rough = TileNoise(x, y, 4, look.seed + 7) - 0.5;
            const bool bedJoint = inCourseY < kJoint || (inCourseY == kJoint && rough > 0.4) ||
                                  (inCourseY == kCourse - 1 && rough < -0.43);
            const bool headJoint = inBrickX < kJoint || (inBrickX == kJoint && rough > 0.4) ||
                                   (inBrickX == kBrickLength - 1 && rough < -0.43);
            const double grain = Random(x, y, look.seed + 11) - 0.5;
            if (bedJoint || headJoint) {
                // Sandy mortar, a little shadow under the brick above it.
                double f = 1.0 + 0.10 * grain + 0.12 * Fractal(x, y, look.seed + 3);
                if (bedJoint && inCourseY == kJoint - 1)
                    f *= 0.88;
                Put(pixels, x, y, Scale(look.mortar, f));
                continue;
            }
            // Each brick its own colour and brightness, fired a little
            // unevenly across its face, with fine speckle.
            const int id = course * 2 + brick;
            const double hue = (Random(id, 1, look.seed) - 0.5) * 2 * look.hueSpread;
            const double shade = 1.0 + (Random(id, 2, look.seed) - 0.5) * 2 * look.shadeSpread;
            Rgb c = Mix(look.brick, look.brickAlt, std::clamp(0.5 + hue, 0.0, 1.0));
            c = Scale(c, shade * (1.0 + 0.22 * Fractal(x * 1.5, y,
                                                       look.seed + 5 + static_cast<std::uint32_t>(id))));
            c = Scale(c, 1.0 + 0.16 * grain);
            if (Random(x, y, look.seed + 13) > 0.985)
                c = Scale(c, 0.7); // dark specks of the clay
            // Light from above: the top edge a shade lighter, the bottom darker.
            if (inCourseY == kCourse - 1)
                c = Scale(c, 1.08);
            else if (inCourseY == kJoint)
                c = Scale(c, 0.9);
            Put(pixels, x, y, c);
        }
    }
    return pixels;
}

// Fair-faced concrete: an even grey with soft clouds, fine grain and the
// small air pores of the surface. 0.64 m a tile, 5 mm a pixel.
std::vector<std::uint8_t> Concrete(std::uint32_t seed, const Rgb& base) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N) * N * 3);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            double f = 1.0 + 0.10 * Fractal(x, y, seed) + 0.05 * (Random(x, y, seed + 1) - 0.5);
            Rgb c = Scale(base, f);
            // Slight warm/cool drift of the cement.
            const double drift = TileNoise(x, y, 64, seed + 2) - 0.5;
            c.r += 4 * drift;
            c.b -= 4 * drift;
            const double pore = Random(x, y, seed + 3);
            if (pore > 0.996)
                c = Scale(c, 0.72);
            else if (pore > 0.988)
                c = Scale(c, 0.88);
            Put(pixels, x, y, c);
        }
    }
    return pixels;
}

// Bitmaps are stored bottom row first; the generators above count y upwards,
// so their rows already are in that order.

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

const std::vector<TextureSpec>& TextureSpecs() {
    static const std::vector<TextureSpec> specs = {
        {123, "123_brick_red.bmp", "red brick bond"},
        {124, "124_concrete_light.bmp", "light concrete"},
        {2811, "2811_brick_grey.bmp", "grey brick bond"},
        {2814, "2814_concrete_dark.bmp", "darker grey concrete"},
    };
    return specs;
}

std::vector<std::uint8_t> GenerateTexture(int resourceId) {
    switch (resourceId) {
    case 123:
        return Brickwork({123, {160, 66, 44}, 0.5, 0.12, {120, 52, 40}, {188, 182, 170}});
    case 124:
        return Concrete(124, {196, 194, 188});
    case 2811:
        return Brickwork({2811, {150, 150, 152}, 0.5, 0.10, {122, 124, 128}, {192, 190, 184}});
    case 2814:
        return Concrete(2814, {128, 128, 126});
    default:
        return {};
    }
}

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return out;
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = 14 + 40;
    out.reserve(offset + imageBytes);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    PutLe(out, offset + imageBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    // BITMAPINFOHEADER
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(width), 4);
    PutLe(out, static_cast<std::uint32_t>(height), 4); // positive: bottom-up rows
    PutLe(out, 1, 2);                                  // planes
    PutLe(out, 24, 2);                                 // bits per pixel
    PutLe(out, 0, 4);                                  // BI_RGB
    PutLe(out, imageBytes, 4);
    PutLe(out, 2835, 4); // 72 dpi
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
            out.push_back(rgb[i + 2]);
            out.push_back(rgb[i + 1]);
            out.push_back(rgb[i]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}
