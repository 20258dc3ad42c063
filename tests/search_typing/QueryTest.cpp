// Tests of the acronym and sub-sequence queries through the engine, and of their ranking.
#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "EngineFixture.h"

namespace {

using namespace SearchTypingTest;
using Strings = std::vector<std::string>;

// The engine tests start an engine, fill its stores and usually compare the complete ordered
// candidate list, so a missing text, an extra one and a wrong rank are all caught. Committed
// sentences are where acronym queries find phrases, while written entries can come back from both
// kinds of query. Raw SQL on the store sets exact frequencies or damaged rows, or reads back what
// was stored. Two plain tests check the move to third place and the sub-sequence comparison
// without an engine.
class QueryTest : public EngineFixture {};

// The groups begin with j g g 1 e 1. "1e" fits the fourth and fifth, hence 半功; "gge" passes over
// the 1 before e, yet the phrase returned keeps the skipped 半. The sub-sequence query gives the
// whole text, once it is written as an entry.
TEST_F(QueryTest, AcronymGivesThePhraseSubSequenceTheSentence) {
    start();
    commit("我們事半功倍", "ji3 g4 g4 1j4 e04 1j4");
    EXPECT_EQ(acronym("1e"), Strings{"半功"});
    EXPECT_EQ(acronym("gge"), Strings{"們事半功"});
    ASSERT_EQ(engine->writeDBChineseSingle("我們事半功倍", "ji3 g4 g4 1j4 e04 1j4", kBpmf), 101);
    EXPECT_EQ(subSeq("1e"), Strings{"我們事半功倍"});
}

// Two groups may be skipped between two typed keys, but not three: "ab" passes x y in the second
// sentence, while x y z in the first is too many.
TEST_F(QueryTest, AcronymGapDecidesAMatch) {
    start();
    commit("一二三四五", "a x y z b");
    commit("六七八九", "a x y b");
    EXPECT_EQ(acronym("ab"), Strings{"六七八九"});
    EXPECT_EQ(acronym("xb"), (Strings{"七八九", "二三四五"}));
    commit("甲乙", "q a");
    commit("丙丁", "b q");
    // In commit order the last two sentences read q a b q, where a would reach q past b alone.
    EXPECT_EQ(acronym("aq"), Strings{});  // not across the line break between two sentences
}

TEST_F(QueryTest, PhraseFoundTwiceIsListedOnceWithItsLearnedRecord) {
    start();
    ASSERT_EQ(engine->writeDBChineseSingle("事半功倍", "g4 1j4 e04 1j4", kBpmf), 101);
    ASSERT_EQ(engine->writeDBChineseSingle("事半功倍", "g4 1j4 e04 1j4", kBpmf), 101);
    commit("事半功倍", "g4 1j4 e04 1j4");
    // The learned entry and the committed sentence both match. Results are keyed by text, so they
    // merge into one that carries the learned frequency.
    EXPECT_EQ(acronym("g1e1"), Strings{"事半功倍"});
    ASSERT_EQ(finder().results().size(), 1u);
    EXPECT_EQ(finder().results().at("事半功倍").freq, 2);
}

TEST_F(QueryTest, AcronymListsOfOneInputMethod) {
    start();
    commit("阿伯", "a b");
    commit("按表", "a b", kCj);
    EXPECT_EQ(acronym("ab"), Strings{"阿伯"});
    EXPECT_EQ(acronym("ab", kCj), Strings{"按表"});
    EXPECT_EQ(acronym("ab"), Strings{"阿伯"});
}

TEST_F(QueryTest, NewestSentenceIsShownThird) {
    // Three learned entries outrank the newest sentence by frequency; it moves up to third place.
    start();
    // By frequency the list would be 5, 4, 3 and then the new sentence; placing that third pushes
    // 甲乙, with 3, to fourth.
    ASSERT_TRUE(runSQL(storePath(), "INSERT INTO ChineseSeq (keystroke, text, ime, freq) VALUES "
                                    "('q', '其', 'ZIROZozeziz-bpmf', 1), ('a b', '甲乙', 'ZIROZozeziz-bpmf', 3), "
                                    "('a b', '丙丁', 'ZIROZozeziz-bpmf', 4), ('a b', '戊己', 'ZIROZozeziz-bpmf', 5);"));
    commit("庚辛", "a b");
    EXPECT_EQ(acronym("ab"), (Strings{"戊己", "丙丁", "庚辛", "甲乙"}));
    // Three candidates: nothing moves.
    ASSERT_EQ(engine->removeDBChinese(storePath(), "甲乙", kBpmf), 101);
    ASSERT_EQ(engine->removeDBChinese(storePath(), "丙丁", kBpmf), 101);
    commit("壬癸", "a b");
    EXPECT_EQ(acronym("ab"), (Strings{"戊己", "壬癸", "庚辛"}));
}

// Each text is its starting position, so the joined string shows the new order. The smallest line
// index marks the newest: in 3 2 4 1 1 the first 1, at position 3, moves to third place and gives
// 01324. In 3 0 4 1 the newest already stands second and stays.
TEST(PositionThirdTest, OnlyListsOfFourOrMoreMove) {
    auto list = [](std::vector<std::uint16_t> lines) {
        std::vector<ChineseCandidate> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ChineseCandidate c;
            c.text = std::to_string(i);
            c.lineIndex = lines[i];
            out.push_back(c);
        }
        return out;
    };
    auto texts = [](const std::vector<ChineseCandidate>& l) {
        std::string s;
        for (const ChineseCandidate& c : l) s += c.text;
        return s;
    };
    std::vector<ChineseCandidate> three = list({3, 2, 0});
    FindSequence::putMostRecentCandidateToPosition3rd(three);
    EXPECT_EQ(texts(three), "012");
    std::vector<ChineseCandidate> five = list({3, 2, 4, 1, 1});
    FindSequence::putMostRecentCandidateToPosition3rd(five);
    EXPECT_EQ(texts(five), "01324");
    std::vector<ChineseCandidate> early = list({3, 0, 4, 1});
    FindSequence::putMostRecentCandidateToPosition3rd(early);
    EXPECT_EQ(texts(early), "0123");
}

