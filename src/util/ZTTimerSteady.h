// Stopwatch of wall-clock time over a monotonic clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "util/ZTTimer.h"

/// Measures the time that passes between start and stop, whether or not the process runs in
/// between (an idle input method uses almost no processor time between two keys).
class ZTTimerSteady : public ZTTimer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// Over std::chrono::steady_clock.
    ZTTimerSteady();
    /// Over the given clock (tests step it by hand).
    explicit ZTTimerSteady(Clock clock);

    /// Zeroes the measurement and takes the clock.
    void start() override;
    /// Measures from the same start on every call.
    void stop() override;
    /// Nanoseconds between start and the last stop.
    std::uint64_t tick() override;
    /// Seconds between start and the last stop.
    double sec() override;
    bool isNoOp() override;

private:
    Clock m_clock;
    std::chrono::steady_clock::time_point m_start{};
    std::chrono::steady_clock::duration m_elapsed{};
};
