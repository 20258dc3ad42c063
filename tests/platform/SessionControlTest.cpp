// Restart requests are recorded and posted with their reason.
#include <gtest/gtest.h>

#include "platform/NotificationCenter.h"
#include "platform/SessionControl.h"

using namespace ZeltoPlatform;

// Sends one restart request and checks both places where it arrives: the list kept by
// SessionControl and the notification from the default center. Both are shared by the whole
// process, so the list is reset first and the observer is removed before the locals its lambda
// captures go away.
TEST(SessionControlTest, RequestIsRecordedAndPosted) {
    SessionControl::reset();
    std::string heard;
    int owner = 0;
    NotificationCenter::defaultCenter().addObserver(&owner, SessionControl::kRestartRequestedNotification,
                                                    NotificationCenter::kAnySender,
                                                    [&](const Notification& n) { n.stringValue("reason", heard); });
    // Observers are called before this returns, so heard can be checked without turning a run
    // loop.
    SessionControl::requestRestart("tables replaced");
    NotificationCenter::defaultCenter().removeObserver(&owner);
    EXPECT_EQ(heard, "tables replaced");
    EXPECT_EQ(SessionControl::requests(), (std::vector<std::string>{"tables replaced"}));
}
