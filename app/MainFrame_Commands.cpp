// The desktop window's "Ansicht" menu and tool bar, made from the view's
// command table: every element group, the loads, wind, centres, spot
// elevations, marking and the standard views can be switched without a key,
// with the check marks of the view's update rules.
#include "app/MainFrame.h"

#include "qt/QtViewCommands.h"
#include "qt/QtViewWidget.h"
#include "view/ViewCommands.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

void CMainFrame::CreateViewCommands() {
    m_commands = new CQtViewCommands(m_view, this);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    m_commands->AddTo(view, {kCmdFrontView, kCmdSideView, kCmdPlanView, kCmdStartView, kCmdBottomView});
    // The isometric start view is no command of the table.
    view->addAction(QStringLiteral("Isometrie"), this, [this] {
        if (GetCurrentEntry() != nullptr) {
            View().OnStartIsometryView();
            m_view->update();
        }
    });
    view->addSeparator();
    m_commands->AddTo(view, {kCmdZoom, kCmdZoomReset, 0});

    QMenu* visibility = view->addMenu(QStringLiteral("&Sichtbarkeit"));
    m_commands->AddTo(visibility, {kCmdPlt,
                                   kCmdPltFill,
                                   kCmdWalls,
                                   kCmdColumns,
                                   kCmdBeams,
                                   kCmdJoints,
                                   kCmdBasement,
                                   kCmdSupport,
                                   0,
                                   kCmdHorLoads,
                                   kCmdHorLoadsText,
                                   kCmdTextUp,
                                   kCmdTextDown,
                                   0,
                                   kCmdWindPressure,
                                   kCmdWindStripe,
                                   0,
                                   kCmdMSCentres,
                                   kCmdSpotElevation,
                                   kCmdSpotElevationFloorName});
    QMenu* forms = view->addMenu(QStringLiteral("&Darstellung"));
    m_commands->AddTo(forms,
                      {kCmdColSolid, kCmdWireFrame, kCmdBeamTransparency, kCmdBeamEnv, kCmdNode, kCmdBeamAxis,
                       0, kCmdTextureWalls, kCmdHorStiffness, kCmdKoord, 0, kCmdSupportBigger,
                       kCmdSupportSmaller, kCmdLenRein, kCmdBuegel, 0, kCmdMouseRotation});
    QMenu* marks = view->addMenu(QStringLiteral("&Markierungen"));
    m_commands->AddTo(marks, {kCmdMarking, 0, kCmdMarkWalls, kCmdMarkColumns, kCmdMarkParapets});
    view->addSeparator();
    m_commands->AddTo(view,
                      {kCmdRotation, kCmdCameraFly, 0, kCmdCameraDialog, kCmdRotateDialog, kCmdBackground});

    QToolBar* bar = addToolBar(QStringLiteral("Ansicht"));
    bar->setObjectName(QStringLiteral("viewToolBar"));
    m_commands->AddTo(bar, {kCmdFrontView,
                            kCmdSideView,
                            kCmdPlanView,
                            kCmdStartView,
                            0,
                            kCmdZoom,
                            kCmdZoomReset,
                            0,
                            kCmdPlt,
                            kCmdWalls,
                            kCmdColumns,
                            kCmdBeams,
                            kCmdJoints,
                            kCmdBasement,
                            0,
                            kCmdHorLoads,
                            kCmdWindPressure,
                            kCmdWindStripe,
                            kCmdMSCentres,
                            kCmdSpotElevation,
                            0,
                            kCmdMarking});
    m_commands->UpdateAll();
}
