// korvane-profile-svg OUT.svg|OUT.png [EXCHANGE-FILE ...]
//
// Draws (as SVG, or as a PNG without the titles, which are then printed in
// cell order), for looking at them, the outline of every profile type and variant
// that the profile generator knows, a few members placed on their axes as
// wire frames, and for each exchange file given the sections and the wire
// frame of its member. Exit code 0 on success, 1 when the output cannot be
// written, 2 on a usage error; exchange files that cannot be read are noted
// in the picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

#include "geometry/GLLine3D.h"
#include "geometry/GLPoly3D.h"
#include "entry/DIDidiVOEntry.h"
#include "member/EntryData.h"
#include "member/ProfilGeo.h"
#include "model/GLCrossGeo.h"

namespace {

// Must stay above 50, because ViewOf takes 50 pixels off each cell for its margins. With 8 columns
// the picture is 1520 pixels wide.
constexpr int kCell = 190; // cell size in pixels
constexpr int kColumns = 8;

// One square of the picture. The functions ending in Cells fill in title and shapes, Layout sets
// the place, and both writers only read it.
struct Cell {
    std::string title;
    bool big = false; // a whole member: four times the area
    // Placed by Layout: top left corner and edge length in pixels.
    int px = 0, py = 0, size = kCell;
    // Section outlines, drawn strongly and with the first point marked; the lines below are drawn
    // thin and without a mark.
    std::vector<CGLPoly3D> polys; // already projected to x, y
    std::vector<CGLPoly3D> lines; // open polylines, projected
};

CGLCrossGeo Geo(int type, int variant = 1) {
    CGLCrossGeo g;
    g.SetType(static_cast<short>(type));
    g.SetVariant(static_cast<WORD>(variant));
    // The same six values serve each type, so the cells can be compared; a type takes from them
    // what it needs.
    const double p[6] = {0.30, 0.011, 0.019, 0.26, 0.017, 0.28};
    for (int i = 0; i < 6; ++i)
        g.SetP(i, p[i]);
    // Type 30 gets parameters 8 and 9 on top of the six common ones.
    if (type == 30) {
        g.SetP(8, 0.2);
        g.SetP(9, 0.3);
    }
    // Replaces the 0.011 set by the loop, so it must come after it.
    if (IsRoundCrossType(type))
        g.SetP(1, 0.02);
    return g;
}

// Oblique view of world points: x to the right, z up, y going back.
CGLPoint3D Project(const CGLPoint3D& p) {
    // Depth moves a point right and up: (0, 0.8, 0) lands on (0.36, 0.24), while points with y = 0
    // keep their x and z unchanged.
    return CGLPoint3D(p.x + 0.45 * p.y, p.z + 0.3 * p.y, 0);
}

CGLPoly3D ProjectPoly(const CGLPoly3D& in) {
    CGLPoly3D out;
    for (const CGLPoint3D& p : in)
        out.append(Project(p));
    return out;
}

// The two end outlines and the edges between their points, as an oblique view.
void AddMember(Cell& cell, const CGLPoly3D& a, const CGLPoly3D& b, const CGLLine3D& axis) {
    cell.polys.push_back(ProjectPoly(a));
    cell.polys.push_back(ProjectPoly(b));
    // Point i of one end is joined to point i of the other. If the ends differ in their number of
    // points, the surplus points get no edge.
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        CGLPoly3D edge;
        edge.append(Project(a[i]));
        edge.append(Project(b[i]));
        cell.lines.push_back(edge);
    }
    // The axis is added even if both outlines are empty, so the cell still shows where the member
    // lies.
    CGLPoly3D ax;
    ax.append(Project(axis.p1));
    ax.append(Project(axis.p2));
    cell.lines.push_back(ax);
}

