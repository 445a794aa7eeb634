// Walls: material passes so that each texture is bound once per pass, the
// bracing pass split of HorStiffness, and the marked (non-load-bearing) walls.

#include "render/BuildDrawGL.h"

#include "render/building/BuildDrawGL_BuildingUtil.h"

#include "model/ElementKey.h"
#include "model/GLDrawData.h"

#include <GL/gl.h>

#include <algorithm>

using buildpaint::Lowered;

// Walls run through up to two passes, and within each pass once per material, 1 then 6. With
// HorStiffness on, pass 0 draws the walls with Ctrl bit 1 and pass 1 the others under the grey
// textures; with it off, pass 0 draws them all. The range is half open and its end is clamped to
// the list; an empty range returns false.
bool CBuildDrawGL::DrawPiers(std::size_t begin, std::size_t end, bool withMarked) {
    if (!HasValidModel())
        return false;
    const std::vector<CGLPierData>& walls = m_pData->PierData();
    end = std::min(end, walls.size());
    if (begin >= end)
        return false;

    const bool horStiffness = m_State.HorStiffness();
    const bool marking = m_State.Marking() && m_State.MarkingWalls();
    bool anyNonLoadBearing = false;
    // Set in pass 0 by a visible wall that was put off, so pass 1 and its texture binds are
    // skipped when no wall waits for them.
    bool nonBracingSeen = false;

    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !(horStiffness && nonBracingSeen))
            break;
        const bool grey = pass == 1 && horStiffness;
        // Reset for each pass: pass 1 binds other images, so a success of pass 0 says nothing
        // about what is bound now.
        bool concrete = false, masonry = false;
        for (const unsigned material : {1U, 6U}) {
            if (m_State.TextureWalls()) {
                if (material == 1) {
                    concrete = BindTextureImage(grey ? 4 : 2);
                    if (concrete)
                        SetTexRepeat(0.64, 0.64);
                } else {
                    masonry = BindTextureImage(grey ? 3 : 1);
                    if (masonry)
                        SetTexRepeat(0.5, 0.52);
                }
            }
            // Without its own image a masonry wall takes the concrete texture
            // that is still bound, rather than going untextured.
            const bool textured = (material == 6 && masonry) || concrete;
            buildpaint::CWhiteFaces white(m_bBuildingGroup && m_State.BrickDIBLoaded());
            // Texturing is switched once per material pass rather than around
            // every wall: every face drawn in the pass is textured alike, and
            // each switch costs the GL a state change.
            if (textured)
                glEnable(GL_TEXTURE_2D);
            else
                glDisable(GL_TEXTURE_2D);
            // Built after the texture switch on purpose: the attributes it restores at the end of
            // the material turn include the GL_TEXTURE_2D enable as set just above. Texturing is
            // therefore still on after a textured turn and is switched off once behind the loops.
            const buildpaint::CLitTexturedFaces lit(textured);

            for (std::size_t i = begin; i < end; ++i) {
                const CGLPierData& wall = walls[i];
                const DWORD ctrl = wall.Ctrl();
                // Noted before the material and hide tests, so the flag means only that such a
                // wall exists in the range. DrawMarkedPiers repeats the hide tests itself and
                // takes walls of any material.
                if ((ctrl & 2U) != 0) {
                    anyNonLoadBearing = true;
                    if (marking)
                        continue; // drawn by DrawMarkedPiers
                }
                if (static_cast<unsigned>(wall.GetMatTyp()) != material)
                    continue;
                const int storey = wall.GetFloorNumber();
                if (IsStoreyHidden(storey) ||
                    (m_pDataEx != nullptr &&
                     m_pDataEx->FindHideElement_Pier(storey, wall.GetPierNumber()) >= 0))
                    continue;
                // Comes after the hide tests, so that a hidden wall cannot cause a second pass.
                if (horStiffness) {
                    if (pass == 0 && (ctrl & 1U) == 0) {
                        nonBracingSeen = true;
                        continue;
                    }
                    if (pass == 1 && (ctrl & 1U) != 0)
                        continue;
                }
                const double h = m_pData->GetHeight(storey);
                // The outline lies at the storey top, and a wall ends below the slab unless it is
                // a free one. With an outline at z = 3.0, a height of 3.0 and a slab of 0.2, the
                // wall spans 0.0 to 2.8; a free wall reaches 3.0.
                const double t =
                    IsFreeWall(storey, wall.GetPierNumber()) ? 0.0 : m_pData->GetPltThick(storey);
                // The index counts from the start of the whole list, not from begin, so an element
                // keeps its mark however the list is split into ranges.
                MarkElement(ElementKey::kKindPier, i);
                for (std::size_t k = 0; k < wall.PolysVectorSize(); ++k) {
                    const CGLPoly3D& poly = wall[static_cast<int>(k)];
                    if (poly.size() < 1)
                        continue;
                    const CGLPoly3D lower = Lowered(poly, h);
                    const CGLPoly3D upper = Lowered(poly, t);
                    if (textured) {
                        white.Set(); // the texture as made, not tinted
                        MakeTextur(lower, upper);
                    } else {
                        DrawBuildingBeam(lower, upper, material, 0.0);
                        white.Lost();
                    }
                }
            }
        }
    }
    glDisable(GL_TEXTURE_2D);
    if (anyNonLoadBearing && withMarked)
        DrawMarkedPiers(begin, end);
    // True means the range held walls, even if each was hidden or left to the marked pass.
    return true;
}

// Draws the walls with Ctrl bit 2 that DrawPiers passes over while marking is on. Both methods
// test the same two switches, so a wall is drawn by one of them and not by both; a change to the
// condition belongs in both places.
bool CBuildDrawGL::DrawMarkedPiers(std::size_t begin, std::size_t end) const {
    if (!HasValidModel() || !(m_State.Marking() && m_State.MarkingWalls()))
        return false;
    const std::vector<CGLPierData>& walls = m_pData->PierData();
    end = std::min(end, walls.size());
    bool drew = false;
    for (std::size_t i = begin; i < end; ++i) {
        const CGLPierData& wall = walls[i];
        if ((wall.Ctrl() & 2U) == 0)
            continue;
        const int storey = wall.GetFloorNumber();
        if (IsStoreyHidden(storey) ||
            (m_pDataEx != nullptr && m_pDataEx->FindHideElement_Pier(storey, wall.GetPierNumber()) >= 0))
            continue;
        const double h = m_pData->GetHeight(storey);
        const double t = IsFreeWall(storey, wall.GetPierNumber()) ? 0.0 : m_pData->GetPltThick(storey);
        MarkElement(ElementKey::kKindPier, i);
        for (std::size_t k = 0; k < wall.PolysVectorSize(); ++k) {
            const CGLPoly3D& poly = wall[static_cast<int>(k)];
            if (poly.size() < 1)
                continue;
            DrawBuildingBeam_Marked(Lowered(poly, h), Lowered(poly, t));
            drew = true;
        }
    }
    // Unlike DrawPiers, this reports whether a polygon was really drawn.
    return drew;
}
