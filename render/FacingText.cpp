// Labels that face the viewer: see FacingText.h.

#include "render/FacingText.h"

#include "render/Primitives.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace korvane_render {

namespace {

// Column-major 4x4 matrix times (x, y, z, w).
void Transform(const GLdouble* m, const double in[4], double out[4]) {
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

struct CWindowPoint {
    double x = 0.0;
    double y = 0.0;
    bool ok = false;
};

// An eye-space point in window pixels; not ok behind the eye.
CWindowPoint ToWindow(const GLdouble* projection, const GLint* viewport, double ex, double ey, double ez) {
    const double eye[4] = {ex, ey, ez, 1.0};
    double clip[4];
    Transform(projection, eye, clip);
    CWindowPoint p;
    if (!(clip[3] > 1e-12) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]))
        return p;
    p.x = viewport[0] + (clip[0] / clip[3] + 1.0) * 0.5 * viewport[2];
    p.y = viewport[1] + (clip[1] / clip[3] + 1.0) * 0.5 * viewport[3];
    p.ok = std::isfinite(p.x) && std::isfinite(p.y);
    return p;
}

} // namespace

double DrawFacingLabel(unsigned fontListBase, const CGLPoint3D& fasten, const CGLPoint3D& away,
                     const std::vector<CLabelPiece>& pieces, double minPixels) {
    if (fontListBase == 0 || pieces.empty())
        return 0.0;
    GLdouble mv[16];
    GLdouble pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);

    const double at[4] = {Px(fasten), Py(fasten), Pz(fasten), 1.0};
    double eye[4];
    Transform(mv, at, eye);
    if (std::fabs(eye[3]) < 1e-12)
        return 0.0;
    const double ex = eye[0] / eye[3], ey = eye[1] / eye[3], ez = eye[2] / eye[3];
    // Scene lengths in eye units: the modelview may scale (a zoom).
    const double det = mv[0] * (mv[5] * mv[10] - mv[9] * mv[6]) - mv[4] * (mv[1] * mv[10] - mv[9] * mv[2]) +
                       mv[8] * (mv[1] * mv[6] - mv[5] * mv[2]);
    const double scale = std::cbrt(std::fabs(det));
    if (!(scale > 1e-300) || !std::isfinite(scale) || !std::isfinite(ex) || !std::isfinite(ey) ||
        !std::isfinite(ez))
        return 0.0;

    double smallest = 0.0;
    for (const CLabelPiece& p : pieces)
        if (p.size > 0.0 && (smallest == 0.0 || p.size < smallest))
            smallest = p.size;
    if (!(smallest > 0.0) || !std::isfinite(smallest))
        return 0.0;
    const double unit = smallest * scale;
    const CWindowPoint origin = ToWindow(pr, vp, ex, ey, ez);
    const CWindowPoint up = ToWindow(pr, vp, ex, ey + unit, ez);
    const CWindowPoint right = ToWindow(pr, vp, ex + unit, ey, ez);
    if (!origin.ok || !up.ok || !right.ok)
        return 0.0;

    // Enlarged so that the digits of the smallest piece stand minPixels high
    // (half a pixel more, so that rounding at the raster keeps them).
    const double cellPixels = std::hypot(up.x - origin.x, up.y - origin.y);
    double grow = 1.0;
    if (minPixels > 0.0 && cellPixels > 1e-9) {
        const double need = (minPixels + 0.5) / kGlyphDigitHeight;
        if (cellPixels < need)
            grow = need / cellPixels;
    }
    // Eye x and y as the window shows them: a projection that mirrors is undone.
    const double mirrorX = right.x - origin.x < 0.0 ? -1.0 : 1.0;
    const double mirrorY = up.y - origin.y < 0.0 ? -1.0 : 1.0;

    // The side of the screen the label reaches to from its point.
    const double dir[4] = {Px(away), Py(away), Pz(away), 0.0};
    double awayEye[4];
    Transform(mv, dir, awayEye);
    const double length = std::sqrt(awayEye[0] * awayEye[0] + awayEye[1] * awayEye[1] + awayEye[2] * awayEye[2]);
    bool toRight = true;
    if (length > 0.0 && std::fabs(awayEye[0]) > 0.2 * length)
        toRight = awayEye[0] * mirrorX > 0.0;
    else
        toRight = awayEye[1] * mirrorY - awayEye[2] >= 0.0;

    // A label is read over whatever stands in front of its point: a wall
    // between the viewer and a level mark must not take its figures away.
    const bool depthWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    if (depthWasOn)
        glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glLoadIdentity();
    double pen = 0.0; // eye distance from the point, outwards on the screen
    for (const CLabelPiece& p : pieces) {
        if (!(p.size > 0.0) || !std::isfinite(p.size))
            continue;
        const double size = p.size * scale * grow;
        const double width = size * kGlyphAdvance * static_cast<double>(p.text.size());
        pen += std::max(0.0, p.gap) * scale * grow;
        const double left = toRight ? pen : -(pen + width); // the text's left end on the screen
        pen += width;
        if (p.text.empty())
            continue;
        glPushMatrix();
        glTranslated(ex + mirrorX * left, ey - mirrorY * p.drop * scale * grow, ez);
        glScaled(mirrorX * size, mirrorY * size, size);
        Color4(p.color, p.alpha);
        CallGlyphLists(fontListBase, p.text);
        glPopMatrix();
    }
    glPopMatrix();
    if (depthWasOn)
        glEnable(GL_DEPTH_TEST);
    return grow;
}

double DrawFacingText(unsigned fontListBase, const std::string& text, const CGLPoint3D& fasten,
                    const CGLPoint3D& away, double size, const CColorGL& color, double alpha,
                    double minPixels) {
    if (fontListBase == 0 || text.empty())
        return 0.0;
    CLabelPiece piece;
    piece.text = text;
    piece.size = size;
    piece.color = color;
    piece.alpha = alpha;
    return DrawFacingLabel(fontListBase, fasten, away, {piece}, minPixels);
}

} // namespace korvane_render
