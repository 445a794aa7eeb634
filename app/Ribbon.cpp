/*
 * Builds a tabbed command bar from ordinary Qt widgets: the bar holds a row of tabs and a stack of
 * scrollable pages, a page holds panels, and a panel lays out its elements in columns from left to
 * right. Buttons and check boxes mirror QActions, so a click goes to the action and its state
 * comes back to the widget. Once an application menu is set it takes tab 0, and tab numbers are
 * one higher than page numbers. ShowCategory blocks the tab bar's signals while it moves it, since
 * currentChanged would otherwise run the handler meant for the user's choice.
 */
#include "app/Ribbon.h"

#include "base/StringTable.h"
#include "qt/QtText.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

// Three small elements stand in one column under each other.
constexpr int kRowsPerColumn = 3;

class CRibbonCheckBox : public QCheckBox {
public:
    CRibbonCheckBox(QAction* action, QWidget* parent) : QCheckBox(action->text(), parent), m_action(action) {
        setObjectName(QStringLiteral("ribbon%1").arg(action->data().toUInt()));
        connect(action, &QAction::changed, this, &CRibbonCheckBox::Sync);
        // The action's rule decides the mark, not the click: the box is set
        // back to what the action says once it ran.
        connect(this, &QCheckBox::clicked, this, [this] {
            // The click has already flipped the box by now; if the action ends up unchecked, Sync
            // takes the mark away again.
            m_action->trigger();
            Sync();
        });
        Sync();
    }

private:
    // setChecked does not emit clicked, so copying the state cannot trigger the action again. The
    // text is not copied here: it is taken once, in the constructor.
    void Sync() {
        setEnabled(m_action->isEnabled());
        setChecked(m_action->isChecked());
        setToolTip(m_action->toolTip());
    }
    QAction* m_action;
};

QString Res(unsigned id) {
    return QStringFrom1252(LoadStringResource(id));
}

void CRibbonComboBox::hidePopup() {
    // The base call comes first, so listeners of popupClosed run after Qt has dealt with closing
    // the list.
    QComboBox::hidePopup();
    emit popupClosed();
}

CRibbonPanel::CRibbonPanel(const QString& title, QWidget* parent) : QFrame(parent), m_title(title) {
    setObjectName(QStringLiteral("ribbonPanel"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 1);
    outer->setSpacing(1);
    m_columns = new QHBoxLayout;
    m_columns->setSpacing(2);
    outer->addLayout(m_columns, 1);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("ribbonPanelTitle"));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    outer->addWidget(caption);
}

// setDefaultAction gives the button the action's text, icon, enabled state and check mark and
// makes a click trigger it. The object name is formed from the action's data, so the command id
// must be set before this call.
QWidget* CRibbonPanel::AddLargeButton(QAction* action) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ribbon%1").arg(action->data().toUInt()));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    AddWidget(button, true);
    m_actions.push_back(action);
    return button;
}

QWidget* CRibbonPanel::AddSmallButton(QAction* action) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ribbon%1").arg(action->data().toUInt()));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AddSmall(button);
    m_actions.push_back(action);
    return button;
}

QWidget* CRibbonPanel::AddCheckBox(QAction* action) {
    auto* box = new CRibbonCheckBox(action, this);
    AddSmall(box);
    m_actions.push_back(action);
    return box;
}

// A large widget is a column of its own and ends the current small column, so the next small
// element starts a new one to its right.
void CRibbonPanel::AddWidget(QWidget* widget, bool large) {
    if (!large) {
        AddSmall(widget);
        return;
    }
    m_smallColumn = nullptr;
    widget->setParent(this);
    m_columns->addWidget(widget);
}

// Fills the open column from the top and starts another when there is none or it is full: of nine
// check boxes in a row, the first, fourth and seventh each open a column.
void CRibbonPanel::AddSmall(QWidget* widget) {
    if (m_smallColumn == nullptr || m_smallCount == kRowsPerColumn) {
        m_smallColumn = new QVBoxLayout;
        m_smallColumn->setSpacing(1);
        m_smallColumn->addStretch(1);
        m_columns->addLayout(m_smallColumn);
        m_smallCount = 0;
    }
    widget->setParent(this);
    // Before the closing stretch, so a short column keeps its items on top.
    m_smallColumn->insertWidget(m_smallColumn->count() - 1, widget);
    ++m_smallCount;
}

void CRibbonPanel::AddSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_smallColumn = nullptr;
    m_columns->addWidget(line);
}

CRibbonCategory::CRibbonCategory(const QString& name, QWidget* parent) : QWidget(parent), m_name(name) {
    setObjectName(QStringLiteral("ribbonCategory"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

// Panel and line both go in before the closing stretch, which keeps the panels to the left: after
// two calls the layout is panel, line, panel, line, stretch.
CRibbonPanel* CRibbonCategory::AddPanel(const QString& title) {
    auto* panel = new CRibbonPanel(title, this);
    m_layout->insertWidget(m_layout->count() - 1, panel);
    // A thin line between neighbouring panels, as ribbons draw them.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("ribbonPanelLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_layout->insertWidget(m_layout->count() - 1, line);
    m_panels.push_back(panel);
    return panel;
}

CRibbonPanel* CRibbonCategory::Panel(const QString& title) const {
    for (CRibbonPanel* p : m_panels) {
        if (p->Title() == title) {
            return p;
        }
    }
    return nullptr;
}

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ribbon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("ribbonTabs"));
    m_tabs->setDrawBase(true);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ribbonPages"));
    // Room for the panels and, below them, for the scroll bar of a narrow
    // window, so the ribbon keeps one height.
    m_pages->setFixedHeight(96 + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, this, &CRibbonBar::OnTabClicked);
    // With an application menu, tab 0 is left out, and so is -1, which Qt reports for a double
    // click beside the tabs.
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index > 0 || m_appMenu == nullptr) {
            SetMinimized(!m_minimized);
        }
    });
    auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    toggle->setContext(Qt::WindowShortcut);
    connect(toggle, &QShortcut::activated, this, [this] { SetMinimized(!m_minimized); });
    // Alt+D opens the application menu from the keyboard.
    auto* file = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_D), this);
    file->setContext(Qt::WindowShortcut);
    connect(file, &QShortcut::activated, this, [this] {
        if (m_appMenu != nullptr) {
            m_appMenu->popup(m_tabs->mapToGlobal(m_tabs->tabRect(0).bottomLeft()));
        }
    });
}

