#pragma once
// CMainFrame: the main window of Korvane. A ribbon (app/Ribbon.h) above the
// document view (CKorvaneView in a CQtViewWidget), a status bar with its
// panes, and the dockable workspace pane "Sichtbarkeit der Objekte". The
// ribbon's commands go to the frame (file, styles, panes) or to the view
// (app/KorvaneView.h); the frame owns the model and the entry object the
// view reads. Ribbon layout: RibbonLayout.cpp; command routing and update
// rules: MainFrame_Commands.cpp; visual styles: MainFrame_Looks.cpp.
#include "app/KorvaneView.h"
#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>

class CColorButton;
class CQtOutputServices;
class CQtViewCommands;
class CQtViewWidget;
class CRibbonBar;
class CRibbonComboBox;
class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QSlider;
class QTimer;

class CMainFrame : public QMainWindow, public IRibbonValues {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The process-wide main frame: the one made last, while it lives.
    static CMainFrame* Instance();

    // Reads the file and shows it: a model file, or an exchange file of a
    // member (any file that is not a model file by name or header); false
    // (with a message, what was shown before kept) when it cannot be opened.
    bool OpenModel(const QString& path);

    CQtViewWidget* ViewWidget() const { return m_view; }
    // The view commands the ribbon's "Extras" category carries.
    CQtViewCommands* Commands() const { return m_commands; }
    CGrfView& View();
    CKorvaneView& DocView();
    const CGLDrawDataEx& Model() const { return *m_model; }
    CGLDrawDataEx& Model() { return *m_model; }
    const CDIDidiVOEntry& Entry() const { return m_entry; }
    CRibbonBar* Ribbon() const { return m_ribbon; }

    // --- ribbon ---
    // The action of a ribbon command id (buttons, check boxes, menu items);
    // null for an id the ribbon does not carry.
    QAction* RibbonAction(UINT id) const;
    // Runs a ribbon command as its element does.
    void RunRibbonCommand(UINT id);
    // Applies every update rule to the ribbon's elements.
    void UpdateRibbon();
    // The load-case list from the model's horizontal loads: one item per load
    // case, in the order first met, the number as item data, the first one
    // selected; "kein Lastfall vorhanden" (data -1) when none. False (combo
    // unchanged) without model, combo or horizontal loads.
    static bool FillLoadCaseCombo(const CGLDrawDataEx* model, QComboBox* combo);
    QComboBox* LoadCaseCombo() const;
    CColorButton* ColorButton(UINT id) const;
    QSlider* TransparencySlider() const { return m_slider; }
    COLORREF GetColorButtonColor(UINT id) const override;
    bool TransparencySliderPosition(int& position) const override;
    bool SetTransparencySlider(int position) override;
    // The document's file commands (new, save, save as, about): the
    // document sets them; until then the items are greyed (about shows a
    // short note).
    void SetFileCommand(UINT id, std::function<void()> handler);

    // --- visual styles (205 to 219) ---
    UINT ApplicationLook() const { return m_look; }
    // Applies the look and stores it under "ApplicationLook".
    void SetApplicationLook(UINT id);

    // --- workspace pane ---
    void ShowWorkspacePane(bool show);
    bool WorkspaceShown() const { return m_workspaceShown; }
    QDockWidget* WorkspacePane() const { return m_workspace; }
    // Puts the workspace tree in (the pane replaces the empty one; tags:
    // the tree's setters for the view, may be null).
    void AttachWorkspace(QDockWidget* pane, IWorkspaceTags* tags);

    // After a model was shown: the load-case list, the view's flags, the
    // mark transparency and colour on the ribbon, and the workspace pane
    // (shown for a building of more than one storey).
    void AfterModelShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void OnFileOpen();
    void OnSurfaceReady();

private:
    static bool IsExchangeFile(const std::string& path);
    bool OpenExchangeFile(const QString& path);
    void CreateStatusBar();
    // RibbonLayout.cpp
    void CreateRibbon();
    QMenu* CreateApplicationMenu();
    void AddLoadElements();
    void AddColorButtons();
    void AddExtrasCategory();
    QAction* MakeRibbonAction(UINT id, const QString& text, UINT iconId = 0);
    // MainFrame_Commands.cpp
    bool UpdateFrameCommand(UINT id, CCommandState& state) const;
    bool RunFrameCommand(UINT id);
    void OnLoadCaseHighlighted(int index);
    void OnLoadCaseListClosed();
    // MainFrame_Looks.cpp
    void ApplyLook(UINT id);
    static UINT ReadStoredLook();
    void UpdateTitle();

    std::unique_ptr<CGLDrawDataEx> m_model;
    CDIDidiVOEntry m_entry;
    CQtViewWidget* m_view = nullptr;
    CKorvaneView* m_docView = nullptr;
    CQtViewCommands* m_commands = nullptr;
    std::unique_ptr<CQtOutputServices> m_output;
    CRibbonBar* m_ribbon = nullptr;
    std::map<UINT, QAction*> m_ribbonActions;
    std::map<UINT, std::function<void()>> m_fileCommands;
    CRibbonComboBox* m_loadCases = nullptr;
    QSlider* m_slider = nullptr;
    QActionGroup* m_looks = nullptr;
    QTimer* m_idle = nullptr;
    QDockWidget* m_workspace = nullptr;
    bool m_workspaceShown = true;
    bool m_firstPaint = true;
    UINT m_look = 218;
    QLabel* m_surfaceLabel = nullptr;
    // What the last left click hit (object name "elementInfo").
    QLabel* m_elementLabel = nullptr;
    QString m_path;
    std::string m_title; // the entry's view title when the model was opened
};
