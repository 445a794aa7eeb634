/*
 * Resolves the numbers that beams, sections and supports refer to into geometry and material
 * kinds, and works out which beams and nodes an active-beam list leaves visible. The lookups
 * return false and leave their output argument untouched when a link is missing. For the filter,
 * SetBeamsVisibility must run before SetNodeVisibility, because it sets the number range that
 * ChkBeamAktiv tests for both. The bits are a snapshot: after the list, the beams or the node
 * index change, they must be rebuilt.
 */
#include "member/EntryData.h"

#include <algorithm>

void CEntryData::clear() {
    m_Beams.clear();
    m_Nodes.clear();
    m_AsL.clear();
    m_AsB.clear();
    m_CrossGeo.clear();
    m_CrossI.clear();
    m_Materials.clear();
    m_NodeIndex.clear();
    m_BeamVisible.clear();
    m_NodeVisible.clear();
    m_Supports.clear();
    // The list belongs to the host, so only the pointer is dropped; a filter wanted after this has
    // to be set and built again.
    m_pActiveBeams = nullptr;
    m_bInvert = false;
    m_bAllVisible = true;
    m_dwMinActive = 0;
    m_dwMaxActive = 0;
}

bool CEntryData::IsValid() const {
    return !m_CrossGeo.empty() && !m_Beams.empty() && !m_Nodes.empty();
}

bool CEntryData::FindNode(int number, CSingleNode& node) const {
    // Node numbers are 16-bit: beams hold them unsigned, nodes signed.
    for (const CSingleNode& n : m_Nodes) {
        // Both sides are cut to 16 bits so that large numbers still meet: a node stored as -25536
        // matches a beam's 40000.
        if (static_cast<WORD>(n.Num()) == static_cast<WORD>(number)) {
            node = n;
            return true;
        }
    }
    return false;
}

bool CEntryData::FindCross(int number, CGLCrossGeo& geo) const {
    for (const CGLCrossGeo& g : m_CrossGeo) {
        if (g.Number() == number) {
            geo = g;
            return true;
        }
    }
    return false;
}

bool CEntryData::FindMatArt(int material, short& kind) const {
    for (const CMaterialData& m : m_Materials) {
        if (m.Number() == material) {
            kind = m.Kind();
            return true;
        }
    }
    return false;
}

bool CEntryData::GetBeamLine(unsigned index, CGLLine3D& line) const {
    if (index >= m_Beams.size())
        return false;
    const CSingleBeam& beam = m_Beams[index];
    CSingleNode a;
    CSingleNode e;
    if (!FindNode(beam.NodeStart(), a) || !FindNode(beam.NodeEnd(), e))
        return false;
    line = CGLLine3D(a.Point(), e.Point());
    return true;
}

int CEntryData::IndexOfNumber(unsigned number) const {
    if (number >= m_NodeIndex.size())
        return -1;
    return m_NodeIndex[number];
}

bool CEntryData::GetBeamLineFra(unsigned index, CGLLine3D& line) const {
    if (m_Beams.empty() || index >= m_Beams.size() || !IsBeamShown(index))
        return false;
    const CSingleBeam& beam = m_Beams[index];
    const int a = IndexOfNumber(beam.NodeStart());
    const int e = IndexOfNumber(beam.NodeEnd());
    const int count = static_cast<int>(m_Nodes.size());
    // The node index is filled by the host and may name a position that m_Nodes does not have, so
    // -1 and too large entries are both refused before they serve as subscripts.
    if (a < 0 || e < 0 || a >= count || e >= count)
        return false;
    line =
        CGLLine3D(m_Nodes[static_cast<std::size_t>(a)].Point(), m_Nodes[static_cast<std::size_t>(e)].Point());
    return true;
}

bool CEntryData::GetBeamPhi(int index, double& phi) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Beams.size())
        return false;
    phi = m_Beams[static_cast<std::size_t>(index)].Phi();
    return true;
}

