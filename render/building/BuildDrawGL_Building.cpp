// The building painter: the frame order, the visibility rules shared by the
// element painters, and the painters of beams, parapets, columns and joints.
// Slabs and foundation: BuildDrawGL_BuildingPlate.cpp; walls:
// BuildDrawGL_BuildingWalls.cpp; the display-list cache: BuildingListCache.cpp.

// glProvokingVertex (GL 3.2, exported by Mesa's libGL and libOSMesa) needs
// its prototype, which glext.h gives only with this defined before any GL header.
#define GL_GLEXT_PROTOTYPES 1

#include "render/BuildDrawGL.h"
#include "render/FreeOutlines.h"

#include "render/Primitives.h"
#include "render/RenderGeom.h"
#include "render/building/BuildDrawGL_BuildingUtil.h"
#include "render/building/BuildingListCache.h"
#include "render/building/SupportList.h"

#include "geometry/GeoTools.h"
#include "member/ProfilGeo.h"
#include "model/ElementKey.h"
#include "model/GLDrawData.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace korvane_render;

namespace {

constexpr double kHalfPi = 1.570796326795;

// A quad may be split into two triangles along either diagonal. Mesa's
// display-list compiler always takes the split of the first-vertex
// convention, its immediate mode the split of the current convention; so the
// building is drawn under the first-vertex convention on both paths, and a
// replayed list gives the pixels of a direct frame. Nothing the building
// painters draw is flat-shaded, so the convention changes nothing else.
// The convention is a GL 3.2 feature (or an extension); on an older context
// the scope does nothing, rather than leaving an error in the GL's queue.
bool ProvokingVertexAvailable() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 3 || (major == 3 && minor >= 2)))
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && (std::strstr(extensions, "GL_EXT_provoking_vertex") != nullptr ||
                                     std::strstr(extensions, "GL_ARB_provoking_vertex") != nullptr);
}

class CQuadSplitScope {
public:
    CQuadSplitScope() : m_active(ProvokingVertexAvailable()) {
        if (!m_active)
            return;
        glGetIntegerv(GL_PROVOKING_VERTEX, &m_previous);
        if (m_previous != GL_FIRST_VERTEX_CONVENTION)
            glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    }
    ~CQuadSplitScope() {
        if (m_active && m_previous == GL_LAST_VERTEX_CONVENTION)
            glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
    }
    CQuadSplitScope(const CQuadSplitScope&) = delete;
    CQuadSplitScope& operator=(const CQuadSplitScope&) = delete;

private:
    bool m_active = false;
    GLint m_previous = GL_LAST_VERTEX_CONVENTION;
};

} // namespace

// ---- visibility ----

bool CBuildDrawGL::IsStoreyHidden(int storey) const {
    return m_pDataEx != nullptr && m_pDataEx->FindHideElement_Floor(storey) >= 0;
}

bool CBuildDrawGL::IsFreeWall(int storey, DWORD number) const {
    if (m_pDataEx == nullptr || !m_pDataEx->IsValid() || !m_pDataEx->DoFreeWallsExist())
        return false;
    // The list holds element keys; files and hosts that keep bare wall
    // numbers are read the same way (a bare number never equals a key).
    return m_pDataEx->ChkFreeWall(ElementKey::Pack(storey, ElementKey::kKindPier, number)) ||
           m_pDataEx->ChkFreeWall(number);
}

bool CBuildDrawGL::IsFreeColumn(int storey, DWORD number) const {
    if (m_pDataEx == nullptr || !m_pDataEx->IsValid() || !m_pDataEx->DoFreeColumnsExist())
        return false;
    return m_pDataEx->ChkFreeColumn(ElementKey::Pack(storey, ElementKey::kKindColumn, number)) ||
           m_pDataEx->ChkFreeColumn(number);
}

// ---- frame ----

