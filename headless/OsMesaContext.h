#pragma once
// A headless OpenGL context: OSMesa draws the same GL 1.x calls as the view,
// into a pixel buffer in memory, so tests, thumbnails and batch images need no
// display.
//
// Load order matters on GLVND systems: a GL call only reaches an OSMesa
// context when libOSMesa's gl* symbols win over libGL's (and libOpenGL's, which
// GLU pulls in). Linking korvane_headless puts libOSMesa first in the
// executable's library list; Create() also checks it at run time and fails
// (with a message on stderr) when the calls would go elsewhere.
//
// An executable that shows GL in a real window (Qt) must not link this
// library: OSMesa would then take over that window's GL calls as well.
#include <cstdint>
#include <string>
#include <vector>

class COsMesaContext {
public:
    COsMesaContext() = default;
    // Convenience: Create(width, height) at once; check IsValid().
    COsMesaContext(int width, int height);
    ~COsMesaContext();
    COsMesaContext(const COsMesaContext&) = delete;
    COsMesaContext& operator=(const COsMesaContext&) = delete;

    // Makes an RGBA context of width x height pixels (8 bits per channel) with a
    // 24-bit depth buffer and an 8-bit stencil buffer, a compatibility profile
    // (display lists, feedback and selection modes work), and makes it current
    // with the viewport set to the whole buffer. Any earlier context of this
    // object is destroyed first. False when the size is not positive or
    // beyond OSMesa's limit, when the context cannot be made, or when the GL
    // calls of this process do not reach OSMesa.
    bool Create(int width, int height);
    // The largest width and height a context can have (the smaller of
    // OSMesa's two limits); 0 when OSMesa does not say.
    static int MaxSide();
    // Makes this context current again (after another one was used).
    bool MakeCurrent();
    // Destroys the context; it is no longer current afterwards.
    void Destroy();

    bool IsValid() const { return m_context != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The colour buffer after glFinish, as RGBA rows from the top row down
    // (width * height * 4 bytes); empty when there is no context.
    std::vector<std::uint8_t> ReadPixels() const;
    // One pixel of the colour buffer in window coordinates (x from the left,
    // y from the TOP row): 0xRRGGBBAA; 0 outside or without a context.
    // Reads the buffer directly: call glFinish (or ReadPixels) before.
    std::uint32_t PixelAt(int x, int y) const;
    // Writes the frame as an opaque RGB PNG (see WritePngOpaque); false on
    // any failure, with the reason in *why.
    bool SavePng(const std::string& path, std::string* why = nullptr) const;

private:
    void* m_context = nullptr; // OSMesaContext, kept opaque so users need not include osmesa.h
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_buffer; // bottom row first, as OSMesa writes it
};
