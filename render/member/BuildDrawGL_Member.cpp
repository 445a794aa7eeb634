// The member views: a column with its reinforcement (DrawHX3), a frame
// (DrawFra), the node spheres, and the scene box of the member data.
//
// Bars are lit solids; members are drawn unlit, shaded only by the colour
// gradient of their envelope, as the building's beams are.

#include "render/FreeOutlines.h"
#include "render/BuildDrawGL.h"

#include "entry/DIDidiVOEntry.h"
#include "member/EntryData.h"
#include "member/ProfilGeo.h"
#include "render/Quadrics.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace korvane_render;

namespace {

constexpr double kTransparentAlpha = 0.37;
// Marks a beam that has sections but no outline. Both member views draw its axis in this purple
// instead of a body.
const CColorGL kNoOutlineColor(128.0 / 255.0, 0.0, 128.0 / 255.0);

// The material kind of a beam: through the section values record of its
// start section; 0 when there is none.
unsigned BeamMaterial(const CEntryData& data, const CSingleBeam& beam) {
    short kind = 0;
    // A failed lookup puts kind back to 0, so the result does not depend on what the call left in
    // it.
    if (!data.GetCrossMatArt(beam.CrossStart(), kind))
        kind = 0;
    // The step through unsigned short keeps a negative kind within 16 bits: -1 becomes 65535, not
    // 4294967295.
    return static_cast<unsigned>(static_cast<unsigned short>(kind));
}

// The outlines of a beam at its two ends, from its start and end sections
// turned by its rotation: Skip when a section is missing, NoOutline when the
// profile generator makes none (the beam is then shown by its axis).
enum class EOutlines { Skip, NoOutline, Made };

// The index i must be valid in VecBeams, as the rotation is read without a check. With frame set,
// the frame generator is used and columnFlag has no effect. The polygons a and b are only meant
// for use when the result is Made.
EOutlines BeamOutlines(const CEntryData& data, unsigned i, const CGLLine3D& axis, const CProfilGeo& profiles,
                       bool frame, WORD columnFlag, CGLPoly3D& a, CGLPoly3D& b) {
    CGLCrossGeo startGeo, endGeo;
    if (!data.GetCrossGeo(static_cast<int>(i), eBeamStart, startGeo) ||
        !data.GetCrossGeo(static_cast<int>(i), eBeamEnd, endGeo))
        return EOutlines::Skip;
    // Phi is in degrees and the generators get radians: 90 becomes about 1.571.
    const double rotation = data.VecBeams()[i].Phi() * kPi / 180.0;
    const int made = frame ? profiles.GenerBeamCrossPolysFra(1, axis, startGeo, endGeo, rotation, a, b)
                           : profiles.GenerBeamCrossPolys(columnFlag, axis, startGeo, endGeo, rotation, a, b);
    // Both tests belong to the condition, so a nonzero return with an empty start outline still
    // counts as NoOutline.
    return made == 0 || a.size() == 0 ? EOutlines::NoOutline : EOutlines::Made;
}

} // namespace

void CBuildDrawGL::DrawMemberAxis(const CGLLine3D& axis, const CColorGL& color) {
    Color3(color);
    glBegin(GL_LINE_STRIP);
    Vertex(LineStart(axis));
    Vertex(LineEnd(axis));
    glEnd();
}

// Joins corners of equal index by edges, then closes each outline by itself. Should the outlines
// differ in size, say 4 and 6 corners, 4 edges are drawn, but both loops stay complete.
void CBuildDrawGL::DrawMemberWireFrame(const CGLPoly3D& a, const CGLPoly3D& b) const {
    Color3(m_MemberColors[2]);
    const int n = std::min(a.size(), b.size());
    glBegin(GL_LINES);
    for (int i = 0; i < n; ++i) {
        Vertex(a[i]);
        Vertex(b[i]);
    }
    glEnd();
    for (const CGLPoly3D* poly : {&a, &b}) {
        glBegin(GL_LINE_LOOP);
        for (const CGLPoint3D& p : poly->VecPoly())
            Vertex(p);
        glEnd();
    }
}

