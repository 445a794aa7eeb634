#include "tools/gentextures/TextureGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

struct Stats {
    double r = 0, g = 0, b = 0;
    double Luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

Stats Mean(const std::vector<std::uint8_t>& rgb) {
    Stats s;
    const double n = static_cast<double>(rgb.size() / 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        s.r += rgb[i] / n;
        s.g += rgb[i + 1] / n;
        s.b += rgb[i + 2] / n;
    }
    return s;
}

double Luma(const std::vector<std::uint8_t>& rgb, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kTextureSize + static_cast<std::size_t>(x)) * 3;
    return 0.3 * rgb[i] + 0.59 * rgb[i + 1] + 0.11 * rgb[i + 2];
}

// Brightness, smoothed over 5 x 5 pixels (wrapping) so that the fine grain
// does not hide a jump of the coarser pattern.
std::vector<double> SmoothLuma(const std::vector<std::uint8_t>& rgb) {
    std::vector<double> out(static_cast<std::size_t>(kTextureSize) * kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            double sum = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    sum += Luma(rgb, (x + dx + kTextureSize) % kTextureSize,
                                (y + dy + kTextureSize) % kTextureSize);
            out[static_cast<std::size_t>(y) * kTextureSize + static_cast<std::size_t>(x)] = sum / 25;
        }
    return out;
}

// Mean brightness step between column x and x + 1 (wrapping), over all rows;
// and the same between rows.
double ColumnStep(const std::vector<double>& luma, int x) {
    double sum = 0;
    for (int y = 0; y < kTextureSize; ++y)
        sum += std::abs(luma[static_cast<std::size_t>(y * kTextureSize + x)] -
                        luma[static_cast<std::size_t>(y * kTextureSize + (x + 1) % kTextureSize)]);
    return sum / kTextureSize;
}
double RowStep(const std::vector<double>& luma, int y) {
    double sum = 0;
    for (int x = 0; x < kTextureSize; ++x)
        sum += std::abs(luma[static_cast<std::size_t>(y * kTextureSize + x)] -
                        luma[static_cast<std::size_t>(((y + 1) % kTextureSize) * kTextureSize + x)]);
    return sum / kTextureSize;
}

} // namespace

TEST(Textures, CommittedBitmapsAreTheGeneratorsOutput) {
    ASSERT_EQ(TextureSpecs().size(), 4u);
    for (const TextureSpec& texture : TextureSpecs()) {
        SCOPED_TRACE(texture.fileName);
        EXPECT_NE(std::string(texture.fileName).find(std::to_string(texture.resourceId)), std::string::npos);
        const std::vector<std::uint8_t> file =
            ReadFile(std::string(KORVANE_SOURCE_DIR) + "/resources/textures/" + texture.fileName);
        ASSERT_EQ(file.size(), 14u + 40u + 128u * 128u * 3u);
        // What a bitmap reader checks: 40-byte header, 128 x 128, bottom-up,
        // one plane, 24 bits, no compression, pixels right after the headers.
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Le(file, 2, 4), file.size());
        EXPECT_EQ(Le(file, 10, 4), 54u);
        EXPECT_EQ(Le(file, 14, 4), 40u);
        EXPECT_EQ(Le(file, 18, 4), 128u);
        EXPECT_EQ(Le(file, 22, 4), 128u);
        EXPECT_EQ(Le(file, 26, 2), 1u);
        EXPECT_EQ(Le(file, 28, 2), 24u);
        EXPECT_EQ(Le(file, 30, 4), 0u);
        EXPECT_EQ(Le(file, 34, 4), 128u * 128u * 3u);
        EXPECT_TRUE(file == EncodeBmp24(kTextureSize, kTextureSize, GenerateTexture(texture.resourceId)))
            << "run gentextures again and commit resources/textures";
    }
}

