/*
 * Sends each user message to whichever service is installed, through one global pointer. While
 * that pointer is null a stderr writer answers instead, so ShowMessageBox works before anything is
 * installed. A capture installs itself on construction and restores its predecessor on
 * destruction, so nested captures must end in reverse order.
 */
#include "base/MessageBox.h"

#include "base/Text1252.h"

#include <cstdio>

namespace {
class CStderrMessageBox : public IMessageBoxService {
public:
    int Show(const std::string& text, const std::string& caption, unsigned) override {
        const std::string t = Cp1252ToUtf8(text);
        if (caption.empty())
            std::fprintf(stderr, "%s\n", t.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(caption).c_str(), t.c_str());
        // The type is ignored: even an MB_YESNO question gets IDOK, so a caller testing for IDYES
        // takes its other branch.
        return IDOK;
    }
};

CStderrMessageBox g_default;
IMessageBoxService* g_service = nullptr;
} // namespace

IMessageBoxService* SetMessageBoxService(IMessageBoxService* service) {
    IMessageBoxService* previous = g_service;
    g_service = service;
    return previous;
}

IMessageBoxService* GetMessageBoxService() { return g_service ? g_service : &g_default; }

int ShowMessageBox(const std::string& text, unsigned type, const std::string& caption) {
    return GetMessageBoxService()->Show(text, caption, type);
}

std::string CMessageCapture::Message::Utf8() const { return Cp1252ToUtf8(text); }

CMessageCapture::CMessageCapture(int answer) : m_previous(SetMessageBoxService(this)), m_answer(answer) {}

CMessageCapture::~CMessageCapture() { SetMessageBoxService(m_previous); }

int CMessageCapture::Show(const std::string& text, const std::string& caption, unsigned type) {
    m_messages.push_back({text, caption, type});
    return m_answer;
}
