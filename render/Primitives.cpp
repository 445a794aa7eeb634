// Solids, the axis cross and 3-D text.

#include "render/Primitives.h"

#include "render/FacingText.h"

#include "render/Quadrics.h"
#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

using namespace korvane_render;

// The wall comes first and needs only the first quadric, so if the disk quadric is missing the
// cylinder stays open but is still drawn. Colour is left to the caller.
void DrawSolidCylinder(double radius, double height, bool capped) {
    GLUquadric* q = SharedQuadric();
    if (q == nullptr)
        return;
    gluCylinder(q, radius, radius, height, 24, 1);
    if (!capped)
        return;
    GLUquadric* disk = SharedDiskQuadric();
    if (disk == nullptr)
        return;
    glPushMatrix();
    glRotated(180.0, 1.0, 0.0, 0.0); // the bottom disk faces -z
    gluDisk(disk, 0.0, radius, 24, 1);
    glPopMatrix();
    glPushMatrix();
    glTranslated(0.0, 0.0, height);
    gluDisk(disk, 0.0, radius, 24, 1);
    glPopMatrix();
}

// The indices depend on the corner order in BoxCorners. The bottom face 0, 3, 2, 1 runs (-x,-y),
// (-x,y), (x,y), (x,-y): clockwise from above, so counter-clockwise from below, where its normal
// points.
const BoxFace kBoxFaces[6] = {
    {0, 0, -1, {0, 3, 2, 1}}, {0, 0, 1, {4, 5, 6, 7}},  {1, 0, 0, {1, 2, 6, 5}},
    {-1, 0, 0, {0, 4, 7, 3}}, {0, -1, 0, {0, 1, 5, 4}}, {0, 1, 0, {3, 7, 6, 2}},
};

// Corner i + 4 lies straight above corner i. With b = 4, d = 2, h = 3, corner 6 is (2, 1, 3).
void BoxCorners(double b, double d, double h, double p[8][3]) {
    const double x = b / 2.0, y = d / 2.0;
    const double corners[8][3] = {{-x, -y, 0.0}, {x, -y, 0.0}, {x, y, 0.0}, {-x, y, 0.0},
                                  {-x, -y, h},   {x, -y, h},   {x, y, h},   {-x, y, h}};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            p[i][k] = corners[i][k];
}

void DrawBox(double b, double d, double h) {
    double p[8][3];
    BoxCorners(b, d, h, p);
    for (const BoxFace& f : kBoxFaces) {
        glBegin(GL_POLYGON);
        glNormal3d(f.nx, f.ny, f.nz);
        for (int i : f.v)
            glVertex3dv(p[i]);
        glEnd();
    }
}

void DrawAxisCross(double length, double sizeFactor, unsigned fontListBase) {
    const double L = length;
    // Pushing the matrix does not save the colour, so blue stays current after the return.
    glColor3d(0.0, 0.0, 1.0);
    glBegin(GL_LINE_STRIP);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(L, 0.0, 0.0);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, L, 0.0);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, L);
    glEnd();

    // The cones start at the axis ends: for L = 8, r is 1, h is 2.5 and the tips reach 10.5.
    const double r = 0.125 * L;
    const double h = 2.5 * r;
    if (GLUquadric* q = SharedQuadric()) {
        glPushMatrix();
        glTranslated(L, 0.0, 0.0);
        // gluCylinder grows along +z; this turn takes +z to +x, and the one for the second cone
        // takes +z to +y.
        glRotated(90.0, 0.0, 1.0, 0.0);
        gluCylinder(q, r, 0.0, h, 16, 16);
        glPopMatrix();
        glPushMatrix();
        glTranslated(0.0, L, 0.0);
        glRotated(-90.0, 1.0, 0.0, 0.0);
        gluCylinder(q, r, 0.0, h, 16, 16);
        glPopMatrix();
        glPushMatrix();
        glTranslated(0.0, 0.0, L);
        gluCylinder(q, r, 0.0, h, 16, 16);
        glPopMatrix();
    }

    if (fontListBase == 0)
        return;
    const double k = sizeFactor;
    // This equals 0.25 * L * k * k, so doubling the size factor makes the letters four times as
    // large.
    const double t = L / 0.6 * k * (k * 0.15);
    // The pop also undoes the advance that each glyph list adds to the matrix.
    glPushMatrix();
    // The label starts 1.135 h past the axis end, which is 0.135 h beyond the cone tip.
    glTranslated(L + 1.135 * h, 0.0, -0.2 * h);
    glScaled(1.55, 1.55, 1.55);
    glScaled(t, t, t);
    glRotated(90.0, 1.0, 0.0, 0.0);
    CallGlyphLists(fontListBase, "x");
    glPopMatrix();
    glPushMatrix();
    glTranslated(0.0, L + 1.135 * h, -0.2 * h);
    glScaled(t, t, t);
    // The later rotation acts on the glyphs first: together they make the text run along +y, stand
    // up along +z and face +x.
    glRotated(90.0, 1.0, 0.0, 0.0);
    glRotated(90.0, 0.0, 1.0, 0.0);
    CallGlyphLists(fontListBase, "y");
    glPopMatrix();
    glPushMatrix();
    glTranslated(-0.2 * h, 0.0, L + 0.1 * h + 1.135 * h);
    glScaled(t, t, t);
    glRotated(90.0, 1.0, 0.0, 0.0);
    CallGlyphLists(fontListBase, "z");
    glPopMatrix();
}

CGLPoint3D DrawText3D(int direction, unsigned fontListBase, const std::string& text,
                      const CGLPoint3D& position, const CColorGL& color, double offset, double size,
                      double minPixels, double* grown) {
    if (grown != nullptr)
        *grown = 0.0;
    if (fontListBase == 0 || text.empty())
        return position;
    double x = Px(position), y = Py(position);
    const double z = Pz(position);
    // Every byte counts as one digit advance, whatever the character: four bytes at size 2 give
    // about 3.98.
    const double width = size * kGlyphAdvance * static_cast<double>(text.size());
    // The anchor is the start of the text as laid out in the scene; the label
    // hangs on the end next to the position and reaches away from it.
    CGLPoint3D away(1.0, 0.0, 0.0);
    // The order matters, since -1 would also pass the last test. Code 0 shifts along y but still
    // reads along +x; codes above 2 ignore the offset.
    if (direction == -1) {
        x += offset;
    } else if (direction == 1) {
        x = x - width - offset;
        away = CGLPoint3D(-1.0, 0.0, 0.0);
    } else if (direction == 2) {
        y = y - width - offset;
        away = CGLPoint3D(0.0, -1.0, 0.0);
    } else if (direction < 1) {
        y += offset;
        if (direction == -2)
            away = CGLPoint3D(0.0, 1.0, 0.0);
    }
    const CGLPoint3D anchor(x, y, z);
    // Adding the width back gives the end next to the position: with x = 10, width 3 and offset 1,
    // the anchor is 6 and this point 9.
    const CGLPoint3D fasten = direction == 1   ? CGLPoint3D(x + width, y, z)
                              : direction == 2 ? CGLPoint3D(x, y + width, z)
                                               : anchor;
    const double factor = DrawFacingText(fontListBase, text, fasten, away, size, color, 1.0, minPixels);
    if (grown != nullptr)
        *grown = factor;
    // The anchor comes from the width before any enlargement, so it does not move with the factor.
    return anchor;
}
