/*
 * Keeps a rubber band in window pixels and adds stateless helpers for geometry, key codes and
 * overlays. A button press toggles the drag and plants both corners; mouse moves during the drag
 * redraw the band and advance its current corner. Presses and moves count only after
 * SetInputActiv(true), whereas InputProcedure runs the same two-step drag without that check.
 * Overlays are built as plain item lists and then handed to the window.
 */
#include "view/GrfViewTools.h"

#include "view/GrfView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// Compares the distance to the left and right edges with the distance to the top or bottom, scaled
// by the aspect q. In a 200 x 100 window q is 2, so (30, 20) gives 30 < 40 and returns 0, while
// (100, 20) passes neither test and returns 1. The tests are strict, so a point exactly on a cut
// goes to top or bottom.
int CGrfViewTools::ChkDirection(CPoint point, int width, int height) {
    // Halves in integer division; a window of zero size counts as 1 so the
    // ratio stays finite.
    const int hw = std::max(width / 2, 1);
    const int hh = std::max(height / 2, 1);
    const double q = static_cast<double>(hw) / static_cast<double>(hh);
    const double x = point.x;
    const double w = width;
    // x / d < q written as x < q * d: the same for d > 0, and no division by
    // zero on the top row.
    if (point.y < height / 2) {
        const double d = point.y;
        if (x < q * d) {
            return 0;
        }
        if (w - x < q * d) {
            return 2;
        }
        return 1;
    }
    const double t = static_cast<double>(height) - point.y;
    if (x < q * t) {
        return 0;
    }
    if (w - x < q * t) {
        return 2;
    }
    return 3;
}

// Expects the high word of a key message's lParam. The dedicated arrow keys and the numeric pad
// share scan codes, so the extended bit alone decides whether SC_LEFT gives 0 or 10.
int CGrfViewTools::iOnKeysSrv(UINT keyData) {
    const UINT scan = keyData & 0xFF;
    const bool extended = (keyData & KF_EXTENDED) != 0;
    if (extended) {
        switch (scan) {
        case SC_LEFT:
            return 0;
        case SC_UP:
            return 1;
        case SC_PAGEUP:
            return 7;
        case SC_RIGHT:
            return 2;
        case SC_DOWN:
            return 3;
        case SC_PAGEDOWN:
            return 6;
        default:
            return -1;
        }
    }
    switch (scan) {
    case SC_ADD:
    case SC_OEM_PLUS:
        return 4;
    case SC_SUBTRACT:
    case SC_OEM_MINUS:
        return 5;
    case SC_DOWN:
        return 8;
    case SC_UP:
        return 9;
    case SC_LEFT:
        return 10;
    case SC_RIGHT:
        return 11;
    default:
        return -1;
    }
}

// The selection arrives as zoomed offsets from the frame's minimum corner. With a 100 x 50 frame
// at the origin, factor 1 and a selection of 10..30 by 10..15, the scales are 5 and 10; 5 wins, y
// widens to 7.5..17.5 and zoomFactor becomes 5. A frame flat on all three axes returns 0 and
// changes nothing.
int CGrfViewTools::RectToRectAdjusting(const CGLRect3D& frame, CGLRect3D& sel, double& zoomFactor) {
    const double fw = frame.xmax - frame.xmin;
    const double fh = frame.ymax - frame.ymin;
    const double fd = frame.zmax - frame.zmin;
    if (fw <= 1e-6 && fh <= 1e-6 && fd <= 1e-6) {
        return 0;
    }
    // A factor of 0 would divide by zero; it cannot arise from fitting, only
    // from a caller's value.
    const double factor = std::fabs(zoomFactor) > 1e-12 ? zoomFactor : 1.0;
    sel.xmin = sel.xmin / factor + frame.xmin;
    sel.xmax = sel.xmax / factor + frame.xmin;
    sel.ymin = sel.ymin / factor + frame.ymin;
    sel.ymax = sel.ymax / factor + frame.ymin;
    double sw = sel.xmax - sel.xmin;
    double sh = sel.ymax - sel.ymin;
    if (sw == 0.0) {
        sw = 1e-6;
    }
    if (sh == 0.0) {
        sh = 1e-6;
    }
    const double sx = fw / sw;
    const double sy = fh / sh;
    // The smaller scale keeps the whole selection in view; the other axis is widened about its
    // centre.
    const double s = std::min(sx, sy);
    if (std::fabs(s - sx) < 1e-6) {
        const double c = (sel.ymin + sel.ymax) * 0.5;
        sel.ymin = c - (fh / s) / 2.0;
        sel.ymax = c + (fh / s) / 2.0;
    } else {
        const double c = (sel.xmin + sel.xmax) * 0.5;
        sel.xmin = c - (fw / s) / 2.0;
        sel.xmax = c + (fw / s) / 2.0;
    }
    zoomFactor = factor * s;
    return 1;
}

