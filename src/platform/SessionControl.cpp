// Restart requests, recorded and posted.
#include "platform/SessionControl.h"

#include "platform/NotificationCenter.h"

namespace ZeltoPlatform {

// Keeps the reasons for restart requests in one process-wide list and announces each on the
// default notification centre.
const char* const SessionControl::kRestartRequestedNotification = "SessionRestartRequestedNotification";

namespace {
std::vector<std::string>& records() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

void SessionControl::requestRestart(const std::string& reason) {
    // Recorded before posting, so an observer that reads requests() while being notified already
    // finds this reason.
    records().push_back(reason);
    NotificationCenter::defaultCenter().post(kRestartRequestedNotification, nullptr, UserInfo{{"reason", reason}});
}

const std::vector<std::string>& SessionControl::requests() { return records(); }

void SessionControl::reset() { records().clear(); }

}  // namespace ZeltoPlatform
