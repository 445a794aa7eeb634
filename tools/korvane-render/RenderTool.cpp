#include "tools/korvane-render/RenderTool.h"

#include "base/FileNames.h"
#include "tools/korvane-render/RenderSwitches.h"

#include "base/InputFile.h"
#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessOutput.h"
#include "headless/HeadlessWindowServices.h"
#include "headless/PngWriter.h"
#include "model/GLDrawData.h"
#include "modelfile/FileAccess.h"
#include "modelfile/FileIOService.h"
#include "tools/korvane-render/RenderExport.h"
#include "tools/korvane-render/RenderMesh.h"
#include "tools/korvane-render/RenderQuality.h"
#include "view/GrfView.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const kHelp =
    R"(korvane-render - ein Gebäudemodell oder einen Stab als Bild ausgeben, ohne Bildschirm

Aufruf:
  korvane-render DATEI [--view start|front|side|plan|bottom|iso] [--size BxH]
                 [--load-case N] [--hide NAMEN] [--show NAMEN] -o BILD.png|BILD.bmp
  korvane-render DATEI [--hide NAMEN] [--show NAMEN] -o NETZ.glb|NETZ.gltf|NETZ.obj|NETZ.stl

  DATEI         Modelldatei (*.kvgl) oder Austauschdatei eines Stabs; "-" liest
                von der Standardeingabe, eine Pipe (<(...)) wird ganz gelesen
                (höchstens 512 MB); Ordner, Geräte und benannte Pipes nicht
  --view        Ansicht: start (Startansicht), front (Vorderansicht),
                side (Seitenansicht), plan (Draufsicht), bottom (Untersicht),
                iso (isometrische Startansicht); ohne Angabe die Ansicht,
                die das Fenster beim Öffnen zeigt
  --size        Bildgröße in Pixeln, z. B. 1024x768 (Vorgabe 800x600,
                höchstens 8192x8192)
  --load-case   Nummer des gezeigten Lastfalls (Vorgabe: der erste des Modells);
                nur für Modelldateien, eine Austauschdatei hat keine Lastfälle;
                eine Nummer, die das Modell nicht kennt, ist ein Aufruffehler
  --hide, --show
                Schalter der Darstellung aus- bzw. einschalten, mit Kommas
                getrennt, z. B. --hide walls,beams --show centres,marking;
                mehrfach erlaubt, in der gegebenen Reihenfolge (Namen unten)
  -o            Ausgabedatei; die Endung .png oder .bmp wählt das Format,
                .emf eine Metadatei, .pdf, .svg oder .eps eine maßstäbliche
                Vektorzeichnung der Ansicht plan, front oder side, .glb,
                .gltf, .obj oder .stl das Gebäude als Dreiecksnetz in Metern
                (ein Knoten je Geschoss und je Bauteil, benannt wie im
                Arbeitsbereich; OBJ mit Materialdatei .mtl daneben). Eine
                Datei dieses Namens wird erst ersetzt, wenn die Ausgabe
                vollständig geschrieben ist; die Eingabedatei selbst nie
  --scale 1:N   Maßstab der Vektorzeichnung (Vorgabe 1:100)
  --paper A4|A3 Papierformat der Vektorzeichnung (Vorgabe A4); --landscape: quer
  --antialias N Kantenglättung: das Bild wird N-mal so breit und hoch gezeichnet
                und verkleinert (Vorgabe 2, 1 bis 8; 1 ohne Glättung); wird das
                vergrößerte Bild zu groß, gilt die größte Zahl, die passt
  --parallel    Parallelprojektion statt Zentralperspektive

Schalter für --hide und --show:
@SWITCHES@

Endestatus:
  0  in Ordnung
  2  falscher Aufruf
  3  Datei fehlt oder ist nicht lesbar
  4  weder Modelldatei noch Austauschdatei mit Stabdaten
  5  Bild nicht geschrieben (eine alte Datei bleibt, wie sie war)
  6  kein OpenGL-Kontext
  7  Modelldatei unvollständig oder beschädigt: das Bild zeigt, was gelesen
     werden konnte; der Prüfbericht steht auf der Fehlerausgabe
  8  zu wenig Speicher: die Datei ist zu groß, um sie zu lesen und zu zeichnen
  9  anderer Fehler beim Lesen oder Zeichnen
)";

