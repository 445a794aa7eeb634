// Texture images, their selection per material, and the textured wall quads.

#include "render/BuildDrawGL.h"

#include "render/RenderGeom.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

using namespace korvane_render;

namespace {

// Image 1, 2, 3 or 5 by number, image 4 for any other number.
std::size_t ImageSlot(int number) {
    // Every number ends in a slot from 0 to 4: 5 gives 4, while 0, 4 and 99 all give 3.
    switch (number) {
    case 1:
    case 2:
    case 3:
    case 5:
        return static_cast<std::size_t>(number - 1);
    default:
        return 3;
    }
}

} // namespace

CTextureImage& CBuildDrawGL::TextureImage(int number) {
    return m_Images[ImageSlot(number)];
}
const CTextureImage& CBuildDrawGL::TextureImage(int number) const {
    return m_Images[ImageSlot(number)];
}

bool CBuildDrawGL::LoadTextureImages() {
    // Each load has its own statement, so a failed one does not keep the rest from being tried, as
    // a chained && would.
    const bool brick = LoadBitmapImage(123, m_Images[0]);
    const bool concrete = LoadBitmapImage(124, m_Images[1]);
    const bool brickGrey = LoadBitmapImage(2811, m_Images[2]);
    // The two flags report slots 2 and 3, not the first two images.
    m_State.SetBrickDIBLoaded(brickGrey);
    const bool concreteGrey = LoadBitmapImage(2814, m_Images[3]);
    m_State.SetBetonDIBLoaded(concreteGrey);
    return brick && concrete && brickGrey && concreteGrey;
}

// Needs a current GL context. Only names this context knows are deleted, and the raised generation
// keeps BindTextureImage from reusing anything recorded earlier.
void CBuildDrawGL::ForgetTextureObjects() {
    for (TextureObject& t : m_TexObjects) {
        if (t.Name != 0 && glIsTexture(t.Name) == GL_TRUE) {
            const GLuint name = t.Name;
            glDeleteTextures(1, &name);
        }
        t = TextureObject{};
    }
    ++m_TexGeneration;
}

void CBuildDrawGL::ReleaseTextureObjects() {
    ForgetTextureObjects();
}

bool CBuildDrawGL::BindTextureImage(int number) {
    const std::size_t slot = ImageSlot(number);
    const CTextureImage& image = m_Images[slot];
    if (image.IsEmpty())
        return false;
    TextureObject& tex = m_TexObjects[slot];
    // A texture is reused only if its generation and image revision still match and GL still knows
    // the name; otherwise it is rebuilt.
    const bool reusable = tex.Name != 0 && tex.Generation == m_TexGeneration &&
                          tex.Revision == image.Revision && glIsTexture(tex.Name) == GL_TRUE;
    // Rows are read without padding. With an alignment of 8, a 3 pixel row of 12 bytes would be
    // taken as 16 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (reusable) {
        glBindTexture(GL_TEXTURE_2D, tex.Name);
    } else {
        if (tex.Name != 0 && glIsTexture(tex.Name) == GL_TRUE) {
            const GLuint old = tex.Name;
            glDeleteTextures(1, &old);
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        // The minifying filter reads mipmaps, so the whole chain is built; with level 0 alone the
        // texture would be incomplete and not applied.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                          image.Pixels.data());
        tex.Name = name;
        tex.Revision = image.Revision;
        tex.Generation = m_TexGeneration;
    }
    glEnable(GL_TEXTURE_2D);
    // Modulating multiplies the image by the current colour, so DrawQuadreImage can tint it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    m_CurrentTexture = tex.Name;
    return true;
}

// The result says that the material is one with a texture, 1 or 6; whether an image was bound is
// told by the two flags alone. With wall textures off it is true and both are false.
bool CBuildDrawGL::SelectTextureImage(unsigned material, bool& concreteLoaded, bool& masonryLoaded) {
    concreteLoaded = false;
    masonryLoaded = false;
    if (material == 1) {
        if (m_State.TextureWalls()) {
            concreteLoaded = BindTextureImage(2);
            if (concreteLoaded)
                SetTexRepeat(0.64, 0.64);
        }
        return true;
    }
    if (material == 6) {
        if (m_State.TextureWalls()) {
            masonryLoaded = BindTextureImage(1);
            if (masonryLoaded)
                SetTexRepeat(0.5, 0.52);
        }
        return true;
    }
    return false;
}

