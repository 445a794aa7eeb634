#pragma once
// Helpers of the render tests.
//
// CGLFixture: a 256 x 256 OSMesa context with an orthographic projection in
// which window x and y equal model x and y (0..256) and model z in
// [-1000, 1000] maps to depth; lighting, blending and culling off, smooth
// shading, white clear colour.
//
// RecordFeedback(draw): runs draw in GL feedback mode (GL_3D_COLOR_TEXTURE)
// and returns every vertex GL delivered, in order, with its colour and
// texture coordinate, together with the primitive tokens. Vertex order and
// colours of a primitive are read from it; DistinctVertices() keeps the first
// appearance of each (position, colour) pair, which for strips and fans is the
// order in which they were emitted, whatever triangles GL split them into.

#include "headless/OsMesaContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rtest {

constexpr int kSize = 256;

// Switches the numeric locale for one scope and back afterwards.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) : m_old(std::setlocale(LC_NUMERIC, nullptr)) {
        m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

struct FbVertex {
    double x, y, z; // model coordinates (z recovered from the depth value)
    double r, g, b, a;
    double s, t;
};

struct FbPrimitive {
    GLenum token; // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_POINT_TOKEN ...
    std::vector<FbVertex> vertices;
};

inline std::vector<FbPrimitive> RecordFeedback(const std::function<void()>& draw) {
    std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<FbPrimitive> out;
    auto vertexAt = [&](GLint& i) {
        FbVertex v{};
        v.x = buf[i];
        v.y = buf[i + 1];
        v.z = -(2.0 * buf[i + 2] - 1.0) * 1000.0;
        v.r = buf[i + 3];
        v.g = buf[i + 4];
        v.b = buf[i + 5];
        v.a = buf[i + 6];
        v.s = buf[i + 7];
        v.t = buf[i + 8];
        i += 11; // x y z, r g b a, s t r q
        return v;
    };
    for (GLint i = 0; i < n;) {
        const auto token = static_cast<GLenum>(buf[i++]);
        FbPrimitive p{token, {}};
        int count = 0;
        switch (token) {
        case GL_POLYGON_TOKEN:
            count = static_cast<int>(buf[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            count = 2;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            count = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            continue;
        default:
            ADD_FAILURE() << "unknown feedback token " << token;
            return out;
        }
        for (int k = 0; k < count; ++k)
            p.vertices.push_back(vertexAt(i));
        out.push_back(std::move(p));
    }
    return out;
}

inline bool Same(const FbVertex& a, const FbVertex& b) {
    auto eq = [](double u, double v) { return std::fabs(u - v) < 1e-3; };
    return eq(a.x, b.x) && eq(a.y, b.y) && eq(a.z, b.z) && eq(a.r, b.r) && eq(a.g, b.g) && eq(a.b, b.b) &&
           eq(a.a, b.a);
}

inline std::vector<FbVertex> DistinctVertices(const std::vector<FbPrimitive>& prims) {
    std::vector<FbVertex> out;
    for (const FbPrimitive& p : prims)
        for (const FbVertex& v : p.vertices) {
            bool seen = false;
            for (const FbVertex& o : out)
                seen = seen || Same(o, v);
            if (!seen)
                out.push_back(v);
        }
    return out;
}

inline std::vector<FbVertex> AllVertices(const std::vector<FbPrimitive>& prims) {
    std::vector<FbVertex> out;
    for (const FbPrimitive& p : prims)
        out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    return out;
}

class CGLFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_ctx.Create(kSize, kSize)) << "no OSMesa context";
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, kSize, 0.0, kSize, -1000.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glShadeModel(GL_SMOOTH);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // 0xRRGGBBAA at window x, y counted from the bottom row, as GL counts.
    std::uint32_t Pixel(int x, int y) {
        glFinish();
        return m_ctx.PixelAt(x, kSize - 1 - y);
    }
    static int Red(std::uint32_t p) { return static_cast<int>((p >> 24) & 0xFF); }
    static int Green(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    static int Blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }

    COsMesaContext m_ctx;
};

} // namespace rtest
