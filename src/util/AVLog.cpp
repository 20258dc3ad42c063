// The logger registry and the message formatting.
#include "util/AVLog.h"

#include <cstdarg>
#include <cstdio>
#include <map>

namespace {

constexpr int kMessageSize = 1024;

// Built on first use and never destroyed, so that loggers asked for during static initialisation or
// destruction find it, and the loggers stay reachable until the process ends.
std::map<std::string, AVLog*>& registry() {
    static auto* loggers = new std::map<std::string, AVLog*>;
    return *loggers;
}

std::string& defaultName() {
    static auto* name = new std::string("default");
    return *name;
}

// Formats into the fixed message size; longer text is cut, since it is dropped anyway.
std::string formatMessage(const char* format, va_list args) {
    char buffer[kMessageSize];
    buffer[0] = '\0';
    if (format) std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

AVLog::AVLog(const std::string& name) : m_name(name), m_start(std::clock()) {}

AVLog* AVLog::getLogger(const std::string& name) {
    AVLog*& logger = registry()[name];
    if (!logger) logger = new AVLog(name);
    return logger;
}

AVLog* AVLog::getLogger() { return getLogger(defaultName()); }

void AVLog::setDefaultName(const std::string& name) { defaultName() = name; }

void AVLog::config(bool messages, bool second, const std::string&) {
    m_messages = messages;
    m_second = second;
}

void AVLog::d(const char* format, ...) {
    if (!m_messages) return;
    va_list args;
    va_start(args, format);
    m_last = formatMessage(format, args);
    va_end(args);
}

void AVLog::e(const char* format, ...) {
    if (!m_messages) return;
    va_list args;
    va_start(args, format);
    m_last = formatMessage(format, args);
    va_end(args);
}

void AVLog::end(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
    d("%s[%d]", message.c_str(), static_cast<int>(std::clock() - m_start));
}

void AVLog::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
    getLogger()->d("%s", message.c_str());
}

void AVLog::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
    getLogger()->e("%s", message.c_str());
}
