// The to-scale vector drawing: the scene in an orthographic plan, front or
// side view at a chosen scale on a page, with the header line of the print
// and a scale bar, captured from GL's feedback buffer by gl2ps.
#include "view/GrfView.h"

#include "base/AtomicFile.h"
#include "base/Text1252.h"
#include "view/PrintLayout.h"

#include <GL/gl.h>
#include <gl2ps.h>

#include <cmath>
#include <cstdio>

namespace {

// Draws the scene to scale on a page and writes it as PDF, EPS or SVG through gl2ps.
// ExportVectorDrawing works out the page in points, turns the view to the chosen side, draws into
// an off-screen context whose viewport has one pixel per point, and adds header and scale bar with
// the small helpers. The renderer has one set of GL objects, so the window's are released before
// and rebuilt afterwards. View angles and the texture switch are borrowed from the view and have
// to be put back on every path.
constexpr double kMmPerPt = 25.4 / 72.0;
// The layout constants are in points: 10 mm is about 28.3, 8 mm about 22.7 and 14 mm about 39.7.
constexpr double kMargin = 10.0 / kMmPerPt;       // 10 mm around the page
constexpr double kHeaderHeight = 8.0 / kMmPerPt;  // header line and rule
constexpr double kFooterHeight = 14.0 / kMmPerPt; // scale bar and scale
// Tries run from 8 MiB in doublings up to 512 MiB, at most seven. The next doubling, 1 GiB, still
// fits a GLint and ends the loop.
constexpr GLint kMaxFeedbackBuffer = 512 * 1024 * 1024;

// gl2ps writes text as it gets it: each format's string rules are ours.
std::string TextFor(EVectorFormat format, const std::string& cp1252) {
    std::string out;
    if (format == EVectorFormat::Svg) {
        // Escaping byte by byte after the conversion is sound: the bytes of a multi-byte UTF-8
        // character are all 0x80 or above and cannot match the three ASCII signs.
        for (const char c : Cp1252ToUtf8(cp1252)) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
            }
        }
        return out;
    }
    // PDF and PostScript strings: backslash and parentheses escaped. gl2ps
    // names MacRoman as the PDF fonts' encoding and leaves PostScript's
    // standard one: the German letters are given in those codes, other
    // bytes beyond ASCII as "?".
    for (const char c : cp1252) {
        // Plain char may be signed; 0xE4 would then be negative and match none of the cases below.
        const auto u = static_cast<unsigned char>(c);
        // Has to come before the printable range, which contains these three characters too.
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += c;
            continue;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += c;
            continue;
        }
        unsigned code = 0;
        const char* spelled = "?";
        switch (u) {
        case 0xE4:
            code = 0x8A;
            spelled = "ae";
            break;
        case 0xF6:
            code = 0x9A;
            spelled = "oe";
            break;
        case 0xFC:
            code = 0x9F;
            spelled = "ue";
            break;
        case 0xC4:
            code = 0x80;
            spelled = "Ae";
            break;
        case 0xD6:
            code = 0x85;
            spelled = "Oe";
            break;
        case 0xDC:
            code = 0x86;
            spelled = "Ue";
            break;
        case 0xDF:
            code = 0xA7;
            spelled = "ss";
            break;
        case 0xE9:
            code = 0x8E;
            spelled = "e";
            break;
        default:
            break;
        }
        // The sharp s, 0xDF, becomes \247 in a PDF and "ss" in PostScript. A byte without a code
        // becomes "?" in both.
        if (format == EVectorFormat::Pdf && code != 0) {
            char buf[8];
            // The codes lie between 0x80 and 0xA7 and so have exactly three octal digits, the most
            // an escape takes; a digit following in the text is not drawn into it.
            std::snprintf(buf, sizeof buf, "\\%03o", code);
            out += buf;
        } else {
            out += spelled;
        }
    }
    return out;
}

void Text(EVectorFormat format, double x, double y, const std::string& text, GLshort size, GLint align) {
    // gl2ps puts text at the current raster position, in the current colour, and a position
    // outside the view volume drops the text. In the -1 to 1 range set for the page, 0.99 is just
    // inside the near plane, in front of the scene.
    glRasterPos3d(x, y, 0.99);
    const std::string s = TextFor(format, text);
    gl2psTextOpt(s.c_str(), "Helvetica", size, align, 0.0f);
}

void Rect(double x0, double y0, double x1, double y1, bool filled) {
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex3d(x0, y0, 0.99);
    glVertex3d(x1, y0, 0.99);
    glVertex3d(x1, y1, 0.99);
    glVertex3d(x0, y1, 0.99);
    glEnd();
}

const char* ViewName(EVectorView view) {
    switch (view) {
    case EVectorView::Front:
        return "Vorderansicht";
    case EVectorView::Side:
        return "Seitenansicht";
    case EVectorView::Plan:
    default:
        return "Draufsicht";
    }
}

std::string MetresText(double m) {
    char buf[32];
    // Half a metre reads "0.5 m", 25 metres "25 m".
    std::snprintf(buf, sizeof buf, m < 1.0 ? "%.3g m" : "%.0f m", m);
    return buf;
}

} // namespace

