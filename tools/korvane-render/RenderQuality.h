#pragma once
// korvane-render's picture quality: --antialias N draws the picture N times
// as wide and as high and scales it down, so its edges come out as smooth as
// in the window (which asks for multisampling); --parallel draws with the
// view's parallel projection.
//
// The scale-down is a box filter over plain 8-bit values, not over linear
// light: the window's multisample resolve averages the stored values the
// same way, so both pictures agree along the edges.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class CGrfView;
class CHeadlessWindowServices;

struct CQualityJob {
    int Antialias = 2;
    bool AntialiasGiven = false;
    bool Parallel = false;
};

// The largest factor --antialias takes.
constexpr int kMaxAntialias = 8;
// The most pixels the enlarged picture may have: no more memory than the
// largest plain picture (--size 8192x8192) takes.
constexpr long long kMaxAntialiasPixels = 8192LL * 8192LL;

// When args[i] is --antialias N or --parallel, takes it (and its value,
// advancing i) and returns 0, or 2 for a bad value (message on err); -1 when
// it is neither.
int ParseQualityArg(const std::vector<std::string>& args, std::size_t& i, CQualityJob& job,
                    std::ostream& err);

// The factor a picture of width x height is drawn with: the one asked for,
// or the largest smaller one whose enlarged picture stays within maxSide on
// each side and within kMaxAntialiasPixels. A factor given on the command
// line that has to shrink is said on err (a note; the picture is made).
int FitAntialias(const CQualityJob& job, int width, int height, int maxSide, std::ostream& err);

// The view as the job wants it, before its first frame: lines and points n
// pixels wide in the enlarged picture, the parallel projection.
void ApplyQuality(CGrfView& view, const CQualityJob& job, int n);

// Each n x n block of the RGBA picture (rows from the top, width and height
// of the enlarged picture, both multiples of n) becomes one pixel: the
// rounded average of each channel. Empty for a bad size.
std::vector<std::uint8_t> ScaleDownBox(const std::vector<std::uint8_t>& rgba, int width, int height, int n);

// The window's picture scaled down by n, written as PNG or (bmp) BMP through
// the atomic writers; false with the reason in why.
bool SaveScaledPicture(const CHeadlessWindowServices& window, const std::string& path, bool bmp, int n,
                       std::string* why);
