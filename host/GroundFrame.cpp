/*
 * Builds the frame window, links the load-case list to the 3-D view and handles closing. Create
 * makes the parts in order of need: view widget, commands acting on it, bars taking their actions
 * from the commands, then output services and the first update. A load case chosen in the combo
 * box, or in the button menu that drives the same box, ends up in the view's renderer. Closing
 * raises a flag and a signal for the frame loop, and the destructor tells the entry.
 */
#include "host/GroundFrame.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "qt/QtIcons.h"
#include "qt/QtOutput.h"
#include "qt/QtText.h"
#include "qt/QtViewCommands.h"
#include "qt/QtViewWidget.h"
#include "view/GrfView.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <set>

// --- load-case combo box and bar ---------------------------------------

CUserComboBox::CUserComboBox(CGroundFrame* owner, QWidget* parent) : QComboBox(parent), m_owner(owner) {
    connect(this, &QComboBox::currentIndexChanged, this, &CUserComboBox::OnSelectionChanged);
}

// An index below 0 means that nothing is selected, as after emptying the list; the renderer then
// keeps its load case. The focus returns to the view so that the next keys reach it and not the
// list.
void CUserComboBox::OnSelectionChanged(int index) {
    CGrfView* view = m_owner != nullptr ? m_owner->View() : nullptr;
    if (view == nullptr || index < 0) {
        return;
    }
    view->Renderer().HorLoadsAssist().SetLoadCase(itemData(index).toLongLong());
    m_owner->ViewWidget()->update();
    m_owner->ViewWidget()->setFocus();
}

CUserToolBar::CUserToolBar(QWidget* parent) : QToolBar(parent) {
    connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Vertical) {
            SetVertical();
        } else {
            SetHorizontal();
        }
    });
}

// With ids {12819, 12820, 12823} the bar gets the action of 12819, the combo box and its twin
// button for 12820, then the action of 12823. A single id leaves m_comboId at 0 and the bar
// without a combo box; an id without an action is left out.
bool CUserToolBar::Build(CGroundFrame* frame, const std::vector<UINT>& ids, CQtViewCommands& commands) {
    if (frame == nullptr || ids.empty()) {
        return false;
    }
    m_frame = frame;
    m_ids = ids;
    m_comboId = ids.size() > 1 ? ids[kComboIndex] : 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (m_comboId != 0 && i == static_cast<std::size_t>(kComboIndex)) {
            m_combo = new CUserComboBox(frame, this);
            m_combo->setObjectName(QStringLiteral("loadCaseCombo"));
            m_combo->setFixedWidth(kComboWidth);
            m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            // A font height of 16 gives 120 / (16 + 4) = 6 rows before the list scrolls.
            m_combo->setMaxVisibleItems(kDropHeight / qMax(1, m_combo->fontMetrics().height() + 4));
            m_combo->setToolTip(QStringLiteral("Lastfall"));
            m_comboAction = addWidget(m_combo);
            // While vertical: a button with the list of the same load cases.
            m_button = addAction(ViewIcon(kVerticalImage), QStringLiteral("Lastfall"));
            m_button->setData(static_cast<uint>(m_comboId));
            m_buttonMenu = new QMenu(this);
            m_button->setMenu(m_buttonMenu);
            connect(m_buttonMenu, &QMenu::aboutToShow, this, &CUserToolBar::FillButtonMenu);
            connect(m_button, &QAction::triggered, this, [this] {
                if (QWidget* w = widgetForAction(m_button)) {
                    m_buttonMenu->popup(w->mapToGlobal(QPoint(w->width(), 0)));
                }
            });
            continue;
        }
        if (QAction* a = commands.Action(ids[i])) {
            addAction(a);
        }
    }
    // orientationChanged comes only on a change, so a new bar is put into its first state here;
    // otherwise combo box and button would both show.
    SetHorizontal();
    return true;
}

// Rebuilt each time the menu opens, so it follows a refilled list. A choice goes through
// setCurrentIndex, whose signal sets the load case even while the combo box is hidden.
void CUserToolBar::FillButtonMenu() {
    m_buttonMenu->clear();
    if (m_combo == nullptr) {
        return;
    }
    for (int i = 0; i < m_combo->count(); ++i) {
        QAction* a = m_buttonMenu->addAction(m_combo->itemText(i));
        a->setCheckable(true);
        a->setChecked(i == m_combo->currentIndex());
        connect(a, &QAction::triggered, m_combo, [this, i] { m_combo->setCurrentIndex(i); });
    }
}

void CUserToolBar::SetHorizontal() {
    m_vertical = false;
    // m_button is made together with m_comboAction, so one test covers both. Visibility is set on
    // the action, because a tool bar shows and hides an added widget through it.
    if (m_comboAction != nullptr) {
        m_button->setVisible(false);
        m_comboAction->setVisible(true);
    }
}

void CUserToolBar::SetVertical() {
    m_vertical = true;
    if (m_comboAction != nullptr) {
        m_comboAction->setVisible(false);
        m_button->setVisible(true);
    }
}

