// Observers by name and sender, removal during a post, user info; the preferred languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "util/ScopedEnv.h"

namespace {

using ZeltoPlatform::Notification;
using ZeltoPlatform::NotificationCenter;

// Covers delivery of notifications and the choice of preferred languages. An observer is
// registered under an owner with a name and a sender filter; post() calls the matching handlers
// before it returns, in the order they were added, and gives back how many it reached. Removal
// goes by owner and takes out that owner's handlers together. The handlers record into local
// variables, so they must not outlive their test. The Locale tests set the environment variables
// and compare the resulting language tags.
TEST(NotificationCenter, AnySenderObserverHearsAllAndSenderObserverOnlyItsOwn) {
    NotificationCenter center;
    // Only the addresses of these numbers count, as identities of senders and owners; their values
    // are not read.
    int senderA = 0, senderB = 0, ownerAny = 0, ownerA = 0;
    std::vector<std::string> heard;
    // The label reads "any:B" for whatever is not senderA, so the post with a null sender adds a
    // second "any:B".
    ASSERT_TRUE(center.addObserver(&ownerAny, "Changed", NotificationCenter::kAnySender,
                                   [&](const Notification& n) { heard.push_back(n.sender == &senderA ? "any:A" : "any:B"); }));
    ASSERT_TRUE(center.addObserver(&ownerA, "Changed", &senderA,
                                   [&](const Notification&) { heard.push_back("A only"); }));
    // Shares an owner with the handler above but has another name, so it must stay silent here.
    center.addObserver(&ownerA, "Other", NotificationCenter::kAnySender,
                       [&](const Notification&) { heard.push_back("other"); });
    // senderA reaches both "Changed" observers. senderB and the null sender reach only the one
    // that listens to any sender.
    EXPECT_EQ(center.post("Changed", &senderA), 2u);
    EXPECT_EQ(center.post("Changed", &senderB), 1u);
    EXPECT_EQ(center.post("Changed", nullptr), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"any:A", "A only", "any:B", "any:B"}));
    // An empty name is refused.
    EXPECT_FALSE(center.addObserver(&ownerA, "", nullptr, [](const Notification&) {}));
}

