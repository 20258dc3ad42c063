// Capacities and feature switches: the table's answers, its lines on standard error, the text readers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "util/PolicySingleton.h"
#include "util/VersionPolicyUtility.h"

namespace {

// The pattern is anchored at both ends, so an extra or missing line fails. The first call prints
// two lines and the repeated call none, as the instance already exists. Releasing prints its own
// two lines, and the next call creates a new instance with the same lines as at the start. At exit
// only the bridge's line appears, without the release line, because nobody called releaseInstance.
TEST(PolicySingletonDeathTest, LifecyclePrintsItsLinesAndExitDeletesTheTable) {
    // In this style the child runs the test program anew instead of continuing from a fork, so an
    // instance made by an earlier test cannot be there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, so that this is the run's first getInstance.
    EXPECT_EXIT(
        {
            PolicyLibraryBridge* first = PolicySingleton::getInstance();
            if (PolicySingleton::getInstance() != first) std::_Exit(3);
            std::fputs("--\n", stderr);
            PolicySingleton::releaseInstance();
            std::fputs("--\n", stderr);
            PolicySingleton::getInstance();
            std::fputs("--\n", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^PolicySingleton: set PolicyLibraryBridge instance\nPolicyLibraryBridge Unload\\(\\)\n--\n"
        "PolicySingleton: release PolicyLibraryBridge instance\nPolicyLibraryBridge Unload\\(\\)\n--\n"
        "PolicySingleton: set PolicyLibraryBridge instance\nPolicyLibraryBridge Unload\\(\\)\n--\n"
        "PolicyLibraryBridge Unload\\(\\)\n$");
}

// The answers are fixed, so the limits are compared as exact numbers and the switches as two
// groups, those that are on and those that are off.
TEST(PolicyLibraryBridge, AnswersTheFixedTable) {
    PolicyLibraryBridge* p = PolicySingleton::getInstance();
    EXPECT_EQ(p->getMaxNumberOfUserLearningRecord(), 50000);
    EXPECT_EQ(p->getPermanent_Profile_Limit(), 20000);
    EXPECT_EQ(p->getMaxNumberOfUserLearningDB(), 50000);
    EXPECT_EQ(p->getMaxNumberOfUserEnglishLearningDB(), 10000);

    // The input method question is asked twice, with a module name and with an empty one, as the
    // answer is yes for both.
    const bool on[] = {
        p->supportTwoDCandidate(),          p->isSupportCandidateSpaceCommit(),
        p->support_CtrlUp_Candidate2DDataSwitch(), p->supportRadStrokeInquiry(),
        p->searchEngine_Support_WebSearch(), p->searchEngine_Support_Translate(),
        p->searchEngine_Support_Education(), p->supportPhraseMode(),
        p->supportAcronymMode(),            p->supportSubSeqMode(),
        p->supportAddDataToChineseSubSeqMode(), p->supportToleranceSubstituteKeystroke(),
        p->supportUpKeyFunctionConfig(),    p->supportInputMethod("ZIROZozeziz-cj"),
        p->supportInputMethod(""),          p->supportToolbarTTS(),
        p->supportTypingTTS(),              p->supportMappingCode(),
        p->supportUserDictEditor(),         p->supportPresonalPackageBackup(),
        p->supportSwitchChineseOrEnglishModeByMouse(),
    };
    for (bool answer : on) EXPECT_TRUE(answer);
    EXPECT_FALSE(p->supportCommitSymbolBufAfterClose());
    EXPECT_FALSE(p->onlySupportTC2SCOutputFilter());
    // A null argument is allowed here and gives an empty list text.
    EXPECT_EQ(p->getInputMethodRadicalBasedSkipList(nullptr), "");
    // The question is repeated to show that the second answer is as empty as the first.
    EXPECT_TRUE(p->getSelectionKeySets().empty());
    EXPECT_TRUE(p->getSelectionKeySets().empty());
}

TEST(PolicyLibraryBridge, GridSwitchingMapNamesValidSourcesOnly) {
    auto map = PolicySingleton::getInstance()->getMap2DDataList();
    // The set drops repeats, so its size tells how many different targets there are.
    std::set<int> targets;
    for (const auto& pair : map) {
        EXPECT_GE(pair.first, NearSound2DData);
        EXPECT_LE(pair.first, Symbol2DData);
        EXPECT_GE(pair.second, NearSound2DData);
        EXPECT_LE(pair.second, Symbol2DData);
        EXPECT_NE(pair.first, pair.second);
        targets.insert(pair.second);
    }
    // A cycle: every source is reached from exactly one other.
    EXPECT_EQ(map.size(), 5u);
    // Five entries with five different targets mean that no two sources lead to the same one.
    EXPECT_EQ(targets.size(), 5u);
}

TEST(VersionPolicyUtility, ReadsTheTextForms) {
    using M = std::map<Map2DDataList, Map2DDataList>;
    // The text is read in pairs of source and target, each character being a number: "0123" means
    // 0 to 1 and 2 to 3.
    EXPECT_EQ(VersionPolicyUtility::DeserializeMap("0123"),
              (M{{NearSound2DData, RadicalStroke2DData}, {Idiom2DData, SearchEntry2DData}}));
    // Source 0 appears twice, and the first pair wins: the result is 0 to 1, not 0 to 2.
    EXPECT_EQ(VersionPolicyUtility::DeserializeMap("0102"), (M{{NearSound2DData, RadicalStroke2DData}}));
    // An odd length leaves a source without a target, and then the whole text is refused, the
    // complete pair 0 to 1 included.
    EXPECT_TRUE(VersionPolicyUtility::DeserializeMap("012").empty());
    EXPECT_TRUE(VersionPolicyUtility::DeserializeMap("").empty());
    EXPECT_TRUE(VersionPolicyUtility::DeserializeMap(nullptr).empty());
    // The number is the character minus '0' with no limit to digits, so 'a' gives 97 - 48 = 49.
    EXPECT_EQ(VersionPolicyUtility::DeserializeMap("a9").begin()->first, static_cast<Map2DDataList>('a' - '0'));

    // Here each character is an entry of its own, and the order of the text is kept.
    EXPECT_EQ(VersionPolicyUtility::DeserializeVector("132"), (std::vector<SelectionKeyType>{1, 3, 2}));
    EXPECT_TRUE(VersionPolicyUtility::DeserializeVector("").empty());
    EXPECT_TRUE(VersionPolicyUtility::DeserializeVector(nullptr).empty());
}

}  // namespace
