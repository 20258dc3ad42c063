// Assertion failure that stays active whatever NDEBUG says.
#include "platform/FatalAssert.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace ZeltoPlatform {

// Flushes buffered standard output first, since abort may discard it, then reports on standard
// error with a question mark for each null string and ends the process.
void assertionFailed(const char* expression, const char* file, int line, const char* function) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s:%d: %s: Assertion `%s' failed.\n", program_invocation_short_name,
                 file ? file : "?", line, function ? function : "?", expression ? expression : "?");
    std::fflush(stderr);
    std::abort();
}

}  // namespace ZeltoPlatform
