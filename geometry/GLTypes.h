#pragma once
// Plain records of the geometry kernel. They are copied bytewise, written to
// the model file as they stand and handed to OpenGL vertex calls as arrays of
// doubles (&p.x), so they stay standard-layout aggregates of doubles only.
#include <type_traits>

struct GL_POINT3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct GL_LINE3D {
    GL_POINT3D p1;
    GL_POINT3D p2;
};

// Colour components in 0..1.
struct COLOR_GL {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

static_assert(std::is_standard_layout_v<GL_POINT3D> && std::is_trivially_copyable_v<GL_POINT3D>);
static_assert(std::is_standard_layout_v<GL_LINE3D> && std::is_trivially_copyable_v<GL_LINE3D>);
static_assert(std::is_standard_layout_v<COLOR_GL> && std::is_trivially_copyable_v<COLOR_GL>);
static_assert(sizeof(GL_POINT3D) == 3 * sizeof(double));
static_assert(sizeof(GL_LINE3D) == 6 * sizeof(double));
static_assert(sizeof(COLOR_GL) == 3 * sizeof(double));