// Fills the end outlines chosen by the flag bits. An empty outline is passed over even when its
// bit is set, so the tessellator is not called without points.
void CBuildDrawGL::DrawMemberFaces(unsigned faceFlags, const CGLPoly3D& a, const CGLPoly3D& b,
                                   const CColorGL& color, double alpha) const {
    static const std::vector<CGLPoly3D> kNoHoles;
    glPolygonMode(GL_FRONT, GL_FILL);
    if ((faceFlags & CSingleBeam::kFaceStart) != 0 && a.size() > 0) {
        Color4(color, alpha);
        DrawTessPoly(a, kNoHoles);
    }
    if ((faceFlags & CSingleBeam::kFaceEnd) != 0 && b.size() > 0) {
        Color4(color, alpha);
        DrawTessPoly(b, kNoHoles);
    }
}

void CBuildDrawGL::DrawMemberTransparent(const CGLPoly3D& a, const CGLPoly3D& b, const CColorGL& color,
                                         unsigned faceFlags, bool faces) const {
    // Mantle and end faces share one lambda so that both go through the same blended passes.
    DrawBlendedCullPasses([&] {
        DrawBeamMantel(a, b, color, kTransparentAlpha);
        // The end faces are as transparent as the mantle: an opaque face
        // would hide the bars it is meant to show.
        if (faces)
            DrawMemberFaces(faceFlags, a, b, color, kTransparentAlpha);
    });
}

// The result tells whether there are nodes, not whether a sphere was drawn: with a radius of 0
// every node is skipped and it is still true. Lighting is left as the caller set it.
bool CBuildDrawGL::DrawNode(const CEntryData& data) const {
    const std::vector<CSingleNode>& nodes = data.VecNodes();
    if (nodes.empty())
        return false;
    glColor3d(1.0, 1.0, 0.0);
    GLUquadric* q = SharedQuadric();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!data.IsNodeShown(i) || m_NodeRadius <= 1e-6 || q == nullptr)
            continue;
        glPushMatrix();
        glTranslated(nodes[i].X(), nodes[i].Y(), nodes[i].Z());
        gluSphere(q, m_NodeRadius, 16, 16);
        glPopMatrix();
    }
    return true;
}

// Draws the lit parts first (bars, supports, nodes), then switches lighting off for the members.
// Without a current entry nothing is drawn, since its program type is needed for the column flag.
void CBuildDrawGL::DrawHX3(const CEntryData& data) const {
    const CDIDidiVOEntry* entry = GetCurrentEntry();
    if (entry == nullptr)
        return;
    // Off first, so that a cleared Lighting switch gives unlit bars whatever state the caller
    // left.
    glDisable(GL_LIGHTING);
    if (m_State.Lighting())
        glEnable(GL_LIGHTING);

    // One key per bar and stirrup, counted over both lists.
    DWORD key = 0;
    // Captures key by reference, so the count runs on from one call to the next: after 4 bars in
    // the first list, the second starts at 5. If the first list is switched off, the second starts
    // at 1.
    auto drawBars = [&](const std::vector<CAsLAsB>& bars, const CColorGL& color) {
        for (const CAsLAsB& bar : bars) {
            ++key;
            const double radius = bar.Diameter() / 2.0;
            const CGLPoly3D& axis = bar.Axis();
            // An axis of n points gives n - 1 cylinders, all with the bar's one key; an axis of 0
            // or 1 points gives none, though its key is used up.
            for (int i = 0; i + 1 < axis.size(); ++i)
                DrawCircleColumn(radius, CGLLine3D(axis[i], axis[i + 1]), key, CColorGLt(color, 1.0));
        }
    };
    if (m_State.AsL())
        drawBars(data.VecAsL(), m_MemberColors[0]);
    if (m_State.AsB())
        drawBars(data.VecAsB(), m_MemberColors[1]);
    // Takes every support, including those at hidden nodes, whereas DrawFra calls the filtered
    // DrawSupport.
    if (m_State.Support())
        DrawSupportStd(data);
    if (m_State.Node())
        DrawNode(data);
    glDisable(GL_LIGHTING);

    const WORD columnFlag = entry->GetPrgTyp() == PRG_ZEPA ? 1 : 0;
    const CProfilGeo profiles(CurrentFreeOutlines());
    const std::vector<CSingleBeam>& beams = data.VecBeams();
    for (unsigned i = 0; i < beams.size(); ++i) {
        CGLLine3D axis;
        if (!data.GetBeamLine(i, axis))
            continue;
        // Comes before the test of the body switches, so the axis can be shown alone.
        if (m_State.BeamAxis())
            DrawMemberAxis(axis, m_MemberColors[3]);
        if (!m_State.SolidModel() && !m_State.WireFrame() && !m_State.Transparency())
            continue;
        CGLPoly3D a, b;
        const EOutlines outlines = BeamOutlines(data, i, axis, profiles, false, columnFlag, a, b);
        if (outlines == EOutlines::Skip)
            continue;
        if (outlines == EOutlines::NoOutline) {
            // Drawn even with BeamAxis off, so the beam does not vanish from the view.
            DrawMemberAxis(axis, kNoOutlineColor);
            continue;
        }
        const unsigned material = BeamMaterial(data, beams[i]);
        CColorGL color;
        color.SetMatColor(material);
        const unsigned faces = beams[i].FaceFlags();
        // Transparency takes precedence over the solid model, whose opaque envelope would cover
        // the bars. The wire frame is independent and can be added to either.
        if (m_State.Transparency()) {
            DrawMemberTransparent(a, b, color, faces, true);
        } else if (m_State.SolidModel()) {
            DrawEnvelope(1, a, b, material);
            DrawMemberFaces(faces, a, b, color, 1.0);
        }
        if (m_State.WireFrame())
            DrawMemberWireFrame(a, b);
    }
}

