#pragma once
// Little-endian field codec of the model file. Every value is written and read
// byte by byte, so the file is the same on every host and no struct layout or
// padding of this compiler leaks into it.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Collects bytes and hands them to a stdio stream in large blocks (or keeps
// them all when no stream is given). A failed write is remembered: once the
// stream refused bytes, Ok() stays false.
class CByteWriter {
public:
    explicit CByteWriter(std::FILE* stream = nullptr);
    ~CByteWriter();
    CByteWriter(const CByteWriter&) = delete;
    CByteWriter& operator=(const CByteWriter&) = delete;

    void U8(std::uint8_t v) { *Room(1) = v; }
    void U16(std::uint16_t v) {
        std::uint8_t* p = Room(2);
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
    }
    void U32(std::uint32_t v) { Store32(Room(4), v); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v) {
        std::uint8_t* p = Room(8);
        Store32(p, static_cast<std::uint32_t>(v));
        Store32(p + 4, static_cast<std::uint32_t>(v >> 32));
    }
    void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
    void Zeros(std::size_t n);
    void Bytes(const void* data, std::size_t n);

    // Hands everything collected so far to the stream and flushes it; false
    // when the stream reported an error at any time.
    bool Finish();
    bool Ok() const { return m_ok; }
    // Bytes produced so far (written and pending).
    std::size_t Count() const { return m_written + m_len; }
    // Without a stream: everything produced.
    std::vector<std::uint8_t> Buffer() const { return std::vector<std::uint8_t>(m_buf, m_buf + m_len); }

private:
    static void Store32(std::uint8_t* p, std::uint32_t v) {
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        p[3] = static_cast<std::uint8_t>(v >> 24);
    }
    // Space for n more bytes at the end.
    std::uint8_t* Room(std::size_t n) {
        if (n > m_cap - m_len)
            MakeRoom(n);
        std::uint8_t* p = m_buf + m_len;
        m_len += n;
        return p;
    }
    void MakeRoom(std::size_t n);
    void Flush();

    static constexpr std::size_t kBlock = 1u << 20;
    std::FILE* m_stream;
    std::uint8_t* m_buf = nullptr;
    std::size_t m_len = 0;
    std::size_t m_cap = 0;
    std::size_t m_written = 0;
    bool m_ok = true;
};

// Reads fields from a block of memory, or from a stdio stream of known size
// through a small window that is refilled as reading goes on, and always
// knows how many bytes remain. A read that does not fit takes nothing, leaves
// the target unchanged and returns false; the reader then counts as having
// run out of data.
class CByteReader {
public:
    CByteReader(const std::uint8_t* data, std::size_t size)
        : m_data(data), m_win(size), m_size(size), m_end(size) {}
    // size: the bytes the stream holds from its position on (as its length
    // says); a stream that turns out shorter runs out where it ends.
    // window: how much is read ahead at a time.
    CByteReader(std::FILE* stream, std::size_t size, std::size_t window = 256 * 1024);
    ~CByteReader();
    CByteReader(const CByteReader&) = delete;
    CByteReader& operator=(const CByteReader&) = delete;

    std::size_t Offset() const { return m_base + m_pos; }
    // All bytes of the input (a stream: as its length said).
    std::size_t Size() const { return m_size; }
    std::size_t Remaining() const { return m_end - Offset(); }
    bool Has(std::size_t n) const { return n <= Remaining(); }
    // True once a read did not fit.
    bool RanOut() const { return m_ranOut; }
    // The stream reported an error (not just its end).
    bool StreamError() const { return m_streamError; }

    bool U8(std::uint8_t& v) {
        if (!Need(1))
            return false;
        v = m_data[m_pos++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (!Need(2))
            return false;
        v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Need(4))
            return false;
        v = LoadU32(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        if (!U32(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F64(double& v) {
        if (!Need(8))
            return false;
        v = LoadF64(m_data + m_pos);
        m_pos += 8;
        return true;
    }
    bool Skip(std::size_t n) {
        if (!Need(n))
            return false;
        m_pos += n;
        return true;
    }
    // n bytes as they stand (8-bit text).
    bool Bytes(std::size_t n, std::string& out) {
        if (!Need(n))
            return false;
        out.assign(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return true;
    }
    // n bytes in place (nullptr when they are not all there), valid until the
    // next read; for callers that decode many fields after one bounds check.
    const std::uint8_t* Take(std::size_t n) {
        if (!Need(n))
            return nullptr;
        const std::uint8_t* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    // Takes whatever is left (up to n bytes) and marks the reader as run out
    // when that was less than n.
    std::size_t BytesUpTo(std::size_t n, std::string& out);
    // Moves to the end of the data, marking it as run out.
    void GiveUp() {
        m_base += m_pos;
        m_pos = 0;
        m_win = 0;
        m_end = m_base;
        m_ranOut = true;
    }

    static std::uint32_t LoadU32(const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    static double LoadF64(const std::uint8_t* p) {
        return std::bit_cast<double>(LoadU32(p) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32));
    }

private:
    bool Need(std::size_t n) {
        if (n <= m_win - m_pos)
            return true;
        if (m_stream && n <= Remaining() && Refill(n))
            return true;
        m_ranOut = true;
        return false;
    }
    // Makes the window hold at least n unread bytes; false when the stream
    // ended (or failed) before.
    bool Refill(std::size_t n);

    const std::uint8_t* m_data;
    std::size_t m_win;      // bytes in the window
    std::size_t m_pos = 0;  // read position in the window
    std::size_t m_base = 0; // input offset of the window's first byte
    std::size_t m_size;
    std::size_t m_end; // input offset where reading stops
    bool m_ranOut = false;
    bool m_streamError = false;
    std::FILE* m_stream = nullptr;
    std::uint8_t* m_buf = nullptr;
    std::size_t m_cap = 0;
    std::size_t m_window = 0;
};
