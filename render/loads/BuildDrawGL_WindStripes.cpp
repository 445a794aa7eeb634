// The wind stripes: per storey and load case, transparent rectangles just
// outside the building on the windward side, stacked at the slab level by
// their position code, named for picking, with dashed projection lines to
// the gradation when that is shown.

#include "render/BuildDrawGL.h"

#include "model/ElementKey.h"
#include "model/GLDrawData.h"
#include "render/RenderGeom.h"
#include "render/loads/BuildDrawGL_WindState.h"
#include "render/loads/WindSymbols.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using korvane_render::CCapabilitySave;
using korvane_render::CWindStateSave;
using korvane_render::DrawBlendedCullPasses;

namespace {

// A stripe with a height, and with every value the painter uses finite (a
// host's record may hold NaN or infinity, which GL and the camera must not get).
bool Drawable(const CWindStripeGL& s) {
    return std::isfinite(s.Height()) && std::fabs(s.Height()) > 1e-6 && std::isfinite(s.CoordBegin()) &&
           std::isfinite(s.CoordEnd());
}

// Offsets of the stripes' middles from the storey level, one entry per stripe
// of the group in the order positions 1, 0, 3, 2: position 1 sits directly
// above the level, 0 on top of it, 3 directly below, 2 below that.
std::vector<std::pair<unsigned short, double>>
PositionOffsets(const std::vector<const CWindStripeGL*>& group) {
    std::vector<std::pair<unsigned short, double>> out;
    double u = 0.0; // height of the last stripe of position 1 or 3 met
    bool below = false;
    for (const int pos : {1, 0, 3, 2}) {
        for (const CWindStripeGL* s : group) {
            // Stripes without height are not drawn; they neither stack nor
            // lend their offset to the drawn stripes of their position.
            if (s->CtrlPos() != pos || !Drawable(*s))
                continue;
            const double h = s->Height();
            double off = 0.0;
            switch (pos) {
            case 1:
                off = h / 2.0;
                u = h;
                break;
            case 0:
                off = h / 2.0 + u;
                break;
            case 3:
                off = -h / 2.0;
                u = h;
                below = true;
                break;
            default:
                off = below ? -(h / 2.0 + u) : -h / 2.0;
                break;
            }
            out.emplace_back(static_cast<unsigned short>(pos), off);
        }
    }
    return out;
}

// Offset of the first entry with that position; 0 (the level) when none.
double OffsetOf(const std::vector<std::pair<unsigned short, double>>& offsets, unsigned short pos) {
    for (const auto& [p, off] : offsets)
        if (p == pos)
            return off;
    return 0.0;
}

} // namespace

int WindStripeCorners(int direction, const CGLPoint3D& centre, double width, double height,
                      CGLPoly3D& corners) {
    corners.clear();
    const double hw = width / 2.0;
    const double top = centre.z + height / 2.0;
    const double bottom = centre.z - height / 2.0;
    if (IsXWindDirection(direction)) {
        corners.append(CGLPoint3D(centre.x, centre.y - hw, top));
        corners.append(CGLPoint3D(centre.x, centre.y + hw, top));
        corners.append(CGLPoint3D(centre.x, centre.y + hw, bottom));
        corners.append(CGLPoint3D(centre.x, centre.y - hw, bottom));
    } else {
        corners.append(CGLPoint3D(centre.x - hw, centre.y, top));
        corners.append(CGLPoint3D(centre.x + hw, centre.y, top));
        corners.append(CGLPoint3D(centre.x + hw, centre.y, bottom));
        corners.append(CGLPoint3D(centre.x - hw, centre.y, bottom));
    }
    return corners.size();
}

