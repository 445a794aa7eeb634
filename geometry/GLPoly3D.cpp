/*
 * Changes the point list in place; a negative count is raised to zero before the cast to unsigned.
 */
#include "geometry/GLPoly3D.h"

#include <algorithm>

int CGLPoly3D::resize(int n) {
    m_Points.resize(static_cast<std::size_t>(std::max(n, 0)));
    return size();
}

bool CGLPoly3D::reverse() {
    if (m_Points.empty())
        return false;
    std::reverse(m_Points.begin(), m_Points.end());
    return true;
}

void CGLPoly3D::scale(double f) {
    for (auto& p : m_Points)
        p.toscale(f);
}
