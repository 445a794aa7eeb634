#pragma once
// CQtViewCommands: QActions for the view's commands (view/ViewCommands.h).
// Each action has the command's caption and icon and runs the command on the
// view of the widget; check marks and enabled states come from the view's
// update rules, refreshed before a menu opens, after every command and a few
// times a second for the tool bars (as a frame's idle update does), so no
// rule is repeated here.
#include "base/WinTypes.h"

#include <QObject>

#include <initializer_list>
#include <map>

class CQtViewWidget;
class QAction;
class QMenu;
class QTimer;
class QToolBar;

class CQtViewCommands : public QObject {
public:
    CQtViewCommands(CQtViewWidget* widget, QObject* parent);

    // The action of the command id (made once); null for an id that is not
    // a view command.
    QAction* Action(UINT id);
    // Adds the commands in order; 0 adds a separator.
    void AddTo(QMenu* menu, std::initializer_list<UINT> ids);
    void AddTo(QToolBar* bar, std::initializer_list<UINT> ids);
    // Applies every update rule to its action.
    void UpdateAll();

private:
    CQtViewWidget* m_widget;
    std::map<UINT, QAction*> m_actions;
    QTimer* m_idle = nullptr;
};
