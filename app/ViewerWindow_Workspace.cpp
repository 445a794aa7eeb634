// The workspace pane of the desktop window: docked on the left; the document
// fills it after a building model is read and shows it when the building has
// more than one storey. A check box it changes redraws the view.
#include "app/ViewerWindow.h"

#include "app/WorkspaceBar.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void CViewerWindow::CreateWorkspace() {
    m_workspace = new CWorkspaceBar(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_workspace);
    m_workspace->hide();
    QAction* toggle = m_workspace->toggleViewAction();
    toggle->setText(QStringLiteral("Workspace"));
    for (QAction* a : menuBar()->actions()) {
        if (a->menu() != nullptr && a->text() == QStringLiteral("&Ansicht")) {
            a->menu()->addSeparator();
            a->menu()->addAction(toggle);
        }
    }
}

bool CViewerWindow::WorkspacePaneShown() const {
    // Asked of the pane itself: the window may not be on the screen yet.
    return !m_workspace->isHidden();
}

void CViewerWindow::ShowWorkspacePane(bool show) {
    m_workspace->setVisible(show);
}

void CViewerWindow::FillWorkspaceTree(CGLDrawDataEx& model) {
    m_workspace->FillTree(&model, [this] { m_view->Invalidate(false); });
}

void CViewerWindow::ClearWorkspaceTree() {
    m_workspace->ClearTree();
}
