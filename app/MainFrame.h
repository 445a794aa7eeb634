#pragma once
// CMainFrame: the main window of Korvane. A ribbon (app/Ribbon.h) above the
// document view (CKorvaneView in a CQtViewWidget), a status bar with its
// panes, and the dockable workspace pane "Sichtbarkeit der Objekte". The
// ribbon's commands go to the frame (file, styles, panes) or to the view
// (app/KorvaneView.h); the frame owns the model and the entry object the
// view reads. Ribbon layout: RibbonLayout.cpp; command routing and update
// rules: MainFrame_Commands.cpp; visual styles: MainFrame_Looks.cpp.
#include "app/KorvaneDoc.h"
#include "app/KorvaneView.h"
#include "app/RecentFiles.h"
#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>

class CColorButton;
class CQtOutputServices;
class CQtViewCommands;
class CQtViewWidget;
class CRibbonBar;
class CRibbonComboBox;
class CWorkspaceBar;
class QAction;
class QActionGroup;
class QDragEnterEvent;
class QDropEvent;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QSlider;
class QTimer;

class CMainFrame : public QMainWindow, public IRibbonValues, public IKorvaneFrame {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The process-wide main frame: the one made last, while it lives.
    static CMainFrame* Instance();

    // Reads the file and shows it: a model file, or an exchange file of a
    // member (any file that is not a model file by name or header), through
    // the document. False (with a message) when nothing was read: a model
    // file leaves an empty view, an exchange file what was shown before.
    bool OpenModel(const QString& path);

    CQtViewWidget* ViewWidget() const { return m_view; }
    // The view commands the ribbon's "Extras" category carries.
    CQtViewCommands* Commands() const { return m_commands; }
    CGrfView& View();
    CKorvaneView& DocView();
    const CGLDrawDataEx& Model() const { return m_doc.Model(); }
    CGLDrawDataEx& Model() { return m_doc.Model(); }
    const CDIDidiVOEntry& Entry() const { return m_doc.Entry(); }
    CRibbonBar* Ribbon() const { return m_ribbon; }

    // The document and what the frame does for it (KorvaneDoc.h); the file
    // commands of the ribbon call the document's.
    CKorvaneDoc& Doc() { return m_doc; }
    CRecentFiles& RecentFiles() { return m_recent; }
    CGrfView* DocumentView() override;
    void OnDocTitleChanged(const std::string& title) override;
    void SetFrameTitle(const std::string& title) override;
    void RedrawView() override;
    void AddRecentFile(const std::string& path) override;
    bool AskOpenPath(const std::string& folder, std::string& path) override;
    bool AskSavePath(const std::string& folder, const std::string& initialName, bool withBitmap,
                     std::string& path) override;
    bool WorkspacePaneShown() const override { return m_workspaceShown; }
    void FillWorkspaceTree(CGLDrawDataEx& model) override;
    void ClearWorkspaceTree() override;
    bool FillLoadCaseCombo(const CGLDrawDataEx& model, bool& hasLoadCases, long& firstLoadCase) override;
    void SetViewFlags(bool hasLoadCases, bool hasCentres, bool newDocument) override;
    void SetMarkColorButton(COLORREF color) override;
    // A recent file chosen from the menu; one that is gone leaves the list.
    void OpenRecentFile(const QString& path);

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

    // --- visual styles (205 to 219) ---
    UINT ApplicationLook() const { return m_look; }
    // Applies the look and stores it under "ApplicationLook".
    void SetApplicationLook(UINT id);

    // --- workspace pane (MainFrame_Workspace.cpp) ---
    void ShowWorkspacePane(bool show) override;
    bool WorkspaceShown() const { return m_workspaceShown; }
    CWorkspaceBar* Workspace() const { return m_workspace; }
    QDockWidget* WorkspacePane() const;

protected:
    // Files dropped on the window go to the document (OnOpenDocument).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void OnFileOpen();
    void OnSurfaceReady();

private:
    void CreateStatusBar();
    // The pane "Sichtbarkeit der Objekte", docked on the left; the document
    // fills it after a building model is read.
    void CreateWorkspace();
    // The recent files under the application menu, filled as it opens.
    void FillRecentMenu(QMenu* menu);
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

    CKorvaneDoc m_doc;
    CRecentFiles m_recent;
    CQtViewWidget* m_view = nullptr;
    CKorvaneView* m_docView = nullptr;
    CQtViewCommands* m_commands = nullptr;
    std::unique_ptr<CQtOutputServices> m_output;
    CRibbonBar* m_ribbon = nullptr;
    std::map<UINT, QAction*> m_ribbonActions;
    CRibbonComboBox* m_loadCases = nullptr;
    QSlider* m_slider = nullptr;
    QActionGroup* m_looks = nullptr;
    QTimer* m_idle = nullptr;
    CWorkspaceBar* m_workspace = nullptr;
    // The tree's setters as the document view sees them.
    std::unique_ptr<IWorkspaceTags> m_workspaceTags;
    bool m_workspaceShown = true;
    bool m_firstPaint = true;
    UINT m_look = 218;
    QLabel* m_surfaceLabel = nullptr;
    // What the last left click hit (object name "elementInfo").
    QLabel* m_elementLabel = nullptr;
    std::string m_title; // the entry's view title when the model was opened
};