// SVG needs a dot as the decimal mark. main does not call setlocale, which could turn it into a
// comma and break the point lists.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Small cells flow kColumns to a row; each run of big cells starts a new row
// and takes two rows of two columns each.
int Layout(std::vector<Cell>& cells) {
    int x = 0, y = 0, rowHeight = 0;
    for (Cell& c : cells) {
        const int w = c.big ? 2 : 1;
        // A new row starts when the cell does not fit or when its size differs from that of the
        // current row. After 57 small cells x is 1 and y is 1330; a big cell then moves to x = 0,
        // y = 1520.
        if (x + w > kColumns || (x > 0 && w * kCell != rowHeight)) {
            x = 0;
            y += rowHeight;
        }
        c.px = x * kCell;
        c.py = y;
        c.size = w * kCell;
        rowHeight = c.size;
        x += w;
    }
    // y is the top of the last row, so its height is still missing. Without cells the result is 0.
    return y + rowHeight;
}

// Maps the points of one cell into its square, with y pointing down.
struct CellView {
    // The point (xmin, ymax) lands on the pixel (ox, oy), the top left corner of the drawing.
    double ox = 0, oy = 0, scale = 1, xmin = 0, ymax = 0;
    bool empty = true;
    double X(const CGLPoint3D& q) const { return ox + (q.x - xmin) * scale; }
    double Y(const CGLPoint3D& q) const { return oy + (ymax - q.y) * scale; }
};

// Fits all shapes of the cell into its inner square with one scale for both directions, so that
// proportions are kept. Both writers use it, which makes SVG and PNG show the same picture.
CellView ViewOf(const Cell& c) {
    CellView v;
    double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
    auto grow = [&](const CGLPoly3D& p) {
        for (const CGLPoint3D& q : p) {
            xmin = std::min(xmin, q.x);
            xmax = std::max(xmax, q.x);
            ymin = std::min(ymin, q.y);
            ymax = std::max(ymax, q.y);
        }
    };
    for (const auto& p : c.polys)
        grow(p);
    for (const auto& p : c.lines)
        grow(p);
    // The limits are still crossed when no shape has a point; empty then stays true and the
    // writers show a note instead.
    if (xmin > xmax)
        return v;
    const double cx = c.px, cy = c.py, inner = c.size - 50;
    // The lower bound avoids a division by zero when all points coincide.
    const double span = std::max({xmax - xmin, ymax - ymin, 1e-9});
    v.scale = inner / span;
    // The shorter direction is centred. In a small cell inner is 140: a shape 0.30 wide and 0.15
    // high gets the scale 466.7, is 140 by 70 pixels large and starts 30 + 35 = 65 pixels below
    // the top of the cell.
    v.ox = cx + 25 + (inner - (xmax - xmin) * v.scale) / 2;
    v.oy = cy + 30 + (inner - (ymax - ymin) * v.scale) / 2;
    v.xmin = xmin;
    v.ymax = ymax;
    v.empty = false;
    return v;
}

void WriteSvgCell(std::ofstream& out, const Cell& c) {
    const int cx = c.px, cy = c.py;
    out << "<rect x=\"" << cx + 1 << "\" y=\"" << cy + 1 << "\" width=\"" << c.size - 2 << "\" height=\""
        << c.size - 2 << "\" fill=\"white\" stroke=\"#ccc\"/>\n";
    out << "<text x=\"" << cx + 6 << "\" y=\"" << cy + 16 << "\" font-family=\"sans-serif\" font-size=\"12\">"
        << c.title << "</text>\n";
    const CellView v = ViewOf(c);
    if (v.empty) {
        out << "<text x=\"" << cx + 6 << "\" y=\"" << cy + 40
            << "\" font-family=\"sans-serif\" font-size=\"12\" fill=\"red\">kein Umriss</text>\n";
        return;
    }
    auto pt = [&](const CGLPoint3D& q) { return Num(v.X(q)) + "," + Num(v.Y(q)); };
    // Drawn before the outlines, so that these lie on top.
    for (const auto& p : c.lines) {
        out << "<polyline fill=\"none\" stroke=\"#88a\" stroke-width=\"0.7\" points=\"";
        for (const CGLPoint3D& q : p)
            out << pt(q) << " ";
        out << "\"/>\n";
    }
    for (const auto& p : c.polys) {
        // A polyline and not a polygon: SVG fills it as if closed but does not draw the missing
        // edge, so an outline whose last point does not repeat the first shows a gap.
        out << "<polyline fill=\"rgba(40,90,200,0.15)\" stroke=\"#124\" stroke-width=\"1.2\" "
               "points=\"";
        for (const CGLPoint3D& q : p)
            out << pt(q) << " ";
        out << "\"/>\n";
        if (p.size() > 0) // first point marked: shows where the outline starts
            out << "<circle cx=\"" << Num(v.X(p[0])) << "\" cy=\"" << Num(v.Y(p[0]))
                << "\" r=\"2.5\" fill=\"red\"/>\n";
    }
}

