/*
 * Turns load, wind and mass values into value ranges, and the load and wind ranges into drawing
 * sizes, while a bounding box grows around the points it is given. A size is only meaningful once
 * both inputs are in place: the range from a scan of the model's lists and the shortest and
 * longest size from the scene diagonal. The two may be set in either order, but both must come
 * before the size is asked for. Direction codes, wind controls and side bits are three separate
 * numberings, translated by the static helpers.
 */
#include "render/HorLoadsAssist.h"

#include "model/FMSCentres.h"
#include "model/GLDrawData.h"
#include "model/HorLoadData.h"
#include "model/WindPressureGL.h"

#include <algorithm>
#include <cmath>

namespace {

// One rule for load arrows and wind blocks: linear between the shortest and
// the longest size over the value range, clamped to it.
double ScaleInRange(double a, double b, double s, double l, double value) {
    // The sign is dropped: with a = 10, b = 50, s = 1 and l = 3, a value of -30 gives 20 * 2 / 40
    // + 1 = 2.
    const double v = std::fabs(value);
    // A maximum of zero means no range has been set, as after clear(); the result is then 1.0,
    // whatever s and l are.
    if (std::fabs(b) <= 1e-6)
        return 1.0;
    // Tested before the minimum, so when all values are equal (a == b) they get the longest size.
    if (std::fabs(b - v) < 1e-6)
        return l;
    if (std::fabs(a - v) < 1e-6)
        return s;
    double r = b - a;
    if (std::fabs(r) <= 1e-6)
        r = 1.0;
    return std::fabs(std::min(l, std::max(s, std::fabs(v - a) * (l - s) / r + s)));
}

} // namespace

CHorLoadsAssist::CHorLoadsAssist() {
    PresetDrawBorder();
}

void CHorLoadsAssist::clear() {
    m_LMin = 0.0;
    m_LMax = 0.0;
    m_ArrowMin = 0.0;
    m_ArrowMax = 0.0;
    m_LoadCase = 0;
    m_TextSize = 1.0;
    m_StartTextSize = 0.0;
    m_TextSizeStep = 0.1;
    m_WindMin = 0.0;
    m_WindMax = 0.0;
    m_WindArrowMin = 0.0;
    m_WindArrowMax = 0.0;
    PresetDrawBorder();
    m_RenderCtrl = 0;
}

bool CHorLoadsAssist::TappingLoadMinMax(const std::vector<CHorLoadData>& loads) {
    if (loads.empty())
        return false;
    // Starting inverted lets the first usable value set both ends. If no value is usable the range
    // stays inverted, yet the result is still true.
    m_LMin = kFltMax;
    m_LMax = -kFltMax;
    for (const CHorLoadData& load : loads) {
        for (double h : {std::fabs(load.Hx()), std::fabs(load.Hy())}) {
            // A value that is not finite is not drawn and must not set the scale.
            if (std::isfinite(h) && h > 1e-6) {
                m_LMin = std::min(m_LMin, h);
                m_LMax = std::max(m_LMax, h);
            }
        }
    }
    return true;
}

bool CHorLoadsAssist::TappingWindPressureMinMax(const std::vector<CWindPressureGL>& pressures) {
    // Reset even for an empty list, unlike the load and mass scans, which then leave their old
    // range alone.
    m_WindMax = -kFltMax;
    for (const CWindPressureGL& record : pressures) {
        for (const auto& level : record.VecWindPressureLevel()) {
            const double p = std::fabs(level.Pressure());
            if (std::isfinite(p) && p > 1e-6)
                m_WindMax = std::max(m_WindMax, p);
        }
    }
    // The lower end is fixed just above zero rather than scanned, so block sizes grow from the
    // shortest in proportion to the pressure itself.
    m_WindMin = kFltEpsilon;
    return true;
}

bool CHorLoadsAssist::TappingMassMinMax(const std::vector<CFMSCentres>& centres) {
    if (centres.empty())
        return false;
    m_MassMin = kFltMax;
    m_MassMax = -kFltMax;
    for (const CFMSCentres& c : centres) {
        const double m = c.FloorMass();
        if (std::isfinite(m) && std::fabs(m) > 1e-6) {
            // Masses keep their sign here; only the test against zero uses the magnitude.
            m_MassMin = std::min(m_MassMin, m);
            m_MassMax = std::max(m_MassMax, m);
        }
    }
    return true;
}

