// Password-database look-up of the user's home folder.
#include "platform/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/SystemLog.h"

namespace ZeltoPlatform {

// Takes the home folder from HOME or, failing that, from the password database, and appends the
// library folders to it. No path is cached, so a changed HOME shows at the next call. The state
// kept between calls is a flag that limits the log to one message.
std::string passwordDatabaseHome() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    struct passwd entry;
    struct passwd* found = nullptr;
    for (;;) {
        int rc = ::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found);
        // ERANGE means the entry did not fit, so the buffer doubles, 1024 to 2048 and on; once it
        // holds 1 MiB, the error ends in the empty result below.
        if (rc == ERANGE && buf.size() < (1u << 20)) {
            buf.resize(buf.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->pw_dir) return std::string();
        // pw_dir points into buf, so the text is copied into the returned string before buf goes.
        return found->pw_dir;
    }
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Paths at the root of the file system would be neither ours nor writable.
    std::string fallback = passwordDatabaseHome();
    static std::once_flag reported;
    std::call_once(reported, [&fallback] {
        SystemLogClient::shared().log(LogLevel::Warning,
                                      fallback.empty()
                                          ? "HOME is not set and the password database names no home folder"
                                          : "HOME is not set; using " + fallback);
    });
    return fallback;
}

std::string applicationSupportFolder() { return homeFolder() + "/Library/Application Support"; }

std::string preferencesFolder() { return homeFolder() + "/Library/Preferences"; }

std::string inputSourcesFolder() { return homeFolder() + "/Library/Input Sources"; }

}  // namespace ZeltoPlatform
