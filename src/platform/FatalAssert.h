// The platform's assertion failure: report and abort, in every build type.
#pragma once

namespace ZeltoPlatform {

/// Writes "<program>: <file>:<line>: <function>: Assertion `<expression>' failed." to standard
/// error and aborts the process. Unlike assert() it is never compiled out.
[[noreturn]] void assertionFailed(const char* expression, const char* file, int line, const char* function);

}  // namespace ZeltoPlatform
