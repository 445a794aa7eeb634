#pragma once
// The member data of a single-member view (a column or a plane or spatial
// frame): nodes, beams, cross sections, materials, supports and reinforcement,
// all lengths in metres, angles in degrees. Filled by the exchange-file reader
// of CDIDidiVOEntry or by a host directly; the painters and the profile
// generator only read it.
//
// Records are found by number with a linear search in which the first match
// wins. An optional host-owned list of active beams restricts the view to
// those beams and their nodes and supports (SetBeamsVisibility,
// SetNodeVisibility); without it everything is shown.
#include <vector>

#include "geometry/GLLine3D.h"
#include "geometry/GLPoint3D.h"
#include "member/AsLAsB.h"
#include "member/GLCrossI.h"
#include "member/SingleBeam.h"
#include "member/SingleNode.h"
#include "model/GLCrossGeo.h"
#include "model/GLSupport.h"
#include "model/MaterialData.h"
#include "base/WinTypes.h"

enum EBeamSide { eBeamStart = 0, eBeamEnd = 1 };

class CEntryData {
public:
    CEntryData() = default;
    // Copies every field; the active-beam list is shared, not copied.
    CEntryData(const CEntryData&) = default;
    CEntryData& operator=(const CEntryData&) = default;

    // Empties every record array (supports and cross-section values included,
    // so a second reading into the same data set starts from nothing), drops
    // the active-beam list and shows everything again.
    void clear();
    void Preset() { clear(); }

    // At least one cross-section geometry, one beam and one node.
    bool IsValid() const;

    // Beam by index: from the first node with its start number to the first
    // node with its end number. False when the index or a node is missing.
    bool GetBeamLine(unsigned index, CGLLine3D& line) const;
    // For the frame painter: the nodes come from the node index by number, and
    // a beam hidden by the active-beam filter gives false.
    bool GetBeamLineFra(unsigned index, CGLLine3D& line) const;
    bool GetBeamPhi(int index, double& phi) const;
    // The cross-section geometry at the start (side 0) or end (any other side)
    // of beam index.
    bool GetCrossGeo(int index, int side, CGLCrossGeo& geo) const;
    // Material kind of the first cross-section values record with that number.
    bool GetCrossMatArt(int cross, short& kind) const;
    // Material kind of the first cross-section values record.
    bool GetFirstMatArt(short& kind) const;
    // Position of node index when the filter does not hide it.
    bool GetNode(int index, CGLPoint3D& point) const;
    // Support index exists, its node number is inside the node index and maps
    // to a node, and the filter does not hide that node.
    bool IsSupportVisible(int index) const;

    // Build the filter bits from the active-beam list (true: a filter is on).
    bool SetBeamsVisibility();
    bool SetNodeVisibility();

    // Filter test for beam and node indices.
    bool IsBeamShown(std::size_t index) const { return IsShown(m_BeamVisible, index); }
    bool IsNodeShown(std::size_t index) const { return IsShown(m_NodeVisible, index); }

    std::vector<CSingleBeam>& VecBeams() { return m_Beams; }
    const std::vector<CSingleBeam>& VecBeams() const { return m_Beams; }
    std::vector<CSingleNode>& VecNodes() { return m_Nodes; }
    const std::vector<CSingleNode>& VecNodes() const { return m_Nodes; }
    std::vector<CAsLAsB>& VecAsL() { return m_AsL; }
    const std::vector<CAsLAsB>& VecAsL() const { return m_AsL; }
    std::vector<CAsLAsB>& VecAsB() { return m_AsB; }
    const std::vector<CAsLAsB>& VecAsB() const { return m_AsB; }
    std::vector<CGLCrossGeo>& VecCrossGeo() { return m_CrossGeo; }
    const std::vector<CGLCrossGeo>& VecCrossGeo() const { return m_CrossGeo; }
    std::vector<CGLCrossI>& VecCrossI() { return m_CrossI; }
    const std::vector<CGLCrossI>& VecCrossI() const { return m_CrossI; }
    std::vector<CMaterialData>& VecMaterials() { return m_Materials; }
    const std::vector<CMaterialData>& VecMaterials() const { return m_Materials; }
    // Node index by node number (-1: no node); filled by the host.
    std::vector<short>& VecNodeIndex() { return m_NodeIndex; }
    const std::vector<short>& VecNodeIndex() const { return m_NodeIndex; }
    std::vector<CGLSupport>& VecSupports() { return m_Supports; }
    const std::vector<CGLSupport>& VecSupports() const { return m_Supports; }

    // The host keeps the list alive while the data set uses it; null: none.
    const std::vector<DWORD>* ActiveBeams() const { return m_pActiveBeams; }
    void SetActiveBeams(const std::vector<DWORD>* beams) { m_pActiveBeams = beams; }
    bool Invert() const { return m_bInvert; }
    void SetInvert(bool invert) { m_bInvert = invert; }
    bool AllVisible() const { return m_bAllVisible; }
    void SetAllVisible(bool all) { m_bAllVisible = all; }
    DWORD MinActiveBeam() const { return m_dwMinActive; }
    DWORD MaxActiveBeam() const { return m_dwMaxActive; }
    const std::vector<bool>& VecBeamVisible() const { return m_BeamVisible; }
    const std::vector<bool>& VecNodeVisible() const { return m_NodeVisible; }

private:
    bool IsShown(const std::vector<bool>& bits, std::size_t index) const {
        return m_bAllVisible || index >= bits.size() || (bits[index] != m_bInvert);
    }
    bool FindNode(int number, CSingleNode& node) const;
    bool FindCross(int number, CGLCrossGeo& geo) const;
    bool FindMatArt(int material, short& kind) const;
    bool ChkBeamAktiv(DWORD number) const;
    bool ChkNodeAktiv(int index) const;
    // Node index of a node number through the node index; -1 when outside it.
    int IndexOfNumber(unsigned number) const;

    std::vector<CSingleBeam> m_Beams;
    std::vector<CSingleNode> m_Nodes;
    std::vector<CAsLAsB> m_AsL;
    std::vector<CAsLAsB> m_AsB;
    std::vector<CGLCrossGeo> m_CrossGeo;
    std::vector<CGLCrossI> m_CrossI;
    std::vector<CMaterialData> m_Materials;
    std::vector<short> m_NodeIndex;
    const std::vector<DWORD>* m_pActiveBeams = nullptr;
    bool m_bInvert = false;
    std::vector<bool> m_BeamVisible;
    std::vector<bool> m_NodeVisible;
    std::vector<CGLSupport> m_Supports;
    bool m_bAllVisible = true;
    DWORD m_dwMinActive = 0;
    DWORD m_dwMaxActive = 0;
};