// One scale, taken from the longer window side, serves both axes: 400 x 200 pixels with Left -2
// and Right 2 gives 0.01 units per pixel, so x = 100 maps to -1. Window y grows downwards, hence
// height - py. If either side is zero, u stays 0 and the band collapses onto Left and Bottom.
void CGrfViewTools::OnMouseMoveOrthoGL(COrthographicUnit& ortho, CGLSelecting& selecting, CPoint point,
                                       int width, int height) {
    double u = 0.0;
    if (width != 0 && height != 0) {
        const double m = std::max(width, height);
        u = width > height ? std::fabs(ortho.Right - ortho.Left) / m
                           : std::fabs(ortho.Top - ortho.Bottom) / m;
    }
    const auto mapX = [&](LONG px) { return px * u + ortho.Left; };
    const auto mapY = [&](LONG py) { return (height - py) * u + ortho.Bottom; };
    const double x0 = mapX(m_Start.x);
    const double y0 = mapY(m_Start.y);
    const double x1 = mapX(point.x);
    const double y1 = mapY(point.y);
    selecting.Rect.xmin = std::min(x0, x1);
    selecting.Rect.xmax = std::max(x0, x1);
    selecting.Rect.ymin = std::min(y0, y1);
    selecting.Rect.ymax = std::max(y0, y1);
    selecting.Rect.zmin = 0.0;
    selecting.Rect.zmax = 0.0;
    m_Current = point;
}

// Rescales the offset from a and reapplies it at b, leaving z alone. With a (10, 10), b (0, 0) and
// factor 2, p (14, 10) becomes (2, 0).
bool CGrfViewTools::AdjustPickByZoom(const CGLPoint3D& a, const CGLPoint3D& b, double factor, CGLPoint3D& p) {
    if (factor == 0.0) {
        factor = 1.0;
    }
    p.x = (p.x - a.x) / factor + b.x;
    p.y = (p.y - a.y) / factor + b.y;
    return true;
}

void CGrfViewTools::SetInputActiv(bool on) {
    m_bInput = on ? 1 : 0;
    if (!on) {
        // Left set, the flag would make the first press after reactivation end a drag instead of
        // starting one.
        m_bDragging = 0;
    }
}

// The call that ends a drag returns 1 and ignores its point, so m_Current stays at the last
// recorded position.
int CGrfViewTools::InputProcedure(CPoint point) {
    if (m_bDragging != 0) {
        m_bDragging = 0;
        return 1;
    }
    m_Start = m_Current = point;
    m_bDragging = 1;
    return 0;
}

void CGrfViewTools::OnLButtonDown(CPoint point) {
    if (m_bInput == 0) {
        return;
    }
    m_bDragging = m_bDragging != 0 ? 0 : 1;
    if (m_bDragging != 0) {
        m_Start = m_Current = point;
    }
}

namespace {

COverlayItem Rect(COverlayItem::EKind kind, LONG l, LONG t, LONG r, LONG b, COLORREF c) {
    COverlayItem item;
    item.Kind = kind;
    item.Left = l;
    item.Top = t;
    item.Right = r;
    item.Bottom = b;
    item.Color = c;
    return item;
}

COverlayItem Normalised(COverlayItem::EKind kind, CPoint a, CPoint b) {
    return Rect(kind, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 0);
}

} // namespace