// On true, a message that is not empty is the notice that the drawing was clipped; on false it is
// the reason for the failure.
bool CGrfView::ExportVectorDrawing(const CVectorDrawingOptions& options, const std::string& path,
                                   std::string* message) {
    const auto fail = [&](const std::string& text) {
        if (message != nullptr) {
            *message = text;
        }
        return false;
    };
    if (message != nullptr) {
        message->clear();
    }
    if (!HasEntry() || !m_bInitialised) {
        return fail(Utf8ToCp1252("Es ist kein Modell geladen; es gibt nichts zu zeichnen."));
    }
    if (m_pOutput == nullptr || path.empty()) {
        return fail(FileNotWrittenMessage(path));
    }
    double paperW = 0.0;
    double paperH = 0.0;
    PaperSizeMm(options.Paper, options.Landscape, paperW, paperH);
    // A page of 210 x 297 mm becomes 595 x 842 points.
    const int vw = static_cast<int>(std::lround(paperW / kMmPerPt));
    const int vh = static_cast<int>(std::lround(paperH / kMmPerPt));
    // A denominator below 1 counts as 1; zero would make the divisions by metresPerPt fail.
    const int scale = options.ScaleDenominator < 1 ? 1 : options.ScaleDenominator;
    // At 1:100 one point covers about 0.0353 m, so a wall of 10 m is about 283.5 points or 100 mm
    // long.
    const double metresPerPt = kMmPerPt / 1000.0 * scale;

    // The view's own angles give way to the chosen orthographic view.
    // Textures do not reach a vector file: textured walls would come out
    // in their white base colour, so they are drawn in their material's.
    const bool textures = State().TextureWalls();
    // From here on the view is altered, so no return may come before the values are put back at
    // the end.
    State().SetTextureWalls(false);
    const double ax = m_dSceneAngleX;
    const double ay = m_dSceneAngleY;
    const double az = m_dSceneAngleZ;
    double exW = 0.0; // the building's width and height on paper, metres
    double exH = 0.0;
    const CGLRect3D& e = m_SceneExtent;
    switch (options.View) {
    case EVectorView::Plan:
        m_dSceneAngleX = m_dSceneAngleY = m_dSceneAngleZ = 0.0;
        exW = e.xmax - e.xmin;
        exH = e.ymax - e.ymin;
        break;
    case EVectorView::Front:
        // A quarter turn about x lays the building's z axis upward on the page, which is why the
        // height comes from the z extent.
        m_dSceneAngleX = -90.0;
        m_dSceneAngleY = m_dSceneAngleZ = 0.0;
        exW = e.xmax - e.xmin;
        exH = e.zmax - e.zmin;
        break;
    case EVectorView::Side:
        m_dSceneAngleX = -90.0;
        m_dSceneAngleY = 0.0;
        // The further quarter turn about z brings the y extent across the page.
        m_dSceneAngleZ = -90.0;
        exW = e.ymax - e.ymin;
        exH = e.zmax - e.zmin;
        break;
    }
    // The drawing area between header and scale bar; the building's centre
    // goes to its centre.
    const double areaX0 = kMargin;
    const double areaX1 = vw - kMargin;
    // Page y grows upward, so the footer is taken off at the bottom and the header at the top. On
    // a page 842 points high the area runs from about 68 to 791.
    const double areaY0 = kMargin + kFooterHeight;
    const double areaY1 = vh - kMargin - kHeaderHeight;
    const double cx = (areaX0 + areaX1) / 2.0;
    const double cy = (areaY0 + areaY1) / 2.0;
    // Twice the diagonal to either side keeps the building between the clipping planes from each
    // of the three directions.
    const double depth = (m_dDiagonal > 1e-6 ? m_dDiagonal : 10.0) * 2.0 + 1.0;
    // Checked for the notice only; the scale is never reduced. A building 20 m wide at 1:100 needs
    // 567 points, while a page of 595 leaves about 538.
    const bool fits =
        exW / metresPerPt <= areaX1 - areaX0 + 1e-6 && exH / metresPerPt <= areaY1 - areaY0 + 1e-6;

    const std::string title = PrintHeaderTitle(ProgramType(), m_strOutputTitle);
    const double barMetres = ScaleBarMetres(scale, 80.0);
    const double barPt = barMetres / metresPerPt;
    const GLint format = options.Format == EVectorFormat::Svg   ? GL2PS_SVG
                         : options.Format == EVectorFormat::Eps ? GL2PS_EPS
                                                                : GL2PS_PDF;
    GLint gl2psOptions = GL2PS_USE_CURRENT_VIEWPORT | GL2PS_SILENT | GL2PS_BEST_ROOT | GL2PS_OCCLUSION_CULL;
    if (options.Format == EVectorFormat::Pdf) {
        gl2psOptions |= GL2PS_COMPRESS;
    }

    // Release must happen while the window's context is current and before BeginOutputContext
    // stores new names over the old ones.
    if (m_bContextMade && m_pServices != nullptr && m_pServices->MakeCurrent()) {
        ReleaseGLResources();
    }
    m_bContextMade = false;
    CAtomicFile file(path);
    bool ok = file.Open();
    if (ok) {
        std::unique_ptr<IOffscreenSurface> surface = m_pOutput->CreateOffscreenSurface(vw, vh);
        ok = surface != nullptr && BeginOutputContext(*surface);
        // Starts as overflow so that the first pass runs.
        GLint state = GL2PS_OVERFLOW;
        GLint buffer = 0;
        // gl2ps reports overflow when the scene does not fit its feedback buffer. The whole page
        // is then drawn again with twice the size, and opening with "wb" discards the incomplete
        // attempt.
        while (ok && state == GL2PS_OVERFLOW) {
            buffer = buffer == 0 ? 8 * 1024 * 1024 : buffer * 2;
            std::FILE* f = buffer <= kMaxFeedbackBuffer ? std::fopen(file.TempPath().c_str(), "wb") : nullptr;
            if (f == nullptr) {
                ok = false;
                break;
            }
            GLint viewport[4] = {0, 0, vw, vh};
            // GL2PS_USE_CURRENT_VIEWPORT makes gl2ps read the page size from GL, so this must
            // precede gl2psBeginPage.
            glViewport(0, 0, vw, vh);
            gl2psBeginPage(Cp1252ToUtf8(title).c_str(), "Korvane", viewport, format, GL2PS_BSP_SORT,
                           gl2psOptions, GL_RGBA, 0, nullptr, 0, 0, 0, buffer, f, path.c_str());
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // Maps the origin to the point (cx, cy) with the same metres per point on both axes.
            // With cx = 297.5 at 1:100 the left edge lies at about -10.5 m.
            glOrtho(-cx * metresPerPt, (vw - cx) * metresPerPt, -cy * metresPerPt, (vh - cy) * metresPerPt,
                    -depth, depth);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glEnable(GL_DEPTH_TEST);
            DrawSystem();

            // Header and scale bar in points, in front of everything.
            glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
            // With lighting on, the black set below would be ignored.
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_CULL_FACE);
            glDisable(GL_BLEND);
            // The attribute stack does not hold matrices. The scene's are simply replaced, and
            // another pass loads them afresh.
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0.0, vw, 0.0, vh, -1.0, 1.0);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glColor3d(0.0, 0.0, 0.0);
            glLineWidth(0.5f);
            // GL's feedback carries no line width, so gl2ps has to be told separately.
            gl2psLineWidth(0.5f);
            const double headerY = vh - kMargin - 10.0;
            Text(options.Format, kMargin, headerY, title, 10, GL2PS_TEXT_BL);
            Text(options.Format, vw - kMargin, headerY, "1", 10, GL2PS_TEXT_BR);
            glBegin(GL_LINES);
            glVertex3d(kMargin, headerY - 4.0, 0.99);
            glVertex3d(vw - kMargin, headerY - 4.0, 0.99);
            glEnd();

            const double barY = kMargin + 12.0;
            const double segment = barPt / 5.0;
            for (int i = 0; i < 5; ++i) {
                // Segments 0, 2 and 4 are filled, 1 and 3 outlined, giving five equal parts of the
                // bar.
                Rect(kMargin + i * segment, barY, kMargin + (i + 1) * segment, barY + 4.0, i % 2 == 0);
            }
            Rect(kMargin, barY, kMargin + barPt, barY + 4.0, false);
            Text(options.Format, kMargin, barY + 6.0, "0", 8, GL2PS_TEXT_BL);
            Text(options.Format, kMargin + barPt, barY + 6.0, MetresText(barMetres), 8, GL2PS_TEXT_B);
            Text(options.Format, kMargin, kMargin,
                 Utf8ToCp1252(std::string(ViewName(options.View)) + ", Maßstab 1:" + std::to_string(scale)),
                 9, GL2PS_TEXT_BL);
            glPopAttrib();

            state = gl2psEndPage();
            // Buffered write errors can surface only at fclose, so its result counts. Overflow is
            // let through here to allow another pass; other states end the loop as failures.
            ok = std::fclose(f) == 0 && (state == GL2PS_SUCCESS || state == GL2PS_OVERFLOW);
        }
        // Also runs when BeginOutputContext failed, to reset the font base and leave the surface.
        if (surface != nullptr) {
            EndOutputContext(*surface);
        }
        ok = ok && state == GL2PS_SUCCESS;
        // The target is committed only after a complete page; a failed attempt never reaches this
        // call.
        ok = ok && file.Commit();
    }
    m_dSceneAngleX = ax;
    m_dSceneAngleY = ay;
    m_dSceneAngleZ = az;
    State().SetTextureWalls(textures);
    // Comes after the angles and the texture switch are back, so the window's lists are rebuilt
    // under its own settings.
    RestoreWindowContext();
    Invalidate(true);
    if (!ok) {
        return fail(FileNotWrittenMessage(path));
    }
    if (!fits && message != nullptr) {
        *message = Utf8ToCp1252("Das Gebäude passt im Maßstab 1:" + std::to_string(scale) +
                                " nicht ganz auf die Seite; die Zeichnung ist beschnitten.");
    }
    return true;
}
