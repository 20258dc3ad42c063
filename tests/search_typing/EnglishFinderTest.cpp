// The English half of the sequence finder: the gappy index, learning, restoring, deleting and the queries.
#include "search_typing/EnglishDB.h"
#include "search_typing/FindSequence.h"
#include "search_typing/GappyTrigram.h"
#include "util/SortByPosition.h"

#include <gtest/gtest.h>

#include <random>

#include "SearchTypingFixture.h"
#include "support/TestSupport.h"

namespace {

using SearchTypingTest::column;
using SearchTypingTest::FixedClock;
using SearchTypingTest::runSQL;
using Strings = std::vector<std::string>;
using Keys = std::set<std::string>;

// For "abc" the pairs are ab and ac but not bc, the pair made of the last two letters. A word of
// two letters keeps its single pair, as "Go!" shows. Letters are lowered and the characters of the
// second argument dropped first, so a and b in "a,b?" become neighbours.
TEST(GappyTrigram, PairsAndTriplesInOrderButNotTheLastPair) {
    EXPECT_EQ(GappyTrigram::getWordGappyTrigramIndex("wxyz", "!,?"),
              (Keys{"wx", "wy", "wz", "wxy", "wxz", "wyz", "xy", "xz", "xyz"}));
    EXPECT_EQ(GappyTrigram::getWordGappyTrigramIndex("Abc", ""), (Keys{"ab", "ac", "abc"}));
    EXPECT_EQ(GappyTrigram::getWordGappyTrigramIndex("Go!", "!,?"), Keys{"go"});
    EXPECT_EQ(GappyTrigram::getWordGappyTrigramIndex("a,b?", "!,?"), Keys{"ab"});
    EXPECT_TRUE(GappyTrigram::getWordGappyTrigramIndex("!?", "!,?").empty());
    EXPECT_TRUE(GappyTrigram::getWordGappyTrigramIndex("a", "").empty());
    EXPECT_TRUE(GappyTrigram::getWordGappyTrigramIndex("", "").empty());
}

// The three numbers are the score, the count in the dictionary and the count of learning, in that
// order. A timestamp of 0 means never used.
SubSeqCandidate ranked(const std::string& text, std::uint16_t freq, std::uint16_t dictFreq, std::uint16_t learned,
                       std::int64_t timestamp = 0, const std::string& userKeys = "") {
    SubSeqCandidate c(text, freq, dictFreq, learned);
    c.timestamp = timestamp;
    c.userKeystroke = userKeys;
    return c;
}

// The record named first must sort before the second. The second often carries the higher counts,
// so a case fails if a weaker rule is asked before the one it is named for.
struct OrderCase {
    const char* name;
    const char* keys;
    SubSeqCandidate first;
    SubSeqCandidate second;
};

class EnglishSubSeqOrder : public testing::TestWithParam<OrderCase> {
protected:
    // The timestamps in the cases count back from this moment, so "10 seconds ago" stays recent
    // whenever the test runs.
    FixedClock clock{1700000000};
};

// Both directions are checked, because a comparison that answers true both ways would also pass
// the first line.
TEST_P(EnglishSubSeqOrder, PutsTheFirstBeforeTheSecond) {
    const FindSequence::CompareByInputSeq before(GetParam().keys);
    EXPECT_TRUE(before(GetParam().first, GetParam().second));
    EXPECT_FALSE(before(GetParam().second, GetParam().first));
}

// The rules are listed from strongest to weakest, each deciding when those before it tie. In
// MoreInTheDictionary both were learned once, so 5 against 4 in the dictionary decides, although
// the scores are 1 against 9. The first case types capitals and still matches "hello", so case is
// ignored there.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EnglishSubSeqOrder,
    testing::Values(
        OrderCase{"ShortKeysAsAPrefix", "HE", ranked("hello", 1, 0, 0), ranked("hotel", 9, 9, 9)},
        OrderCase{"FirstLetterOfTheKeys", "hlpx", ranked("help", 1, 0, 0), ranked("xhlp", 9, 9, 9)},
        OrderCase{"RecentlyUsed", "hlpx", ranked("halp", 1, 0, 0, 1700000000 - 10), ranked("help", 9, 9, 9, 1700000000 - 20)},
        OrderCase{"RecentBeforeNeverUsed", "hlpx", ranked("halp", 1, 0, 0, 1700000000 - 10), ranked("help", 9, 9, 9)},
        OrderCase{"OwnKeysShorterFirst", "hlpx", ranked("helpx", 1, 0, 0, 5, "hlpx"), ranked("helpxx", 9, 9, 9, 5, "hlpx")},
        OrderCase{"LengthOfTheKeys", "hlpx", ranked("hlpx", 1, 0, 0), ranked("helpx", 9, 9, 9)},
        OrderCase{"MoreLearned", "hlpx", ranked("helpa", 1, 0, 2), ranked("helpb", 9, 9, 1)},
        OrderCase{"MoreInTheDictionary", "hlpx", ranked("helpa", 1, 5, 1), ranked("helpb", 9, 4, 1)},
        OrderCase{"HigherScore", "hlpx", ranked("helpa", 5, 5, 1), ranked("helpb", 4, 5, 1)},
        OrderCase{"ShorterText", "hlpx", ranked("helps", 5, 5, 1), ranked("helped", 5, 5, 1)},
        OrderCase{"SmallerText", "hlpx", ranked("helpa", 5, 5, 1), ranked("helpb", 5, 5, 1)}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Random records through the English sub-sequence order: the order is no strict weak ordering, so only a
// position-stable sort keeps the result defined and in bounds.
TEST(EnglishSubSeqOrder, RandomCandidatesSortSafely) {
    FixedClock clock{1700000000};
    static const char* const kTexts[] = {"h", "he", "help", "Help", "hotel", "xhl", "", "hlp", "helpx"};
    // A fixed seed repeats the same sequence of numbers on each run, so a failing round can be
    // reproduced.
    std::mt19937 rng(43);
    for (int round = 0; round < 100; ++round) {
        std::vector<SubSeqCandidate> list;
        const std::size_t size = rng() % 40;
        for (std::size_t i = 0; i < size; ++i) {
            // Few texts and counts below 3 make ties and full duplicates frequent. Ages of up to
            // 1199 seconds, mixed with never used, exercise the recency rule, whose interplay with
            // the other rules is hard on a sort.
            SubSeqCandidate c = ranked(kTexts[rng() % std::size(kTexts)], static_cast<std::uint16_t>(rng() % 3),
                                       static_cast<std::uint16_t>(rng() % 3), static_cast<std::uint16_t>(rng() % 3),
                                       rng() % 3 == 0 ? 0 : 1700000000 - static_cast<std::int64_t>(rng() % 1200),
                                       rng() % 2 ? "hl" : "");
            // The length is set apart from the text, so it can contradict it, such as 5 for the
            // empty text.
            c.setLength(rng() % 6);
            list.push_back(c);
        }
        std::vector<SubSeqCandidate> sorted = list, again = list;
        // The rounds switch between short keys and longer ones in capitals, which the order treats
        // by different rules.
        const FindSequence::CompareByInputSeq order(rng() % 2 ? "hl" : "HLPXY");
        sortByPosition(sorted, order);
        sortByPosition(again, order);
        ASSERT_EQ(sorted.size(), list.size());
        // No particular order is expected, since the comparison does not define a single right
        // one. Two sorts of equal input must agree and lose no element.
        for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].text, again[i].text) << round;
    }
}

