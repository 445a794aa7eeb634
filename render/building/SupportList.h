#pragma once
// CSupportList: the building's support symbols as one display list.
//
// A symbol is built from quadrics and GLE tubes: thousands of vertices,
// computed afresh at every call. So the building painter compiles each kind
// of symbol once into a list of its own, and all the symbols of a model into
// one list that calls those (GL_COMPILE_AND_EXECUTE in the frame that
// needs it) and replays it while nothing it was made from has changed: the
// fields of the supports the painter reads, the support size, the division
// of the symbols (CBuildDrawGL::SupportSymbolDivision), the Lighting switch and
// the GL context generation. The supports' fields are collected and
// compared only in a frame after the model's element revision moved
// (model/ModelRevision.h). Kept apart from the element lists
// (CBuildingListCache): the symbols are drawn at the supports' place in the
// frame order, between the loads and the joints.
//
// Used only by CBuildDrawGL (HookSupports).

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class CBuildDrawGL;
class CGLSupport;

class CSupportList {
public:
    CSupportList() = default;
    CSupportList(const CSupportList&) = delete;
    CSupportList& operator=(const CSupportList&) = delete;

    // Draws the supports through the list (compiling it when its key
    // changed); returns what DrawSupport returned when it was compiled.
    bool Draw(const CBuildDrawGL& r, const std::vector<CGLSupport>& supports, unsigned contextGeneration);
    // Deletes the list (only when it belongs to the current context) and
    // forgets it.
    void Forget(bool deleteList);
    unsigned Builds() const { return m_Builds; }

private:
    struct Key {
        std::vector<double> fields;
        double size = 0.0;
        int division = 0;
        bool lighting = false;
        unsigned generation = 0;
        // Which model, and its element revision: when both are the ones the
        // list was made for, the fields cannot have changed.
        const void* model = nullptr;
        std::uint64_t revision = 0;
        // Size, division, lighting and generation.
        bool SameSettings(const Key& o) const;
    };
    // Everything but the fields.
    static Key Take(const CBuildDrawGL& r, const std::vector<CGLSupport>& supports, unsigned generation);
    static void Collect(const std::vector<CGLSupport>& supports, std::vector<double>& fields);

    Key m_Key;
    unsigned m_List = 0;
    // The lists of the symbol kinds, which m_List calls.
    std::map<int, unsigned> m_Kinds;
    bool m_Have = false;
    bool m_Drew = false;
    unsigned m_Builds = 0;
};
