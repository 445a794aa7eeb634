/*
 * Computes sizes, positions and texts for printing and export from plain numbers and strings, with
 * no state between calls. A size of zero is the common answer for unusable input, which callers
 * can test with Empty(). For a printed page, PrintOutputSize sets the pixels to render,
 * PrintHeaderLayout yields the PictureTop below the header, and PrintTargetRect takes such a top
 * to place the picture.
 */
#include "view/PrintLayout.h"

#include <cmath>

// 1003 becomes 1000, and a side below 8 becomes 0, which makes the size Empty(). A width that is a
// multiple of 8 also needs no row padding at 24 bits.
CPixelSize TruncateTo8(int width, int height) {
    CPixelSize s;
    s.Width = width < 0 ? 0 : width / 8 * 8;
    s.Height = height < 0 ? 0 : height / 8 * 8;
    return s;
}

CPixelSize BitmapExportSize(int clientWidth, int clientHeight, double dpiX) {
    if (clientWidth < 1 || clientHeight < 1 || !(dpiX > 0.0)) {
        return {};
    }
    const double f = 300.0 / dpiX;
    double w = clientWidth * f;
    double h = clientHeight * f;
    // Each pass quarters the byte count and keeps the aspect. A 1920 x 1080 client at 96 dpi
    // scales to 6000 x 3375, is halved twice to 1500 x 843.75 and ends as 1496 x 840.
    while (w * 3.0 * h > static_cast<double>(kBitmapPixelBytes)) {
        w /= 2.0;
        h /= 2.0;
    }
    return TruncateTo8(static_cast<int>(std::trunc(w)), static_cast<int>(std::trunc(h)));
}

CPixelSize PrintOutputSize(int clientWidth, int clientHeight, int horzRes, int vertRes) {
    if (clientWidth < 1 || clientHeight < 1 || horzRes < 1 || vertRes < 1) {
        return {};
    }
    const long long cw = clientWidth;
    const long long ch = clientHeight;
    long long w = 0;
    long long h = 0;
    // Compares the two aspects by cross-multiplying, free of rounding. An 800 x 600 client on a
    // 2400 x 3000 page is bound by width: 2400 x 1800, halved once for the limit, then cut to 1200
    // x 896.
    if (cw * vertRes <= static_cast<long long>(horzRes) * ch) {
        h = vertRes;
        w = cw * vertRes / ch;
    } else {
        w = horzRes;
        h = static_cast<long long>(horzRes) * ch / cw;
    }
    while (w * h * 3 > kPrintPixelBytes) {
        w /= 2;
        h /= 2;
    }
    return TruncateTo8(static_cast<int>(w), static_cast<int>(h));
}

CPageRect PrintTargetRect(int width, int height, int horzRes, int vertRes, int top) {
    CPageRect r;
    r.Top = top;
    const long long avail = static_cast<long long>(vertRes) - top;
    if (width < 1 || height < 1 || horzRes < 1 || avail < 1) {
        return r;
    }
    const long long h = static_cast<long long>(horzRes) * height / width;
    // For a 1200 x 896 picture, page width 2400 and 1565 pixels left, full width would need 1792,
    // so the height becomes 1565 and the width 2095.
    if (h > avail) {
        r.Height = static_cast<int>(avail);
        r.Width = static_cast<int>(avail * width / height);
    } else {
        r.Height = static_cast<int>(h);
        r.Width = horzRes;
    }
    return r;
}

const char* HeaderTitleCode(long programType) {
    switch (programType) {
    case 30410:
        return "ZEPA:";
    case 3100:
        return "JOX:";
    case 3300:
        return "WNA:";
    case 3500:
        return "KV:";
    case 3700:
        return "UML:";
    case 30520:
        return "GAR:";
    case 30630:
        return "HX3:";
    case 30850:
        return "YDO:";
    default:
        return "Omrix:";
    }
}

std::string PrintHeaderTitle(long programType, const std::string& outputTitle) {
    std::string title = HeaderTitleCode(programType);
    if (!outputTitle.empty()) {
        title += " " + outputTitle;
    }
    return title;
}

CHeaderLayout PrintHeaderLayout(int pageRight, int textHeight) {
    CHeaderLayout l;
    l.NumberRight = pageRight - 100;
    l.RuleY = textHeight + 35;
    l.RuleRight = pageRight - 100;
    l.PictureTop = textHeight + 135;
    return l;
}

// Works byte by byte and keeps the length. The unsigned value keeps bytes from 0x80 up, such as
// umlauts, from passing as control characters.
std::string SanitizeFileName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|') {
            c = '_';
        }
    }
    return out;
}

std::string DefaultOutputFileName(const std::string& posName, const std::string& proName,
                                  const std::string& windowText, const std::string& extension) {
    std::string name = "QVxOGL_";
    // One name is enough: with only the project "A" the result is "QVxOGL_(A)" plus the extension.
    if (!posName.empty() || !proName.empty()) {
        name += posName + "(" + proName + ")";
    } else {
        name += windowText;
    }
    return SanitizeFileName(name) + extension;
}

CPixelSize MetafileFrame(int clientWidth, int clientHeight, const CGLRect3D& extent) {
    if (clientWidth < 1 || clientHeight < 1) {
        return {};
    }
    const double a = static_cast<double>(clientWidth) / clientHeight;
    const double ex = extent.xmax - extent.xmin;
    double ey = extent.ymax - extent.ymin;
    // A flat extent would divide by zero in the aspect test below.
    if (std::fabs(ey) <= 1.1754943508222875e-38) {
        ey = 1.1920928955078125e-7;
    }
    double half = 0.0;
    double kx = 1.0;
    double ky = 1.0;
    // The side that fills the client area sets the frame, with 5 % added. A 20 x 10 extent in an
    // 800 x 600 client gives half = 10.5 and ky = 0.75, so 2100 x 1575.
    if ((ex / ey) / a > 1.0) {
        half = 0.525 * ex;
        ky = static_cast<double>(clientHeight) / clientWidth;
    } else {
        half = 0.525 * ey;
        kx = a;
    }
    // Stays in double until the range test has passed, because converting an out-of-range value to
    // int is undefined.
    const double w = std::trunc(2.0 * kx * half * 100.0);
    const double h = std::trunc(2.0 * ky * half * 100.0);
    // An absurd extent (damaged model) gives no frame rather than an overflow.
    if (!(w >= 1.0 && h >= 1.0 && w < 2.0e9 && h < 2.0e9)) {
        return {};
    }
    CPixelSize s;
    s.Width = static_cast<int>(w);
    s.Height = static_cast<int>(h);
    return s;
}