std::string HelpText() {
    std::string help = kHelp;
    const std::string mark = "@SWITCHES@\n";
    help.replace(help.find(mark), mark.size(), RenderSwitchHelp());
    return help;
}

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

bool ParseSize(const std::string& s, int& w, int& h) {
    const std::size_t x = AsciiLower(s).find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) {
        return false;
    }
    char* end = nullptr;
    const long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) {
        return false;
    }
    const long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 1 || b < 1 || a > kRenderMaxSide || b > kRenderMaxSide) {
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

struct CJob {
    std::string input;
    std::string output;
    std::string view;
    int width = 800;
    int height = 600;
    bool hasLoadCase = false;
    long loadCase = 0;
    // --hide / --show in the order given: (names, on).
    std::vector<std::pair<std::string, bool>> switches;
    CExportJob exportJob;
    CQualityJob quality;
};

int ParseArgs(const std::vector<std::string>& args, CJob& job, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (const int rc = ParseExportArg(args, i, job.exportJob, err); rc >= 0) {
            if (rc != kRenderOk) {
                return rc;
            }
        } else if (const int q = ParseQualityArg(args, i, job.quality, err); q >= 0) {
            if (q != kRenderOk) {
                return q;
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
                    << "\" (erwartet z. B. 800x600, höchstens " << kRenderMaxSide << "x" << kRenderMaxSide
                    << ").\n";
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
        } else if ((a == "--hide" || a == "--show") && hasValue) {
            std::string unknown;
            if (!CheckRenderSwitches(args[i + 1], unknown)) {
                err << "korvane-render: Unbekannter Schalter \"" << unknown
                    << "\" (korvane-render --help nennt sie).\n";
                return kRenderUsage;
            }
            job.switches.emplace_back(args[++i], a == "--show");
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
        err << "korvane-render: Eingabedatei und Ausgabedatei (-o) sind nötig.\n" << HelpText();
        return kRenderUsage;
    }
    const std::string ext = LowerExtension(job.output);
    if (ext != ".png" && ext != ".bmp" && !IsExportOutput(job.output) && !IsMeshOutput(job.output)) {
        err << "korvane-render: Die Ausgabedatei muss auf .png oder .bmp (Bild), .emf (Metadatei), "
               ".pdf, .svg, .eps (Vektorzeichnung) oder .glb, .gltf, .obj, .stl (Netz) enden (\""
            << job.output << "\").\n";
        return kRenderUsage;
    }
    return CheckExportJob(job.exportJob, job.output, job.view, err);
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

// The picture is drawn once. The view is laid out first with frames that
// leave the building's elements out: the overlays still decide what the
// first paint decides (the start view, the load labels) and measure what the
// camera fits (the level marks' labels). The frames are one-shot frames
// (CBuildDrawGL::SetOneShot), so none compiles the building's display lists;
// the direct frame gives the pixels of the cached one.
//
// Some painters draw with GL state that the painters of the frame before
// left (lights, material, colour). Switches change which painters run, so
// with --hide or --show the frames before them are drawn as the window draws
// them, in full and through the lists, and the picture is the one the window
// shows after the same steps.
bool LayOutView(CGrfView& view, CHeadlessWindowServices& window, const CJob& job) {
    CBuildDrawGL& renderer = view.Renderer();
    const bool asTheWindow = !job.switches.empty();
    renderer.SetOneShot(!asTheWindow);
    renderer.SetElementsDrawn(asTheWindow);
    if (!window.RenderFrame(view)) {
        return false;
    }
    if (!job.view.empty()) {
        ApplyView(view, job.view);
        window.RenderFrame(view);
    }
    // After the first paint, which decides on the load labels itself. They
    // decide nothing on their own, so the frame after them is the picture.
    for (const auto& [names, on] : job.switches) {
        std::string unknown;
        ApplyRenderSwitches(view, names, on, unknown); // names checked when parsed
    }
    renderer.SetElementsDrawn(true);
    return true;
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

// Messages of the model file service are Windows-1252; the tool speaks UTF-8.
std::string U8(const std::string& cp1252) {
    return Cp1252ToUtf8(cp1252);
}

} // namespace

int RenderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << HelpText();
        return kRenderOk;
    }
    CJob job;
    if (const int rc = ParseArgs(args, job, err); rc != kRenderOk) {
        return rc;
    }
    const std::string shown = Utf8ToCp1252(job.input);
    if (const std::string why = CFileIOService::WhyNotReadable(job.input, shown); !why.empty()) {
        err << "korvane-render: " << U8(why) << "\n";
        return kRenderCannotOpen;
    }
    // A stream can be read only once: it is read whole here and looked at in
    // memory, instead of being opened a second time after the sniffing.
    const bool stream = ClassifyInput(job.input) == EInputKind::Stream;
    std::vector<std::uint8_t> bytes;
    if (stream) {
        std::string reason;
        bool tooLarge = false;
        if (!ReadWholeStream(job.input, bytes, kMaxStreamInputBytes, &reason, &tooLarge)) {
            err << "korvane-render: \"" << job.input << "\" "
                << (tooLarge ? "ist größer als 512 MB und wird nicht gelesen."
                             : "lässt sich nicht lesen (" + reason + ").")
                << "\n";
            return kRenderCannotOpen;
        }
    } else if (struct stat in{}, outStat{}; ::stat(job.input.c_str(), &in) == 0 &&
                                            ::stat(job.output.c_str(), &outStat) == 0 &&
                                            in.st_dev == outStat.st_dev && in.st_ino == outStat.st_ino) {
        err << "korvane-render: Die Ausgabedatei \"" << job.output
            << "\" ist die Eingabedatei; sie wird nicht überschrieben.\n";
        return kRenderUsage;
    }
    const bool modelFile = stream ? CFileIOService::HasModelKey(bytes.data(), bytes.size())
                                  : CFileIOService::IsModelFile(job.input);
    if (!modelFile && job.hasLoadCase) {
        err << "korvane-render: --load-case gilt nur für Modelldateien (*.kvgl); die Austauschdatei \""
            << job.input << "\" beschreibt einen Stab und hat keine Lastfälle.\n";
        return kRenderUsage;
    }
    CStreamMessages messages(err);

    // The entry and the model are taken over as every viewer takes them
    // (entry/EntryHandOver.h): the window shows the same picture.
    CDIDidiVOEntry entry;
    CGLDrawDataEx model;
    CEntryHandOver handOver;
    bool damaged = false;
    if (modelFile) {
        CFileAccess access;
        if (!stream && !access.Open(job.input, "rb")) {
            err << "korvane-render: Die Datei \"" << job.input << "\" lässt sich nicht öffnen.\n";
            return kRenderCannotOpen;
        }
        CKvglReport report;
        const long read = stream ? CFileIOService::ReadBuffer(bytes.data(), bytes.size(), model, &report)
                                 : CFileIOService(access).Read(model, report);
        if (read < 1) {
            err << "korvane-render: \"" << job.input << "\" ist keine lesbare Modelldatei (*.kvgl).\n";
            for (const CKvglProblemEntry& p : report.Problems()) {
                err << "  " << U8(p.text) << "\n";
            }
            return kRenderForeign;
        }
        // What kvgl check reports, said before the picture of what was read.
        if (!report.IsClean()) {
            damaged = true;
            const std::size_t n = report.ProblemCount();
            err << "korvane-render: " << job.input << ": " << n << (n == 1 ? " Problem" : " Probleme")
                << (report.IsComplete() ? "" : ", unvollständig")
                << "; das Bild zeigt, was gelesen werden konnte.\n";
            for (const CKvglProblemEntry& p : report.Problems()) {
                err << "  " << U8(p.text) << "\n";
            }
            if (report.UnlistedCount() > 0) {
                err << "  … und " << report.UnlistedCount() << " weitere, nicht einzeln aufgeführt.\n";
            }
        }
        handOver = PrepareEntryWithModel(entry, model);
        if (handOver.ShownAs != EEntryShownAs::Building) {
            // Every viewer shows such a model as an (empty) member.
            err << "korvane-render: Hinweis: \"" << job.input << "\" trägt die Programmkennung "
                << model.PrgKey()
                << ", kein Gebäudeprogramm; gezeigt wird ein Stab, und die Datei enthält keinen: das Bild "
                   "bleibt "
                   "leer.\n";
        }
        if (job.hasLoadCase) {
            // A mistyped number would give a picture without any load; say so
            // instead of writing it.
            const std::set<long> cases = LoadCasesOf(model);
            if (!cases.empty() && cases.count(job.loadCase) == 0) {
                err << "korvane-render: Den Lastfall " << job.loadCase
                    << " gibt es im Modell nicht (vorhanden:";
                for (const long lc : cases) {
                    err << " " << lc;
                }
                err << ").\n";
                return kRenderUsage;
            }
            handOver.HasLoadCase = true;
            handOver.LoadCase = job.loadCase;
        }
    } else {
        // As a host's member call starts: the column program, unless the
        // file names another.
        entry.SetPrgTyp(PRG_ZEPA);
        entry.SetAsciiFileName(job.input);
        if (stream) {
            entry.ReadDataFromText(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } else if (!entry.ReadDataFromASCII()) {
            return kRenderCannotOpen;
        }
        if (!entry.GetEntryData().IsValid()) {
            err << "korvane-render: \"" << job.input
                << "\" ist weder eine Modelldatei (*.kvgl) noch eine Austauschdatei mit darstellbaren "
                   "Stabdaten.\n";
            return kRenderForeign;
        }
        handOver = PrepareEntry(entry);
    }
    CCurrentEntryScope scope(&entry);

    // Pictures are drawn enlarged and scaled down; exported files have sizes
    // of their own.
    const int aa = IsExportOutput(job.output) || IsMeshOutput(job.output)
                       ? 1
                       : FitAntialias(job.quality, job.width, job.height, COsMesaContext::MaxSide(), err);
    CHeadlessWindowServices window(job.width * aa, job.height * aa);
    CGrfView view(&window);
    // What the command line switches is for this picture only.
    view.SetSaveConfigOnClose(false);
    // A raster picture made once needs round sections only as fine as its
    // pixels (where the frame is drawn directly; lists keep the full count).
    // Vector drawings can be enlarged and keep it too, and so can meshes.
    view.Renderer().SetRoundSegmentsBySize(!IsExportOutput(job.output) && !IsMeshOutput(job.output));
    view.OnInitialUpdate();
    ApplyQuality(view, job.quality, aa);
    view.ShowEntry(entry, handOver);
    if (!LayOutView(view, window, job)) {
        err << "korvane-render: Es ließ sich kein OpenGL-Kontext (OSMesa) anlegen.\n";
        return kRenderNoContext;
    }
    if (IsMeshOutput(job.output)) {
        const int rc = WriteMeshOutput(view, job.output, err);
        view.ReleaseGLResources();
        if (rc == kRenderOk) {
            out << job.output << "\n";
        }
        return rc == kRenderOk && damaged ? kRenderDamaged : rc;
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
        return rc == kRenderOk && damaged ? kRenderDamaged : rc;
    }
    window.RenderFrame(view);
    const bool bmp = LowerExtension(job.output) == ".bmp";
    std::string why;
    const bool written = SaveScaledPicture(window, job.output, bmp, aa, &why);
    view.ReleaseGLResources();
    if (!written) {
        err << "korvane-render: Das Bild \"" << job.output << "\" ließ sich nicht schreiben: " << why
            << ".\n";
        return kRenderWriteError;
    }
    out << job.output << "\n";
    return damaged ? kRenderDamaged : kRenderOk;
}
