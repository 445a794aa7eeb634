/*
 * Turns ribbon ids into work on the view and keeps the workspace tree in step with it. One static
 * table drives both directions: OnRibbonCommand looks up what a button runs, UpdateRibbonCommand
 * how it is enabled and checked, so the two agree on which ids exist. The rules read the
 * load-case, centres and new-document flags, which have to be set from outside after a load. The
 * workspace, ribbon and model pointers may each be null, and the code that uses them then skips
 * that part or falls back to a default.
 */
#include "app/KorvaneView.h"

#include "model/GLDrawData.h"

#include <algorithm>

namespace {

using Rule = void (*)(const CKorvaneView&, CCommandState&);

// A ribbon id: the view command it runs, or a handler of its own; the rule
// of that command, a rule of its own, or none.
struct CRibbonRoute {
    UINT RibbonId = 0;
    UINT ViewCommand = 0;
    // Takes precedence over ViewCommand; entries with a handler leave ViewCommand at 0.
    void (CKorvaneView::*Handler)() = nullptr;
    // Null means that the view command's own rule is asked, unless NoRule is set.
    Rule Update = nullptr;
    bool NoRule = false; // the view command's rule is not used either
};

// Built on the first call and constant afterwards, so pointers into it stay valid. Entries are
// found by id, so their order matters only if an id were listed twice: the first would win.
const std::vector<CRibbonRoute>& Routes() {
    using V = CKorvaneView;
    static const std::vector<CRibbonRoute> routes = {
        // The standard views are buttons without a check mark.
        {kRibFrontView, kCmdFrontView, nullptr, nullptr, true},
        {kRibSideView, kCmdSideView, nullptr, nullptr, true},
        {kRibPlanView, kCmdPlanView, nullptr, nullptr, true},
        {kRibStartView, kCmdStartView},
        {kRibZoom, kCmdZoom},
        {kRibZoomReset, kCmdZoomReset},
        {kRibKoord, kCmdKoord},
        {kRibPlt, kCmdPlt},
        {kRibPltFill, kCmdPltFill},
        {kRibWalls, kCmdWalls},
        {kRibColumns, kCmdColumns},
        {kRibBeams, kCmdBeams},
        {kRibBasement, kCmdBasement, nullptr,
         [](const CKorvaneView& v, CCommandState& s) {
             s.Enabled = v.NewDocument();
             // While disabled, the button's check mark is left as the caller passed it in.
             if (s.Enabled) {
                 s.Check(v.State().Basement());
             }
         }},
        {kRibJoints, kCmdJoints},
        {kRibSpotElevations, kCmdSpotElevation},
        {kRibSpotElevation, kCmdSpotElevation},
        {kRibCameraFly, kCmdCameraFly},
        {kRibRotation, kCmdRotation},
        {kRibHorLoads, kCmdHorLoads, nullptr,
         [](const CKorvaneView& v, CCommandState& s) {
             s.Enabled = v.HasLoadCases();
             // Set even while the button is disabled, unlike the basement rule.
             s.Check(v.State().HorLoads());
         }},
        {kRibHorLoadsText, kCmdHorLoadsText},
        {kRibTextUp, kCmdTextUp, nullptr,
         [](const CKorvaneView& v, CCommandState& s) { v.LoadInscriptionUpdate(s); }},
        {kRibTextDown, kCmdTextDown, nullptr,
         [](const CKorvaneView& v, CCommandState& s) { v.LoadInscriptionUpdate(s); }},
        {kRibWind, 0, &V::ToggleWindDisplay,
         [](const CKorvaneView& v, CCommandState& s) { v.WindDisplayUpdate(s); }},
        {kRibCentres, 0, &V::ToggleCentresModel,
         [](const CKorvaneView& v, CCommandState& s) {
             s.Enabled = v.HasCentres();
             s.Check(v.State().MSCentres());
         }},
        {kRibMarkWalls, kCmdMarkWalls},
        {kRibMarkColumns, kCmdMarkColumns},
        {kRibMarkParapets, kCmdMarkParapets},
        {kRibBackgroundColor, 0, &V::ApplyBackgroundButton},
        {kRibMarkColor, 0, &V::ApplyMarkColorButton},
        {kRibMarkTransparency, 0, &V::ApplyMarkTransparency},
    };
    return routes;
}

const CRibbonRoute* FindRoute(UINT id) {
    const auto& r = Routes();
    const auto it =
        std::find_if(r.begin(), r.end(), [id](const CRibbonRoute& x) { return x.RibbonId == id; });
    return it != r.end() ? &*it : nullptr;
}

} // namespace