class EnglishFinderTest : public ::testing::Test {
protected:
    std::string storePath() const { return dir.file("SearchTypingDataEN.db"); }
    // ASSERT macros return from the function they stand in, so they need a void function; the
    // finder is therefore handed in rather than returned.
    void openStore(FindSequence& f) { ASSERT_EQ(f.setDBFilePath(storePath(), FindSequence::kEnglishUserStore), 0); }
    // Reads the file directly, past the finder, so a check shows what was really stored and not
    // what memory holds. Ordering by id gives the order of insertion.
    Strings rows(const std::string& where) {
        return column(storePath(), "SELECT word FROM ZeltoDict WHERE " + where + " ORDER BY id;");
    }

    ZeltoTest::TempDir dir;
    FixedClock clock{1700000000};
    FindSequence finder;
};

TEST_F(EnglishFinderTest, WithoutAStoreTheStoreStepsFail) {
    // The four calls run while the array is being filled, in the order written, before the loop
    // checks any result. The error read after the loop is thus the one left by restoreCandidates.
    const struct {
        const char* name;
        int result;
    } steps[] = {
        {"appendCachedSentenceEn", finder.appendCachedSentenceEn("Hi there", "hi there")},
        {"appendCandidateToDB", finder.appendCandidateToDB("hello", "hlo", FindSequence::kSubSeqFlag)},
        {"appendCandidates", finder.appendCandidates({"hello"}, "hlo", FindSequence::kSubSeqFlag)},
        {"restoreCandidates", finder.restoreCandidates(FindSequence::kRestoreBoth)},
    };
    for (const auto& step : steps) EXPECT_EQ(step.result, -1) << step.name;
    EXPECT_EQ(finder.lastError(), EnglishUserDB::kNotSetMessage);
    EXPECT_FALSE(finder.deleteWordInEnglishSubseq("hello"));
    EXPECT_FALSE(finder.deleteSentenceInAcronym("Hi there"));
    EXPECT_EQ(finder.lastError(), EnglishUserDB::kNotSetMessage);
    EXPECT_EQ(finder.restoreCachedSentencesEn(), 0);
    // The learning calls returned -1 above, yet "hello" is in memory: a failed store step does not
    // undo the learning.
    EXPECT_EQ(finder.subSeqWords().count("hello"), 1u) << "the learning in memory still works";
    EXPECT_TRUE(finder.appendText("hi there", "Hi there"));
    // One sentence, not two: appendCachedSentenceEn above does not put its text into the queue,
    // while appendText does.
    EXPECT_EQ(finder.englishSentences().size(), 1u);
}