void CRibbonBar::SetMinimized(bool on) {
    m_minimized = on;
    m_pages->setVisible(!on);
}

// Belongs before the first AddCategory: m_lastPage starts at 1, which is then the first category's
// tab. While this is the only tab, 1 is out of range and index 0 stays current.
void CRibbonBar::SetApplicationMenu(const QString& name, QMenu* menu) {
    m_appMenu = menu;
    // Always the first tab; its page is never shown.
    m_tabs->blockSignals(true);
    // The first tab of an empty bar becomes current at once; with signals on, that would open the
    // menu.
    m_tabs->insertTab(0, name);
    m_tabs->setTabTextColor(0, Qt::white);
    m_tabs->blockSignals(false);
    m_tabs->setCurrentIndex(m_lastPage < m_tabs->count() ? m_lastPage : 0);
}

// Pages and m_categories grow together, so a category's position in the vector is also its page
// number.
CRibbonCategory* CRibbonBar::AddCategory(const QString& name) {
    // A window narrower than the panels scrolls them instead of squeezing
    // their texts.
    auto* scroll = new QScrollArea(m_pages);
    scroll->setObjectName(QStringLiteral("ribbonScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* category = new CRibbonCategory(name, scroll);
    scroll->setWidget(category);
    m_pages->addWidget(scroll);
    m_categories.push_back(category);
    category->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    m_tabs->blockSignals(true);
    m_tabs->addTab(name);
    m_tabs->blockSignals(false);
    if (m_categories.size() == 1) {
        ShowCategory(0);
    }
    return category;
}

CRibbonCategory* CRibbonBar::Category(const QString& name) const {
    for (CRibbonCategory* c : m_categories) {
        if (c->Name() == name) {
            return c;
        }
    }
    return nullptr;
}

// Numbers out of range are ignored, which also covers the -1 of a tab bar without tabs. Category 1
// is tab 2 with an application menu and tab 1 without.
void CRibbonBar::ShowCategory(int index) {
    if (index < 0 || index >= static_cast<int>(m_categories.size())) {
        return;
    }
    const int tab = index + (m_appMenu != nullptr ? 1 : 0);
    m_lastPage = tab;
    m_pages->setCurrentIndex(index);
    m_tabs->blockSignals(true);
    m_tabs->setCurrentIndex(tab);
    m_tabs->blockSignals(false);
}

int CRibbonBar::CurrentCategory() const {
    return m_pages->currentIndex();
}

// Runs when the current tab changes, by mouse or keyboard. For tab 0 it goes back to m_lastPage,
// so the next click on tab 0 is a change again and opens the menu once more.
void CRibbonBar::OnTabClicked(int index) {
    if (m_appMenu != nullptr && index == 0) {
        // The application button opens its menu and leaves the page shown.
        m_tabs->blockSignals(true);
        m_tabs->setCurrentIndex(m_lastPage);
        m_tabs->blockSignals(false);
        m_appMenu->popup(m_tabs->mapToGlobal(m_tabs->tabRect(0).bottomLeft()));
        return;
    }
    ShowCategory(index - (m_appMenu != nullptr ? 1 : 0));
    // m_minimized stays true here; only the page becomes visible.
    if (m_minimized) {
        // A minimised ribbon shows the page chosen for one command.
        m_pages->setVisible(true);
    }
}

QWidget* CRibbonBar::Element(UINT id) const {
    const auto it = m_elements.find(id);
    return it != m_elements.end() ? it->second : nullptr;
}

void CRibbonBar::RegisterElement(UINT id, QWidget* element) {
    m_elements[id] = element;
}

// Panel actions come first, in layout order, then those of the menu. Sub-menus wait on a stack, so
// their items follow those of the menu holding them, the last sub-menu first; the entry that opens
// one is not listed. An action used in two places appears twice.
std::vector<QAction*> CRibbonBar::Actions() const {
    std::vector<QAction*> out;
    for (CRibbonCategory* c : m_categories) {
        for (CRibbonPanel* p : c->Panels()) {
            out.insert(out.end(), p->Actions().begin(), p->Actions().end());
        }
    }
    std::vector<QMenu*> menus;
    if (m_appMenu != nullptr) {
        menus.push_back(m_appMenu);
    }
    while (!menus.empty()) {
        QMenu* m = menus.back();
        menus.pop_back();
        for (QAction* a : m->actions()) {
            if (a->menu() != nullptr) {
                menus.push_back(a->menu());
            } else if (!a->isSeparator()) {
                out.push_back(a);
            }
        }
    }
    return out;
}

void CRibbonBar::SetDocumentMode(bool on) {
    m_tabs->setDocumentMode(on);
}
