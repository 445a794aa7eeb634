// The menus and tool bars of the calling programs, made from the view's
// commands: buildings get the element groups, loads, wind and marking;
// member programs the display forms, supports and reinforcement.
#include "entry/DIDidiVOEntry.h"
#include "host/GroundFrame.h"
#include "qt/QtViewCommands.h"
#include "view/ViewCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <map>
#include <vector>

namespace {
// Resource ids of the menus and tool bars.
enum : UINT {
    // FrameResourcesFor hands these ids out and BuildMenu and BuildToolBar look them up, so each
    // needs its entry in Menus() or ToolBars().
    kBarMember = 108, // reinforced column program 30630
    kBarColumn = 110, // a column program that named itself in its file
    kMenuMember = 112,
    kBarKey = 116, // program keys 3100 ... 3700
    kMenuKey = 119,
    kBarFrame = 126, // frame members and files that named no program
    kBarYdo = 131,   // building program 30850
    kMenuYdo = 133,
    kBarBuilding = 2701, // building programs 30520 and 30745
    kMenuBuilding = 2702,
};

using Ids = std::vector<UINT>;

// In these lists 0 stands for a separator. kViews neither starts nor ends with one, so a list
// joined after it on a tool bar brings its own leading 0.
const Ids kViews = {kCmdFrontView, kCmdSideView, kCmdPlanView, kCmdStartView, kCmdBottomView, kCmdParallel, 0,
                    kCmdZoom,      kCmdZoomReset};
const Ids kFileMenu = {kCmdPrint, kCmdPrintPreview, kCmdBitmapFile, 0, kCmdCloseFrame};
const Ids kViewMenu = {kCmdFrontView,
                       kCmdSideView,
                       kCmdPlanView,
                       kCmdStartView,
                       kCmdBottomView,
                       kCmdParallel,
                       0,
                       kCmdZoom,
                       kCmdZoomReset,
                       0,
                       kCmdRotation,
                       kCmdCameraFly,
                       kCmdViewReset};
const Ids kSettingsMenu = {kCmdCameraDialog, kCmdRotateDialog, kCmdBackground};

// Puts the lists one behind the other unchanged. A 0 at the end of one and at the start of the
// next would give two separators in a row, so each break is written on one side only.
Ids Join(std::initializer_list<Ids> parts) {
    Ids all;
    for (const Ids& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Built on the first call and then kept. It must not be called while another source file's static
// objects are being initialised, when kViews may not be filled yet.
const std::map<UINT, Ids>& ToolBars() {
    static const std::map<UINT, Ids> bars = [] {
        const Ids tail = {0, kCmdPrint, 0, kCmdCloseFrame};
        const Ids memberForms = {0, kCmdColSolid, kCmdWireFrame, kCmdBeamTransparency};
        const Ids supports = {0, kCmdSupport, kCmdSupportBigger, kCmdSupportSmaller, 0, kCmdKoord};
        const Ids reinforcement = {0, kCmdLenRein, kCmdBuegel};
        const Ids groups = {0,           kCmdPlt,   kCmdPltFill, kCmdWalls,
                            kCmdColumns, kCmdBeams, kCmdJoints,  kCmdBasement};
        std::map<UINT, Ids> m;
        m[kBarBuilding] = Join({kViews,
                                groups,
                                {0, kCmdWindPressure, kCmdWindStripe, kCmdSpotElevation, 0, kCmdTextureWalls,
                                 kCmdHorStiffness, kCmdKoord, kCmdMarking, 0, kCmdRotation, kCmdCameraFly},
                                tail});
        m[kBarYdo] = Join({kViews,
                           groups,
                           {0, kCmdSpotElevation, 0, kCmdTextureWalls, kCmdHorStiffness, kCmdKoord, 0,
                            kCmdRotation, kCmdCameraFly},
                           tail});
        m[kBarMember] = Join({kViews, memberForms, reinforcement, supports, {0, kCmdRotation}, tail});
        // A copy, so kBarMember has to be filled first; operator[] on a key not yet present would
        // yield an empty list.
        m[kBarColumn] = m[kBarMember];
        // Like the member bar, but without the reinforcement and rotation buttons.
        m[kBarKey] = Join({kViews, memberForms, supports, tail});
        m[kBarFrame] = Join({kViews,
                             {0, kCmdNode, kCmdBeamEnv, kCmdBeamAxis},
                             memberForms,
                             supports,
                             {0, kCmdRotation},
                             tail});
        return m;
    }();
    return bars;
}

// Title is UTF-8, with & before the letter that opens the menu from the keyboard. The vectors in
// Menus() hold the menus in the order in which they appear on the menu bar.
struct CMenuDef {
    const char* Title;
    Ids Commands;
};

const std::map<UINT, std::vector<CMenuDef>>& Menus() {
    static const std::map<UINT, std::vector<CMenuDef>> menus = [] {
        // The one display menu for bars 108, 110, 116 and 126. It therefore lists commands that
        // some of these bars leave out, such as reinforcement on 116 and 126.
        const Ids memberForms = {
            kCmdColSolid, kCmdWireFrame,     kCmdBeamTransparency, kCmdBeamEnv, kCmdNode,    kCmdBeamAxis, 0,
            kCmdSupport,  kCmdSupportBigger, kCmdSupportSmaller,   0,           kCmdLenRein, kCmdBuegel,   0,
            kCmdKoord};
        // Unlike the list of the same name in ToolBars(), this one has no leading 0, because it
        // opens its menu.
        const Ids groups = {kCmdPlt,   kCmdPltFill, kCmdWalls,   kCmdColumns,
                            kCmdBeams, kCmdJoints,  kCmdBasement};
        std::map<UINT, std::vector<CMenuDef>> m;
        m[kMenuBuilding] = {
            {"&Datei", kFileMenu},
            {"&Ansicht", kViewMenu},
            {"&Sichtbarkeit",
             Join({groups,
                   {0, kCmdHorLoads, kCmdHorLoadsText, kCmdTextUp, kCmdTextDown, kCmdMSCentres, 0,
                    kCmdWindPressure, kCmdWindStripe, 0, kCmdSpotElevation, kCmdSpotElevationFloorName}})},
            {"&Einstellungen", Join({{kCmdTextureWalls, kCmdHorStiffness, kCmdKoord, 0, kCmdMarking,
                                      kCmdMarkWalls, kCmdMarkColumns, kCmdMarkParapets, 0},
                                     kSettingsMenu})},
        };
        // The building menus without the horizontal loads, wind and marking commands.
        m[kMenuYdo] = {
            {"&Datei", kFileMenu},
            {"&Ansicht", kViewMenu},
            {"&Sichtbarkeit", Join({groups, {0, kCmdSpotElevation, kCmdSpotElevationFloorName}})},
            {"&Einstellungen", Join({{kCmdTextureWalls, kCmdHorStiffness, kCmdKoord, 0}, kSettingsMenu})},
        };
        m[kMenuMember] = {
            {"&Datei", kFileMenu},
            {"&Ansicht", kViewMenu},
            {"&Darstellung", memberForms},
            {"&Einstellungen", kSettingsMenu},
        };
        m[kMenuKey] = m[kMenuMember];
        return m;
    }();
    return menus;
}
} // namespace

// Each id returned here has its entry in Menus() and ToolBars(). A new program type needs the
// same: without a tool bar Create fails, without a menu the frame merely has none.
CFrameResources FrameResourcesFor(const CDIDidiVOEntry& entry) {
    switch (entry.GetPrgTyp()) {
    case PRG_KEY_JOX:
    case PRG_KEY_WNA:
    case PRG_KEY_KV:
    case PRG_KEY_UML:
        return {kMenuKey, kBarKey};
    case PRG_GAR:
    case PRG_VENTRA:
        return {kMenuBuilding, kBarBuilding};
    case PRG_HX3:
        return {kMenuMember, kBarMember};
    case PRG_YDO:
        return {kMenuYdo, kBarYdo};
    default: {
        const CDIDidiVOEntryEx& ex = entry.EntryDataEx();
        // Bar 110 is chosen only when the program came from the file and is not a frame program;
        // the other cases get bar 126. The menu is 112 either way.
        return {kMenuMember, ex.IsFraPrg() || !ex.IsPrgFromFile() ? kBarFrame : kBarColumn};
    }
    }
}

// m_commands must exist by now, as Create ensures, since the ids are turned into actions through
// it. An id for which it has no action is skipped.
void CGroundFrame::BuildMenu(UINT menuId) {
    const auto found = Menus().find(menuId);
    if (found == Menus().end()) {
        return; // no such menu: the frame has none
    }
    for (const CMenuDef& def : found->second) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(def.Title));
        for (UINT id : def.Commands) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kCmdCloseFrame) {
                // Closing is the frame's own command, so its action does not come from m_commands.
                // CloseAction makes it on first use and returns the same one for the tool bar.
                menu->addAction(CloseAction());
            } else if (QAction* a = m_commands->Action(id)) {
                menu->addAction(a);
            }
        }
        // Runs before each opening of the menu, so changes to the view that did not pass through
        // OnCommand are taken into account as well.
        connect(menu, &QMenu::aboutToShow, m_commands, &CQtViewCommands::UpdateAll);
    }
}

void CGroundFrame::BuildToolBar(UINT barId) {
    const auto found = ToolBars().find(barId);
    if (found == ToolBars().end()) {
        // m_toolBar stays null, which Create reports as failure.
        return;
    }
    m_toolBar = new QToolBar(QStringLiteral("Werkzeuge"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (UINT id : found->second) {
        if (id == 0) {
            m_toolBar->addSeparator();
        } else if (id == kCmdCloseFrame) {
            m_toolBar->addAction(CloseAction());
        } else if (QAction* a = m_commands->Action(id)) {
            m_toolBar->addAction(a);
        }
    }
    addToolBar(Qt::BottomToolBarArea, m_toolBar);
}