bool WriteSvg(const char* path, const std::vector<Cell>& cells, int height) {
    std::ofstream out(path);
    if (!out)
        return false;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kColumns * kCell << "\" height=\""
        << height << "\">\n";
    for (const Cell& c : cells)
        WriteSvgCell(out, c);
    out << "</svg>\n";
    return out.good();
}

// A plain RGB raster with line drawing, written through libpng.
class Raster {
public:
    // 255 in each byte makes the picture white from the start.
    Raster(int w, int h) : m_w(w), m_h(h), m_px(static_cast<std::size_t>(w * h * 3), 255) {}
    void Set(int x, int y, unsigned r, unsigned g, unsigned b) {
        // Points outside the picture are dropped, so Line and the marks need no clipping of their
        // own.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        unsigned char* p = &m_px[static_cast<std::size_t>((y * m_w + x) * 3)];
        p[0] = static_cast<unsigned char>(r);
        p[1] = static_cast<unsigned char>(g);
        p[2] = static_cast<unsigned char>(b);
    }
    void Line(double x0, double y0, double x1, double y1, unsigned r, unsigned g, unsigned b) {
        // One step more than the longer side in pixels, so neighbouring points are less than a
        // pixel apart and the line has no holes. The 1 also keeps the division below valid when
        // both ends coincide.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                static_cast<int>(std::lround(y0 + (y1 - y0) * t)), r, g, b);
        }
    }
    bool Write(const char* path) const {
        FILE* f = std::fopen(path, "wb");
        if (f == nullptr)
            return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // On an error libpng jumps back to this setjmp, which then returns a value other than 0.
        // ok becomes false, the writing is skipped, and the clean-up below runs in both cases.
        bool ok = png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0;
        if (ok) {
            png_init_io(png, f);
            png_set_IHDR(png, info, static_cast<png_uint_32>(m_w), static_cast<png_uint_32>(m_h), 8,
                         PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (int y = 0; y < m_h; ++y)
                png_write_row(png, &m_px[static_cast<std::size_t>(y * m_w * 3)]);
            png_write_end(png, nullptr);
        }
        png_destroy_write_struct(&png, &info);
        // fclose stands first so that the file is closed even if ok is false. Its result counts
        // too, because the last buffered bytes may fail only here.
        return std::fclose(f) == 0 && ok;
    }

private:
    int m_w, m_h;
    std::vector<unsigned char> m_px;
};

bool WritePng(const char* path, const std::vector<Cell>& cells, int height) {
    Raster r(kColumns * kCell, height);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double cx = cells[i].px, cy = cells[i].py, size = cells[i].size;
        // Only the top and left edges are drawn; the neighbours to the right and below supply the
        // others.
        r.Line(cx, cy, cx + size - 1, cy, 200, 200, 200);
        r.Line(cx, cy, cx, cy + size - 1, 200, 200, 200);
        const CellView v = ViewOf(cells[i]);
        // The PNG holds no text, so the number printed here is the position of the cell, counted
        // from 0 along the rows.
        std::printf("%3zu: %s%s\n", i, cells[i].title.c_str(), v.empty ? " (kein Umriss)" : "");
        if (v.empty) {
            // A red diagonal takes the place of the words "kein Umriss" in the SVG.
            r.Line(cx + 20, cy + 20, cx + size - 20, cy + size - 20, 255, 0, 0);
            continue;
        }
        auto draw = [&](const CGLPoly3D& p, unsigned red, unsigned g, unsigned b) {
            // Written as k + 1 < size so that shapes with no point or one point draw nothing. The
            // last point is not joined to the first, as in the SVG.
            for (int k = 0; k + 1 < p.size(); ++k)
                r.Line(v.X(p[k]), v.Y(p[k]), v.X(p[k + 1]), v.Y(p[k + 1]), red, g, b);
        };
        for (const auto& p : cells[i].lines)
            draw(p, 140, 140, 190);
        for (const auto& p : cells[i].polys) {
            draw(p, 10, 30, 90);
            // The mark is a square of 5 by 5 pixels around the point.
            if (p.size() > 0) // first point marked
                for (int dx = -2; dx <= 2; ++dx)
                    for (int dy = -2; dy <= 2; ++dy)
                        r.Set(static_cast<int>(v.X(p[0])) + dx, static_cast<int>(v.Y(p[0])) + dy, 230, 0, 0);
        }
    }
    return r.Write(path);
}

