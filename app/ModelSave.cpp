/*
 * Turns the model into bytes in memory first and replaces the file only once that has worked.
 * Either failure puts its reason into message, which is otherwise left empty.
 */
#include "app/ModelSave.h"

#include "base/AtomicFile.h"
#include "base/Text1252.h"
#include "modelfile/FileIOService.h"

#include <cstdint>
#include <vector>

bool SaveModelFile(const std::string& path, const CGLDrawDataEx& model, std::string& message,
                   const std::string& shownName) {
    const std::string& shown = shownName.empty() ? path : shownName;
    message.clear();
    std::vector<std::uint8_t> bytes;
    CKvglReport report;
    if (CFileIOService::WriteBuffer(model, bytes, &report) != 1) {
        // Nothing of the old file is touched: the model did not turn into bytes.
        std::string why = report.Problems().empty() ? Utf8ToCp1252("das Modell hat keine Geschosse")
                                                    : report.Problems().front().text;
        // why is Windows-1252 like the report's texts, so it is converted; the reason from
        // WriteFileReplacing is passed on as it comes.
        message = FileNotWrittenMessage(shown, Cp1252ToUtf8(why));
        return false;
    }
    std::string reason;
    if (!WriteFileReplacing(path, bytes.data(), bytes.size(), &reason)) {
        message = FileNotWrittenMessage(shown, reason);
        return false;
    }
    return true;
}
