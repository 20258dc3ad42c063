// Running an outside program of the data build (opencc, opencc_dict) without a shell.
#pragma once

#include "common/DataResult.h"

#include <string>
#include <vector>

namespace DataBuild {

/// Runs args[0] (looked up on PATH) with the arguments that follow and waits for it; ToolFailed,
/// with a message that starts with what, when it cannot start, is killed or exits with a status other than 0.
DataResult runProgram(const std::vector<std::string>& args, const std::string& what);

}  // namespace DataBuild
