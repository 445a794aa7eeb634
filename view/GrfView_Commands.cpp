// The view commands: handlers, update rules, the command table that every
// menu and tool bar reads, and the context menu of the right button.
#include "view/GrfView.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "view/ViewCommands.h"

#include <algorithm>

namespace {

using Rule = void (*)(const CGrfView&, CCommandState&);

// "check X": the rule of most switches.
#define KORVANE_CHECK(expr) [](const CGrfView& v, CCommandState& s) { s.Check(expr); }

// The size buttons work only while some text they affect can be shown: the load labels, which need
// the loads as well, the centres or the spot elevations. The check mark is left alone.
void UpdateTextSize(const CGrfView& v, CCommandState& s) {
    const CStateUnit& st = v.State();
    if (st.HorLoads() && st.HorLoadsDescript()) {
        s.Enabled = true;
    } else {
        s.Enabled = st.MSCentres() || st.SpotElevation();
    }
}

// While reinforcement is unavailable only Enabled is written; the check mark keeps whatever the
// caller passed in.
void UpdateReinforcement(const CGrfView& v, CCommandState& s, bool on) {
    if (v.ReinforcementAvailable()) {
        s.Enabled = true;
        s.Check(on);
    } else {
        s.Enabled = false;
    }
}

// Disabled while zooming, else the check mark.
void UpdateUnlessZoom(const CGrfView& v, CCommandState& s, bool on) {
    if (v.State().Zoom()) {
        s.Enabled = false;
    } else {
        s.Enabled = true;
        s.Check(on);
    }
}

// One row per command: id, label for the context menu, a second text, handler and update rule. A
// null label marks a command that the context menu does not offer, and a null rule one whose state
// UpdateCommand leaves alone. The rules capture nothing, which lets them convert to plain function
// pointers. Some literals are split after an escape because a following letter such as c or e
// would be read as another hex digit.
std::vector<CViewCommand> MakeTable() {
    using V = CGrfView;
    // Labels are Windows-1252: \xE4 ä, \xF6 ö, \xFC ü, \xDF ß.
    const char* const plt = "Platten";
    const char* const pltFill = "F\xFCllung Plattenbereich";
    const char* const horLoads = "H-Belastung";
    const char* const horText = "H-Belastung  \tBeschriftung";
    const char* const horStiff = "&HL-Mitwirkung";
    // Rules used by several rows are named once here, so the ribbon id and the menu id of the same
    // switch cannot show different states.
    const Rule checkPlt = KORVANE_CHECK(v.State().Plt());
    const Rule checkPltFill = KORVANE_CHECK(v.State().PltFill());
    const Rule checkHorLoads = KORVANE_CHECK(v.State().HorLoads());
    const Rule checkHorStiff = KORVANE_CHECK(v.State().HorStiffness());
    // The label switch may stay on while the loads are off. The entry is then disabled and
    // unchecked, and the mark returns with the loads.
    const Rule horTextRule = [](const CGrfView& v, CCommandState& s) {
        s.Enabled = v.State().HorLoads();
        s.Check(v.State().HorLoads() && v.State().HorLoadsDescript());
    };
    const Rule checkSupport = KORVANE_CHECK(v.State().Support());
    // Sets Enabled only: resizing the supports makes sense while they are shown, and there is
    // nothing to check.
    const Rule enableSupport = [](const CGrfView& v, CCommandState& s) { s.Enabled = v.State().Support(); };
    const Rule checkSide = KORVANE_CHECK(v.State().SideView());
    const Rule checkTop = KORVANE_CHECK(v.State().TopView());
    const Rule checkStart = KORVANE_CHECK(v.State().StartView());
    // The order of the rows does not matter for finding a command, but each id should occur once,
    // since FindViewCommand stops at the first match.
    return {
        {kCmdPlt, plt, plt, &V::OnOptionPlt, checkPlt},
        {kCmdPltRibbon, nullptr, plt, &V::OnOptionPlt, checkPlt},
        {kCmdPltFill, pltFill, pltFill, &V::OnOptionPltFill, checkPltFill},
        {kCmdPltFillRibbon, nullptr, pltFill, &V::OnOptionPltFill, checkPltFill},
        {kCmdWalls, "W\xE4nde", "W\xE4nde", &V::OnOptionWall, KORVANE_CHECK(v.State().Walls())},
        {kCmdColumns, "St\xFCtzen", "St\xFCtzen", &V::OnOptionCol, KORVANE_CHECK(v.State().Columns())},
        {kCmdBeams, "Unterz\xFCge", "Unterz\xFCge", &V::OnOptionenBeams, KORVANE_CHECK(v.State().Beams())},
        {kCmdJoints, "Plattengelenke", "Plattengelenke", &V::OnOptionsJoints,
         KORVANE_CHECK(v.State().Joints())},
        {kCmdBasement, "Fundamente", "Fundamente", &V::OnOptionBasement, KORVANE_CHECK(v.State().Basement())},
        {kCmdHorLoads, horLoads, horLoads, &V::OnVisiHloads, checkHorLoads},
        {kCmdHorLoadsRibbon, nullptr, horLoads, &V::OnVisiHloads, checkHorLoads},
        {kCmdHorLoadsText, horText, "H-Belastung: Beschriftung", &V::OnBtnTextVisib, horTextRule},
        {kCmdHorLoadsTextRibbon, nullptr, "H-Belastung: Beschriftung", &V::OnBtnTextVisib, horTextRule},
        {kCmdTextUp, nullptr,
         "Beschriftung gr\xF6\xDF"
         "er",
         &V::OnBtnTxtUp, UpdateTextSize},
        {kCmdTextDown, nullptr, "Beschriftung kleiner", &V::OnBtnTxtDown, UpdateTextSize},
        {kCmdMSCentres, nullptr, "Massen- und Steifigkeitsmittelpunkte", &V::OnBtnMSCentres,
         KORVANE_CHECK(v.State().MSCentres())},
        {kCmdWindPressure, "Winddruck \t(Windabstufung)", "Winddruck (Windabstufung)", &V::OnVisiWindPressure,
         KORVANE_CHECK(v.State().IsActiv_WindPressure())},
        {kCmdWindStripe,
         "Windangriffsfl\xE4"
         "chen \t(Windstreifen)",
         "Windangriffsfl\xE4"
         "chen (Windstreifen)",
         &V::OnVisiWindStripe, KORVANE_CHECK(v.State().IsActiv_WindStripe())},
        {kCmdSpotElevation, "H\xF6henkote", "H\xF6henkote", &V::OnVisiSpotelevation,
         KORVANE_CHECK(v.State().SpotElevation())},
        {kCmdSpotElevationFloorName, "H\xF6henkote: \tGeschossname", "H\xF6henkote: Geschossname",
         &V::OnVisiSpotelevationFloorname, KORVANE_CHECK(v.State().SpotElevationFloorName())},
        {kCmdKoord, "&Koord. Achsen", "&Koord. Achsen", &V::OnOptionKoord,
         KORVANE_CHECK(v.State().SysKoord())},
        {kCmdBeamAxis, nullptr, "Stabachsen", &V::OnOptionAxis, KORVANE_CHECK(v.State().BeamAxis())},
        {kCmdBeamEnv, nullptr, "Stabmantel", &V::OnOptionBeamEnv, KORVANE_CHECK(v.State().Mantel())},
        {kCmdNode, nullptr, "Knoten", &V::OnOptionNode, KORVANE_CHECK(v.State().Node())},
        {kCmdWireFrame, nullptr, "Drahtmodell", &V::OnBtnWireframe, KORVANE_CHECK(v.State().WireFrame())},
        {kCmdColSolid, nullptr, "Volumenmodell", &V::OnBtnColSolid, KORVANE_CHECK(v.State().SolidModel())},
        {kCmdBeamTransparency, nullptr, "Transparent", &V::OnBtnBeamTransparency,
         KORVANE_CHECK(v.State().Transparency())},
        {kCmdLenRein, nullptr, "L\xE4ngsbewehrung", &V::OnBtnLenRein,
         [](const CGrfView& v, CCommandState& s) { UpdateReinforcement(v, s, v.State().AsL()); }},
        {kCmdBuegel, nullptr, "B\xFCgel", &V::OnBtnBuegel,
         [](const CGrfView& v, CCommandState& s) { UpdateReinforcement(v, s, v.State().AsB()); }},
        {kCmdSupportButton, nullptr, "Auflager", &V::OnBtnSupport, checkSupport},
        {kCmdSupport, nullptr, "Auflager", &V::OnOptionSupport, checkSupport},
        {kCmdSupportBigger, nullptr,
         "Auflager gr\xF6\xDF"
         "er",
         &V::OnBtnSupportBigger, enableSupport},
        {kCmdSupportSmaller, nullptr, "Auflager kleiner", &V::OnBtnSupportSmall, enableSupport},
        {kCmdTextureWalls, "&Texture", "&Texture", &V::OnOptionenTexturewand,
         KORVANE_CHECK(v.State().TextureWalls())},
        {kCmdHorStiffness, horStiff, horStiff, &V::OnBtnSelect, checkHorStiff},
        {kCmdHorStiffnessRibbon, nullptr, horStiff, &V::OnBtnSelect, checkHorStiff},
        {kCmdLighting, nullptr, "Beleuchtung", &V::OnBtnLighting, KORVANE_CHECK(v.State().Lighting())},
        {kCmdPlusMinus, nullptr, "Plus/Minus", &V::OnBtnPlusminus,
         [](const CGrfView& v, CCommandState& s) { UpdateUnlessZoom(v, s, v.PlusMinus()); }},
        {kCmdMouseRotation, nullptr, "Drehen mit der Maus", &V::OnBtnRotate,
         [](const CGrfView& v, CCommandState& s) { UpdateUnlessZoom(v, s, v.MouseRotation()); }},
        {kCmdMarking, nullptr, "Markierung", &V::OnOptionMarked, KORVANE_CHECK(v.State().Marking())},
        // The marking kinds have no rule of their own in the context menu
        // (it sets their marks); menus elsewhere show the switch.
        {kCmdMarkWalls, "nichttragende W\xE4nde", "nichttragende W\xE4nde", &V::OnMarkWalls,
         KORVANE_CHECK(v.State().MarkingWalls())},
        {kCmdMarkColumns, "nichttragende St\xFCtzen", "nichttragende St\xFCtzen", &V::OnMarkColumns,
         KORVANE_CHECK(v.State().MarkingColumns())},
        {kCmdMarkParapets, "nichttragende Br\xFCstungen", "nichttragende Br\xFCstungen", &V::OnMarkParapets,
         KORVANE_CHECK(v.State().MarkingParapets())},
        {kCmdZoom, "&Zoom", "&Zoom", &V::OnBntZoom, KORVANE_CHECK(v.State().Zoom())},
        {kCmdZoomReset,
         "Zoom zu&r\xFC"
         "cksetzen",
         "Zoom zu&r\xFC"
         "cksetzen",
         &V::SetAll, KORVANE_CHECK(!v.State().Zoom())},
        {kCmdFrontView, "Vorderansicht", "Vorderansicht", &V::OnBtnFrontView,
         KORVANE_CHECK(v.State().FrontView())},
        {kCmdSideView, "Seitenansicht", "Seitenansicht", &V::OnBtnSideView, checkSide},
        {kCmdPlanView, "Draufsicht", "Draufsicht", &V::OnBtnPlanView, checkTop},
        {kCmdStartView, "Startansicht", "Startansicht", &V::OnBtnStartView, checkStart},
        {kCmdBottomView, nullptr, "Untersicht", &V::OnBtnUnderfaceView,
         KORVANE_CHECK(v.State().BottomView())},
        {kCmdParallel, nullptr, "Parallelprojektion", &V::OnOptionParallel,
         KORVANE_CHECK(v.ParallelProjection())},
        {kCmdMenuSideView, nullptr, "Seitenansicht", &V::OnAnsichtSeitenansicht, checkSide},
        {kCmdMenuPlanView, nullptr, "Draufsicht", &V::OnAnsichtDraufsicht, checkTop},
        {kCmdViewReset, nullptr, "Animation anhalten", &V::OnViewReset, checkStart},
        {kCmdCameraFly, nullptr, "Kameraflug", &V::OnAnimationCamerafly, KORVANE_CHECK(v.State().PlayFly())},
        {kCmdRotation, nullptr, "Rotation", &V::OnAnimationRotation, KORVANE_CHECK(v.State().PlayRotate())},
        {kCmdCameraDialog, "Einstellungen &virtuelle Kamera", "Einstellungen &virtuelle Kamera",
         &V::OnOptionSetKamera, nullptr},
        {kCmdRotateDialog, nullptr, "Rotationsparameter", &V::OnOptionSetRotate, nullptr},
        {kCmdBackground, nullptr, "Hintergrundfarbe", &V::OnOptionSetBackground, nullptr},
        {kCmdPrint, "&Drucken", "&Drucken", &V::OnFilePrint, nullptr},
        {kCmdPrintPreview, "Druck&vorschau", "Druck&vorschau", &V::OnFilePrintPreview, nullptr},
        {kCmdBitmapFile, "Bitmap-Datei (*.bmp)", "Bitmap-Datei (*.bmp)", &V::OnWriteFileBitmap, nullptr},
        {kCmdSelHlc, nullptr, "HL-Auswahl", &V::OnBtnSelHlc, nullptr},
    };
}

#undef KORVANE_CHECK

} // namespace