TEST_F(EnglishFinderTest, EmptyInputChangesNothing) {
    openStore(finder);
    // Restoring from the empty store first settles the pending restore, so the check of
    // englishRestoreNeeded below can show that empty input does not ask for a new one.
    ASSERT_EQ(finder.restoreCandidates(FindSequence::kRestoreSubSeq), 0);
    EXPECT_FALSE(finder.appendText("keys", ""));
    EXPECT_TRUE(finder.englishSentences().empty());
    // An empty list gives 0 and not SQLITE_DONE, because no statement was run.
    EXPECT_EQ(finder.appendCandidates({}, "keys", FindSequence::kSubSeqFlag), 0);
    EXPECT_FALSE(finder.englishRestoreNeeded()) << "nothing set";
    EXPECT_TRUE(finder.subSeqWords().empty());
    // The output starts with a marker to show that a query without a result leaves the vector as
    // it was, instead of clearing it.
    std::vector<std::string> out{"untouched"};
    EXPECT_EQ(finder.queryBySubseq("zq", out, ""), 0u);
    EXPECT_EQ(finder.queryByAcronym("ZQ", out, nullptr), 0u);
    EXPECT_EQ(finder.queryByAcronymDict("zq", out, nullptr), 0u);
    EXPECT_EQ(out, Strings{"untouched"});
}

