#include "modelfile/ByteStream.h"

#include <algorithm>

CByteWriter::CByteWriter(std::FILE* stream) : m_stream(stream) {
    if (m_stream)
        m_buf.reserve(kBlock + 4096);
}

CByteWriter::~CByteWriter() = default;

void CByteWriter::Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_buf.insert(m_buf.end(), p, p + n);
    MaybeFlush();
}

void CByteWriter::Flush() {
    if (!m_stream || m_buf.empty())
        return;
    if (m_ok) {
        std::size_t n = std::fwrite(m_buf.data(), 1, m_buf.size(), m_stream);
        if (n != m_buf.size() || std::ferror(m_stream))
            m_ok = false;
    }
    m_written += m_buf.size();
    m_buf.clear();
}

bool CByteWriter::Finish() {
    if (!m_stream)
        return m_ok;
    Flush();
    if (m_ok && (std::fflush(m_stream) != 0 || std::ferror(m_stream)))
        m_ok = false;
    return m_ok;
}

std::size_t CByteReader::BytesUpTo(std::size_t n, std::string& out) {
    std::size_t take = std::min(n, Remaining());
    out.assign(reinterpret_cast<const char*>(m_data + m_pos), take);
    m_pos += take;
    if (take < n)
        m_ranOut = true;
    return take;
}
