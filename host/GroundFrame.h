#pragma once
// CGroundFrame: the top-level frame window that the frame loop opens for a
// host call. It carries the calling program's menu and tool bar (docked at
// the bottom), for buildings with horizontal loads the load-case bar
// "Auswahl Lastfall" (docked at the top), and the 3-D view as its only pane.
//
// The frame belongs to the entry that opened it: it reads that entry's
// program type and flags, and marks that entry's frame as destroyed when it
// goes, even if the host made another entry current meanwhile.
#include "base/WinTypes.h"

#include <QComboBox>
#include <QMainWindow>
#include <QToolBar>

#include <memory>
#include <string>
#include <vector>

class CDIDidiVOEntry;
class CGLDrawDataEx;
class CGrfView;
class CGroundFrame;
class CQtOutputServices;
class CQtViewCommands;
class CQtViewWidget;
class QAction;
class QMenu;

// The frame's own command: close the frame.
constexpr UINT kCmdCloseFrame = 2741;
// The standard tool-bar id the bars are made with.
constexpr UINT kToolBarId = 59392;

// The menu and tool-bar resource ids of a program (see FrameResourcesFor).
struct CFrameResources {
    UINT Menu = 0;
    UINT ToolBar = 0;
};
CFrameResources FrameResourcesFor(const CDIDidiVOEntry& entry);

// The load-case combo box: choosing an entry makes its load case (the item
// data) the view's current one.
class CUserComboBox : public QComboBox {
public:
    CUserComboBox(CGroundFrame* owner, QWidget* parent);
    CGroundFrame* Owner() const { return m_owner; }

private:
    void OnSelectionChanged(int index);
    CGroundFrame* m_owner;
};

// The load-case bar. The combo box takes the place of button 1 while the bar
// lies horizontally; docked at the left or right it gives way to a button
// (image 1) whose menu lists the same load cases.
class CUserToolBar : public QToolBar {
public:
    static constexpr int kComboIndex = 1;
    static constexpr int kComboWidth = 150;
    static constexpr int kDropHeight = 120;
    static constexpr UINT kVerticalImage = 12820;

    explicit CUserToolBar(QWidget* parent);
    // The buttons of ids (view commands); with more than one id the combo
    // box takes the place of button 1 and gets the second id. False without
    // a frame or without ids.
    bool Build(CGroundFrame* frame, const std::vector<UINT>& ids, CQtViewCommands& commands);

    CUserComboBox* ComboBox() const { return m_combo; }
    bool IsVertical() const { return m_vertical; }
    // The button shown instead of the combo box while vertical.
    QAction* ComboButton() const { return m_button; }
    QAction* ComboPlace() const { return m_comboAction; }
    UINT ComboId() const { return m_comboId; }
    const std::vector<UINT>& Ids() const { return m_ids; }

    void SetHorizontal();
    void SetVertical();

private:
    void FillButtonMenu();

    CUserComboBox* m_combo = nullptr;
    CGroundFrame* m_frame = nullptr;
    bool m_vertical = false;
    UINT m_comboId = 0;
    std::vector<UINT> m_ids;
    QAction* m_comboAction = nullptr;
    QAction* m_button = nullptr;
    QMenu* m_buttonMenu = nullptr;
};

// Fills the load-case list from the model's horizontal loads: each load-case
// number once, where it first occurs in record order, with that record's
// name; the view then shows the first. False without a model or loads.
bool FillLoadCaseList(const CGLDrawDataEx* model, CUserToolBar& bar);

class CGroundFrame : public QMainWindow {
    Q_OBJECT
public:
    // entry: the entry that opens the frame (null: an empty frame).
    explicit CGroundFrame(CDIDidiVOEntry* entry);
    ~CGroundFrame() override;

    // The creation step: title, and, with an entry, menu, tool bar, the
    // load-case bar (when it has loads) and the view. False when a bar cannot
    // be made; a frame without an entry stays empty and succeeds.
    bool Create(const std::string& title);

    void SetHasLoads(bool on) { m_bHasLoads = on; }
    void SetHasCentres(bool on) { m_bHasCentres = on; }
    bool HasLoads() const { return m_bHasLoads; }
    bool HasCentres() const { return m_bHasCentres; }

    // Set when the frame has been asked to close; ends the frame loop.
    int Closing() const { return m_nClosing; }
    CDIDidiVOEntry* Entry() const { return m_entry; }

    CGrfView* View() const;
    CQtViewWidget* ViewWidget() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CUserToolBar* LoadCaseBar() const { return m_loadCaseBar; }
    CQtViewCommands* Commands() const { return m_commands; }
    CFrameResources Resources() const { return m_resources; }

    // The frame's commands: 2741 closes it, every other id goes to the view.
    void OnCommand(UINT id);
    // Centres the frame on its screen.
    void CentreOnScreen();

signals:
    void closingRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu(UINT menuId);
    void BuildToolBar(UINT barId);
    QAction* CloseAction();

    CDIDidiVOEntry* m_entry;
    QToolBar* m_toolBar = nullptr;
    CQtViewWidget* m_view = nullptr;
    CQtViewCommands* m_commands = nullptr;
    std::unique_ptr<CQtOutputServices> m_output;
    QAction* m_close = nullptr;
    int m_nClosing = 0;
    CUserToolBar* m_loadCaseBar = nullptr;
    bool m_bHasLoads = false;
    bool m_bHasCentres = false;
    CFrameResources m_resources;
};
