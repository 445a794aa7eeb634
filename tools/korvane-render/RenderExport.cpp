/*
 * Turns export options into a job, checks it against the output path and has the view write the
 * file. ParseExportArg fills the CExportJob one argument at a time, CheckExportJob judges it once
 * output and view are known, and WriteExport relies on that check. The path decides the route: a
 * vector format goes to ExportVectorDrawing, anything else to RenderMetaFile.
 */
#include "tools/korvane-render/RenderExport.h"

#include "base/FileNames.h"
#include "base/Text1252.h"
#include "view/GrfView.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr int kOk = 0;
constexpr int kUsage = 2;
constexpr int kWriteError = 5;

} // namespace

int ParseExportArg(const std::vector<std::string>& args, std::size_t& i, CExportJob& job, std::ostream& err) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--scale" && hasValue) {
        // The increment moves the caller's index onto the value, so the message below quotes the
        // value, not the option.
        if (!ParseDrawingScale(args[++i], job.Options.ScaleDenominator)) {
            err << "korvane-render: Ungültiger Maßstab \"" << args[i] << "\" (erwartet z. B. 1:100).\n";
            return kUsage;
        }
        job.ScaleGiven = true;
        return kOk;
    }
    if (a == "--paper" && hasValue) {
        if (!ParsePaper(args[++i], job.Options.Paper)) {
            err << "korvane-render: Unbekanntes Papierformat \"" << args[i] << "\" (erlaubt: A4, A3).\n";
            return kUsage;
        }
        job.PaperGiven = true;
        return kOk;
    }
    if (a == "--landscape") {
        job.Options.Landscape = true;
        // Counts as a paper choice, so CheckExportJob refuses --landscape alone for a metafile
        // too.
        job.PaperGiven = true;
        return kOk;
    }
    // Also reached by --scale or --paper as the last argument, with no value after it.
    return -1;
}

bool IsExportOutput(const std::string& path) {
    const std::string e = LowerExtension(path);
    return e == ".emf" || e == ".pdf" || e == ".svg" || e == ".eps";
}

int CheckExportJob(const CExportJob& job, const std::string& output, const std::string& view,
                   std::ostream& err) {
    EVectorFormat format;
    const bool vector = VectorFormatOfPath(output, format);
    if (!vector && (job.ScaleGiven || job.PaperGiven)) {
        err << "korvane-render: --scale, --paper und --landscape gelten nur für PDF, SVG und EPS.\n";
        return kUsage;
    }
    EVectorView v;
    if (vector && !view.empty() && !ParseVectorView(view, v)) {
        err << "korvane-render: Eine Vektorzeichnung gibt es von den Ansichten plan, front und side (nicht \""
            << view << "\").\n";
        return kUsage;
    }
    return kOk;
}

int WriteExport(CGrfView& view, CExportJob job, const std::string& output, const std::string& viewName,
                std::ostream& err) {
    EVectorFormat format;
    std::string message;
    bool ok = false;
    if (VectorFormatOfPath(output, format)) {
        job.Options.Format = format;
        // The result is not tested, since CheckExportJob has already refused unknown names; an
        // empty name keeps the view preset in the job.
        if (!viewName.empty()) {
            ParseVectorView(viewName, job.Options.View);
        }
        ok = view.ExportVectorDrawing(job.Options, output, &message);
    } else {
        ok = view.RenderMetaFile(output);
    }
    // Printed even when the export succeeded; only ok decides the exit code.
    if (!message.empty()) {
        err << "korvane-render: " << Cp1252ToUtf8(message) << "\n";
    }
    if (!ok) {
        if (message.empty()) {
            err << "korvane-render: Die Datei \"" << output << "\" ließ sich nicht schreiben.\n";
        }
        return kWriteError;
    }
    return kOk;
}
