#pragma once
// CElementMarks: where each element starts in the element painters' output.
//
// While a sink is set on the renderer (CBuildDrawGL::SetElementMarks), every
// element painter calls Mark just before it draws an element; the mark puts
// a pass-through token into GL's feedback buffer carrying the position of the
// element in the sink's list, so a capture in feedback mode (view/SceneMesh.h)
// knows which element each following triangle belongs to. The mesh export
// thereby takes exactly the triangles the painters draw for the picture.
// Without a sink nothing is called, so the pictures pay nothing for it.
#include "base/WinTypes.h"

#include <cstddef>
#include <vector>

class CElementMarks {
public:
    struct CMark {
        BYTE Kind = 0;         // ElementKey::kKind*: pier, column, beam, joint, parapet, slab, foundation
        std::size_t Index = 0; // position of the record in its model list
    };
    // Tokens are floats: positions beyond 2^24 would no longer be told
    // apart, so marks stop there (Overflowed says so).
    static constexpr std::size_t kMaxMarks = std::size_t{1} << 24;

    // Records the element and emits its token (glPassThrough).
    void Mark(BYTE kind, std::size_t index);

    const std::vector<CMark>& Marks() const { return m_Marks; }
    bool Overflowed() const { return m_Overflowed; }
    void Clear() {
        m_Marks.clear();
        m_Overflowed = false;
    }

private:
    std::vector<CMark> m_Marks;
    bool m_Overflowed = false;
};
