#pragma once
// The building model: storeys and structural elements (CGLDrawData) and
// everything a bracing analysis adds on top (CGLDrawDataEx).
//
// Elements name their storey by storey number, never by position in the
// storey list; every lookup is a linear search in which the first match wins.
// Index-based accessors do not test their index: callers keep it in range.
// Nothing here throws; misses are reported by sentinel results:
//   0.0 for levels of storeys without a record, 1911 for a storey number
//   asked for beyond the storey list, -1 / 0xFFFFFFFF for indices.
#include <cstddef>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"
#include "model/FMSCentres.h"
#include "model/GLBasementData.h"
#include "model/GLBeamData.h"
#include "model/GLColumnData.h"
#include "model/GLJointData.h"
#include "model/GLParapetData.h"
#include "model/GLPierData.h"
#include "model/GLPlateData.h"
#include "model/GLSupport.h"
#include "model/GLThickData.h"
#include "model/HorLoadData.h"
#include "model/ModelRevision.h"
#include "model/ProjectionCenters.h"
#include "model/WindPressureGL.h"
#include "model/WindStripeGL.h"

// One storey. A plain value: hosts fill the fields directly.
class CGLFloorParam {
public:
    int FloorNum = 0;      // storey number; negative below ground
    double OKD = 0.0;      // level (z) of the top of the storey's slab
    double Height = 0.0;   // storey height
    double PltThick = 0.0; // slab thickness; the slab's underside lies this far below OKD
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CGLFloorParam& r, V& v) {
    v("FloorNum", r.FloorNum);
    v("OKD", r.OKD);
    v("Height", r.Height);
    v("PltThick", r.PltThick);
}

// Where the renderer parks its element-group switches while the centres of
// mass and stiffness are shown. Reserved is a free place kept for the layout.
class CVisibilityState {
public:
    bool Plt = false;
    bool PltFill = false;
    bool PltThick = false;
    bool Walls = false;
    bool Columns = false;
    bool Beams = false;
    bool Reserved = false;
    bool Basement = false;
    bool HorLoads = false;
    bool Activ_WindPressure = false;
    bool Activ_WindStripe = false;

    void Clear() { *this = CVisibilityState(); }
    bool operator==(const CVisibilityState&) const = default;
};

// Which outline of a slab OuterOrInnerPolys gives.
enum EPolyTyp : int {
    ePolyOuter = 0, // the outer outline
    ePolyInner = 1, // one of the openings
};

class CGLDrawData {
public:
    static constexpr DWORD kDefaultPrgKey = 30745;
    static constexpr int kNoFloorIndex = 65535;
    static constexpr int kNoFloorNum = 1911;

    CGLDrawData() = default;
    CGLDrawData(const CGLDrawData&) = default;
    CGLDrawData& operator=(const CGLDrawData&) = default;
    virtual ~CGLDrawData() = default;
    CGLDrawData& assign(const CGLDrawData& other) { return *this = other; }

    // Empties the six lists, storeys 0 and 0, valid flag false; the program
    // key stays.
    void Clear();

    // Change stamps (model/ModelRevision.h). The element revision moves on
    // with every call that can change what the elements are made of: each
    // setter, Clear, assignment and every non-const accessor (the lists are
    // handed out for writing, so the call itself counts as a change). The
    // hide revision of CGLDrawDataEx does the same for the hide lists and
    // the visibility snapshot. Const access never moves them.
    // A host that keeps a reference or pointer into the model and writes
    // through it later, after the view has drawn, calls NoteChanged.
    std::uint64_t ElementRevision() const { return m_ElementRevision.Value(); }
    virtual void NoteChanged() { Touch(); }

    bool IsValid() const { return m_bValid; }
    void SetValid(bool valid) { Touched(m_bValid) = valid; }
    DWORD PrgKey() const { return m_dwPrgKey; }
    void SetPrgKey(DWORD key) { Touched(m_dwPrgKey) = key; }
    int FloorUpper() const { return m_nFloorUpper; }
    void SetFloorUpper(int storey) { Touched(m_nFloorUpper) = storey; }
    int FloorLower() const { return m_nFloorLower; }
    void SetFloorLower(int storey) { Touched(m_nFloorLower) = storey; }

    std::vector<CGLFloorParam>& FloorParam() { return Touched(m_vecFloorParam); }
    const std::vector<CGLFloorParam>& FloorParam() const { return m_vecFloorParam; }
    std::vector<CGLPierData>& PierData() { return Touched(m_vecPierData); }
    const std::vector<CGLPierData>& PierData() const { return m_vecPierData; }
    std::vector<CGLColumnData>& ColumnData() { return Touched(m_vecColumnData); }
    const std::vector<CGLColumnData>& ColumnData() const { return m_vecColumnData; }
    std::vector<CGLBeamData>& BeamData() { return Touched(m_vecBeamData); }
    const std::vector<CGLBeamData>& BeamData() const { return m_vecBeamData; }
    std::vector<CGLJointData>& JointData() { return Touched(m_vecJointData); }
    const std::vector<CGLJointData>& JointData() const { return m_vecJointData; }
    std::vector<CGLPlateData>& PlateData() { return Touched(m_vecPlateData); }
    const std::vector<CGLPlateData>& PlateData() const { return m_vecPlateData; }

