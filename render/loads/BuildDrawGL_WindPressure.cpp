// The wind pressure gradation: transparent blocks per height interval of a
// diagram, standing outside the draw border on the windward side, with flat
// arrows on their faces and the pressure on their outer face.

#include "render/BuildDrawGL.h"

#include "model/GLDrawData.h"
#include "render/FacingText.h"
#include "render/RenderGeom.h"
#include "render/loads/BuildDrawGL_WindState.h"
#include "render/loads/WindSymbols.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

using korvane_render::CCapabilitySave;
using korvane_render::CWindStateSave;
using korvane_render::DrawBlendedCullPasses;
using korvane_render::DrawFacingText;

namespace {

// Colour of the gradation blocks. The blue component is given as 50 on
// purpose, far above 1: GL clamps it to full blue, the other two stay dark.
constexpr double kBlockR = 10.0 / 255.0;
constexpr double kBlockG = 64.0 / 255.0;
constexpr double kBlockB = 50.0;
constexpr double kBlockAlpha = 0.125;

// One block: the unit cube scaled to sx x sy x dh on the block point, lit.
// In the pass that draws the faces turned away from the viewer (backFaces)
// they are pushed back in depth, so a face in the same plane always wins
// over them. A block stands against the building (the draw border is the
// scene box when no load arrows widen it) and on the block below it; without
// the offset the rounding of the depth buffer would choose between its inner
// face and the wall, and between the two faces where blocks meet, in stripes
// that differ from one GL to another.
void DrawBlock(unsigned cubeList, const CGLPoint3D& p, double sx, double sy, double dh,
               bool backFaces = false) {
    glPushMatrix();
    glPushAttrib(GL_POLYGON_BIT);
    // Only for the depth buffer: feedback (the vector drawings) and
    // selection get the true geometry.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (backFaces && mode == GL_RENDER) {
        // Further back than the building's own filled faces, which are pushed
        // back by (1, 1) under their outlines: a wall in the block's plane
        // must still win.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 2.0f);
    }
    {
        CCapabilitySave lighting(GL_LIGHTING);
        glEnable(GL_LIGHTING);
        glColor4d(kBlockR, kBlockG, kBlockB, kBlockAlpha);
        glTranslated(p.x, p.y, p.z);
        glPushMatrix();
        glScaled(sx, sy, dh);
        if (cubeList != 0)
            glCallList(cubeList);
        glPopMatrix();
    }
    glPopAttrib();
    glPopMatrix();
}

bool FinitePoint(const GL_POINT3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Offset of an arrow tip from its point for one mask bit (h = size / 2).
CGLPoint3D ArrowTipOffset(int direction, unsigned long bit, double s) {
    const double h = s / 2.0;
    const bool top = bit == 4;
    const double zFlat = top ? s : 0.0;
    switch (direction) {
    case 1:
    case -1: {
        const double a = direction == 1 ? h : -h;
        if (bit == 1)
            return CGLPoint3D(a, -h, h);
        if (bit == 2)
            return CGLPoint3D(a, h, h);
        return CGLPoint3D(a, 0.0, zFlat);
    }
    case 2:
    case -2: {
        const double a = direction == 2 ? h : -h;
        if (bit == 1)
            return CGLPoint3D(-h, a, h);
        if (bit == 2)
            return CGLPoint3D(h, a, h);
        return CGLPoint3D(0.0, a, zFlat);
    }
    default:
        if (bit == 1 || bit == 2)
            return CGLPoint3D(0.0, 0.0, h);
        return CGLPoint3D(0.0, -h, zFlat);
    }
}

// Turn about z that makes the arrow (pointing towards -x) point with the wind.
double ArrowTurn(int direction) {
    switch (direction) {
    case 1:
        return 180.0;
    case 2:
        return -90.0;
    case -2:
        return 90.0;
    default:
        return 0.0;
    }
}

} // namespace

