// Mouse, wheel and keyboard navigation, escape, timers, the two animations and
// the camera flight.
#include "view/GrfView.h"

#include "entry/DIDidiVOEntry.h"

#include <cmath>
#include <cstdlib>

// Input events and timer ticks become changes of the camera fields and scene angles, which the
// next repaint shows. The button handlers store flags and points; OnMouseMove turns them into
// drags, while OnTimer reads the same flags and m_LastPoint for edge navigation. Many steps change
// a camera field and shift m_ViewMatrix by the opposite amount, so the two must be edited
// together. Wheel zoom runs on its own timer over several ticks. Rotation and flight exclude each
// other: starting one stops the other, and Escape stops either.
bool CGrfView::AnimationRunning() const {
    return State().PlayRotate() || State().PlayFly();
}

// ---- mouse ----

void CGrfView::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // A press can become an element click only outside zoom mode, with no animation running and
    // the right button up. OnMouseMove and OnRButtonDown may still withdraw the candidate before
    // the release.
    m_bClickCandidate = !State().Zoom() && !AnimationRunning() && m_dwRightNav == 0;
    m_ClickPoint = point;
    // The button flag is kept during an animation as well, so edge
    // navigation on the animation's ticks follows the buttons.
    m_dwLeftNav = 1;
    m_LastPoint = point;
    if (!State().Zoom()) {
        // Also during an animation: the flag is kept then, and a drag that
        // goes on after the animation stops starts from here.
        m_nDragX = point.x;
        m_nDragY = point.y;
    }
    if (AnimationRunning() || !State().Zoom()) {
        return;
    }
    // The zoom window takes two presses, not a held drag: the first fixes the start corner, the
    // second closes the window at its own point. Releasing the button in between leaves the
    // dragging state on.
    if (!m_Tools.Dragging()) {
        m_Tools.SetDragging(true);
        m_Tools.SetStartPoint(point);
        m_Tools.SetCurrentPoint(point);
        return;
    }
    m_Tools.SetDragging(false);
    const CPoint start = m_Tools.StartPoint();
    SetZoomWindow(start.x, start.y, point.x, point.y);
    State().SetAll(false);
    m_Selecting.Rect = CGLRect3D{};
    Invalidate(false);
}

void CGrfView::OnLButtonUp(UINT /*flags*/, CPoint point) {
    m_dwLeftNav = 0;
    // The slop applies to each axis separately. A drag that left it and came back is no click
    // either, because OnMouseMove has already cleared the candidate.
    const bool click = m_bClickCandidate && std::abs(point.x - m_ClickPoint.x) <= kClickSlop &&
                       std::abs(point.y - m_ClickPoint.y) <= kClickSlop;
    m_bClickCandidate = false;
    if (click && !State().Zoom() && !AnimationRunning()) {
        OnElementClick(point);
    }
}

void CGrfView::OnRButtonDown(UINT /*flags*/, CPoint point) {
    if (!HasEntry()) {
        return;
    }
    m_LastPoint = point;
    m_dwRightNav = 1;
    m_bClickCandidate = false; // both buttons: the camera moves
    if (State().Zoom()) {
        m_Tools.SetDragging(false);
    }
    // With the left button already held, the pair moves the camera in OnMouseMove, so both flags
    // stay set and no menu opens.
    if (m_dwLeftNav != 0) {
        return;
    }
    if (AnimationRunning()) {
        return;
    }
    m_dwPlusMinus = 0;
    ShowViewContextMenu(point);
    // Once the menu call returns, no button counts as held. A flag left set would make the next
    // timer tick or mouse move navigate.
    m_dwLeftNav = 0;
    m_dwRightNav = 0;
    m_bContextMenuOpen = false;
}

void CGrfView::OnRButtonUp(UINT /*flags*/, CPoint /*point*/) {
    m_dwRightNav = 0;
    if (m_pServices != nullptr) {
        m_pServices->KillTimer(3);
    }
}