TEST(NotificationCenter, RemovingDuringAPostStopsTheRemainingDeliveries) {
    NotificationCenter center;
    int first = 0, second = 0;
    std::vector<std::string> heard;
    center.addObserver(&first, "Select", nullptr, [&](const Notification&) {
        heard.push_back("first");
        // Both handlers of this owner were added after the running one, so they are still waiting
        // in the same post. Removal must stop them at once and not just from the next post on.
        center.removeObserver(&second);
        // Added during the post: hears only later posts.
        center.addObserver(&first, "Select", nullptr, [&](const Notification&) { heard.push_back("late"); });
    });
    center.addObserver(&second, "Select", nullptr, [&](const Notification&) { heard.push_back("second a"); });
    center.addObserver(&second, "Select", nullptr, [&](const Notification&) { heard.push_back("second b"); });
    center.post("Select", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    // Takes away the original handler and the "late" one added during the post, as both have this
    // owner. The next post then reaches nobody.
    center.removeObserver(&first);
    EXPECT_EQ(center.post("Select", nullptr), 0u);
    EXPECT_TRUE(heard.empty());
}

TEST(NotificationCenter, ObserverRemovingItselfInItsHandlerIsSafe) {
    NotificationCenter center;
    int owner = 0, calls = 0;
    std::string captured = "kept alive while it runs";
    // The string is captured by copy and so lives inside the handler. Were the handler destroyed
    // as soon as it is removed, the check after removeObserver() would read a dead string.
    center.addObserver(&owner, "Once", nullptr, [&center, &owner, &calls, captured](const Notification&) {
        center.removeObserver(&owner);
        ++calls;
        EXPECT_EQ(captured, "kept alive while it runs");
    });
    center.post("Once", nullptr);
    // The observer is gone by now, so the count stays at 1.
    center.post("Once", nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, UserInfoKeepsUnsignedNumbersAndStringsApart) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    int owner = 0;
    std::uint64_t column = 0, row = 0;
    // The starting values "untouched" and 99 show later that a failed read leaves its output
    // variable alone.
    std::string text, wrong = "untouched";
    std::uint64_t missing = 99;
    center.addObserver(&owner, "OVCandidatePanelImplDidSelectCandidateNotification", nullptr,
                       [&](const Notification& n) {
                           EXPECT_TRUE(n.unsignedValue("OVCandidatePanelImplSelectedCandidateColIndexKey", column));
                           EXPECT_TRUE(n.unsignedValue("OVCandidatePanelImplSelectedCandidateRowIndexKey", row));
                           EXPECT_TRUE(n.stringValue("label", text));
                           // Asking for a value as the wrong type answers false, just like an
                           // absent key; nothing is converted.
                           EXPECT_FALSE(n.stringValue("OVCandidatePanelImplSelectedCandidateRowIndexKey", wrong));
                           EXPECT_FALSE(n.unsignedValue("label", missing));
                           EXPECT_FALSE(n.unsignedValue("absent", missing));
                       });
    // The written-out types decide what is stored: a plain 3 would be an int, and a bare literal a
    // character pointer.
    center.post("OVCandidatePanelImplDidSelectCandidateNotification", &center,
                {{"OVCandidatePanelImplSelectedCandidateColIndexKey", std::uint64_t{3}},
                 {"OVCandidatePanelImplSelectedCandidateRowIndexKey", std::uint64_t{2}},
                 {"label", std::string("中")}});
    // The default center outlives this test, while the handler refers to its local variables, so
    // it must be removed here.
    center.removeObserver(&owner);
    EXPECT_EQ(column, 3u);
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(text, "中");
    EXPECT_EQ(wrong, "untouched");
    EXPECT_EQ(missing, 99u);
}

// The four variables stand in order of precedence: the first that is not empty decides alone, and
// the others are ignored.
struct LocaleCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::vector<std::string> expected;
};

TEST(Locale, PreferredLanguagesComeFromTheEnvironmentInItsOrder) {
    // "zh_TW:en_GB:C" is split at the colons, "C" is dropped, and the underscores become hyphens:
    // zh-TW, en-GB. Endings such as ".UTF-8" and "@euro" are cut off. "C.UTF-8" names no language,
    // so the list is empty.
    const LocaleCase cases[] = {
        {"zh_TW.UTF-8", "en_US.UTF-8", "", "", {"zh-TW"}},
        {"zh_TW:en_GB:C", "", "", "", {"zh-TW", "en-GB"}},
        {"", "fr_FR@euro", "de_DE", "ja_JP", {"fr-FR"}},
        {"", "", "de_DE.UTF-8", "ja_JP", {"de-DE"}},
        {"", "", "", "zh_TW.UTF-8", {"zh-TW"}},
        {"", "", "", "C.UTF-8", {}},
        {"", "", "", "", {}},
    };
    for (const LocaleCase& c : cases) {
        // All four are set in each round, even to an empty string, so nothing from the calling
        // shell reaches the result.
        ZeltoTest::ScopedEnv language("LANGUAGE", c.language);
        ZeltoTest::ScopedEnv all("LC_ALL", c.lcAll);
        ZeltoTest::ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ZeltoTest::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(ZeltoPlatform::Locale::preferredLanguages(), c.expected)
            << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
}

TEST(Locale, SetLanguagesWinUntilReset) {
    // Differs from the languages set next, so each result tells which source it came from.
    ZeltoTest::ScopedEnv language("LANGUAGE", "en_US");
    ZeltoPlatform::Locale::setPreferredLanguages({"zh-TW", "en"});
    EXPECT_EQ(ZeltoPlatform::Locale::preferredLanguages(), (std::vector<std::string>{"zh-TW", "en"}));
    ZeltoPlatform::Locale::resetPreferredLanguages();
    EXPECT_EQ(ZeltoPlatform::Locale::preferredLanguages(), (std::vector<std::string>{"en-US"}));
}

}  // namespace
