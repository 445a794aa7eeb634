#pragma once
// What the view's printing and export need from the platform, beside the
// window services: off-screen GL surfaces, the screen's dpi, the save
// dialog, the print and preview commands of the toolkit, and a page to print
// on. Qt implements them in qt/QtOutput.* and qt/QtPrint.*, the headless
// programs in headless/HeadlessOutput.*; the view gets them through
// CGrfView::SetOutputServices and works without them (every output then
// does nothing and says false).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGrfView;

// A picture as a device-independent bitmap holds it: 24 bits per pixel in
// the order blue, green, red, rows bottom-up, each row padded to 4 bytes.
struct CDibPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bits;

    static std::size_t StrideOf(int width) {
        return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    }
    std::size_t Stride() const { return StrideOf(Width); }
    std::size_t ImageSize() const { return Stride() * static_cast<std::size_t>(Height < 0 ? 0 : Height); }
    bool Empty() const { return Width < 1 || Height < 1 || Bits.size() != ImageSize(); }
    // 0x00RRGGBB of the pixel at (x, y from the top); 0 outside.
    std::uint32_t PixelAt(int x, int y) const;
    // From RGBA rows top-down (as glReadPixels after a flip, or a toolkit
    // image gives them); false for a bad size.
    bool FromRgbaTopDown(int width, int height, const std::uint8_t* rgba);
    // From RGBA rows bottom-up, as glReadPixels gives them.
    bool FromRgbaBottomUp(int width, int height, const std::uint8_t* rgba);
};

// An off-screen GL surface with its own context: the scene is drawn a second
// time into it for printing and export.
class IOffscreenSurface {
public:
    virtual ~IOffscreenSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Makes the surface's context current (it is current after creation).
    virtual bool MakeCurrent() = 0;
    // The finished picture (after glFinish); false when it cannot be read.
    virtual bool ReadPicture(CDibPicture& out) = 0;
    // Releases the context; the window's context is made current by the view.
    virtual void DoneCurrent() = 0;
};

// Text alignment on a page, as the Windows text-alignment flags use it.
enum class ETextAlign { LeftTop, RightTop };

// One printed page in device pixels, y downwards, origin at the top left of
// the printable area (HORZRES x VERTRES).
class IPrintDevice {
public:
    virtual ~IPrintDevice() = default;
    virtual int HorzRes() const = 0;
    virtual int VertRes() const = 0;
    // Raster capabilities: stretching device-independent bitmaps and blits.
    virtual bool CanStretchDib() const = 0;
    virtual bool CanStretchBlt() const = 0;
    // Height of the header font in device pixels.
    virtual int TextHeight() const = 0;
    // Text (Windows-1252) at (x, y): LeftTop starts there, RightTop ends there.
    virtual void TextOut(int x, int y, const std::string& text, ETextAlign align) = 0;
    virtual void Line(int x0, int y0, int x1, int y1) = 0;
    // The picture stretched into the rectangle.
    virtual bool StretchDib(int x, int y, int width, int height, const CDibPicture& picture) = 0;
};

// What the framework hands through a print job (a subset of MFC's CPrintInfo).
struct CPrintInfo {
    int MinPage = 1;
    int MaxPage = 0xFFFF;
    int CurrentPage = 1;
    int PreviewPages = 1;
    bool Preview = false;
    // The drawing rectangle of the page in device pixels.
    int DrawLeft = 0;
    int DrawTop = 0;
    int DrawRight = 0;
    int DrawBottom = 0;
};

// The save dialog of the two exports.
struct CSaveDialogRequest {
    std::string Title;            // German caption
    std::string InitialName;      // Windows-1252 file name proposed
    std::string DefaultExtension; // "bmp", "emf", "pdf"
    std::string Filter;           // "Korvane GL (*.bmp)"
};

class IOutputServices {
public:
    virtual ~IOutputServices() = default;
    // A surface of width x height pixels with a GL context of its own
    // (compatibility profile, depth buffer), current on return; nullptr when
    // none can be made.
    virtual std::unique_ptr<IOffscreenSurface> CreateOffscreenSurface(int width, int height) = 0;
    // Logical dots per inch of the screen in x.
    virtual double LogicalDpiX() const { return 96.0; }
    // The view window's text (the default file name without model names).
    virtual std::string WindowText() const { return {}; }
    // Asks for a file to write; true with path (bytes of the local name) on
    // OK. Nothing is created here. Without a GUI: false.
    virtual bool RunSaveDialog(const CSaveDialogRequest& /*request*/, std::string& /*path*/) { return false; }
    // The toolkit's print command: asks for the printer and calls the view's
    // OnPreparePrinting, OnBeginPrinting, OnPrint and OnEndPrinting. False
    // when nothing was printed.
    virtual bool FilePrint(CGrfView& /*view*/) { return false; }
    // The print preview inside the window that holds the view, with a bar to
    // print or close it; closing calls the view's OnEndPrintPreview. False
    // when it cannot be shown.
    virtual bool DoPrintPreview(CGrfView& /*view*/) { return false; }
};
