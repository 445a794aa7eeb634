#pragma once
// The arithmetic of printing and export, free of any device: output sizes,
// the page layout, the header title and the default file name. The view's
// output operations (GrfView_Print.cpp) use it; the tests check it directly.
#include "geometry/GLRect3D.h"

#include <string>

struct CPixelSize {
    int Width = 0;
    int Height = 0;
    bool Empty() const { return Width < 1 || Height < 1; }
};

// Pixel data limits of the off-screen picture (24 bits per pixel).
constexpr long long kPrintPixelBytes = 0xA00000;  // printing
constexpr long long kBitmapPixelBytes = 10485760; // bitmap files (the same 10 MiB)

// Both sides cut down to multiples of 8.
CPixelSize TruncateTo8(int width, int height);

// The bitmap file for a client area of the given size on a screen of dpiX
// logical dots per inch: scaled to 300 dpi, halved while above 10 MiB,
// multiples of 8. Empty for an empty client area or a bad dpi.
CPixelSize BitmapExportSize(int clientWidth, int clientHeight, double dpiX);

// The printed picture: the client area's aspect fitted into a page of
// horzRes x vertRes device pixels, halved while above 0xA00000 bytes,
// multiples of 8. Empty for an empty client area or page.
CPixelSize PrintOutputSize(int clientWidth, int clientHeight, int horzRes, int vertRes);

// Where a picture of width x height goes on the page: as wide as the page,
// or as high as the space below the header (top) allows when it would be
// taller. Device pixels; Left is always 0.
struct CPageRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
CPageRect PrintTargetRect(int width, int height, int horzRes, int vertRes, int top);

// The header of a printed page: the title code of the program type ("Omrix:"
// for any type without its own), then " " and the output title when there is one.
const char* HeaderTitleCode(long programType);
std::string PrintHeaderTitle(long programType, const std::string& outputTitle);

// The header's geometry for a font of textHeight device units: the title at
// (0, 25), the page number right-aligned at (right - 100, 25), the rule at
// y = h + 35 from 0 to right - 100; the picture starts h + 135 below the top.
struct CHeaderLayout {
    int TextY = 25;
    int NumberRight = 0;
    int RuleY = 0;
    int RuleRight = 0;
    int PictureTop = 0;
};
CHeaderLayout PrintHeaderLayout(int pageRight, int textHeight);

// The default name of an exported file: "QVxOGL_" + position + "(" + project
// + ")" + extension when either name is set, else "QVxOGL_" + the window's
// text + extension. Characters a file name cannot hold (path separators,
// Windows' reserved ones, control characters) become "_", so the name never
// points into another folder.
std::string DefaultOutputFileName(const std::string& posName, const std::string& proName,
                                  const std::string& windowText, const std::string& extension);
std::string SanitizeFileName(const std::string& name);

// The metafile frame of a client area over the scene's x/y extent, in
// hundredths of millimetres (the orthographic frame of the rubber band, the
// scene's metres x 100). Empty for an empty client area.
CPixelSize MetafileFrame(int clientWidth, int clientHeight, const CGLRect3D& extent);
