#pragma once
// A Windows bitmap file: 24 bits per pixel, rows bottom-up, each padded to
// four bytes, no compression, 2835 pixels per metre (72 dpi).
#include <cstdint>
#include <string>
#include <vector>

// rgba: width * height * 4 bytes, rows from the top (as ReadPixels gives
// them). The bytes of the file; empty for a bad size.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<std::uint8_t>& rgba);
// False when the size is bad or the file cannot be written completely (the
// system's reason in *why); written as WritePngRgba writes (base/AtomicFile.h).
bool WriteBmp24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                std::string* why = nullptr);
