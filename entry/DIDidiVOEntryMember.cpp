// The operations of CDIDidiVOEntry that shape the member data while an
// exchange file is read: supports placed at their nodes, node look-ups and
// the free cross-section outlines of CROSS_POLY lines.
#include <cmath>

#include "base/MessageBox.h"
#include "entry/DIDidiVOEntry.h"
#include "geometry/GeoTools.h"

namespace {

constexpr double kTwoPi = 6.28318530718;
constexpr int kArcSteps = 24;
constexpr const char* kMsgCrossPoly = "CROSS_POLY-Data from ASCII-File not correctly";

// Node numbers are 16-bit wherever they are kept; numbers from the file are
// compared in that width.
bool SameNumber(short nodeNumber, int number) {
    return static_cast<WORD>(nodeNumber) == static_cast<WORD>(number);
}

// The arc through a, m and e in the xy plane, counter-clockwise from the
// angle of a to the angle of e in kArcSteps equal steps: kArcSteps + 1
// points with z = 0. False (no points) when the three are collinear.
bool ArcThroughThreePointsXY(const CGLPoint3D& a, const CGLPoint3D& m, const CGLPoint3D& e,
                             std::vector<CGLPoint3D>& arc) {
    arc.clear();
    const double det = (m.x - a.x) * (e.y - a.y) - (m.y - a.y) * (e.x - a.x);
    if (std::fabs(det) <= 1e-6)
        return false;
    const double d = 2.0 * det;
    const double a2 = a.x * a.x + a.y * a.y;
    const double m2 = m.x * m.x + m.y * m.y;
    const double e2 = e.x * e.x + e.y * e.y;
    const double cx = (a2 * (m.y - e.y) + m2 * (e.y - a.y) + e2 * (a.y - m.y)) / d;
    const double cy = (a2 * (e.x - m.x) + m2 * (a.x - e.x) + e2 * (m.x - a.x)) / d;
    const CGLPoint3D centre(cx, cy, 0.0);
    const double r = std::hypot(a.x - cx, a.y - cy);
    const CGLCircle circle(centre, r);
    const double start = CGeoTools::AngleByPointInCircle(CGLPoint3D(a.x, a.y, 0.0), circle);
    const double end = CGeoTools::AngleByPointInCircle(CGLPoint3D(e.x, e.y, 0.0), circle);
    const double span = end > start ? end - start : kTwoPi - start + end;
    const double step = span / kArcSteps;
    for (int i = 0; i < kArcSteps; ++i) {
        const double t = start + step * i;
        arc.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t), 0.0);
    }
    arc.emplace_back(cx + r * std::cos(end), cy + r * std::sin(end), 0.0);
    return true;
}

} // namespace

DWORD CDIDidiVOEntry::PushSupport(const CGLSupport& support) {
    CGLSupport s(support);
    CSingleNode node;
    if (FindNode(static_cast<int>(s.Num()), m_EntryData.VecNodes(), node))
        s.SetPt1(node.Point());
    std::vector<CGLSupport>& supports = m_EntryData.VecSupports();
    supports.push_back(s);
    return static_cast<DWORD>(supports.size() - 1);
}

long CDIDidiVOEntry::LookUpNode(int number, const std::vector<CSingleNode>& nodes) const {
    if (m_bReading && &nodes == &m_EntryData.VecNodes() && m_ReadNodesIndexed <= nodes.size()) {
        if (m_ReadNodeIndex.empty())
            m_ReadNodeIndex.assign(0x10000, -1);
        // Nodes are only appended while a file is read: index the new ones.
        for (; m_ReadNodesIndexed < nodes.size(); ++m_ReadNodesIndexed) {
            long& slot = m_ReadNodeIndex[static_cast<WORD>(nodes[m_ReadNodesIndexed].Num())];
            if (slot < 0)
                slot = static_cast<long>(m_ReadNodesIndexed);
        }
        return m_ReadNodeIndex[static_cast<WORD>(number)];
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (SameNumber(nodes[i].Num(), number))
            return static_cast<long>(i);
    }
    return -1;
}

DWORD CDIDidiVOEntry::FindNode(int number) const {
    const long i = LookUpNode(number, m_EntryData.VecNodes());
    return i < 0 ? 0xFFFFFFFF : static_cast<DWORD>(i);
}

bool CDIDidiVOEntry::FindNode(int number, const std::vector<CSingleNode>& nodes, CSingleNode& node) const {
    const long i = LookUpNode(number, nodes);
    if (i < 0)
        return false;
    node = nodes[static_cast<std::size_t>(i)];
    return true;
}

bool CDIDidiVOEntry::PushCrossPoly(LONG number, const std::vector<int>& nodeNumbers) {
    const std::vector<CSingleNode>& allNodes = m_EntryData.VecNodes();
    if (nodeNumbers.empty() || allNodes.empty())
        return false;
    std::vector<CSingleNode> nodes;
    nodes.reserve(nodeNumbers.size());
    for (const int n : nodeNumbers) {
        CSingleNode node;
        if (FindNode(n, allNodes, node))
            nodes.push_back(node);
    }
    if (nodes.size() < nodeNumbers.size())
        ShowMessageBox(kMsgCrossPoly, MB_OK);

    // Segments (0, 1, 2), (2, 3, 4), ...: a straight edge when the middle and
    // end node are the same, nothing when start and end are the same, else an
    // arc through all three.
    CGLPoly3D outline;
    int last = 0;
    const std::size_t count = nodes.size();
    std::vector<CGLPoint3D> arc;
    for (std::size_t k = 0; 2 * k + 2 < count; ++k) {
        const CSingleNode& a = nodes[2 * k];
        const CSingleNode& m = nodes[2 * k + 1];
        const CSingleNode& e = nodes[2 * k + 2];
        const CGLPoint3D pa(a.X(), a.Y(), 0.0);
        const CGLPoint3D pe(e.X(), e.Y(), 0.0);
        if (m.Num() == e.Num()) {
            if (a.Num() != last)
                outline.append(pa);
            outline.append(pe);
            last = e.Num();
        } else if (a.Num() == e.Num()) {
            continue;
        } else {
            if (ArcThroughThreePointsXY(pa, CGLPoint3D(m.X(), m.Y(), 0.0), pe, arc)) {
                for (std::size_t i = a.Num() == last ? 1 : 0; i < arc.size(); ++i)
                    outline.append(arc[i]);
            }
            last = e.Num();
        }
    }
    m_EntryEx.VecCrossPolys().push_back(CCrossPolyData{number, outline});
    return true;
}