void CGrfView::OnMouseMove(UINT flags, CPoint point) {
    if (m_bClickCandidate && (std::abs(point.x - m_ClickPoint.x) > kClickSlop ||
                              std::abs(point.y - m_ClickPoint.y) > kClickSlop)) {
        m_bClickCandidate = false; // a drag, not a click
    }
    if (AnimationRunning()) {
        // No navigation, but the points follow the pointer so that nothing
        // jumps when the animation stops under a held button.
        m_LastPoint = point;
        m_nDragX = point.x;
        m_nDragY = point.y;
        return;
    }
    // The test is for equality, so a middle drag with another button or with Shift or Ctrl held
    // does not pan. The first such move only records its point, otherwise the view would jump by
    // the distance from an old one.
    if (flags == MK_MBUTTON) {
        if (!m_bMiddlePan) {
            m_bMiddlePan = true;
            m_MiddlePoint = point;
            return;
        }
        const LONG dx = m_MiddlePoint.x - point.x;
        const LONG dy = m_MiddlePoint.y - point.y;
        if (dx != 0) {
            // Differences are old minus new. Ten pixels to the right give dx = -10, and with
            // m_fHorStep = 1 t is -0.45: m_fPanX falls by 0.45 and the matrix shifts by +0.45.
            const float t = m_fHorStep * 0.045f * static_cast<float>(dx);
            m_fPanX += t;
            m_ViewMatrix.Translate(-t, 0.0, 0.0);
        }
        if (dy != 0) {
            const float t = m_fVertStep * 0.0125f * static_cast<float>(dy);
            m_fPanY -= t;
            m_ViewMatrix.Translate(0.0, t, 0.0);
        }
        m_MiddlePoint = point;
        Invalidate(false);
        return;
    }
    m_bMiddlePan = false;
    if (State().Zoom()) {
        if (m_Tools.Dragging()) {
            // The frame is refreshed first: the last frame drawn may be older
            // than the window's size or the scene.
            ComputeOrthographic(m_nWidth, m_nHeight);
            m_Tools.OnMouseMoveOrthoGL(m_Ortho, m_Selecting, point, m_nWidth, m_nHeight);
            m_Selecting.Rect.zmax = -0.95 * m_Ortho.Near;
            Invalidate(false);
        }
    } else if (m_dwLeftNav != 0 && m_dwRightNav != 0) {
        // With both buttons held, vertical movement changes the distance. Ten pixels down give a
        // factor of 7.5, so m_fDistance grows by 7.5 times m_fZoomStep.
        SetNewPosition(0.0, 0.75 * (point.y - m_LastPoint.y));
        Invalidate(false);
    } else if (m_dwMouseRotation != 0 && m_dwLeftNav != 0) {
        // Half a degree per pixel: 40 pixels to the right turn the scene by 20 degrees. The drag
        // point moves along below, so each event adds only its own part.
        const double turn = 0.5 * (point.x - m_nDragX);
        if (ProgramType() == PRG_YDO) {
            m_dSceneAngleY += turn;
        } else {
            m_dSceneAngleZ += turn;
        }
        m_dSceneAngleX += 0.5 * (point.y - m_nDragY);
        m_nDragX = point.x;
        m_nDragY = point.y;
        Invalidate(false);
    }
    // Edge navigation works from this point on later ticks, even when the pointer rests.
    m_LastPoint = point;
}

bool CGrfView::OnSetCursor() {
    if (m_pServices == nullptr) {
        return false;
    }
    // The background colour as a percentage of 0xFFFFFF, taken as one number: 0x808080 gives about
    // 50.2 and selects the dark variant, white gives 100 and selects the light one.
    const double brightness = static_cast<double>(m_BkColor) / 16777215.0 * 100.0;
    UINT cursor = kCursorArrow;
    if (State().Zoom() && m_Tools.Dragging()) {
        cursor = brightness < 75.0 ? kCursorDragDark : kCursorDragLight;
    } else if (State().Zoom() && !m_bContextMenuOpen) {
        cursor = brightness < 75.0 ? kCursorZoomDark : kCursorZoomLight;
    }
    m_pServices->SetCursor(cursor);
    return true;
}

// ---- edge navigation ----

int CGrfView::HorNavigate() {
    // Only the fields change here and no repaint is requested; while an animation runs, its own
    // step in the same tick requests one.
    SetStepRotate(CGrfViewTools::ChkDirection(m_LastPoint, m_nWidth, m_nHeight));
    return 1;
}

int CGrfView::VertNavigate() {
    // A direction other than 0, 1 or 2 counts as the last side here, whereas SetStepRotate ignores
    // values outside 0 to 3.
    switch (CGrfViewTools::ChkDirection(m_LastPoint, m_nWidth, m_nHeight)) {
    case 0:
        m_fPanX -= m_fHorStep;
        break;
    case 1:
        m_fPanY += m_fVertStep;
        break;
    case 2:
        m_fPanX += m_fHorStep;
        break;
    default:
        m_fPanY -= m_fVertStep;
        break;
    }
    Invalidate(false);
    return 1;
}

void CGrfView::SetStepRotate(int direction) {
    switch (direction) {
    case 0:
        m_fYaw += m_fYawStep;
        break;
    case 1:
        m_fDistance -= m_fZoomStep;
        break;
    case 2:
        m_fYaw -= m_fYawStep;
        break;
    case 3:
        m_fDistance += m_fZoomStep;
        break;
    default:
        break;
    }
}

