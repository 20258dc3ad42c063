// The spelling bridge over Hunspell and the n-gram trie with its list of counted n-grams.
#include "english/HunspellBridge.h"
#include "english/WordSearchTree.h"

#include <gtest/gtest.h>
#include <hunspell/hunspell.h>

#include <algorithm>
#include <string>

#include "support/TestSupport.h"

namespace {

const char* const kSystemAffix = "/usr/share/hunspell/en_US.aff";
const char* const kSystemDictionary = "/usr/share/hunspell/en_US.dic";

bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

TEST(HunspellBridge, AnswersNothingWithoutADictionary) {
    HunspellBridge bridge;
    EXPECT_FALSE(bridge.isLoaded());
    EXPECT_TRUE(bridge.getSpellSuggestions("helo").empty());
    // The process-wide bridge is made without one too, and stays the same object.
    EXPECT_TRUE(HunspellBridge::getInstance()->getSpellSuggestions("helo").empty());
    EXPECT_EQ(HunspellBridge::getInstance(), HunspellBridge::getInstance());
}

TEST(HunspellBridge, SuggestsFromADictionaryOfItsOwn) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("tiny.aff"),
                                     "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n"));
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("tiny.dic"), "3\nhello\nworld\nyellow\n"));
    HunspellBridge bridge;
    ASSERT_TRUE(bridge.Init(dir.file("tiny.aff"), dir.file("tiny.dic")));
    const std::vector<std::string> suggestions = bridge.getSpellSuggestions("helo");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "hello");
    EXPECT_FALSE(contains(suggestions, "world"));
    EXPECT_TRUE(bridge.getSpellSuggestions("").empty());
}

TEST(HunspellBridge, MissingFilesLeaveNoDictionary) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("tiny.dic"), "1\nhello\n"));
    HunspellBridge bridge;
    EXPECT_FALSE(bridge.Init(dir.file("missing.aff"), dir.file("tiny.dic")));
    EXPECT_FALSE(bridge.isLoaded());
    EXPECT_TRUE(bridge.getSpellSuggestions("helo").empty());
}

TEST(HunspellBridge, AnswersInHunspellsOrderOverTheInstalledEnglishDictionary) {
    HunspellBridge bridge;
    ASSERT_TRUE(bridge.Init(kSystemAffix, kSystemDictionary)) << "hunspell-en-us is installed by scripts/setup";
    const std::vector<std::string> suggestions = bridge.getSpellSuggestions("helo");
    EXPECT_TRUE(contains(suggestions, "hello"));

    Hunhandle* direct = Hunspell_create(kSystemAffix, kSystemDictionary);
    char** list = nullptr;
    const int count = Hunspell_suggest(direct, &list, "helo");
    std::vector<std::string> expected(list, list + count);
    Hunspell_free_list(direct, &list, count);
    Hunspell_destroy(direct);
    EXPECT_EQ(suggestions, expected);
}

TEST(WordSearchTree, CreateCountsEveryChainTowardsTheEnd) {
    WordSearchTree tree;
    tree.create("abab");
    struct Case { const char* chain; unsigned count; };
    for (const Case& c : {Case{"a", 2}, Case{"b", 2}, Case{"ab", 2}, Case{"ba", 1}, Case{"aba", 1},
                          Case{"abab", 1}, Case{"bab", 1}, Case{"bb", 0}, Case{"ababa", 0}})
        EXPECT_EQ(tree.count(c.chain), c.count) << c.chain;
    tree.release();
    EXPECT_EQ(tree.count("a"), 0u);
    EXPECT_EQ(tree.count("ab"), 0u);
}

TEST(WordSearchTree, MatchCountsARepeatedNGramOncePerCall) {
    WordSearchTree tree;
    tree.create("abab");
    // Start 0 counts a and ab, start 1 counts b and ba; at start 2, a and ab were counted already, and at
    // start 3, b was: 2 + 2 + 2 + 1.
    EXPECT_EQ(tree.match("abab", 1), 7u);
    EXPECT_EQ(tree.match("abab", 1), 7u);
    EXPECT_EQ(tree.match("", 3), 0u);
    EXPECT_EQ(tree.match(nullptr, 3), 0u);
    EXPECT_EQ(tree.match("zz", 3), 0u);
    // A chain stops where its next character has no count.
    EXPECT_EQ(tree.match("abz", 5), 2u + 2u + 2u);
}

TEST(WordSearchTree, BytesAbove127EndAChain) {
    WordSearchTree tree;
    tree.create("caf\xC3\xA9s");
    EXPECT_EQ(tree.count("caf"), 1u);
    EXPECT_EQ(tree.count("s"), 1u);  // a chain of its own, behind the accented letter
    EXPECT_EQ(tree.count("caf\xC3"), 0u);
    EXPECT_EQ(tree.match("\xC3\xA9", 4), 0u);
    // c, ca, caf, a, af, f.
    EXPECT_EQ(tree.match("caf\xC3\xA9", 8), 6u);
}

TEST(WordSearchTree, LongTextsAreCreatedAndMatchedWithinBounds) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "ab";
    WordSearchTree tree;
    tree.create(text.c_str());
    EXPECT_EQ(tree.count("a"), 150u);
    EXPECT_EQ(tree.count("ba"), 149u);
    // Nearly 300 chains stop early and fill the list; what was recorded first keeps every later start counted
    // already: a, ab, aba, then b, ba, bab.
    EXPECT_EQ(tree.match(text.c_str(), 2), 150u + 150u + 149u + 150u + 149u + 149u);
    // Long chains fill the pool before the list; bytes above 127 end chains on the way.
    std::string mixed = text;
    for (std::size_t i = 7; i < mixed.size(); i += 13) mixed[i] = '\xE9';
    tree.create(mixed.c_str());
    EXPECT_GT(tree.match(mixed.c_str(), 120), 0u);
    EXPECT_GT(tree.match(text.c_str(), 300), 0u);
}

TEST(StringList, RecordsAtMostItsRoomAndThenNothing) {
    StringList list;
    for (std::size_t i = 0; i < StringList::kMaxStrings; ++i) {
        list.isExist(static_cast<char>('!' + i % 90), true);
        list.isExist(static_cast<char>('!' + i / 90), false);
        ASSERT_TRUE(list.record()) << i;
    }
    EXPECT_FALSE(list.isExist('~', true));
    EXPECT_FALSE(list.record());
    EXPECT_EQ(list.size(), StringList::kMaxStrings);
    EXPECT_FALSE(list.isExist('~', true));
    EXPECT_TRUE(list.isExist('!', true));

    // Strings of 101 characters: the 8192-byte pool holds 80 of them with their terminators.
    list.clear();
    std::size_t recorded = 0;
    for (int i = 0; i < 100; ++i) {
        list.isExist('x', true);
        for (int k = 0; k < 100; ++k) list.isExist('y', false);
        if (list.record()) ++recorded;
    }
    EXPECT_EQ(recorded, StringList::kPoolBytes / 102);
    EXPECT_TRUE(list.isExist('x', true));
    EXPECT_TRUE(list.isExist('y', false));
}

}  // namespace
