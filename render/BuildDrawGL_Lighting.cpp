// The lighting set-ups. Each one reads the Lighting switch: off, it only
// switches lighting off; on, it lets glColor drive the ambient and diffuse
// reflection of front faces, sets the material's specular part and places
// its lights. Light positions are positional (w = 1) and go through the
// modelview matrix current at the call, so a set-up called inside an
// object's transform places the lights relative to that object. Light
// colours have alpha 1. Nothing is restored here.

#include "render/BuildDrawGL.h"

#include <GL/gl.h>

namespace {

void Light(GLenum light, GLenum pname, float a, float b, float c, float d = 1.0f) {
    const GLfloat v[4] = {a, b, c, d};
    glLightfv(light, pname, v);
}

void MaterialSpecular(float a, float b, float c, float d, float shininess) {
    const GLfloat v[4] = {a, b, c, d};
    glMaterialfv(GL_FRONT, GL_SPECULAR, v);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}

// What every set-up shares: with the Lighting switch off it only switches
// lighting off (false); on, it lets glColor drive the front material and
// enables normals, depth test, lighting and the shared LIGHT0 (true).
bool LightingPrologue(bool lightingOn) {
    if (!lightingOn) {
        glDisable(GL_LIGHTING);
        return false;
    }
    glEnable(GL_AUTO_NORMAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    return true;
}

} // namespace

void CBuildDrawGL::SetMaterialAndLightingFra() const {
    if (!LightingPrologue(m_State.Lighting()))
        return;
    glEnable(GL_LIGHT1);
    MaterialSpecular(1.0f, 1.0f, 1.0f, 1.0f, 100.0f);
    Light(GL_LIGHT1, GL_AMBIENT, 0.075f, 0.075f, 0.075f);
    Light(GL_LIGHT1, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
    Light(GL_LIGHT1, GL_POSITION, -110.0f, 0.0f, 0.0f);
    Light(GL_LIGHT0, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
}

void CBuildDrawGL::SetMaterialAndLighting() const {
    if (!LightingPrologue(m_State.Lighting()))
        return;
    glEnable(GL_LIGHT1);
    MaterialSpecular(1.0f, 1.0f, 1.0f, 1.0f, 100.0f);
    Light(GL_LIGHT1, GL_AMBIENT, 0.075f, 0.075f, 0.075f);
    Light(GL_LIGHT0, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
    Light(GL_LIGHT0, GL_POSITION, 0.0f, 1000.0f, 1000.0f);
}

// The values of this set-up come complete with their fourth components.
void CBuildDrawGL::SetMaterialAndLighting2() const {
    if (!LightingPrologue(m_State.Lighting()))
        return;
    glEnable(GL_LIGHT1);
    MaterialSpecular(1.0f, 1.0f, 1.0f, 1.0f, 125.0f);
    Light(GL_LIGHT1, GL_AMBIENT, 0.1f, 0.1f, 0.1f, 0.0f);
    Light(GL_LIGHT0, GL_SPECULAR, 0.2f, 0.2f, 0.2f, 125.0f);
    Light(GL_LIGHT1, GL_POSITION, 5.0f, 5.0f, 0.0f, 0.1f);
}

void CBuildDrawGL::SetLightingLocal() const {
    if (!LightingPrologue(m_State.Lighting()))
        return;
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT2);
    glDisable(GL_LIGHT3);
    MaterialSpecular(0.75f, 0.75f, 0.75f, 1.0f, 100.0f);
    Light(GL_LIGHT1, GL_AMBIENT, 0.075f, 0.075f, 0.075f);
    Light(GL_LIGHT1, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
    Light(GL_LIGHT1, GL_POSITION, -100.0f, 0.0f, 0.0f);
    Light(GL_LIGHT2, GL_AMBIENT, 0.05f, 0.05f, 0.05f);
    Light(GL_LIGHT2, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
    Light(GL_LIGHT2, GL_POSITION, 0.0f, 0.0f, 10.0f);
    Light(GL_LIGHT0, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
}

void CBuildDrawGL::SetLightingLocal2() const {
    if (!LightingPrologue(m_State.Lighting()))
        return;
    glEnable(GL_LIGHT3);
    MaterialSpecular(0.75f, 0.75f, 0.75f, 1.0f, 10.0f);
    Light(GL_LIGHT3, GL_AMBIENT, 0.5f, 0.5f, 0.65f);
    Light(GL_LIGHT3, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
    Light(GL_LIGHT3, GL_POSITION, 100.0f, 100.0f, 100.0f);
    Light(GL_LIGHT0, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
}

void CBuildDrawGL::InitLighting() const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    Light(GL_LIGHT0, GL_AMBIENT, 0.0f, 0.0f, 0.0f, 1.0f);
    Light(GL_LIGHT0, GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);
    Light(GL_LIGHT0, GL_POSITION, 0.0f, 3.0f, 2.0f, 0.0f);
    const GLfloat ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glClearColor(0.0f, 0.1f, 0.1f, 0.0f);
}
