#pragma once
// korvane-render's exported files beside the pictures: an enhanced metafile
// (-o OUT.emf) and the to-scale vector drawing (-o OUT.pdf|OUT.svg|OUT.eps
// with --scale 1:N, --paper A4|A3, --landscape).
#include "view/VectorDrawing.h"

#include <ostream>
#include <string>
#include <vector>

class CGrfView;

struct CExportJob {
    CVectorDrawingOptions Options;
    bool ScaleGiven = false;
    bool PaperGiven = false;
};

// When args[i] is one of the export options, takes it (and its value,
// advancing i) and returns 0, or 2 for a bad value (message on err); -1 when
// it is none of them.
int ParseExportArg(const std::vector<std::string>& args, std::size_t& i, CExportJob& job, std::ostream& err);
// .emf, .pdf, .svg or .eps.
bool IsExportOutput(const std::string& path);
// Checks the combination of the options with the output and the view (2 on
// err when wrong, else 0). view: the --view value, empty when not given.
int CheckExportJob(const CExportJob& job, const std::string& output, const std::string& view,
                   std::ostream& err);
// Writes the file through the view, which has drawn its first frame and has
// output services. Returns the tool's exit code (0 or 5).
int WriteExport(CGrfView& view, CExportJob job, const std::string& output, const std::string& viewName,
                std::ostream& err);
