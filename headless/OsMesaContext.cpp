#include "headless/OsMesaContext.h"

#include "headless/PngWriter.h"

#include <GL/osmesa.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

COsMesaContext::COsMesaContext(int width, int height) {
    Create(width, height);
}

COsMesaContext::~COsMesaContext() {
    Destroy();
}

namespace {

// Mesa's rasteriser starts one thread per core, and each reserves a stack and
// a heap arena of its own. Under an address-space limit (ulimit -v, a batch
// system's memory cap) that reservation fails inside Mesa, which then crashes
// instead of failing. So under such a limit fewer threads are asked for: one
// per 256 MiB above the first 512 MiB (none below 768 MiB, which draws on the
// calling thread). A count the user set is left alone. Mesa reads it when
// the first context is made, so this runs before that.
void FitRasterThreadsToAddressSpace() {
    static bool done = false;
    if (done)
        return;
    done = true;
    if (std::getenv("LP_NUM_THREADS") != nullptr)
        return;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    constexpr rlim_t kMiB = rlim_t{1} << 20;
    const rlim_t spare = limit.rlim_cur > 512 * kMiB ? limit.rlim_cur - 512 * kMiB : 0;
    long threads = static_cast<long>(spare / (256 * kMiB));
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    if (cores > 0 && threads > cores)
        threads = cores;
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

} // namespace

bool COsMesaContext::Create(int width, int height) {
    Destroy();
    FitRasterThreadsToAddressSpace();
    if (width <= 0 || height <= 0)
        return false;
    GLint maxWidth = 0;
    GLint maxHeight = 0;
    OSMesaGetIntegerv(OSMESA_MAX_WIDTH, &maxWidth);
    OSMesaGetIntegerv(OSMESA_MAX_HEIGHT, &maxHeight);
    if ((maxWidth > 0 && width > maxWidth) || (maxHeight > 0 && height > maxHeight))
        return false;

    const int attribs[] = {OSMESA_FORMAT,
                           OSMESA_RGBA,
                           OSMESA_DEPTH_BITS,
                           24,
                           OSMESA_STENCIL_BITS,
                           8,
                           OSMESA_PROFILE,
                           OSMESA_COMPAT_PROFILE,
                           0};
    OSMesaContext context = OSMesaCreateContextAttribs(attribs, nullptr);
    if (context == nullptr)
        context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    if (context == nullptr)
        return false;

    m_buffer.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (!OSMesaMakeCurrent(context, m_buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
        OSMesaDestroyContext(context);
        m_buffer.clear();
        return false;
    }
    m_context = context;
    m_width = width;
    m_height = height;

    // The gl* symbols this process calls must be OSMesa's; when libGL's won,
    // they go to a GLVND dispatch without a current context and glGetString
    // answers null.
    if (glGetString(GL_VERSION) == nullptr) {
        std::fprintf(stderr, "OSMesa: GL calls do not reach the OSMesa context; libOSMesa must be linked "
                             "before libGL/libOpenGL\n");
        Destroy();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

int COsMesaContext::MaxSide() {
    // Asking OSMesa anything sets up its rasteriser: the thread count first.
    FitRasterThreadsToAddressSpace();
    GLint maxWidth = 0;
    GLint maxHeight = 0;
    OSMesaGetIntegerv(OSMESA_MAX_WIDTH, &maxWidth);
    OSMesaGetIntegerv(OSMESA_MAX_HEIGHT, &maxHeight);
    return static_cast<int>(maxWidth < maxHeight ? maxWidth : maxHeight);
}

bool COsMesaContext::MakeCurrent() {
    if (m_context == nullptr)
        return false;
    return OSMesaMakeCurrent(static_cast<OSMesaContext>(m_context), m_buffer.data(), GL_UNSIGNED_BYTE,
                             m_width, m_height) == GL_TRUE;
}

void COsMesaContext::Destroy() {
    if (m_context != nullptr) {
        OSMesaContext context = static_cast<OSMesaContext>(m_context);
        if (OSMesaGetCurrentContext() == context)
            OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        OSMesaDestroyContext(context);
    }
    m_context = nullptr;
    m_width = 0;
    m_height = 0;
    m_buffer.clear();
}

std::vector<std::uint8_t> COsMesaContext::ReadPixels() const {
    std::vector<std::uint8_t> rows;
    if (m_context == nullptr)
        return rows;
    if (OSMesaGetCurrentContext() == static_cast<OSMesaContext>(m_context))
        glFinish();
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    rows.resize(rowBytes * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* source = m_buffer.data() + rowBytes * static_cast<std::size_t>(m_height - 1 - y);
        std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(y), source, rowBytes);
    }
    return rows;
}

std::uint32_t COsMesaContext::PixelAt(int x, int y) const {
    if (m_context == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::size_t index =
        (static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_width) +
         static_cast<std::size_t>(x)) *
        4;
    return (std::uint32_t{m_buffer[index]} << 24) | (std::uint32_t{m_buffer[index + 1]} << 16) |
           (std::uint32_t{m_buffer[index + 2]} << 8) | std::uint32_t{m_buffer[index + 3]};
}

bool COsMesaContext::SavePng(const std::string& path, std::string* why) const {
    if (m_context == nullptr) {
        if (why != nullptr)
            *why = "kein OpenGL-Kontext";
        return false;
    }
    const std::vector<std::uint8_t> rows = ReadPixels();
    return WritePngOpaque(path, m_width, m_height, rows.data(), 0, why);
}

// Leaks that are not ours, suppressed for LeakSanitizer here, in the object
// every headless program (tests, tools) links, so sanitizer runs need no extra
// options (tests/lsan.supp holds the same lines for LSAN_OPTIONS runs):
// - Mesa keeps the framebuffer that OSMesaMakeCurrent attaches on a global
//   list that is never freed;
// - fontconfig loses a few blocks while parsing its configuration files, the
//   first time a font is looked up for the glyph lists.
// The frames of both libraries are all LeakSanitizer's fast unwinder sees, so
// the suppressions name the libraries.
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_LSAN_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_LSAN_HOOK 1
#endif
#endif
#ifdef KORVANE_LSAN_HOOK
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libOSMesa.so\nleak:libfontconfig.so\n";
}
#endif