bool CBuildDrawGL::DrawBuilding() {
    if (!HasValidModel())
        return false;
    glDisable(GL_LIGHTING);
    PlaceTexturedFaceLight();
    if (m_bBuildingListCache) {
        if (!m_pBuildingCache)
            m_pBuildingCache.reset(new CBuildingListCache);
        m_pBuildingCache->Prepare(*this);
    }

    bool drew = DrawBuildingPart(true);
    // The support symbols are opaque: drawn before the translucent load
    // arrows, which write no depth, so that an arrow in front of a symbol
    // is not covered by it.
    if (m_State.Support())
        HookSupports();
    if (m_State.HorLoads())
        drew = HookHorLoads() || drew;
    if (m_State.MSCentres())
        HookFloorMSCentres();
    drew = DrawBuildingPart(false) || drew;
    HookWindPressure();
    HookWindStripes();
    HookSpotsElevation();
    return drew;
}

// The light of the textured faces, fixed to the viewer: from the upper left
// and a little behind, so that faces turned different ways differ in
// brightness in every view; placed every frame outside the cached lists.
void CBuildDrawGL::PlaceTexturedFaceLight() const {
    const GLenum light = buildpaint::CLitTexturedFaces::kTexturedFaceLight;
    const GLfloat ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat direction[4] = {-0.35f, 0.45f, 0.82f, 0.0f};
    glPushMatrix();
    glLoadIdentity();
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, none);
    glLightfv(light, GL_POSITION, direction);
    glPopMatrix();
}

// The white outlines of slabs, openings and regions lie in the planes of
// the faces they border; pushed back a little, the filled faces no longer
// break the outlines into dashes. Lines are not offset.
namespace {
class CFillOffsetScope {
public:
    CFillOffsetScope() {
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &m_factor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &m_units);
        m_wasOn = glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE;
        glPolygonOffset(1.0f, 1.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
    }
    ~CFillOffsetScope() {
        glPolygonOffset(m_factor, m_units);
        if (!m_wasOn)
            glDisable(GL_POLYGON_OFFSET_FILL);
    }
    CFillOffsetScope(const CFillOffsetScope&) = delete;
    CFillOffsetScope& operator=(const CFillOffsetScope&) = delete;

private:
    GLfloat m_factor = 0.0f;
    GLfloat m_units = 0.0f;
    bool m_wasOn = false;
};
} // namespace

bool CBuildDrawGL::DrawBuildingPart(bool beforeOverlays) {
    const CQuadSplitScope split;
    const CFillOffsetScope offset;
    if (m_bBuildingListCache && m_pBuildingCache)
        return m_pBuildingCache->Play(*this, beforeOverlays);
    return DrawBuildingDirect(beforeOverlays);
}

bool CBuildDrawGL::DrawBuildingDirect(bool beforeOverlays) {
    bool drew = false;
    if (beforeOverlays) {
        if (GroupOn(m_State.Beams()))
            drew = DrawBeams() || drew;
        if (m_State.Plt())
            drew = DrawPlate() || drew;
        if (m_State.Basement())
            drew = DrawBasement() || drew;
        if (GroupOn(m_State.Columns()))
            drew = DrawColumns() || drew;
        if (GroupOn(m_State.Walls()))
            drew = DrawPiers() || drew;
        // Parapets go with the beams; individual visibility does not force them.
        if (m_State.Beams())
            drew = DrawParapets() || drew;
    } else if (GroupOn(m_State.Joints())) {
        drew = DrawJoints() || drew;
    }
    return drew;
}

void CBuildDrawGL::SetBuildingListCache(bool on) {
    m_bBuildingListCache = on;
    if (!on && m_pBuildingCache)
        m_pBuildingCache->Forget(true);
    if (!on && m_pSupportList)
        m_pSupportList->Forget(true);
}

void CBuildDrawGL::InvalidateBuildingCache() {
    if (m_pBuildingCache)
        m_pBuildingCache->Forget(true);
    if (m_pSupportList)
        m_pSupportList->Forget(true);
}

