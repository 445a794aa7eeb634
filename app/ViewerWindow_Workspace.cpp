// The workspace pane of the desktop window: docked on the left, filled after
// a building model is read, shown when the building has more than one
// storey. A check box it changes redraws the view.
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

void CViewerWindow::ShowWorkspaceFor(bool buildingModel) {
    const EProg type = m_entry.GetPrgTyp();
    if (!buildingModel || m_model == nullptr || (type != PRG_VENTRA && type != PRG_GAR)) {
        m_workspace->ClearTree();
        m_workspace->hide();
        return;
    }
    m_workspace->FillTree(m_model.get(), [this] { m_view->Invalidate(false); });
    m_workspace->setVisible(type != PRG_GAR && m_model->FloorUpper() != m_model->FloorLower());
}
