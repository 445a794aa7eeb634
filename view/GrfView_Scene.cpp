// Scene size, scene centre, start view.
#include "view/GrfView.h"

#include "entry/DIDidiVOEntry.h"
#include "member/EntryData.h"
#include "model/GLDrawData.h"
#include "view/ScenePainters.h"

#include <algorithm>
#include <cmath>

// Measures the model's bounding box and derives from it what the view needs to show it: step
// widths, scene centre, clipping range and the sizes of load and elevation marks. GetMaxObjectSize
// stores the box in m_SceneExtent, and WidenedExtent, CenterPointOfScene and SpaceExtent work from
// that stored box, so it must have run for the current model first. InitDrawData prepares GL and
// picks the start view by program type. Measuring and drawing both fall back to the whole building
// when a member mode is on but no entry data is set.
bool CGrfView::MeasureScene(CGLRect3D& box) {
    if ((ColumnMemberMode() || FrameMemberMode()) && m_pEntryData != nullptr) {
        return SceneSystemSizeMember(m_Renderer, *m_pEntryData, box);
    }
    return SceneSystemSize(m_Renderer, box);
}

void CGrfView::DrawContent() {
    if (ColumnMemberMode() && m_pEntryData != nullptr) {
        SceneDrawColumn(m_Renderer, *m_pEntryData);
    } else if (FrameMemberMode() && m_pEntryData != nullptr) {
        SceneDrawFrame(m_Renderer, *m_pEntryData);
    } else {
        SceneDrawBuilding(m_Renderer);
    }
}

double CGrfView::GetMaxObjectSize() {
    // Starts from the last extent, so a failed measurement leaves the stored box as it was while
    // the steps and sizes are still recomputed.
    CGLRect3D box = m_SceneExtent;
    if (MeasureScene(box)) {
        // A model without elements gives an inverted box (minimum above
        // maximum); taken as it is it would make an astronomic diagonal.
        if (box.xmin > box.xmax || box.ymin > box.ymax || box.zmin > box.zmax) {
            box = CGLRect3D{};
        }
        m_SceneExtent = box;
    }
    const double dx = m_SceneExtent.xmax - m_SceneExtent.xmin;
    const double dy = m_SceneExtent.ymax - m_SceneExtent.ymin;
    const double dz = m_SceneExtent.zmax - m_SceneExtent.zmin;
    const double dxy = std::sqrt(dx * dx + dy * dy);
    const double d = std::sqrt(dxy * dxy + dz * dz);

    // An extent of 20 x 10 x 5 has a diagonal of about 22.9 and gives steps of 0.25, 2.5 and 1.0.
    // If one dimension is flat, its step would be zero and the key would do nothing, so 5 % of the
    // diagonal takes its place.
    m_fZoomStep = static_cast<float>(0.05 * dz);
    m_fVertStep = static_cast<float>(0.25 * dy);
    m_fHorStep = static_cast<float>(0.05 * dx);
    if (m_fZoomStep <= 1e-6f) {
        m_fZoomStep = static_cast<float>(0.05 * d);
    }
    if (m_fVertStep <= 1e-6f) {
        m_fVertStep = static_cast<float>(0.05 * d);
    }
    if (m_fHorStep <= 1e-6f) {
        m_fHorStep = static_cast<float>(0.05 * d);
    }
    m_SceneCenter = CGLPoint3D((m_SceneExtent.xmin + m_SceneExtent.xmax) * 0.5,
                               (m_SceneExtent.ymin + m_SceneExtent.ymax) * 0.5,
                               (m_SceneExtent.zmin + m_SceneExtent.zmax) * 0.5);

    CHorLoadsAssist& loads = m_Renderer.HorLoadsAssist();
    loads.SetLoadArrowExtension(d);
    loads.SetStartFactorInscribing(d);
    loads.SetWindPressureExtension(d);
    loads.PresetDrawBorder(m_SceneExtent);
    m_Renderer.SpotElevation().SetMarkSize(0.055 * d);
    m_Renderer.SpotElevation().SetTextFactor(1.25);

    m_dDiagonal = d;
    return d;
}

void CGrfView::PresetSizes() {
    const double d = GetMaxObjectSize();
    m_dNear = 0.1;
    // A diagonal of 20 puts the far plane at 2000.1. An empty scene counts as 10, which keeps far
    // well above near.
    m_dFar = (d < 1e-6 ? 10.0 : d) * 100.0 + 0.1;
    SetMatrixModeEx(m_nWidth, m_nHeight);
}

