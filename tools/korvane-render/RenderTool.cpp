#include "tools/korvane-render/RenderTool.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "modelfile/FileAccess.h"
#include "modelfile/FileIOService.h"
#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "headless/PngWriter.h"
#include "view/GrfView.h"
#include "headless/HeadlessWindowServices.h"
#include "headless/HeadlessOutput.h"
#include "tools/korvane-render/RenderExport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

const char* const kHelp =
    R"(korvane-render - ein Gebäudemodell oder einen Stab als Bild ausgeben, ohne Bildschirm

Aufruf:
  korvane-render DATEI [--view start|front|side|plan|bottom|iso] [--size BxH]
                 [--load-case N] -o BILD.png|BILD.bmp

  DATEI         Modelldatei (*.kvgl) oder Austauschdatei eines Stabs
  --view        Ansicht: start (Startansicht), front (Vorderansicht),
                side (Seitenansicht), plan (Draufsicht), bottom (Untersicht),
                iso (isometrische Startansicht); ohne Angabe die Ansicht,
                die das Fenster beim Öffnen zeigt
  --size        Bildgröße in Pixeln, z. B. 1024x768 (Vorgabe 800x600)
  --load-case   Nummer des gezeigten Lastfalls (Vorgabe: der erste des Modells);
                eine Nummer, die das Modell nicht kennt, ist ein Aufruffehler
  -o            Ausgabedatei; die Endung .png oder .bmp wählt das Format,
                .emf eine Metadatei, .pdf, .svg oder .eps eine maßstäbliche
                Vektorzeichnung der Ansicht plan, front oder side
  --scale 1:N   Maßstab der Vektorzeichnung (Vorgabe 1:100)
  --paper A4|A3 Papierformat der Vektorzeichnung (Vorgabe A4); --landscape: quer

Endestatus: 0 in Ordnung, 2 falscher Aufruf, 3 Datei fehlt oder ist nicht
lesbar, 4 weder Modelldatei noch Austauschdatei mit Stabdaten, 5 Bild nicht
geschrieben, 6 kein OpenGL-Kontext.
)";

// Messages of the readers and the view go to the tool's error stream.
class CStreamMessages : public IMessageBoxService {
public:
    explicit CStreamMessages(std::ostream& err) : m_err(err), m_previous(SetMessageBoxService(this)) {}
    ~CStreamMessages() override { SetMessageBoxService(m_previous); }
    CStreamMessages(const CStreamMessages&) = delete;
    CStreamMessages& operator=(const CStreamMessages&) = delete;
    int Show(const std::string& text, const std::string& /*caption*/, unsigned /*type*/) override {
        m_err << "korvane-render: " << Cp1252ToUtf8(text) << "\n";
        return IDOK;
    }

private:
    std::ostream& m_err;
    IMessageBoxService* m_previous;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool ParseSize(const std::string& s, int& w, int& h) {
    const std::size_t x = Lower(s).find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) {
        return false;
    }
    char* end = nullptr;
    const long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) {
        return false;
    }
    const long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 1 || b < 1 || a > 8192 || b > 8192) {
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The model file's identification key sits at byte 16 of its header.
bool LooksLikeModelFile(const std::string& path) {
    if (Lower(std::filesystem::path(path).extension().string()) == ".kvgl") {
        return true;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    unsigned char head[20] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && head[16] == 0xC0 && head[17] == 0xD0 && head[18] == 0xE0 && head[19] == 0xF0;
}

struct CJob {
    std::string input;
    std::string output;
    std::string view;
    int width = 800;
    int height = 600;
    bool hasLoadCase = false;
    long loadCase = 0;
    CExportJob exportJob;
};

int ParseArgs(const std::vector<std::string>& args, CJob& job, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (const int rc = ParseExportArg(args, i, job.exportJob, err); rc >= 0) {
            if (rc != kRenderOk) {
                return rc;
            }
        } else if (a == "--view" && hasValue) {
            job.view = args[++i];
            static const char* const kViews[] = {"start", "front", "side", "plan", "bottom", "iso"};
            if (std::none_of(std::begin(kViews), std::end(kViews),
                             [&](const char* v) { return job.view == v; })) {
                err << "korvane-render: Unbekannte Ansicht \"" << job.view
                    << "\" (erlaubt: start, front, side, plan, bottom, iso).\n";
                return kRenderUsage;
            }
        } else if (a == "--size" && hasValue) {
            if (!ParseSize(args[++i], job.width, job.height)) {
                err << "korvane-render: Ungültige Bildgröße \"" << args[i]
                    << "\" (erwartet z. B. 800x600).\n";
                return kRenderUsage;
            }
        } else if (a == "--load-case" && hasValue) {
            char* end = nullptr;
            const std::string& v = args[++i];
            job.loadCase = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || job.loadCase < 0) {
                err << "korvane-render: Ungültige Lastfallnummer \"" << v << "\".\n";
                return kRenderUsage;
            }
            job.hasLoadCase = true;
        } else if (a == "-o" && hasValue) {
            job.output = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            err << "korvane-render: Unbekannte oder unvollständige Angabe \"" << a << "\".\n";
            return kRenderUsage;
        } else if (job.input.empty()) {
            job.input = a;
        } else {
            err << "korvane-render: Nur eine Eingabedatei ist erlaubt (\"" << a << "\").\n";
            return kRenderUsage;
        }
    }
    if (job.input.empty() || job.output.empty()) {
        err << "korvane-render: Eingabedatei und Ausgabedatei (-o) sind nötig.\n" << kHelp;
        return kRenderUsage;
    }
    const std::string ext = Lower(std::filesystem::path(job.output).extension().string());
    if (ext != ".png" && ext != ".bmp" && !IsExportOutput(job.output)) {
        err << "korvane-render: Die Ausgabedatei muss auf .png oder .bmp (Bild), .emf (Metadatei) oder "
               ".pdf, .svg, .eps (Vektorzeichnung) enden (\""
            << job.output << "\").\n";
        return kRenderUsage;
    }
    return CheckExportJob(job.exportJob, job.output, job.view, err);
}

