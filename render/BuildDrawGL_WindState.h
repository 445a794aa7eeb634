#pragma once
// Internal to the wind painters (BuildDrawGL_Wind*.cpp): the GL state they
// put back when they are done.

#include <GL/gl.h>

namespace korvane_render {

// Every enable, the blend function, the cull-face mode, the polygon mode and
// the line stipple, as the caller left them.
class CWindStateSave {
public:
    CWindStateSave() { glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT); }
    ~CWindStateSave() { glPopAttrib(); }
    CWindStateSave(const CWindStateSave&) = delete;
    CWindStateSave& operator=(const CWindStateSave&) = delete;
};

} // namespace korvane_render
