// Our stand-in for the system log: messages go to standard error, one line each.
#pragma once

#include <string>

namespace ZeltoPlatform {

/// Levels of the system log, most severe first.
enum class LogLevel { Emergency = 0, Alert, Critical, Error, Warning, Notice, Info, Debug };

/// A client of the system log under a sender name and a facility. This platform keeps no log
/// store: every message is echoed to standard error as one line. Write errors are ignored.
class SystemLogClient {
public:
    /// The process-wide client (sender "Zelto10Log", facility "org.nurv.ZELTO10") through which the
    /// host and this layer log their lines.
    static SystemLogClient& shared();

    /// Opens a client; it cannot fail.
    SystemLogClient(std::string sender, std::string facility);
    ~SystemLogClient();
    SystemLogClient(const SystemLogClient&) = delete;
    SystemLogClient& operator=(const SystemLogClient&) = delete;

    /// Logs the message text (UTF-8, taken literally, never as a format) followed by a line feed.
    /// Does nothing after close().
    void log(LogLevel level, const std::string& message);
    /// Closes the client; later messages are dropped.
    void close();

    const std::string& sender() const { return m_sender; }
    const std::string& facility() const { return m_facility; }

private:
    std::string m_sender;
    std::string m_facility;
    bool m_open = true;
};

}  // namespace ZeltoPlatform
