// The cached building frame of the generated tower against the floor of the
// renderer, and the rate at which the display lists are built, in one run and
// one OSMesa context (1280 x 960, the benchmarks' camera of BenchCamera.h):
//
// - BM_CachedVsFloor: the painters' output is captured once with GL feedback
//   (GL_3D_COLOR: window position and lit colour of every vertex) and drawn
//   as one vertex array of triangles plus one of lines, with lighting off
//   under a projection that puts every vertex back on its pixel. That draw,
//   from a buffer object (floor_vbo) and from client memory (floor_client),
//   is the least any renderer needs for these triangles in this context. The
//   frames alternate which runs first. Counters: cached_ms, floor_vbo_ms,
//   floor_client_ms, cached_vs_floor (cached / floor_vbo),
//   cached_vs_client_floor, triangles (in the feedback).
// - BM_ListBuild: the frame after an edit, which compiles every list while
//   drawing it (GL_COMPILE_AND_EXECUTE); counters build_ms and
//   triangles_per_s = triangles / build time.
// Buffer objects are GL 1.5: their prototypes come with the first GL header.
#define GL_GLEXT_PROTOTYPES 1
#include <benchmark/benchmark.h>

#include "entry/DIDidiVOEntry.h"
#include "headless/OsMesaContext.h"
#include "render/BuildDrawGL.h"

#include "BenchCamera.h"
#include "TowerModel.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kW = 1280, kH = 960;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void Clear() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
}

double BuildingFrame(CBuildDrawGL& r, const CGLRect3D& box) {
    const auto t0 = std::chrono::steady_clock::now();
    Clear();
    benchtower::Camera(box, kW, kH);
    benchmark::DoNotOptimize(r.DrawBuilding());
    glFinish();
    return Seconds(t0, std::chrono::steady_clock::now());
}

// Window position and colour of one vertex, as feedback gives them.
struct FeedbackVertex {
    float x, y, z, r, g, b, a;
};

struct Capture {
    std::vector<FeedbackVertex> triangles;
    std::vector<FeedbackVertex> lines;
    std::size_t Triangles() const { return triangles.size() / 3; }
};

// The building frame drawn in feedback mode; polygons become fans of triangles.
bool CaptureFrame(CBuildDrawGL& r, const CGLRect3D& box, Capture& out) {
    std::vector<GLfloat> buf(std::size_t{1} << 24);
    for (int attempt = 0; attempt < 6; ++attempt) {
        glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
        glRenderMode(GL_FEEDBACK);
        Clear();
        benchtower::Camera(box, kW, kH);
        r.DrawBuilding();
        const GLint n = glRenderMode(GL_RENDER);
        if (n < 0) {
            buf.resize(buf.size() * 2);
            continue;
        }
        auto vertex = [&](std::size_t& i) {
            FeedbackVertex v{buf[i], buf[i + 1], buf[i + 2], buf[i + 3], buf[i + 4], buf[i + 5], buf[i + 6]};
            i += 7;
            return v;
        };
        std::size_t i = 0;
        const std::size_t end = static_cast<std::size_t>(n);
        while (i < end) {
            const GLint token = static_cast<GLint>(buf[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const int count = static_cast<int>(buf[i++]);
                std::vector<FeedbackVertex> poly;
                for (int k = 0; k < count; ++k)
                    poly.push_back(vertex(i));
                for (int k = 1; k + 1 < count; ++k)
                    out.triangles.insert(out.triangles.end(), {poly[0], poly[k], poly[k + 1]});
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                out.lines.push_back(vertex(i));
                out.lines.push_back(vertex(i));
            } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                       token == GL_COPY_PIXEL_TOKEN) {
                vertex(i);
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
            } else {
                return false;
            }
        }
        return true;
    }
    return false;
}

