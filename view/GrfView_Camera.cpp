// Standard views, fitting, zoom reset and the zoom window.
#include "view/GrfView.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265359;
// Smallest normal float. FitRadius divides by it when the tangent is close to zero, which gives a
// huge distance without dividing by zero.
constexpr double kFltMin = 1.1754943508222875e-38;

double SinDeg(double deg) {
    return std::sin(deg * kPi / 180.0);
}

// Rejects boxes that would spoil the fit: NaN or infinite limits, values beyond 1e15, and boxes
// whose minimum lies above the maximum. One side longer than 1e-6 is enough, so a flat slab passes
// while a single point does not.
bool IsUsableBox(const CGLRect3D& b) {
    const double v[6] = {b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax};
    for (const double x : v) {
        if (!std::isfinite(x) || std::fabs(x) > 1e15) {
            return false;
        }
    }
    if (b.xmin > b.xmax || b.ymin > b.ymax || b.zmin > b.zmax) {
        return false;
    }
    return b.xmax - b.xmin > 1e-6 || b.ymax - b.ymin > 1e-6 || b.zmax - b.zmin > 1e-6;
}

// The eight corners of the box in eye coordinates of the matrix m.
std::array<std::array<double, 3>, 8> EyeCorners(const CViewMatrix& m, const CGLRect3D& b) {
    // The three low bits of i choose maximum or minimum for x, y and z. For example i = 5 (binary
    // 101) gives xmax, ymin, zmax.
    std::array<std::array<double, 3>, 8> out{};
    for (int i = 0; i < 8; ++i) {
        double e[4];
        m.Transform((i & 1) != 0 ? b.xmax : b.xmin, (i & 2) != 0 ? b.ymax : b.ymin,
                    (i & 4) != 0 ? b.zmax : b.zmin, e);
        out[static_cast<std::size_t>(i)] = {e[0], e[1], e[2]};
    }
    return out;
}

} // namespace

// SetAll(true) makes the next SetZoomWindow measure against the whole window again instead of the
// last zoom rectangle. SetInputActiv(false) ends the input that OnBntZoom began. The switches are
// set before SetMatrixModeEx, so it runs with the zoom already off.
void CGrfView::ZoomReset() {
    State().SetZoom(false);
    State().SetAll(true);
    m_dZoomFactor = 1.0;
    m_Tools.SetInputActiv(false);
    SetMatrixModeEx(m_nWidth, m_nHeight);
    Invalidate(true);
}

// Sets all five view switches at once, so a view that passes a single true leaves no other one on.
// RestartView later reads these switches to find the view to apply again.
void CGrfView::SetViewSwitches(bool start, bool top, bool side, bool front, bool bottom) {
    State().SetStartView(start);
    State().SetTopView(top);
    State().SetSideView(side);
    State().SetFrontView(front);
    State().SetBottomView(bottom);
}

// Picks the half extent that is larger in relation to its window side, then turns it into a
// distance. With ha = 10, hb = 6 and a window of 800 x 400, the ratios are 0.0125 and 0.015, so hb
// decides although it is shorter. With a window side of 0 the larger half extent is taken. The
// result is a starting value; FitSceneIntoFrustum moves further back where corners still stick
// out.
double CGrfView::FitRadius(double ha, double hb) const {
    double r = std::max(ha, hb);
    if (m_nWidth != 0 && m_nHeight != 0) {
        r = (ha / m_nWidth > hb / m_nHeight) ? ha : hb;
    }
    const double t = std::tan(m_fFov * kPi / 180.0);
    return std::fabs(t) <= 1e-6 ? r / kFltMin : r / t;
}

// Resets zoom, turning and pan and derives m_fDistance from the extents in x and z, plus half the
// depth in y. The view matrix stays as it is: callers load it afterwards, by LoadCamera or with a
// translation of their own. Without an entry nothing changes.
void CGrfView::SetBeginPosition() {
    if (!HasEntry()) {
        return;
    }
    m_dZoomFactor = 1.0;
    State().SetZoom(false);
    State().SetAll(true);
    m_fYaw = m_fPitch = m_fRoll = 0.0f;
    const CGLRect3D w = WidenedExtent();
    const double hx = (w.xmax - w.xmin) / 2.0;
    const double hy = (w.ymax - w.ymin) / 2.0;
    const double hz = (w.zmax - w.zmin) / 2.0;
    const double r = FitRadius(hx, hz);
    m_fPanX = m_fPanY = 0.0f;
    // With r = 10 and hy = 4 the distance is 24. PRG_HX3 makes it 36 and PRG_YDO 32.4.
    m_fDistance = static_cast<float>(2.0 * r + hy);
    const long prg = ProgramType();
    if (prg == PRG_HX3) {
        m_fDistance *= 1.5f;
    } else if (prg == PRG_YDO) {
        m_fDistance *= 1.35f;
    }
    CenterPointOfScene(m_SceneCenter);
}

