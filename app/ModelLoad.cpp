#include "app/ModelLoad.h"

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text1252.h"
#include "modelfile/FileAccess.h"
#include "modelfile/FileIOService.h"

#include <exception>
#include <new>

namespace {
// The file name in German quotation marks, as the messages show it.
std::string Quoted(const std::string& path) {
    return "\x84" + path + "\x93";
}

std::string T(const char* utf8) {
    return Utf8ToCp1252(utf8);
}
} // namespace

CModelLoadResult LoadModelFile(const std::string& path, CGLDrawDataEx& model, const std::string& shownName) {
    CModelLoadResult result;
    const std::string& shown = shownName.empty() ? path : shownName;
    model.Clear();
    result.Message = CFileIOService::WhyNotReadable(path, shown);
    if (!result.Message.empty()) {
        result.MessageType = MB_OK | MB_ICONWARNING;
        return result;
    }
    CFileAccess access;
    if (!access.Open(path, "rb")) {
        // Gone or locked since the check.
        result.Message = CFileIOService::WhyNotReadable(path, shown);
        if (result.Message.empty()) {
            result.Message = T("Die Datei ") + Quoted(shown) + T(" lässt sich nicht öffnen.");
        }
        result.MessageType = MB_OK | MB_ICONWARNING;
        return result;
    }
    CKvglReport report;
    try {
        result.ReaderResult = CFileIOService(access).Read(model, report);
    } catch (const std::exception& e) {
        // The reader keeps within its memory bound, but the machine may have
        // less: the file is not opened, and the program goes on.
        access.Close();
        model = CGLDrawDataEx();
        const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
        result.Message =
            T("Die Datei ") + Quoted(shown) +
            (memory ? T(" ist zu groß: der Speicher reicht nicht, um sie zu lesen. Sie wird nicht "
                        "geöffnet.")
                    : T(" lässt sich nicht lesen (") + e.what() + "). Sie wird nicht geöffnet.");
        result.MessageType = MB_OK | MB_ICONWARNING;
        return result;
    }
    access.Close();
    if (result.ReaderResult < 1) {
        // The identification message of the document (strings 159 and 160).
        result.Status = EModelLoad::IdentificationFailed;
        result.Message = "  " + LoadStringResource(159) + ":\n  " + LoadStringResource(160);
        result.MessageType = MB_OK | MB_ICONINFORMATION;
        return result;
    }
    // Incomplete, or an element left out because it held a number that is
    // not finite: either way the picture does not show all the file holds.
    if (!report.IsIntact()) {
        result.Status = EModelLoad::LoadedIncomplete;
        result.Message = T("Die Datei ") + Quoted(shown) +
                         T(" ist unvollständig oder beschädigt; gezeigt wird, was gelesen werden konnte.");
        // The first few findings say what is wrong; "kvgl check" lists all.
        constexpr std::size_t kShown = 5;
        const auto& problems = report.Problems();
        for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
            result.Message += "\n" + problems[i].text;
        }
        result.MessageType = MB_OK | MB_ICONWARNING;
        return result;
    }
    result.Status = EModelLoad::Loaded;
    return result;
}