int CGrfView::SetStepRotateAll() {
    m_dSceneAngleZ += m_fRollStep * 0.5;
    Invalidate(false);
    return 1;
}

// The factor counts in units of m_fZoomStep, and a negative one brings the camera closer. With a
// step of 0.5, a factor of -2 takes 1 off m_fDistance and shifts the matrix by +1 along z.
bool CGrfView::SetNewPosition(double /*ignored*/, double factor) {
    const double delta = m_fZoomStep * factor;
    m_fDistance = static_cast<float>(m_fDistance + delta);
    m_ViewMatrix.Translate(0.0, 0.0, -delta);
    return true;
}

// Unlike in SetNewPosition, d is the distance itself and is not scaled by m_fZoomStep.
bool CGrfView::OnDisplaceObserver(double d) {
    m_fDistance = static_cast<float>(m_fDistance + d);
    m_ViewMatrix.Translate(0.0, 0.0, -d);
    return true;
}

// ---- wheel ----

bool CGrfView::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/) {
    const CGLRect3D& e = m_SceneExtent;
    // A quarter of the mean side of the scene box, so a notch suits small and large buildings
    // alike: 20 x 10 x 6 gives 36 * 0.25 / 3 = 3.
    double amount = ((e.xmax - e.xmin) + (e.ymax - e.ymin) + (e.zmax - e.zmin)) * 0.25 / 3.0;
    const int direction = delta < 1 ? 1 : 0;
    // A further notch in the same direction adds to the stored amount, 3 becoming 6, and restarts
    // the run; a notch the other way replaces it. Direction 1, also taken for a delta of 0, moves
    // away.
    if (direction == m_Wheel.Direction) {
        amount += m_Wheel.Amount;
    }
    m_Wheel.Amount = amount;
    m_Wheel.Direction = direction;
    m_Wheel.Tick = 0;
    // Only the first notch sets the timer and takes a step at once. Later ones just change the
    // amount and tick that the running timer works with.
    if (!m_Wheel.Running) {
        if (m_pServices != nullptr) {
            m_pServices->SetTimer(kTimerWheelZoom, kTimerWheelZoomMs);
        }
        m_Wheel.Running = true;
        WheelZoomStep();
    }
    return true;
}

void CGrfView::WheelZoomStep() {
    m_Wheel.Tick += 1;
    const int tick = m_Wheel.Tick;
    if (tick < 16) {
        // Fifteen ticks move the camera, slower at both ends and faster in the middle. For an
        // amount of 3 the base step is 0.2: tick 1 moves 0.1, ticks 7 and 8 move 0.25, tick 14
        // moves 0.1 and tick 15 about 0.067. The sum is about 2.77, slightly less than the amount.
        double step = m_Wheel.Amount / 15.0;
        if (tick < 0.75 || tick > 14.25) {
            step *= 1.0 / 3.0;
        } else if (tick < 1.5 || tick > 13.5) {
            step *= 0.5;
        } else if (6 < tick && tick < 9) {
            step *= 1.25;
        }
        if (m_Wheel.Direction == 0) {
            step = -step;
        }
        m_fDistance = static_cast<float>(m_fDistance + step);
        m_ViewMatrix.Translate(0.0, 0.0, -step);
        Invalidate(false);
        return;
    }
    // The sixteenth tick moves nothing: it clears the accumulated amount and ends the timer.
    m_Wheel = CWheelZoomState{};
    if (m_pServices != nullptr) {
        m_pServices->KillTimer(kTimerWheelZoom);
    }
}

// ---- keyboard ----