// Builds the matrix from m_fDistance alone, so the distance must be final before this call, and
// extra shifts or tilts of a view must come after it, or LoadIdentity wipes them out.
void CGrfView::LoadCamera() {
    m_ViewMatrix.LoadIdentity();
    m_ViewMatrix.Translate(0.0, 0.0, -m_fDistance);
}

CViewMatrix CGrfView::SceneToEye() const {
    // As DrawSystem places the scene: live matrix, scene angles about x, z
    // and y, minus the scene centre.
    CViewMatrix m = m_ViewMatrix;
    m.Rotate(m_dSceneAngleX, 1.0, 0.0, 0.0);
    m.Rotate(m_dSceneAngleZ, 0.0, 0.0, 1.0);
    m.Rotate(m_dSceneAngleY, 0.0, 1.0, 0.0);
    m.Translate(-m_SceneCenter.x, -m_SceneCenter.y, -m_SceneCenter.z);
    return m;
}

CGLRect3D CGrfView::FitExtent() const {
    CGLRect3D box = WidenedExtent();
    // Without an entry a member mode takes the other branch, as the reach is read from the entry.
    if ((ColumnMemberMode() || FrameMemberMode()) && m_pEntryData != nullptr) {
        // A member's box holds its axes and little of its sections and
        // supports; the painter says how far it draws beyond.
        const double g = m_Renderer.MemberDrawReach(*m_pEntryData);
        box.xmin -= g;
        box.ymin -= g;
        box.zmin -= g;
        box.xmax += g;
        box.ymax += g;
        box.zmax += g;
    } else {
        // The support symbols of a building reach below and beside its box.
        const CGLDrawDataEx* model = m_Renderer.getBuildDataEx();
        if (State().Support() && model != nullptr && m_Renderer.SupportSize() > 0.0) {
            const double g = CBuildDrawGL::SupportSymbolReach(m_Renderer.SupportSize());
            auto grow = [&](const CGLPoint3D& p) {
                // One infinite coordinate would stretch the box without limit, and IsUsableBox
                // would then refuse the whole fit.
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                    return;
                box.xmin = std::min(box.xmin, p.x - g);
                box.xmax = std::max(box.xmax, p.x + g);
                box.ymin = std::min(box.ymin, p.y - g);
                box.ymax = std::max(box.ymax, p.y + g);
                box.zmin = std::min(box.zmin, p.z - g);
                box.zmax = std::max(box.zmax, p.z + g);
            };
            for (const CGLSupport& support : model->VecSupports()) {
                grow(support.Pt1());
                if (support.Ctrl() != 0)
                    grow(support.Pt2()); // a two-point support
            }
        }
    }
    if (!(ColumnMemberMode() || FrameMemberMode()) && State().SpotElevation()) {
        // The level marks stand beside the building with their labels.
        const CGLRect3D& l = m_Renderer.SpotElevation().LabelBorder();
        // A border with a minimum above its maximum holds no area and is left out; merging it
        // would pull the box towards meaningless limits.
        if (l.xmin <= l.xmax && l.ymin <= l.ymax && l.zmin <= l.zmax) {
            box.xmin = std::min(box.xmin, l.xmin);
            box.xmax = std::max(box.xmax, l.xmax);
            box.ymin = std::min(box.ymin, l.ymin);
            box.ymax = std::max(box.ymax, l.ymax);
            box.zmin = std::min(box.zmin, l.zmin);
            box.zmax = std::max(box.zmax, l.zmax);
        }
    }
    return box;
}

