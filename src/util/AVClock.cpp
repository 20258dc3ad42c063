// The settable clock.
#include "util/AVClock.h"

#include <ctime>

namespace {

bool g_fixed = false;
std::int64_t g_seconds = 0;

}  // namespace

std::int64_t AVClock::now() { return g_fixed ? g_seconds : static_cast<std::int64_t>(std::time(nullptr)); }

void AVClock::set(std::int64_t seconds) {
    g_fixed = true;
    g_seconds = seconds;
}

void AVClock::useSystemTime() { g_fixed = false; }