unsigned CBuildDrawGL::BuildingCacheBuilds() const {
    return m_pBuildingCache ? m_pBuildingCache->Builds() : 0;
}

unsigned CBuildDrawGL::BuildingContentHashes() const {
    return m_pBuildingCache ? m_pBuildingCache->Hashes() : 0;
}

unsigned CBuildDrawGL::SupportListBuilds() const {
    return m_pSupportList ? m_pSupportList->Builds() : 0;
}

void CBuildDrawGL::CBuildingCacheDeleter::operator()(CBuildingListCache* cache) const {
    delete cache;
}

void CBuildDrawGL::CSupportListDeleter::operator()(CSupportList* list) const {
    delete list;
}

// ---- overlay hooks ----
// The overlays of the frame: each hook is the place in the frame order where
// its painter (loads, centres, supports, wind, spot elevations) is called.

bool CBuildDrawGL::HookHorLoads() {
    return DrawHorLoads();
}
void CBuildDrawGL::HookFloorMSCentres() {
    DrawFloorMSCentres();
}
void CBuildDrawGL::HookSupports() {
    // The support symbols' flat bar carries alpha 0: it must be drawn unblended.
    if (!m_pDataEx)
        return;
    const GLboolean blend = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    // The symbols' quadrics are quad strips: split alike in a list and
    // directly only under one convention (see CQuadSplitScope).
    const CQuadSplitScope split;
    if (m_bBuildingListCache) {
        if (!m_pSupportList)
            m_pSupportList.reset(new CSupportList);
        // The list puts back the light model's ambient it saw when compiled;
        // the one of this frame is put back here.
        GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
        m_pSupportList->Draw(*this, m_pDataEx->VecSupports(), m_TexGeneration);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    } else {
        DrawSupport(m_pDataEx->VecSupports());
    }
    if (blend)
        glEnable(GL_BLEND);
}
void CBuildDrawGL::HookWindPressure() {
    DrawWindPressure();
}
void CBuildDrawGL::HookWindStripes() {
    DrawWindStripes();
}
void CBuildDrawGL::HookSpotsElevation() {
    DrawSpotsElevation();
}

// ---- beams ----

bool CBuildDrawGL::DrawBeams(std::size_t begin, std::size_t end) {
    if (!HasValidModel())
        return false;
    const std::vector<CGLBeamData>& beams = m_pData->BeamData();
    end = std::min(end, beams.size());
    if (begin >= end)
        return false;

    bool textured = false;
    if (m_State.TextureWalls()) {
        textured = BindTextureImage(2);
        if (textured)
            SetTexRepeat(0.64, 0.64);
    }
    const CProfilGeo profil(CurrentFreeOutlines());
    CGLPoly3D a, b;
    buildpaint::CWhiteFaces white(m_bBuildingGroup && m_State.BrickDIBLoaded());
    {
        // Ends before texturing is switched off below: the scope puts back the
        // enables it found.
        const buildpaint::CLitTexturedFaces lit(textured);
        for (std::size_t i = begin; i < end; ++i) {
            const CGLBeamData& beam = beams[i];
            if (beam.GetMatTyp() != 1)
                continue;
            const int storey = beam.GetFloorNumber();
            if (IsStoreyHidden(storey) ||
                (m_pDataEx != nullptr && m_pDataEx->FindHideElement_Beam(storey, beam.GetBeamNumber()) >= 0))
                continue;
            // Downstand beams hang from the slab's underside, upstand beams stand
            // on its top; the millimetre keeps the faces off the slab's.
            const double dz = beam.GetCrossTyp() == 51
                                  ? -beam.GetDistAxisOKD() + 0.001
                                  : beam.GetDistAxisOKD() - m_pData->GetPltThick(storey) + 0.001;
            const CGLPoly3D& axis = beam.GetBeamAxisPoly();
            for (int k = 0; k + 1 < axis.size(); ++k) {
                CGLPoint3D p1 = axis[k], p2 = axis[k + 1];
                p1.z += dz;
                p2.z += dz;
                CGLLine3D segment(p1, p2);
                CGeoTools::ReverseLineByX(segment);
                if (profil.GenerAxisCrossPolys(0, segment, beam.GetBeamCrossPoly(), 0.0, a, b) == 0)
                    continue;
                if (textured) {
                    white.Set(); // the texture as made, not tinted
                    MakeTexturBeam(a, b);
                } else {
                    DrawBuildingBeam(a, b, 1, 0.0);
                    white.Lost();
                }
            }
        }
    }
    glDisable(GL_TEXTURE_2D);
    return true;
}

