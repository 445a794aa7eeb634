#pragma once
// The two GLU quadric objects the primitives share: made on first use and kept
// for the life of the program, with GLU's defaults (smooth outward normals,
// filled). Not part of the public interface.

#include <GL/glu.h>

namespace korvane_render {

// Cylinders, cones, the joint tube and the axis cross; nullptr when GLU cannot make one.
GLUquadric* SharedQuadric();
// The end disks of the solid cylinder.
GLUquadric* SharedDiskQuadric();

} // namespace korvane_render
