#pragma once
// The camera the render benchmarks look at a scene with.
#include "geometry/GLRect3D.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace benchtower {

// From below left in front, the whole box in a 30-degree perspective of
// w x h pixels.
inline void Camera(const CGLRect3D& box, int w, int h) {
    const double cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2,
                 cz = (box.zmin + box.zmax) / 2;
    const double dx = box.xmax - box.xmin, dy = box.ymax - box.ymin, dz = box.zmax - box.zmin;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, static_cast<double>(w) / h, d * 0.05, d * 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(cx - 0.75 * d, cy - 1.35 * d, cz + 0.8 * d, cx, cy, cz, 0, 0, 1);
}

} // namespace benchtower