// ---- parapets ----

bool CBuildDrawGL::DrawParapets(std::size_t begin, std::size_t end) {
    if (!HasValidModel() || m_pDataEx == nullptr)
        return false;
    const std::vector<CGLParapetData>& parapets = m_pDataEx->VecParapetData();
    end = std::min(end, parapets.size());
    if (begin >= end)
        return false;

    const bool marking = m_State.Marking() && m_State.MarkingParapets();
    const CProfilGeo profil(CurrentFreeOutlines());
    CGLPoly3D a, b;
    for (const unsigned material : {1U, 6U}) {
        bool concrete = false, masonry = false;
        if (m_State.TextureWalls()) {
            if (material == 1) {
                concrete = BindTextureImage(2);
                if (concrete)
                    SetTexRepeat(0.64, 0.64);
            } else {
                masonry = BindTextureImage(1);
                if (masonry)
                    SetTexRepeat(0.5, 0.52);
            }
        }
        const bool textured = (material == 6 && masonry) || concrete;
        buildpaint::CWhiteFaces white(m_bBuildingGroup && m_State.BrickDIBLoaded());
        for (std::size_t i = begin; i < end; ++i) {
            const CGLParapetData& par = parapets[i];
            if (static_cast<unsigned>(par.GetMatTyp()) != material)
                continue;
            const int storey = par.GetFloorNumber();
            if (IsStoreyHidden(storey) ||
                m_pDataEx->FindHideElement_Parapet(storey, par.GetParapetNumber()) >= 0)
                continue;
            const bool marked = (par.Ctrl() & 2U) != 0 && marking;
            const CGLPoly3D& axis = par.GetParapetAxisPoly();
            for (int k = 0; k + 1 < axis.size(); ++k) {
                const CGLLine3D segment(axis[k], axis[k + 1]);
                if (profil.GenerAxisCrossPolys(0, segment, par.GetParapetCrossPoly(), 0.0, a, b) == 0)
                    continue;
                if (marked) {
                    glDisable(GL_TEXTURE_2D);
                    DrawBuildingBeam_Marked(a, b);
                    white.Lost();
                } else if (textured) {
                    glEnable(GL_TEXTURE_2D);
                    const buildpaint::CLitTexturedFaces lit(true);
                    white.Set();
                    MakeTexturBeam(a, b);
                } else {
                    glDisable(GL_TEXTURE_2D);
                    DrawBuildingBeam(a, b, material, 0.0);
                    white.Lost();
                }
            }
        }
    }
    glDisable(GL_TEXTURE_2D);
    return true;
}

// ---- columns ----

namespace {

// The solids of a run of columns under one lighting set-up. Drawn one by
// one, each column enables lighting, runs the whole local set-up inside its
// own transform and restores lighting afterwards; between two solids nothing
// is drawn, and the set-up writes the same values every time except the two
// light positions that follow the column. So a run enables lighting and
// sets up once, places the two lights again for every further column, and
// restores lighting where something else is drawn or the run ends: the GL
// state at every solid is the one of the column-by-column frame, without
// the state changes that split a display list into many small draws.
class CColumnRun {
public:
    explicit CColumnRun(const CBuildDrawGL& r) : m_r(r) {}
    ~CColumnRun() { End(); }
    CColumnRun(const CColumnRun&) = delete;
    CColumnRun& operator=(const CColumnRun&) = delete;