int CheckReadable(const std::string& path, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        err << "korvane-render: Die Datei \"" << path << "\" gibt es nicht.\n";
        return kRenderCannotOpen;
    }
    if (std::filesystem::is_directory(path, ec)) {
        err << "korvane-render: \"" << path << "\" ist ein Ordner, keine Datei.\n";
        return kRenderCannotOpen;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        err << "korvane-render: Die Datei \"" << path << "\" lässt sich nicht öffnen (keine Leserechte?).\n";
        return kRenderCannotOpen;
    }
    std::fclose(f);
    return kRenderOk;
}

void ApplyView(CGrfView& view, const std::string& name) {
    if (name == "start") {
        view.OnBtnStartView();
    } else if (name == "front") {
        view.OnBtnFrontView();
    } else if (name == "side") {
        view.OnBtnSideView();
    } else if (name == "plan") {
        view.OnBtnPlanView();
    } else if (name == "bottom") {
        view.OnBtnUnderfaceView();
    } else if (name == "iso") {
        view.OnStartIsometryView();
    }
}

// The view set up for the entry as the host frame loop hands the data over.
void HandOver(CGrfView& view, CDIDidiVOEntry& entry, const CGLDrawDataEx* model) {
    LONG prg = static_cast<LONG>(entry.GetPrgTyp());
    // An exchange file that names no program (the entry then keeps the
    // building program) or a building program still describes a member: it
    // is shown as the frame-type programs are, by the column painter (the
    // frame painter needs a node index that only a host fills).
    const bool buildingProgram =
        prg == PRG_VENTRA || prg == PRG_GAR || prg == PRG_YDO || prg == PRG_VENTRA_OLD;
    if (model == nullptr && buildingProgram) {
        prg = PRG_JOX;
    }
    if (CDIDidiVOEntry::IsFraPrg(prg)) {
        entry.SetPrgTyp(PRG_ZEPA);
        entry.EntryDataEx().SetFraPrg(true);
        prg = PRG_ZEPA;
    }
    if (model != nullptr) {
        view.SetBuildData(model);
        return;
    }
    CEntryData& data = entry.GetEntryData();
    if (prg == PRG_HX3 || prg == PRG_ZEPA) {
        view.SetColumnMemberMode(true);
        CStateUnit& s = view.State();
        if (prg == PRG_HX3) {
            s.SetSolidModel(false);
            s.SetWireFrame(true);
        }
        if (!data.VecAsL().empty() || !data.VecAsB().empty()) {
            s.SetTransparency(true);
            s.SetSolidModel(false);
            s.SetWireFrame(false);
        }
    } else {
        view.SetColumnMemberMode(false);
        view.SetFrameMemberMode(true);
    }
    view.SetEntryData(&data);
}

