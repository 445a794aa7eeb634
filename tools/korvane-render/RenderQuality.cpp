/*
 * Draws large and saves small: a factor n is parsed, lowered until the enlarged picture fits,
 * given to the view, and undone at the end by averaging n x n blocks. The same n has to reach the
 * window's size, ApplyQuality and SaveScaledPicture, so FitAntialias must run before the window is
 * made.
 */
#include "tools/korvane-render/RenderQuality.h"

#include "headless/BmpWriter.h"
#include "headless/HeadlessWindowServices.h"
#include "headless/PngWriter.h"
#include "view/GrfView.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kOk = 0;
constexpr int kUsage = 2;

// The products need 64 bits: 8 x 8192 is 65536 per side, and its square overflows an int. A
// maxSide of 0 or less lifts the side limit but not the pixel limit.
bool Fits(long long n, int width, int height, int maxSide) {
    const long long w = n * width;
    const long long h = n * height;
    return (maxSide <= 0 || (w <= maxSide && h <= maxSide)) && w * h <= kMaxAntialiasPixels;
}
} // namespace

int ParseQualityArg(const std::vector<std::string>& args, std::size_t& i, CQualityJob& job,
                    std::ostream& err) {
    const std::string& a = args[i];
    if (a == "--parallel") {
        job.Parallel = true;
        return kOk;
    }
    if (a == "--antialias" && i + 1 < args.size()) {
        const std::string& v = args[++i];
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || n < 1 || n > kMaxAntialias) {
            err << "korvane-render: Ungültige Kantenglättung \"" << v << "\" (erlaubt: 1 bis "
                << kMaxAntialias << "; 1 zeichnet ohne Glättung).\n";
            return kUsage;
        }
        job.Antialias = static_cast<int>(n);
        job.AntialiasGiven = true;
        return kOk;
    }
    return -1;
}

int FitAntialias(const CQualityJob& job, int width, int height, int maxSide, std::ostream& err) {
    int n = job.Antialias < 1 ? 1 : job.Antialias;
    // Stops at 1 even if that does not fit. 1920x1080 with 8 asked for ends at 5: 11520x6480 is
    // over 67108864 pixels, 9600x5400 is not (given a maxSide that allows 9600).
    while (n > 1 && !Fits(n, width, height, maxSide)) {
        --n;
    }
    if (n != job.Antialias && job.AntialiasGiven) {
        err << "korvane-render: Hinweis: Kantenglättung " << job.Antialias << " ist für " << width << "x"
            << height << " Pixel zu groß (das vergrößerte Bild dürfte höchstens "
            << (maxSide > 0 ? std::to_string(maxSide) + " Pixel je Seite und " : std::string())
            << kMaxAntialiasPixels << " Pixel haben); das Bild wird mit Kantenglättung " << n
            << " gezeichnet.\n";
    }
    return n;
}

void ApplyQuality(CGrfView& view, const CQualityJob& job, int n) {
    view.SetPixelScale(n);
    if (job.Parallel) {
        view.SetParallelProjection(true);
    }
}

std::vector<std::uint8_t> ScaleDownBox(const std::vector<std::uint8_t>& rgba, int width, int height, int n) {
    std::vector<std::uint8_t> out;
    // n is tested first so that the remainders cannot divide by zero; width < n also rejects zero
    // and negative sizes before the casts. The length test keeps the row pointers below inside
    // rgba.
    if (n < 1 || width < n || height < n || width % n != 0 || height % n != 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return out;
    }
    const std::size_t w = static_cast<std::size_t>(width / n);
    const std::size_t h = static_cast<std::size_t>(height / n);
    const std::size_t big = static_cast<std::size_t>(width) * 4;
    const unsigned count = static_cast<unsigned>(n * n);
    out.resize(w * h * 4);
    std::vector<unsigned> sums(w * 4);
    for (std::size_t y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0U);
        for (int dy = 0; dy < n; ++dy) {
            const std::uint8_t* row = rgba.data() + (y * static_cast<std::size_t>(n) + dy) * big;
            for (std::size_t x = 0; x < w; ++x) {
                for (int dx = 0; dx < n; ++dx) {
                    const std::uint8_t* p = row + (x * static_cast<std::size_t>(n) + dx) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sums[x * 4 + c] += p[c];
                    }
                }
            }
        }
        std::uint8_t* dst = out.data() + y * w * 4;
        for (std::size_t k = 0; k < w * 4; ++k) {
            // Adding half the divisor rounds to nearest: with n = 2, the values 255, 255, 0, 0 sum
            // to 510, and (510 + 2) / 4 gives 128, not 127.
            dst[k] = static_cast<std::uint8_t>((sums[k] + count / 2) / count);
        }
    }
    return out;
}

bool SaveScaledPicture(const CHeadlessWindowServices& window, const std::string& path, bool bmp, int n,
                       std::string* why) {
    if (n <= 1) {
        return bmp ? window.SaveBmp(path, why) : window.SavePng(path, why);
    }
    const CSize size = window.ClientSize();
    const std::vector<std::uint8_t> small = ScaleDownBox(window.ReadPixels(), size.cx, size.cy, n);
    // Also reached when the pixels read back do not match the client size, as ScaleDownBox answers
    // that with an empty vector too.
    if (small.empty()) {
        if (why != nullptr) {
            *why = "kein Bild zum Verkleinern";
        }
        return false;
    }
    const int w = size.cx / n;
    const int h = size.cy / n;
    return bmp ? WriteBmp24(path, w, h, small, why) : WritePngOpaque(path, w, h, small.data(), 0, why);
}
