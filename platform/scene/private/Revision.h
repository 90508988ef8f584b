#pragma once

#include <atomic>
#include <cstdint>

/// A number that no earlier call gave, by which a cache tells that its source has changed. Never 0.
inline std::uint64_t NextRevision() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}