// Returns how far the camera must move back along its line of sight until every corner of
// FitExtent is inside the picture. The value is 0 when all corners fit already, and also when the
// box or the field angle cannot be used. It reads the live matrix and the scene angles, so both
// must be set before.
double CGrfView::RetreatToFit() const {
    const CGLRect3D box = FitExtent();
    const double ty = std::tan(m_fFov * kPi / 360.0);
    if (!IsUsableBox(box) || !std::isfinite(ty) || ty <= 1e-6) {
        return 0.0;
    }
    const double w = m_nWidth < 1 ? 1.0 : m_nWidth;
    const double h = m_nHeight < 1 ? 1.0 : m_nHeight;
    // The usable half height per unit of depth is reduced to the share kFitShare, which leaves a
    // margin at the window edge. The half width follows from the window's aspect ratio.
    const double sy = kFitShare * ty;
    const double sx = sy * w / h;
    // The camera looks along -z. A corner (x, y, z) lies inside the shrunken
    // frustum when its depth -z is at least |x| / sx, |y| / sy and the near
    // plane; moving back by d adds d to every depth.
    double need = 0.0;
    double reach = 0.0; // the largest |x| / sx, |y| / sy of the corners
    for (const auto& e : EyeCorners(SceneToEye(), box)) {
        // With sx = 0.5 a corner at x = 10, z = -15 needs depth 20 but has 15, so its term is 20 -
        // 15 = 5, the missing distance.
        need = std::max({need, std::fabs(e[0]) / sx + e[2], std::fabs(e[1]) / sy + e[2], m_dNear + e[2]});
        reach = std::max({reach, std::fabs(e[0]) / sx, std::fabs(e[1]) / sy});
    }
    if (m_bParallel) {
        // The parallel lens shows at every depth what the perspective shows
        // at the scene centre's: the corners have to fit there as well.
        need = std::max(need, reach + m_ViewMatrix.At(2, 3));
    }
    return std::isfinite(need) ? need : 0.0;
}

// Last step of a standard view: the matrix, the scene angles and the scene centre must be set
// already. Returns true only if the camera was moved. The distance, the matrix and, where
// necessary, the far plane are changed together.
bool CGrfView::FitSceneIntoFrustum() {
    if (!HasEntry()) {
        return false; // no fitting took place either
    }
    const double need = RetreatToFit();
    if (need <= 0.0) {
        if (m_bParallel) {
            RefreshProjection(); // the lens of the new camera
        }
        return false;
    }
    const float before = m_fDistance;
    const double wanted = static_cast<double>(before) + need;
    m_fDistance = static_cast<float>(wanted);
    // Rounding to float may fall short of the wanted distance and leave a corner outside. 20.3,
    // for instance, becomes about 20.2999992, so the next float above, about 20.3000011, is taken.
    if (m_fDistance < wanted) {
        m_fDistance = std::nextafter(m_fDistance, std::numeric_limits<float>::max());
    }
    // The shift the float distance really took, so a loaded camera stays the
    // translation by minus the distance.
    CViewMatrix back;
    back.Translate(0.0, 0.0, -(static_cast<double>(m_fDistance) - before));
    // The shift stands to the left of the old matrix, so it acts along the line of sight even if
    // that matrix already holds a tilt, as in the PRG_ZEPA start view. Appending it to
    // m_ViewMatrix would move along the tilted axes.
    back.Multiply(m_ViewMatrix);
    m_ViewMatrix = back;

    double deepest = 0.0;
    for (const auto& e : EyeCorners(SceneToEye(), FitExtent())) {
        deepest = std::max(deepest, -e[2]);
    }
    // Moving back pushes the far corners deeper, and the far plane would cut them off. It is set 1
    // % plus 0.1 behind the deepest corner: depth 200 gives 202.1. It is only ever raised here,
    // not lowered.
    if (deepest * 1.01 > m_dFar) {
        m_dFar = deepest * 1.01 + 0.1;
        SetMatrixModeEx(m_nWidth, m_nHeight);
    } else if (m_bParallel) {
        RefreshProjection();
    }
    return true;
}

// The usual order of a view: leave the zoom, set the switches, derive the distance, load the
// matrix, set the scene angles, fit. The fit has to be last because it works on the matrix and the
// angles. The turn of -90 about x points the scene's z axis up and its y axis away from the
// viewer.
void CGrfView::OnBtnFrontView() {
    // Must come before SetBeginPosition, which clears the zoom switch itself but neither ends the
    // rectangle input nor calls SetMatrixModeEx.
    if (State().Zoom()) {
        ZoomReset();
    }
    SetViewSwitches(false, false, false, true, false);
    SetBeginPosition();
    LoadCamera();
    m_dSceneAngleX = -90.0;
    m_dSceneAngleY = 0.0;
    m_dSceneAngleZ = 0.0;
    FitSceneIntoFrustum();
    Invalidate(false);
}

