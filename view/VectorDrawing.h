#pragma once
// A to-scale drawing of the building for plans and reports: the plan,
// front or side view drawn with an orthographic projection at a scale such
// as 1:100 on an A4 or A3 page, with the header line of the print and a
// scale bar, as vector graphics (PDF, SVG or EPS through gl2ps: lines and
// filled polygons from GL's feedback buffer, depth-sorted, text as text).
#include <string>

enum class EVectorView { Plan, Front, Side };
enum class EVectorFormat { Pdf, Svg, Eps };
enum class EPaper { A4, A3 };

struct CVectorDrawingOptions {
    EVectorView View = EVectorView::Plan;
    int ScaleDenominator = 100; // 1:100
    EPaper Paper = EPaper::A4;
    bool Landscape = false;
    EVectorFormat Format = EVectorFormat::Pdf;
};

// "1:100" (also "100"); false for anything else or a scale outside 1:1 to 1:100000.
bool ParseDrawingScale(const std::string& text, int& denominator);
// "plan", "front", "side"; "A4", "A3" (any case); ".pdf", ".svg", ".eps" of a path.
bool ParseVectorView(const std::string& text, EVectorView& view);
bool ParsePaper(const std::string& text, EPaper& paper);
bool VectorFormatOfPath(const std::string& path, EVectorFormat& format);
// The page in millimetres, portrait or landscape.
void PaperSizeMm(EPaper paper, bool landscape, double& widthMm, double& heightMm);

// The scale bar: the longest of 1, 2, 5, 10, 20, 50 ... metres that stays
// within maxMm on paper at the scale; its length in metres.
double ScaleBarMetres(int denominator, double maxMm);