CKorvaneView::CKorvaneView() {
    // The model's per-element hide lists (the workspace tree's choices) count.
    m_Renderer.SetIndividualVisibility(true);
}

// For example kRibWalls gives kCmdWalls, while kRibWind gives 0 because it runs ToggleWindDisplay.
UINT CKorvaneView::ViewCommandOf(UINT ribbonId) {
    const CRibbonRoute* r = FindRoute(ribbonId);
    return r != nullptr && r->Handler == nullptr ? r->ViewCommand : 0;
}

bool CKorvaneView::OnRibbonCommand(UINT id) {
    const CRibbonRoute* r = FindRoute(id);
    if (r == nullptr) {
        return false;
    }
    if (r->Handler != nullptr) {
        (this->*(r->Handler))();
    } else {
        OnCommand(r->ViewCommand);
    }
    // True says that the id is known, not that something changed: kRibWind without load cases does
    // nothing and still returns true.
    return true;
}

bool CKorvaneView::UpdateRibbonCommand(UINT id, CCommandState& state) const {
    const CRibbonRoute* r = FindRoute(id);
    if (r == nullptr || r->NoRule) {
        return false;
    }
    if (r->Update != nullptr) {
        r->Update(*this, state);
        return true;
    }
    // Entries with neither a rule nor a view command, such as kRibBackgroundColor, end here with
    // false and an untouched state.
    return r->ViewCommand != 0 && UpdateCommand(r->ViewCommand, state);
}

void CKorvaneView::LoadInscriptionUpdate(CCommandState& state) const {
    // Without load cases the buttons keep their default state: the text
    // sizes also serve the spot elevations.
    if (!m_hasLoadCases) {
        return;
    }
    const CStateUnit& s = State();
    // With load cases, a text button needs some text to resize: horizontal loads shown without
    // their description, and neither centres nor spot elevations, gives disabled.
    state.Enabled = (s.HorLoads() && s.HorLoadsDescript()) || s.MSCentres() || s.SpotElevation();
}

void CKorvaneView::WindDisplayUpdate(CCommandState& state) const {
    if (m_hasLoadCases && IsWindDataAvailable()) {
        state.Enabled = true;
        state.Check(State().IsActiv_WindStripe());
    } else {
        state.Enabled = false;
    }
}

void CKorvaneView::ToggleWindDisplay() {
    if (!m_hasLoadCases) {
        return;
    }
    // Both switches follow the stripes, so they never stay opposite.
    const bool on = !State().IsActiv_WindStripe();
    // The new value was read before either setter runs. With pressure on and stripes off it is
    // true, so both end up on.
    State().SetActiv_WindPressure(on);
    State().SetActiv_WindStripe(on);
    Invalidate(false);
}

