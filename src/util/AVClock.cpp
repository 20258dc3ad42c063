// The settable clock.
#include "util/AVClock.h"

#include <ctime>
#include <utility>

namespace {

bool g_fixed = false;
std::int64_t g_seconds = 0;
std::function<std::int64_t()> g_source;

}  // namespace

std::int64_t AVClock::now() {
    // A fixed time wins over a source.
    if (g_fixed) return g_seconds;
    return g_source ? g_source() : static_cast<std::int64_t>(std::time(nullptr));
}

// The source is kept but ignored until follow or useSystemTime clears g_fixed, and both of those
// also replace the source.
void AVClock::set(std::int64_t seconds) {
    g_fixed = true;
    g_seconds = seconds;
}

void AVClock::follow(std::function<std::int64_t()> source) {
    g_fixed = false;
    g_source = std::move(source);
}

void AVClock::useSystemTime() {
    g_fixed = false;
    g_source = nullptr;
}
