/*
 * Makes one QAction per view command, puts it into menus and tool bars, and keeps its state in
 * step with the view. Triggering an action runs the command on the widget's view, repaints and
 * refreshes all actions made so far; a timer repeats that refresh every 250 ms.
 */
#include "qt/QtViewCommands.h"

#include "qt/QtIcons.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"
#include "view/ViewCommands.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

CQtViewCommands::CQtViewCommands(CQtViewWidget* widget, QObject* parent) : QObject(parent), m_widget(widget) {
    m_idle = new QTimer(this);
    m_idle->setInterval(250);
    connect(m_idle, &QTimer::timeout, this, &CQtViewCommands::UpdateAll);
    m_idle->start();
}

QAction* CQtViewCommands::Action(UINT id) {
    // A menu and a tool bar asking for the same id share one action, and so its check mark and
    // enabled state.
    const auto done = m_actions.find(id);
    if (done != m_actions.end()) {
        return done->second;
    }
    const CViewCommand* command = FindViewCommand(id);
    if (command == nullptr) {
        return nullptr;
    }
    auto* action = new QAction(QStringFrom1252(command->Caption != nullptr ? command->Caption : ""), this);
    action->setData(static_cast<uint>(id));
    const QIcon icon = ViewIcon(id);
    if (!icon.isNull()) {
        action->setIcon(icon);
    }
    connect(action, &QAction::triggered, this, [this, id] {
        m_widget->View().OnCommand(id);
        m_widget->update();
        UpdateAll();
    });
    m_actions.emplace(id, action);
    return action;
}

void CQtViewCommands::AddTo(QMenu* menu, std::initializer_list<UINT> ids) {
    for (UINT id : ids) {
        if (id == 0) {
            // An id that is no view command is skipped without a trace.
            menu->addSeparator();
        } else if (QAction* a = Action(id)) {
            menu->addAction(a);
        }
    }
    // AddTo may be called several times for one menu; the unique connection keeps UpdateAll from
    // running once per call.
    connect(menu, &QMenu::aboutToShow, this, &CQtViewCommands::UpdateAll, Qt::UniqueConnection);
}

void CQtViewCommands::AddTo(QToolBar* bar, std::initializer_list<UINT> ids) {
    for (UINT id : ids) {
        if (id == 0) {
            bar->addSeparator();
        } else if (QAction* a = Action(id)) {
            bar->addAction(a);
        }
    }
}

void CQtViewCommands::UpdateAll() {
    const CGrfView& view = m_widget->View();
    for (const auto& [id, action] : m_actions) {
        CCommandState state;
        // Without an update rule for the id the action keeps its present state.
        if (!view.UpdateCommand(id, state)) {
            continue;
        }
        action->setEnabled(state.Enabled);
        // Must come before setChecked, which has no effect on an action that is not checkable.
        // setChecked does not emit triggered, so a refresh never runs a command.
        action->setCheckable(state.Checkable);
        if (state.Checkable) {
            action->setChecked(state.Checked);
        }
    }
}
