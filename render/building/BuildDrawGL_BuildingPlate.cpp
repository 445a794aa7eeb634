// Slabs (faces with openings, edges, opening walls, thickness regions and
// their steps) and the foundation.

#include "render/BuildDrawGL.h"

#include "render/building/BuildDrawGL_BuildingUtil.h"

#include "model/ElementKey.h"
#include "model/GLDrawData.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

using buildpaint::FoundationHoles;
using buildpaint::HolesAgainst;
using buildpaint::Lowered;

namespace {

struct ThickRegionFaces {
    CGLPoly3D top;       // R1: the region's outline at the slab top
    CGLPoly3D bottom;    // R2: lowered by the region's thickness
    CGLPoly3D slabUnder; // R3: lowered by the slab's thickness
    DWORD ctrl = 0;
};

CGLPoly3D Reversed(const CGLPoly3D& poly) {
    CGLPoly3D out = poly;
    out.reverse();
    return out;
}

// A line loop of the outline in white.
void WhiteLoop(const CBuildDrawGL& r, const CGLPoly3D& poly) {
    glColor3d(1.0, 1.0, 1.0);
    r.DrawGLPoly(0, poly, CGLPoint3D());
}

} // namespace

bool CBuildDrawGL::DrawPlate(std::size_t begin, std::size_t end) const {
    if (!HasValidModel())
        return false;
    const std::vector<CGLPlateData>& plates = m_pData->PlateData();
    end = std::min(end, plates.size());
    if (begin >= end)
        return false;

    for (std::size_t p = begin; p < end; ++p) {
        const CGLPlateData& plate = plates[p];
        const int storey = plate.GetFloorNumber();
        if (IsStoreyHidden(storey))
            continue;
        MarkElement(ElementKey::kKindSlab, p);
        const unsigned material = static_cast<unsigned>(plate.GetMatTyp());
        const double slabThick = m_pData->GetPltThick(storey);
        const CGLPoly3D& T = plate.OuterPoly();
        const CGLPoly3D B = Lowered(T, slabThick);

        // Openings, top and underside; an underside that a thicker region
        // lowers is not cut out of the slab's underside (the region's own
        // cut-out covers it).
        std::vector<CGLPoly3D> HT, HB;
        std::vector<unsigned short> skip;
        for (int j = 0; j < plate.Size_InnerPolys(); ++j) {
            CGLPoly3D top, bottom;
            m_pData->OuterOrInnerPolys(p, ePolyInner, top, bottom, static_cast<std::size_t>(j));
            if (m_pDataEx != nullptr && m_pDataEx->AdjustPolyToThickBottomEdge(
                                            bottom, storey, static_cast<std::size_t>(j)) != SIZE_MAX)
                skip.push_back(static_cast<unsigned short>(j));
            HT.push_back(top);
            HB.push_back(bottom);
        }

        // Opening walls with their outlines.
        for (std::size_t j = 0; j < HT.size(); ++j) {
            glColor3d(0.75, 0.75, 0.75);
            DrawEnvelope(2, HT[j], HB[j], material);
            WhiteLoop(*this, HT[j]);
            WhiteLoop(*this, HB[j]);
        }

        std::vector<ThickRegionFaces> regions;
        if (m_pDataEx != nullptr && !m_pDataEx->VecThickData().empty()) {
            const DWORD idx = m_pDataEx->ChkThickDataInFloor(storey);
            if (idx != 0xFFFFFFFF) {
                for (const CGLThickRegion& region : m_pDataEx->FloorThickData(idx).VecThickGerions()) {
                    if (region.Poly().size() == 0)
                        continue;
                    ThickRegionFaces f;
                    f.top = region.Poly();
                    f.bottom = Lowered(region.Poly(), region.Thick());
                    f.slabUnder = Lowered(region.Poly(), slabThick);
                    f.ctrl = region.Ctrl();
                    regions.push_back(std::move(f));
                }
            }
        }

        // Slab faces; the thickness regions are cut out of them whether or
        // not the regions themselves are shown.
        if (m_State.PltFill()) {
            if (material == 1 || material == 9)
                glColor3d(163.0 / 255.0, 172.0 / 255.0, 199.0 / 255.0);
            else
                glColor3d(0.5, 0.5, 0.75);
            std::vector<CGLPoly3D> holesTop = HT, holesBottom = HB;
            for (const ThickRegionFaces& f : regions) {
                holesTop.push_back(f.top);
                holesBottom.push_back(f.slabUnder);
            }
            DrawTessPoly(T, HolesAgainst(T, holesTop), &skip, false);
            DrawTessPoly(B, HolesAgainst(B, holesBottom), &skip, false);
        }

        // Slab edge.
        glColor3d(0.75, 0.75, 0.75);
        DrawEnvelope(2, T, B, material);
        WhiteLoop(*this, T);
        WhiteLoop(*this, B);

        if (m_State.PltThick() && !regions.empty()) {
            glColor3d(0.75, 0.75, 0.75);
            for (const ThickRegionFaces& f : regions)
                DrawEnvelope(2, f.top, f.bottom, material);
            glColor3d(119.0 / 255.0, 133.0 / 255.0, 172.0 / 255.0);
            const std::vector<CGLPoly3D> none;
            for (const ThickRegionFaces& f : regions) {
                const CGLPoly3D top = Reversed(f.top);
                const CGLPoly3D bottom = Reversed(f.bottom);
                DrawTessPoly(top, f.ctrl != 0 ? HolesAgainst(top, HT) : none, nullptr, false);
                DrawTessPoly(bottom, f.ctrl != 0 ? HolesAgainst(bottom, HB) : none, nullptr, true);
            }
            for (const ThickRegionFaces& f : regions)
                WhiteLoop(*this, f.bottom);
        }

        // Steps between a region's underside and the slab's, where the
        // region is thinner than the slab.
        if (m_State.PltFill() && !regions.empty() && B.size() > 0) {
            for (const ThickRegionFaces& f : regions) {
                if (f.bottom[0].z > B[0].z) {
                    glColor3d(0.75, 0.75, 0.75);
                    DrawEnvelope(2, f.bottom, f.slabUnder, material);
                    WhiteLoop(*this, f.slabUnder);
                }
            }
        }
    }
    return true;
}

bool CBuildDrawGL::DrawBasement() const {
    if (!HasValidModel() || m_pDataEx == nullptr)
        return false;
    const CGLBasementData& base = m_pDataEx->BasementData();
    const std::vector<CGLPoly3D>& polys = base.VecPolys();
    if (polys.empty())
        return false;

    const std::vector<int>& inner = base.VecIdxInn();
    for (std::size_t i = 0; i < polys.size(); ++i) {
        const CGLPoly3D& poly = polys[i];
        const unsigned material = i < base.SizeLowerPolys() ? 1U : 4U;
        MarkElement(ElementKey::kKindFoundation, i);
        DrawBuildingBeam(Lowered(poly, base.Height()), poly, material, 0.0);

        glColor3d(160.0 / 255.0, 170.0 / 255.0, 193.0 / 255.0);
        glPolygonMode(GL_FRONT, GL_FILL);
        if (std::find(inner.begin(), inner.end(), static_cast<int>(i)) != inner.end())
            continue; // an inner polygon is a hole of another one: no top face
        DrawTessPoly(poly, HolesAgainst(poly, FoundationHoles(base, i)));
    }
    return true;
}