void DrawWindArrowSet(int direction, const CGLPoint3D& point, unsigned long mask, double size,
                      unsigned list) {
    if (list == 0)
        return;
    for (const unsigned long bit : {1ul, 2ul, 4ul, 8ul}) {
        if ((mask & bit) == 0)
            continue;
        const CGLPoint3D off = ArrowTipOffset(direction, bit, size);
        glPushMatrix();
        glTranslated(point.x + off.x, point.y + off.y, point.z + off.z);
        glRotated(ArrowTurn(direction), 0.0, 0.0, 1.0);
        if (bit == 1 || bit == 2)
            glRotated(90.0, 1.0, 0.0, 0.0); // upright, in the vertical plane along the wind
        glScaled(size, size, size);
        glCallList(list);
        glPopMatrix();
    }
}

void CBuildDrawGL::CheckHAsisstDrawBorder() {
    const double m = m_HorLoadsAssist.ShortestArrow();
    const CGLRect3D& box = m_SpotElevation.Extent();
    CGLRect3D& b = m_HorLoadsAssist.DrawBorder();
    if (b.xmin > box.xmin)
        b.xmin = box.xmin - m;
    if (box.xmax > b.xmax)
        b.xmax = box.xmax + m;
    if (b.ymin > box.ymin)
        b.ymin = box.ymin - m;
    if (box.ymax > b.ymax)
        b.ymax = box.ymax + m;
}

bool CBuildDrawGL::DrawWindPressure() {
    const CGLDrawDataEx* model = HasValidModel() ? m_pDataEx : nullptr;
    if (model == nullptr || !m_State.IsActiv_WindPressure() || model->VecWindPressure().empty())
        return false;

    CheckHAsisstDrawBorder();
    CGLRect3D& border = m_HorLoadsAssist.DrawBorder();
    double ztop = border.zmax;
    const long loadCase = m_HorLoadsAssist.LoadCase();

    CWindStateSave state;
    for (const CWindPressureGL& rec : model->VecWindPressure()) {
        if (static_cast<long>(rec.NumLC()) != loadCase)
            continue;
        const GL_POINT3D& p1 = rec.RefLine().p1;
        const GL_POINT3D& p2 = rec.RefLine().p2;
        // A host's record may hold values that are not finite: a diagram
        // without a finite place, or an interval without finite heights or
        // pressure, is left out, so neither GL nor the draw border (and with
        // it the camera) gets them.
        if (!FinitePoint(p1) || !FinitePoint(p2) || !std::isfinite(rec.Z()))
            continue;
        const double base = rec.Z() + p1.z;
        const double w = std::sqrt((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y));
        const int d = CHorLoadsAssist::ConvertCtrl_Wind(static_cast<long>(rec.Ctrl()));
        const bool xWind = IsXWindDirection(d);
        // The diagram runs along the reference line from its lower end, so a
        // line given from its far end still stands along the building edge.
        const double startY = std::min(p1.y, p2.y);
        const double startX = std::min(p1.x, p2.x);

        const auto& levels = rec.VecWindPressureLevel();
        for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
            const double h = levels[i].Height();
            const double p = levels[i].Pressure();
            const double dh = levels[i + 1].Height() - h;
            if (!std::isfinite(h) || !std::isfinite(p) || !std::isfinite(dh))
                continue;
            const double depth = m_HorLoadsAssist.CalcScale_WindPressure(p);
            const double sx = xWind ? depth : w;
            const double sy = xWind ? w : depth;

            CGLPoint3D bp(0.0, 0.0, base + h);
            switch (d) {
            case 1:
                bp.x = border.xmin - sx / 2.0;
                bp.y = startY + sy / 2.0;
                break;
            case -1:
                bp.x = border.xmax + sx / 2.0;
                bp.y = startY + sy / 2.0;
                break;
            case 2:
                bp.x = startX + sx / 2.0;
                bp.y = border.ymin - sy / 2.0;
                break;
            case -2:
                bp.x = startX + sx / 2.0;
                bp.y = border.ymax + sy / 2.0;
                break;
            default:
                bp.x = startX + sx / 2.0;
                bp.y = -sy / 2.0;
                break;
            }
            // The whole block counts, its top included, so the camera fitting
            // does not cut off the highest interval.
            ztop = std::max({ztop, bp.z, bp.z + dh});

            // The first pass culls the front faces, so it draws the back ones.
            bool backPass = true;
            DrawBlendedCullPasses([&] {
                DrawBlock(m_Cube, bp, sx, sy, dh, backPass);
                backPass = false;
                DrawWindArrows(d, bp, sx, sy, dh);
                DrawText_WindPressure(d, bp, p, sx, sy, dh);
            });
        }
    }
    border.zmax = ztop;
    return true;
}