// The captured primitives as one array draw each (triangles, lines).
class CFloor {
public:
    explicit CFloor(const Capture& c) : m_c(c) {
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.triangles.size() * sizeof(FeedbackVertex)),
                     c.triangles.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.lines.size() * sizeof(FeedbackVertex)),
                     c.lines.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~CFloor() { glDeleteBuffers(2, m_buffers); }
    CFloor(const CFloor&) = delete;
    CFloor& operator=(const CFloor&) = delete;

    double Frame(bool fromBuffer) const {
        const auto t0 = std::chrono::steady_clock::now();
        Clear();
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Window x, y in pixels and depth 0..1 back onto themselves.
        glOrtho(0, kW, 0, kH, 0, -1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        Draw(fromBuffer, 0, GL_TRIANGLES, m_c.triangles);
        Draw(fromBuffer, 1, GL_LINES, m_c.lines);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glFinish();
        return Seconds(t0, std::chrono::steady_clock::now());
    }

private:
    void Draw(bool fromBuffer, int k, GLenum mode, const std::vector<FeedbackVertex>& v) const {
        if (v.empty())
            return;
        const char* base = reinterpret_cast<const char*>(v.data());
        if (fromBuffer) {
            glBindBuffer(GL_ARRAY_BUFFER, m_buffers[k]);
            base = nullptr;
        }
        glVertexPointer(3, GL_FLOAT, sizeof(FeedbackVertex), base);
        glColorPointer(4, GL_FLOAT, sizeof(FeedbackVertex), base + 3 * sizeof(float));
        glDrawArrays(mode, 0, static_cast<GLsizei>(v.size()));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    const Capture& m_c;
    GLuint m_buffers[2] = {0, 0};
};

struct TowerScene {
    CGLDrawDataEx model;
    COsMesaContext ctx;
    CDIDidiVOEntry entry{PRG_VENTRA};
    std::unique_ptr<CCurrentEntryScope> scope;
    CBuildDrawGL r;
    CGLRect3D box;
    Capture capture;
    bool ok = false;

    TowerScene() {
        benchtower::BuildTower(model);
        if (!ctx.Create(kW, kH))
            return;
        scope = std::make_unique<CCurrentEntryScope>(&entry);
        r.InitDisplayLists();
        r.LoadTextureImages();
        r.SetBuildData(&model);
        r.SystemSize(box);
        // The painters' triangles, drawn directly (the lists give the same).
        r.SetBuildingListCache(false);
        ok = CaptureFrame(r, box, capture);
        r.SetBuildingListCache(true);
    }
};

void BM_CachedVsFloor(benchmark::State& state) {
    TowerScene s;
    if (!s.ok) {
        state.SkipWithError("no OSMesa context or no feedback");
        return;
    }
    const CFloor floor(s.capture);
    BuildingFrame(s.r, s.box); // compiles the lists
    BuildingFrame(s.r, s.box); // first replay: llvmpipe compiles shader variants
    floor.Frame(true);
    floor.Frame(false);

    double cached = 0, vbo = 0, client = 0;
    bool cachedFirst = true;
    for (auto _ : state) {
        double c = 0, f = 0, fc = 0;
        if (cachedFirst) {
            c = BuildingFrame(s.r, s.box);
            f = floor.Frame(true);
            fc = floor.Frame(false);
        } else {
            fc = floor.Frame(false);
            f = floor.Frame(true);
            c = BuildingFrame(s.r, s.box);
        }
        cachedFirst = !cachedFirst;
        cached += c;
        vbo += f;
        client += fc;
        state.SetIterationTime(c);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cached_ms"] = cached / n * 1e3;
    state.counters["floor_vbo_ms"] = vbo / n * 1e3;
    state.counters["floor_client_ms"] = client / n * 1e3;
    state.counters["cached_vs_floor"] = cached / vbo;
    state.counters["cached_vs_client_floor"] = cached / client;
    state.counters["triangles"] = static_cast<double>(s.capture.Triangles());
    state.counters["builds"] = s.r.BuildingCacheBuilds();
}
BENCHMARK(BM_CachedVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ListBuild(benchmark::State& state) {
    TowerScene s;
    if (!s.ok) {
        state.SkipWithError("no OSMesa context or no feedback");
        return;
    }
    BuildingFrame(s.r, s.box);
    BuildingFrame(s.r, s.box);
    double total = 0;
    for (auto _ : state) {
        s.r.InvalidateBuildingCache();
        const double t = BuildingFrame(s.r, s.box);
        total += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = total / n * 1e3;
    state.counters["triangles_per_s"] = static_cast<double>(s.capture.Triangles()) * n / total;
    state.counters["triangles"] = static_cast<double>(s.capture.Triangles());
}
BENCHMARK(BM_ListBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