bool CBuildDrawGL::DrawWindStripes() const {
    const CGLDrawDataEx* model = HasValidModel() ? m_pDataEx : nullptr;
    if (model == nullptr || !m_State.IsActiv_WindStripe())
        return false;
    const bool withLines = m_State.IsActiv_WindPressure();
    const std::vector<CWindStripeGL>& stripes = model->VecWindStripe();
    if (stripes.empty())
        return false;

    const long loadCase = m_HorLoadsAssist.LoadCase();
    const CGLRect3D& box = m_SpotElevation.Extent();
    unsigned number = 1;
    std::vector<int> finished;

    CWindStateSave state;
    for (const CWindStripeGL& first : stripes) {
        if (static_cast<long>(first.NumLC()) != loadCase)
            continue;
        const int storey = first.FloorNum();
        if (std::find(finished.begin(), finished.end(), storey) != finished.end())
            continue;

        std::vector<const CWindStripeGL*> group;
        for (const CWindStripeGL& s : stripes)
            if (static_cast<long>(s.NumLC()) == loadCase && s.FloorNum() == storey)
                group.push_back(&s);
        const auto offsets = PositionOffsets(group);
        const double level = model->GetOKD(storey);
        if (!std::isfinite(level)) {
            finished.push_back(storey);
            continue;
        }

        for (const CWindStripeGL* s : group) {
            const int d = CHorLoadsAssist::ConvertCtrl_Wind(static_cast<long>(s->Ctrl()));
            if (!Drawable(*s))
                continue; // no number taken
            double c = 0.005;
            switch (d) {
            case 1:
                c = box.xmin - 0.005;
                break;
            case -1:
                c = box.xmax + 0.005;
                break;
            case 2:
                c = box.ymin - 0.005;
                break;
            case -2:
                c = box.ymax + 0.005;
                break;
            default:
                break;
            }
            const double m = (s->CoordBegin() + s->CoordEnd()) / 2.0;
            const double width = s->CoordEnd() - s->CoordBegin();
            const double z = level + OffsetOf(offsets, s->CtrlPos());
            // An unknown direction stands like a y-wind stripe, as everywhere else.
            const CGLPoint3D centre = IsXWindDirection(d) ? CGLPoint3D(c, m, z) : CGLPoint3D(m, c, z);
            const unsigned name = ElementKey::Pack(storey, ElementKey::kKindWindStripe, number);
            ++number;

            DrawBlendedCullPasses([&] {
                DrawWindStripe(d, name, centre, width, s->Height());
                if (withLines)
                    DrawWindStripeProjectionLines(d, name, centre, width, s->Height());
            });
        }
        finished.push_back(storey);
    }
    return true;
}

void CBuildDrawGL::DrawWindStripe(int direction, unsigned name, const CGLPoint3D& centre, double width,
                                  double height) const {
    glPushMatrix();
    glPushName(name);
    {
        CCapabilitySave lighting(GL_LIGHTING);
        glEnable(GL_LIGHTING);
        SetLightingLocal();

        glColor4d(10.0 / 255.0, 64.0 / 255.0, 50.0, 0.15); // blue above 1 on purpose: clamped to full blue
        glTranslated(centre.x, centre.y, centre.z);
        glPushMatrix();
        if (IsXWindDirection(direction))
            glRotated(90.0, 0.0, 0.0, 1.0);
        glRotated(90.0, 1.0, 0.0, 0.0); // the square stands upright across the wind
        glScaled(width, height, 1.0);
        if (m_Square != 0)
            glCallList(m_Square);

        glColor4d(220.0 / 255.0, 1100.0 / 255.0, 1540.0 / 255.0, 0.65);
        glTranslated(0.0, 0.0, -0.0001); // the outline just behind the surface
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        if (m_Square != 0)
            glCallList(m_Square);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glPopMatrix();
    }
    glPopName();
    glPopMatrix();
}

void CBuildDrawGL::DrawWindStripeProjectionLines(int direction, unsigned /*name*/, const CGLPoint3D& centre,
                                                 double width, double height) const {
    const CGLRect3D& border = m_HorLoadsAssist.DrawBorder();
    double length = 0.0;
    switch (direction) {
    case 1:
        length = centre.x - border.xmin;
        break;
    case -1:
        length = centre.x - border.xmax;
        break;
    case 2:
        length = centre.y - border.ymin;
        break;
    case -2:
        length = centre.y - border.ymax;
        break;
    default:
        length = centre.y;
        break;
    }
    glColor4d(224.0 / 255.0, 336.0 / 255.0, 448.0 / 255.0, 0.75);
    CGLPoly3D corners;
    WindStripeCorners(direction, centre, width, height, corners);
    for (const CGLPoint3D& p : corners) {
        glPushMatrix();
        {
            CCapabilitySave lighting(GL_LIGHTING);
            glEnable(GL_LIGHTING);
            glTranslated(p.x, p.y, p.z);
            glPushMatrix();
            if (!IsXWindDirection(direction))
                glRotated(90.0, 0.0, 0.0, 1.0);
            glRotated(-90.0, 0.0, 1.0, 0.0); // the line list's +z now runs towards -x (or -y)
            glScaled(1.0, 1.0, length);
            glEnable(GL_LINE_STIPPLE);
            // The dashes keep their length on the finished picture.
            glLineStipple(StippleFactor(), 0x3030);
            if (m_Line != 0)
                glCallList(m_Line);
            glDisable(GL_LINE_STIPPLE);
            glPopMatrix();
        }
        glPopMatrix();
    }
}
