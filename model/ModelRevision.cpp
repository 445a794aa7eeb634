// The process-wide sequence of model change stamps; see ModelRevision.h.
#include "model/ModelRevision.h"

#include <atomic>

std::uint64_t CModelRevision::Next() {
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}
