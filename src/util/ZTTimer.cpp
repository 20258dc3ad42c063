// Stopwatch of the processor time used by the process.
#include "util/ZTTimer.h"

#include <ctime>

namespace {
// Measures processor time as the difference of two clock readings, a failed reading (-1) counting
// as 0. start must come first, since stop subtracts the reading it stored.
std::uint64_t processorClock() {
    std::clock_t c = std::clock();
    return c < 0 ? 0 : static_cast<std::uint64_t>(c);
}
}  // namespace

void ZTTimerReal::start() {
    m_ticks = 0;
    m_seconds = 0;
    m_start = processorClock();
}

void ZTTimerReal::stop() {
    std::uint64_t now = processorClock();
    // The subtraction is unsigned, so a smaller second reading would wrap to a huge count; it
    // gives 0 instead.
    m_ticks = now >= m_start ? now - m_start : 0;
    m_seconds = static_cast<double>(m_ticks) / 1000000.0;
}

std::uint64_t ZTTimerReal::tick() { return m_ticks; }
double ZTTimerReal::sec() { return m_seconds; }
bool ZTTimerReal::isNoOp() { return false; }
