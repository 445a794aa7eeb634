#pragma once
// CTestWindowServices: a window without a display for tests. It records what
// the view asks of its window (invalidations, timers, cursors, messages,
// menus, overlays), answers context menus and dialogs with preset results,
// and reports a fixed client size. No GL context: CreateGLContext fails
// unless a test says otherwise, so the view's GL calls are never reached.
#include "view/ViewDialogs.h"
#include "view/WindowServices.h"

#include <map>
#include <string>
#include <vector>

class CTestWindowServices : public IWindowServices {
public:
    struct TimerCall {
        UINT Id = 0;
        UINT PeriodMs = 0; // 0 for KillTimer
        bool Set = false;
    };
    struct Message {
        std::string Text;
        std::string Caption;
        unsigned Type = 0;
    };

    CSize Size{800, 600};
    int Invalidations = 0;
    int ErasingInvalidations = 0;
    std::vector<TimerCall> TimerCalls;
    std::map<UINT, UINT> ActiveTimers; // id -> period
    int TickDrops = 0;
    std::vector<UINT> Cursors;
    std::vector<std::vector<CMenuItem>> Menus;
    std::vector<CPoint> MenuPoints;
    UINT MenuAnswer = 0;
    std::vector<Message> Messages;
    int MessageAnswer = 1; // IDOK
    std::vector<CGLSurfaceRequest> ContextRequests;
    bool ContextResult = false;
    int MakeCurrentCalls = 0;
    int Swaps = 0;
    std::vector<std::vector<COverlayItem>> Overlays;
    // Dialogs: when set, the dialog "returns OK" with these values.
    bool CameraDialogOk = false;
    CCameraDialogData CameraDialogAnswer;
    bool RotateDialogOk = false;
    CRotateFlyParam RotateDialogAnswer;
    int CameraDialogCalls = 0;
    int RotateDialogCalls = 0;
    // Colour chooser: when set, "OK" with ColorAnswer.
    bool ColorOk = false;
    COLORREF ColorAnswer = 0;
    std::vector<COLORREF> ColorPreselected;

    CSize ClientSize() const override { return Size; }
    void Invalidate(bool erase) override {
        ++Invalidations;
        if (erase) {
            ++ErasingInvalidations;
        }
    }
    bool SetTimer(UINT id, UINT periodMs) override {
        TimerCalls.push_back({id, periodMs, true});
        ActiveTimers[id] = periodMs;
        return true;
    }
    void KillTimer(UINT id) override {
        TimerCalls.push_back({id, 0, false});
        ActiveTimers.erase(id);
    }
    void DropQueuedTimerTicks() override { ++TickDrops; }
    void SetCursor(UINT cursorId) override { Cursors.push_back(cursorId); }
    UINT TrackContextMenu(const std::vector<CMenuItem>& menu, CPoint point) override {
        Menus.push_back(menu);
        MenuPoints.push_back(point);
        return MenuAnswer;
    }
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        Messages.push_back({text, caption, type});
        return MessageAnswer;
    }
    bool CreateGLContext(const CGLSurfaceRequest& request, CGLSurfaceInfo& info) override {
        ContextRequests.push_back(request);
        info = CGLSurfaceInfo{};
        return ContextResult;
    }
    bool MakeCurrent() override {
        ++MakeCurrentCalls;
        return ContextResult;
    }
    void SwapBuffers() override { ++Swaps; }
    void DrawOverlay(const std::vector<COverlayItem>& items) override { Overlays.push_back(items); }
    bool RunCameraDialog(CCameraDialogData& data) override {
        ++CameraDialogCalls;
        if (CameraDialogOk) {
            data = CameraDialogAnswer;
        }
        return CameraDialogOk;
    }
    bool RunRotateDialog(CRotateFlyParam& data) override {
        ++RotateDialogCalls;
        if (RotateDialogOk) {
            data = RotateDialogAnswer;
            data.Accepted = true;
        }
        return RotateDialogOk;
    }

    bool ChooseColor(COLORREF& color) override {
        ColorPreselected.push_back(color);
        if (ColorOk) {
            color = ColorAnswer;
        }
        return ColorOk;
    }

    bool TimerRunning(UINT id) const { return ActiveTimers.count(id) != 0; }
    void ClearRecords() {
        Invalidations = ErasingInvalidations = TickDrops = Swaps = 0;
        TimerCalls.clear();
        Cursors.clear();
        Menus.clear();
        MenuPoints.clear();
        Messages.clear();
        Overlays.clear();
    }
};
