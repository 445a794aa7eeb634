#pragma once
// CSpotElevation: sizes of the spot-elevation marks and the copy of the scene
// box that the load, wind and spot-elevation painters read.

#include "geometry/GLRect3D.h"

#include <cmath>
#include <cstdint>

class CSpotElevation {
public:
    CSpotElevation() = default;

    // Carried for the record's layout; nothing reads it.
    std::int32_t Ctrl() const { return m_Ctrl; }
    void SetCtrl(std::int32_t ctrl) { m_Ctrl = ctrl; }

    // Size of a level mark; the view sets it to 0.055 x the scene diagonal.
    double MarkSize() const { return m_MarkSize; }
    void SetMarkSize(double size) { m_MarkSize = size; }

    // Factor on the label height; the inscription commands change it by
    // +/- itself x the step.
    double TextFactor() const { return m_TextFactor; }
    void SetTextFactor(double factor) { m_TextFactor = factor; }
    double TextFactorStep() const { return m_TextFactorStep; }
    void SetTextFactorStep(double step) { m_TextFactorStep = step; }

    // The scene box, refreshed by every scene measurement.
    CGLRect3D& Extent() { return m_Extent; }
    const CGLRect3D& Extent() const { return m_Extent; }
    void SetExtent(const CGLRect3D& box) { m_Extent = box; }

    // What the level marks and their labels took in the last frame they were
    // drawn in (minimum above maximum when none were), so the camera can
    // keep them inside the picture; the painter writes it while drawing.
    const CGLRect3D& LabelBorder() const { return m_LabelBorder; }
    void PresetLabelBorder() const {
        m_LabelBorder.xmin = m_LabelBorder.ymin = m_LabelBorder.zmin = 3.4028234663852886e38;
        m_LabelBorder.xmax = m_LabelBorder.ymax = m_LabelBorder.zmax = -3.4028234663852886e38;
    }
    void ExtendLabelBorder(double x, double y, double z) const {
        // The camera keeps this box in the picture; a value that is not
        // finite would leave it nothing to fit.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            return;
        m_LabelBorder.xmin = x < m_LabelBorder.xmin ? x : m_LabelBorder.xmin;
        m_LabelBorder.xmax = x > m_LabelBorder.xmax ? x : m_LabelBorder.xmax;
        m_LabelBorder.ymin = y < m_LabelBorder.ymin ? y : m_LabelBorder.ymin;
        m_LabelBorder.ymax = y > m_LabelBorder.ymax ? y : m_LabelBorder.ymax;
        m_LabelBorder.zmin = z < m_LabelBorder.zmin ? z : m_LabelBorder.zmin;
        m_LabelBorder.zmax = z > m_LabelBorder.zmax ? z : m_LabelBorder.zmax;
    }

private:
    std::int32_t m_Ctrl = 0;
    double m_MarkSize = 1.0;
    double m_TextFactor = 1.25;
    double m_TextFactorStep = 0.1;
    CGLRect3D m_Extent;
    // Drawing output, not a setting: the painter is const towards the record.
    mutable CGLRect3D m_LabelBorder{3.4028234663852886e38,  -3.4028234663852886e38, 3.4028234663852886e38,
                                    -3.4028234663852886e38, 3.4028234663852886e38,  -3.4028234663852886e38};
};
