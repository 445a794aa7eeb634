#pragma once
// The model's list of projection centres. The record itself, CProjectionCenters, is defined once,
// in the geometry kernel (geometry/ProjectionCenters.h), because CGeoTools fills it and the kernel
// does not reach up into the model.
#include <vector>

#include "geometry/ProjectionCenters.h"

// The projection centres of the model, one record per slab (in slab order) for which they could
// be computed. The model fills it in SetDataProjectionCenters; it is neither copied with the model
// nor stored in the model file.
class CProjectionCentersMgr {
public:
    std::vector<CProjectionCenters>& VecProjectionCenters() { return m_centers; }
    const std::vector<CProjectionCenters>& VecProjectionCenters() const { return m_centers; }

    int size() const { return static_cast<int>(m_centers.size()); }
    bool empty() const { return m_centers.empty(); }
    void clear() { m_centers.clear(); }
    void append(const CProjectionCenters& centers) { m_centers.push_back(centers); }

    // The first record of the storey (first match wins, like every lookup of the model), or null.
    const CProjectionCenters* FindFloor(int floorNum) const {
        for (const CProjectionCenters& c : m_centers) {
            if (c.FloorNum() == floorNum) {
                return &c;
            }
        }
        return nullptr;
    }

    bool operator==(const CProjectionCentersMgr& other) const { return m_centers == other.m_centers; }
    bool operator!=(const CProjectionCentersMgr& other) const { return !(*this == other); }

private:
    std::vector<CProjectionCenters> m_centers;
};
