// The element under a left click: the ray through the pixel from the
// matrices of the last frame, the element picker, the status line.
#include "view/GrfView.h"

#include "model/GLDrawData.h"
#include "view/ElementInfo.h"

#include <cmath>

namespace {

// The inverse of a column-major 4x4 matrix (Gauss-Jordan with pivoting);
// false when it is singular.
bool Invert(const double* m, double* inv) {
    // The left half takes the matrix, the right half the identity. Row operations that turn the
    // left into the identity turn the right into the inverse. Row r, column c is read from m[c * 4
    // + r], so row 0, column 3 is m[12].
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) {
                pivot = r;
            }
        }
        // Written as a negation so that a NaN pivot is refused too. inv is still untouched at this
        // point.
        if (!(std::fabs(a[pivot][c]) > 1e-300)) {
            return false;
        }
        if (pivot != c) {
            for (int k = 0; k < 8; ++k) {
                std::swap(a[c][k], a[pivot][k]);
            }
        }
        const double f = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k) {
            a[c][k] *= f;
        }
        // Clearing the column above the pivot as well as below makes a back substitution
        // unnecessary.
        for (int r = 0; r < 4; ++r) {
            if (r == c) {
                continue;
            }
            // Kept in a variable because the loop overwrites a[r][c] itself before it reaches the
            // later columns.
            const double g = a[r][c];
            for (int k = 0; k < 8; ++k) {
                a[r][k] -= g * a[c][k];
            }
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            inv[c * 4 + r] = a[r][c + 4];
        }
    }
    return true;
}

// Takes normalised device coordinates back through the inverse and divides by the fourth
// component; near zero there is no finite point. out counts only when the result is true.
bool Unproject(const double* inv, double x, double y, double z, CGLPoint3D& out) {
    double p[4] = {0, 0, 0, 0};
    const double in[4] = {x, y, z, 1.0};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            p[r] += inv[c * 4 + r] * in[c];
        }
    }
    if (!(std::fabs(p[3]) > 1e-300)) {
        return false;
    }
    out = CGLPoint3D(p[0] / p[3], p[1] / p[3], p[2] / p[3]);
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

} // namespace

// The ray runs from the near plane (depth -1) to the far plane (depth 1), which suits perspective
// and parallel views alike. direction is the whole span between them, not a unit vector.
bool CGrfView::PickRay(CPoint point, CGLPoint3D& origin, CGLPoint3D& direction) const {
    const double w = m_nWidth < 1 ? 1.0 : m_nWidth;
    const double h = m_nHeight < 1 ? 1.0 : m_nHeight;
    // The pixel's centre in normalised device coordinates (y upwards).
    const double x = 2.0 * (point.x + 0.5) / w - 1.0;
    // In a window 600 pixels high, row 0 gives 1 - 1/600, about 0.998, and row 599 about -0.998.
    const double y = 1.0 - 2.0 * (point.y + 0.5) / h;
    CViewMatrix all = m_Projection;
    all.Multiply(SceneToEye());
    double inv[16];
    CGLPoint3D farPoint;
    if (!Invert(all.Data(), inv) || !Unproject(inv, x, y, -1.0, origin) ||
        !Unproject(inv, x, y, 1.0, farPoint)) {
        return false;
    }
    direction = CGLPoint3D(farPoint.x - origin.x, farPoint.y - origin.y, farPoint.z - origin.z);
    return true;
}

bool CGrfView::ProjectToClient(const CGLPoint3D& point, CPoint& out, double* windowDepth) const {
    CViewMatrix all = m_Projection;
    all.Multiply(SceneToEye());
    double c[4];
    all.Transform(point.x, point.y, point.z, c);
    // In a perspective view a point level with or behind the eye has no positive fourth component;
    // dividing by it would mirror the point into the window.
    if (!(c[3] > 1e-300)) {
        return false;
    }
    const double w = m_nWidth < 1 ? 1.0 : m_nWidth;
    const double h = m_nHeight < 1 ? 1.0 : m_nHeight;
    const double x = (c[0] / c[3] + 1.0) * 0.5 * w;
    const double y = (1.0 - c[1] / c[3]) * 0.5 * h;
    // The bound keeps the conversion to LONG in range. Points outside the window still succeed and
    // get coordinates beyond its edges.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9) {
        return false;
    }
    // floor rather than a plain cast: -0.5 must become -1, not column 0 inside the window.
    out = CPoint(static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y)));
    // The depth is optional and runs from 0 at the near plane to 1 at the far plane.
    if (windowDepth != nullptr) {
        *windowDepth = (c[2] / c[3] + 1.0) * 0.5;
    }
    return true;
}

bool CGrfView::PickElement(CPoint point, CElementHit& hit) {
    // Before the first frame the matrices show nothing yet; member views
    // draw no building.
    if (!m_bInitialised || ColumnMemberMode() || FrameMemberMode() || m_Renderer.getBuildData() == nullptr) {
        return false;
    }
    CGLPoint3D origin;
    CGLPoint3D direction;
    if (!PickRay(point, origin, direction)) {
        return false;
    }
    return m_ElementPicker.Pick(m_Renderer, origin, direction, hit);
}

std::string CGrfView::ElementStatusText(CPoint point) {
    CElementHit hit;
    if (!PickElement(point, hit)) {
        return {};
    }
    // The model pointer can be dereferenced because PickElement fails without a model.
    return DescribeElement(*m_Renderer.getBuildData(), hit);
}

void CGrfView::OnElementClick(CPoint point) {
    // A miss yields an empty text, which is passed on like any other.
    const std::string text = ElementStatusText(point);
    if (m_pServices != nullptr) {
        m_pServices->SetStatusText(text);
    }
}
