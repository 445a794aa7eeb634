// One building frame at a time, for instruction counts and pixel checks
// outside the benchmark library:
//
//   frame_render [cached|direct|compile|compare|count] [frames] [tower|office|residential|school] [painters]
//
// painters: the element kinds to draw, letters of w (walls), c (columns),
// b (beams and parapets), s (slabs), f (foundation), j (joints); all by default;
// with L: lighting off, with T: textures off, with P: support symbols off,
// with S: round sections divided by their size on the screen (direct frames,
// the count mode, and dump, which then draws directly),
// with D: primitives discarded
// before rasterisation (vertex work only).
// cached / direct: draws two warm-up frames, then the given number of frames with callgrind's
// instrumentation on (run under valgrind --tool=callgrind
// --instr-atstart=no; without valgrind the macros do nothing) and prints
// the mean wall time and the calling thread's CPU time. compile: every measured frame compiles the lists anew
// (the frame after an edit). compare: draws the model directly, compiled and
// replayed, and prints how many pixels of the cached frames differ from the
// direct one (exit code 1 when any do). count: the triangles and lines of a
// direct frame, from GL feedback.
#include "entry/DIDidiVOEntry.h"
#include "headless/OsMesaContext.h"
#include "render/BuildDrawGL.h"
#include "samples/SampleBuildings.h"

#include "BenchCamera.h"
#include "TowerModel.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kW = 640, kH = 480;

bool g_discard = false;

// CPU time of the calling thread: on a shared machine steadier than the
// wall clock, and the list compiler runs on this thread alone.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Frame(CBuildDrawGL& r, const CGLRect3D& box) {
    if (g_discard)
        glDisable(GL_RASTERIZER_DISCARD);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    benchtower::Camera(box, kW, kH);
    if (g_discard)
        glEnable(GL_RASTERIZER_DISCARD);
    r.DrawBuilding();
    glFinish();
}

int Differ(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += std::memcmp(&a[i], &b[i], 4) != 0;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "cached";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string name = argc > 3 ? argv[3] : "tower";
    CGLDrawDataEx model;
    if (name == "tower")
        benchtower::BuildTower(model);
    else if (!BuildSample(name, model)) {
        std::fprintf(stderr, "unknown model %s\n", name.c_str());
        return 2;
    }
    COsMesaContext ctx;
    if (!ctx.Create(kW, kH)) {
        std::fprintf(stderr, "no OSMesa context\n");
        return 2;
    }
    CDIDidiVOEntry entry(PRG_VENTRA);
    CCurrentEntryScope scope(&entry);
    CBuildDrawGL r;
    r.InitDisplayLists();
    r.LoadTextureImages();
    r.SetBuildData(&model);
    CGLRect3D box;
    r.SystemSize(box);
    if (argc > 4) {
        const std::string kinds = argv[4];
        auto has = [&](char c) { return kinds.find(c) != std::string::npos; };
        CStateUnit& st = r.StateUnit();
        st.SetWalls(has('w'));
        st.SetColumns(has('c'));
        st.SetBeams(has('b'));
        st.SetPlt(has('s'));
        st.SetBasement(has('f'));
        st.SetJoints(has('j'));
        st.SetSupport(!has('P'));
        st.SetLighting(!has('L'));
        st.SetTextureWalls(!has('T'));
        g_discard = has('D');
        r.SetRoundSegmentsBySize(has('S'));
    }

    if (mode == "count") {
        // Primitives the painters hand to GL (feedback, after clipping).
        r.SetBuildingListCache(false);
        std::vector<GLfloat> buf(std::size_t{1} << 26);
        glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        Frame(r, box);
        const GLint n = glRenderMode(GL_RENDER);
        long triangles = 0, lines = 0;
        for (GLint i = 0; i < n;) {
            const GLint token = static_cast<GLint>(buf[static_cast<std::size_t>(i++)]);
            if (token == GL_POLYGON_TOKEN) {
                const GLint count = static_cast<GLint>(buf[static_cast<std::size_t>(i++)]);
                triangles += count - 2;
                i += 3 * count;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++lines;
                i += 6;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
            } else {
                i += 3;
            }
        }
        std::printf("%s: %ld triangles, %ld lines%s\n", name.c_str(), triangles, lines,
                    n < 0 ? " (feedback buffer overflow)" : "");
        return n < 0 ? 1 : 0;
    }
    if (mode == "dump") {
        // The cached frame's pixels (RGBA rows, bottom first) into the file
        // named by KORVANE_DUMP, to compare pictures across builds.
        r.SetBuildingListCache(!r.RoundSegmentsBySize());
        Frame(r, box);
        Frame(r, box);
        const std::vector<std::uint8_t> px = ctx.ReadPixels();
        const char* path = std::getenv("KORVANE_DUMP");
        FILE* f = path != nullptr ? std::fopen(path, "wb") : nullptr;
        if (f == nullptr)
            return 2;
        const bool ok = std::fwrite(px.data(), 1, px.size(), f) == px.size();
        return std::fclose(f) == 0 && ok ? 0 : 1;
    }
    if (mode == "compare") {
        r.SetBuildingListCache(false);
        Frame(r, box);
        const std::vector<std::uint8_t> direct = ctx.ReadPixels();
        r.SetBuildingListCache(true);
        Frame(r, box);
        const int compiled = Differ(direct, ctx.ReadPixels());
        Frame(r, box);
        const int replayed = Differ(direct, ctx.ReadPixels());
        std::printf("%s: compiled frame differs in %d pixels, replayed frame in %d\n", name.c_str(), compiled,
                    replayed);
        return compiled == 0 && replayed == 0 ? 0 : 1;
    }
    r.SetBuildingListCache(mode != "direct");
    // The first frame compiles the lists, the second replays them for the
    // first time (llvmpipe compiles shader variants for the lists' vertex
    // layout there); only later frames show the steady cost.
    Frame(r, box);
    Frame(r, box);
    CALLGRIND_START_INSTRUMENTATION;
    const double c0 = ThreadSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        if (mode == "compile")
            r.InvalidateBuildingCache();
        Frame(r, box);
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = ThreadSeconds();
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("%s %s (%u builds): %.3f ms per frame, %.3f ms of it on the calling thread's CPU\n",
                name.c_str(), mode.c_str(), r.BuildingCacheBuilds(),
                std::chrono::duration<double, std::milli>(t1 - t0).count() / frames,
                (c1 - c0) * 1e3 / frames);
    return 0;
}
