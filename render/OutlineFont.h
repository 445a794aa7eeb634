#pragma once
// Outline-font glyph lists for 3-D text: 256 display lists, one per byte code
// 0..255 read as Windows-1252, each drawing the filled outline of its glyph
// and then moving on by the glyph's advance (glTranslated(advance, 0, 0)), so
// one glCallLists over a text's bytes writes the whole text.
//
// Units, as the Windows outline-font lists have them: 1 unit is the font's
// cell height (ascent + descent, winAscent + winDescent: 2288 of Arial's 2048
// em units), so capitals stand about 0.62 high; the font is scaled as at the
// whole pixel size whose cell is 2048 pixels high, and advances are whole
// 2048ths. Arial's digits (and Liberation Sans's) advance
// 1019/2048 = 0.497559, the factor DrawText3D lays right-aligned text out
// with. (Measured in true em, 2048 units, they would advance 0.556.)
// The glyph stands in the xy plane with its origin on the baseline at the
// pen position; x runs along the text, y up.
// The front face lies at z = 0 facing +z (counter-clockwise seen from +z);
// with an extrusion depth d > 0 the glyph also gets side walls and a back face
// at z = -d facing -z. Every face carries its normal, so the text can be lit.
//
// The outlines come from the font fontconfig gives for "Arial" (on Debian
// Liberation Sans, which has Arial's metrics), read by FreeType unhinted in
// font units, with quadratic and cubic segments flattened to within one
// design unit, and filled by the GLU tessellator with the font's own fill
// rule (non-zero for TrueType, odd when the outline says so).
//
// Byte codes without a glyph in the font (control codes, the five codes
// Windows-1252 leaves open) draw nothing and advance by the width of the
// font's missing-glyph symbol, so a stray byte leaves a gap, not a box.
//
// The lists belong to the GL context that is current when they are made; make
// and delete them with that context current. Nothing of the GL state is
// changed while making them except the lists themselves; calling a list
// changes the current normal and the modelview matrix (the advance).
#include <GL/gl.h>

#include <string>

constexpr GLsizei kOutlineFontListCount = 256;

// The font file fontconfig matches for a family name (a scalable outline font
// only); empty when there is none. index receives the face index in the file.
std::string FindOutlineFontFile(const std::string& family, int* index = nullptr);

// Makes the 256 glyph lists in the current GL context and returns the first
// list id (character code c is list id + c), or 0 when no font can be opened,
// no lists can be reserved (for instance without a current context) or GL
// fails while compiling them (the reserved lists are then deleted).
// extrusion: depth of the glyphs along -z; 0 (or anything not above 1e-6,
// negative values included) makes flat glyphs. fontFile: a font file to use
// instead of the "Arial" match (empty: the fontconfig match); faceIndex picks
// a face inside a collection file.
GLuint CreateOutlineFontLists(double extrusion, const std::string& fontFile = {}, int faceIndex = 0);

// Deletes the 256 lists made by CreateOutlineFontLists; base 0 does nothing.
void DeleteOutlineFontLists(GLuint listBase);

// Owns one set of glyph lists and deletes them when it goes (its context must
// then be current, as for any GL object).
class COutlineFont {
public:
    COutlineFont() = default;
    ~COutlineFont() { Release(); }
    COutlineFont(const COutlineFont&) = delete;
    COutlineFont& operator=(const COutlineFont&) = delete;
    COutlineFont(COutlineFont&& other) noexcept : m_base(other.m_base) { other.m_base = 0; }
    COutlineFont& operator=(COutlineFont&& other) noexcept;

    // Replaces the lists held with new ones; false (and no lists) on failure.
    bool Create(double extrusion, const std::string& fontFile = {}, int faceIndex = 0);
    // Deletes the lists now.
    void Release();
    // Gives up ownership: the caller deletes the lists later.
    GLuint Detach();

    // First list id, 0 when there are no lists.
    GLuint ListBase() const { return m_base; }
    bool IsValid() const { return m_base != 0; }

private:
    GLuint m_base = 0;
};
