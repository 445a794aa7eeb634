#pragma once
// CElementPicker: which element of the building lies under a ray.
//
// Built once per model from the element records, with the solids the
// building painter draws: walls (outline prisms between slab underside and
// storey bottom), columns (cylinders, boxes or outline prisms on their axis),
// beams and parapets (sections swept along each axis segment), slabs (top,
// bottom and edge faces with the openings and thickness regions cut out),
// thickness regions, the foundation and the joints (open tubes). Each solid
// is kept as its exact faces: quads between two outlines as triangles, flat
// caps as polygons with holes, round solids as true cylinders. A bounding
// volume tree over the solids' boxes finds the few candidates of a ray.
//
// Visibility is not part of the tree: a pick asks the renderer's switches and
// the model's hide lists, as the painters do, only for the elements a ray
// reaches, so hiding an element or switching a group changes no tree. The
// tree is built anew when the model or its geometry changes (the content
// hash of the display-list cache without the hide lists). While the model's
// element revision (model/ModelRevision.h) is the one seen at the last
// check, a pick hashes nothing; after it moved, one hash tells whether the
// geometry really changed.
//
// No GL: the ray comes from the caller (the view unprojects the pixel).
#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBuildDrawGL;
class CGLDrawData;

// What a ray hit: the element's key (model/ElementKey.h: storey, kind,
// number), its kind and position in its model list, and where.
struct CElementHit {
    DWORD Key = 0;
    BYTE Kind = 0;
    std::size_t Index = 0;
    // Ray parameter of the hit: origin + T x direction.
    double T = 0.0;
    CGLPoint3D Point;
};

class CElementPicker {
public:
    CElementPicker() = default;

    // Makes the tree fit the renderer's model: built anew when the model or
    // its geometry changed since the last build. False without a valid model.
    bool Update(const CBuildDrawGL& renderer);
    // Builds the tree for the model, hidden elements included.
    void Build(const CGLDrawData& model);
    // Forgets the tree (a model that goes away).
    void Clear();

    // The nearest element that the renderer would draw now (its switches,
    // the model's hide lists) hit by origin + t x direction with 0 <= t <= 1.
    // Calls Update first. False when nothing is hit.
    bool Pick(const CBuildDrawGL& renderer, const CGLPoint3D& origin, const CGLPoint3D& direction,
              CElementHit& hit);

    std::size_t ElementCount() const { return m_Elems.size(); }
    std::size_t SolidCount() const { return m_Parts.size(); }
    std::size_t NodeCount() const { return m_Nodes.size(); }
    unsigned Builds() const { return m_Builds; }

    struct V3 {
        double x = 0.0, y = 0.0, z = 0.0;
    };
    struct Box {
        V3 lo{1e300, 1e300, 1e300};
        V3 hi{-1e300, -1e300, -1e300};
    };

private:
    struct Elem {
        DWORD key = 0;
        BYTE kind = 0;
        std::uint32_t index = 0;
    };
    // When a face or a solid shows (the painters' switches beyond the
    // element's group): always, only with filled slabs, only with the
    // thickness regions shown.
    enum ECond : std::uint8_t { kAlways, kPltFill, kPltThick };
    // Points [first, first + n) of m_Pts.
    struct Ring {
        std::uint32_t first = 0, n = 0;
    };
    // A mantle between ring a and ring b: quads (a_i, a_i+1, b_i+1, b_i).
    struct Strip {
        std::uint32_t a = 0, b = 0;
    };
    // A flat face: rings m_CapRings[first, first + count), the first the
    // outline, the others holes (positive winding: the outline counts +1,
    // each hole around the point -1).
    struct Cap {
        std::uint32_t first = 0, count = 0;
        V3 normal;
        double d = 0.0;
        std::uint8_t axis = 2; // the coordinate dropped for the 2-D test
        ECond cond = kAlways;
    };
    struct Cylinder {
        V3 a, b;
        double r = 0.0;
        bool capped = false;
    };
    struct Part {
        std::uint32_t elem = 0;
        ECond cond = kAlways;
        std::uint32_t firstStrip = 0, strips = 0;
        std::uint32_t firstCap = 0, caps = 0;
        std::int32_t cylinder = -1;
        Box box;
    };
    struct Node {
        Box box;
        std::uint32_t first = 0; // inner: the left child (the right is first + 1); leaf: first part
        std::uint32_t count = 0; // 0: inner node
    };

    class CBuilder;
    friend class CBuilder;

    bool Shown(const CBuildDrawGL& renderer, std::uint32_t elem);
    bool HitPart(const Part& part, const CBuildDrawGL& renderer, const V3& o, const V3& d,
                 double& best) const;

    const CGLDrawData* m_pModel = nullptr;
    std::uint64_t m_Hash = 0;     // geometry hash of the tree
    std::uint64_t m_Revision = 0; // the model's element revision at the last check
    bool m_Have = false;
    unsigned m_Builds = 0;

    std::vector<Elem> m_Elems;
    std::vector<Part> m_Parts;
    std::vector<V3> m_Pts;
    std::vector<Ring> m_Rings;
    std::vector<Strip> m_Strips;
    std::vector<Cap> m_Caps;
    std::vector<std::uint32_t> m_CapRings;
    std::vector<Cylinder> m_Cylinders;
    std::vector<Node> m_Nodes; // the root first; leaves name parts in m_Parts

    // Visibility of the elements asked for in the current pick.
    std::vector<std::uint32_t> m_ShownStamp;
    std::vector<std::uint8_t> m_ShownValue;
    std::uint32_t m_Stamp = 0;
};
