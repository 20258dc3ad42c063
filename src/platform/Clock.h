// The clocks the run loop reads: the monotonic system clock and a manual one for tests and scripts.
#pragma once

#include <chrono>
#include <cstdint>

namespace ZeltoPlatform {

/// Time on a clock, in nanoseconds since the clock's own start.
using ClockTime = std::chrono::nanoseconds;

/// A seconds value (as the callers give intervals) in whole nanoseconds, rounded to the nearest;
/// a negative or not-a-number value gives 0.
ClockTime secondsToClockTime(double seconds);

/// A source of the time. now() never goes backwards.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current time.
    virtual ClockTime now() const = 0;
    /// The time in system ticks of 1/60 s, counted from the clock's start.
    std::uint64_t ticks() const;
};

/// The system's monotonic clock, counted from the moment this object was made.
class SteadyClock : public Clock {
public:
    SteadyClock();
    ClockTime now() const override;

private:
    std::chrono::steady_clock::time_point m_start;
};

/// A clock that stands still until advanced; starts at 0.
class ManualClock : public Clock {
public:
    ClockTime now() const override { return m_now; }
    /// Moves the time forward by the given seconds; a negative value changes nothing.
    void advance(double seconds) { m_now += secondsToClockTime(seconds); }
    /// Moves the time forward to t; an earlier t changes nothing.
    void advanceTo(ClockTime t)
    {
        if (t > m_now) m_now = t;
    }

private:
    ClockTime m_now{0};
};

}  // namespace ZeltoPlatform