const std::vector<CViewCommand>& ViewCommandTable() {
    // Built on the first call and kept until the program ends, so references and pointers into the
    // table stay valid. Nothing may add rows later, as that could move them.
    static const std::vector<CViewCommand> table = MakeTable();
    return table;
}

// Searches from the front and returns null for an unknown id. The pointer refers to the table's
// own row and must not be deleted.
const CViewCommand* FindViewCommand(UINT id) {
    const auto& t = ViewCommandTable();
    const auto it = std::find_if(t.begin(), t.end(), [id](const CViewCommand& c) { return c.Id == id; });
    return it != t.end() ? &*it : nullptr;
}

// Does not ask the update rule, so a command that is shown as disabled still runs when called by
// its id. The result tells whether a handler was found, not whether the handler changed anything.
bool CGrfView::RunCommand(UINT id) {
    const CViewCommand* c = FindViewCommand(id);
    if (c == nullptr || c->Handler == nullptr) {
        return false;
    }
    (this->*(c->Handler))();
    return true;
}

// False means that there is no such command or that it has no rule. The state passed in is then
// untouched, so the caller's defaults apply.
bool CGrfView::UpdateCommand(UINT id, CCommandState& state) const {
    const CViewCommand* c = FindViewCommand(id);
    if (c == nullptr || c->Update == nullptr) {
        return false;
    }
    c->Update(*this, state);
    return true;
}

