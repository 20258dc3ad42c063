// The system-log stand-in: every message becomes one line on standard error.
#include "platform/SystemLog.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ZeltoPlatform {

SystemLogClient::SystemLogClient(std::string sender, std::string facility)
    : m_sender(std::move(sender)), m_facility(std::move(facility)) {}

SystemLogClient::~SystemLogClient() { close(); }

SystemLogClient& SystemLogClient::shared() {
    // Never destroyed: lines logged while the process exits still get out.
    static SystemLogClient* client = new SystemLogClient("Zelto10Log", "org.nurv.ZELTO10");
    return *client;
}

void SystemLogClient::log(LogLevel level, const std::string& message) {
    (void)level;
    if (!m_open) return;
    // One write call for the whole line, so that lines of concurrent writers do not mix,
    // and no stdio buffer is left unflushed when the caller aborts right after.
    std::string line = message + "\n";
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void SystemLogClient::close() { m_open = false; }

}  // namespace ZeltoPlatform
