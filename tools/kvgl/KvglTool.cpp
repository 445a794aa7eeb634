/*
 * Reads a model file and prints what it holds, or writes the sample buildings as model files.
 * KvglMain checks the command word and the number of arguments and hands over to Info, Dump, Check
 * or Samples. The first three share Load, which fills a CLoaded with the model, the report and the
 * result. On failure Load prints the message itself and returns the exit code, so its callers pass
 * that code on without a message of their own. Results go to out and messages to err.
 */
#include "tools/kvgl/KvglTool.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "base/InputFile.h"
#include "base/AtomicFile.h"
#include "base/Text1252.h"
#include "model/Model.h"
#include "modelfile/FileIOService.h"
#include "modelfile/KvglJson.h"
#include "samples/SampleBuildings.h"

namespace {

// The exit codes at the end repeat EKvglExit, and the 512 MB repeat the limit that Load applies to
// a stream, so a change of either must be made in this text too.
const char* const kHelp = R"(kvgl - Modelldateien (*.kvgl) ansehen und prüfen

Aufruf:
  kvgl info DATEI          Kopf, Anzahl je Elementart, Geschosse mit Höhen,
                           Lastfälle und ob die Datei vollständig ist
  kvgl dump --json DATEI   jedes gespeicherte Feld als JSON (UTF-8, feste
                           Reihenfolge der Schlüssel, zum Vergleich mit diff)
  kvgl check DATEI         prüft, ob die Datei vollständig und stimmig ist;
                           Ende 0 wenn ja, sonst jedes Problem und Ende 1
  kvgl samples ORDNER      schreibt die Beispielgebäude als .kvgl-Dateien

DATEI "-" liest von der Standardeingabe; eine Pipe wird ganz gelesen
(höchstens 512 MB); Ordner, Geräte und benannte Pipes werden abgelehnt.
  kvgl --help              diese Hilfe

Endestatus: 0 in Ordnung, 1 Probleme gefunden (check), 2 falscher Aufruf,
3 Datei fehlt oder ist nicht lesbar, 4 keine Modelldatei, 5 Schreibfehler,
6 zu wenig Speicher (die Datei ist zu groß, um sie zu lesen), 7 anderer
Fehler beim Lesen.
)";

// Needed for texts from the model or the report. A path from the command line is UTF-8 already and
// must not pass through here.
std::string U8(const std::string& cp1252) {
    return Cp1252ToUtf8(cp1252);
}

// What one read yields. Load also uses the report after a failed read, for the file size and the
// problems; a result below 1 means there is no usable model.
struct CLoaded {
    CGLDrawDataEx model;
    CKvglReport report;
    long result = 0;
};

// Opens and reads a file; on failure writes the message and gives the exit code.
int Load(const std::string& path, CLoaded& f, std::ostream& err) {
    // Asked before the file is opened; an empty answer means go on. The path goes in both as given
    // and in CP1252, and the reason is converted back by U8.
    if (const std::string why = CFileIOService::WhyNotReadable(path, Utf8ToCp1252(path)); !why.empty()) {
        err << "kvgl: " << U8(why) << "\n";
        return kKvglCannotOpen;
    }
    if (ClassifyInput(path) == EInputKind::Stream) {
        // Standard input or a pipe: read once, whole, and looked at in memory.
        std::vector<std::uint8_t> bytes;
        std::string reason;
        bool tooLarge = false;
        // Both failures end with the same exit code; tooLarge only selects the wording, and reason
        // is printed in the other case.
        if (!ReadWholeStream(path, bytes, kMaxStreamInputBytes, &reason, &tooLarge)) {
            err << "kvgl: \"" << path << "\" "
                << (tooLarge ? "ist größer als 512 MB und wird nicht gelesen."
                             : "lässt sich nicht lesen (" + reason + ").")
                << "\n";
            return kKvglCannotOpen;
        }
        f.result = CFileIOService::ReadBuffer(bytes.data(), bytes.size(), f.model, &f.report);
    } else {
        CFileAccess access;
        if (!access.Open(path, "rb")) {
            err << "kvgl: Die Datei \"" << path << "\" lässt sich nicht öffnen (keine Leserechte?).\n";
            return kKvglCannotOpen;
        }
        f.result = CFileIOService(access).Read(f.model, f.report);
    }
    // A read error with a file size of 0 counts as "cannot open" (3) and not as "no model file"
    // (4), so this test must come before the one on the result.
    if (f.report.Has(EKvglProblem::ReadError) && f.report.FileSize() == 0) {
        err << "kvgl: Die Datei \"" << path << "\" lässt sich nicht lesen.\n";
        return kKvglCannotOpen;
    }
    // Only a result below 1 fails. A damaged or incomplete model still returns kKvglOk, and the
    // callers learn its state from the report.
    if (f.result < 1) {
        err << "kvgl: \"" << path << "\" ist keine lesbare Modelldatei.\n";
        for (const auto& p : f.report.Problems())
            err << "  " << U8(p.text) << "\n";
        return kKvglForeign;
    }
    return kKvglOk;
}

