#pragma once
// CSpotElevation: sizes of the spot-elevation marks and the copy of the scene
// box that the load, wind and spot-elevation painters read.

#include "geometry/GLRect3D.h"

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

private:
    std::int32_t m_Ctrl = 0;
    double m_MarkSize = 1.0;
    double m_TextFactor = 1.25;
    double m_TextFactorStep = 0.1;
    CGLRect3D m_Extent;
};