std::vector<Cell> ProfileCells() {
    const CProfilGeo pg;
    std::vector<Cell> cells;
    const int types[] = {1,  2, 3, 4,  5, 21, 40, 26, 53, 51, 60, 61, 62, 63, 64, 70, 71, 72, 52, 6,
                         22, 7, 8, 23, 9, 10, 11, 24, 29, 12, 15, 25, 28, 54, 55, 14, 17, 27, 50, 30};
    for (int t : types) {
        Cell c;
        c.title = "Typ " + std::to_string(t);
        CGLPoly3D o;
        // The outline is added to the cell even if it comes back empty, so such a type stays in
        // the picture with a note. Sections lie in x and y already and are not projected.
        pg.GenerCrossPoly(0, Geo(t), o);
        c.polys.push_back(o);
        cells.push_back(c);
    }
    // Pairs of type and variant; the list above shows variant 1, the default of Geo.
    const int variants[][2] = {{2, 2}, {2, 3}, {51, 2}, {52, 3}, {6, 2}, {22, 3}, {9, 2}, {7, 2}, {23, 3}};
    for (const auto& tv : variants) {
        Cell c;
        c.title = "Typ " + std::to_string(tv[0]) + " Var. " + std::to_string(tv[1]);
        CGLPoly3D o;
        pg.GenerCrossPoly(0, Geo(tv[0], tv[1]), o);
        c.polys.push_back(o);
        cells.push_back(c);
    }
    return cells;
}

std::vector<Cell> MemberCells() {
    const CProfilGeo pg;
    std::vector<Cell> cells;
    struct {
        const char* title;
        // Selects the generator call below: 2 takes the frame form, 0 and 1 take the column form
        // with this value as the flag. The two slanted members differ in nothing else, so their
        // cells show what the flag does.
        int form; // 0 column/plain, 1 column flag 1, 2 frame
        int type;
        CGLPoint3D p1, p2;
        // In radians: 1.570796 is a quarter turn.
        double rot;
    } members[] = {
        {"Stuetze T", 1, 51, {0, 0, 0}, {0, 0, 1}, 0.0},
        {"Stuetze schraeg", 1, 2, {0, 0, 0}, {0.4, 0, 1}, 0.0},
        {"Stab schraeg", 0, 2, {0, 0, 0}, {0.4, 0, 1}, 0.0},
        {"Riegel +x T", 2, 51, {0, 0, 0}, {0.8, 0, 0}, 0.0},
        {"Riegel -x T", 2, 51, {0.8, 0, 0}, {0, 0, 0}, 0.0},
        {"Riegel +y T", 2, 51, {0, 0, 0}, {0, 0.8, 0}, 0.0},
        {"Riegel gedreht", 2, 51, {0, 0, 0}, {0.8, 0, 0}, 1.570796326795},
        {"Rahmenstiel I", 2, 2, {0, 0, 0}, {0, 0, 1}, 0.0},
    };
    for (const auto& m : members) {
        Cell c;
        c.title = m.title;
        const CGLLine3D axis(m.p1, m.p2);
        CGLPoly3D a, b;
        const CGLCrossGeo g = Geo(m.type);
        // Both ends get the same section, so any difference between the two outlines comes from
        // the placing.
        if (m.form == 2)
            pg.GenerBeamCrossPolysFra(1, axis, g, g, m.rot, a, b);
        else
            pg.GenerBeamCrossPolys(m.form == 1 ? 1 : 0, axis, g, g, m.rot, a, b);
        AddMember(c, a, b, axis);
        cells.push_back(c);
    }
    return cells;
}

