// The one clock in whole seconds that the English engine and the search typing read, settable by tests.
#pragma once

#include <cstdint>
#include <functional>

/// Process-wide; main thread only. Reads the system time until a test fixes it or a source is given.
class AVClock {
public:
    /// Seconds since the epoch: the fixed time when one is set, else the source's, else the system's.
    static std::int64_t now();
    /// Fixes the time that now() answers.
    static void set(std::int64_t seconds);
    /// Takes the time from the given source (seconds since the epoch); an empty one goes back to the system time.
    static void follow(std::function<std::int64_t()> source);
    /// Goes back to the system time.
    static void useSystemTime();
};
