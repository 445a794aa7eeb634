/*
 * Opens the stream in binary mode, so "w" becomes "wb"; a null mode means "rb".
 */
#include "modelfile/FileAccess.h"

#include <string_view>

bool CFileAccess::Open(const std::string& path, const char* mode) {
    Close();
    std::string m = mode ? mode : "rb";
    if (std::string_view(m).find('b') == std::string_view::npos)
        m += 'b';
    m_pStream = std::fopen(path.c_str(), m.c_str());
    return m_pStream != nullptr;
}

bool CFileAccess::Close() {
    if (!m_pStream)
        return true;
    bool ok = std::fclose(m_pStream) == 0;
    // Cleared even after a failed fclose, because the stream is unusable then.
    m_pStream = nullptr;
    return ok;
}