bool CEntryData::GetCrossGeo(int index, int side, CGLCrossGeo& geo) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Beams.size())
        return false;
    const CSingleBeam& beam = m_Beams[static_cast<std::size_t>(index)];
    return FindCross(side == eBeamStart ? beam.CrossStart() : beam.CrossEnd(), geo);
}

bool CEntryData::GetCrossMatArt(int cross, short& kind) const {
    for (const CGLCrossI& c : m_CrossI) {
        // The first record with the number decides: if its material is unknown the result is
        // false, and later records with that number are not tried.
        if (c.Num() == cross)
            return FindMatArt(c.MatNum(), kind);
    }
    return false;
}

bool CEntryData::GetFirstMatArt(short& kind) const {
    if (m_CrossI.empty())
        return false;
    return FindMatArt(m_CrossI.front().MatNum(), kind);
}

bool CEntryData::GetNode(int index, CGLPoint3D& point) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Nodes.size())
        return false;
    if (!IsNodeShown(static_cast<std::size_t>(index)))
        return false;
    point = m_Nodes[static_cast<std::size_t>(index)].Point();
    return true;
}

bool CEntryData::IsSupportVisible(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Supports.size())
        return false;
    const int node = IndexOfNumber(m_Supports[static_cast<std::size_t>(index)].Num());
    if (node < 0)
        return false;
    return IsNodeShown(static_cast<std::size_t>(node));
}

bool CEntryData::ChkBeamAktiv(DWORD number) const {
    // The range rejects numbers without a search: with 5, 9 and 12 active, 20 fails here, while 7
    // passes and is refused by the search.
    if (m_pActiveBeams == nullptr || number < m_dwMinActive || number > m_dwMaxActive)
        return false;
    return std::find(m_pActiveBeams->begin(), m_pActiveBeams->end(), number) != m_pActiveBeams->end();
}

bool CEntryData::SetBeamsVisibility() {
    if (m_pActiveBeams == nullptr)
        return false;
    // An empty list means no filter; it also has to be caught here because the minimum and maximum
    // below are dereferenced.
    if (m_pActiveBeams->empty()) {
        m_bAllVisible = true;
        return false;
    }
    const auto [lo, hi] = std::minmax_element(m_pActiveBeams->begin(), m_pActiveBeams->end());
    // Both limits must be set before the loop below, since ChkBeamAktiv reads them.
    m_dwMinActive = *lo;
    m_dwMaxActive = *hi;
    // Rebuilt from scratch, so a changed list or beam set never leaves stale bits.
    m_BeamVisible.clear();
    for (const CSingleBeam& beam : m_Beams)
        m_BeamVisible.push_back(ChkBeamAktiv(beam.Num()));
    m_bAllVisible = false;
    return true;
}

bool CEntryData::ChkNodeAktiv(int index) const {
    if (m_pActiveBeams == nullptr || m_pActiveBeams->empty())
        return false;
    const std::size_t indexSize = m_NodeIndex.size();
    for (const CSingleBeam& beam : m_Beams) {
        if (!ChkBeamAktiv(beam.Num()))
            continue;
        const WORD a = beam.NodeStart();
        const WORD e = beam.NodeEnd();
        // One unusable end number drops the beam for both its ends, so its other node counts as
        // active only through another active beam.
        if (a == 0 || e == 0 || a >= indexSize || e >= indexSize)
            continue;
        if (m_NodeIndex[a] == index || m_NodeIndex[e] == index)
            return true;
    }
    return false;
}

bool CEntryData::SetNodeVisibility() {
    if (m_pActiveBeams == nullptr || m_Beams.empty())
        return false;
    m_NodeVisible.clear();
    // Each node scans the beams again, so the cost grows with nodes times beams.
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
        m_NodeVisible.push_back(ChkNodeAktiv(static_cast<int>(i)));
    return true;
}
