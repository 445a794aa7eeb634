#pragma once
// CWorkspaceBar: the dockable pane "Sichtbarkeit der Objekte" with the
// workspace tree. The tree's content and rules live in CWorkspaceTreeModel;
// the pane shows them in a CTreeCtrlM1 and passes the user's clicks on.
//
// For the main frame: FillTree after a building model is loaded (ClearTree
// for an empty document), the SetAll*Tag setters for the global visibility
// commands, CheckState to read a box back, and paneVisibilityChanged when
// the pane is shown or hidden (its own close button included).
#include "app/WorkspaceTreeModel.h"

#include <QDockWidget>
#include <QIcon>

#include <array>
#include <functional>
#include <vector>

class CTreeCtrlM1;
class QTreeWidgetItem;

class CWorkspaceBar : public QDockWidget {
    Q_OBJECT
public:
    // The command that shows and hides the pane; also the pane's id.
    static constexpr int kCommandId = 32781;
    // The tree background, 0xFFAD8C as a COLORREF (0x00BBGGRR).
    static constexpr unsigned kTreeBackground = 0xFFAD8C;

    explicit CWorkspaceBar(QWidget* parent = nullptr);
    ~CWorkspaceBar() override;

    // Builds the tree from the model (not owned; keep it alive until the
    // next FillTree or ClearTree). redraw runs whenever a check box changed
    // the model's hide lists. Returns 0.
    int FillTree(CGLDrawDataEx* model, std::function<void()> redraw);
    void ClearTree();

    // All walls, columns, beams, joints or parapets of all storeys on or
    // off, in the tree and in the model; false when the tree has none.
    bool SetAllPiersTag(bool checked);
    bool SetAllColumnsTag(bool checked);
    bool SetAllBeamsTag(bool checked);
    bool SetAllJointsTag(bool checked);
    bool SetAllParapetsTag(bool checked);

    // Every box from the model's hide lists (see
    // CWorkspaceTreeModel::SyncChecksFromModel).
    void SyncChecksFromModel();

    // The boxes as they are, and back with the model's hide lists (see
    // CWorkspaceTreeModel::SaveChecks).
    std::vector<ETreeCheck> SaveChecks() const { return m_model.SaveChecks(); }
    bool RestoreChecks(const std::vector<ETreeCheck>& checks);

    // The tree's items by index (CWorkspaceTreeModel::Items order).
    const CWorkspaceTreeModel& TreeModel() const { return m_model; }
    int ItemCount() const { return m_model.ItemCount(); }
    ETreeCheck CheckState(int item) const { return m_model.CheckState(item); }
    // The widget item that shows model item `item`; null when out of range.
    QTreeWidgetItem* WidgetItem(int item) const;
    CTreeCtrlM1* Tree() const { return m_tree; }

signals:
    // The pane was shown (true) or hidden (false).
    void paneVisibilityChanged(bool visible);
    // A click in the tree changed the check boxes (and the model).
    void checksChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnItemCheck(QTreeWidgetItem* item);
    // Gives every widget item the box and the selection of the model.
    void ShowChecks();

    CWorkspaceTreeModel m_model;
    CTreeCtrlM1* m_tree = nullptr;
    std::vector<QTreeWidgetItem*> m_widgetItems;
    std::array<QIcon, kTreeImageCount> m_images;
};
