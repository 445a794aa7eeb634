// korvane-sample-summary [name...]: prints the summary of the named sample buildings, or of all
// of them without arguments. Exit status 2 for an unknown name.
#include <cstdio>
#include <string>
#include <vector>

#include "samples/SampleBuildings.h"
#include "samples/SampleSummary.h"

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty()) {
        names = SampleNames();
    }
    int status = 0;
    bool first = true;
    for (const std::string& name : names) {
        CGLDrawDataEx model;
        if (!BuildSample(name, model)) {
            std::fprintf(stderr, "korvane-sample-summary: no sample named \"%s\" (known:", name.c_str());
            for (const std::string& known : SampleNames()) {
                std::fprintf(stderr, " %s", known.c_str());
            }
            std::fprintf(stderr, ")\n");
            status = 2;
            continue;
        }
        if (!first) {
            std::fputs("\n", stdout);
        }
        first = false;
        std::printf("Sample \"%s\": %s", name.c_str(), SummarizeModel(model).c_str());
    }
    return status;
}