// Works like DrawHX3 but with the frame's own beam lines and outline generator, without bars or
// end faces, and without needing a current entry.
void CBuildDrawGL::DrawFra(const CEntryData& data) const {
    if (m_State.Lighting())
        glEnable(GL_LIGHTING);
    if (m_State.Node())
        DrawNode(data);
    if (m_State.Support())
        DrawSupport(data);
    glDisable(GL_LIGHTING);

    const CProfilGeo profiles(CurrentFreeOutlines());
    const std::vector<CSingleBeam>& beams = data.VecBeams();
    for (unsigned i = 0; i < beams.size(); ++i) {
        CGLLine3D axis;
        if (!data.GetBeamLineFra(i, axis))
            continue;
        if (m_State.BeamAxis())
            DrawMemberAxis(axis, m_MemberColors[3]);
        if (!m_State.Mantel() && !m_State.WireFrame() && !m_State.Transparency())
            continue;
        CGLPoly3D a, b;
        const EOutlines outlines = BeamOutlines(data, i, axis, profiles, true, 0, a, b);
        if (outlines == EOutlines::Skip)
            continue;
        if (outlines == EOutlines::NoOutline) {
            DrawMemberAxis(axis, kNoOutlineColor);
            continue;
        }
        const unsigned material = BeamMaterial(data, beams[i]);
        CColorGL color;
        color.SetMatColor(material);
        if (m_State.Transparency()) {
            DrawMemberTransparent(a, b, color, 0, false);
            glDisable(GL_COLOR_MATERIAL);
        }
        // Here the mantle can join the transparent body, and the wire frame appears only when the
        // mantle is off, unlike in DrawHX3.
        if (m_State.Mantel())
            DrawEnvelope(1, a, b, material);
        else if (m_State.WireFrame())
            DrawMemberWireFrame(a, b);
    }
}

