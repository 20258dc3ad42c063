// Running the command-line tools built beside a test program.
#pragma once

#include <string>

namespace ZeltoTest {

/// The tool built beside this test program (<build>/tools/<name>/<name>), or "" when it is not built.
std::string builtTool(const std::string& name);

/// Runs a shell command and collects what it writes to standard output; returns its exit status,
/// or -1 when it cannot be started or does not exit normally.
int runCommand(const std::string& command, std::string& output);

}  // namespace ZeltoTest