    int SizePierData() const { return static_cast<int>(m_vecPierData.size()); }
    int SizeColumnData() const { return static_cast<int>(m_vecColumnData.size()); }
    int SizeBeamData() const { return static_cast<int>(m_vecBeamData.size()); }
    int SizeJointData() const { return static_cast<int>(m_vecJointData.size()); }
    int SizePlateData() const { return static_cast<int>(m_vecPlateData.size()); }

    // Element i; not range-tested.
    const CGLPierData& GetPierData(int i) const { return m_vecPierData[static_cast<std::size_t>(i)]; }
    const CGLColumnData& GetColumnData(int i) const { return m_vecColumnData[static_cast<std::size_t>(i)]; }
    const CGLBeamData& GetBeamData(int i) const { return m_vecBeamData[static_cast<std::size_t>(i)]; }
    const CGLPlateData& GetPlateData(int i) const { return m_vecPlateData[static_cast<std::size_t>(i)]; }

    // Field of the first storey record of that storey number; 0.0 when none.
    double GetOKD(int storey) const;
    double GetHeight(int storey) const;
    double GetPltThick(int storey) const;
    // Storey number of storey record i; 1911 when i is beyond the list.
    int FloorNum(std::size_t i) const;

    // Top and underside outline of slab `slab` (type 0) or of its opening
    // `opening` (type 1); the underside lies PltThick of the slab's storey
    // below the top. False when the model has no slabs or the opening does
    // not exist; for any other type `top` is taken as passed in. The slab
    // index is not range-tested.
    bool OuterOrInnerPolys(std::size_t slab, EPolyTyp type, CGLPoly3D& top, CGLPoly3D& bottom,
                           std::size_t opening) const;

protected:
    void Touch() { m_ElementRevision.Bump(); }
    template <class T> T& Touched(T& field) {
        Touch();
        return field;
    }

private:
    // Index of the first storey record with that number, 65535 when none.
    int GetFloorParamIndex(int storey) const;
    const CGLFloorParam* FindFloorParam(int storey) const;

    bool m_bValid = false;
    std::vector<CGLPierData> m_vecPierData;
    std::vector<CGLColumnData> m_vecColumnData;
    std::vector<CGLFloorParam> m_vecFloorParam;
    std::vector<CGLBeamData> m_vecBeamData;
    std::vector<CGLJointData> m_vecJointData;
    std::vector<CGLPlateData> m_vecPlateData;
    DWORD m_dwPrgKey = kDefaultPrgKey;
    int m_nFloorUpper = 0;
    int m_nFloorLower = 0;
    CModelRevision m_ElementRevision;
};

// Hide lists: entries pack storey, type code and element number into 32 bits
// (see model/ElementKey.h). Storeys outside -50..205 and element numbers above
// 65535 do not fit; a hide edit for such an element is refused (false, list
// unchanged) rather than hiding some other element that shares the bits.
class CGLDrawDataEx : public CGLDrawData {
public:
    static constexpr DWORD kNotFound = 0xFFFFFFFF;

    CGLDrawDataEx() = default;
    // Copies everything except the projection centres, which start empty.
    CGLDrawDataEx(const CGLDrawDataEx& other);
    // Copies everything except the projection centres, which keep their
    // content. Assigning a model to itself changes nothing.
    CGLDrawDataEx& operator=(const CGLDrawDataEx& other);
    ~CGLDrawDataEx() override = default;
    CGLDrawDataEx& assign(const CGLDrawDataEx& other) { return *this = other; }

    // CGLDrawData::Clear, then the foundation, every list added here, both
    // free flags, the visibility snapshot and both names. The projection
    // centres stay.
    void Clear();

