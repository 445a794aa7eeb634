#include "app/CommandLine.h"

namespace {

// Arguments 1 to 9 are looked at, as links and host programs have always
// passed them.
constexpr std::size_t kLastArgument = 9;

bool IsModelSwitch(const std::string& a) {
    return a == "/B" || a == "/b";
}

bool IsConfigSwitch(const std::string& a) {
    return a == "/CFG" || a == "/cfg";
}

// Anything that is not a file: the two switches and the "--" options. A
// single leading "/" is an absolute path on this system.
bool IsSwitch(const std::string& a) {
    return IsModelSwitch(a) || IsConfigSwitch(a) || a.rfind("--", 0) == 0 || a == "-h";
}

bool EndsInKvgl(const std::string& a) {
    return a.size() > 5 && a.find(".kvgl") == a.size() - 5;
}

std::size_t ScanEnd(const std::vector<std::string>& args) {
    std::size_t end = 1;
    while (end < args.size() && end <= kLastArgument && !args[end].empty()) {
        ++end;
    }
    return end;
}

} // namespace

bool ParseModelArgument(const std::vector<std::string>& args, std::string& modelPath) {
    const std::size_t end = ScanEnd(args);
    for (std::size_t i = 1; i < end; ++i) {
        const std::string& a = args[i];
        if (IsConfigSwitch(a)) {
            // The folder after it is never the model.
            ++i;
            continue;
        }
        if (EndsInKvgl(a)) {
            modelPath = a;
            return true;
        }
        if (IsModelSwitch(a)) {
            if (i + 1 >= end) {
                return false;
            }
            // "/B /CFG DIR": the switch that follows is no path; the scan
            // goes on with it.
            if (IsSwitch(args[i + 1])) {
                continue;
            }
            modelPath = args[i + 1];
            return true;
        }
    }
    return false;
}

std::string ParseConfigArgument(const std::vector<std::string>& args) {
    const std::size_t end = ScanEnd(args);
    for (std::size_t i = 1; i < end; ++i) {
        if (IsConfigSwitch(args[i])) {
            return i + 1 < end ? args[i + 1] : std::string();
        }
    }
    return {};
}

CCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CCommandLine line;
    bool filesOnly = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (filesOnly) {
            break;
        }
        if (a == "--") {
            filesOnly = true;
        } else if (a == "--help" || a == "-h") {
            line.Help = true;
        } else if (a == "--version") {
            line.Version = true;
        } else if (IsConfigSwitch(a)) {
            ++i;
        } else if (a.rfind("--", 0) == 0) {
            line.Unknown.push_back(a);
        }
    }
    line.ConfigPath = ParseConfigArgument(args);
    if (ParseModelArgument(args, line.ModelPath)) {
        return line;
    }
    // A file named plainly, as any program on this system takes it.
    filesOnly = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty()) {
            continue;
        }
        if (!filesOnly) {
            if (a == "--") {
                filesOnly = true;
                continue;
            }
            if (IsConfigSwitch(a)) {
                ++i;
                continue;
            }
            if (IsSwitch(a)) {
                continue;
            }
        }
        line.ModelPath = a;
        break;
    }
    return line;
}

std::string CommandLineHelp() {
    return "Aufruf: korvane [/CFG ORDNER] [/B] [DATEI]\n"
           "Zeigt ein Gebäudemodell (*.kvgl) oder den Stab einer Austauschdatei in 3-D.\n"
           "\n"
           "  DATEI        die Modelldatei (*.kvgl) oder Austauschdatei, die geöffnet wird\n"
           "  /B DATEI     dasselbe (auch /b), wie Verknüpfungen und Programme es übergeben\n"
           "  /CFG ORDNER  der Ordner der Ansichtseinstellungen DIDidiVO.ini (auch /cfg)\n"
           "  --help, -h   diese Hilfe\n"
           "  --version    die Version des Programms\n";
}
