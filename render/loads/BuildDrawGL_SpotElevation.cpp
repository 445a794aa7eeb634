// Spot elevations: a level mark for every slab beside the building, on the
// side that the load arrows of the last frame left free.

#include "render/BuildDrawGL.h"

#include "geometry/ProjectionCenters.h"
#include "model/GLDrawData.h"
#include "model/GLPlateData.h"
#include "render/Primitives.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace korvane_render;

namespace {

const CColorGL kConeColor(68.0 / 255.0, 109.0 / 510.0, 0.4);
constexpr double kConeAlpha = 0.45;
const CColorGL kLeaderColor(196.0 / 255.0, 196.0 / 255.0, 196.0 / 255.0);
const CColorGL kLabelColor(0.4, 0.75 * 109.0 / 255.0, 0.6);

// The side the marks stand on, from FreeSite.
struct CMarkSide {
    int point = CProjectionCenters::MaxX; // which crossing of the slab outline
    bool alongX = true;                   // the label line is x = line (else y = line)
    double line = 0.0;
    int direction = -1;   // direction code handed to the text
    bool trailing = true; // maximum sides: level then name, reading away from the building
};

CMarkSide ChooseSide(long freeSite, const CGLRect3D& box) {
    const double wx = box.xmax - box.xmin;
    const double wy = box.ymax - box.ymin;
    CMarkSide s;
    switch (freeSite) {
    case 2:
        s = {CProjectionCenters::MaxX, true, box.xmax + wx / 8.0, -1, true};
        break;
    case 4:
        s = {CProjectionCenters::MinY, false, box.ymin - wy / 8.0, 2, false};
        break;
    case 8:
        s = {CProjectionCenters::MaxY, false, box.ymax + wy / 8.0, -2, true};
        break;
    default: // 1, and -1 when every side carries arrows
        s = {CProjectionCenters::MinX, true, box.xmin - wx / 8.0, 1, false};
        break;
    }
    return s;
}

} // namespace

// Left-aligned in eight characters: the trailing blanks stay part of the text.
std::string CBuildDrawGL::FormatSpotLevel(double level) {
    char text[512];
    std::snprintf(text, sizeof text, "%-8.2f", level);
    std::string s(text);
    if (level > 0.0)
        s.insert(s.begin(), '+');
    return s;
}

bool CBuildDrawGL::DrawArrowSpotElevation(int /*direction*/, const CGLPoint3D& point, const CColorGL& color,
                                          double size) const {
    if (m_Cone == 0)
        return false;
    Color4(color, kConeAlpha);
    glPushMatrix();
    glTranslated(Px(point), Py(point), Pz(point));
    glScaled(0.1 * size, 0.1 * size, 0.1 * size);
    glCallList(m_ClosedCone);
    glPopMatrix();
    return true;
}