TEST_F(EnglishFinderTest, LearnedWordsAndSentencesSurviveReopeningAndAreFound) {
    openStore(finder);
    // The keys are typed in capitals and stored as "hl".
    EXPECT_EQ(finder.appendCandidates({"helium", "help"}, "HL", FindSequence::kSubSeqFlag), SQLITE_DONE);
    // Learning "help" again raises the count in its row to 2 and replaces its keys "hl" with
    // "hlp"; no second row is made.
    EXPECT_EQ(finder.appendCandidates({"help"}, "hlp", FindSequence::kSubSeqFlag), SQLITE_DONE);
    EXPECT_EQ(finder.appendCandidates({"See you later"}, "syl", 0), SQLITE_DONE);
    EXPECT_EQ(finder.appendCandidates({"See you later"}, "syl", 0), SQLITE_DONE);
    EXPECT_EQ(finder.appendCandidates({"Sure, you look great"}, "sylg", 0), SQLITE_DONE);
    EXPECT_EQ(column(storePath(), "SELECT word || '|' || freq || '|' || userkeystroke FROM ZeltoDict WHERE type = 6 "
                                  "ORDER BY id;"),
              (Strings{"helium|1|hl", "help|2|hlp"}));

    // A second finder on the same file starts with empty memory, so whatever it finds below must
    // have come from the store.
    FindSequence again;
    openStore(again);
    // Two words and two sentences make four: "See you later" was learned twice but is one row.
    EXPECT_EQ(again.restoreCandidates(FindSequence::kRestoreBoth), 4);
    EXPECT_EQ(again.subSeqWords().at("help").freq, 2);
    // The pair "hl" belongs to both words, since gaps are allowed. "help" leads although "helium"
    // was stored first.
    EXPECT_EQ(again.gappyTrigramIndex().at("hl").first, "help\nhelium\n");
    std::vector<std::string> out;
    ASSERT_EQ(again.queryBySubseq("hl", out, ""), 2u);
    EXPECT_EQ(out, (Strings{"help", "helium"})) << "the more often learned first";
    // A successful query replaces the contents of out, so the words found before do not have to be
    // cleared. The longer sentence is cut after the word that the last key matched, which is why
    // "great" is missing.
    ASSERT_EQ(again.queryByAcronym("syl", out, nullptr), 2u);
    EXPECT_EQ(out, (Strings{"See you later", "Sure, you look"}));
    ASSERT_EQ(again.queryByAcronym("SYL", out, nullptr), 2u);
    EXPECT_EQ(out, (Strings{"See you later", "Sure, you look"}));
    ASSERT_EQ(again.queryByAcronym("See You L", out, nullptr), 1u) << "Sure holds no second e";
    EXPECT_EQ(out, Strings{"See You Later"}) << "capitals typed in blank-separated segments re-case the text";
    // This query gives the whole sentence, where queryByAcronym gives the matched stretch.
    ASSERT_EQ(again.queryByAcronymDict("sylg", out, nullptr), 1u);
    EXPECT_EQ(out, Strings{"Sure, you look great"});
    EXPECT_EQ(again.restoreCandidates(FindSequence::kRestoreBoth), 0) << "nothing needed any more";
}

TEST_F(EnglishFinderTest, RecentSentencesAndTheCopyAndPasteRecord) {
    openStore(finder);
    // appendText queues the sentence in memory and also writes it to the store, with lowered
    // keystrokes. The next call writes to the store alone, so this finder does not hold "Store
    // only" in its queue.
    EXPECT_TRUE(finder.appendText("HOW are YOU", "How are you"));
    EXPECT_EQ(finder.appendCachedSentenceEn("Store only", "store only"), SQLITE_DONE);
    EXPECT_EQ(column(storePath(), "SELECT keystroke FROM ZeltoDict WHERE type = 18 ORDER BY id;"),
              (Strings{"how are you", "store only"}));
    // The row is written past the finder, into a table that opening the store has created. It
    // carries punctuation on purpose, to show how the text is split.
    ASSERT_TRUE(runSQL(storePath(), "INSERT INTO CopyAndPaste VALUES ('Copied: New-York, \"Taipei\"', "
                                    "'copied: new-york, \"taipei\"', NULL, 1);"));
    std::vector<std::string> out;
    ASSERT_EQ(finder.queryByAcronym("hay", out, nullptr), 1u);
    EXPECT_EQ(out, Strings{"How are you"});

    FindSequence later;
    openStore(later);
    // The two are the stored sentences; the copied record is loaded by the same call but not
    // counted.
    EXPECT_EQ(later.restoreCachedSentencesEn(), 2);
    // Colon, comma, quotes and blanks separate words, while the hyphen stays inside "New-York".
    // Each word is paired with its lowered form.
    EXPECT_EQ(later.copyAndPasteWords(),
              (std::set<std::pair<std::string, std::string>>{{"Copied", "copied"}, {"New-York", "new-york"},
                                                             {"Taipei", "taipei"}}));
    EXPECT_EQ(later.restoreCachedSentencesEn(), 0) << "loaded once";
    // The copied words take part in the sub-sequence query: t and p occur in order in "taipei".
    ASSERT_EQ(later.queryBySubseq("tp", out, ""), 1u);
    EXPECT_EQ(out, Strings{"Taipei"});
    ASSERT_EQ(later.queryByAcronym("so", out, nullptr), 1u);
    EXPECT_EQ(out, Strings{"Store only"});
}

