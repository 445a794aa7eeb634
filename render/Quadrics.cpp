#include "render/Quadrics.h"

namespace korvane_render {

// Quadrics are plain GLU state (no GL objects), so one pair serves every context.
GLUquadric* SharedQuadric() {
    static GLUquadric* const q = gluNewQuadric();
    return q;
}

GLUquadric* SharedDiskQuadric() {
    static GLUquadric* const q = gluNewQuadric();
    return q;
}

} // namespace korvane_render