void CGrfViewTools::OnMouseMove(IWindowServices* window, CPoint point) {
    if (m_bInput == 0 || m_bDragging == 0) {
        return;
    }
    if (window != nullptr) {
        // A focus rectangle is drawn inverted: drawing the old one again erases it.
        window->DrawOverlay({Normalised(COverlayItem::FocusRect, m_Start, m_Current),
                             Normalised(COverlayItem::FocusRect, m_Start, point)});
    }
    // Must equal the corner just drawn, since the next move redraws that band to erase it.
    m_Current = point;
}

std::vector<COverlayItem> CGrfViewTools::InitProcessItems(int cx, int cy, unsigned long percent,
                                                          COLORREF fill, COLORREF frame, COLORREF bar) {
    const LONG hw = static_cast<LONG>(0.25 * cx);
    const LONG hh = static_cast<LONG>(0.025 * cy);
    const LONG mx = cx / 2;
    const LONG my = cy / 2;
    const LONG left = mx - hw;
    const LONG top = my - hh;
    const LONG right = mx + hw;
    const LONG bottom = my + hh;
    std::vector<COverlayItem> items;
    items.push_back(Rect(COverlayItem::FillRect, left, top, right, bottom, fill));
    items.push_back(Rect(COverlayItem::FrameRect, left, top, right, bottom, frame));
    // Multiplies in 64 bits. With cx 800 and percent 50, left and hw are both 200, giving 199 +
    // 200 = 399; 100 percent ends at 599, just inside the frame's right edge of 600.
    const long long barRight = left - 1 + (2LL * hw * static_cast<long long>(percent)) / 100;
    items.push_back(
        Rect(COverlayItem::FillRect, left + 1, top + 1, static_cast<LONG>(barRight), bottom - 1, bar));
    char text[48];
    std::snprintf(text, sizeof text, "Init Data:%3d%%", static_cast<int>(percent));
    std::string s(text);
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    COverlayItem label = Rect(COverlayItem::Text, left, top + 2, right, bottom + 2, 0x00FFFF);
    label.String = s;
    items.push_back(label);
    return items;
}

// The arms leave a gap g round the centre: 1000 x 600 gives a 30, b 18 and g 5, so the left arm
// runs from x 465 to 495 at y 300.
std::vector<COverlayItem> CGrfViewTools::MiddleCrossItems(int width, int height, COLORREF color) {
    const LONG a = static_cast<LONG>(0.03 * width);
    const LONG b = static_cast<LONG>(0.03 * height);
    const LONG g = static_cast<LONG>(0.005 * std::max(width, height));
    const LONG cx = width / 2;
    const LONG cy = height / 2;
    std::vector<COverlayItem> items;
    items.push_back(Rect(COverlayItem::Line, cx - g - a, cy, cx - g, cy, color));
    items.push_back(Rect(COverlayItem::Line, cx + g, cy, cx + g + a, cy, color));
    items.push_back(Rect(COverlayItem::Line, cx, cy - g - b, cx, cy - g, color));
    items.push_back(Rect(COverlayItem::Line, cx, cy + g, cx, cy + g + b, color));
    const COLORREF green = 0x008000;
    // The diagonals start at the centre itself, without the gap, and ignore the color argument.
    items.push_back(Rect(COverlayItem::Line, cx, cy, cx - (g + a), cy - (g + b), green));
    items.push_back(Rect(COverlayItem::Line, cx, cy, cx + (g + a), cy - (g + b), green));
    items.push_back(Rect(COverlayItem::Line, cx, cy, cx + (g + a), cy + (g + b), green));
    items.push_back(Rect(COverlayItem::Line, cx, cy, cx - (g + a), cy + (g + b), green));
    return items;
}

void CGrfViewTools::DrawInitProcess(IWindowServices* window, int cx, int cy, unsigned long percent,
                                    COLORREF fill, COLORREF frame, COLORREF bar) const {
    if (window != nullptr) {
        window->DrawOverlay(InitProcessItems(cx, cy, percent, fill, frame, bar));
    }
}

void CGrfViewTools::DrawMiddleCross(IWindowServices* window, int width, int height, COLORREF color) const {
    if (window != nullptr) {
        window->DrawOverlay(MiddleCrossItems(width, height, color));
    }
}
