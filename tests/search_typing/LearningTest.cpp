// Tests of learning: committed sentences, picked entries, the word rule and what survives a restart.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using namespace SearchTypingTest;
using Strings = std::vector<std::string>;

// Learning has two sides that must agree: the queues held in memory by the finder and the rows in
// the store file. The helpers read one side each, so a test can compare them after a commit or a
// pick.
class LearningTest : public EngineFixture {
protected:
    // Returns a copy, and an empty queue for an input method without sentences. Using find() keeps
    // the check from adding an entry to the map it inspects.
    std::deque<TextKeystrokesPair> queue(const std::string& ime = kBpmf) {
        auto it = finder().cachedSentences().find(ime);
        return it == finder().cachedSentences().end() ? std::deque<TextKeystrokesPair>() : it->second;
    }
    long long storedSentences(const std::string& ime) {
        return integer(storePath(), "SELECT count(*) FROM CachedSentences WHERE ime = '" + ime + "';");
    }
    // Gives one string for each keystroke stored for the text: freq, the two remembered inputs,
    // then the keystroke. A "-" would stand for NULL, so "1|||..." says that both inputs are empty
    // strings.
    std::vector<std::string> row(const std::string& text) {
        return column(storePath(), "SELECT freq || '|' || ifnull(inputSubSeq1, '-') || '|' || "
                                   "ifnull(inputSubSeq2, '-') || '|' || keystroke FROM ChineseSeq WHERE text = '" +
                                       text + "' ORDER BY id;");
    }
};

TEST_F(LearningTest, CommittedSegmentsBecomeSentencesOfTheirInputMethod) {
    start();
    commit("事半功倍", "g4 1j4 e04 1j4");
    commit("事半", "nhd oyb", kCj);
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_EQ(queue()[0].text, "事半功倍");
    EXPECT_EQ(queue(kCj).size(), 1u);
    EXPECT_EQ(storedSentences(kBpmf), 1);
    EXPECT_EQ(storedSentences(kCj), 1);
}

// The limit of 1500 holds for each input method by itself. The row of the other method has
// timestamp 1 and is older than all the rest, yet it must stay when a bpmf sentence pushes out
// "s1".
TEST_F(LearningTest, A1501stSentenceRemovesTheOldestOfItsMethodOnly) {
    // 1500 sentences of an earlier session, one a second, and one of another method.
    ASSERT_TRUE(runSQL(storePath(),
                       "CREATE TABLE CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT, timestamp INTEGER);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                       "INSERT INTO CachedSentences SELECT 's' || i, 'k', 'ZIROZozeziz-bpmf', 1600000000 + i FROM n;"
                       "INSERT INTO CachedSentences VALUES ('別', 'k', 'ZIROZozeziz-cj', 1);"));
    start();
    // The timestamps rise with i, so restoring in order of age puts "s1" at the front, where the
    // next commit removes it.
    ASSERT_EQ(queue().size(), 1500u);
    EXPECT_EQ(queue().front().text, "s1");
    commit("新句", "x y");
    ASSERT_EQ(queue().size(), 1500u);
    EXPECT_EQ(queue().front().text, "s2");
    EXPECT_EQ(queue().back().text, "新句");
    EXPECT_EQ(storedSentences(kBpmf), 1500);
    EXPECT_EQ(integer(storePath(), "SELECT count(*) FROM CachedSentences WHERE sentence = 's1';"), 0);
    EXPECT_EQ(queue(kCj).size(), 1u);
    EXPECT_EQ(storedSentences(kCj), 1);
}

// A commit to a full queue removes one sentence for the one it adds. With four queued and a limit
// of 2 the length goes 4 + 1 - 1 = 4, so lowering the limit does not shrink what is already there.
TEST_F(LearningTest, LoweredCapacityKeepsALongerQueueAtItsLength) {
    start();
    for (int i = 0; i < 4; ++i) commit("句" + std::to_string(i), "k");
    ASSERT_TRUE(finder().setCapacity(2));
    commit("新", "k");
    ASSERT_EQ(queue().size(), 4u);
    EXPECT_EQ(queue().front().text, "句1");
    EXPECT_EQ(storedSentences(kBpmf), 4);
}

// A sentence needs both its text and its keys. The direct write refuses an empty text with 4, the
// same result as for keys that do not fit the text.
TEST_F(LearningTest, EmptySentencesAreNeitherStoredNorQueued) {
    start();
    EXPECT_FALSE(engine->appendTextChinese("", "a", kBpmf));
    commit("好", "");
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(storedSentences(kBpmf), 0);
    EXPECT_EQ(engine->writeDBChineseSingle("", "a", kBpmf), 4);
}

