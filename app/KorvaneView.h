#pragma once
// CKorvaneView: the view of the desktop program's document. A CGrfView that
// knows what the loaded model holds (load cases, centres) and carries the
// ribbon's commands: each ribbon id is mapped onto a command of the view's
// table (view/ViewCommands.h) or onto a handler of its own here, with the
// ribbon's own enable rules where they differ. It keeps the workspace tree in
// step when element groups are switched globally, and takes the background,
// the mark colour and the mark transparency from the ribbon.
#include "base/WinTypes.h"
#include "view/GrfView.h"
#include "view/ViewCommands.h"

#include <vector>

class CGLDrawDataEx;

// What the view needs of the workspace tree: the global tag setters, and a
// way to take the check boxes from the model's hide lists again.
class IWorkspaceTags {
public:
    virtual ~IWorkspaceTags() = default;
    virtual bool SetAllPiersTag(bool checked) = 0;
    virtual bool SetAllColumnsTag(bool checked) = 0;
    virtual bool SetAllBeamsTag(bool checked) = 0;
    virtual bool SetAllJointsTag(bool checked) = 0;
    // All parapets of every storey (the tree has no global setter of its own
    // for them; the centres model needs one).
    virtual bool SetAllParapetsTag(bool checked) = 0;
    // Every element check box := whether the model shows that element; group
    // and storey boxes recomputed.
    virtual void SyncChecksFromModel() = 0;
};

// What the view needs of its frame: the ribbon's colour buttons and slider.
class IRibbonValues {
public:
    virtual ~IRibbonValues() = default;
    // The colour of the button (its automatic colour when none is chosen);
    // 0xFFFFFF for a button without colour, -1 for no such button.
    virtual COLORREF GetColorButtonColor(UINT id) const = 0;
    // The slider's position; false when there is no slider.
    virtual bool TransparencySliderPosition(int& position) const = 0;
    virtual bool SetTransparencySlider(int position) = 0;
};

// Ribbon command ids.
enum ERibbonCommand : UINT {
    kRibZoom = 700,
    kRibZoomReset = 701,
    kRibKoord = 702,
    kRibPlt = 703,
    kRibPltFill = 704,
    kRibWalls = 705,
    kRibColumns = 706,
    kRibBeams = 707,
    kRibBasement = 708,
    kRibCameraFly = 709,
    kRibRotation = 710,
    kRibBackgroundColor = 725,
    kRibMarkColor = 726,
    kRibLoadCase = 308,
    kRibFrontView = 32778,
    kRibSideView = 32779,
    kRibPlanView = 32780,
    kRibWorkspace = 32781,
    kRibHorLoads = 32790,
    kRibHorLoadsText = 32792,
    kRibTextUp = 32794,
    kRibTextDown = 32796,
    kRibCentres = 32797,
    kRibStartView = 32810,
    kRibSpotElevations = 32811,
    kRibSpotElevation = 32814,
    kRibWind = 32815,
    kRibJoints = 32816,
    kRibMarkWalls = 32821,
    kRibMarkColumns = 32822,
    kRibMarkParapets = 32823,
    kRibMarkTransparency = 32826,
    kRibStatusBar = 59393,
    kRibFileNew = 57600,
    kRibFileOpen = 57601,
    kRibFileSave = 57603,
    kRibFileSaveAs = 57604,
    kRibPrintSetup = 57606,
    kRibPrint = 57607,
    kRibQuickPrint = 57608,
    kRibPrintPreview = 57609,
    kRibAbout = 57664,
    kRibExit = 57665,
};

// Highest mark transparency the ribbon allows: beyond it the marking is
// hardly seen.
constexpr int kMaxMarkTransparency = 87;

class CKorvaneView : public CGrfView {
public:
    CKorvaneView();

    void SetWorkspace(IWorkspaceTags* tags) { m_workspace = tags; }
    void SetRibbonValues(IRibbonValues* ribbon) { m_ribbon = ribbon; }
    // The document's model, which the view's hide-list snapshot of the
    // centres model writes back into (the renderer sees it read-only).
    void SetDocumentModel(CGLDrawDataEx* model) { m_model = model; }

    bool HasLoadCases() const { return m_hasLoadCases; }
    void SetHasLoadCases(bool on) { m_hasLoadCases = on; }
    bool HasCentres() const { return m_hasCentres; }
    void SetHasCentres(bool on) { m_hasCentres = on; }
    bool NewDocument() const { return m_newDocument; }
    void SetNewDocument(bool on) { m_newDocument = on; }

    // A ribbon command; false for an id the view does not carry.
    bool OnRibbonCommand(UINT id);
    // The ribbon's update rule of the id into state; false when it has none.
    bool UpdateRibbonCommand(UINT id, CCommandState& state) const;
    // The view command (ViewCommands.h) behind a ribbon id; 0 when the id
    // has a handler of its own or none.
    static UINT ViewCommandOf(UINT ribbonId);

    void LoadInscriptionUpdate(CCommandState& state) const;
    void WindDisplayUpdate(CCommandState& state) const;
    // "Wind": both wind switches take the new state of the stripe switch.
    void ToggleWindDisplay();
    // The centres model on or off; the workspace tree follows, and switching
    // it off puts back the hide lists the user had before it was on.
    void ToggleCentresModel();
    // The slider's position as mark transparency, at most 87 (the slider is
    // set back).
    void ApplyMarkTransparency();
    void ApplyBackgroundButton();
    void ApplyMarkColorButton();
    // The load case shown (item data of the load-case list); redraws.
    void ShowLoadCase(long loadCase);
    long LoadCase() const;

    void OnWallsChanged() override;
    void OnColumnsChanged() override;
    void OnBeamsChanged() override;
    void OnJointsChanged() override;

private:
    struct CHideLists {
        std::vector<DWORD> Piers, Columns, Beams, Parapets, Joints;
    };
    void BringTreeInLine(bool checked);

    IWorkspaceTags* m_workspace = nullptr;
    IRibbonValues* m_ribbon = nullptr;
    CGLDrawDataEx* m_model = nullptr;
    bool m_hasLoadCases = false;
    bool m_hasCentres = false;
    bool m_newDocument = false;
    // The user's hide lists while the centres model is on.
    bool m_hideSaved = false;
    CHideLists m_savedHide;
};