bool FillLoadCaseList(const CGLDrawDataEx* model, CUserToolBar& bar) {
    CUserComboBox* combo = bar.ComboBox();
    if (model == nullptr || model->VecHorLoadData().empty() || combo == nullptr) {
        return false;
    }
    // Without the blocker the first addItem would select itself and run OnSelectionChanged halfway
    // through the filling, which also moves the focus.
    const QSignalBlocker quiet(combo);
    combo->clear();
    std::set<DWORD> seen;
    for (const CHorLoadData& load : model->VecHorLoadData()) {
        // Records numbered 3, 5, 3 give the items 3 and 5; the third record's name is not used.
        if (seen.insert(load.LCNum()).second) {
            combo->addItem(QStringFrom1252(load.LCName()), QVariant::fromValue<qlonglong>(load.LCNum()));
        }
    }
    if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        // With the signals blocked the renderer hears nothing of the selection, so it gets the
        // first load case directly.
        if (CGrfView* view = combo->Owner() != nullptr ? combo->Owner()->View() : nullptr) {
            view->Renderer().HorLoadsAssist().SetLoadCase(static_cast<long>(combo->itemData(0).toLongLong()));
        }
    }
    return true;
}

// --- the frame -------------------------------------------------------------

CGroundFrame::CGroundFrame(CDIDidiVOEntry* entry) : QMainWindow(nullptr), m_entry(entry) {
    setObjectName(QStringLiteral("groundFrame"));
}

// The entry must outlive the frame. m_output is released only after this body, so it still exists
// while the view is deleted.
CGroundFrame::~CGroundFrame() {
    // The view reads the entry's data: it goes before the entry is told.
    delete m_view;
    m_view = nullptr;
    if (m_entry != nullptr) {
        // TearDownEntry clears the entry's pointer before it deletes the frame, and a frame whose
        // Create failed was not yet set there, so only a pointer to this very frame is taken back.
        if (m_entry->getFrame() == this) {
            m_entry->SetFrame(nullptr);
        }
        m_entry->EntryDataEx().SetFrameDestroyed(true);
    }
}

CGrfView* CGroundFrame::View() const {
    return m_view != nullptr ? &m_view->View() : nullptr;
}

bool CGroundFrame::Create(const std::string& title) {
    setWindowTitle(QStringFrom1252(title));
    if (m_entry == nullptr) {
        return true;
    }
    m_resources = FrameResourcesFor(*m_entry);
    // The view comes first: the bars' actions act on it.
    m_view = new CQtViewWidget(this);
    m_view->setObjectName(QStringLiteral("frameView"));
    m_commands = new CQtViewCommands(m_view, this);
    BuildMenu(m_resources.Menu);
    BuildToolBar(m_resources.ToolBar);
    if (m_toolBar == nullptr) {
        return false;
    }
    // Both flags have to be set before Create; setting them later adds neither the bar nor its
    // last button.
    if (m_bHasLoads) {
        std::vector<UINT> ids = {12819, 12820, 12823, 12821, 12822};
        if (m_bHasCentres) {
            ids.push_back(12824);
        }
        m_loadCaseBar = new CUserToolBar(this);
        m_loadCaseBar->setObjectName(QStringLiteral("loadCaseBar"));
        m_loadCaseBar->setWindowTitle(QStringLiteral("Auswahl Lastfall"));
        if (!m_loadCaseBar->Build(this, ids, *m_commands)) {
            return false;
        }
        m_loadCaseBar->setAllowedAreas(Qt::AllToolBarAreas);
        addToolBar(Qt::TopToolBarArea, m_loadCaseBar);
        m_loadCaseBar->update();
    }
    setCentralWidget(m_view);
    m_output = std::make_unique<CQtOutputServices>(m_view, this);
    m_view->View().SetOutputServices(m_output.get());
    m_view->View().OnInitialUpdate();
    m_view->setFocus();
    m_commands->UpdateAll();
    return true;
}

QAction* CGroundFrame::CloseAction() {
    if (m_close == nullptr) {
        m_close = new QAction(ViewIcon(kCmdCloseFrame), QStringLiteral("&Schließen"), this);
        m_close->setData(static_cast<uint>(kCmdCloseFrame));
        m_close->setToolTip(QStringLiteral("3D-Ansicht schließen"));
        connect(m_close, &QAction::triggered, this, [this] { OnCommand(kCmdCloseFrame); });
    }
    return m_close;
}

void CGroundFrame::OnCommand(UINT id) {
    if (id == kCmdCloseFrame) {
        close();
        return;
    }
    if (m_view != nullptr) {
        m_view->View().OnCommand(id);
        m_view->update();
        m_commands->UpdateAll();
    }
}

void CGroundFrame::closeEvent(QCloseEvent* event) {
    // Set before the signal: RunFrameLoop tests Closing() before entering its loop and again
    // afterwards, to decide whether to delete the frame.
    m_nClosing = 1;
    event->accept();
    emit closingRequested();
    // The frame loop deletes the frame as soon as its loop has ended; a
    // frame closed outside a loop goes when control is back in the event loop.
    deleteLater();
}

void CGroundFrame::CentreOnScreen() {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // A free area of 1920 x 1040 gives 1024 x 768, one of 1000 x 700 gives 900 x 630. The move
    // below centres by this new size.
    resize(qMin(1024, area.width() * 9 / 10), qMin(768, area.height() * 9 / 10));
    move(area.center() - QPoint(width() / 2, height() / 2));
}