// ---- element groups ----

void CGrfView::OnOptionPlt() {
    // The pattern of the plain switches: flip the value in the shared state, then ask for a
    // redraw. The menu marks follow by themselves, because the rules read the same state.
    State().SetPlt(!State().Plt());
    Invalidate(false);
}

void CGrfView::OnOptionPltFill() {
    State().SetPltFill(!State().PltFill());
    Invalidate(false);
}

void CGrfView::OnOptionWall() {
    State().SetWalls(!State().Walls());
    // Called after the flip, so it finds the new value in the state. The same order holds for
    // columns, beams and joints.
    OnWallsChanged();
    Invalidate(false);
}

void CGrfView::OnOptionCol() {
    // The column switch carries the solid model along, so two presses give
    // both back.
    State().SetSolidModel(!State().SolidModel());
    State().SetColumns(!State().Columns());
    OnColumnsChanged();
    Invalidate(false);
}

void CGrfView::OnOptionenBeams() {
    State().SetBeams(!State().Beams());
    OnBeamsChanged();
    Invalidate(false);
}

void CGrfView::OnOptionsJoints() {
    State().SetJoints(!State().Joints());
    OnJointsChanged();
    Invalidate(false);
}

void CGrfView::OnOptionBasement() {
    State().SetBasement(!State().Basement());
    Invalidate(false);
}

