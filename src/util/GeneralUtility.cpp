// Diagnostics: standard-error lines, the fatal assertion, "init.log.txt" and "orz.txt".
#include "util/GeneralUtility.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/FatalAssert.h"
#include "platform/SystemLog.h"
#include "util/AVFolder.h"
#include "util/AVPath.h"
#include "util/AVUtf8.h"

namespace {

// Writes diagnostics to standard error, the system log and two text files in the user-data folder.
// The files are opened, flushed and closed on each write, so no handle stays open between calls.
// The printf-style functions that also feed orz.txt share murmurWith, which prints first and then
// passes the formatted text to orz. ZT_ASSERT logs through ZT_REPORT before it ends the process.
std::string userDataFile(const char* name) {
    return AVFolder::getInstance()->userDataDir().addSubPath(std::string(name)).toU8();
}

// The whole printf-style text, however long it is.
std::string formatted(const char* format, va_list args) {
    // A va_list is used up by one pass, so the measuring pass runs on a copy and args stays fresh
    // for the real one.
    va_list sizing;
    va_copy(sizing, args);
    int needed = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (needed <= 0) return std::string();
    // The measured length leaves out the terminating NUL: "abc" gives 3, so the buffer holds 4
    // bytes and the string takes 3.
    std::vector<char> buf(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<std::size_t>(needed));
}

// The copy must be taken before vfprintf consumes args. The line feed comes last on standard
// error, after the file has been written.
void murmurWith(const char* format, va_list args) {
    va_list second;
    va_copy(second, args);
    std::vfprintf(stderr, format, args);
    std::fflush(stderr);
    std::string text = formatted(format, second);
    va_end(second);
    orz(text.c_str());
    std::fputc('\n', stderr);
}

}  // namespace

std::string _getCurrentDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local;
    // localtime_r fills the caller's own struct, so threads share no static buffer here.
    if (!localtime_r(&now, &local)) return std::string();
    char buf[50] = {0};
    std::strftime(buf, sizeof buf, "%Y_%m_%d %H:%M:%S", &local);
    return buf;
}

std::wstring initLogPath() { return AVFolder::getInstance()->userDataDir().addSubPath(std::string("init.log.txt")).toU16(); }

void _writeToInitLogFile(const char* message) {
    std::FILE* f = std::fopen(U16ToU8(initLogPath()).c_str(), "a");
    if (!f) return;
    std::string line = "[" + _getCurrentDateTime() + "] ";
    if (message) {
        line += message;
        line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fflush(f);
    std::fclose(f);
}

void cleanupInitLogFile() {
    // Opening in "w" mode already truncates the file, so closing it is all that remains.
    std::FILE* f = std::fopen(U16ToU8(initLogPath()).c_str(), "w");
    if (f) std::fclose(f);
}

void ZT_ASSERT(bool assertState, const std::string& message) {
    if (assertState) return;
    // The state is false here, so the report is written before the process aborts.
    ZT_REPORT(assertState, message);
    ZeltoPlatform::assertionFailed("assertState", __FILE__, __LINE__, __func__);
}

void ZT_REPORT(bool assertState, const std::string& message) {
    if (assertState) return;
    ZeltoPlatform::SystemLogClient client("Zelto10Log", "org.nurv.ZELTO10");
    client.log(ZeltoPlatform::LogLevel::Emergency, "Error\xEF\xBC\x9A " + message);
    client.close();
}

void _grumbleOnly(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void orz(const char* message) {
    if (!message) return;
    std::FILE* f = std::fopen(userDataFile("orz.txt").c_str(), "a");
    if (!f) return;
    std::fputs(message, f);
    std::fputc('\n', f);
    std::fflush(f);
    std::fclose(f);
}

void _murmur(const char* format, ...) {
    va_list args;
    va_start(args, format);
    murmurWith(format, args);
    va_end(args);
}

void _grumbleWithOrz(const char* format, ...) {
    va_list args;
    va_start(args, format);
    murmurWith(format, args);
    va_end(args);
}
