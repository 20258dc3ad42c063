// The terminal client at a real terminal: keys and clicks in, the screen redrawn after each.
#pragma once

#include "term/TermHost.h"
#include "term/TermOptions.h"

namespace ZeltoTerm {

/// Runs the client at /dev/tty until Ctrl-Q: checks the terminal (exit 2 when unusable) and starts
/// the host before anything is changed, then raw mode on the alternate screen with standard output
/// and standard error going to ZeltoLog/term.log in the user-data folder. At the end the terminal
/// is restored and each field's committed text written to the original standard output.
int runInteractive(const TermOptions& options, TermHost& host);

}  // namespace ZeltoTerm
