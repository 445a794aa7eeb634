/*
 * Emits each mark's list position as a pass-through token, then stores the mark there.
 */
#include "render/ElementMarks.h"

#include <GL/gl.h>

void CElementMarks::Mark(BYTE kind, std::size_t index) {
    if (m_Marks.size() >= kMaxMarks) {
        m_Overflowed = true;
        return;
    }
    glPassThrough(static_cast<GLfloat>(m_Marks.size()));
    m_Marks.push_back(CMark{kind, index});
}