void CGrfView::OnBtnSideView() {
    if (!HasEntry()) {
        return;
    }
    if (State().Zoom()) {
        ZoomReset();
    }
    SetViewSwitches(false, false, true, false, false);
    SetBeginPosition();
    const CGLRect3D w = WidenedExtent();
    const double hx = (w.xmax - w.xmin) / 2.0;
    const double hz = (w.zmax - w.zmin) / 2.0;
    m_ViewMatrix.LoadIdentity();
    // This view has its own distance, written straight into the matrix. With a fit radius of 10
    // and hz = 5 it is 26.
    m_ViewMatrix.Translate(0.0, 0.0, -(2.1 * FitRadius(hx, hz) + hz));
    m_dSceneAngleX = -90.0;
    m_dSceneAngleY = 0.0;
    // Together with the turn about x this puts the scene's y axis to the right and its x axis
    // towards the viewer.
    m_dSceneAngleZ = -90.0;
    FitSceneIntoFrustum();
    Invalidate(false);
}

void CGrfView::OnBtnPlanView() {
    if (State().Zoom()) {
        ZoomReset();
    }
    SetPlanView();
}

// With all scene angles at 0 the camera looks down the z axis, so x and y span the picture and hz
// is the depth added to the distance. RestartView calls this directly, OnBtnPlanView after leaving
// the zoom.
void CGrfView::SetPlanView() {
    SetViewSwitches(false, true, false, false, false);
    SetBeginPosition();
    const CGLRect3D w = WidenedExtent();
    const double hx = (w.xmax - w.xmin) / 2.0;
    const double hy = (w.ymax - w.ymin) / 2.0;
    const double hz = (w.zmax - w.zmin) / 2.0;
    m_ViewMatrix.LoadIdentity();
    m_ViewMatrix.Translate(0.0, 0.0, -(2.5 * FitRadius(hx, hy) + hz));
    m_nViewKind = 1;
    m_dSceneAngleX = m_dSceneAngleY = m_dSceneAngleZ = 0.0;
    FitSceneIntoFrustum();
    Invalidate(false);
}

void CGrfView::OnStartIsometryView() {
    if (State().Zoom()) {
        ZoomReset();
    }
    SetViewSwitches(true, false, false, false, false);
    SetBeginPosition();
    const CGLRect3D w = WidenedExtent();
    const double hy = (w.ymax - w.ymin) / 2.0;
    const double hz = (w.zmax - w.zmin) / 2.0;
    LoadCamera();
    // Shifts the tilted scene a little right and up, in proportion to its size. With hy = hz = 10
    // that is about 1.08 and 3.42. It must follow LoadCamera, which starts from the identity.
    m_ViewMatrix.Translate(SinDeg(12.5) * hy * 0.5, 0.0, 0.0);
    m_ViewMatrix.Translate(0.0, SinDeg(20.0) * hz, 0.0);
    m_nViewKind = 0;
    // 20 degrees less than the -90 of the front view, so the scene is seen slightly from above.
    m_dSceneAngleX = -70.0;
    m_dSceneAngleY = 0.0;
    m_dSceneAngleZ = 25.0;
    FitSceneIntoFrustum();
    Invalidate(false);
}

void CGrfView::OnBtnStartView() {
    if (!HasEntry()) {
        return;
    }
    const long prg = ProgramType();
    // These two programs start with the isometric view, which does its own zoom reset and fit.
    if (prg == PRG_VENTRA || prg == PRG_GAR) {
        m_bStartViewPending = false;
        OnStartIsometryView();
        return;
    }
    if (State().Zoom()) {
        ZoomReset();
    }
    SetViewSwitches(true, false, false, false, false);
    SetBeginPosition();
    LoadCamera();
    m_nViewKind = 0;
    m_dSceneAngleX = -90.0;
    m_dSceneAngleZ = 0.0;
    if (prg == PRG_ZEPA) {
        m_dSceneAngleY = 0.0;
        const double ex = 0.05 * (m_SceneExtent.xmax - m_SceneExtent.xmin);
        const double ez = 0.05 * (m_SceneExtent.zmax - m_SceneExtent.zmin);
        // Long, low scenes are shown at an angle. Extents of 100, 10 and 10 give ex = 5 and ey =
        // ez = 0.5; 5 exceeds 2.25, so the scene comes 24.5 closer and 17.5 to the right. The fit
        // below then moves back as far as necessary.
        if (ex > 4.5 * ez) {
            const double ey = 0.05 * (m_SceneExtent.ymax - m_SceneExtent.ymin);
            m_ViewMatrix.Translate(0.0, 0.0, (ey + ez) * 7.5 + (ex - 2.0 * ez) * 4.25);
            m_dSceneAngleZ = 62.0;
            m_ViewMatrix.Translate(3.5 * ex, 0.0, 0.0);
            m_ViewMatrix.Translate(0.0, 2.5 * m_fHorStep, 0.0);
            m_ViewMatrix.Rotate(20.0, 1.0, 0.0, 0.0);
        }
    } else if (prg == PRG_HX3) {
        m_dSceneAngleZ = 45.0;
    }
    FitSceneIntoFrustum();
    Invalidate(false);
}