TEST_F(LearningTest, PickingTwiceRaisesByTwoAndShiftsOnce) {
    start();
    ChineseCandidate c;
    // 101 is the value of SQLITE_DONE. No query came before this write, so the new row starts at
    // freq 1 with both remembered inputs empty.
    ASSERT_EQ(engine->writeDBChineseSingle("事半功倍", "g4 1j4 e04 1j4", kBpmf), 101);
    EXPECT_EQ(row("事半功倍"), Strings{"1|||g4 1j4 e04 1j4"});

    // The query matters beyond its result: its keys are what the next pick stores in inputSubSeq1.
    EXPECT_EQ(acronym("g1e1"), Strings{"事半功倍"});
    // "ignored" is one group for four words and would be refused for a new row. After a query that
    // found the text, the pick updates the row already stored and keeps its keystroke.
    EXPECT_EQ(engine->writeDBChineseSingle("事半功倍", "ignored", kBpmf), 101);
    EXPECT_EQ(engine->writeDBChineseSingle("事半功倍", "ignored", kBpmf), 101);
    // Two picks raise freq from 1 to 3. The second brings the same keys, so "g1e1" is not shifted
    // into inputSubSeq2.
    EXPECT_EQ(row("事半功倍"), Strings{"3|g1e1||g4 1j4 e04 1j4"});

    // Keys equal to inputSubSeq1 leave inputSubSeq2 alone.
    EXPECT_EQ(acronym("g1e1"), Strings{"事半功倍"});
    EXPECT_EQ(engine->writeDBChineseSingle("事半功倍", "ignored", kBpmf), 101);
    EXPECT_EQ(row("事半功倍"), Strings{"4|g1e1||g4 1j4 e04 1j4"});

    // This query and the next are not followed by a pick, so their keys leave no trace in the row.
    // Only the last query before the write counts: "ge1" moves in and pushes "g1e1" to
    // inputSubSeq2.
    EXPECT_EQ(acronym("g1e"), Strings{"事半功"});
    EXPECT_EQ(acronym("e1"), Strings{"功倍"});
    EXPECT_EQ(subSeq("ge1"), Strings{"事半功倍"});  // the dictionary has no index row "ge1"
    EXPECT_EQ(engine->writeDBChineseSingle("事半功倍", "ignored", kBpmf), 101);
    EXPECT_EQ(row("事半功倍"), Strings{"5|ge1|g1e1|g4 1j4 e04 1j4"});
}

// 65535 is the ceiling for freq. A further pick succeeds but leaves the number there instead of
// going past it or wrapping to 0.
TEST_F(LearningTest, HighestFrequencySaturates) {
    start();
    ASSERT_TRUE(runSQL(storePath(), "INSERT INTO ChineseSeq (keystroke, text, ime, freq) "
                                    "VALUES ('a b', '阿伯', 'ZIROZozeziz-bpmf', 65535);"));
    EXPECT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), 101);
    EXPECT_EQ(row("阿伯"), Strings{"65535|||a b"});
}

// One row of the table below: keystroke groups, the text they are meant to spell, and whether the
// counts should agree. The name becomes part of the test's name.
struct WordCase {
    const char* name;
    const char* keystroke;
    const char* text;
    bool match;
};
// Lets GoogleTest print the case by name in its messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const WordCase& c) { return os << c.name; }

class WordRuleTest : public ::testing::TestWithParam<WordCase> {};

// The text matches if it has as many words as the keystroke has groups. Only the counts are
// compared, so any key will do for a character.
TEST_P(WordRuleTest, OneGroupPerWord) {
    EXPECT_EQ(FindSequence::isKeyStrokeAndChineseStringMatch(GetParam().keystroke, GetParam().text), GetParam().match);
}

// A run of Latin letters is one word, while each digit, Chinese character or punctuation mark is a
// word alone: "12好" has three. Blanks in the text only separate. In the keys, a leading blank
// opens an empty group that counts, so " a b" has three groups, but a trailing blank adds none.
INSTANTIATE_TEST_SUITE_P(
    Words, WordRuleTest,
    ::testing::Values(WordCase{"ThreeCharactersTwoGroups", "a b", "事半功", false},
                      WordCase{"ThreeCharactersThreeGroups", "a b c", "事半功", true},
                      WordCase{"EnglishWordIsOneGroup", "ipad j6", "iPad好", true},
                      WordCase{"DigitsAreWordsEach", "1 2 a", "12好", true},
                      WordCase{"BlanksSeparateWords", "hi there", "hi there", true},
                      WordCase{"PunctuationIsAWord", "a , b", "好,好", true},
                      WordCase{"TrailingBlankAddsNoGroup", "a b ", "事半", true},
                      WordCase{"LeadingBlankAddsOne", " a b", "事半", false},
                      WordCase{"LeadingBlankCounted", " a b", "事半功", true},
                      WordCase{"RunsOfBlanksAreOne", "a   b", "事半", true},
                      WordCase{"EmptyKeys", "", "事", false}, WordCase{"EmptyText", "a", "", false}),
    [](const ::testing::TestParamInfo<WordCase>& i) { return std::string(i.param.name); });

