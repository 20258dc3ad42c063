// The logging half of the fatal assertion, for broken invariants the engine reports and then survives.
#pragma once

#include <string>

/// Writes "Error： " and the message (taken literally) to the system log, sender "Zelto10Log",
/// facility "org.nurv.ZELTO10", as ZT_ASSERT does, without stopping the process.
void logBrokenInvariant(const std::string& message);
