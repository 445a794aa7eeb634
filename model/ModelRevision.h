#pragma once
// CModelRevision: a change stamp that the model moves on whenever it may have
// changed, so that caches of what is drawn from it (display lists, the
// element picker's tree) can tell "unchanged" by comparing two numbers
// instead of hashing the whole model every frame.
//
// The values come from one process-wide sequence: no two stamps anywhere are
// equal, so a cache that remembers (model address, stamp) never takes a new
// model at the address of a freed one, or a model assigned over, for the one
// it was made for. A copy gets a fresh stamp; the sequence is atomic, so
// models may be filled on several threads.
#include <cstdint>

class CModelRevision {
public:
    CModelRevision() : m_value(Next()) {}
    CModelRevision(const CModelRevision&) : m_value(Next()) {}
    CModelRevision& operator=(const CModelRevision& other) {
        if (this != &other)
            m_value = Next();
        return *this;
    }
    ~CModelRevision() = default;

    void Bump() { m_value = Next(); }
    std::uint64_t Value() const { return m_value; }

private:
    static std::uint64_t Next();
    std::uint64_t m_value;
};
