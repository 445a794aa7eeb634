// The box the building occupies, from which the view derives camera distance,
// symbol and arrow sizes.

#include "render/BuildDrawGL.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "render/RenderGeom.h"

#include <algorithm>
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

    // The support symbols take their base size from the slab thickness of
    // storey 0. A building model of another program gets the same size
    // whenever it holds supports, or the lowest storey's thickness when it
    // has no storey 0: from a size of zero the Support switch and the
    // bigger/smaller commands would show nothing.
    const bool supports = m_pDataEx != nullptr && !m_pDataEx->VecSupports().empty();
    if (ydo || supports) {
        double size = 0.0;
        for (const CGLFloorParam& fp : m_pData->FloorParam()) {
            if (fp.FloorNum != 0)
                continue;
            if (fp.PltThick > 0.0 && std::isfinite(fp.PltThick))
                size = fp.PltThick;
            break;
        }
        if (!ydo) {
            const double lowest = m_pData->FloorParam().front().PltThick;
            if (size <= 0.0 && lowest > 0.0 && std::isfinite(lowest))
                size = lowest;
            // A slab is thin beside a whole building: the symbols get at
            // least a fiftieth of the building's largest side, so that they
            // can be seen in a view of all of it.
            const double side = std::max({box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin});
            if (box.xmin <= box.xmax && std::isfinite(side))
                size = std::max(size, side / 50.0);
        }
        // A size the user changed stays when the box is measured again.
        if (size > 0.0 && (ydo || m_SupportSize <= 0.0))
            m_SupportSize = size;
    }
    return true;
}