// ---- loads, centres, wind, spot elevations ----

void CGrfView::OnVisiHloads() {
    State().SetHorLoads(!State().HorLoads());
    Invalidate(false);
}

void CGrfView::OnBtnTextVisib() {
    // Flips the label switch even while the loads are hidden; it is the rule in the table that
    // disables the entry then.
    State().SetHorLoadsDescript(!State().HorLoadsDescript());
    Invalidate(false);
}

// Enlarges the load labels and the spot elevation text together, whichever of them is visible,
// each by its own step as a share of its current size.
void CGrfView::OnBtnTxtUp() {
    CHorLoadsAssist& a = m_Renderer.HorLoadsAssist();
    a.SetTextSize(a.TextSize() + a.TextSize() * a.TextSizeStep());
    CSpotElevation& s = m_Renderer.SpotElevation();
    s.SetTextFactor(s.TextFactor() + s.TextFactor() * s.TextFactorStep());
    Invalidate(false);
}

// Not the exact reverse of OnBtnTxtUp, since the share is taken from the size reached. With a step
// of 0.1 a size of 10 grows to 11 and then shrinks to 9.9. As long as the step is below 1 the size
// stays positive.
void CGrfView::OnBtnTxtDown() {
    CHorLoadsAssist& a = m_Renderer.HorLoadsAssist();
    a.SetTextSize(a.TextSize() - a.TextSize() * a.TextSizeStep());
    CSpotElevation& s = m_Renderer.SpotElevation();
    s.SetTextFactor(s.TextFactor() - s.TextFactor() * s.TextFactorStep());
    Invalidate(false);
}

