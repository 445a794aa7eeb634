#pragma once
// PNG output of RGBA pixels through libpng; used by the headless context, the
// render tests and the tools that write pictures.
#include <cstdint>
#include <string>

// Writes width x height RGBA pixels (8 bits per channel, rows from the top row
// down, rowStride bytes from one row to the next; 0 means width * 4) to path,
// through a new file that replaces path only when complete (base/AtomicFile.h).
// False when the size is not positive, the pixels are missing or the file
// cannot be written, with the system's reason in *why; an old file of that
// name is then left as it was.
bool WritePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba,
                  std::size_t rowStride = 0, std::string* why = nullptr);

// The same for RGB pixels (3 bytes per pixel; rowStride 0 means width * 3).
bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::size_t rowStride = 0, std::string* why = nullptr);

// RGBA pixels written as an opaque RGB picture: a GL frame's alpha is only what
// blending left behind, and kept in the file it would make transparent parts
// (and what lies behind them) see-through in a picture viewer.
bool WritePngOpaque(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::size_t rowStride = 0, std::string* why = nullptr);