TEST_F(QueryTest, SubSequenceFindsDictionaryTextsAndLearnsTheirKeystroke) {
    start();
    EXPECT_EQ(subSeq("g1e1"), (Strings{"事半功倍", "事半功倍事"}));
    EXPECT_EQ(subSeq("g1ex"), Strings{});
    EXPECT_EQ(subSeq("G1e"), (Strings{"事半功倍", "事半功倍事"}));
    // The odd keystrokes passed here show which ones are stored: the row gets those belonging to
    // the text the query found.
    ASSERT_EQ(engine->writeDBChineseSingle("事半功倍事", "typed keys", kBpmf), 101);
    EXPECT_EQ(column(storePath(), "SELECT freq || '|' || keystroke || '|' || ime FROM ChineseSeq;"),
              Strings{"3|g4 1j4 e04 1j4 g4|ZIROZozeziz-bpmf"});
    EXPECT_EQ(subSeq("no", kCj), Strings{"事半"});
}

TEST_F(QueryTest, RecentlyPickedSortsFirstNewerFirst) {
    start();
    ASSERT_EQ(engine->writeDBChineseSingle("事半功倍", "g4 1j4 e04 1j4", kBpmf), 101);
    clock.advance(100);
    ASSERT_EQ(engine->writeDBChineseSingle("事半功倍事", "g4 1j4 e04 1j4 g4", kBpmf), 101);
    EXPECT_EQ(subSeq("g1e"), (Strings{"事半功倍事", "事半功倍"}));
    // The picks are now 800 and 700 seconds old, past the 600 that count as recent.
    clock.advance(700);  // both older than ten minutes: the frequency decides no more, the length does
    EXPECT_EQ(subSeq("g1e"), (Strings{"事半功倍", "事半功倍事"}));
}

TEST_F(QueryTest, IndexTextWithoutARecordKeepsItsText) {
    ChineseDictContent dict = smallDictionary();
    // Texts and keystrokes pair up line by line. Both texts stand under xyz, but the second one's
    // own keystrokes do not contain these keys, so it is not returned.
    dict.index.push_back({"xyz", kBpmf, "孤兒\n事半功倍", "x yz\ng4 1j4 e04 1j4"});
    writeDict(dictPath(), dict);
    start();
    EXPECT_EQ(subSeq("xyz"), Strings{"孤兒"});
    ASSERT_EQ(engine->writeDBChineseSingle("孤兒", "ignored", kBpmf), 101);
    EXPECT_EQ(column(storePath(), "SELECT freq || '|' || keystroke FROM ChineseSeq;"), Strings{"2|x yz"});
}

