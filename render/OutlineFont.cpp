#include "render/OutlineFont.h"

#include "base/Text1252.h"

#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace {

using Point2 = std::array<double, 2>;
using Point3 = std::array<double, 3>;
using Contour = std::vector<Point2>;

// Outline of one glyph in list units, flattened, plus what the walls and the
// tessellator need to know.
struct GlyphShape {
    std::vector<Contour> contours;
    double advance = 0.0;
    bool evenOdd = false;
    // True when the filled side lies right of the direction of travel (the
    // TrueType convention: outer contours clockwise).
    bool fillRight = true;
};

// --- FreeType outline flattening -------------------------------------------

struct FlattenState {
    std::vector<Contour>* contours;
    double scale;     // font units -> list units
    double tolerance; // chord deviation allowed, in font units
    Point2 current{};
};

Point2 ToPoint(const FT_Vector* v) {
    return {static_cast<double>(v->x), static_cast<double>(v->y)};
}

void AddPoint(FlattenState& state, const Point2& p) {
    state.current = p;
    Contour& contour = state.contours->back();
    const Point2 scaled{p[0] * state.scale, p[1] * state.scale};
    if (!contour.empty() && std::abs(contour.back()[0] - scaled[0]) < 1e-12 &&
        std::abs(contour.back()[1] - scaled[1]) < 1e-12)
        return;
    contour.push_back(scaled);
}

int SegmentsFor(double secondDifference, double factor, double tolerance) {
    // The chord of a parameter step h deviates from the curve by at most
    // |B''| h^2 / 8; factor folds the curve's |B''| bound into one number.
    const double n = std::ceil(std::sqrt(factor * secondDifference / tolerance));
    return std::clamp(static_cast<int>(n), 1, 64);
}

int MoveTo(const FT_Vector* to, void* user) {
    auto& state = *static_cast<FlattenState*>(user);
    state.contours->emplace_back();
    AddPoint(state, ToPoint(to));
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    AddPoint(*static_cast<FlattenState*>(user), ToPoint(to));
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& state = *static_cast<FlattenState*>(user);
    const Point2 p0 = state.current;
    const Point2 p1 = ToPoint(control);
    const Point2 p2 = ToPoint(to);
    const double dd = std::hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]);
    const int n = SegmentsFor(dd, 0.25, state.tolerance);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1.0 - t;
        AddPoint(state, {u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                         u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]});
    }
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto& state = *static_cast<FlattenState*>(user);
    const Point2 p0 = state.current;
    const Point2 p1 = ToPoint(control1);
    const Point2 p2 = ToPoint(control2);
    const Point2 p3 = ToPoint(to);
    const double dd = std::max(std::hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]),
                               std::hypot(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]));
    const int n = SegmentsFor(dd, 0.75, state.tolerance);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1.0 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        AddPoint(state, {a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                         a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]});
    }
    return 0;
}

// The unit of the glyph lists is the font's cell height, winAscent +
// winDescent of the OS/2 table (the height Windows gives a font), falling
// back to the horizontal header's ascender - descender and then to the em.
// Like the Windows outline glyphs, the font is taken at the whole pixel size
// whose cell is 2048 pixels high, and coordinates are divided by 2048.
// Returns the factor from font units to list units.
double ListUnitsPerFontUnit(FT_Face face) {
    const double em = face->units_per_EM > 0 ? face->units_per_EM : 2048.0;
    double cell = em;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        cell = static_cast<double>(os2->usWinAscent) + static_cast<double>(os2->usWinDescent);
    else if (face->ascender - face->descender > 0)
        cell = static_cast<double>(face->ascender) - static_cast<double>(face->descender);
    const double pixelsPerEm = std::max(1.0, std::round(2048.0 * em / cell));
    return pixelsPerEm / em / 2048.0;
}

