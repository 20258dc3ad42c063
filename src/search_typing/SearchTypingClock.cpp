// The system clock unless a test set another source.
#include "search_typing/SearchTypingClock.h"

#include <ctime>

namespace {
SearchTypingClock::Source g_source = nullptr;
}

std::int64_t SearchTypingClock::now() {
    if (g_source) return g_source();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SearchTypingClock::setSource(Source source) { g_source = source; }