// "daten/stab.txt" gives "stab.txt"; a path without a slash is returned whole.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every section record of an exchange file, then its whole member as the
// member painter places it: the frame form for frame programs, the column
// form (column flag for the column program) otherwise.
std::vector<Cell> ExchangeCells(const std::string& path) {
    std::vector<Cell> cells;
    CDIDidiVOEntry entry;
    entry.SetAsciiFileName(path);
    Cell member;
    member.big = true;
    member.title = BaseName(path);
    // An unreadable file yields one big cell with the note in its title and does not change the
    // exit code.
    if (!entry.ReadDataFromASCII()) {
        member.title += ": nicht lesbar";
        cells.push_back(member);
        return cells;
    }
    // Lives until the function returns, so it exists during all the generator calls below.
    const CCurrentEntryScope scope(&entry);
    // The generator is given the address of polygons held by entry, so entry must outlive it; it
    // does, being declared first.
    const CProfilGeo pg(&entry.EntryDataEx().VecCrossPolys());
    const CEntryData& data = entry.GetEntryData();
    for (const CGLCrossGeo& g : data.VecCrossGeo()) {
        Cell c;
        c.title = "QS " + std::to_string(g.Number()) + " Typ " + std::to_string(g.Type()) + " " + g.Name();
        CGLPoly3D o;
        pg.GenerCrossPoly(0, g, o);
        c.polys.push_back(o);
        cells.push_back(c);
    }
    const bool frame = entry.ChkFraASCII();
    const WORD columnFlag = entry.GetPrgTyp() == PRG_ZEPA ? 1 : 0;
    for (unsigned i = 0; i < data.VecBeams().size(); ++i) {
        CGLLine3D axis;
        CGLCrossGeo g1, g2;
        // A member without an axis or without a section at either end is left out; the rest are
        // still drawn.
        if (!data.GetBeamLine(i, axis) || !data.GetCrossGeo(static_cast<int>(i), 0, g1) ||
            !data.GetCrossGeo(static_cast<int>(i), 1, g2))
            continue;
        // Phi is in degrees, the generator takes radians: 90 becomes 1.5708.
        const double rot = data.VecBeams()[i].Phi() * 3.14159265359 / 180.0;
        CGLPoly3D a, b;
        const int made = frame ? pg.GenerBeamCrossPolysFra(1, axis, g1, g2, rot, a, b)
                               : pg.GenerBeamCrossPolys(columnFlag, axis, g1, g2, rot, a, b);
        // Without outlines the axis alone is drawn, so the member does not vanish from the
        // picture.
        if (made == 0) {
            CGLPoly3D ax;
            ax.append(Project(axis.p1));
            ax.append(Project(axis.p2));
            member.lines.push_back(ax);
            continue;
        }
        AddMember(member, a, b, axis);
    }
    member.title += frame ? " (Rahmen)" : " (Stuetze)";
    cells.push_back(member);
    return cells;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane-profile-svg OUT.svg [EXCHANGE-FILE ...]\n");
        return 2;
    }
    std::vector<Cell> cells = ProfileCells();
    for (Cell& c : MemberCells())
        cells.push_back(c);
    // Sections of the files first, then their members, so that the big cells
    // share rows.
    std::vector<Cell> members;
    // The files start at argv[2], since argv[1] is the output. Big cells are held back until all
    // files have been read.
    for (int i = 2; i < argc; ++i)
        for (Cell& c : ExchangeCells(argv[i]))
            (c.big ? members : cells).push_back(c);
    cells.insert(cells.end(), members.begin(), members.end());
    // Must run after the last cell is added and before writing, since both writers rely on the
    // places it sets.
    const int height = Layout(cells);
    const std::string path = argv[1];
    // The comparison is case-sensitive and needs a name before the ending: "a.png" gives a PNG,
    // while "a.PNG" and ".png" give an SVG.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (!(png ? WritePng(argv[1], cells, height) : WriteSvg(argv[1], cells, height))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