void CKorvaneView::ToggleCentresModel() {
    // Read before OnBtnMSCentres, because the snapshot has to hold the lists as they were before
    // the switch and the tree update.
    const bool turningOn = !State().MSCentres();
    if (turningOn && m_model != nullptr) {
        // The user's choices in the tree, to be put back when it goes off.
        m_savedHide = {m_model->VecHidePier(), m_model->VecHideCol(), m_model->VecHideBeam(),
                       m_model->VecHideParapet(), m_model->VecHideJoint()};
        m_hideSaved = true;
    }
    OnBtnMSCentres();
    // Read after the button has run; this one beam switch then stands for all five element groups
    // in the tree.
    const bool shown = State().Beams();
    if (turningOn) {
        BringTreeInLine(shown);
    } else if (m_hideSaved && m_model != nullptr) {
        BringTreeInLine(shown);
        // The lists go back after the global tags, so the user's choices are what is written last;
        // the check boxes are then read from them.
        m_model->VecHidePier() = m_savedHide.Piers;
        m_model->VecHideCol() = m_savedHide.Columns;
        m_model->VecHideBeam() = m_savedHide.Beams;
        m_model->VecHideParapet() = m_savedHide.Parapets;
        m_model->VecHideJoint() = m_savedHide.Joints;
        // A snapshot is used once; switching on again takes a new one.
        m_hideSaved = false;
        if (m_workspace != nullptr) {
            m_workspace->SyncChecksFromModel();
        }
    } else {
        // Switched off without a snapshot or a model: there are no single choices to put back, so
        // the boxes just follow the beam switch.
        BringTreeInLine(shown);
    }
    Invalidate(false);
}

void CKorvaneView::BringTreeInLine(bool checked) {
    if (m_workspace == nullptr) {
        return;
    }
    m_workspace->SetAllPiersTag(checked);
    m_workspace->SetAllColumnsTag(checked);
    m_workspace->SetAllBeamsTag(checked);
    m_workspace->SetAllJointsTag(checked);
    m_workspace->SetAllParapetsTag(checked);
}

void CKorvaneView::ApplyMarkTransparency() {
    int position = 50;
    if (m_ribbon != nullptr && !m_ribbon->TransparencySliderPosition(position)) {
        // Set again, so that nothing a failed call may have left in the variable is used.
        position = 50;
    }
    if (position > kMaxMarkTransparency) {
        // A slider at 95 is moved back to 87 and the view gets 87 too, so both show the same
        // value.
        position = kMaxMarkTransparency;
        if (m_ribbon != nullptr) {
            m_ribbon->SetTransparencySlider(position);
        }
    }
    SetMarkTransparency(position);
}

void CKorvaneView::ApplyBackgroundButton() {
    if (m_ribbon != nullptr) {
        SetBackgroundColor(m_ribbon->GetColorButtonColor(kRibBackgroundColor));
    }
}

void CKorvaneView::ApplyMarkColorButton() {
    if (m_ribbon != nullptr) {
        SetMarkColor(m_ribbon->GetColorButtonColor(kRibMarkColor));
    }
}

void CKorvaneView::ShowLoadCase(long loadCase) {
    // The same load case again costs no redraw.
    if (m_Renderer.HorLoadsAssist().LoadCase() == loadCase) {
        return;
    }
    m_Renderer.HorLoadsAssist().SetLoadCase(loadCase);
    Invalidate(false);
}

long CKorvaneView::LoadCase() const {
    // The renderer's helper holds the load case; the view keeps no copy that could differ.
    return m_Renderer.HorLoadsAssist().LoadCase();
}

void CKorvaneView::OnWallsChanged() {
    if (m_workspace != nullptr) {
        // The wall switch drives the boxes of the piers, overwriting single choices among them.
        m_workspace->SetAllPiersTag(State().Walls());
    }
}

void CKorvaneView::OnColumnsChanged() {
    if (m_workspace != nullptr) {
        m_workspace->SetAllColumnsTag(State().Columns());
    }
}

void CKorvaneView::OnBeamsChanged() {
    if (m_workspace != nullptr) {
        m_workspace->SetAllBeamsTag(State().Beams());
    }
}

void CKorvaneView::OnJointsChanged() {
    if (m_workspace != nullptr) {
        m_workspace->SetAllJointsTag(State().Joints());
    }
}