TEST(Textures, EncoderStoresBlueGreenRedInPaddedRows) {
    const std::vector<std::uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<std::uint8_t> bmp = EncodeBmp24(2, 2, rgb);
    ASSERT_EQ(bmp.size(), 54u + 2 * 8);
    const std::vector<std::uint8_t> rows(bmp.begin() + 54, bmp.end());
    const std::vector<std::uint8_t> expected = {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(EncodeBmp24(2, 2, {1, 2, 3}).empty());
    EXPECT_TRUE(EncodeBmp24(0, 2, {}).empty());
    EXPECT_TRUE(GenerateTexture(125).empty());
}

TEST(Textures, RepeatWithoutSeams) {
    // Across the tile's edge the picture changes no more than it does
    // between columns (rows) of the same place in the pattern inside the
    // tile: anywhere for concrete, one brick (64) along and one course (16)
    // up for the bonds, whose joints meet the edge as they meet each other.
    struct Case {
        int id;
        int periodX;
        int periodY;
    };
    for (const Case& c : {Case{123, 64, 16}, Case{124, 1, 1}, Case{2811, 64, 16}, Case{2814, 1, 1}}) {
        SCOPED_TRACE(c.id);
        const std::vector<double> rgb = SmoothLuma(GenerateTexture(c.id));
        const int last = kTextureSize - 1;
        double inner = 0;
        int count = 0;
        for (int x = last - c.periodX; x >= 0; x -= c.periodX, ++count)
            inner += ColumnStep(rgb, x);
        EXPECT_LT(ColumnStep(rgb, last), 1.3 * inner / count) << inner / count;
        inner = 0;
        count = 0;
        for (int y = last - c.periodY; y >= 0; y -= c.periodY, ++count)
            inner += RowStep(rgb, y);
        EXPECT_LT(RowStep(rgb, last), 1.3 * inner / count) << inner / count;
    }
}

TEST(Textures, LookLikeTheirMaterials) {
    const Stats redBrick = Mean(GenerateTexture(123));
    const Stats lightConcrete = Mean(GenerateTexture(124));
    const Stats greyBrick = Mean(GenerateTexture(2811));
    const Stats darkConcrete = Mean(GenerateTexture(2814));
    EXPECT_GT(redBrick.r, redBrick.g + 50);
    for (const Stats& grey : {lightConcrete, greyBrick, darkConcrete}) {
        EXPECT_LT(std::abs(grey.r - grey.b), 12);
        EXPECT_LT(std::abs(grey.r - grey.g), 12);
    }
    EXPECT_GT(lightConcrete.Luma(), 170);
    EXPECT_LT(darkConcrete.Luma(), lightConcrete.Luma() - 40);

    // Brick bonds: light mortar beds every 16 rows (the bottom three rows of
    // each course), bricks between them; head joints of neighbouring courses
    // half a brick apart.
    for (const int id : {123, 2811}) {
        SCOPED_TRACE(id);
        const std::vector<std::uint8_t> rgb = GenerateTexture(id);
        double bed = 0;
        double face = 0;
        for (int x = 0; x < kTextureSize; ++x) {
            bed += Luma(rgb, x, 16 * 3 + 1) / kTextureSize;
            face += Luma(rgb, x, 16 * 3 + 9) / kTextureSize;
        }
        EXPECT_GT(bed, face + 25);
        // Head joint at x 1 in even courses and at x 33 in odd ones (the
        // course is shifted by 32 pixels), brick face elsewhere.
        EXPECT_GT(Luma(rgb, 1, 9), Luma(rgb, 33, 9) + 25);
        EXPECT_GT(Luma(rgb, 33, 16 + 9), Luma(rgb, 1, 16 + 9) + 25);
    }

    // Concrete is even: no pixel column or row stands out like a joint.
    for (const int id : {124, 2814}) {
        const std::vector<std::uint8_t> rgb = GenerateTexture(id);
        double minRow = 1e9;
        double maxRow = 0;
        for (int y = 0; y < kTextureSize; ++y) {
            double row = 0;
            for (int x = 0; x < kTextureSize; ++x)
                row += Luma(rgb, x, y) / kTextureSize;
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
        }
        EXPECT_LT(maxRow - minRow, 15) << id;
    }
}