TEST_F(EnglishFinderTest, CapacityDropsTheOldestSentenceAndItsRow) {
    openStore(finder);
    for (const char* s : {"one a", "two b", "three c", "four d"}) {
        ASSERT_TRUE(finder.appendText(s, s));
        // Each sentence gets a time of its own, so which one is the oldest does not depend on a
        // tie.
        clock.advance(1);
    }
    // Lowering the capacity trims at once, without waiting for the next sentence, and removes the
    // rows of type 18 along with the queue entries.
    EXPECT_TRUE(finder.setCapacity(2));
    ASSERT_EQ(finder.englishSentences().size(), 2u);
    EXPECT_EQ(finder.englishSentences().front().text, "three c");
    EXPECT_EQ(rows("type = 18"), (Strings{"three c", "four d"}));
    // The queue is full with two, so the new sentence pushes out "three c", again from memory and
    // store together.
    ASSERT_TRUE(finder.appendText("five e", "five e"));
    EXPECT_EQ(rows("type = 18"), (Strings{"four d", "five e"}));
    EXPECT_EQ(finder.englishSentences().front().text, "four d");
}

TEST_F(EnglishFinderTest, DeletingASentenceMatchesItExactly) {
    openStore(finder);
    for (const char* s : {"Hello world", "hello world", "Hello world again"}) {
        // Each sentence is put in two places, as a learned one of type 10 and in the queue,
        // because the deletion treats the two differently.
        ASSERT_EQ(finder.appendCandidates({s}, "hw", 0), SQLITE_DONE);
        ASSERT_TRUE(finder.appendText("hw", s));
    }
    // Queued alone, and without a blank inside, so it does not hold "Hello world" as whole words
    // and must survive.
    ASSERT_TRUE(finder.appendText("x", "Helloworld"));
    EXPECT_TRUE(finder.deleteSentenceInAcronym("Hello world"));
    // Among learned sentences the match is exact and minds the case: "Hello world again" stays
    // here, although its queued twin goes.
    EXPECT_EQ(rows("type = 10"), (Strings{"hello world", "Hello world again"}));
    std::vector<std::string> queued;
    for (const auto& s : finder.englishSentences()) queued.push_back(s.text);
    EXPECT_EQ(queued, (Strings{"hello world", "Helloworld"})) << "queued sentences holding it as whole words go";
    EXPECT_EQ(finder.acronymSentences().count("Hello world"), 0u) << "restored at once";

    // No sentence of that text: the retry takes the stored sentences beginning with it.
    EXPECT_TRUE(finder.deleteSentenceInAcronym("Hello world a"));
    EXPECT_EQ(rows("type = 10"), Strings{"hello world"});
    // Neither an equal sentence nor one beginning with this text exists, so the retry fails too
    // and the answer is false.
    EXPECT_FALSE(finder.deleteSentenceInAcronym("Nothing like it"));
}