    CGLBasementData& BasementData() { return Touched(m_BasementData); }
    const CGLBasementData& BasementData() const { return m_BasementData; }
    std::vector<CGLThickData>& VecThickData() { return Touched(m_vecThickData); }
    const std::vector<CGLThickData>& VecThickData() const { return m_vecThickData; }
    std::vector<CGLSupport>& VecSupports() { return Touched(m_vecSupports); }
    const std::vector<CGLSupport>& VecSupports() const { return m_vecSupports; }
    std::vector<DWORD>& VecFreeColumns() { return Touched(m_vecFreeColumns); }
    const std::vector<DWORD>& VecFreeColumns() const { return m_vecFreeColumns; }
    std::vector<DWORD>& VecFreeWalls() { return Touched(m_vecFreeWalls); }
    const std::vector<DWORD>& VecFreeWalls() const { return m_vecFreeWalls; }
    std::vector<CGLParapetData>& VecParapetData() { return Touched(m_vecParapetData); }
    const std::vector<CGLParapetData>& VecParapetData() const { return m_vecParapetData; }
    std::vector<CHorLoadData>& VecHorLoadData() { return Touched(m_vecHorLoadData); }
    const std::vector<CHorLoadData>& VecHorLoadData() const { return m_vecHorLoadData; }
    std::vector<CFMSCentres>& VecFMSCentres() { return Touched(m_vecFMSCentres); }
    const std::vector<CFMSCentres>& VecFMSCentres() const { return m_vecFMSCentres; }
    // The visibility snapshot is view state parked in the model, not part of
    // the building: the renderer, which holds the model read-only, saves its
    // element-group switches here while the centres are shown. So it may be
    // written through a const model (SetVisiState); nothing else of the model
    // changes that way.
    CVisibilityState& VisiState() { return HideTouched(m_VisiState); }
    const CVisibilityState& VisiState() const { return m_VisiState; }
    void SetVisiState(const CVisibilityState& state) const {
        if (m_VisiState == state)
            return;
        m_VisiState = state;
        m_HideRevision.Bump();
    }
    // Storey labels; name i belongs to the slab at position i of the plate list.
    std::vector<std::string>& FloorNames() { return Touched(m_FloorNames); }
    const std::vector<std::string>& FloorNames() const { return m_FloorNames; }
    std::vector<DWORD>& VecHideFloor() { return HideTouched(m_vecHideFloor); }
    const std::vector<DWORD>& VecHideFloor() const { return m_vecHideFloor; }
    std::vector<DWORD>& VecHidePier() { return HideTouched(m_vecHidePier); }
    const std::vector<DWORD>& VecHidePier() const { return m_vecHidePier; }
    std::vector<DWORD>& VecHideCol() { return HideTouched(m_vecHideCol); }
    const std::vector<DWORD>& VecHideCol() const { return m_vecHideCol; }
    std::vector<DWORD>& VecHideBeam() { return HideTouched(m_vecHideBeam); }
    const std::vector<DWORD>& VecHideBeam() const { return m_vecHideBeam; }
    std::vector<DWORD>& VecHideParapet() { return HideTouched(m_vecHideParapet); }
    const std::vector<DWORD>& VecHideParapet() const { return m_vecHideParapet; }
    std::vector<DWORD>& VecHideJoint() { return HideTouched(m_vecHideJoint); }
    const std::vector<DWORD>& VecHideJoint() const { return m_vecHideJoint; }
    std::vector<CWindPressureGL>& VecWindPressure() { return Touched(m_vecWindPressure); }
    const std::vector<CWindPressureGL>& VecWindPressure() const { return m_vecWindPressure; }
    std::vector<CWindStripeGL>& VecWindStripe() { return Touched(m_vecWindStripe); }
    const std::vector<CWindStripeGL>& VecWindStripe() const { return m_vecWindStripe; }
    CProjectionCentersMgr& ProjectionCentersMgr() { return Touched(m_ProjectionCentersMgr); }
    const CProjectionCentersMgr& ProjectionCentersMgr() const { return m_ProjectionCentersMgr; }

    // The hide lists' and the visibility snapshot's change stamp (see
    // ElementRevision).
    std::uint64_t HideRevision() const { return m_HideRevision.Value(); }
    // Both stamps move on.
    void NoteChanged() override {
        Touch();
        m_HideRevision.Bump();
    }

    // Thickness record i; not range-tested.
    const CGLThickData& FloorThickData(std::size_t i) const { return m_vecThickData[i]; }

    const std::string& PosName() const { return m_strPosName; }
    void SetPosName(const std::string& name) { Touched(m_strPosName) = name; }
    const std::string& ProName() const { return m_strProName; }
    void SetProName(const std::string& name) { Touched(m_strProName) = name; }

    bool DoFreeColumnsExist() const { return m_bFreeColumns; }
    void SetFreeColumnsExist(bool exist) { Touched(m_bFreeColumns) = exist; }
    bool DoFreeWallsExist() const { return m_bFreeWalls; }
    void SetFreeWallsExist(bool exist) { Touched(m_bFreeWalls) = exist; }
    // The number occurs in the free-column (free-wall) list.
    bool ChkFreeColumn(DWORD number) const;
    bool ChkFreeWall(DWORD number) const;