// The load-case numbers of the model's horizontal loads, wind gradations and
// wind stripes.
std::set<long> LoadCasesOf(const CGLDrawDataEx& model) {
    std::set<long> cases;
    for (const CHorLoadData& load : model.VecHorLoadData()) {
        cases.insert(static_cast<long>(load.LCNum()));
    }
    for (const CWindPressureGL& pressure : model.VecWindPressure()) {
        cases.insert(static_cast<long>(pressure.NumLC()));
    }
    for (const CWindStripeGL& stripe : model.VecWindStripe()) {
        cases.insert(static_cast<long>(stripe.NumLC()));
    }
    return cases;
}

} // namespace

int RenderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kHelp;
        return kRenderOk;
    }
    CJob job;
    if (const int rc = ParseArgs(args, job, err); rc != kRenderOk) {
        return rc;
    }
    if (const int rc = CheckReadable(job.input, err); rc != kRenderOk) {
        return rc;
    }
    CStreamMessages messages(err);

    CDIDidiVOEntry entry;
    CGLDrawDataEx model;
    const CGLDrawDataEx* shownModel = nullptr;
    if (LooksLikeModelFile(job.input)) {
        CFileAccess access;
        if (!access.Open(job.input, "rb")) {
            err << "korvane-render: Die Datei \"" << job.input << "\" lässt sich nicht öffnen.\n";
            return kRenderCannotOpen;
        }
        CFileIOService io(access);
        if (io.Read(model) < 1) {
            err << "korvane-render: \"" << job.input << "\" ist keine lesbare Modelldatei (*.kvgl).\n";
            return kRenderForeign;
        }
        model.SetValid(true);
        model.SetDataProjectionCenters();
        entry.SetPrgTyp(static_cast<EProg>(model.PrgKey()));
        entry.SetBuildDataPtr(&model);
        shownModel = &model;
    } else {
        entry.SetAsciiFileName(job.input);
        if (!entry.ReadDataFromASCII()) {
            return kRenderCannotOpen;
        }
        if (!entry.GetEntryData().IsValid()) {
            err << "korvane-render: \"" << job.input
                << "\" ist weder eine Modelldatei (*.kvgl) noch eine Austauschdatei mit darstellbaren "
                   "Stabdaten.\n";
            return kRenderForeign;
        }
    }
    CCurrentEntryScope scope(&entry);

    CHeadlessWindowServices window(job.width, job.height);
    CGrfView view(&window);
    view.OnInitialUpdate();
    HandOver(view, entry, shownModel);
    long loadCase = job.loadCase;
    if (!job.hasLoadCase && shownModel != nullptr) {
        // The model's first load case: of its loads, else of its wind records.
        if (!shownModel->VecHorLoadData().empty()) {
            loadCase = static_cast<long>(shownModel->VecHorLoadData().front().LCNum());
        } else if (!shownModel->VecWindPressure().empty()) {
            loadCase = static_cast<long>(shownModel->VecWindPressure().front().NumLC());
        } else if (!shownModel->VecWindStripe().empty()) {
            loadCase = static_cast<long>(shownModel->VecWindStripe().front().NumLC());
        }
    }
    if (job.hasLoadCase && shownModel != nullptr) {
        // A mistyped number would give a picture without any load; say so
        // instead of writing it.
        const std::set<long> cases = LoadCasesOf(*shownModel);
        if (!cases.empty() && cases.count(loadCase) == 0) {
            err << "korvane-render: Den Lastfall " << loadCase << " gibt es im Modell nicht (vorhanden:";
            for (const long lc : cases) {
                err << " " << lc;
            }
            err << ").\n";
            return kRenderUsage;
        }
    }
    view.Renderer().HorLoadsAssist().SetLoadCase(loadCase);

    if (!window.RenderFrame(view)) {
        err << "korvane-render: Es ließ sich kein OpenGL-Kontext (OSMesa) anlegen.\n";
        return kRenderNoContext;
    }
    if (!job.view.empty()) {
        ApplyView(view, job.view);
        window.RenderFrame(view);
    }
    if (IsExportOutput(job.output)) {
        CHeadlessOutputServices output;
        view.SetOutputServices(&output);
        view.SetOutTitle(job.input);
        const int rc = WriteExport(view, job.exportJob, job.output, job.view, err);
        view.ReleaseGLResources();
        if (rc == kRenderOk) {
            out << job.output << "\n";
        }
        return rc;
    }
    const bool bmp = Lower(std::filesystem::path(job.output).extension().string()) == ".bmp";
    const bool written = bmp ? window.SaveBmp(job.output) : window.SavePng(job.output);
    view.ReleaseGLResources();
    if (!written) {
        err << "korvane-render: Das Bild \"" << job.output << "\" ließ sich nicht schreiben.\n";
        return kRenderWriteError;
    }
    out << job.output << "\n";
    return kRenderOk;
}
