#pragma once
// Internal to the wind painters (BuildDrawGL_Wind*.cpp): the GL state they
// put back when they are done.

#include <GL/gl.h>

namespace korvane_render {

// Every enable, the blend function, the cull-face mode, the polygon mode, the
// line stipple and the lighting (the lights and material SetLightingLocal
// sets), as the caller left them. The lighting group is needed for the light
// enables too: Mesa puts GL_LIGHTi back only with it.
class CWindStateSave {
public:
    CWindStateSave() {
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
    }
    ~CWindStateSave() { glPopAttrib(); }
    CWindStateSave(const CWindStateSave&) = delete;
    CWindStateSave& operator=(const CWindStateSave&) = delete;
};

} // namespace korvane_render
