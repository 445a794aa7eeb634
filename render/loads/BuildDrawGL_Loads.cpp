// Horizontal loads of the current load case: one arrow per force direction and
// storey at the outside of the building, the leader to the point of action and
// the value beside the arrow.

#include "render/BuildDrawGL.h"

#include "model/GLDrawData.h"
#include "model/HorLoadData.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

using namespace korvane_render;

namespace {

const CColorGL kArrowColor(27.0 / 255.0, 80.0 / 255.0, 128.0 / 255.0);
const CColorGL kLeaderColor(64.0 / 255.0, 172.0 / 255.0, 255.0 / 255.0);
const CColorGL kLabelColor(0.15, 0.35, 0.55);

bool FinitePoint(const GL_POINT3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

bool CBuildDrawGL::DrawArrowHL(int direction, const CGLPoint3D& tip, const CColorGL& color,
                               float size) const {
    if (m_Arrow == 0)
        return false;
    const double s = static_cast<double>(size);
    Color4(color, 0.8);
    glPushMatrix();
    glTranslated(Px(tip), Py(tip), Pz(tip));
    // The list's arrow lies along +z with its tip at the origin.
    switch (direction) {
    case 1:
        glRotated(90.0, 0.0, 1.0, 0.0);
        break;
    case -1:
        glRotated(270.0, 0.0, 1.0, 0.0);
        break;
    case 2:
        glRotated(270.0, 1.0, 0.0, 0.0);
        break;
    case -2:
        glRotated(90.0, 1.0, 0.0, 0.0);
        break;
    default:
        break;
    }
    glScaled(0.1, 0.1, 0.1);
    glScaled(0.75 * s, 0.75 * s, s);
    glCallList(m_Arrow);
    glPopMatrix();
    return true;
}

bool CBuildDrawGL::DrawHorLoads() {
    if (!HasValidModel())
        return false;
    m_HorLoadsAssist.SetRenderCtrl(0);
    if (m_pDataEx == nullptr || m_pDataEx->VecHorLoadData().empty()) {
        // Show the command unchecked: there is nothing it could draw.
        m_State.SetHorLoads(false);
        return false;
    }

    SetLightingLocal2();
    m_HorLoadsAssist.PresetDrawBorder();
    const CGLRect3D& b = m_SpotElevation.Extent();
    const double dx = (b.xmax - b.xmin) * 0.125;
    const double dy = (b.ymax - b.ymin) * 0.125;

    const bool blendWasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    const bool colorMaterialWasOn = glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE;
    const bool lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (!blendWasOn) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    }
    if (!colorMaterialWasOn)
        glEnable(GL_COLOR_MATERIAL);
    if (!lightingWasOn)
        glEnable(GL_LIGHTING);

    const bool withLabels = m_State.HorLoadsDescript();
    const double textSize = m_HorLoadsAssist.TextSize();
    const double minPixels = LabelMinPixels(m_HorLoadsAssist.TextSizeFactor());
    const long loadCase = m_HorLoadsAssist.LoadCase();
    long ctrl = 0;

    // One force: arrow in two culling passes (the head is a closed solid seen
    // through its transparency), leader, label; returns the anchor for the border.
    auto drawForce = [&](int direction, const CGLPoint3D& tip, double value,
                         const CControlledPoint3D& action) {
        const double size = m_HorLoadsAssist.CalcLoadArrowScale(value);
        DrawCullPasses([&] { DrawArrowHL(direction, tip, kArrowColor, static_cast<float>(size)); });
        if (action.Valid() && FinitePoint(action)) {
            Color3(kLeaderColor);
            glBegin(GL_LINE_STRIP);
            Vertex(tip);
            Vertex(action);
            glEnd();
        }
        CGLPoint3D anchor = tip;
        if (withLabels) {
            glDisable(GL_LIGHTING);
            anchor = DrawText3D(direction, m_FontListBase, FormatLoadValue(value, false), tip, kLabelColor,
                                size / 3.0, textSize, minPixels);
            glEnable(GL_LIGHTING);
        }
        return std::make_pair(anchor, size);
    };

    for (const CHorLoadData& load : m_pDataEx->VecHorLoadData()) {
        if (static_cast<long>(load.LCNum()) != loadCase)
            continue;
        // A host's record may hold values that are not finite: a force
        // whose value, level or place is one of them is left out, so that
        // neither GL nor the draw border (and with it the camera) gets it.
        const double z = load.OKD();
        if (!std::isfinite(z))
            continue;
        const double hx = load.Hx();
        if (std::isfinite(hx) && std::isfinite(load.Y()) && std::fabs(hx) > 1e-6) {
            const int direction = hx > 1e-6 ? 1 : -1;
            const CGLPoint3D tip(direction == 1 ? b.xmin : b.xmax, load.Y(), z);
            const auto [anchor, size] = drawForce(direction, tip, hx, load.SlabPointX());
            const double m = std::min(dx, size * 4.5 / 3.0);
            const double x = direction == 1 ? Px(anchor) - m : Px(anchor) + m;
            m_HorLoadsAssist.UpdateDrawBorder(CGLPoint3D(x, Py(anchor), Pz(anchor)), false);
            ctrl |= direction == 1 ? 1 : 2;
        }
        const double hy = load.Hy();
        if (std::isfinite(hy) && std::isfinite(load.X()) && std::fabs(hy) > 1e-6) {
            const int direction = hy > 1e-6 ? 2 : -2;
            const CGLPoint3D tip(load.X(), direction == 2 ? b.ymin : b.ymax, z);
            const auto [anchor, size] = drawForce(direction, tip, hy, load.SlabPointY());
            const double m = std::min(dy, size * 4.5 / 3.0);
            const double y = direction == 2 ? Py(anchor) - m : Py(anchor) + m;
            m_HorLoadsAssist.UpdateDrawBorder(CGLPoint3D(Px(anchor), y, Pz(anchor)), false);
            ctrl |= direction == 2 ? 4 : 8;
        }
    }

    m_HorLoadsAssist.SetRenderCtrl(ctrl);
    glDisable(GL_CULL_FACE);
    if (!blendWasOn)
        glDisable(GL_BLEND);
    if (!colorMaterialWasOn)
        glDisable(GL_COLOR_MATERIAL);
    if (!lightingWasOn)
        glDisable(GL_LIGHTING);
    return true;
}
