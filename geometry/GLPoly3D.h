#pragma once
// CGLPoly3D: an ordered list of points, used for closed outlines (slabs,
// openings, cross-sections) and for open polylines (member axes) alike. It
// never adds or removes a closing point by itself.
#include <initializer_list>
#include <vector>

#include "geometry/GLPoint3D.h"

class CGLPoly3D {
public:
    CGLPoly3D() = default;
    CGLPoly3D(std::initializer_list<CGLPoint3D> points) : m_Points(points) {}
    CGLPoly3D(const CGLPoly3D&) = default;
    CGLPoly3D(CGLPoly3D&&) noexcept = default;
    CGLPoly3D& operator=(const CGLPoly3D&) = default;
    CGLPoly3D& operator=(CGLPoly3D&&) noexcept = default;
    ~CGLPoly3D() = default;

    CGLPoly3D& assign(const CGLPoly3D& other) {
        if (this != &other)
            m_Points = other.m_Points;
        return *this;
    }

    int size() const { return static_cast<int>(m_Points.size()); }
    // Points added at the end are (0, 0, 0); a negative n empties the polygon.
    int resize(int n);
    void append(const CGLPoint3D& p) { m_Points.push_back(p); }
    // Not range-tested: callers keep 0 <= i < size().
    CGLPoint3D& operator[](int i) { return m_Points[static_cast<std::size_t>(i)]; }
    const CGLPoint3D& operator[](int i) const { return m_Points[static_cast<std::size_t>(i)]; }
    void clear() { m_Points.clear(); }
    // True when there was at least one point.
    bool reverse();
    void scale(double f);

    std::vector<CGLPoint3D>& VecPoly() { return m_Points; }
    const std::vector<CGLPoint3D>& VecPoly() const { return m_Points; }

    auto begin() { return m_Points.begin(); }
    auto end() { return m_Points.end(); }
    auto begin() const { return m_Points.begin(); }
    auto end() const { return m_Points.end(); }

private:
    std::vector<CGLPoint3D> m_Points;
};
