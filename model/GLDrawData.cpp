/*
 * Implements the storey lookups, slab outlines, copying and resetting of the building model.
 * Lookups by storey number search the storey list from the front; level, height and slab thickness
 * go through FindFloorParam, and OuterOrInnerPolys uses that thickness to derive a slab's
 * underside. In CGLDrawDataEx, copying and clearing let the base class handle its own part first
 * and then treat the added members one by one.
 */
#include "model/GLDrawData.h"

#include <algorithm>

#include "geometry/TrafoGL.h"

namespace {

// The outline moved down by dz, through the same translation the painters use.
CGLPoly3D LoweredCopy(const CGLPoly3D& poly, double dz) {
    CTrafoGL trafo;
    trafo.Reset();
    trafo.Translate(0.0, 0.0, -dz);
    return trafo.TransformPoly(poly);
}

} // namespace

// ---------------------------------------------------------------- CGLDrawData

void CGLDrawData::Clear() {
    m_vecPierData.clear();
    m_vecColumnData.clear();
    m_vecFloorParam.clear();
    m_vecBeamData.clear();
    m_vecJointData.clear();
    m_vecPlateData.clear();
    m_nFloorUpper = 0;
    m_nFloorLower = 0;
    m_bValid = false;
    // Moves the change stamp on even if the model was already empty.
    Touch();
}

// With duplicate storey numbers the first entry wins, as in FindFloorParam.
int CGLDrawData::GetFloorParamIndex(int storey) const {
    for (std::size_t i = 0; i < m_vecFloorParam.size(); ++i) {
        if (m_vecFloorParam[i].FloorNum == storey) {
            return static_cast<int>(i);
        }
    }
    return kNoFloorIndex;
}

// The pointer form keeps the level lookups right even for a storey list long
// enough that 65535 would be a real index.
const CGLFloorParam* CGLDrawData::FindFloorParam(int storey) const {
    auto it = std::find_if(m_vecFloorParam.begin(), m_vecFloorParam.end(),
                           [storey](const CGLFloorParam& f) { return f.FloorNum == storey; });
    // The pointer leads into m_vecFloorParam, so it must not be kept across a change to that list.
    return it == m_vecFloorParam.end() ? nullptr : &*it;
}

double CGLDrawData::GetOKD(int storey) const {
    const CGLFloorParam* f = FindFloorParam(storey);
    // An unknown storey gives 0.0, which callers cannot tell from a stored level of 0.
    return f ? f->OKD : 0.0;
}

double CGLDrawData::GetHeight(int storey) const {
    const CGLFloorParam* f = FindFloorParam(storey);
    return f ? f->Height : 0.0;
}

double CGLDrawData::GetPltThick(int storey) const {
    const CGLFloorParam* f = FindFloorParam(storey);
    return f ? f->PltThick : 0.0;
}

int CGLDrawData::FloorNum(std::size_t i) const {
    return i < m_vecFloorParam.size() ? m_vecFloorParam[i].FloorNum : kNoFloorNum;
}

bool CGLDrawData::OuterOrInnerPolys(std::size_t slab, EPolyTyp type, CGLPoly3D& top, CGLPoly3D& bottom,
                                    std::size_t opening) const {
    // Only an empty list is caught here; otherwise slab must be a valid index.
    if (m_vecPlateData.empty()) {
        return false;
    }
    const CGLPlateData& plate = m_vecPlateData[slab];
    const double thick = GetPltThick(plate.GetFloorNumber());
    if (type == ePolyOuter) {
        top = plate.OuterPoly();
    } else if (type == ePolyInner) {
        // An opening past the last one ends the call before top or bottom is written, so a caller
        // can count openings up from 0 until it gets false.
        if (opening >= static_cast<std::size_t>(plate.Size_InnerPolys())) {
            return false;
        }
        top = plate.InnerPoly(static_cast<int>(opening));
    }
    // With a thickness of 0.25, a top outline at z = 3.0 gives a bottom at 2.75. If the slab's
    // storey is not in the list, the thickness is 0 and both outlines coincide.
    bottom = LoweredCopy(top, thick);
    return true;
}

