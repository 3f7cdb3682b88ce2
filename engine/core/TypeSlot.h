#pragma once
#include <atomic>
#include <cstdint>

namespace crowdrig::detail {

/// Small numbers for types, one count per family (component stores, systems), handed out on first
/// use; a world indexes its tables with them instead of searching with casts.
template <class Family> uint32_t NextTypeSlot() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
template <class Family, class T> uint32_t TypeSlot() {
    static const uint32_t slot = NextTypeSlot<Family>();
    return slot;
}

} // namespace crowdrig::detail
