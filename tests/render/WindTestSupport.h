#pragma once
// Helpers of the wind painter tests.
//
// SceneBox(model): the scene box measured the way the renderer measures it
// (points of slab outlines, wall polygons, column centres and beam axes; the
// minimum z lowered by the first storey's height when walls or columns exist).
//
// PrepareRenderer: the set-up the view does when it measures the scene: sizes
// from the box diagonal, the draw border preset with the box, the box as the
// spot-elevation extent, the value ranges, and the load case.
//
// CWindGL: an OSMesa context (kSize x kSize, depth test on) with a renderer
// whose display lists are made. Feedback(draw) runs draw in feedback mode and
// returns every primitive with its vertices back in model coordinates
// (unprojected with the matrices current when Feedback was called), their
// alpha, and for polygons the signed window area (positive: counter-clockwise
// on the screen, a front face).
//
// The overlays are told apart by the alpha GL reports (lighting keeps the
// material alpha): kBlockA gradation blocks, kHeadA / kTailA the wind arrows,
// kLabelA pressure labels, kStripeA stripe surfaces, kOutlineA stripe
// outlines, kLineA projection lines.

#include "model/GLDrawData.h"
#include "headless/OsMesaContext.h"
#include "render/BuildDrawGL.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace wtest {

constexpr int kSize = 320;

constexpr double kBlockA = 0.125;
constexpr double kHeadA = 0.45;
constexpr double kTailA = 0.12375;
constexpr double kLabelA = 0.95;
constexpr double kStripeA = 0.15;
constexpr double kOutlineA = 0.65;
constexpr double kLineA = 0.75;

inline CGLRect3D Box(double x0, double x1, double y0, double y1, double z0, double z1) {
    CGLRect3D b;
    b.xmin = x0;
    b.xmax = x1;
    b.ymin = y0;
    b.ymax = y1;
    b.zmin = z0;
    b.zmax = z1;
    return b;
}

inline bool AlphaIs(double a, double want) {
    return std::fabs(a - want) < 4e-4;
}

struct Vtx {
    double x, y, z;
    double r, g, b, a;
};

struct Prim {
    GLenum token = 0;
    std::vector<Vtx> v;
    double area = 0.0; // signed window area of a polygon
    bool Is(double alpha) const { return !v.empty() && AlphaIs(v.front().a, alpha); }
};

// Box of a point set; starts empty (minimum above maximum).
struct Bounds {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
    void Add(double x, double y, double z) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
        zmin = std::min(zmin, z);
        zmax = std::max(zmax, z);
    }
    void Add(const Vtx& v) { Add(v.x, v.y, v.z); }
    bool Empty() const { return xmin > xmax; }
};

inline CGLRect3D SceneBox(const CGLDrawDataEx& m) {
    Bounds b;
    for (const CGLPlateData& p : m.PlateData())
        for (const CGLPoint3D& q : p.OuterPoly())
            b.Add(q.x, q.y, q.z);
    for (const CGLPierData& w : m.PierData())
        for (std::size_t i = 0; i < w.PolysVectorSize(); ++i)
            for (const CGLPoint3D& q : w[static_cast<int>(i)])
                b.Add(q.x, q.y, q.z);
    for (const CGLColumnData& c : m.ColumnData())
        b.Add(c.GetCenterPnt().x, c.GetCenterPnt().y, c.GetCenterPnt().z);
    for (const CGLBeamData& bm : m.BeamData())
        for (const CGLPoint3D& q : bm.GetBeamAxisPoly())
            b.Add(q.x, q.y, q.z);
    if ((!m.PierData().empty() || !m.ColumnData().empty()) && !m.FloorParam().empty())
        b.zmin -= m.FloorParam().front().Height;
    CGLRect3D r;
    r.xmin = b.xmin;
    r.xmax = b.xmax;
    r.ymin = b.ymin;
    r.ymax = b.ymax;
    r.zmin = b.zmin;
    r.zmax = b.zmax;
    return r;
}