// Loads the glyph of a Unicode character (or only the missing-glyph symbol's
// advance when the font has none) as flattened contours in list units.
GlyphShape LoadGlyphShape(FT_Face face, char32_t code, double scale) {
    GlyphShape shape;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return shape;
    // Advances are whole pixels of that size, as the Windows glyph metrics
    // have them: Arial's digits then advance 1019 / 2048 = 0.497559, the
    // factor the text layout counts with.
    shape.advance = std::round(static_cast<double>(face->glyph->advance.x) * scale * 2048.0) / 2048.0;
    if (index == 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return shape; // missing glyph: keep the gap, draw nothing

    FT_Outline& outline = face->glyph->outline;
    shape.evenOdd = (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
    shape.fillRight = FT_Outline_Get_Orientation(&outline) != FT_ORIENTATION_POSTSCRIPT;

    FlattenState state{&shape.contours, scale, 1.0, {}};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    if (FT_Outline_Decompose(&outline, &funcs, &state) != 0) {
        shape.contours.clear();
        return shape;
    }
    // Closed contours: drop a last point that repeats the first, and
    // contours too small to enclose anything.
    for (Contour& contour : shape.contours) {
        if (contour.size() > 1 && std::abs(contour.front()[0] - contour.back()[0]) < 1e-12 &&
            std::abs(contour.front()[1] - contour.back()[1]) < 1e-12)
            contour.pop_back();
    }
    std::erase_if(shape.contours, [](const Contour& c) { return c.size() < 3; });
    return shape;
}

// --- Tessellation -------------------------------------------------------

struct TessOutput {
    std::vector<Point3> triangles; // three points per triangle
    std::vector<Point3> strip;     // the primitive being received
    std::deque<Point3> combined;   // vertices made at intersections; stable addresses
    bool failed = false;
};

void GLAPIENTRY TessBegin(GLenum, void* data) {
    static_cast<TessOutput*>(data)->strip.clear();
}

void GLAPIENTRY TessVertex(void* vertex, void* data) {
    static_cast<TessOutput*>(data)->strip.push_back(*static_cast<const Point3*>(vertex));
}

void GLAPIENTRY TessEnd(void* data) {
    // With an edge-flag callback set the tessellator sends only GL_TRIANGLES.
    auto& out = *static_cast<TessOutput*>(data);
    const std::size_t whole = out.strip.size() - out.strip.size() % 3;
    out.triangles.insert(out.triangles.end(), out.strip.begin(),
                         out.strip.begin() + static_cast<long>(whole));
    out.strip.clear();
}

void GLAPIENTRY TessEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** result, void* data) {
    auto& out = *static_cast<TessOutput*>(data);
    out.combined.push_back({coords[0], coords[1], coords[2]});
    *result = &out.combined.back();
}

void GLAPIENTRY TessError(GLenum, void* data) {
    static_cast<TessOutput*>(data)->failed = true;
}

// Triangles of the filled glyph at z = 0, counter-clockwise seen from +z.
std::vector<Point3> Tessellate(const GlyphShape& shape) {
    TessOutput out;
    if (shape.contours.empty())
        return {};
    std::vector<Point3> vertices;
    std::size_t total = 0;
    for (const Contour& c : shape.contours)
        total += c.size();
    vertices.reserve(total); // no reallocation: the tessellator keeps pointers into it

    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return {};
    using Callback = _GLUfuncptr;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(TessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(TessEnd));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(TessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(TessError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                    shape.evenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    gluTessBeginPolygon(tess, &out);
    for (const Contour& contour : shape.contours) {
        gluTessBeginContour(tess);
        for (const Point2& p : contour) {
            vertices.push_back({p[0], p[1], 0.0});
            gluTessVertex(tess, vertices.back().data(), &vertices.back());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (out.failed)
        return {};

    // Make every triangle counter-clockwise seen from +z, whatever the
    // contours' direction was.
    for (std::size_t i = 0; i + 2 < out.triangles.size(); i += 3) {
        const Point3& a = out.triangles[i];
        const Point3& b = out.triangles[i + 1];
        const Point3& c = out.triangles[i + 2];
        const double area2 = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        if (area2 < 0.0)
            std::swap(out.triangles[i + 1], out.triangles[i + 2]);
    }
    return std::move(out.triangles);
}

// --- List contents ------------------------------------------------------

void EmitGlyph(const GlyphShape& shape, double depth) {
    const std::vector<Point3> triangles = Tessellate(shape);
    if (!triangles.empty()) {
        glNormal3d(0.0, 0.0, 1.0);
        glBegin(GL_TRIANGLES);
        for (const Point3& p : triangles)
            glVertex3d(p[0], p[1], 0.0);
        glEnd();
    }
    if (depth > 0.0 && !triangles.empty()) {
        // Side walls: one quad per outline edge, facing away from the filled side.
        glBegin(GL_QUADS);
        for (const Contour& contour : shape.contours) {
            for (std::size_t i = 0; i < contour.size(); ++i) {
                const Point2& a = contour[i];
                const Point2& b = contour[(i + 1) % contour.size()];
                const double ex = b[0] - a[0];
                const double ey = b[1] - a[1];
                const double length = std::hypot(ex, ey);
                if (length < 1e-12)
                    continue;
                if (shape.fillRight) {
                    glNormal3d(-ey / length, ex / length, 0.0);
                    glVertex3d(a[0], a[1], 0.0);
                    glVertex3d(b[0], b[1], 0.0);
                    glVertex3d(b[0], b[1], -depth);
                    glVertex3d(a[0], a[1], -depth);
                } else {
                    glNormal3d(ey / length, -ex / length, 0.0);
                    glVertex3d(a[0], a[1], 0.0);
                    glVertex3d(a[0], a[1], -depth);
                    glVertex3d(b[0], b[1], -depth);
                    glVertex3d(b[0], b[1], 0.0);
                }
            }
        }
        glEnd();
        // Back face: the front triangles at -depth, turned round.
        glNormal3d(0.0, 0.0, -1.0);
        glBegin(GL_TRIANGLES);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            glVertex3d(triangles[i][0], triangles[i][1], -depth);
            glVertex3d(triangles[i + 2][0], triangles[i + 2][1], -depth);
            glVertex3d(triangles[i + 1][0], triangles[i + 1][1], -depth);
        }
        glEnd();
    }
    glTranslated(shape.advance, 0.0, 0.0);
}

struct FreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeFaceDeleter>;

struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

} // namespace

std::string FindOutlineFontFile(const std::string& family, int* index) {
    if (index != nullptr)
        *index = 0;
    if (family.empty() || !FcInit())
        return {};
    FcPatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch)
        return {};
    FcBool outline = FcFalse;
    if (FcPatternGetBool(match.get(), FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
        return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return {};
    int faceIndex = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &faceIndex) == FcResultMatch && index != nullptr)
        *index = faceIndex;
    return reinterpret_cast<const char*>(file);
}

GLuint CreateOutlineFontLists(double extrusion, const std::string& fontFile, int faceIndex) {
    std::string path = fontFile;
    if (path.empty())
        path = FindOutlineFontFile("Arial", &faceIndex);
    if (path.empty() || faceIndex < 0)
        return 0;

    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        return 0;
    FreeTypeLibrary library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), faceIndex, &rawFace) != 0)
        return 0;
    FreeTypeFace face(rawFace);
    if (!FT_IS_SCALABLE(face.get()) || FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0)
        return 0;

    // Flat glyphs unless a real depth is asked for (negative or NaN included).
    const double depth = extrusion > 1e-6 && std::isfinite(extrusion) ? extrusion : 0.0;

    // Outlines first: the lists are reserved only once the font has been read.
    const double scale = ListUnitsPerFontUnit(face.get());
    std::vector<GlyphShape> shapes;
    shapes.reserve(kOutlineFontListCount);
    for (int code = 0; code < kOutlineFontListCount; ++code)
        shapes.push_back(
            LoadGlyphShape(face.get(), Cp1252ToUnicode(static_cast<unsigned char>(code)), scale));

    // Errors left by earlier calls are not ours (bounded: a lost context may keep answering).
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    const GLuint base = glGenLists(kOutlineFontListCount);
    if (base == 0)
        return 0;
    for (int code = 0; code < kOutlineFontListCount; ++code) {
        glNewList(base + static_cast<GLuint>(code), GL_COMPILE);
        EmitGlyph(shapes[static_cast<std::size_t>(code)], depth);
        glEndList();
    }
    if (glGetError() != GL_NO_ERROR) {
        glDeleteLists(base, kOutlineFontListCount);
        return 0;
    }
    return base;
}

void DeleteOutlineFontLists(GLuint listBase) {
    if (listBase != 0)
        glDeleteLists(listBase, kOutlineFontListCount);
}

COutlineFont& COutlineFont::operator=(COutlineFont&& other) noexcept {
    if (this != &other) {
        Release();
        m_base = other.m_base;
        other.m_base = 0;
    }
    return *this;
}

bool COutlineFont::Create(double extrusion, const std::string& fontFile, int faceIndex) {
    Release();
    m_base = CreateOutlineFontLists(extrusion, fontFile, faceIndex);
    return m_base != 0;
}

void COutlineFont::Release() {
    DeleteOutlineFontLists(m_base);
    m_base = 0;
}

GLuint COutlineFont::Detach() {
    const GLuint base = m_base;
    m_base = 0;
    return base;
}