void CGrfView::OnKeyDown(UINT ch, UINT /*repeat*/, UINT keyData) {
    // Escape comes before the entry check, so an animation can be stopped even without an entry.
    if (OnCheckESC(ch)) {
        return;
    }
    if (!HasEntry()) {
        return;
    }
    // A step of practically zero would leave the arrow keys without effect, so 2 degrees stand in
    // for it. The stored step itself is not changed.
    const float a = std::fabs(m_fPitchStep) <= 1e-6f ? 2.0f : m_fPitchStep;
    const float b = std::fabs(m_fYawStep) <= 1e-6f ? 2.0f : m_fYawStep;
    const float c = std::fabs(m_fRollStep) <= 1e-6f ? 2.0f : m_fRollStep;
    const bool turnAboutY = ProgramType() == PRG_YDO;
    switch (CGrfViewTools::iOnKeysSrv(keyData)) {
    case 0:
        if (turnAboutY) {
            m_dSceneAngleY -= b;
        } else {
            m_dSceneAngleZ -= c;
        }
        break;
    case 1:
    case 7:
        m_dSceneAngleX -= a;
        break;
    case 2:
        if (turnAboutY) {
            m_dSceneAngleY += b;
        } else {
            m_dSceneAngleZ += c;
        }
        break;
    case 3:
    case 6:
        m_dSceneAngleX += a;
        break;
    case 4:
        SetNewPosition(0.0, -2.0);
        break;
    case 5:
        SetNewPosition(0.0, 2.0);
        break;
    case 8:
        m_fPanY += m_fVertStep;
        m_ViewMatrix.Translate(0.0, -m_fVertStep, 0.0);
        break;
    case 9:
        m_fPanY -= m_fVertStep;
        m_ViewMatrix.Translate(0.0, m_fVertStep, 0.0);
        break;
    case 10:
        m_fPanX += m_fHorStep;
        m_ViewMatrix.Translate(-m_fHorStep, 0.0, 0.0);
        break;
    case 11:
        m_fPanX -= m_fHorStep;
        m_ViewMatrix.Translate(m_fHorStep, 0.0, 0.0);
        break;
    default:
        break;
    }
    Invalidate(false);
}

// Returns true for every Escape, even when nothing was running, so OnKeyDown never treats it as a
// navigation key. The held-button flags are dropped too, which ends edge navigation.
bool CGrfView::OnCheckESC(UINT ch) {
    if (ch != VK_ESCAPE) {
        return false;
    }
    if (State().PlayRotate()) {
        State().SetPlayRotate(false);
        if (m_pServices != nullptr) {
            m_pServices->KillTimer(kTimerRotation);
        }
    } else if (State().PlayFly()) {
        State().SetPlayFly(false);
        if (m_pServices != nullptr) {
            m_pServices->KillTimer(kTimerFlight);
        }
    }
    PutBackAnimationSwitches();
    m_bContextMenuOpen = false;
    m_dwLeftNav = 0;
    m_dwRightNav = 0;
    return true;
}

// ---- timers and animations ----

void CGrfView::OnTimer(UINT id) {
    // The wheel timer does nothing but its zoom step. Any other timer drives edge navigation,
    // where the left button takes precedence over the right, and then the active animation.
    if (id == kTimerWheelZoom) {
        WheelZoomStep();
    } else {
        if (m_dwLeftNav != 0) {
            HorNavigate();
        } else if (m_dwRightNav != 0) {
            VertNavigate();
        }
        if (State().PlayRotate()) {
            m_dSceneAngleZ += m_fRollStep * 0.5;
            Invalidate(false);
        } else if (State().PlayFly()) {
            // The switches a step changes are recorded, to be put back when
            // the flight stops.
            const CStateUnit before = State();
            FlyScene();
            m_AnimationSwitches.Step(before, State());
        }
    }
    if (m_pServices != nullptr) {
        m_pServices->DropQueuedTimerTicks();
    }
}

void CGrfView::OnAnimationRotation() {
    // The switch is flipped first, and the branches then act on the new state. Starting must also
    // clear the flight's flag and timer, or its ticks would go on arriving alongside those of the
    // rotation.
    State().SetPlayRotate(!State().PlayRotate());
    if (State().PlayRotate()) {
        if (m_pServices != nullptr) {
            m_pServices->SetTimer(kTimerRotation, kTimerRotationMs);
        }
        if (State().PlayFly()) {
            State().SetPlayFly(false);
            if (m_pServices != nullptr) {
                m_pServices->KillTimer(kTimerFlight);
            }
        }
    } else if (m_pServices != nullptr) {
        m_pServices->KillTimer(kTimerRotation);
    }
    // Needed on starting as well as on stopping, since a start may have just broken off a flight
    // that had changed switches.
    PutBackAnimationSwitches();
}

void CGrfView::OnAnimationCamerafly() {
    State().SetPlayFly(!State().PlayFly());
    if (State().PlayFly()) {
        if (m_pServices != nullptr) {
            m_pServices->SetTimer(kTimerFlight, kTimerFlightMs);
        }
        if (State().PlayRotate()) {
            State().SetPlayRotate(false);
            if (m_pServices != nullptr) {
                m_pServices->KillTimer(kTimerRotation);
            }
        }
    } else if (m_pServices != nullptr) {
        m_pServices->KillTimer(kTimerFlight);
    }
    PutBackAnimationSwitches();
}

