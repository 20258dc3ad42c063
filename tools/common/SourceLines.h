// Walking the lines of a source text, with failures that name the file and the line.
#pragma once

#include "common/DataResult.h"

#include <cstddef>
#include <functional>
#include <string>

namespace DataBuild {

/// What is done with one line (its bytes without the line end) and its number (from 1).
using LineVisitor = std::function<DataResult(const std::string& line, std::size_t number)>;

/// Calls each for every line of text that is not empty: lines end at "\n" (a "\r" before it is
/// dropped), and empty lines count in the numbering. Stops at the first failure and returns it.
DataResult forEachLine(const std::string& text, const LineVisitor& each);

/// text without the "\n" and "\r" bytes that end it.
std::string withoutLineEnds(std::string text);

/// A Damaged result with the message "<name>:<number>: <why>".
DataResult damagedLine(const std::string& name, std::size_t number, const std::string& why);

}  // namespace DataBuild
