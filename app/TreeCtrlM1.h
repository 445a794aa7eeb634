#pragma once
// CTreeCtrlM1: the tree widget of the workspace pane. Its items show a check
// box that Qt never switches by itself: a left click on the box, or the
// space bar on the current item, is reported by itemCheck, and the pane
// decides every box's new state (app/WorkspaceTreeModel.h).
#include <QTreeWidget>

class CTreeCtrlM1 : public QTreeWidget {
    Q_OBJECT
public:
    // Item data role: true when the item's box may not be switched (drawn
    // greyed; clicks and the space bar on it are ignored).
    static constexpr int kCheckLockedRole = Qt::UserRole + 1;

    explicit CTreeCtrlM1(QWidget* parent = nullptr);

    // Where the item's check box is, in viewport coordinates; empty when
    // the item is not shown or has no box.
    QRect CheckBoxRect(QTreeWidgetItem* item) const;

signals:
    // A click on the item's check box, or the space bar on it.
    void itemCheck(QTreeWidgetItem* item);

protected:
    // The right button selects the item under the pointer before anything else.
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class CTreeCheckDelegate;
    void ReportCheck(const QModelIndex& index);
};