inline double Diagonal(const CGLRect3D& b) {
    const double dx = b.xmax - b.xmin, dy = b.ymax - b.ymin, dz = b.zmax - b.zmin;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

inline void PrepareRenderer(CBuildDrawGL& r, const CGLDrawDataEx& m, const CGLRect3D& box, long loadCase) {
    r.SetBuildData(&m);
    const double d = Diagonal(box);
    CHorLoadsAssist& a = r.HorLoadsAssist();
    a.SetLoadArrowExtension(d);
    a.SetWindPressureExtension(d);
    a.SetStartFactorInscribing(d);
    a.PresetDrawBorder(box);
    r.SpotElevation().SetExtent(box);
    r.TappingLoadMinMax();
    a.SetLoadCase(loadCase);
}

// Orthographic camera looking at the box centre from the direction (ex, ey, ez), z up.
inline void ObliqueOrtho(const CGLRect3D& box, double ex, double ey, double ez, double margin = 4.0) {
    const double cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2,
                 cz = (box.zmin + box.zmax) / 2;
    const double half = Diagonal(box) / 2 + margin;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -4 * half, 4 * half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double n = std::sqrt(ex * ex + ey * ey + ez * ez);
    gluLookAt(cx + ex / n * half, cy + ey / n * half, cz + ez / n * half, cx, cy, cz, 0, 0, 1);
}

inline std::vector<Prim> Feedback(const std::function<void()>& draw) {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<GLfloat> buf(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    std::vector<Prim> out;
    GLint i = 0;
    auto vertex = [&](double& wx, double& wy) {
        Vtx v{};
        wx = buf[i];
        wy = buf[i + 1];
        gluUnProject(buf[i], buf[i + 1], buf[i + 2], mv, pr, vp, &v.x, &v.y, &v.z);
        v.r = buf[i + 3];
        v.g = buf[i + 4];
        v.b = buf[i + 5];
        v.a = buf[i + 6];
        i += 7;
        return v;
    };
    while (i < n) {
        const auto token = static_cast<GLenum>(buf[i++]);
        Prim p;
        p.token = token;
        int count = 0;
        if (token == GL_POLYGON_TOKEN)
            count = static_cast<int>(buf[i++]);
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            count = 2;
        else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        } else
            count = 1;
        std::vector<double> wx(static_cast<std::size_t>(count)), wy(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            p.v.push_back(vertex(wx[static_cast<std::size_t>(k)], wy[static_cast<std::size_t>(k)]));
        if (token == GL_POLYGON_TOKEN)
            for (int k = 0; k < count; ++k) {
                const auto a = static_cast<std::size_t>(k), b = static_cast<std::size_t>((k + 1) % count);
                p.area += (wx[a] * wy[b] - wx[b] * wy[a]) / 2;
            }
        out.push_back(std::move(p));
    }
    return out;
}

// Vertices of every primitive with that alpha.
inline Bounds BoundsOf(const std::vector<Prim>& prims, double alpha) {
    Bounds b;
    for (const Prim& p : prims)
        if (p.Is(alpha))
            for (const Vtx& v : p.v)
                b.Add(v);
    return b;
}

inline int CountOf(const std::vector<Prim>& prims, double alpha) {
    return static_cast<int>(
        std::count_if(prims.begin(), prims.end(), [&](const Prim& p) { return p.Is(alpha); }));
}

// Runs of consecutive primitives with that alpha (other primitives in between split them).
inline std::vector<std::vector<Prim>> RunsOf(const std::vector<Prim>& prims, double alpha) {
    std::vector<std::vector<Prim>> runs;
    bool inRun = false;
    for (const Prim& p : prims) {
        if (p.Is(alpha)) {
            if (!inRun)
                runs.emplace_back();
            runs.back().push_back(p);
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return runs;
}

class CWindGL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_ctx.Create(kSize, kSize)) << "no OSMesa context";
        glEnable(GL_DEPTH_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_r.InitDisplayLists();
    }

    COsMesaContext m_ctx;
    CBuildDrawGL m_r;
};

} // namespace wtest