void CGrfView::OnBtnUnderfaceView() {
    if (!HasEntry()) {
        return;
    }
    if (State().Zoom()) {
        ZoomReset();
    }
    SetViewSwitches(false, false, false, false, true);
    SetBeginPosition();
    if (ProgramType() == PRG_HX3) {
        // SetBeginPosition has already multiplied by 1.5 for this program, so the two factors
        // leave 0.825 of the plain distance. It must be changed before LoadCamera reads it.
        m_fDistance *= 0.55f;
    }
    LoadCamera();
    m_nViewKind = 0;
    m_dSceneAngleX = 180.0;
    m_dSceneAngleY = 0.0;
    FitSceneIntoFrustum();
    Invalidate(false);
}

// Unlike SetPlanView this keeps the scene angles and the FrontView switch and uses the distance
// from SetBeginPosition.
void CGrfView::SetDraufsicht() {
    State().SetTopView(true);
    State().SetStartView(false);
    State().SetSideView(false);
    State().SetBottomView(false);
    SetBeginPosition();
    LoadCamera();
    m_nViewKind = 1;
    FitSceneIntoFrustum();
    Invalidate(false);
}

// Sets only the switches, the view kind and the scene angles; camera distance and matrix stay as
// they are. Kind 2 gets no extra turn in CommonRotate.
void CGrfView::SetSeitenansicht() {
    State().SetSideView(true);
    State().SetStartView(false);
    State().SetTopView(false);
    State().SetBottomView(false);
    m_nViewKind = 2;
    m_dSceneAngleX = m_dSceneAngleY = m_dSceneAngleZ = 0.0;
    Invalidate(false);
}

// Clears each switch and its timer, then puts back the display switches kept in
// m_AnimationSwitches. Without services the switches are still cleared. With nothing running, the
// restoring step still takes place.
void CGrfView::StopAnimations() {
    if (State().PlayRotate()) {
        State().SetPlayRotate(false);
        if (m_pServices != nullptr) {
            m_pServices->KillTimer(kTimerRotation);
        }
    }
    if (State().PlayFly()) {
        State().SetPlayFly(false);
        if (m_pServices != nullptr) {
            m_pServices->KillTimer(kTimerFlight);
        }
    }
    PutBackAnimationSwitches();
}

void CGrfView::PutBackAnimationSwitches() {
    if (m_AnimationSwitches.Empty())
        return;
    m_AnimationSwitches.PutBack(State());
    Invalidate(false);
}

// Ends the animations only; the camera stays where the animation left it.
void CGrfView::OnViewReset() {
    StopAnimations();
}

void CGrfView::OnAnsichtDraufsicht() {
    // Stopped first, so the switches put back there cannot overwrite those the view is about to
    // set.
    StopAnimations();
    SetDraufsicht();
}

void CGrfView::OnAnsichtSeitenansicht() {
    StopAnimations();
    SetSeitenansicht();
}

void CGrfView::RestartView() {
    // Each switch is read when its turn comes: the view applied first sets
    // the switches to its own pattern, so a switch left on from an earlier
    // view (the plan and side views by view kind keep FrontView) does not
    // replace the view that was shown.
    if (State().StartView()) {
        OnBtnStartView();
    }
    if (State().TopView()) {
        SetPlanView();
    }
    if (State().SideView()) {
        OnBtnSideView();
    }
    if (State().FrontView()) {
        OnBtnFrontView();
    }
    if (State().BottomView()) {
        OnBtnUnderfaceView();
    }
}

