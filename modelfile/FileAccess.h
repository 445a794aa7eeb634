#pragma once
// Owner of one open stdio stream for the model file. Whoever creates it opens
// the stream in binary mode; the stream is closed when the owner goes.
#include <cstdio>
#include <string>

class CFileAccess {
public:
    // Takes over an open stream (or none).
    explicit CFileAccess(std::FILE* stream = nullptr) : m_pStream(stream) {}
    ~CFileAccess() { Close(); }
    CFileAccess(const CFileAccess&) = delete;
    CFileAccess& operator=(const CFileAccess&) = delete;

    // Opens path for binary reading ("rb") or writing ("wb"); a stream held
    // before is closed first. False when the file cannot be opened.
    bool Open(const std::string& path, const char* mode);
    bool IsOpen() const { return m_pStream != nullptr; }
    std::FILE* Stream() const { return m_pStream; }
    // Closes the stream; false when closing reported an error (for a written
    // file: the data may not all be on disk). True when nothing was open.
    bool Close();
    // Gives the stream up without closing it.
    std::FILE* Detach() {
        std::FILE* f = m_pStream;
        m_pStream = nullptr;
        return f;
    }

private:
    std::FILE* m_pStream;
};
