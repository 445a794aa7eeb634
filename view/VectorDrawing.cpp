/*
 * Turns the text options of a vector drawing into numbers and enum values, and works out the page
 * size and the scale bar length. The parsers write their output argument only when they return
 * true, so a default already stored there survives rejected text. The functions share no state and
 * can be called in any order.
 */
#include "view/VectorDrawing.h"

#include "base/FileNames.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

bool ParseDrawingScale(const std::string& text, int& denominator) {
    std::string s = text;
    const std::size_t colon = s.find(':');
    if (colon != std::string::npos) {
        if (s.substr(0, colon) != "1") {
            return false;
        }
        s = s.substr(colon + 1);
    }
    // Six digits hold the largest scale, 100000, and cannot overflow the long. The digit test also
    // rejects signs, blanks and a second colon, where strtol would skip a blank or stop early.
    if (s.empty() || s.size() > 6 ||
        !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < 1 || v > 100000) {
        return false;
    }
    denominator = static_cast<int>(v);
    return true;
}

bool ParseVectorView(const std::string& text, EVectorView& view) {
    const std::string s = AsciiLower(text);
    if (s == "plan") {
        view = EVectorView::Plan;
    } else if (s == "front") {
        view = EVectorView::Front;
    } else if (s == "side") {
        view = EVectorView::Side;
    } else {
        return false;
    }
    return true;
}

bool ParsePaper(const std::string& text, EPaper& paper) {
    const std::string s = AsciiLower(text);
    if (s == "a4") {
        paper = EPaper::A4;
    } else if (s == "a3") {
        paper = EPaper::A3;
    } else {
        return false;
    }
    return true;
}

bool VectorFormatOfPath(const std::string& path, EVectorFormat& format) {
    const std::string ext = LowerExtension(path);
    if (ext == ".pdf") {
        format = EVectorFormat::Pdf;
    } else if (ext == ".svg") {
        format = EVectorFormat::Svg;
    } else if (ext == ".eps") {
        format = EVectorFormat::Eps;
    } else {
        return false;
    }
    return true;
}

void PaperSizeMm(EPaper paper, bool landscape, double& widthMm, double& heightMm) {
    double w = paper == EPaper::A3 ? 297.0 : 210.0;
    double h = paper == EPaper::A3 ? 420.0 : 297.0;
    if (landscape) {
        std::swap(w, h);
    }
    widthMm = w;
    heightMm = h;
}

double ScaleBarMetres(int denominator, double maxMm) {
    // Paper millimetres per real metre: 10 at 1:100. A denominator below 1 counts as 1, which
    // avoids dividing by zero.
    const double mmPerMetre = 1000.0 / (denominator < 1 ? 1 : denominator);
    double best = 0.0;
    for (double decade = 0.001; decade <= 1.0e6; decade *= 10.0) {
        for (const double step : {1.0, 2.0, 5.0}) {
            const double m = step * decade;
            // Candidates rise, so the last that fits is the longest. At 1:100 with maxMm 60, 5 m
            // takes 50 mm and fits, 10 m takes 100 mm and does not, giving 5. The result stays 0
            // if not even 0.001 m fits.
            if (m * mmPerMetre <= maxMm) {
                best = m;
            }
        }
    }
    return best;
}
