// Asking for the input method to be restarted so changed installed files take effect.
#pragma once

#include <string>
#include <vector>

namespace ZeltoPlatform {

/// Restart requests: each is recorded and posted on the default notification centre as
/// kRestartRequestedNotification, whose user info holds the reason under "reason". Whoever
/// runs the process (a terminal client) answers it; nothing restarts here.
class SessionControl {
public:
    static const char* const kRestartRequestedNotification;  // "SessionRestartRequestedNotification"

    /// Records the request and posts the notification.
    static void requestRestart(const std::string& reason);
    /// The reasons of every request since the start or the last reset, in order.
    static const std::vector<std::string>& requests();
    static void reset();
};

}  // namespace ZeltoPlatform
