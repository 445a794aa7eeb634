#pragma once
// The two picture files of the view's export: the Windows bitmap (14-byte
// file header, 40-byte info header, the DIB's rows) and the enhanced
// metafile (header, low-metric mapping, the picture as one stretched DIB,
// end), written through libuemf. Both go through a temporary file that
// replaces the target only when complete.
#include "view/OutputServices.h"

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a bitmap file: "BM", file size = image size + 54, two reserved
// words 0, pixel offset 54; then BITMAPINFOHEADER (size 40, width, height,
// 1 plane, 24 bits, no compression, image size, the rest 0) and the rows as
// the DIB holds them. Empty for an empty picture.
std::vector<std::uint8_t> EncodeBitmapFile(const CDibPicture& picture);

// Writes the metafile: frame in hundredths of millimetres, description
// "DIDidiVO", mapping mode low-metric (0.1 mm per unit), the picture
// stretched over the whole frame. The reference device is a screen of
// referenceDpi. False (error: a German sentence naming the file) when the
// picture is empty or the file cannot be written.
bool WriteMetafile(const std::string& path, int frameWidth, int frameHeight, const CDibPicture& picture,
                   double referenceDpi, std::string* error);