// Eight digits with leading zeros: 255 gives 0x000000FF.
std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// A length in metres as engineers write it: at least two decimals, a third
// only when it is needed (0.175), in the user's number format (3,50 in German).
std::string Num(double v) {
    // Infinity and NaN have no decimals to trim.
    if (!std::isfinite(v))
        return JsonNumber(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // There are three decimals at this point, so dropping one zero leaves at least two: 3.5 goes
    // from 3.500 to 3.50, 2 ends as 2.00, and 0.175 stays as it is.
    if (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}

int Info(const std::string& path, std::ostream& out, std::ostream& err) {
    CLoaded f;
    if (int rc = Load(path, f, err))
        return rc;
    const CKvglHeader& h = f.report.Header();
    const CGLDrawDataEx& m = f.model;
    out << "Datei: " << path << " (" << f.report.FileSize() << " Bytes)\n";
    out << "Formatversion: " << h.version << "\n";
    out << "Kennung: " << Hex(h.key) << "\n";
    out << "Programmkennung: " << h.prgKey << "\n";
    // The count from the header and the storeys really read stand side by side, so a difference
    // between them shows at once.
    out << "Geschosse: " << h.lower << " bis " << h.upper << ", " << h.storeys << " laut Kopf, "
        << m.FloorParam().size() << " gelesen\n";
    for (std::size_t i = 0; i < m.FloorParam().size(); ++i) {
        const CGLFloorParam& fp = m.FloorParam()[i];
        out << "  Geschoss " << fp.FloorNum << ": OKD " << Num(fp.OKD) << " m, Höhe " << Num(fp.Height)
            << " m, Deckendicke " << Num(fp.PltThick) << " m\n";
    }
    // The names label the slabs, name i the slab i.
    out << "Geschossnamen (je Decke): " << m.FloorNames().size() << "\n";
    for (std::size_t i = 0; i < m.FloorNames().size(); ++i) {
        out << "  " << i + 1 << ": \"" << U8(m.FloorNames()[i]) << "\"";
        // There can be more names than slabs; a surplus name is listed without a storey.
        if (i < m.PlateData().size())
            out << " (Decke in Geschoss " << m.PlateData()[i].GetFloorNumber() << ")";
        out << "\n";
    }
    out << "Elemente:\n";
    const std::pair<const char*, std::size_t> counts[] = {
        {"Wände", m.PierData().size()},
        {"Stützen", m.ColumnData().size()},
        {"Unterzüge", m.BeamData().size()},
        {"Decken", m.PlateData().size()},
        {"Dickensätze", m.VecThickData().size()},
        {"Brüstungen", m.VecParapetData().size()},
        {"Auflager", m.VecSupports().size()},
        {"freie Wände", m.VecFreeWalls().size()},
        {"freie Stützen", m.VecFreeColumns().size()},
        {"Horizontallasten", m.VecHorLoadData().size()},
        {"Mittelpunktsätze", m.VecFMSCentres().size()},
        {"Fundamentpolygone", m.BasementData().VecPolys().size()},
        {"Fugen", m.JointData().size()},
        {"Winddrucksätze", m.VecWindPressure().size()},
        {"Windstreifen", m.VecWindStripe().size()},
    };
    for (const auto& [name, n] : counts)
        out << "  " << name << ": " << n << "\n";
    out << "Position: \"" << U8(m.PosName()) << "\"\n";
    out << "Projekt: \"" << U8(m.ProName()) << "\"\n";

    // Load cases named by the loads, and those only the wind records know.
    std::map<DWORD, std::string> cases;
    // The first name that is not empty wins: if case 5 comes with "", "Wind" and "Sturm" in this
    // order, the list shows "Wind".
    for (const CHorLoadData& l : m.VecHorLoadData())
        if (cases.find(l.LCNum()) == cases.end() || cases[l.LCNum()].empty())
            cases[l.LCNum()] = l.LCName();
    // emplace leaves an existing entry alone, so a case named by a load keeps its name, and one
    // known from the wind records alone is added without a name.
    for (const CWindPressureGL& w : m.VecWindPressure())
        cases.emplace(w.NumLC(), std::string());
    for (const CWindStripeGL& w : m.VecWindStripe())
        cases.emplace(w.NumLC(), std::string());
    out << "Lastfälle: " << cases.size() << "\n";
    for (const auto& [lc, name] : cases)
        out << "  " << lc << (name.empty() ? "" : " \"" + U8(name) + "\"") << "\n";

    out << "Vollständig: " << (f.report.IsComplete() ? "ja" : "nein") << "\n";
    out << "Stimmig: " << (f.report.IsConsistent() ? "ja" : "nein") << "\n";
    // The exit code stays 0 all the same; turning problems into exit code 1 is left to Check.
    if (!f.report.IsClean())
        out << "Probleme: " << f.report.ProblemCount() << " (Einzelheiten mit \"kvgl check\")\n";
    return kKvglOk;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    CLoaded f;
    if (int rc = Load(path, f, err))
        return rc;
    // Load writes its messages to err, so out holds the JSON alone, or nothing when the file could
    // not be read.
    out << KvglToJson(f.model, &f.report);
    return kKvglOk;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    CLoaded f;
    int rc = Load(path, f, err);
    if (rc == kKvglCannotOpen)
        return rc;
    std::vector<std::string> problems;
    for (const auto& p : f.report.Problems())
        problems.push_back(U8(p.text));
    std::string why;
    // An incomplete model is not put to this test, since the records it lacks could break the
    // rules by themselves.
    if (rc == kKvglOk && f.report.IsComplete() && !CheckModelInvariants(f.model, &why))
        problems.push_back("Modell: " + U8(why));
    if (rc != kKvglOk)
        return rc; // the messages are out already
    if (problems.empty()) {
        out << path << ": in Ordnung (vollständig und stimmig, " << f.report.FileSize() << " Bytes)\n";
        return kKvglOk;
    }
    const std::size_t unlisted = f.report.UnlistedCount();
    // Problems that were counted but not listed belong to the total: 20 listed and 5 unlisted give
    // "25 Probleme". The singular is used for exactly 1.
    const std::size_t total = problems.size() + unlisted;
    out << path << ": " << total << (total == 1 ? " Problem" : " Probleme")
        << (f.report.IsComplete() ? "" : ", unvollständig") << "\n";
    for (const std::string& p : problems)
        out << "  " << p << "\n";
    if (unlisted > 0)
        out << "  … und " << unlisted << " weitere, nicht einzeln aufgeführt.\n";
    return kKvglProblems;
}

int Samples(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories reports no error for a folder that exists already; the second test
    // catches a path that is no folder afterwards.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        err << "kvgl: Der Ordner \"" << dir << "\" lässt sich nicht anlegen.\n";
        return kKvglWriteError;
    }
    int rc = kKvglOk;
    for (const CSampleBuilding& s : SampleBuildings()) {
        std::string path = (std::filesystem::path(dir) / (s.name + ".kvgl")).string();
        // Into memory first, then through a new file that replaces an old one
        // only when complete: a full disk never leaves half a model behind.
        std::vector<std::uint8_t> bytes;
        CKvglReport rep;
        const long w = CFileIOService::WriteBuffer(s.model, bytes, &rep);
        // Problems are printed even if the write succeeds; w alone decides whether the building
        // counts as failed.
        for (const auto& p : rep.Problems())
            err << "kvgl: " << path << ": " << U8(p.text) << "\n";
        if (w != 1) {
            err << "kvgl: \"" << path << "\" lässt sich nicht schreiben: das Modell ist unvollständig.\n";
            // A failed building does not stop the ones after it. Nothing sets rc back to kKvglOk,
            // so the error survives to the end.
            rc = kKvglWriteError;
            continue;
        }
        std::string why;
        if (!WriteFileReplacing(path, bytes.data(), bytes.size(), &why)) {
            err << "kvgl: \"" << path << "\" wurde nicht geschrieben: " << why << "\n";
            rc = kKvglWriteError;
            continue;
        }
        out << path << "\n";
    }
    return rc;
}

} // namespace

int KvglMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A call without arguments is an error, so the help goes to err with code 2; help that was
    // asked for goes to out with code 0.
    if (args.empty()) {
        err << kHelp;
        return kKvglUsage;
    }
    const std::string& cmd = args[0];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        out << kHelp;
        return kKvglOk;
    }
    auto usage = [&](const char* what) {
        err << "kvgl: " << what << "\n\n" << kHelp;
        return kKvglUsage;
    };
    if (cmd == "info" || cmd == "check" || cmd == "samples") {
        // Tested before args[1] is read. Surplus arguments are refused too, not ignored.
        if (args.size() != 2)
            return usage(cmd == "samples" ? "\"samples\" erwartet genau einen Ordner."
                                          : "Der Befehl erwartet genau eine Datei.");
        if (cmd == "info")
            return Info(args[1], out, err);
        if (cmd == "check")
            return Check(args[1], out, err);
        return Samples(args[1], out, err);
    }
    if (cmd == "dump") {
        // The size comes first, because a bare "dump" has no args[1].
        if (args.size() != 3 || args[1] != "--json")
            return usage("Aufruf: kvgl dump --json DATEI");
        return Dump(args[2], out, err);
    }
    // The temporary string lives until usage has returned, so the pointer is valid while it is
    // printed.
    return usage(("Unbekannter Befehl \"" + cmd + "\".").c_str());
}
