// Stopwatch of wall-clock time over a monotonic clock.
#include "util/ZTTimerSteady.h"

#include <utility>

// Measures elapsed time as the difference of two readings of a replaceable clock, the monotonic
// system one by default. start stores the first reading and stop keeps the difference, which tick
// and sec merely convert.
ZTTimerSteady::ZTTimerSteady() : ZTTimerSteady([] { return std::chrono::steady_clock::now(); }) {}

ZTTimerSteady::ZTTimerSteady(Clock clock) : m_clock(std::move(clock)) {}

void ZTTimerSteady::start() {
    m_elapsed = std::chrono::steady_clock::duration::zero();
    m_start = m_clock();
}

void ZTTimerSteady::stop() {
    const auto now = m_clock();
    // A supplied clock may step backwards; without the check tick would turn a negative duration
    // into a huge unsigned number.
    m_elapsed = now > m_start ? now - m_start : std::chrono::steady_clock::duration::zero();
}

std::uint64_t ZTTimerSteady::tick() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(m_elapsed).count());
}

double ZTTimerSteady::sec() { return std::chrono::duration<double>(m_elapsed).count(); }

bool ZTTimerSteady::isNoOp() { return false; }
