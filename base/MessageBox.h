#pragma once
// The message-box service: the core reports to the user through it without
// knowing the GUI. The Qt layer installs a dialog-showing service; tests
// install a recorder (CMessageCapture) and check the German texts.
// Texts are Windows-1252 bytes, like every other 8-bit text of the core.
#include <string>
#include <vector>

// Button sets and icons (values as the Windows ones, so callers can combine them).
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    // Shows text (with an optional caption) and returns the button pressed.
    virtual int Show(const std::string& text, const std::string& caption, unsigned type) = 0;
};

// Installs a service (nullptr: the default, which writes to stderr and answers
// IDOK) and returns the one installed before.
IMessageBoxService* SetMessageBoxService(IMessageBoxService* service);
IMessageBoxService* GetMessageBoxService();

int ShowMessageBox(const std::string& text, unsigned type = MB_OK, const std::string& caption = {});

// Records every message while it lives and answers with a fixed button.
class CMessageCapture : public IMessageBoxService {
public:
    struct Message {
        std::string text; // Windows-1252, as shown
        std::string caption;
        unsigned type = 0;
        std::string Utf8() const; // the text as UTF-8, for comparing with source literals
    };

    explicit CMessageCapture(int answer = IDOK);
    ~CMessageCapture() override;
    CMessageCapture(const CMessageCapture&) = delete;
    CMessageCapture& operator=(const CMessageCapture&) = delete;

    int Show(const std::string& text, const std::string& caption, unsigned type) override;

    const std::vector<Message>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    IMessageBoxService* m_previous;
    int m_answer;
    std::vector<Message> m_messages;
};