// The factor is a share of m_fVertStep; a positive one raises m_fPanY and shifts the matrix down
// by the same amount.
void CGrfView::FlyStepVertical(double factor) {
    const double t = factor * m_fVertStep;
    m_fPanY = static_cast<float>(m_fPanY + t);
    m_ViewMatrix.Translate(0.0, -t, 0.0);
}

int CGrfView::FlyScene() {
    const CGLRect3D& e = m_SceneExtent;
    const double zMid = (e.zmin + e.zmax) * 0.5;
    // Each tick performs one step of the current phase, and m_nFlyPhase carries the place in the
    // sequence to the next tick. The phases run from -1 to 9 and back to -1, so the flight repeats
    // until it is stopped.
    switch (m_nFlyPhase) {
    case -1:
        OnBtnFrontView();
        // A fiftieth of the way to the centre's z: from 110 down to 10 it is 2. The later phases
        // of this round use the same step.
        m_fZoomStep = static_cast<float>((m_fDistance - m_SceneCenter.z) * 0.02);
        m_nFlyPhase = 0;
        break;
    case 0:
        if (m_fDistance > m_SceneCenter.z) {
            // SetNewPosition multiplies by m_fZoomStep again, so the distance falls by its square:
            // a step of 2 takes off 4 per tick.
            SetNewPosition(0.0, -m_fZoomStep);
        } else {
            m_fDistance = static_cast<float>(m_SceneCenter.y);
            m_fPanY = static_cast<float>(zMid);
            m_ViewMatrix.Translate(0.0, m_fVertStep / 5.0, 0.0);
            m_fYaw = static_cast<float>(m_dSceneAngleY);
            m_nFlyPhase = 1;
        }
        break;
    case 1:
        SetStepRotateAll();
        // The turn is measured from m_fRoll, and the limit must be exceeded. At 2 degrees a tick,
        // starting level with m_fRoll, tick 180 reaches exactly 360 and tick 181 ends the phase.
        if (m_dSceneAngleZ - m_fRoll > 360.0) {
            m_nFlyPhase = 2;
        }
        break;
    case 2:
        // Phases 2 to 4 go up past the top of the box, down to its bottom and back to mid-height.
        // Each tick covers a fortieth of m_fVertStep: with a step of 2 that is 0.05, so a height
        // of 10 takes about 200 ticks.
        FlyStepVertical(0.025);
        if (m_fPanY > e.zmax) {
            m_nFlyPhase = 3;
        }
        break;
    case 3:
        FlyStepVertical(-0.025);
        if (m_fPanY <= e.zmin) {
            m_nFlyPhase = 4;
        }
        break;
    case 4:
        FlyStepVertical(0.025);
        if (m_fPanY > zMid) {
            m_nFlyPhase = 5;
            m_fYaw = static_cast<float>(m_dSceneAngleY);
        }
        break;
    case 5:
        SetStepRotateAll();
        if (m_dSceneAngleZ - m_fRoll > 90.0) {
            m_nFlyPhase = 6;
        }
        break;
    case 6:
        SetNewPosition(0.0, m_fZoomStep);
        // The retreat ends at a distance scaled to the width in x: for a box from -10 to 10 the
        // limit is 10 + 5 * 20 = 110.
        if (m_fDistance > std::fabs(e.xmin) + 5.0 * (e.xmax - e.xmin)) {
            m_nFlyPhase = 7;
            m_fYaw = static_cast<float>(m_dSceneAngleY);
            // The first turning step belongs to this same tick, so phase 7 may already hand over
            // to phase 8 here.
            FlyPhase7();
        }
        break;
    case 7:
        FlyPhase7();
        break;
    case 8:
        if (m_fDistance > m_SceneCenter.y) {
            SetNewPosition(0.0, -m_fZoomStep);
        } else {
            m_fDistance = static_cast<float>(m_SceneCenter.y);
            OnBtnPlanView();
            // Read before the fill is switched off and kept in a member, because phase 9 lasts
            // over many ticks. If the flight is stopped meanwhile, the recording in OnTimer covers
            // the switch.
            m_bSavedPltFill = State().PltFill();
            State().SetPltFill(false);
            m_nFlyPhase = 9;
        }
        break;
    case 9:
        if (m_fDistance > m_SceneCenter.z) {
            SetNewPosition(0.0, -m_fZoomStep);
        } else {
            State().SetPltFill(m_bSavedPltFill);
            m_nFlyPhase = -1;
        }
        break;
    default:
        break;
    }
    Invalidate(false);
    return 0;
}

void CGrfView::FlyPhase7() {
    SetStepRotateAll();
    if (m_dSceneAngleZ - m_fRoll > 180.0) {
        m_nFlyPhase = 8;
        OnBtnSideView();
    }
}