// The image runs from q0 to q3 with s and from q0 to q1 with t. The repeat sizes are the lengths
// one image covers: a width of 3.2 at 0.64 gives s = 5, so GL_REPEAT shows it five times.
void CBuildDrawGL::DrawQuadreImage(const CGLPoly3D& quad) const {
    if (quad.size() < 4)
        return;
    const CGLPoint3D& q0 = quad[0];
    const CGLPoint3D& q1 = quad[1];
    const CGLPoint3D& q2 = quad[2];
    const CGLPoint3D& q3 = quad[3];
    const double along = m_TexRepeatAlong > 1e-6 ? m_TexRepeatAlong : 1.0;
    const double across = m_TexRepeatAcross > 1e-6 ? m_TexRepeatAcross : 1.0;
    const double dx = Px(q3) - Px(q0), dy = Py(q3) - Py(q0), dz = Pz(q3) - Pz(q0);
    double width = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (width <= 1e-6)
        width = 0.1;
    const double s = width / along;
    double t = std::fabs(Pz(q0) - Pz(q1)) / across;
    if (std::fabs(Pz(q0) - Pz(q1)) <= 1e-6) {
        // A horizontal face (a beam's top or bottom): its depth instead of a height.
        const double hx = Px(q1) - Px(q0), hy = Py(q1) - Py(q0);
        t = std::sqrt(hx * hx + hy * hy) / across;
    }
    // The colour goes inside the quad: set before glBegin, Mesa keeps it either
    // per primitive or per vertex depending on what was drawn before, and the
    // two round 0.3 differently, so cached and direct frames would differ.
    // The face's normal from its winding, for the lit textured faces; a
    // degenerate quad keeps the normal it finds.
    const double ux = Px(q1) - Px(q0), uy = Py(q1) - Py(q0), uz = Pz(q1) - Pz(q0);
    // Cross product of the edges q0 to q1 and q0 to q3: (0, 0, 3) and (2, 0, 0) give (0, 6, 0),
    // which normalises to +y.
    const double nx = uy * dz - uz * dy, ny = uz * dx - ux * dz, nz = ux * dy - uy * dx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    glBegin(GL_QUADS);
    if (len > 1e-12)
        glNormal3d(nx / len, ny / len, nz / len);
    if (!m_State.BrickDIBLoaded())
        glColor3d(0.3, 0.3, 1.0);
    glTexCoord2d(0.0, 0.0);
    Vertex(q0);
    glTexCoord2d(0.0, t);
    Vertex(q1);
    glTexCoord2d(s, t);
    Vertex(q2);
    glTexCoord2d(s, 0.0);
    Vertex(q3);
    glEnd();
}

// Each quad starts its texture at 0 again. A single pair draws nothing, yet the result is true,
// since only n = 0 gives false.
bool CBuildDrawGL::MakeTextur(const CGLPoly3D& lower, const CGLPoly3D& upper) const {
    const int n = std::min(lower.size(), upper.size());
    CGLPoly3D quad;
    for (int i = 0; i + 1 < n; ++i) {
        quad.clear();
        quad.append(lower[i]);
        quad.append(upper[i]);
        quad.append(upper[i + 1]);
        quad.append(lower[i + 1]);
        DrawQuadreImage(quad);
    }
    return n != 0;
}

// The corner order differs from MakeTextur: s runs from a to b and t along the outline.
bool CBuildDrawGL::MakeTexturBeam(const CGLPoly3D& a, const CGLPoly3D& b) const {
    const int n = std::min(a.size(), b.size());
    CGLPoly3D quad;
    for (int i = 0; i + 1 < n; ++i) {
        quad.clear();
        quad.append(a[i]);
        quad.append(a[i + 1]);
        quad.append(b[i + 1]);
        quad.append(b[i]);
        DrawQuadreImage(quad);
    }
    return n != 0;
}
