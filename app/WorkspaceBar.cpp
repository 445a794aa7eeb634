/*
 * Shows the items of m_model as rows of a dockable tree and keeps the two in step. m_widgetItems
 * leads from an item number to its row, and the row carries that number under Qt::UserRole for the
 * way back. A click on a box goes through OnItemCheck to m_model, and ShowChecks then copies
 * states and selection back to the rows; the other calls that change checks end the same way.
 * FillTree must run before there are rows, and it starts with ClearTree, whose order of steps
 * matters.
 */
#include "app/WorkspaceBar.h"

#include "app/TreeCtrlM1.h"
#include "base/StringTable.h"
#include "qt/QtText.h"

#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Space between the pane's edge and the tree; the frame is drawn in it.
constexpr int kBorderWidth = 1;

// The pane's client area: the tree inside a one-pixel frame in the
// button-shadow colour.
class CWorkspaceFrame : public QWidget {
public:
    explicit CWorkspaceFrame(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // A one-pixel outline reaches one pixel beyond the rectangle's size: for a 200 by 300
        // widget, 199 by 299 is passed so that the right and bottom lines stay inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Red is in the lowest byte: 0x00C08040 gives red 64, green 128, blue 192. The top byte is
// ignored.
QColor FromColorRef(unsigned c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QVariant ShownCheck(ETreeCheck check) {
    switch (check) {
    case ETreeCheck::Checked:
        return static_cast<int>(Qt::Checked);
    case ETreeCheck::Unchecked:
        return static_cast<int>(Qt::Unchecked);
    case ETreeCheck::Partial:
        return static_cast<int>(Qt::PartiallyChecked);
    case ETreeCheck::None:
        break;
    }
    // An invalid value means no box at all, unlike Unchecked, which shows an empty one.
    return {};
}

} // namespace

CWorkspaceBar::CWorkspaceBar(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("workspacePane"));
    setWindowTitle(QStringFrom1252(LoadStringResource(124)));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* frame = new CWorkspaceFrame(this);
    auto* layout = new QVBoxLayout(frame);
    // The margin keeps the tree off the pixels where the frame is painted.
    layout->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    m_tree = new CTreeCtrlM1(frame);
    m_tree->setObjectName(QStringLiteral("workspaceTree"));
    m_tree->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Base, FromColorRef(kTreeBackground));
    m_tree->setPalette(palette);
    layout->addWidget(m_tree);
    setWidget(frame);

    // The position in m_images is the number an item carries in Image.
    for (int i = 0; i < kTreeImageCount; ++i) {
        m_images[static_cast<std::size_t>(i)] =
            QIcon(QStringLiteral(":/resources/icons/icon_347_%1.xpm").arg(i));
    }
    connect(m_tree, &CTreeCtrlM1::itemCheck, this, &CWorkspaceBar::OnItemCheck);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // Current is null when the tree loses its last current item, for example while it is
        // cleared; the model's selection is then left alone.
        if (current != nullptr)
            m_model.Select(current->data(0, Qt::UserRole).toInt());
    });
}

CWorkspaceBar::~CWorkspaceBar() = default;

int CWorkspaceBar::FillTree(CGLDrawDataEx* model, std::function<void()> redraw) {
    ClearTree();
    m_model.FillTree(model, std::move(redraw));
    // Sized before the loop so that rows can be stored by item number. An item with Parent 0 finds
    // its parent row at position 0, filled in an earlier pass; a parent listed later would still
    // be null and the row would miss the tree.
    m_widgetItems.assign(static_cast<std::size_t>(m_model.ItemCount()), nullptr);
    const QString locked =
        QStringLiteral("Geschoss- oder Bauteilnummer außerhalb des darstellbaren Bereichs: kann nicht "
                       "ausgeblendet werden.");
    for (int i = 0; i < m_model.ItemCount(); ++i) {
        const CWorkspaceTreeItem& source = m_model.Item(i);
        // Parents come before their children in the item list.
        QTreeWidgetItem* item =
            source.Parent < 0 ? new QTreeWidgetItem(m_tree)
                              : new QTreeWidgetItem(m_widgetItems[static_cast<std::size_t>(source.Parent)]);
        // The user-checkable flag is left out, as the state is set by ShowChecks alone.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setText(0, QStringFrom1252(source.Label));
        item->setIcon(0, m_images[static_cast<std::size_t>(source.Image)]);
        item->setData(0, Qt::UserRole, i);
        if (!source.Enabled) {
            item->setData(0, CTreeCtrlM1::kCheckLockedRole, true);
            item->setToolTip(0, locked);
        }
        m_widgetItems[static_cast<std::size_t>(i)] = item;
    }
    ShowChecks();
    return 0;
}

