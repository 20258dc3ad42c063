// Simplest diagnostics: lines on standard error, the fatal assertion and the start-up log files.
#pragma once

#include <string>

/// Current local time as "%Y_%m_%d %H:%M:%S" (19 characters); "" when the time cannot be read.
std::string _getCurrentDateTime();
/// Path of "init.log.txt" in the user-data folder (wide text).
std::wstring initLogPath();
/// Appends "[" date "] " message "\n" to "init.log.txt" (message UTF-8; a null message writes
/// the prefix alone); an unopenable file is skipped silently.
void _writeToInitLogFile(const char* message);
/// Empties "init.log.txt", creating it where the folder exists; failure is ignored.
void cleanupInitLogFile();

/// Nothing when assertState is true. Otherwise logs "Error： " and the message (UTF-8, taken
/// literally) at emergency level to the system log and standard error, then aborts the
/// process through the platform's assertion report. Never returns after a false state,
/// in every build type.
void ZT_ASSERT(bool assertState, const std::string& message);
/// The logging half of ZT_ASSERT: for a false state logs the same line to the system log and
/// standard error, and returns; for callers that then carry on as their failure handling says.
void ZT_REPORT(bool assertState, const std::string& message);

/// Writes the printf-style text and a line feed to standard error.
void _grumbleOnly(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Appends the message (UTF-8) and a line feed to "orz.txt" in the user-data folder;
/// a null message or an unopenable file writes nothing.
void orz(const char* message);
/// Writes the printf-style text to standard error, appends it whole as one line to "orz.txt",
/// then writes a line feed to standard error.
void _murmur(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Same as _murmur.
void _grumbleWithOrz(const char* format, ...) __attribute__((format(printf, 1, 2)));
