// The monotonic clock, tick counting and seconds conversion.
#include "platform/Clock.h"

#include <cmath>

namespace ZeltoPlatform {

ClockTime secondsToClockTime(double seconds) {
    if (!(seconds > 0)) return ClockTime{0};
    // About 292 years of nanoseconds fit; anything longer is as good as never.
    const double limit = 9.0e18;
    const double ns = std::round(seconds * 1e9);
    return ClockTime{ns >= limit ? static_cast<std::int64_t>(limit) : static_cast<std::int64_t>(ns)};
}

std::uint64_t Clock::ticks() const {
    const std::int64_t ns = now().count();
    if (ns <= 0) return 0;
    // ns * 60 / 1e9 without overflowing: whole seconds first.
    const std::uint64_t u = static_cast<std::uint64_t>(ns);
    return (u / 1000000000u) * 60u + (u % 1000000000u) * 60u / 1000000000u;
}

SteadyClock::SteadyClock() : m_start(std::chrono::steady_clock::now()) {}

ClockTime SteadyClock::now() const {
    return std::chrono::duration_cast<ClockTime>(std::chrono::steady_clock::now() - m_start);
}

}  // namespace ZeltoPlatform
