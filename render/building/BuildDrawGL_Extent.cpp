// The box the building occupies, from which the view derives camera distance,
// symbol and arrow sizes.

#include "render/BuildDrawGL.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "render/RenderGeom.h"

#include <cmath>

using korvane_render::EmptyBox;
using korvane_render::ExtendBox;

namespace {

void Extend(CGLRect3D& box, const CGLPoly3D& poly) {
    for (const CGLPoint3D& p : poly)
        ExtendBox(box, p);
}

} // namespace

bool CBuildDrawGL::SystemSize(CGLRect3D& box) {
    if (m_pData == nullptr || m_pData->FloorParam().empty())
        return false;
    EmptyBox(box);

    const CDIDidiVOEntry* entry = GetCurrentEntry();
    if (entry == nullptr)
        return false;
    const bool ydo = entry->GetPrgTyp() == PRG_YDO;
    if (ydo)
        box.zmax = 0.75;

    // Hidden storeys and elements count as well: the box follows the model,
    // not what is shown.
    for (const CGLPlateData& plate : m_pData->PlateData())
        Extend(box, plate.OuterPoly());
    for (const CGLPierData& wall : m_pData->PierData())
        for (std::size_t k = 0; k < wall.PolysVectorSize(); ++k)
            Extend(box, wall[static_cast<int>(k)]);
    for (const CGLColumnData& col : m_pData->ColumnData())
        ExtendBox(box, col.GetCenterPnt());
    for (const CGLBeamData& beam : m_pData->BeamData())
        Extend(box, beam.GetBeamAxisPoly());

    // Walls and columns hang down from the storey top their outlines and
    // centres lie at.
    const double lowestHeight = m_pData->FloorParam().front().Height;
    if ((!m_pData->PierData().empty() || !m_pData->ColumnData().empty()) && std::isfinite(lowestHeight))
        box.zmin -= lowestHeight;

    m_SpotElevation.Extent() = box;

    if (ydo) {
        for (const CGLFloorParam& fp : m_pData->FloorParam()) {
            if (fp.FloorNum != 0)
                continue;
            if (fp.PltThick > 0.0)
                m_SupportSize = fp.PltThick;
            break;
        }
    }
    return true;
}
