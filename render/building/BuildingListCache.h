#pragma once
// CBuildingListCache: the building painter's display lists.
//
// The element painters' output is compiled into display lists, one list per
// painter and run of consecutive elements of one storey (for a model whose
// elements come storey by storey: one list per storey and painter). Runs keep
// the model order, so replaying the lists issues the very calls of a direct
// frame, in the same order, and transparent elements blend over the same
// things. Lists are compiled with GL_COMPILE_AND_EXECUTE in the frame that
// needs them and replayed until the signature changes: the model's content,
// the painters' switches, individual visibility, the selection, the mark and
// select colours, the texture images, and the GL context generation that
// InitDisplayLists bumps.
//
// The model's content is watched through its change stamps (ElementRevision,
// HideRevision; model/ModelRevision.h): while model and stamps are the ones
// the lists were made for, nothing is hashed. When a stamp moved, the
// content hash (every field of the records the painters draw, walked with
// VisitFields of model/, hide and free lists included) decides, so a write
// access that changed nothing costs one hash, not a new set of lists.
//
// Used by CBuildDrawGL (DrawBuilding); the view's element picker uses
// ModelHash in the same way after the element revision moved.

#include "base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBuildDrawGL;

class CBuildingListCache {
public:
    CBuildingListCache() = default;
    CBuildingListCache(const CBuildingListCache&) = delete;
    CBuildingListCache& operator=(const CBuildingListCache&) = delete;

    // Compares the signature with the one the lists were made for; when it
    // differs, forgets the lists and plans new ones for this frame.
    void Prepare(CBuildDrawGL& r);
    // Draws the groups before the overlays (beams ... parapets) or after
    // them (joints): compiling them this frame, else replaying them.
    bool Play(CBuildDrawGL& r, bool beforeOverlays);
    // Deletes the lists (only when they belong to the current context) and
    // forgets them.
    void Forget(bool deleteLists);

    unsigned Builds() const { return m_Builds; }
    // How often the content hash was computed (a frame after a stamp moved).
    unsigned Hashes() const { return m_Hashes; }
    std::size_t ListCount() const { return m_Before.size() + m_After.size(); }

    // The content hash of the model the renderer draws (0 without one).
    // Without the hide lists: only what the elements' geometry depends on.
    static std::uint64_t ModelHash(const CBuildDrawGL& r, bool withHideLists = true);

private:
    enum class EPainter { Beams, Plate, Basement, Columns, Piers, MarkedPiers, Parapets, Joints };
    struct Group {
        EPainter painter;
        std::size_t begin;
        std::size_t end;
        unsigned list = 0;
        bool drew = false;
    };
    struct Signature {
        const void* model = nullptr;
        std::uint64_t elementRevision = 0;
        std::uint64_t hideRevision = 0;
        std::uint64_t content = 0;
        std::uint64_t flags = 0;
        std::vector<unsigned> selection;
        double mark[4] = {0, 0, 0, 0};
        double select[3] = {0, 0, 0};
        unsigned texGeneration = 0;
        unsigned texRevision[5] = {0, 0, 0, 0, 0};
        // Everything but the stamps: they only tell when to hash again.
        bool operator==(const Signature& o) const;
    };

    static Signature Take(const CBuildDrawGL& r);
    void Plan(const CBuildDrawGL& r);
    static bool RunPainter(CBuildDrawGL& r, const Group& g);

    std::vector<Group> m_Before;
    std::vector<Group> m_After;
    unsigned m_Base = 0;
    int m_Count = 0;
    bool m_Have = false;      // lists (or a failed attempt) exist for m_Sig
    bool m_Compiling = false; // this frame compiles them
    Signature m_Sig;
    unsigned m_Builds = 0;
    unsigned m_Hashes = 0;
};
