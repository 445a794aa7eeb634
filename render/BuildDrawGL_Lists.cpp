// The nine display lists of unit shapes that the painters scale and place.

#include "render/BuildDrawGL.h"

#include "render/Quadrics.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Compiles one list; 0 when GL has no list name left. The matrix push around
// the compile keeps the caller's matrix whatever the body does.
template <class Body> unsigned MakeList(Body body) {
    const GLuint name = glGenLists(1);
    if (name == 0)
        return 0;
    glPushMatrix();
    glNewList(name, GL_COMPILE);
    body();
    glEndList();
    glPopMatrix();
    return name;
}

// The flat wind arrow, tip at the origin, before its 2/15 scale; the fan
// around the first vertex (middle of the head's base) covers it exactly.
void AreaWindArrowPolygon() {
    struct V {
        double x, y, b, a;
    };
    static constexpr V kVerts[] = {
        {3.0, 0.0, 4.0, 0.45},  {0.0, 0.0, 4.0, 0.45},    {3.0, 3.0, 4.0, 0.45},
        {3.0, 1.0, 4.0, 0.45},  {7.5, 1.0, 6.0, 0.12375}, {7.5, -1.0, 6.0, 0.12375},
        {3.0, -1.0, 4.0, 0.45}, {3.0, -3.0, 4.0, 0.45},   {0.0, 0.0, 4.0, 0.45},
    };
    glBegin(GL_TRIANGLE_FAN);
    for (const V& v : kVerts) {
        glColor4d(0.0, 0.35, v.b, v.a);
        glVertex3d(v.x, v.y, 0.0);
    }
    glEnd();
}

} // namespace

void CBuildDrawGL::DeleteDisplayLists() {
    for (unsigned* name : {&m_Cylinder, &m_Cone, &m_Cube, &m_Square, &m_Arrow, &m_Disk, &m_Line,
                           &m_AreaWindArrow, &m_ClosedCone}) {
        if (*name != 0)
            glDeleteLists(*name, 1);
        *name = 0;
    }
}

void CBuildDrawGL::InitDisplayLists() {
    DeleteDisplayLists();
    // A new context: the texture objects of the old one are not valid here.
    ForgetTextureObjects();

    GLUquadric* q = korvane_render::SharedQuadric();

    m_Line = MakeList([] {
        glBegin(GL_LINES);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(0.0, 0.0, 1.0);
        glEnd();
    });
    if (q != nullptr) {
        m_Cylinder = MakeList([q] { gluCylinder(q, 1.0, 1.0, 1.0, 16, 1); });
        m_Cone = MakeList([q] { gluCylinder(q, 1.0, 0.0, 1.0, 16, 16); });
        m_Disk = MakeList([q] { gluDisk(q, 0.0, 1.0, 16, 1); });
    }
    if (m_Cone != 0 && m_Line != 0) {
        const unsigned line = m_Line;
        const unsigned cone = m_Cone;
        m_Arrow = MakeList([line, cone] {
            // Shaft from z = -3 to 0 (the x and y scale do not matter for a
            // segment on the z axis; 1 keeps the matrix invertible).
            glPushMatrix();
            glTranslated(0.0, 0.0, -3.0);
            glScaled(1.0, 1.0, 3.0);
            glCallList(line);
            glPopMatrix();
            // Head from z = -1 to the tip at the origin.
            glPushMatrix();
            glTranslated(0.0, 0.0, -1.0);
            glScaled(0.618, 0.618, 1.0);
            glCallList(cone);
            glPopMatrix();
        });
    }
    m_AreaWindArrow = MakeList([] {
        // Scaled without a push: callers bracket the call themselves.
        glScaled(2.0 / 15.0, 2.0 / 15.0, 2.0 / 15.0);
        glPushMatrix();
        glTranslated(0.0, 0.0, 0.0095);
        AreaWindArrowPolygon();
        glPopMatrix();
        glPushMatrix();
        glTranslated(0.0, 0.0, -0.0095);
        AreaWindArrowPolygon();
        glPopMatrix();
    });
    m_Cube = MakeList([] { DrawBox(1.0, 1.0, 1.0); });
    m_Square = MakeList([] {
        glBegin(GL_POLYGON);
        glNormal3d(0.0, 0.0, 1.0);
        glVertex3d(-0.5, -0.5, 0.0);
        glVertex3d(0.5, -0.5, 0.0);
        glVertex3d(0.5, 0.5, 0.0);
        glVertex3d(-0.5, 0.5, 0.0);
        glEnd();
    });
    if (m_Cone != 0 && m_Disk != 0) {
        const unsigned cone = m_Cone;
        const unsigned disk = m_Disk;
        m_ClosedCone = MakeList([cone, disk] {
            glPushMatrix();
            glTranslated(0.0, 0.0, -1.0);
            glCallList(cone);
            glCallList(disk);
            glPopMatrix();
        });
    }
}
