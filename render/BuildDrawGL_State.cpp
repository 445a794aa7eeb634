// Construction, switches, colours, selection, model pointer and load ranges.

#include "render/BuildDrawGL.h"

#include "model/GLDrawData.h"
#include "render/FacingText.h"
#include "render/RenderGeom.h"

#include <algorithm>
#include <cmath>

CBuildDrawGL::CBuildDrawGL()
    : m_SelectColor(1.0, 0.0, 0.0), m_MarkColor(CColorGL(174.0 / 255.0, 4.0 / 255.0, 87.0 / 255.0), 0.65),
      m_MemberColors{CColorGL(1.0, 1.0, 0.0), CColorGL(1.0, 1.0, 0.0),
                     CColorGL(128.0 / 255.0, 144.0 / 255.0, 192.0 / 255.0), CColorGL(0.0, 0.0, 10.0)} {
    m_BkgrColor.r = 1.0;
    m_BkgrColor.g = 1.0;
    m_BkgrColor.b = 1.0;
    for (std::size_t i = 0; i < m_Images.size(); ++i)
        m_Images[i].Number = static_cast<int>(i) + 1;
}

// The display lists and texture objects go with their GL context; only the
// pixel buffers are ours to free, and the vectors do that.
CBuildDrawGL::~CBuildDrawGL() = default;

void CBuildDrawGL::SetBuildData(const CGLDrawData* model) {
    m_pData = model;
    m_pDataEx = dynamic_cast<const CGLDrawDataEx*>(model);
}

bool CBuildDrawGL::HasValidModel() const {
    return m_pData != nullptr && m_pData->IsValid();
}

bool CBuildDrawGL::IsElementPresent(unsigned key) const {
    return std::find(m_FTISelect.begin(), m_FTISelect.end(), key) != m_FTISelect.end();
}

void CBuildDrawGL::SetMarkColor(unsigned long rgb) {
    const double alpha = m_MarkColor.Alpha();
    m_MarkColor = CColorGLt(CColorGL(static_cast<double>(rgb & 0xFFUL) / 255.0,
                                     static_cast<double>((rgb >> 8) & 0xFFUL) / 255.0,
                                     static_cast<double>((rgb >> 16) & 0xFFUL) / 255.0),
                            alpha);
}

unsigned long CBuildDrawGL::GetMarkColor() const {
    using namespace korvane_render;
    const auto r = static_cast<unsigned long>(Cr(m_MarkColor) * 255.0) & 0xFFUL;
    const auto g = static_cast<unsigned long>(Cg(m_MarkColor) * 255.0) & 0xFFUL;
    const auto b = static_cast<unsigned long>(Cb(m_MarkColor) * 255.0) & 0xFFUL;
    return r | (g << 8) | (b << 16);
}

void CBuildDrawGL::SetMarkTransparency(unsigned long percent) {
    m_MarkColor.SetAlpha((100.0 - static_cast<double>(percent)) * 0.01);
}

unsigned long CBuildDrawGL::GetMarkTransparency() const {
    return static_cast<unsigned long>((1.0 - m_MarkColor.Alpha()) * 100.0);
}

void CBuildDrawGL::SetBackgroundColor(unsigned long rgb) {
    m_BkgrColor.r = static_cast<double>(rgb & 0xFFUL) / 255.0;
    m_BkgrColor.g = static_cast<double>((rgb >> 8) & 0xFFUL) / 255.0;
    m_BkgrColor.b = static_cast<double>((rgb >> 16) & 0xFFUL) / 255.0;
}

void CBuildDrawGL::SetEntryState() {
    if (m_pData == nullptr)
        return;
    // A plain CGLDrawData has no load list, so it has no loads to draw.
    m_State.SetHorLoads(m_pDataEx != nullptr && CHorLoadsAssist::AreHorLoadsPresent(*m_pDataEx));
}

bool CBuildDrawGL::TappingLoadMinMax() {
    if (m_pData == nullptr)
        return false;
    if (m_pDataEx == nullptr)
        return false;
    const bool loads = m_HorLoadsAssist.TappingLoadMinMax(m_pDataEx->VecHorLoadData());
    m_HorLoadsAssist.TappingWindPressureMinMax(m_pDataEx->VecWindPressure());
    m_HorLoadsAssist.TappingMassMinMax(m_pDataEx->VecFMSCentres());
    return loads || !m_pDataEx->VecWindPressure().empty();
}

double CBuildDrawGL::LabelMinPixels(double userFactor) const {
    const double factor = std::isfinite(userFactor) ? std::max(1.0, userFactor) : 1.0;
    // The label painters add half a pixel of the drawing for the raster's
    // rounding; in a drawing to be scaled down that half pixel is scaled too,
    // so the labels come out as high as in a plain picture.
    if (m_LabelPixelScale <= 1.0)
        return korvane_render::kLabelMinPixels * factor * m_LabelPixelScale;
    return (korvane_render::kLabelMinPixels * factor + 0.5) * m_LabelPixelScale - 0.5;
}
