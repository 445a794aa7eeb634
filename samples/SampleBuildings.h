#pragma once
// Sample buildings for tools, tests and the first run of the viewer. Each one is filled through
// the public model API exactly as a host program fills a model: program key and storey range,
// one storey record per storey from the lowest to the highest, the element records, thickness
// regions, foundation and supports, the free lists, then horizontal loads (load cases 1 to 4,
// wind from +x, +y, -x and -y), centres of mass and stiffness, wind pressure gradations and
// wind stripes, storey names (one per slab, in slab order), position and project name, and
// finally the valid flag. Projection centres are left to the consumer
// (CGLDrawDataEx::SetDataProjectionCenters), as after loading a file.
//
// Lengths and levels in metres, forces in kN, pressures in kN/m², masses in tonnes. Texts are
// Windows-1252, like every text of the model.
#include <string>
#include <vector>

#include "model/GLDrawData.h"

// Names accepted by BuildSample, in a fixed order: "office", "residential", "school".
std::vector<std::string> SampleNames();

// Fills `out` with the named sample, clearing it first. Returns false for an unknown name and
// leaves `out` untouched then.
bool BuildSample(const std::string& name, CGLDrawDataEx& out);

// One sample with its name, as SampleBuildings lists them.
struct CSampleBuilding {
    std::string name;
    CGLDrawDataEx model;
};

// Every sample, built, in the order of SampleNames.
std::vector<CSampleBuilding> SampleBuildings();

// "office": office block 24 m x 12 m, storeys -1 (basement) to 4, concrete core and gable walls,
// facade columns with edge beams, entrance canopy, roof parapets.
void BuildOfficeBlock(CGLDrawDataEx& out);

// "residential": residential building 12 m x 10 m, storeys -1 to 4 with a set-back top storey,
// masonry walls above a concrete basement, balconies on steel tubes, roof terrace.
void BuildResidentialBuilding(CGLDrawDataEx& out);

// "school": L-shaped school, two wings of 30 m x 10 m, storeys -1 to 4, concrete skeleton with
// corner and end cores, masonry infill, expansion joint between the wings.
void BuildSchool(CGLDrawDataEx& out);
