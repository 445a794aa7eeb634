// The workspace pane of the main frame: docked on the left, the document
// fills it after a building model is read and shows it when the building has
// more than one storey; the ribbon's "Workspace" (32781) shows and hides it,
// and its own close button takes the ribbon's mark away. A check box it
// changes redraws the view.
#include "app/MainFrame.h"

#include "app/WorkspaceBar.h"
#include "qt/QtIcons.h"
#include "qt/QtViewWidget.h"

namespace {

// The tree's global setters for the document view.
class CWorkspaceTags : public IWorkspaceTags {
public:
    explicit CWorkspaceTags(CWorkspaceBar* bar) : m_bar(bar) {}
    bool SetAllPiersTag(bool checked) override { return m_bar->SetAllPiersTag(checked); }
    bool SetAllColumnsTag(bool checked) override { return m_bar->SetAllColumnsTag(checked); }
    bool SetAllBeamsTag(bool checked) override { return m_bar->SetAllBeamsTag(checked); }
    bool SetAllJointsTag(bool checked) override { return m_bar->SetAllJointsTag(checked); }
    bool SetAllParapetsTag(bool checked) override { return m_bar->SetAllParapetsTag(checked); }
    void SyncChecksFromModel() override { m_bar->SyncChecksFromModel(); }

private:
    CWorkspaceBar* m_bar;
};

} // namespace

void CMainFrame::CreateWorkspace() {
    m_workspace = new CWorkspaceBar(this);
    m_workspace->setObjectName(QStringLiteral("workspace"));
    m_workspace->setWindowIcon(ViewIcon(kRibWorkspace));
    m_workspace->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_workspace->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                             QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, m_workspace);
    m_workspace->setVisible(m_workspaceShown);
    m_workspaceTags = std::make_unique<CWorkspaceTags>(m_workspace);
    m_docView->SetWorkspace(m_workspaceTags.get());
    // Closed with its own button (or hidden any other way but with the
    // window): the ribbon's "Workspace" loses its mark.
    connect(m_workspace, &CWorkspaceBar::paneVisibilityChanged, this, [this](bool visible) {
        if (!visible && m_workspace != nullptr && m_workspace->isHidden() && m_workspaceShown) {
            m_workspaceShown = false;
            UpdateRibbon();
        }
    });
}

QDockWidget* CMainFrame::WorkspacePane() const {
    return m_workspace;
}

void CMainFrame::ShowWorkspacePane(bool show) {
    m_workspaceShown = show;
    if (m_workspace != nullptr) {
        if (show && dockWidgetArea(m_workspace) == Qt::NoDockWidgetArea && !m_workspace->isFloating()) {
            addDockWidget(Qt::LeftDockWidgetArea, m_workspace);
        }
        m_workspace->setVisible(show);
    }
    UpdateRibbon();
}

void CMainFrame::FillWorkspaceTree(CGLDrawDataEx& model) {
    m_workspace->FillTree(&model, [this] { m_view->Invalidate(false); });
}

void CMainFrame::ClearWorkspaceTree() {
    m_workspace->ClearTree();
}