    // Hiding and showing. Hide (visible false): appends the entry, false when
    // it is already hidden or does not fit the entry layout. Show (visible
    // true): removes the first matching entry, false when it was not hidden.
    bool SetVisibilityFloor(int storey, bool visible);
    bool SetVisibilityPier(int storey, DWORD number, bool visible);
    bool SetVisibilityColumn(int storey, DWORD number, bool visible);
    bool SetVisibilityBeam(int storey, DWORD number, bool visible);
    bool SetVisibilityParapet(int storey, DWORD number, bool visible);
    bool SetVisibilityJoint(int storey, DWORD number, bool visible);

    // Remove every entry of the storey from the list; true when any was removed.
    bool SetVisibileAllPiersInFloor(int storey);
    bool SetVisibileAllColumnsInFloor(int storey);
    bool SetVisibileAllBeamsInFloor(int storey);
    bool SetVisibileAllParapetsInFloor(int storey);
    bool SetVisibileAllJointsInFloor(int storey);

    // Empty the list; true when it was not empty.
    bool SetVisibileAllPiers();
    bool SetVisibileAllColumns();
    bool SetVisibileAllBeams();
    bool SetVisibileAllParapets();
    bool SetVisibileAllJoints();

    // Index of the first matching hide entry, or -1.
    int FindHideElement_Floor(int storey) const;
    int FindHideElement_Pier(int storey, DWORD number) const;
    int FindHideElement_Col(int storey, DWORD number) const;
    int FindHideElement_Beam(int storey, DWORD number) const;
    int FindHideElement_Parapet(int storey, DWORD number) const;
    int FindHideElement_Joint(int storey, DWORD number) const;

    // Moves the non-load-bearing parapets, then the non-load-bearing columns,
    // to the ends of their lists, keeping their relative order, so that the
    // painters draw them last. True when either step reports true.
    bool MoveBackNonLoadBearingObjects();

    // Index of the first thickness record (slab) of the storey, or 0xFFFFFFFF.
    DWORD ChkThickDataInFloor(int storey) const;
    DWORD ChkPlatekDataInFloor(int storey) const;

    // out = in with every z lowered by dz; false (out untouched) when in is empty.
    bool MovePolyZ(double dz, const CGLPoly3D& in, CGLPoly3D& out) const;

    // Lowers an opening's underside outline to the underside of the first
    // thicker region of the storey that lists the opening. Returns the
    // region's index, or SIZE_MAX (outline untouched) when none applies.
    std::size_t AdjustPolyToThickBottomEdge(CGLPoly3D& outline, int storey, std::size_t opening) const;

    // Recomputes the projection centres from the slabs' outer outlines. False
    // (and the list empty) when there are no slabs.
    bool SetDataProjectionCenters();

protected:
    int FindPierData(DWORD number, int storey) const;
    int FindColumnData(DWORD number) const;
    int FindParapetData(DWORD number) const;
    bool DeletePierData(DWORD number, int storey);
    bool DeleteColumnData(DWORD number);
    bool DeleteParapetData(DWORD number);
    bool MoveBackNonLoadBearingParapets();
    bool MoveBackNonLoadBearingColumns();

private:
    void CopyContentFrom(const CGLDrawDataEx& other);
    template <class T> T& HideTouched(T& field) {
        m_HideRevision.Bump();
        return field;
    }
    bool HideChanged(bool changed) {
        if (changed)
            m_HideRevision.Bump();
        return changed;
    }

    CGLBasementData m_BasementData;
    std::vector<CGLThickData> m_vecThickData;
    std::vector<CGLSupport> m_vecSupports;
    bool m_bFreeColumns = false;
    bool m_bFreeWalls = false;
    std::vector<DWORD> m_vecFreeColumns;
    std::vector<DWORD> m_vecFreeWalls;
    std::vector<CGLParapetData> m_vecParapetData;
    std::vector<CHorLoadData> m_vecHorLoadData;
    std::vector<CFMSCentres> m_vecFMSCentres;
    mutable CVisibilityState m_VisiState; // view state, see SetVisiState
    std::vector<std::string> m_FloorNames;
    std::vector<DWORD> m_vecHideFloor;
    std::vector<DWORD> m_vecHidePier;
    std::vector<DWORD> m_vecHideCol;
    std::vector<DWORD> m_vecHideBeam;
    std::vector<DWORD> m_vecHideParapet;
    std::vector<DWORD> m_vecHideJoint;
    std::string m_strPosName;
    std::string m_strProName;
    std::vector<CWindPressureGL> m_vecWindPressure;
    std::vector<CWindStripeGL> m_vecWindStripe;
    CProjectionCentersMgr m_ProjectionCentersMgr;
    // Mutable: the visibility snapshot is written through a const model.
    mutable CModelRevision m_HideRevision;
};
