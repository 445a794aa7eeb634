#include "modelfile/ByteStream.h"

#include <algorithm>
#include <cstring>

CByteWriter::CByteWriter(std::FILE* stream) : m_stream(stream) {}

CByteWriter::~CByteWriter() {
    delete[] m_buf;
}

void CByteWriter::MakeRoom(std::size_t n) {
    // With a stream, full blocks go out; without one, the buffer grows.
    if (m_stream && m_len > 0) {
        Flush();
        if (n <= m_cap - m_len)
            return;
    }
    // Doubling from 4 KiB; with a stream never beyond one block unless a
    // single field needs more.
    std::size_t cap = std::max<std::size_t>(m_cap * 2, 4096);
    if (m_stream)
        cap = std::min(cap, kBlock);
    cap = std::max(cap, m_len + n);
    auto* bigger = new std::uint8_t[cap];
    if (m_len)
        std::memcpy(bigger, m_buf, m_len);
    delete[] m_buf;
    m_buf = bigger;
    m_cap = cap;
}

void CByteWriter::Zeros(std::size_t n) {
    std::memset(Room(n), 0, n);
}

void CByteWriter::Bytes(const void* data, std::size_t n) {
    if (n)
        std::memcpy(Room(n), data, n);
}

void CByteWriter::Flush() {
    if (!m_stream || m_len == 0)
        return;
    if (m_ok) {
        std::size_t n = std::fwrite(m_buf, 1, m_len, m_stream);
        if (n != m_len || std::ferror(m_stream))
            m_ok = false;
    }
    m_written += m_len;
    m_len = 0;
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
    out.clear();
    if (!Need(take))
        return 0;
    out.assign(reinterpret_cast<const char*>(m_data + m_pos), take);
    m_pos += take;
    if (take < n)
        m_ranOut = true;
    return take;
}

// The default window is small enough to stay in the cache while it is parsed.
CByteReader::CByteReader(std::FILE* stream, std::size_t size, std::size_t window)
    : m_data(nullptr), m_win(0), m_size(size), m_end(size), m_stream(stream), m_window(window ? window : 1) {}

CByteReader::~CByteReader() {
    delete[] m_buf;
}

bool CByteReader::Refill(std::size_t n) {
    // Keep the unread bytes, at the front of a window that can hold n.
    std::size_t keep = m_win - m_pos;
    std::size_t want = std::max(n, std::min(m_window, Remaining()));
    if (want > m_cap) {
        // Never more than the rest of the input, which n was checked against.
        auto* bigger = new std::uint8_t[want];
        if (keep)
            std::memcpy(bigger, m_data + m_pos, keep);
        delete[] m_buf;
        m_buf = bigger;
        m_cap = want;
    } else if (keep) {
        std::memmove(m_buf, m_data + m_pos, keep);
    }
    m_base += m_pos;
    m_pos = 0;
    m_data = m_buf;
    m_win = keep;
    std::size_t room = std::min(m_cap, Remaining()) - keep;
    std::size_t got = room ? std::fread(m_buf + keep, 1, room, m_stream) : 0;
    m_win += got;
    if (got < room) {
        // The stream is shorter than its length said, or failed.
        if (std::ferror(m_stream))
            m_streamError = true;
        m_end = m_base + m_win;
    }
    return n <= m_win;
}