void CWorkspaceBar::ClearTree() {
    // The widget items go first: clearing them reports a current item.
    m_widgetItems.clear();
    // Deleting rows can move the current item, and that signal calls m_model.Select, so the model
    // still needs its items here. m_widgetItems is already empty and cannot point to a deleted
    // row.
    m_tree->clear();
    m_model.ClearTree();
}

// Null for a number outside the present rows, which covers a negative selection in ShowChecks.
QTreeWidgetItem* CWorkspaceBar::WidgetItem(int item) const {
    if (item < 0 || item >= static_cast<int>(m_widgetItems.size()))
        return nullptr;
    return m_widgetItems[static_cast<std::size_t>(item)];
}

void CWorkspaceBar::ShowChecks() {
    for (std::size_t i = 0; i < m_widgetItems.size(); ++i) {
        const QVariant shown = ShownCheck(m_model.Item(static_cast<int>(i)).Check);
        // Writing only differences spares the tree change signals and repaints for rows that stay
        // the same.
        if (m_widgetItems[i]->data(0, Qt::CheckStateRole) != shown)
            m_widgetItems[i]->setData(0, Qt::CheckStateRole, shown);
    }
    if (QTreeWidgetItem* selected = WidgetItem(m_model.Selected())) {
        // Moving the current item calls m_model.Select with the number it already has selected.
        if (m_tree->currentItem() != selected)
            m_tree->setCurrentItem(selected);
    }
}

void CWorkspaceBar::OnItemCheck(QTreeWidgetItem* item) {
    if (item == nullptr || !m_model.HasModel())
        return;
    bool ok = false;
    const int index = item->data(0, Qt::UserRole).toInt(&ok);
    // The number must lead back to the same row, so an item that is not from the present fill is
    // ignored.
    if (!ok || WidgetItem(index) != item)
        return;
    m_model.ClickCheckBox(index);
    // Goes over all rows, so changes the click caused in other items show too.
    ShowChecks();
    emit checksChanged();
}

// Like the four setters after it, passes on the model's result and refreshes the rows, but does
// not emit checksChanged; that signal is for clicks.
bool CWorkspaceBar::SetAllPiersTag(bool checked) {
    const bool any = m_model.SetAllPiersTag(checked);
    ShowChecks();
    return any;
}

bool CWorkspaceBar::SetAllColumnsTag(bool checked) {
    const bool any = m_model.SetAllColumnsTag(checked);
    ShowChecks();
    return any;
}

bool CWorkspaceBar::SetAllBeamsTag(bool checked) {
    const bool any = m_model.SetAllBeamsTag(checked);
    ShowChecks();
    return any;
}

bool CWorkspaceBar::SetAllJointsTag(bool checked) {
    const bool any = m_model.SetAllJointsTag(checked);
    ShowChecks();
    return any;
}

bool CWorkspaceBar::SetAllParapetsTag(bool checked) {
    const bool any = m_model.SetAllParapetsTag(checked);
    ShowChecks();
    return any;
}

void CWorkspaceBar::SyncChecksFromModel() {
    m_model.SyncChecksFromModel();
    ShowChecks();
}

bool CWorkspaceBar::RestoreChecks(const std::vector<ETreeCheck>& checks) {
    const bool restored = m_model.RestoreChecks(checks);
    // Runs even when restoring failed, so the rows match whatever state the model is in.
    ShowChecks();
    return restored;
}

void CWorkspaceBar::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // are not reported as a change of the pane.
    if (!event->spontaneous())
        emit paneVisibilityChanged(true);
}

void CWorkspaceBar::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    // A minimised main window hides nothing the user chose.
    if (!event->spontaneous())
        emit paneVisibilityChanged(false);
}