bool CBuildDrawGL::DrawSpotsElevation() const {
    if (!m_State.SpotElevation() || !HasValidModel() || m_pDataEx == nullptr)
        return false;
    const CGLDrawDataEx& model = *m_pDataEx;
    if (model.PlateData().empty() || model.ProjectionCentersMgr().empty())
        return false;

    const bool withNames = m_State.SpotElevationFloorName();
    const std::vector<std::string>& names = model.FloorNames();
    const std::size_t nameCount = names.size();
    const double c = 0.1 * m_SpotElevation.MarkSize();
    const double T = c * 1.25 * m_SpotElevation.TextFactor();
    const double minPixels = LabelMinPixels(m_SpotElevation.TextFactor() / 1.25);

    const bool lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    const bool blendWasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    const bool colorMaterialWasOn = glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE;
    if (!blendWasOn) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    }
    if (!colorMaterialWasOn)
        glEnable(GL_COLOR_MATERIAL);
    if (lightingWasOn)
        glDisable(GL_LIGHTING);

    const CMarkSide side = ChooseSide(m_HorLoadsAssist.FreeSite(), m_SpotElevation.Extent());
    const std::string blank = " ";
    // Each label is laid out reading along +x (direction codes +-1) or +y
    // (+-2) from the anchor DrawText3D used, one text height up from its
    // baseline. Drawn facing the viewer, it reaches from its point to a side
    // that depends on the view.
    m_SpotElevation.PresetLabelBorder();
    auto label = [&](int direction, const std::string& s, const CGLPoint3D& at) {
        const CGLPoint3D a = DrawText3D(direction, m_FontListBase, s, at, kLabelColor, 0.0, T, minPixels);
        if (m_FontListBase == 0 || s.empty())
            return;
        const double width = T * kGlyphAdvance * static_cast<double>(s.size());
        const bool alongY = direction == 2 || direction == -2;
        m_SpotElevation.ExtendLabelBorder(Px(a), Py(a), Pz(a) - 0.25 * T);
        m_SpotElevation.ExtendLabelBorder(Px(a) + (alongY ? 0.0 : width), Py(a) + (alongY ? width : 0.0),
                                          Pz(a) + T);
        // Turned to the viewer, the label may reach to any side of its point:
        // the border takes its width on every side. Its enlargement to the
        // least screen height is left out on purpose: it depends on the
        // camera, and a border that did would make the fitted view depend on
        // the frames drawn before it.
        m_SpotElevation.ExtendLabelBorder(Px(at) - width, Py(at) - width, Pz(at) - 0.25 * T);
        m_SpotElevation.ExtendLabelBorder(Px(at) + width, Py(at) + width, Pz(at) + T);
    };

    const std::vector<CGLPlateData>& plates = model.PlateData();
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const CGLPoly3D& outline = plates[i].OuterPoly();
        if (outline.size() < 1)
            continue;
        // A slab without projection centres has no point on its outline to
        // mark; it is left out rather than marked at some unrelated place.
        const CProjectionCenters* centres =
            model.ProjectionCentersMgr().FindFloor(plates[i].GetFloorNumber());
        if (centres == nullptr)
            continue;
        const double level = Pz(outline[0]);
        const CGLPoint3D P = centres->Point(side.point);
        // A host's slab may hold values that are not finite; its mark would
        // give GL and the label border (and with it the camera) nothing usable.
        if (!std::isfinite(level) || !std::isfinite(Px(P)) || !std::isfinite(Py(P)) || !std::isfinite(Pz(P)))
            continue;
        CGLPoint3D Q = P;
        if (side.alongX)
            Q.x = side.line;
        else
            Q.y = side.line;

        // The cone in two culling passes, so the back shows through its front.
        DrawCullPasses([&] {
            if (m_Cone != 0 && m_ClosedCone != 0) {
                Color4(kConeColor, kConeAlpha);
                glPushMatrix();
                glTranslated(Px(Q), Py(Q), Pz(Q));
                glScaled(c, c, c);
                glCallList(m_ClosedCone);
                glPopMatrix();
            }
        });

        Color3(kLeaderColor);
        glBegin(GL_LINE_STRIP);
        glVertex3d(Px(P), Py(P), Pz(P));
        glVertex3d(Px(Q), Py(Q), Pz(P));
        glEnd();

        std::string text = FormatSpotLevel(level);
        const std::string name = (withNames && i < nameCount) ? names[i] : blank;
        const CGLPoint3D L(Px(Q) - 0.5 * c, Py(Q), Pz(P) + 1.15 * c);
        m_SpotElevation.ExtendLabelBorder(Px(Q) - c, Py(Q) - c, Pz(Q) - c);
        m_SpotElevation.ExtendLabelBorder(Px(Q) + c, Py(Q) + c, Pz(Q) + c);
        if (side.trailing) {
            if (i < nameCount)
                text += blank + name;
            label(side.direction, text, L);
        } else {
            label(-side.direction, text, L);
            label(side.direction, name + blank + blank, L);
        }
    }

    if (lightingWasOn)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    if (!blendWasOn)
        glDisable(GL_BLEND);
    if (!colorMaterialWasOn)
        glDisable(GL_COLOR_MATERIAL);
    return true;
}