bool CGrfView::IsActiv_WindPressure() const {
    if (!State().IsActiv_WindPressure()) {
        return false;
    }
    const CGLDrawDataEx* model = m_Renderer.getBuildDataEx();
    if (model == nullptr) {
        return false;
    }
    const long lc = m_Renderer.HorLoadsAssist().LoadCase();
    const auto& list = model->VecWindPressure();
    // An empty list gives false: the switch alone is not enough, the current load case must have a
    // wind pressure.
    return std::any_of(list.begin(), list.end(),
                       [lc](const CWindPressureGL& w) { return static_cast<long>(w.NumLC()) == lc; });
}

CGLRect3D CGrfView::WidenedExtent() const {
    const CGLRect3D& s = m_SceneExtent;
    const CGLRect3D& b = m_Renderer.HorLoadsAssist().DrawBorder();
    const double margin = m_Renderer.HorLoadsAssist().LongestWindArrow();
    CGLRect3D r;
    // The arrow margin is added only on a side where the load border sticks out. With s.xmin = 0,
    // b.xmin = -2 and a margin of 1.5 the result is -3.5; with b.xmin = 0 it stays 0. Height takes
    // the plain union without margin.
    r.xmin = s.xmin > b.xmin ? b.xmin - margin : s.xmin;
    r.xmax = b.xmax > s.xmax ? b.xmax + margin : s.xmax;
    r.ymin = s.ymin > b.ymin ? b.ymin - margin : s.ymin;
    r.ymax = b.ymax > s.ymax ? b.ymax + margin : s.ymax;
    r.zmin = std::min(s.zmin, b.zmin);
    r.zmax = std::max(s.zmax, b.zmax);
    return r;
}

bool CGrfView::CenterPointOfScene(CGLPoint3D& p) const {
    const CGLRect3D& s = m_SceneExtent;
    p = CGLPoint3D((s.xmin + s.xmax) * 0.5, (s.ymin + s.ymax) * 0.5, (s.zmin + s.zmax) * 0.5);
    if (IsActiv_WindPressure()) {
        const CGLRect3D w = WidenedExtent();
        p.x = (w.xmin + w.xmax) * 0.5;
        p.y = (w.ymin + w.ymax) * 0.5;
        p.z = (w.zmin + w.zmax) * 0.5;
    }
    return true;
}

bool CGrfView::SpaceExtent(double& dx, double& dy, double& dz) const {
    const CGLRect3D w = WidenedExtent();
    dx = w.xmax - w.xmin;
    dy = w.ymax - w.ymin;
    dz = w.zmax - w.zmin;
    return true;
}

bool CGrfView::SetStartView() {
    CDIDidiVOEntry* entry = GetCurrentEntry();
    if (entry == nullptr) {
        return false;
    }
    const long prg = static_cast<long>(entry->GetPrgTyp());
    const CEntryData& data = entry->GetEntryData();
    if (data.IsValid() && (ColumnMemberMode() || FrameMemberMode())) {
        OnBtnStartView();
        // One non-empty list of the two is enough to switch this on.
        m_dwReinforcement = (!data.VecAsL().empty() || !data.VecAsB().empty()) ? 1 : 0;
        if (prg == PRG_HX3) {
            OnBtnSideView();
        }
        return true;
    }
    if (prg != PRG_GAR && prg != PRG_YDO) {
        m_Renderer.TappingLoadMinMax();
        m_Renderer.SetEntryState();
        OnBtnFrontView();
        m_bStartViewPending = true;
        return true;
    }
    OnBtnPlanView();
    State().SetSpotElevation(false);
    return true;
}

void CGrfView::InitDrawData() {
    Init_GL();
    if (m_bContextMade) {
        m_Renderer.InitDisplayLists();
    }
    m_bStartViewPending = true;
    if (SetStartView()) {
        // Stays unset without an entry; the off-screen output refuses to draw until this flag is
        // set.
        m_bInitialised = true;
    }
}

bool CGrfView::PreSetStartView(bool check) {
    // Cleared before the check, so the pending start view is used up even when the call returns
    // false and leaves the view as it is.
    m_bStartViewPending = false;
    if (check && !IsActiv_WindPressure()) {
        State().SetHorLoadsDescript(false);
        return false;
    }
    OnStartIsometryView();
    Invalidate(false);
    return true;
}
