// The clock of the search-typing stores, which tests can set.
#pragma once

#include <cstdint>

/// Seconds since 1970 (UTC) as a 64-bit value, so times after 2038 stay whole.
class SearchTypingClock {
public:
    using Source = std::int64_t (*)();
    /// The current time from the source in use.
    static std::int64_t now();
    /// Uses source from now on; null goes back to the system clock.
    static void setSource(Source source);
};
