#pragma once
// CHorLoadsAssist: the load drawing record shared by the load, centre, wind and
// spot-elevation painters and the view: value ranges, arrow and text sizes,
// the current load case, the border the load symbols of the last frame took
// and the sides on which load arrows were drawn.
//
// Direction codes used throughout: 1 = +x, -1 = -x, 2 = +y, -2 = -y.
// Render-control bits: 1 arrows towards +x, 2 towards -x, 4 towards +y,
// 8 towards -y.

#include "geometry/GLPoint3D.h"
#include "geometry/GLRect3D.h"

#include <vector>

class CHorLoadData;
class CWindPressureGL;
class CFMSCentres;
class CGLDrawDataEx;

class CHorLoadsAssist {
public:
    // The "empty" box value: minima at the largest float, maxima at its negative.
    static constexpr double kFltMax = 3.4028234663852886e38;
    static constexpr double kFltEpsilon = 1.1920928955078125e-7;

    CHorLoadsAssist();

    // Back to the defaults, except the mass range.
    void clear();

    double LMin() const { return m_LMin; }
    void SetLMin(double v) { m_LMin = v; }
    double LMax() const { return m_LMax; }
    void SetLMax(double v) { m_LMax = v; }
    double ShortestArrow() const { return m_ArrowMin; }
    void SetShortestArrow(double v) { m_ArrowMin = v; }
    double LongestArrow() const { return m_ArrowMax; }
    void SetLongestArrow(double v) { m_ArrowMax = v; }
    long LoadCase() const { return m_LoadCase; }
    void SetLoadCase(long lc) { m_LoadCase = lc; }
    double TextSize() const { return m_TextSize; }
    void SetTextSize(double v) { m_TextSize = v; }
    // The text size against the one the scene size gave (SetStartFactorInscribing):
    // how far the inscription commands enlarged or shrank the labels; 1 before.
    double TextSizeFactor() const;
    double TextSizeStep() const { return m_TextSizeStep; }
    void SetTextSizeStep(double v) { m_TextSizeStep = v; }
    double MassMax() const { return m_MassMax; }
    void SetMassMax(double v) { m_MassMax = v; }
    double MassMin() const { return m_MassMin; }
    void SetMassMin(double v) { m_MassMin = v; }
    double WindMin() const { return m_WindMin; }
    void SetWindMin(double v) { m_WindMin = v; }
    double WindMax() const { return m_WindMax; }
    void SetWindMax(double v) { m_WindMax = v; }
    double ShortestWindArrow() const { return m_WindArrowMin; }
    void SetShortestWindArrow(double v) { m_WindArrowMin = v; }
    double LongestWindArrow() const { return m_WindArrowMax; }
    void SetLongestWindArrow(double v) { m_WindArrowMax = v; }
    long RenderCtrl() const { return m_RenderCtrl; }
    void SetRenderCtrl(long ctrl) { m_RenderCtrl = ctrl; }
    CGLRect3D& DrawBorder() { return m_DrawBorder; }
    const CGLRect3D& DrawBorder() const { return m_DrawBorder; }

    // Value ranges over the model's lists; all load cases count.
    bool TappingLoadMinMax(const std::vector<CHorLoadData>& loads);
    bool TappingWindPressureMinMax(const std::vector<CWindPressureGL>& pressures);
    bool TappingMassMinMax(const std::vector<CFMSCentres>& centres);

    // Sizes from the scene diagonal d.
    void SetLoadArrowExtension(double d);
    void SetWindPressureExtension(double d);
    void SetStartFactorInscribing(double d);

    // Arrow (block) size for a force (pressure) value within the ranges.
    double CalcLoadArrowScale(double value) const;
    double CalcScale_WindPressure(double value) const;

    void PresetDrawBorder();
    void PresetDrawBorder(const CGLRect3D& box);
    void UpdateDrawBorder(const CGLPoint3D& point, bool xyOnly);
    void BorderClear();

    // The side of the box from which a drawing of that direction starts.
    static double BorderCoord(int direction, const CGLRect3D& box);
    // Wind record control value (1..4) to direction code.
    static int ConvertCtrl_Wind(long ctrl);
    // Lowest side bit to direction code.
    static int ConvertToDirection(long bits);
    // First side bit of 2, 1, 4, 8 not in the render control; -1 when all are set.
    long FreeSite() const;
    static bool AreHorLoadsPresent(const CGLDrawDataEx& model);

private:
    double m_LMin = 0.0;
    double m_LMax = 0.0;
    double m_ArrowMin = 0.0;
    double m_ArrowMax = 0.0;
    long m_LoadCase = 0;
    double m_TextSize = 1.0;
    double m_StartTextSize = 0.0;
    double m_TextSizeStep = 0.1;
    double m_MassMax = 1.0;
    double m_MassMin = 1.0;
    double m_WindMin = 0.0;
    double m_WindMax = 0.0;
    double m_WindArrowMin = 0.0;
    double m_WindArrowMax = 0.0;
    CGLRect3D m_DrawBorder;
    long m_RenderCtrl = 0;
};