void CBuildDrawGL::DrawWindSpaceLevel(unsigned /*name*/, const CGLPoint3D& blockPoint, double sx, double sy,
                                      double dh) const {
    DrawBlock(m_Cube, blockPoint, sx, sy, dh);
}

void CBuildDrawGL::DrawWindArrows(int direction, const CGLPoint3D& bp, double sx, double sy,
                                  double dh) const {
    const bool xWind = IsXWindDirection(direction);
    const double t = xWind ? sx : sy; // depth along the wind = arrow size
    const double q = xWind ? sy : sx; // width across the wind
    const double b = (q - t) / 2.0;
    const double cz = bp.z;
    const double z0 = cz;
    const double zm = cz + (dh - t) / 2.0;
    const double zt = cz + dh - t;
    struct Site {
        double across;
        double z;
        unsigned long mask;
    };
    const Site sites[8] = {{-b, z0, 9}, {0.0, z0, 8}, {b, z0, 10},  {-b, zm, 1},
                           {b, zm, 2},  {-b, zt, 5},  {0.0, zt, 4}, {b, zt, 6}};
    for (int i = 0; i < 8; ++i) {
        unsigned long mask = sites[i].mask;
        // A block lower than its depth has room for upright arrows only in
        // its top row.
        if (t > dh && sites[i].z > zt)
            mask &= ~3ul;
        if (mask == 0)
            continue;
        // Middle-row arrows only where they do not touch the top and bottom ones.
        if (3.0 * t > dh && (i == 3 || i == 4))
            continue;
        const CGLPoint3D point = xWind ? CGLPoint3D(bp.x, bp.y + sites[i].across, sites[i].z)
                                       : CGLPoint3D(bp.x + sites[i].across, bp.y, sites[i].z);
        DrawWindArrowsBlock(direction, mask, point, t);
    }
}

void CBuildDrawGL::DrawWindArrowsBlock(int direction, unsigned long mask, const CGLPoint3D& point,
                                       double size) const {
    glPushMatrix();
    {
        CCapabilitySave lighting(GL_LIGHTING);
        glEnable(GL_LIGHTING);
        SetLightingLocal();
        DrawWindArrowSet(direction, point, mask, size, m_AreaWindArrow);
    }
    glPopMatrix();
}

void CBuildDrawGL::DrawText_WindPressure(int direction, const CGLPoint3D& bp, double pressure, double sx,
                                         double sy, double dh) const {
    if (m_FontListBase == 0)
        return;
    const std::string text = FormatLoadValue(pressure, true);
    if (text.empty())
        return;
    const double t = IsXWindDirection(direction) ? sx : sy;
    const double gap = 0.002 * t;
    const double size = m_HorLoadsAssist.TextSize();
    CGLPoint3D anchor(bp.x, bp.y, bp.z + dh / 2.0 - 0.375 * size);
    // The direction the text reads in, from the anchor on the block's outer face.
    CGLPoint3D reads(0.0, -1.0, 0.0);
    switch (direction) {
    case 1:
        anchor.x = bp.x - t / 2.0 - gap;
        break;
    case -1:
        anchor.x = bp.x + t / 2.0 + gap;
        reads = CGLPoint3D(0.0, 1.0, 0.0);
        break;
    case 2:
        anchor.y = bp.y - t / 2.0 - gap;
        reads = CGLPoint3D(1.0, 0.0, 0.0);
        break;
    case -2:
        anchor.y = bp.y + t / 2.0 + gap;
        reads = CGLPoint3D(-1.0, 0.0, 0.0);
        break;
    default:
        anchor.y = bp.y + gap;
        break;
    }
    CCapabilitySave lighting(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    DrawFacingText(m_FontListBase, text, anchor, reads, size, CColorGL(0.1, 0.2, 0.45), 0.95,
                   LabelMinPixels(m_HorLoadsAssist.TextSizeFactor()));
}
