// The terminal client's program: scripted or interactive, over a host started in its own process.
#pragma once

#include "term/TermHost.h"
#include "term/TermOptions.h"

namespace ZeltoTerm {

/// Runs zelto10-term with its arguments (argv[0] the program). Exit statuses: 0 done, 2 a bad
/// argument or script, a missing script file or an unusable terminal, the host's own status when
/// it fails to start, 1 when the home cannot be made.
/// Selects the filter of --filter once the host has loaded; true when there is none to select.
/// An unknown identifier is named on standard error.
bool selectStartFilter(const TermOptions& options, TermHost& host);

int runTermProgram(int argc, const char* const* argv, TermHost& host);

}  // namespace ZeltoTerm
