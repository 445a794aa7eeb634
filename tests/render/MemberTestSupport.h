#pragma once
// Helpers of the member painter tests.
//
// CMemberPainterTestAccess opens the painter's private drawing steps (node
// spheres, the three support painters, one symbol) to the tests.
// ReadMember reads exchange-file text into an entry; LookAtBox sets a fixed
// perspective camera that shows a box whole, seen from a direction.

#include "entry/DIDidiVOEntry.h"
#include "render/BuildDrawGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

class CMemberPainterTestAccess {
public:
    static bool DrawNode(const CBuildDrawGL& r, const CEntryData& d) { return r.DrawNode(d); }
    static bool DrawSupport(const CBuildDrawGL& r, const CEntryData& d) { return r.DrawSupport(d); }
    static bool DrawSupportStd(const CBuildDrawGL& r, const CEntryData& d) { return r.DrawSupportStd(d); }
    static bool DrawSupport3(const CBuildDrawGL& r, const CGLSupport& s, double size, bool flag) {
        return r.DrawSupport3(s, size, flag);
    }
};

namespace mtest {

// Node index by number as a host fills it (the exchange-file reader does not).
inline void FillNodeIndex(CEntryData& data) {
    std::vector<short>& index = data.VecNodeIndex();
    index.clear();
    for (std::size_t i = 0; i < data.VecNodes().size(); ++i) {
        const short number = data.VecNodes()[i].Num();
        if (number < 0)
            continue;
        if (index.size() <= static_cast<std::size_t>(number))
            index.resize(static_cast<std::size_t>(number) + 1, -1);
        if (index[static_cast<std::size_t>(number)] < 0)
            index[static_cast<std::size_t>(number)] = static_cast<short>(i);
    }
}

// Perspective camera (30 degrees vertical field) looking at the box centre
// from the direction (dx, dy, dz), z up, as close as the box's eight corners
// allow with a small border.
inline void LookAtBox(const CGLRect3D& box, int w, int h, double dx, double dy, double dz) {
    const double c[3] = {(box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2, (box.zmin + box.zmax) / 2};
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double f[3] = {dx / len, dy / len, dz / len}; // from the centre towards the eye
    // Right = up x f, up' = f x right (up = z).
    double rgt[3] = {-f[1], f[0], 0.0};
    const double rl = std::sqrt(rgt[0] * rgt[0] + rgt[1] * rgt[1]);
    rgt[0] /= rl;
    rgt[1] /= rl;
    const double up[3] = {f[1] * rgt[2] - f[2] * rgt[1], f[2] * rgt[0] - f[0] * rgt[2],
                          f[0] * rgt[1] - f[1] * rgt[0]};
    const double fov = 30.0;
    const double tv = std::tan(fov / 2 * 3.14159265359 / 180.0) * 0.92;
    const double th = tv * w / h;
    double dist = 0.0;
    for (int i = 0; i < 8; ++i) {
        const double p[3] = {(i & 1 ? box.xmax : box.xmin) - c[0], (i & 2 ? box.ymax : box.ymin) - c[1],
                             (i & 4 ? box.zmax : box.zmin) - c[2]};
        const double u = p[0] * rgt[0] + p[1] * rgt[1] + p[2] * rgt[2];
        const double v = p[0] * up[0] + p[1] * up[1] + p[2] * up[2];
        const double t = p[0] * f[0] + p[1] * f[1] + p[2] * f[2];
        dist = std::max({dist, t + std::fabs(u) / th, t + std::fabs(v) / tv});
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, static_cast<double>(w) / h, dist * 0.05, dist * 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(c[0] + f[0] * dist, c[1] + f[1] * dist, c[2] + f[2] * dist, c[0], c[1], c[2], 0, 0, 1);
}

// Window position of a model point under the current matrices (y from the bottom).
inline void Project(double x, double y, double z, int& wx, int& wy) {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble ox = 0, oy = 0, oz = 0;
    gluProject(x, y, z, mv, pr, vp, &ox, &oy, &oz);
    wx = static_cast<int>(std::lround(ox));
    wy = static_cast<int>(std::lround(oy));
}

} // namespace mtest
