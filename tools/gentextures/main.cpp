// gentextures [folder]: writes the wall texture bitmaps (123, 124, 2811,
// 2814) into the folder, resources/textures of the source tree by default.
#include "TextureGenerator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::path(KORVANE_SOURCE_DIR) / "resources/textures";
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows up below, when its
    // files fail to open.
    std::filesystem::create_directories(folder, error);
    int failures = 0;
    for (const TextureSpec& texture : TextureSpecs()) {
        // An id without a generator gives no pixels, which EncodeBmp24 answers with an empty
        // result because the size does not match; the test below counts that as a failure.
        const std::vector<std::uint8_t> bmp =
            EncodeBmp24(kTextureSize, kTextureSize, GenerateTexture(texture.resourceId));
        const std::filesystem::path path = folder / texture.fileName;
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
        // Closed before the test, so that a failed flush of buffered bytes also counts.
        file.close();
        if (bmp.empty() || !file) {
            std::fprintf(stderr, "gentextures: cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%s  (%d, %s)\n", path.string().c_str(), texture.resourceId, texture.look);
    }
    return failures == 0 ? 0 : 1;
}
