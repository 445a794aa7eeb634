#pragma once
// The view's commands, held once: id, handler and check/enable rule. The
// context menu, the Qt menus and tool bars of the desktop window and the
// host frame's tool bar all read this table, so no toolkit code repeats a
// rule. Handlers and rules are in GrfView_Commands.cpp.
#include "base/WinTypes.h"
#include "view/WindowServices.h"

#include <vector>

class CGrfView;

// Command ids.
enum EViewCommand : UINT {
    kCmdPlt = 2720,
    kCmdPltRibbon = 12845,
    kCmdPltFill = 2743,
    kCmdPltFillRibbon = 12846,
    kCmdWalls = 2721,
    kCmdColumns = 2726,
    kCmdBeams = 2735,
    kCmdJoints = 12873,
    kCmdBasement = 12817,
    kCmdHorLoads = 12819,
    kCmdHorLoadsRibbon = 12859,
    kCmdHorLoadsText = 12823,
    kCmdHorLoadsTextRibbon = 12862,
    kCmdTextUp = 12821,
    kCmdTextDown = 12822,
    kCmdMSCentres = 12824,
    kCmdWindPressure = 12863,
    kCmdWindStripe = 12864,
    kCmdSpotElevation = 12870,
    kCmdSpotElevationFloorName = 12871,
    kCmdKoord = 2742,
    kCmdBeamAxis = 2788,
    kCmdBeamEnv = 2789,
    kCmdNode = 2790,
    kCmdWireFrame = 2750,
    kCmdColSolid = 2751,
    kCmdBeamTransparency = 12825,
    kCmdLenRein = 2748,
    kCmdBuegel = 2749,
    kCmdSupportButton = 2784,
    kCmdSupport = 2791,
    kCmdSupportBigger = 12801,
    kCmdSupportSmaller = 12802,
    kCmdTextureWalls = 12807,
    kCmdHorStiffness = 2738,
    kCmdHorStiffnessRibbon = 12853,
    kCmdLighting = 2744,
    kCmdPlusMinus = 2757,
    kCmdMouseRotation = 2758,
    kCmdMarking = 12876,
    kCmdMarkWalls = 12879,
    kCmdMarkColumns = 12880,
    kCmdMarkParapets = 12881,
    kCmdZoom = 2736,
    kCmdZoomReset = 2737,
    kCmdFrontView = 2764,
    kCmdSideView = 2754,
    kCmdPlanView = 2753,
    kCmdStartView = 2752,
    kCmdBottomView = 2763,
    kCmdMenuSideView = 2728,
    kCmdMenuPlanView = 2729,
    kCmdViewReset = 2723,
    kCmdCameraFly = 2730,
    kCmdRotation = 2732,
    kCmdCameraDialog = 2725,
    kCmdRotateDialog = 2722,
    kCmdBackground = 2724,
    kCmdPrint = 57607,
    kCmdPrintPreview = 57609,
    kCmdBitmapFile = 12855,
    kCmdSelHlc = 12820,
    // Parallel projection of the standard views and the navigation.
    kCmdParallel = 12890,
};

// What an update rule says about the item carrying a command. A command
// without a rule leaves the item as it is (enabled, no check mark).
struct CCommandState {
    bool Enabled = true;
    bool Checkable = false; // the rule sets a check mark
    bool Checked = false;
    void Check(bool on) {
        Checkable = true;
        Checked = on;
    }
};

struct CViewCommand {
    UINT Id = 0;
    // The item's text in the context menu (Windows-1252), null where the
    // command is not on it.
    const char* Label = nullptr;
    // The text of menus and tool bars elsewhere (the label where there is one).
    const char* Caption = nullptr;
    void (CGrfView::*Handler)() = nullptr;
    // Null: no rule.
    void (*Update)(const CGrfView&, CCommandState&) = nullptr;
};

const std::vector<CViewCommand>& ViewCommandTable();
// The entry of the id; null for an id the view does not handle.
const CViewCommand* FindViewCommand(UINT id);

// The context menu 2801 for the program type and the switches (empty for
// program types other than 30745 and 30520).
class CStateUnit;
std::vector<CMenuItem> BuildViewContextMenu(long programType, const CStateUnit& state);
