// Process-wide named loggers of the English engine; they format messages and write them nowhere.
#pragma once

#include <ctime>
#include <string>

/// A named logger. Messages are formatted (cut at 1023 bytes) and then dropped: on this platform no logger
/// writes to a file, a stream or the system log. The last message is kept for inspection.
class AVLog {
public:
    /// The logger of that name, created with both switches on when missing; lives until the process ends.
    static AVLog* getLogger(const std::string& name);
    /// The logger of the current default name ("default" until setDefaultName).
    static AVLog* getLogger();
    /// Changes the default name.
    static void setDefaultName(const std::string& name);
    /// Formats a message and hands it, as text, to d of the default logger.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Formats a message and hands it, as text, to e of the default logger.
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    virtual ~AVLog() = default;

    /// Sets the message switch and the second switch; the text is not kept.
    void config(bool messages, bool second, const std::string& unused);
    /// Formats a debug message when the message switch is on.
    void d(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Formats an error message when the message switch is on.
    void e(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Formats a message and passes it to d with the processor-clock ticks since the logger was created.
    void end(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// The logger's name.
    const std::string& name() const { return m_name; }
    /// The message switch.
    bool messagesOn() const { return m_messages; }
    /// The second switch (read by nothing else).
    bool secondSwitch() const { return m_second; }
    /// The last message formatted by d or e (at most 1023 bytes); empty before the first.
    const std::string& lastMessage() const { return m_last; }

private:
    explicit AVLog(const std::string& name);

    std::string m_name;
    bool m_messages = true;
    bool m_second = true;
    std::clock_t m_start;
    std::string m_last;
};