void CGrfView::OnBtnMSCentres() {
    // Read before the flip, because the old value decides below: turning the centres on calls
    // SaveMSCVisible, turning them off calls RestoreMSCVisible, so the two calls alternate with
    // the switch.
    const bool wasOn = State().MSCentres();
    State().SetMSCentres(!wasOn);
    if (wasOn) {
        m_Renderer.RestoreMSCVisible();
    } else {
        m_Renderer.SaveMSCVisible();
    }
    Invalidate(false);
}

void CGrfView::OnVisiWindPressure() {
    State().SetActiv_WindPressure(!State().IsActiv_WindPressure());
    Invalidate(false);
}

void CGrfView::OnVisiWindStripe() {
    State().SetActiv_WindStripe(!State().IsActiv_WindStripe());
    Invalidate(false);
}

void CGrfView::OnVisiSpotelevation() {
    State().SetSpotElevation(!State().SpotElevation());
    Invalidate(false);
}

void CGrfView::OnVisiSpotelevationFloorname() {
    State().SetSpotElevationFloorName(!State().SpotElevationFloorName());
    Invalidate(false);
}

// True if at least one wind pressure entry belongs to the load case currently set in the loads
// assistant. A missing model or an empty list gives false. The answer can therefore change with
// the load case while the model stays the same.
bool CGrfView::IsWindDataAvailable() const {
    const CGLDrawDataEx* model = m_Renderer.getBuildDataEx();
    if (model == nullptr) {
        return false;
    }
    const long lc = m_Renderer.HorLoadsAssist().LoadCase();
    const auto& list = model->VecWindPressure();
    return std::any_of(list.begin(), list.end(),
                       [lc](const CWindPressureGL& w) { return static_cast<long>(w.NumLC()) == lc; });
}

// ---- display forms ----

void CGrfView::OnOptionParallel() {
    // Goes through the setter instead of flipping the field, so whatever a change of projection
    // requires stays in one place.
    SetParallelProjection(!m_bParallel);
}

void CGrfView::OnOptionKoord() {
    State().SetSysKoord(!State().SysKoord());
    Invalidate(false);
}

void CGrfView::OnOptionAxis() {
    State().SetBeamAxis(!State().BeamAxis());
    Invalidate(false);
}

void CGrfView::OnOptionBeamEnv() {
    State().SetMantel(!State().Mantel());
    // The display forms exclude each other only when one is turned on; turning one off leaves the
    // rest as they are. The solid model is not cleared here, and OnBtnColSolid does not clear the
    // envelope, so these two can be shown together.
    if (State().Mantel()) {
        State().SetNode(false);
        State().SetWireFrame(false);
        State().SetTransparency(false);
    }
    Invalidate(false);
}

void CGrfView::OnOptionNode() {
    State().SetNode(!State().Node());
    // Nodes are shown with the member axes, so the axes are turned on while the solid forms, wire
    // frame and transparency go off. Turning the nodes off again leaves the axes on.
    if (State().Node()) {
        State().SetMantel(false);
        State().SetSolidModel(false);
        State().SetWireFrame(false);
        State().SetTransparency(false);
        State().SetBeamAxis(true);
    }
    Invalidate(false);
}

void CGrfView::OnBtnWireframe() {
    State().SetWireFrame(!State().WireFrame());
    // The wire frame shares the picture with none of the four other forms. The axis switch is
    // independent and stays.
    if (State().WireFrame()) {
        State().SetSolidModel(false);
        State().SetNode(false);
        State().SetMantel(false);
        State().SetTransparency(false);
    }
    Invalidate(false);
}

void CGrfView::OnBtnColSolid() {
    State().SetSolidModel(!State().SolidModel());
    // Clears three forms and leaves the envelope alone, the counterpart of OnOptionBeamEnv.
    if (State().SolidModel()) {
        State().SetWireFrame(false);
        State().SetNode(false);
        State().SetTransparency(false);
    }
    Invalidate(false);
}