// Besides filling box, this stores the extent and the support size that the drawing methods read
// later. Without a current entry it returns false; box then holds the bare axes without margin,
// and neither member is changed.
bool CBuildDrawGL::SystemSize(CGLRect3D& box, const CEntryData& data) {
    EmptyBox(box);
    for (unsigned i = 0; i < data.VecBeams().size(); ++i) {
        CGLLine3D axis;
        if (!data.GetBeamLine(i, axis))
            continue;
        ExtendBox(box, LineStart(axis));
        ExtendBox(box, LineEnd(axis));
    }
    // Bars count by their axis points, whether or not their display is switched on.
    for (const auto* bars : {&data.VecAsL(), &data.VecAsB()})
        for (const CAsLAsB& bar : *bars)
            for (const CGLPoint3D& p : bar.Axis().VecPoly())
                ExtendBox(box, p);

    // The largest section size sets the margin and the support symbols.
    double s = 0.0;
    for (const CGLCrossGeo& geo : data.VecCrossGeo())
        s = std::max({s, geo.GetP(0), geo.GetP(1)});

    const CDIDidiVOEntry* entry = GetCurrentEntry();
    if (entry == nullptr)
        return false;
    CGLRect3D outlines;
    EmptyBox(outlines);
    bool anyPoint = false;
    for (const CCrossPolyData& poly : entry->EntryDataEx().VecCrossPolys())
        for (const CGLPoint3D& p : poly.Poly.VecPoly()) {
            outlines.xmin = std::min(outlines.xmin, p.x);
            outlines.xmax = std::max(outlines.xmax, p.x);
            outlines.ymin = std::min(outlines.ymin, p.y);
            outlines.ymax = std::max(outlines.ymax, p.y);
            anyPoint = true;
        }
    // The span is that of all outlines together: one from x = 0 to 0.3 and another from 0.5 to 0.9
    // give 0.9. Without any point the emptied box has no meaningful span, hence the flag.
    if (anyPoint)
        s = std::max({s, outlines.xmax - outlines.xmin, outlines.ymax - outlines.ymin});

    // With s = 0.4 each side moves out by 0.1.
    const double m = 0.25 * s;
    box.xmin -= m;
    box.ymin -= m;
    box.zmin -= m;
    box.xmax += m;
    box.ymax += m;
    box.zmax += m;
    m_SpotElevation.SetExtent(box);
    // With no section size the previous support size stays, because a size of 0 would suppress the
    // symbols.
    if (s > 0.0)
        m_SupportSize = s;
    return true;
}

// Tells how far the drawing may extend past the box of SystemSize. The size s must be found just
// as it is there, or the margin subtracted below is not the one in the box. SystemSize should have
// run first, since it sets m_SupportSize.
double CBuildDrawGL::MemberDrawReach(const CEntryData& data) const {
    // The box holds a quarter of the largest section dimension s around the
    // axes; a section reaches its corner radius, a free outline its farthest
    // point from the axis, which need not be its centre.
    double s = 0.0;
    double section = 0.0;
    for (const CGLCrossGeo& geo : data.VecCrossGeo()) {
        s = std::max({s, geo.GetP(0), geo.GetP(1)});
        // Half the diagonal: a section of 0.3 by 0.4 reaches 0.25. Less the margin of 0.1, it
        // stands out by 0.15.
        section = std::max(section, 0.5 * std::hypot(geo.GetP(0), geo.GetP(1)));
    }
    if (const CDIDidiVOEntry* entry = GetCurrentEntry()) {
        CGLRect3D outlines;
        EmptyBox(outlines);
        for (const CCrossPolyData& poly : entry->EntryDataEx().VecCrossPolys())
            for (const CGLPoint3D& p : poly.Poly.VecPoly()) {
                section = std::max(section, std::hypot(p.x, p.y));
                outlines.xmin = std::min(outlines.xmin, p.x);
                outlines.xmax = std::max(outlines.xmax, p.x);
                outlines.ymin = std::min(outlines.ymin, p.y);
                outlines.ymax = std::max(outlines.ymax, p.y);
            }
        // Without outline points the box is still inverted and adds nothing to s.
        if (outlines.xmin <= outlines.xmax)
            s = std::max({s, outlines.xmax - outlines.xmin, outlines.ymax - outlines.ymin});
    }
    // The node radius counts in full, without deducting the margin, so the result is an upper
    // estimate; the 0.0 keeps it from going negative when the margin covers the section.
    double reach = std::max({0.0, section - 0.25 * s, m_NodeRadius});
    if (!data.VecSupports().empty())
        reach = std::max(reach, SupportSymbolReach(m_SupportSize));
    // A reach that is infinite or NaN is reported as 0, so the caller gets a finite number.
    return std::isfinite(reach) ? reach : 0.0;
}