// Multiplies onto the live matrix, so each call adds to the last one unless the matrix is loaded
// afresh in between. The view kind adds its fixed turn after pitch, yaw and roll: one for kind 0,
// two for kind 1, none for other kinds.
void CGrfView::CommonRotate() {
    m_ViewMatrix.Rotate(m_fPitch, 1.0, 0.0, 0.0);
    m_ViewMatrix.Rotate(m_fYaw, 0.0, 1.0, 0.0);
    m_ViewMatrix.Rotate(m_fRoll, 0.0, 0.0, 1.0);
    if (m_nViewKind == 0) {
        m_ViewMatrix.Rotate(-90.0, 1.0, 0.0, 0.0);
    } else if (m_nViewKind == 1) {
        m_ViewMatrix.Rotate(-90.0, 1.0, 0.0, 0.0);
        m_ViewMatrix.Rotate(-90.0, 0.0, 0.0, 1.0);
    }
}

// ---- zoom ----

void CGrfView::OnBntZoom() {
    State().SetZoom(true);
    m_Tools.SetInputActiv(true);
    State().SetSelect(false);
    Invalidate(false);
}

void CGrfView::SetAll() {
    if (State().Zoom()) {
        ZoomReset();
    }
}

// Builds the projection for a rectangle in window pixels. The corners are stored as given, before
// they are swapped into order, so m_LastZoomRect keeps the direction in which they were passed.
void CGrfView::SetZoomWindow(LONG left, LONG top, LONG right, LONG bottom) {
    m_LastZoomRect[0] = left;
    m_LastZoomRect[1] = top;
    m_LastZoomRect[2] = right;
    m_LastZoomRect[3] = bottom;
    m_Projection.LoadIdentity();
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    CGLRect3D sel;
    sel.xmin = left;
    sel.xmax = right;
    sel.ymin = top;
    sel.ymax = bottom;
    CGLRect3D frame;
    frame.xmax = m_nWidth;
    frame.ymax = m_nHeight;
    // When already zoomed in, the new rectangle is measured against the last one instead of the
    // whole window.
    if (!State().All()) {
        frame = m_ZoomRect;
    }
    const int w = m_nWidth < 1 ? 1 : m_nWidth;
    const int h = m_nHeight < 1 ? 1 : m_nHeight;
    // A result of 0 means no zoom rectangle is taken over: the stored zoom values stay and the
    // projection becomes the plain lens.
    if (CGrfViewTools::RectToRectAdjusting(frame, sel, m_dZoomFactor) != 0) {
        m_dZoomCx = (sel.xmin + sel.xmax) * 0.5;
        m_dZoomCy = (sel.ymin + sel.ymax) * 0.5;
        m_dZoomCz = 0.0;
        m_dZoomW = sel.xmax - sel.xmin;
        m_dZoomH = sel.ymax - sel.ymin;
        // Window rows count from the top, the projection's from the bottom, hence the flip. A
        // selection of 200..400 by 100..250 in a window of 800 x 600 has its centre at (300, 175),
        // passed as (300, 425), with size 200 x 150. The pick matrix must come before the lens, as
        // it enlarges the lens's result.
        m_Projection.PickMatrix(m_dZoomCx, m_nHeight - m_dZoomCy, m_dZoomW, m_dZoomH, 0.0, 0.0, w, h);
        m_ZoomRect = sel;
    }
    m_Projection.Multiply(Lens(static_cast<double>(w) / h, m_ViewMatrix));
    ApplyProjection();
}

// Applies the stored zoom centre and size again with a lens for the current view matrix, without
// touching m_ZoomRect or the zoom factor.
void CGrfView::RepeatZoomWindow() {
    const int w = m_nWidth < 1 ? 1 : m_nWidth;
    const int h = m_nHeight < 1 ? 1 : m_nHeight;
    m_Projection.LoadIdentity();
    m_Projection.PickMatrix(m_dZoomCx, h - m_dZoomCy, m_dZoomW, m_dZoomH, 0.0, 0.0, w, h);
    m_Projection.Multiply(Lens(static_cast<double>(w) / h, m_ViewMatrix));
    ApplyProjection();
}

// The same for a picture size given by the caller. The stored zoom values are used as they are,
// not scaled to w and h.
void CGrfView::SetZoomPickMatrix(int w, int h) {
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
    m_Projection.LoadIdentity();
    m_Projection.PickMatrix(m_dZoomCx, h - m_dZoomCy, m_dZoomW, m_dZoomH, 0.0, 0.0, w, h);
    m_Projection.Multiply(Lens(static_cast<double>(w) / h, m_ViewMatrix));
    ApplyProjection();
}