void CHorLoadsAssist::SetLoadArrowExtension(double d) {
    // For d = 100 the arrows run from 4.9375 to about 15.06.
    m_ArrowMin = d * 0.0125 * 3.95;
    m_ArrowMax = m_ArrowMin * 3.05;
}

void CHorLoadsAssist::SetWindPressureExtension(double d) {
    // For d = 100 the blocks run from 1.925 to 3.175.
    m_WindArrowMin = d * 0.01 * 1.75 + d * 0.01 * 0.175;
    m_WindArrowMax = d * 0.01 * 3.0 + d * 0.01 * 0.175;
}

void CHorLoadsAssist::SetStartFactorInscribing(double d) {
    m_TextSize = d * 0.01;
    m_StartTextSize = m_TextSize;
}

double CHorLoadsAssist::TextSizeFactor() const {
    // Written as a negated comparison so that a NaN start size also yields 1.
    if (!(m_StartTextSize > 0.0) || !std::isfinite(m_TextSize / m_StartTextSize))
        return 1.0;
    return m_TextSize / m_StartTextSize;
}

double CHorLoadsAssist::CalcLoadArrowScale(double value) const {
    return ScaleInRange(m_LMin, m_LMax, m_ArrowMin, m_ArrowMax, value);
}

double CHorLoadsAssist::CalcScale_WindPressure(double value) const {
    return ScaleInRange(m_WindMin, m_WindMax, m_WindArrowMin, m_WindArrowMax, value);
}

void CHorLoadsAssist::PresetDrawBorder() {
    // An inverted box is empty: the first finite point becomes both its minimum and maximum.
    m_DrawBorder.xmin = m_DrawBorder.ymin = m_DrawBorder.zmin = kFltMax;
    m_DrawBorder.xmax = m_DrawBorder.ymax = m_DrawBorder.zmax = -kFltMax;
}

void CHorLoadsAssist::PresetDrawBorder(const CGLRect3D& box) {
    m_DrawBorder = box;
}

void CHorLoadsAssist::UpdateDrawBorder(const CGLPoint3D& point, bool xyOnly) {
    // The border places wind blocks and fits the camera: a point that is not
    // finite would make both unusable.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || (!xyOnly && !std::isfinite(point.z)))
        return;
    CGLRect3D& b = m_DrawBorder;
    b.xmin = std::min(b.xmin, point.x);
    b.xmax = std::max(b.xmax, point.x);
    b.ymin = std::min(b.ymin, point.y);
    b.ymax = std::max(b.ymax, point.y);
    // With xyOnly the z range stays as it was, so after a preset it remains inverted until a full
    // point arrives.
    if (!xyOnly) {
        b.zmin = std::min(b.zmin, point.z);
        b.zmax = std::max(b.zmax, point.z);
    }
}

void CHorLoadsAssist::BorderClear() {
    // This is a box collapsed onto the origin, not an empty one: points added later extend it from
    // there.
    m_DrawBorder.xmin = m_DrawBorder.xmax = 0.0;
    m_DrawBorder.ymin = m_DrawBorder.ymax = 0.0;
    m_DrawBorder.zmin = m_DrawBorder.zmax = 0.0;
}

double CHorLoadsAssist::BorderCoord(int direction, const CGLRect3D& box) {
    switch (direction) {
    case -1:
        return box.xmax;
    case 1:
        return box.xmin;
    case -2:
        return box.ymax;
    case 2:
        return box.ymin;
    default:
        return 0.0;
    }
}

int CHorLoadsAssist::ConvertCtrl_Wind(long ctrl) {
    switch (ctrl) {
    case 1:
        return 1;
    case 2:
        return -1;
    case 3:
        return 2;
    case 4:
        return -2;
    default:
        return 0;
    }
}

int CHorLoadsAssist::ConvertToDirection(long bits) {
    // The order decides when several bits are set: 6 (bits 2 and 4) gives -1.
    if (bits & 1)
        return 1;
    if (bits & 2)
        return -1;
    if (bits & 4)
        return 2;
    if (bits & 8)
        return -2;
    return 0;
}

long CHorLoadsAssist::FreeSite() const {
    // The side towards -x is preferred; with control 3 both x sides are taken and the result is 4.
    for (long bit : {2L, 1L, 4L, 8L}) {
        if ((m_RenderCtrl & bit) == 0)
            return bit;
    }
    return -1;
}

bool CHorLoadsAssist::AreHorLoadsPresent(const CGLDrawDataEx& model) {
    return !model.VecHorLoadData().empty();
}
