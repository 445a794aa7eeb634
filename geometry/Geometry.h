#pragma once
// The whole geometry kernel in one include.
#include "geometry/ColorGL.h"
#include "geometry/ControlledPoint3D.h"
#include "geometry/GLLine3D.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "geometry/GLRect3D.h"
#include "geometry/GLTypes.h"
#include "geometry/GeoTools.h"
#include "geometry/LineEquation.h"
#include "geometry/ProjectionCenters.h"
#include "geometry/TrafoGL.h"
