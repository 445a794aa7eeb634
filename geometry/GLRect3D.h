#pragma once
// CGLRect3D: an axis-aligned box. It has no behaviour of its own; the
// bounding-box tool and the scene extent fill it.

class CGLRect3D {
public:
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    double zmin = 0.0;
    double zmax = 0.0;
};
