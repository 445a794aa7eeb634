// The exported entry functions. Each builds its entry on the stack, makes it
// current for the call and sets the current entry back to what it was before
// returning; no exception leaves them.
#include "host/HostEntry.h"

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text1252.h"
#include "entry/DIDidiVOEntry.h"
#include "host/FrameLoop.h"
#include "model/GLDrawData.h"
#include "qt/QtMessageBox.h"

#include <new>
#include <optional>

namespace {
constexpr unsigned kIdsNoMemberData = 12847;

// Messages of the call as dialogs, unless the host installed a service of
// its own (the default one only writes to stderr).
class CCallMessages {
public:
    CCallMessages() {
        IMessageBoxService* installed = SetMessageBoxService(nullptr);
        SetMessageBoxService(installed);
        if (installed == nullptr) {
            m_scope.emplace();
        }
    }

private:
    std::optional<CQtMessageBoxScope> m_scope;
};

// A start function called while the current entry's frame is open (the host
// skipped RestoreFrame) brings that frame forward and opens no second loop.
bool CurrentFrameBroughtForward() {
    CDIDidiVOEntry* current = GetCurrentEntry();
    return current != nullptr && current->RestoreFrame() != 0;
}

template <class Body> int Guarded(Body body) {
    try {
        InstallFrameServices();
        if (CurrentFrameBroughtForward() || EnsureApplication() == nullptr) {
            return 0;
        }
        CCallMessages messages;
        return body();
    } catch (const std::bad_alloc&) {
        ShowMessageBox(Utf8ToCp1252("Für die 3D-Ansicht reicht der Arbeitsspeicher nicht."),
                       MB_OK | MB_ICONERROR);
    } catch (...) {
        ShowMessageBox(Utf8ToCp1252("Die 3D-Ansicht wurde nach einem unerwarteten Fehler beendet."),
                       MB_OK | MB_ICONERROR);
    }
    return 0;
}

int RunModel(const CGLDrawData* model, EProg prg) {
    // The entry reads the extended model; a host that filled only the base
    // part gets it shown from a copy that lives as long as the call.
    const auto* ex = dynamic_cast<const CGLDrawDataEx*>(model);
    std::optional<CGLDrawDataEx> copy;
    if (model != nullptr && ex == nullptr) {
        copy.emplace();
        static_cast<CGLDrawData&>(*copy) = *model;
        ex = &*copy;
    }
    CDIDidiVOEntry entry(prg);
    CCurrentEntryScope scope(&entry);
    entry.SetBuildDataPtr(ex);
    const int result = entry.OnFrameLoop();
    TearDownEntry(entry);
    return result;
}
} // namespace

int Start_ColumnOpenGL(const std::string& path) {
    return Guarded([&path] {
        CDIDidiVOEntry entry(PRG_ZEPA);
        CCurrentEntryScope scope(&entry);
        entry.SetAsciiFileName(path);
        int result = 0;
        if (entry.ReadDataFromASCII()) {
            const CEntryData& data = entry.GetEntryData();
            if (data.VecCrossGeo().empty() || data.VecBeams().empty() || data.VecNodes().empty()) {
                ShowMessageBox(LoadStringResource(kIdsNoMemberData), MB_OK);
            } else {
                result = entry.OnFrameLoop();
            }
        }
        TearDownEntry(entry);
        return result;
    });
}

int Entry_DIDidiVO(const std::string& path) {
    return Start_ColumnOpenGL(path);
}

int Start_OmrixOpenGL(const CGLDrawData* model) {
    return Start_OmrixOpenGL_ex2(model);
}

int Start_OmrixOpenGL_ex(const CGLDrawData* model, std::uint16_t programType) {
    return Start_OmrixOpenGL_ex1(model, programType);
}

int Start_OmrixOpenGL_ex1(const CGLDrawData* model, std::uint16_t programType) {
    const EProg prg = programType == PRG_GAR ? PRG_GAR : programType == PRG_YDO ? PRG_YDO : PRG_VENTRA;
    return Guarded([model, prg] { return RunModel(model, prg); });
}

int Start_OmrixOpenGL_ex2(const CGLDrawData* model) {
    return Guarded([model] { return RunModel(model, PRG_VENTRA); });
}

int RestoreFrame() {
    try {
        InstallFrameServices();
        CDIDidiVOEntry* current = GetCurrentEntry();
        return current != nullptr ? current->RestoreFrame() : 0;
    } catch (...) {
        return 0;
    }
}

const char* KorvaneLibraryVersion() {
#ifdef KORVANE_VERSION
    return KORVANE_VERSION;
#else
    return "0.0.0";
#endif
}

// A host that keeps an entry of its own and calls its OnFrameLoop needs the
// services before any entry function has run.
namespace {
[[maybe_unused]] const bool g_servicesInstalled = (InstallFrameServices(), true);
}
