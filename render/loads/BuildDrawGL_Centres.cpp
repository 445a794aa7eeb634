// Centres of mass and stiffness of every storey, and the switch to and from the
// reduced plan in which they are shown.

#include "render/BuildDrawGL.h"

#include "model/FMSCentres.h"
#include "model/GLDrawData.h"
#include "render/FacingText.h"
#include "render/Primitives.h"
#include "render/Quadrics.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace korvane_render;

namespace {

// Control bit of a centre record: write "M" instead of the mass.
constexpr DWORD kCtrlMassAsLetter = 0x1000;


void DrawSphere(const CGLPoint3D& at, double radius) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr)
        return;
    glPushMatrix();
    glTranslated(Px(at), Py(at), Pz(at));
    gluSphere(q, radius, 16, 16);
    glPopMatrix();
}

bool FinitePoint(const CGLPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void Line(const CGLPoint3D& a, const CGLPoint3D& b) {
    glBegin(GL_LINE_STRIP);
    Vertex(a);
    Vertex(b);
    glEnd();
}

} // namespace

// Tenths of the mass with one decimal, left-aligned, so only trailing blanks
// need trimming.
std::string CBuildDrawGL::FormatMassLabel(DWORD ctrl, double mass) {
    if ((ctrl & kCtrlMassAsLetter) != 0)
        return "M";
    char text[512];
    std::snprintf(text, sizeof text, "%-12.1f", mass / 10.0);
    std::string s(text);
    const std::size_t last = s.find_last_not_of(' ');
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s + " t";
}

void CBuildDrawGL::SaveMSCVisible() {
    if (m_pDataEx == nullptr)
        return;
    // The snapshot is view state the model keeps for the renderer; the
    // building itself stays read-only to it.
    CVisibilityState v = m_pDataEx->VisiState();
    v.Plt = m_State.Plt();
    v.PltFill = m_State.PltFill();
    v.PltThick = m_State.PltThick();
    v.Walls = m_State.Walls();
    v.Columns = m_State.Columns();
    v.Beams = m_State.Beams();
    v.Basement = m_State.Basement();
    v.HorLoads = m_State.HorLoads();
    v.Activ_WindPressure = m_State.IsActiv_WindPressure();
    v.Activ_WindStripe = m_State.IsActiv_WindStripe();
    m_pDataEx->SetVisiState(v);

    // Slab outlines only (Joints keep their value).
    m_State.SetPlt(true);
    m_State.SetPltFill(false);
    m_State.SetPltThick(false);
    m_State.SetWalls(false);
    m_State.SetColumns(false);
    m_State.SetBeams(false);
    m_State.SetBasement(false);
    m_State.SetHorLoads(false);
    m_State.SetActiv_WindPressure(false);
    m_State.SetActiv_WindStripe(false);
}

void CBuildDrawGL::RestoreMSCVisible() {
    if (m_pDataEx == nullptr)
        return;
    const CVisibilityState& v = m_pDataEx->VisiState();
    m_State.SetPlt(v.Plt);
    m_State.SetPltFill(v.PltFill);
    m_State.SetPltThick(v.PltThick);
    m_State.SetWalls(v.Walls);
    m_State.SetColumns(v.Columns);
    m_State.SetBeams(v.Beams);
    m_State.SetBasement(v.Basement);
    m_State.SetHorLoads(v.HorLoads);
    m_State.SetActiv_WindPressure(v.Activ_WindPressure);
    m_State.SetActiv_WindStripe(v.Activ_WindStripe);
}