    // Inside the column's transform, in place of the per-column set-up.
    void Light() {
        if (!m_open) {
            m_wasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
            glEnable(GL_LIGHTING);
            m_r.SetLightingLocal();
            m_open = true;
        } else if (m_r.StateUnit().Lighting()) {
            Position(GL_LIGHT1, -100.0f, 0.0f, 0.0f);
            Position(GL_LIGHT2, 0.0f, 0.0f, 10.0f);
        }
    }
    // The solid's colour; within a run only when it differs from the last
    // one (nothing else sets the colour between two solids of a run).
    void Color(const CColorGLt& color) {
        const double c[4] = {Cr(color), Cg(color), Cb(color), color.Alpha()};
        if (m_haveColor && std::memcmp(c, m_color, sizeof c) == 0)
            return;
        glColor4d(c[0], c[1], c[2], c[3]);
        std::memcpy(m_color, c, sizeof c);
        m_haveColor = true;
    }
    // Before anything else is drawn, and at the end of the run.
    void End() {
        m_haveColor = false;
        if (!m_open)
            return;
        if (m_wasOn)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        m_open = false;
    }

private:
    static void Position(GLenum light, float x, float y, float z) {
        const GLfloat v[4] = {x, y, z, 1.0f};
        glLightfv(light, GL_POSITION, v);
    }
    const CBuildDrawGL& m_r;
    bool m_open = false;
    bool m_wasOn = false;
    bool m_haveColor = false;
    double m_color[4] = {0, 0, 0, 0};
};

} // namespace

bool CBuildDrawGL::DrawColumns(std::size_t begin, std::size_t end) const {
    if (!HasValidModel())
        return false;
    const std::vector<CGLColumnData>& columns = m_pData->ColumnData();
    end = std::min(end, columns.size());
    if (begin >= end)
        return false;

    const bool marking = m_State.Marking() && m_State.MarkingColumns();
    const CProfilGeo profil(CurrentFreeOutlines());
    CGLPoly3D a, b;
    CColumnRun run(*this);
    // The solid of DrawCircleColumn / DrawRectColumnPhi; within a cached
    // group under the run's lighting.
    auto solid = [&](bool round, double sb, double sd, const CGLLine3D& axis, DWORD key,
                     const CColorGLt& color, double phi) {
        if (!m_bBuildingGroup) {
            if (round)
                DrawCircleColumn(sb, axis, key, color);
            else
                DrawRectColumnPhi(sb, sd, axis, key, color, phi);
            return;
        }
        run.Color(color);
        glPushMatrix();
        const double len = OrientOnAxis(axis, round ? 0.0 : phi);
        run.Light();
        if (round)
            DrawSolidCylinder(sb, len, true);
        else
            DrawBox(sb, sd, len);
        glPopMatrix();
    };
    for (std::size_t i = begin; i < end; ++i) {
        const CGLColumnData& col = columns[i];
        const int storey = col.GetFloorNumber();
        const DWORD number = col.GetColumnNumber();
        if (IsStoreyHidden(storey) ||
            (m_pDataEx != nullptr && m_pDataEx->FindHideElement_Col(storey, number) >= 0))
            continue;
        const DWORD key = ElementKey::Pack(storey, ElementKey::kKindColumn, number);

        CColorGL base;
        base.SetMatColor(static_cast<DWORD>(col.GetMatTyp()));
        CColorGLt color(base, 1.0);
        if (col.Ctrl() == 0 && m_State.HorStiffness()) {
            color.r *= 0.77;
            color.g *= 0.77;
            color.b *= 0.77;
        }
        if (m_State.Select() && IsElementPresent(key))
            color = CColorGLt(m_SelectColor, 1.0);
        const bool marked = (col.Ctrl() & 2U) != 0 && marking;

        const CGLPoint3D& c = col.GetCenterPnt();
        const double h = m_pData->GetHeight(storey);
        const double t = IsFreeColumn(storey, number) ? 0.0 : m_pData->GetPltThick(storey);
        const CGLLine3D axis(CGLPoint3D(c.x, c.y, c.z - t), CGLPoint3D(c.x, c.y, c.z - h));

        const int type = col.GetCrossTyp();
        if (IsRoundCrossType(type)) {
            std::vector<double> radii;
            if (type == kCrossTypeRoundTube)
                radii.push_back(col.GetRadiusInn());
            radii.push_back(col.GetRadius());
            for (const double r : radii) {
                if (marked) {
                    run.End();
                    DrawCircleColumn_Marked(r, axis, key);
                } else {
                    solid(true, r, 0.0, axis, key, color, 0.0);
                }
            }
        } else if (type == 50 || type == 13 || type == 56) {
            const CGLCrossGeo& geo = col.GetCrossGeo();
            const double width = type == 50 ? geo.Get_b0() : geo.GetP(3);
            const double depth = geo.GetP(0);
            if (marked) {
                run.End();
                DrawRectColumnPhi_Marked(width, depth, axis, key, col.GetPhi());
            } else {
                solid(false, width, depth, axis, key, color, col.GetPhi());
            }
        } else {
            run.End();
            for (std::size_t k = 0; k < col.PolysVectorSize(); ++k) {
                const CGLPoly3D& outline = col[static_cast<int>(k)];
                if (outline.size() < 1)
                    continue;
                if (profil.GenerAxisCrossPolys(0, axis, outline, col.GetPhi() - kHalfPi, a, b) == 0)
                    continue;
                if (marked)
                    DrawBuildingBeam_Marked(a, b);
                else
                    DrawBuildingBeam(a, b, static_cast<unsigned>(col.GetMatTyp()), 0.0);
            }
        }
    }
    return true;
}

