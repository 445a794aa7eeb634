/*
 * Provides a single-column tree whose check boxes are found by a delegate, while switching them is
 * left to the receiver of itemCheck. The view passes mouse and key events to the delegate's
 * editorEvent; a hit on an unlocked box goes on to ReportCheck, which turns the index into an item
 * and emits the signal. Event handling and CheckBoxRect share CheckRect, so the area that reacts
 * is the area reported to callers. CheckBoxRect casts itemDelegate() unchecked, so the delegate
 * set in the constructor must stay in place.
 */
#include "app/TreeCtrlM1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

// Finds the check box as Qt's own delegate does, but reports the hit
// instead of switching the box.
class CTreeCheckDelegate : public QStyledItemDelegate {
public:
    explicit CTreeCheckDelegate(CTreeCtrlM1* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    // Fills a copy of the option from the index, then asks the style. An index without check state
    // data gets no indicator feature and yields an empty rectangle, which contains no point.
    QRect CheckRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
            return {};
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The boxes stay white on the tree's coloured background (the
        // styles fill a box with the base colour, which the tree changes).
        option->palette.setColor(QPalette::Base, QColor(Qt::white));
        // Affects the drawing only; the model's flags stay as they are, and editorEvent tests the
        // same role to refuse input.
        if (index.data(CTreeCtrlM1::kCheckLockedRole).toBool())
            option->state &= ~QStyle::State_Enabled;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // Returning false leaves the event to the view, so a locked row can still be selected. The
        // base version, which can write a new state into the model, is not called.
        if (!index.data(Qt::CheckStateRole).isValid() || index.data(CTreeCtrlM1::kCheckLockedRole).toBool() ||
            !(model->flags(index) & Qt::ItemIsEnabled))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton ||
                !CheckRect(option, index).contains(me->position().toPoint()))
                return false;
            // The press and the double click are taken, so that the box
            // does not also open or close the item; the release reports.
            if (event->type() == QEvent::MouseButtonRelease)
                m_tree->ReportCheck(index);
            return true;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            m_tree->ReportCheck(index);
            return true;
        }
        default:
            return false;
        }
    }

private:
    CTreeCtrlM1* m_tree;
};

CTreeCtrlM1::CTreeCtrlM1(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new CTreeCheckDelegate(this));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view measures one row for all, so items must not differ in height.
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
}

QRect CTreeCtrlM1::CheckBoxRect(QTreeWidgetItem* item) const {
    if (item == nullptr)
        return {};
    const QModelIndex index = indexFromItem(item);
    const QRect rect = visualRect(index);
    // An item under a collapsed parent has a valid index but an empty rectangle.
    if (!index.isValid() || rect.isEmpty())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Must be set before CheckRect, because the style places the box inside this rectangle.
    option.rect = rect;
    return static_cast<CTreeCheckDelegate*>(itemDelegate())->CheckRect(option, index);
}

void CTreeCtrlM1::ReportCheck(const QModelIndex& index) {
    if (QTreeWidgetItem* item = itemFromIndex(index))
        emit itemCheck(item);
}

void CTreeCtrlM1::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
    }
    QTreeWidget::mousePressEvent(event);
}