bool CBuildDrawGL::DrawFloorMSCentres() const {
    if (!HasValidModel() || m_pDataEx == nullptr || m_pDataEx->VecFMSCentres().empty())
        return false;
    // A host's record whose points, mass or height are not finite is left
    // out: GLU's sphere and the lines must not get them.
    std::vector<const CFMSCentres*> centres;
    for (const CFMSCentres& c : m_pDataEx->VecFMSCentres()) {
        if (FinitePoint(c.PtCenterM()) && FinitePoint(c.PtCenterS()) && std::isfinite(c.FloorMass()) &&
            std::isfinite(c.FloorHeight()))
            centres.push_back(&c);
    }
    if (centres.empty())
        return false;

    const double b = m_NodeRadius;
    const double R = 3.75 * b;
    const double massMin = m_HorLoadsAssist.MassMin();
    const double massMax = m_HorLoadsAssist.MassMax();
    double r0 = R;
    double r1 = R;
    if (std::fabs(massMin) > 1e-6) {
        // The spread of the sphere sizes is capped, so one heavy storey does
        // not dwarf the others.
        const double k = std::min(1.55, massMax / massMin);
        r0 = R / k;
        r1 = k * R;
    }
    const double stiffRadius = 1.75 * b;
    const double t = m_HorLoadsAssist.TextSize();
    const double g = m_HorLoadsAssist.LongestArrow() / 100.0;
    const double minPixels = LabelMinPixels(m_HorLoadsAssist.TextSizeFactor());

    glPushMatrix();
    const bool lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    glEnable(GL_LIGHTING);
    SetLightingLocal2();

    for (const CFMSCentres* c : centres) {
        const double m = c->FloorMass();
        const CGLPoint3D& M = c->PtCenterM();
        double radius = r0;
        if (std::fabs(m - massMin) > 1e-6 && std::fabs(massMax - massMin) > 1e-6)
            radius = (m - massMin) * (r1 - r0) / (massMax - massMin) + r0;
        glColor3d(0.25, 0.25, 0.35);
        if (std::fabs(m) > 1e-6 && std::fabs(radius) > 1e-6)
            DrawSphere(M, radius);
        if (m_FontListBase != 0) {
            // Its right end R + g left of the centre, reaching away from the sphere.
            glDisable(GL_LIGHTING);
            DrawFacingText(m_FontListBase, FormatMassLabel(c->Ctrl(), c->FloorMass()),
                           CGLPoint3D(Px(M) - R - g, Py(M), Pz(M) + R), CGLPoint3D(-1.0, 0.0, 0.0), t,
                           CColorGL(64.0 / 255.0, 64.0 / 255.0, 96.0 / 255.0), 1.0, minPixels);
            glEnable(GL_LIGHTING);
        }
    }

    for (const CFMSCentres* c : centres) {
        const CGLPoint3D& S = c->PtCenterS();
        glColor3d(0.45, 0.45, 0.0);
        if (stiffRadius > 1e-6)
            DrawSphere(S, stiffRadius);
        if (m_FontListBase != 0) {
            // "S" R + g right of the centre and the storey name 1.45 R further
            // and 0.5 R lower: one label, so that both grow together.
            std::vector<CLabelPiece> pieces(2);
            pieces[0].text = "S";
            pieces[0].size = t;
            pieces[0].color = CColorGL(48.0 / 255.0, 48.0 / 255.0, 0.0);
            pieces[1].text = c->FloorName();
            pieces[1].size = 0.8 * t;
            pieces[1].gap = 1.45 * R - t * kGlyphAdvance;
            pieces[1].drop = 0.5 * R;
            pieces[1].color = CColorGL(45.0 / 255.0, 45.0 / 255.0, 0.0);
            glDisable(GL_LIGHTING);
            DrawFacingLabel(m_FontListBase, CGLPoint3D(Px(S) + R + g, Py(S), Pz(S) + R), CGLPoint3D(1.0, 0.0, 0.0),
                            pieces, minPixels);
            glEnable(GL_LIGHTING);
        }
    }

    // Records run from the top storey down: each storey's own pair, then the
    // chain of stiffness centres.
    glColor3d(92.0 / 255.0, 92.0 / 255.0, 90.0 / 255.0);
    for (const CFMSCentres* c : centres)
        Line(c->PtCenterS(), c->PtCenterM());
    for (std::size_t k = centres.size() - 1; k >= 1; --k)
        Line(centres[k]->PtCenterS(), centres[k - 1]->PtCenterS());

    // The base plate below the lowest storey.
    const CFMSCentres& last = *centres.back();
    const CGLPoint3D& S = last.PtCenterS();
    const double baseZ = Pz(S) - last.FloorHeight();
    Line(CGLPoint3D(Px(S), Py(S), baseZ), S);
    glColor3d(64.0 / 255.0, 64.0 / 255.0, 0.0);
    glPushMatrix();
    glTranslated(Px(S), Py(S), baseZ - 2.25 * b);
    DrawBox(12.75 * b, 12.75 * b, 2.25 * b);
    glPopMatrix();

    if (!lightingWasOn)
        glDisable(GL_LIGHTING);
    glPopMatrix();
    return true;
}