// ---- joints ----

bool CBuildDrawGL::DrawJoints(std::size_t begin, std::size_t end) const {
    if (!HasValidModel())
        return false;
    const std::vector<CGLJointData>& joints = m_pData->JointData();
    end = std::min(end, joints.size());
    if (begin >= end)
        return false;

    for (std::size_t i = begin; i < end; ++i) {
        const CGLJointData& joint = joints[i];
        const int storey = joint.FloorNum();
        if (IsStoreyHidden(storey) ||
            (m_pDataEx != nullptr && m_pDataEx->FindHideElement_Joint(storey, joint.Num()) >= 0))
            continue;
        const CGLPoly3D& axis = joint.Axis();
        glColor3d(128.0 / 255.0, 0.0, 1.0);
        glBegin(GL_LINE_STRIP);
        for (const CGLPoint3D& p : axis)
            Vertex(p);
        glEnd();
        if (axis.size() < 2)
            continue;

        COLOR_GL color{82.0 / 255.0, 131.0 / 255.0, 190.0 / 255.0};
        if (joint.Ctrl() == 1)
            color = COLOR_GL{194.0 / 255.0, 84.0 / 255.0, 81.0 / 255.0};
        else if (joint.Ctrl() == 2)
            color = COLOR_GL{187.0 / 255.0, 159.0 / 255.0, 190.0 / 255.0};
        const CGLLine3D line(axis[0], axis[1]);
        const DWORD key = ElementKey::Pack(storey, ElementKey::kKindJoint, joint.Num());

        // Inner side first, then the outer side blended over it.
        glPushMatrix();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        DrawJoint(joint.Radius(), line, key, color, 0.5);
        glCullFace(GL_BACK);
        DrawJoint(joint.Radius(), line, key, color, 0.5);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glPopMatrix();
    }
    return true;
}