TEST_F(LearningTest, MismatchedWordCountIsRefused) {
    start();
    EXPECT_EQ(engine->writeDBChineseSingle("事半功", "g4 1j4", kBpmf), 4);
    EXPECT_EQ(integer(storePath(), "SELECT count(*) FROM ChineseSeq;"), 0);
}

// Text and keystroke together identify a row, so the second write adds one instead of raising
// freq. The read returns the number of rows for the method, 2, whereas the candidates are keyed by
// text and keep the first keystroke, "a b".
TEST_F(LearningTest, SameTextWithTwoKeystrokesRestoresBoth) {
    start();
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), 101);
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "x y", kBpmf), 101);
    ASSERT_EQ(engine->writeDBChineseSingle("事半", "nhd oyb", kCj), 101);
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 2);
    EXPECT_EQ(finder().restoredTexts(), "阿伯\n阿伯\n");
    EXPECT_EQ(finder().restoredKeystrokes(), "a b\nx y\n");
    ASSERT_EQ(finder().restoredCandidates().size(), 1u);
    EXPECT_EQ(finder().restoredCandidates().at("阿伯").keystroke, "a b");
}

// The capacity is checked before the store looks for an existing row. A second pick of the same
// entry would add nothing, but it is still refused and freq stays 1.
TEST_F(LearningTest, FullStoreRefusesEvenUpdates) {
    config.learnDBCapacity = 1;
    start();
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), 101);
    EXPECT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), -1);
    EXPECT_EQ(engine->lastError(), UserDatabase::kStoreFullMessage);
    EXPECT_EQ(row("阿伯"), Strings{"1|||a b"});
}

// Deletion goes by text and input method, so both bpmf keystrokes disappear while the cj row of
// the same text stays.
TEST_F(LearningTest, DeletingRemovesEveryKeystrokeOfTheText) {
    start();
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), 101);
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "x y", kBpmf), 101);
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kCj), 101);
    EXPECT_EQ(engine->removeDBChinese(storePath(), "阿伯", kBpmf), 101);
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 0);
    EXPECT_EQ(engine->readDBChinese(storePath(), kCj), 1);
}

TEST_F(LearningTest, EverythingSurvivesAReopen) {
    start();
    commit("事半功倍", "g4 1j4 e04 1j4");
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), 101);

    // A second finder over the same files, as after a restart.
    SearchTypingDLLCh second;
    second.initialize(config);
    ASSERT_TRUE(second.isReady());
    // Only the picked entry counts here; the committed sentence is kept apart from the learned
    // entries.
    EXPECT_EQ(second.readDBChinese(storePath(), kBpmf), 1);
    EXPECT_EQ(second.acronymQuerySequencesChinese("g1e1", kBpmf), Strings{"事半功倍"});
    EXPECT_EQ(second.acronymQuerySequencesChinese("ab", kBpmf), Strings{"阿伯"});

    // The old engine is destroyed first, so the new one has nothing to rely on but the files.
    engine.reset();
    start();
    EXPECT_EQ(acronym("g1e1"), Strings{"事半功倍"});
}

}  // namespace

namespace {

using namespace SearchTypingTest;

// Repeated reads must never answer from a stale copy. The test changes the store by a different
// route at each step and expects the next read to show it, in the count as well as in the restored
// texts, keystrokes and candidates.
class ReloadTest : public EngineFixture {};

TEST_F(ReloadTest, EveryWriteToTheStoreIsSeenByTheNextRead) {
    start();
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 0);
    // Another engine in the process (its own connection, the shared cache).
    SearchTypingDLLCh other;
    other.initialize(config);
    ASSERT_EQ(other.writeDBChineseSingle("阿伯", "a b", kBpmf), 101);
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 1);
    EXPECT_EQ(finder().restoredKeystrokes(), "a b\n");
    // Another process's connection.
    ASSERT_TRUE(runSQL(storePath(), "UPDATE ChineseSeq SET keystroke = 'x y';"));
    // The row count is 1 before and after this change, so a comparison of counts alone would miss
    // the new keystroke.
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 1);
    EXPECT_EQ(finder().restoredKeystrokes(), "x y\n");
    EXPECT_EQ(finder().restoredCandidates().at("阿伯").keystroke, "x y");
    // This engine's own writes.
    ASSERT_EQ(engine->writeDBChineseSingle("事半", "g4 1j4", kBpmf), 101);
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 2);
    ASSERT_EQ(engine->removeDBChinese(storePath(), "阿伯", kBpmf), 101);
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 1);
    // Another input method, and back.
    EXPECT_EQ(engine->readDBChinese(storePath(), kCj), 0);
    // Reading for a method without entries clears the texts of the previous one, so the return to
    // bpmf has to fill them again.
    EXPECT_EQ(finder().restoredTexts(), "");
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 1);
    EXPECT_EQ(finder().restoredTexts(), "事半\n");
    engine->freeCaches();
    // With the caches released, the read has to rebuild its result from the store.
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 1);
    EXPECT_EQ(finder().restoredTexts(), "事半\n");
}

}  // namespace
