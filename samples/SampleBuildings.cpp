/*
 * One table ties each sample name to its build function, and the name list, the lookup by name and
 * the build of the whole set all walk it, so they agree in names and order, and a new sample takes
 * one more row.
 */
#include "samples/SampleBuildings.h"

namespace {

struct SampleEntry {
    const char* name;
    void (*build)(CGLDrawDataEx&);
};

const SampleEntry kSamples[] = {
    {"office", &BuildOfficeBlock},
    {"residential", &BuildResidentialBuilding},
    {"school", &BuildSchool},
};

} // namespace

std::vector<std::string> SampleNames() {
    std::vector<std::string> names;
    for (const SampleEntry& s : kSamples) {
        names.emplace_back(s.name);
    }
    return names;
}

bool BuildSample(const std::string& name, CGLDrawDataEx& out) {
    for (const SampleEntry& s : kSamples) {
        if (name == s.name) {
            s.build(out);
            return true;
        }
    }
    return false;
}

std::vector<CSampleBuilding> SampleBuildings() {
    std::vector<CSampleBuilding> samples;
    for (const SampleEntry& s : kSamples) {
        // Valid only within this pass: the next emplace_back may relocate the elements.
        CSampleBuilding& b = samples.emplace_back();
        b.name = s.name;
        s.build(b.model);
    }
    return samples;
}