TEST_F(EnglishFinderTest, DictionaryWordsAreNotDeletedAsLearnedOnes) {
    const std::string dict = dir.file("DictEN.db");
    std::vector<SubSeqCandidate> words{SubSeqCandidate("hello", 40, 0, 0), SubSeqCandidate("help", 30, 0, 0)};
    // The constructor takes no keystroke, so it is filled in here; the reader matches the typed
    // keys against it.
    for (auto& w : words) w.keystroke = w.text;
    ASSERT_TRUE(EnglishDB::createEnglishDB(dict, words, {{"hel", {"hello\nhelp", "hello\nhelp"}}}));
    ASSERT_TRUE(finder.setEnglishSystemDictFilePath(dict));
    EXPECT_TRUE(finder.isWordExistInSystemDB("help"));
    openStore(finder);
    // "ello" is learned under keys it does not even contain. It is there as the tail of "hello", a
    // word of the dictionary, for the deletion below.
    ASSERT_EQ(finder.appendCandidates({"helpx", "help", "ello"}, "hel", FindSequence::kSubSeqFlag), SQLITE_DONE);
    std::vector<std::string> out;
    ASSERT_EQ(finder.queryBySubseq("help", out, ""), 1u) << "learned in memory under the typed keys hel only";
    // Restored, the learned words are filed under their stored keystrokes, the words themselves.
    ASSERT_EQ(finder.restoreCandidates(FindSequence::kRestoreSubSeq), 3);
    ASSERT_EQ(finder.queryBySubseq("help", out, ""), 2u);
    EXPECT_EQ(out, (Strings{"help", "helpx"})) << "learned and in the dictionary first";
    // "help" is learned as well as in the dictionary, and the dictionary wins: the deletion is
    // refused and its learned row stays.
    EXPECT_FALSE(finder.deleteWordInEnglishSubseq("help"));
    EXPECT_EQ(rows("type = 6"), (Strings{"helpx", "help", "ello"})) << "the store is untouched";
    EXPECT_TRUE(finder.deleteWordInEnglishSubseq("ello")) << "a line of its own is needed, not a tail";
    EXPECT_TRUE(finder.deleteWordInEnglishSubseq("helpx"));
    // A deleted word keeps its row, with type 6 changed to 7. The rows come back by id, so "helpx"
    // is first although "ello" was deleted before it.
    EXPECT_EQ(rows("type = 7"), (Strings{"helpx", "ello"}));
    EXPECT_EQ(finder.subSeqWords().count("helpx"), 0u);
    // The row still exists but no longer counts as learned, so a second deletion finds nothing.
    EXPECT_FALSE(finder.deleteWordInEnglishSubseq("helpx"));

    EXPECT_TRUE(finder.unloadEngilshSystemDict(dict));
    EXPECT_FALSE(finder.isWordExistInSystemDB("help"));
    // After unloading, the same file can be added again: the path is not remembered as held.
    EXPECT_TRUE(finder.addEnglishSystemDictFilePath(dict));
    EXPECT_FALSE(finder.preloadChineseDict());
    EXPECT_FALSE(finder.preloadDict(3));
}

TEST_F(EnglishFinderTest, AFullStoreRefusesButMemoryLearns) {
    openStore(finder);
    finder.setLearnDBCapacity(1);
    ASSERT_EQ(finder.appendCandidates({"one"}, "o", FindSequence::kSubSeqFlag), SQLITE_DONE);
    // The row for "one" fills the store. "two" enters memory before the store refuses it, and the
    // refusal ends the call, so "three" is not tried at all.
    EXPECT_EQ(finder.appendCandidates({"two", "three"}, "t", FindSequence::kSubSeqFlag), -1);
    EXPECT_EQ(finder.lastError(), UserDatabase::kStoreFullMessage);
    EXPECT_EQ(finder.subSeqWords().count("two"), 1u);
    EXPECT_EQ(finder.subSeqWords().count("three"), 0u) << "it stops at the first refusal";
    EXPECT_EQ(rows("type = 6"), Strings{"one"});
}

TEST_F(EnglishFinderTest, AStoreOfAnotherVersionIsNotUsed) {
    // The version row has to be in place before the finder first opens the file, since it is
    // checked on opening.
    ASSERT_TRUE(runSQL(storePath(), "CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                                    "INSERT INTO DbInfo VALUES ('kernelversion', '9.0');"));
    EXPECT_EQ(finder.setDBFilePath(storePath(), FindSequence::kEnglishUserStore), -1);
    EXPECT_EQ(finder.englishUserStore(), nullptr);
    EXPECT_EQ(finder.setDBFilePath(storePath(), FindSequence::kEnglishUserStore), -1) << "the same path: same answer";
    DatabaseFactory factory;
    // Repeated calls give the same user database, so callers share one object.
    EXPECT_EQ(factory.getEnglishUserDatabase(), factory.getEnglishUserDatabase());
    EXPECT_NE(factory.getEnglishDictDatabase(), nullptr);
    // Getting the dictionary object does not open a file; it exists but is closed.
    EXPECT_FALSE(factory.getEnglishDictDatabase()->isOpen());
}

}  // namespace
