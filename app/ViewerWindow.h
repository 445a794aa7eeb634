#pragma once
// CViewerWindow: the first desktop window of Korvane. The Qt view is its
// central widget; the menu opens a .kvgl file and picks the standard views.
// It owns the model and the entry object the view reads; the full
// application (ribbon, workspace tree, document) replaces it later.
#include "app/KorvaneDoc.h"
#include "app/RecentFiles.h"
#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"

#include <QMainWindow>

#include <memory>
#include <string>

class CQtViewCommands;
class CWorkspaceBar;
class CQtViewWidget;
class CQtOutputServices;
class QLabel;
class QMenu;
class QDragEnterEvent;
class QDropEvent;
class CGrfView;

class CViewerWindow : public QMainWindow, public IKorvaneFrame {
    Q_OBJECT
public:
    explicit CViewerWindow(QWidget* parent = nullptr);
    ~CViewerWindow() override;

    // Reads the file and shows it: a model file, or an exchange file of a
    // member (any file that is not a model file by name or header), through
    // the document. False (with a message) when nothing was read: a model
    // file leaves an empty view, an exchange file what was shown before.
    bool OpenModel(const QString& path);

    CQtViewWidget* ViewWidget() const { return m_view; }
    CQtViewCommands* Commands() const { return m_commands; }
    CWorkspaceBar* Workspace() const { return m_workspace; }
    CGrfView& View();
    const CGLDrawDataEx& Model() const { return m_doc.Model(); }
    const CDIDidiVOEntry& Entry() const { return m_doc.Entry(); }

    // The document and what the window does for it (KorvaneDoc.h); the file
    // commands of the menus call the document's.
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
    bool WorkspacePaneShown() const override;
    void ShowWorkspacePane(bool show) override;
    void FillWorkspaceTree(CGLDrawDataEx& model) override;
    void ClearWorkspaceTree() override;
    // A recent file chosen from the menu; one that is gone leaves the list.
    void OpenRecentFile(const QString& path);

protected:
    // Files dropped on the window go to the document (OnOpenDocument).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void OnFileOpen();
    void OnSurfaceReady();

private:
    // The file menu's document entries: new, save, save as, recent files.
    void AddDocumentActions(QMenu* file);
    // "Hilfe" with the about box.
    void AddHelpMenu();
    void CreateActions();
    // The "Ansicht" menu and the tool bar from the view's command table
    // (ViewerWindow_Commands.cpp).
    void CreateViewCommands();
    void UpdateTitle();
    // The workspace pane (ViewerWindow_Workspace.cpp); the document fills,
    // clears, shows and hides it after each load.
    void CreateWorkspace();

    CKorvaneDoc m_doc;
    CRecentFiles m_recent;
    CQtViewWidget* m_view = nullptr;
    CQtViewCommands* m_commands = nullptr;
    CWorkspaceBar* m_workspace = nullptr;
    // Printing and export of the view (off-screen pictures, dialogs, preview).
    std::unique_ptr<CQtOutputServices> m_output;
    QLabel* m_surfaceLabel = nullptr;
    // What the last left click hit (object name "elementInfo").
    QLabel* m_elementLabel = nullptr;
    std::string m_title; // the entry's view title when the model was opened
};