// A text with a line break would fill two lines against one line of keystrokes, and the pairs
// after it would be off by one.
TEST_F(QueryTest, DamagedRowsDoNotShiftThePairedLines) {
    start();
    ASSERT_TRUE(runSQL(storePath(),
                       "INSERT INTO ChineseSeq (keystroke, text, ime) VALUES ('a b', '', 'ZIROZozeziz-bpmf'), "
                       "('a b', '兩' || char(10) || '行', 'ZIROZozeziz-bpmf'), ('', '空', 'ZIROZozeziz-bpmf'), "
                       "('a b', '阿伯', 'ZIROZozeziz-bpmf');"
                       "INSERT INTO CachedSentences VALUES ('', 'x y', 'ZIROZozeziz-bpmf', 1), "
                       "('句' || char(10) || '子', 'x y', 'ZIROZozeziz-bpmf', 2), ('謝謝', 'x y', 'ZIROZozeziz-bpmf', 3);"));
    engine.reset();
    start();
    EXPECT_EQ(acronym("ab"), Strings{"阿伯"});
    EXPECT_EQ(subSeq("ab"), Strings{"阿伯"});
    EXPECT_EQ(acronym("xy"), Strings{"謝謝"});
}

TEST_F(QueryTest, ExactKeystrokeLookUp) {
    start();
    std::vector<std::string> out;
    EXPECT_EQ(engine->querySequencesChinese("g4 1j4 e04 1j4", out, kBpmf), 1u);
    EXPECT_EQ(out, Strings{"事半功倍"});
    EXPECT_EQ(engine->querySequencesChinese("", out, kBpmf), 0u);
}

TEST_F(QueryTest, QueriesLeaveTheLocaleAlone) {
    start();
    commit("事半功倍", "g4 1j4 e04 1j4");
    // Copied into a string, because a later setlocale() call may overwrite what the pointer refers
    // to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The name is read back rather than assumed, so the comparison holds even where C.UTF-8 is not
    // installed.
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    acronym("g1e1");
    subSeq("g1e");
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), ctype);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, before.c_str());
}

// Ages count from 10000: 9500 and 9600 are recent, 9300 is 700 seconds old and is not. Head keys
// match without regard to case and from the front only: against abc, axx scores one and goes
// before xbc, which fails at its first key.
TEST(CompareByInputSeqTest, HeadKeystrokeMatchesRankAfterRecentUse) {
    FixedClock clock(10000);
    auto candidate = [](const char* text, const char* head, std::int64_t ts) {
        ChineseCandidate c;
        c.text = text;
        c.headKeystroke = head;
        c.timestamp = ts;
        return c;
    };
    const FindSequence::CompareByInputSeq compare("ABc");
    EXPECT_TRUE(compare(candidate("甲", "abc", 0), candidate("乙", "abd", 0)));
    EXPECT_TRUE(compare(candidate("甲甲", "abd", 0), candidate("乙", "axx", 0)));
    EXPECT_TRUE(compare(candidate("甲甲", "axx", 0), candidate("乙", "xbc", 0)));
    EXPECT_TRUE(compare(candidate("乙", "xxx", 9500), candidate("甲", "abc", 0)));
    EXPECT_TRUE(compare(candidate("乙", "xxx", 9600), candidate("甲", "abc", 9500)));
    // Both older than ten minutes with one head: the text bytes decide.
    EXPECT_TRUE(compare(candidate("乙", "abc", 9300), candidate("甲", "abc", 9300)));
    EXPECT_FALSE(compare(candidate("甲", "abc", 9300), candidate("乙", "abc", 9300)));
}

// An inconsistent comparison makes std::sort undefined, so many near-equal entries are sorted
// here. The fixed seed repeats the same data on every run, and the timestamps spread over 1200
// seconds, twice the ten-minute window.
TEST_F(QueryTest, RandomEntriesSortSafely) {
    start();
    std::mt19937 rng(7);
    // The count must stay equal to the 7 in the rng() index below.
    const char* groups[] = {"a", "ab", "b", "ba", "c", "A", "1"};
    std::string sql;
    for (int i = 0; i < 150; ++i) {
        std::string keys, text;
        const int words = 1 + static_cast<int>(rng() % 4);
        for (int w = 0; w < words; ++w) {
            keys += (w ? " " : "") + std::string(groups[rng() % 7]);
            text += "字";
        }
        text += std::to_string(i);
        keys += " 9";
        sql += "INSERT INTO ChineseSeq (keystroke, text, ime, freq, timestamp) VALUES ('" + keys + " x', '" + text +
               "x', 'ZIROZozeziz-bpmf', " + std::to_string(rng() % 6) + ", " +
               std::to_string(1700000000 - static_cast<int>(rng() % 1200)) + ");";
    }
    ASSERT_TRUE(runSQL(storePath(), sql));
    for (const char* keys : {"ab", "a", "ba9", "A1", "c"}) {
        EXPECT_FALSE(subSeq(keys).empty()) << keys;
        acronym(keys);
    }
}

}  // namespace