void CGrfView::OnBtnBeamTransparency() {
    State().SetTransparency(!State().Transparency());
    // Excludes all four other forms. A new form has to be added to the lists of these handlers, or
    // it would remain on beside them.
    if (State().Transparency()) {
        State().SetWireFrame(false);
        State().SetSolidModel(false);
        State().SetNode(false);
        State().SetMantel(false);
    }
    Invalidate(false);
}

void CGrfView::OnBtnLenRein() {
    State().SetAsL(!State().AsL());
    Invalidate(false);
}

void CGrfView::OnBtnBuegel() {
    State().SetAsB(!State().AsB());
    Invalidate(false);
}

void CGrfView::OnBtnSupport() {
    State().SetSupport(!State().Support());
}

void CGrfView::OnOptionSupport() {
    State().SetSupport(!State().Support());
    Invalidate(false);
}

void CGrfView::OnBtnSupportBigger() {
    // Grows by 5 %, while OnBtnSupportSmall takes 5 % of the size reached: 100 becomes 105 and
    // then 99.75. FitExtent reads this size, but the camera is not fitted again here, so larger
    // symbols count from the next fit on.
    m_Renderer.SetSupportSize(m_Renderer.SupportSize() * 1.05);
    Invalidate(false);
}

void CGrfView::OnBtnSupportSmall() {
    m_Renderer.SetSupportSize(m_Renderer.SupportSize() - m_Renderer.SupportSize() * 0.05);
    Invalidate(false);
}

void CGrfView::OnOptionenTexturewand() {
    State().SetTextureWalls(!State().TextureWalls());
    Invalidate(false);
}

// Flips the switch for horizontal stiffness, in spite of the name; the Select switch is not
// touched.
void CGrfView::OnBtnSelect() {
    State().SetHorStiffness(!State().HorStiffness());
    Invalidate(false);
}

void CGrfView::OnBtnLighting() {
    State().SetLighting(false);
}

// The field serves as a flag: 0 turns into 1, and any other value into 0. Turning it on ends
// selecting; turning it off does not bring selecting back.
void CGrfView::OnBtnPlusminus() {
    m_dwPlusMinus = m_dwPlusMinus != 0 ? 0 : 1;
    if (m_dwPlusMinus != 0) {
        State().SetSelect(false);
    }
    Invalidate(false);
}

// Works like OnBtnPlusminus but on a field of its own, so neither of the two modes switches the
// other off.
void CGrfView::OnBtnRotate() {
    m_dwMouseRotation = m_dwMouseRotation != 0 ? 0 : 1;
    if (m_dwMouseRotation != 0) {
        State().SetSelect(false);
    }
    Invalidate(false);
}

void CGrfView::OnOptionSetBackground() {
    // The dialog works on a copy that starts with the present colour. Cancelling it, or having no
    // services, leaves the background unchanged.
    COLORREF color = m_BkColor;
    if (m_pServices != nullptr && m_pServices->ChooseColor(color)) {
        SetBackgroundColor(color);
    }
}

// ---- context menu ----

namespace {

// Takes the text from the command table, so the menu and the table cannot disagree. An unknown id
// or a null label gives an empty text. The mark is passed in, since the update rules need a
// CGrfView and the menu is built from the state alone.
CMenuItem Item(UINT id, bool checked = false) {
    CMenuItem item;
    item.Id = id;
    const CViewCommand* c = FindViewCommand(id);
    item.Text = c != nullptr && c->Label != nullptr ? c->Label : "";
    item.Checked = checked;
    return item;
}

CMenuItem Separator() {
    CMenuItem item;
    item.Separator = true;
    return item;
}

// A submenu carries no command of its own; its children are taken by value and moved in, which is
// why the callers hand over their lists with std::move.
CMenuItem Popup(const char* text, std::vector<CMenuItem> children) {
    CMenuItem item;
    item.Text = text;
    item.Children = std::move(children);
    return item;
}

// Works on its own copy of the item and returns it, so it can wrap a call of Item inside a list.
CMenuItem WithBitmap(CMenuItem item, UINT bitmap) {
    item.Bitmap = bitmap;
    return item;
}

} // namespace

