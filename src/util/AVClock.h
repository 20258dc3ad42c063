// The one clock in whole seconds that the English engine and the search typing read, settable by tests.
#pragma once

#include <cstdint>

/// Process-wide; main thread only. Reads the system time until a test fixes it.
class AVClock {
public:
    /// Seconds since the epoch: the fixed time when one is set, else the system's.
    static std::int64_t now();
    /// Fixes the time that now() answers.
    static void set(std::int64_t seconds);
    /// Goes back to the system time.
    static void useSystemTime();
};