// -------------------------------------------------------------- CGLDrawDataEx

CGLDrawDataEx::CGLDrawDataEx(const CGLDrawDataEx& other) : CGLDrawData(other) {
    CopyContentFrom(other);
}

CGLDrawDataEx& CGLDrawDataEx::operator=(const CGLDrawDataEx& other) {
    // Clearing first and then copying from oneself would empty the model.
    if (this == &other) {
        return *this;
    }
    // Must come before the two copy steps, since it empties the lists they fill.
    Clear(); // moves both change stamps on
    CGLDrawData::operator=(other);
    CopyContentFrom(other);
    return *this;
}

// A member added to the class needs a line here and one in Clear, or copies lose it.
// m_HideRevision is not copied: assignment moves this object's own stamp on through Clear instead.
void CGLDrawDataEx::CopyContentFrom(const CGLDrawDataEx& other) {
    m_BasementData = other.m_BasementData;
    m_vecThickData = other.m_vecThickData;
    m_vecSupports = other.m_vecSupports;
    m_bFreeColumns = other.m_bFreeColumns;
    m_bFreeWalls = other.m_bFreeWalls;
    m_vecFreeColumns = other.m_vecFreeColumns;
    m_vecFreeWalls = other.m_vecFreeWalls;
    m_vecParapetData = other.m_vecParapetData;
    m_vecHorLoadData = other.m_vecHorLoadData;
    m_vecFMSCentres = other.m_vecFMSCentres;
    m_VisiState = other.m_VisiState;
    m_FloorNames = other.m_FloorNames;
    m_vecHideFloor = other.m_vecHideFloor;
    m_vecHidePier = other.m_vecHidePier;
    m_vecHideCol = other.m_vecHideCol;
    m_vecHideBeam = other.m_vecHideBeam;
    m_vecHideParapet = other.m_vecHideParapet;
    m_vecHideJoint = other.m_vecHideJoint;
    m_strPosName = other.m_strPosName;
    m_strProName = other.m_strProName;
    m_vecWindPressure = other.m_vecWindPressure;
    m_vecWindStripe = other.m_vecWindStripe;
    // The projection centres belong to this object's own slabs as last
    // computed; they are recomputed by SetDataProjectionCenters.
}

void CGLDrawDataEx::Clear() {
    CGLDrawData::Clear();
    m_BasementData.Clear();
    m_vecThickData.clear();
    m_vecSupports.clear();
    m_bFreeColumns = false;
    m_bFreeWalls = false;
    m_vecFreeColumns.clear();
    m_vecFreeWalls.clear();
    m_vecParapetData.clear();
    m_vecHorLoadData.clear();
    m_vecFMSCentres.clear();
    m_VisiState.Clear();
    m_FloorNames.clear();
    m_vecHideFloor.clear();
    m_vecHidePier.clear();
    m_vecHideCol.clear();
    m_vecHideBeam.clear();
    m_vecHideParapet.clear();
    m_vecHideJoint.clear();
    m_strPosName.clear();
    m_strProName.clear();
    m_vecWindPressure.clear();
    m_vecWindStripe.clear();
    // The hide lists were emptied above without their own stamp moving, so it is moved here.
    m_HideRevision.Bump();
}

// Compares the full 32-bit value and looks at the list alone; m_bFreeColumns plays no part.
bool CGLDrawDataEx::ChkFreeColumn(DWORD number) const {
    return std::find(m_vecFreeColumns.begin(), m_vecFreeColumns.end(), number) != m_vecFreeColumns.end();
}

bool CGLDrawDataEx::ChkFreeWall(DWORD number) const {
    return std::find(m_vecFreeWalls.begin(), m_vecFreeWalls.end(), number) != m_vecFreeWalls.end();
}