// Builds the menu as plain data from the program type and the switches, without a window. Programs
// other than the two named get an empty list, which ShowViewContextMenu takes as a sign to show
// nothing.
std::vector<CMenuItem> BuildViewContextMenu(long programType, const CStateUnit& s) {
    if (programType != PRG_VENTRA && programType != PRG_GAR) {
        return {};
    }
    // The positions matter: the code below addresses the slab fill as entry 1 and cuts the list
    // after six entries. A new entry near the top would shift both.
    std::vector<CMenuItem> visibility = {
        Item(kCmdPlt, s.Plt()),
        Item(kCmdPltFill, s.PltFill()),
        Item(kCmdWalls, s.Walls()),
        Item(kCmdColumns, s.Columns()),
        Item(kCmdBeams, s.Beams()),
        Item(kCmdJoints, s.Joints()),
        Item(kCmdBasement, s.Basement()),
        Separator(),
        Item(kCmdHorLoads, s.HorLoads()),
        Item(kCmdHorLoadsText, s.HorLoadsDescript()),
        Separator(),
        Item(kCmdWindPressure, s.IsActiv_WindPressure()),
        Item(kCmdWindStripe, s.IsActiv_WindStripe()),
        Separator(),
        Item(kCmdSpotElevation, s.SpotElevation()),
        Item(kCmdSpotElevationFloorName, s.SpotElevation() && s.SpotElevationFloorName()),
    };
    if (programType == PRG_GAR) {
        // Keeps the slabs, their fill, walls, columns, beams and joints. Basement, loads, wind and
        // spot elevations go, together with the separators between them.
        visibility.resize(6);
    }
    // Runs after the cut, which leaves entry 1 in place for both programs.
    if (!s.Plt()) {
        // The fill means nothing without the slabs: greyed, same text.
        visibility[1].Enabled = false;
        // Clears only the mark in this menu. The fill switch in the state is kept, so the mark is
        // back once the slabs are shown again.
        visibility[1].Checked = false;
    }
    // The views carry pictures but no check marks; choosing one applies it anew, even if it is the
    // current one.
    std::vector<CMenuItem> views = {
        WithBitmap(Item(kCmdFrontView), 2805),
        WithBitmap(Item(kCmdSideView), 2806),
        WithBitmap(Item(kCmdPlanView), 2807),
        WithBitmap(Item(kCmdStartView), 2816),
    };
    // The camera entry opens a dialog and is no switch, so it gets no mark.
    std::vector<CMenuItem> settings = {
        Item(kCmdTextureWalls, s.TextureWalls()),
        Item(kCmdHorStiffness, s.HorStiffness()),
        Item(kCmdKoord, s.SysKoord()),
        Item(kCmdCameraDialog),
    };
    std::vector<CMenuItem> marks = {
        Item(kCmdMarkWalls, s.MarkingWalls()),
        Item(kCmdMarkColumns, s.MarkingColumns()),
        Item(kCmdMarkParapets, s.MarkingParapets()),
    };
    std::vector<CMenuItem> output = {
        WithBitmap(Item(kCmdBitmapFile), 2813),
        WithBitmap(Item(kCmdPrintPreview), 2809),
        WithBitmap(Item(kCmdPrint), 2808),
    };
    // Zoom and its reset stand at the top level, one click away. The reset is marked while the
    // whole scene is shown, which ZoomReset and SetBeginPosition both turn on.
    return {
        Item(kCmdZoom, s.Zoom()),
        Item(kCmdZoomReset, s.All()),
        Separator(),
        Popup("&Sichtbarkeit", std::move(visibility)),
        Popup("&Ansicht", std::move(views)),
        Popup("&Einstellungen", std::move(settings)),
        Popup("Markierungen", std::move(marks)),
        Separator(),
        Popup("A&usgabe", std::move(output)),
    };
}

// Returns true once a menu was shown, even if it was closed without a choice. False means there
// was nothing to show or no services to show it with.
bool CGrfView::ShowViewContextMenu(CPoint point) {
    const std::vector<CMenuItem> menu = BuildViewContextMenu(ProgramType(), State());
    if (menu.empty() || m_pServices == nullptr) {
        return false;
    }
    m_bContextMenuOpen = true;
    const UINT chosen = m_pServices->TrackContextMenu(menu, point);
    // An id of 0 stands for no choice. Any other id goes through OnCommand, the common entry for
    // commands, not straight to a handler.
    if (chosen != 0) {
        OnCommand(chosen);
    }
    return true;
}
