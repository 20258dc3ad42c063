// Tests of the matching operations over small line lists.
#include "search_typing/LineList.h"
#include "search_typing/QueryAlgorithm.h"
#include "search_typing/SearchTypingLog.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Match = QueryAlgorithm::Match;
// In a Match, npos as first means that nothing was found; npos as end alone means that the match
// began but did not complete.
constexpr std::size_t none = QueryAlgorithm::npos;

Match acronymAt(const std::string& keys, const std::string& list, std::size_t start = 0) {
    return QueryAlgorithm::fuzzyMatchAcronym(keys, list, start, QueryAlgorithm::kFirstAcronymSeparators);
}

// With two keys, the second may start at most three groups after the first. In "a x y b" it is the
// third group on, at offset 6; in the next list it is the fourth, so first is kept and end stays
// none. With three keys the same distance to "b" is allowed, and "c" is reached at 16.
TEST(FuzzyMatchAcronymTest, SecondKeyWithinThreeGroups) {
    //                    0 2 4 6 8
    const std::string two = "a x y b\n";
    Match m = acronymAt("ab", two);
    EXPECT_EQ(m.first, 0u);
    EXPECT_EQ(m.end, 6u);
    const std::string three = "a x y z b\n";
    m = acronymAt("ab", three);
    EXPECT_EQ(m.first, 0u);
    EXPECT_EQ(m.end, none);
    // More keys may spread further.
    m = acronymAt("abc", "a x y z b q r s c\n");
    EXPECT_EQ(m.end, 16u);
}

TEST(FuzzyMatchAcronymTest, LineBreakRestartsTheMatch) {
    EXPECT_EQ(acronymAt("ab", "x a\nb y\n").first, none);
    const Match m = acronymAt("ab", "x a\na b\n");
    EXPECT_EQ(m.first, 4u);
    EXPECT_EQ(m.end, 6u);
    EXPECT_EQ(acronymAt("AB", "a b\n").end, 2u);  // case-blind
    // A single key is not enough for an acronym match.
    EXPECT_EQ(acronymAt("a", "a b\n").first, none);
    EXPECT_EQ(acronymAt("ab", "").first, none);
}

// Offsets are bytes, and end is the position of the last matched key, not one past it: b, d and f
// lie at 1, 4 and 6.
TEST(FuzzyMatchTest, KeysInOrderWithinOneLine) {
    const std::string list = "abc def\nxyz\n";
    Match m = QueryAlgorithm::fuzzyMatch("bdf", list, QueryAlgorithm::kLineSeparators, false, 0);
    EXPECT_EQ(m.first, 1u);
    EXPECT_EQ(m.end, 6u);
    // The last key only on the next line: the separator, no end.
    m = QueryAlgorithm::fuzzyMatch("bx", list, QueryAlgorithm::kLineSeparators, false, 0);
    EXPECT_EQ(m.first, 7u);
    EXPECT_EQ(m.end, none);
    // A key missing altogether.
    m = QueryAlgorithm::fuzzyMatch("bq", list, QueryAlgorithm::kLineSeparators, false, 0);
    EXPECT_EQ(m.first, 1u);
    EXPECT_EQ(m.end, none);
    EXPECT_EQ(QueryAlgorithm::fuzzyMatch("q", list, QueryAlgorithm::kLineSeparators, false, 0).first, none);
    EXPECT_EQ(QueryAlgorithm::fuzzyMatch("Y", list, QueryAlgorithm::kLineSeparators, false, 8).end, 9u);
    // Keys are lowered before comparing, but the list only when the flag is set. "Y" therefore
    // finds "y" above and misses "XYZ" here.
    EXPECT_EQ(QueryAlgorithm::fuzzyMatch("Y", "XYZ\n", QueryAlgorithm::kLineSeparators, false, 0).first, none);
    EXPECT_EQ(QueryAlgorithm::fuzzyMatch("y", "XYZ\n", QueryAlgorithm::kLineSeparators, true, 0).end, 1u);
}

// Offset 4 is the "d" of "cd". The start always moves back to the group's first byte, 3. With true
// the end stops at the end of the group, 4; with false it runs to the end of the line, 7.
TEST(ExtendTest, WholeGroupsOrTheRestOfTheLine) {
    const std::string list = "ab cd ef\ngh\n";
    Match m{4, 4};
    QueryAlgorithm::extendMatchedStringChinese(list, m, true);
    EXPECT_EQ(m.first, 3u);
    EXPECT_EQ(m.end, 4u);
    m = Match{4, 4};
    QueryAlgorithm::extendMatchedStringChinese(list, m, false);
    EXPECT_EQ(m.first, 3u);
    EXPECT_EQ(m.end, 7u);
    m = Match{10, 10};  // the last space lies on an earlier line
    QueryAlgorithm::extendMatchedStringChinese(list, m, true);
    EXPECT_EQ(m.first, 9u);
    EXPECT_EQ(m.end, 10u);
}

TEST(LineListTest, RunsOfLineFeedsEndOneLine) {
    const std::string list = "\n one\n\ntwo\nthree\n";
    EXPECT_EQ(LineList::lineIndexAt(list, 2), 0u);
    EXPECT_EQ(LineList::lineIndexAt(list, 7), 1u);
    EXPECT_EQ(LineList::lineIndexAt(list, 12), 2u);
    EXPECT_EQ(LineList::lineAt(list, 1), "two");
    EXPECT_EQ(LineList::lineAt(list, 3), "");
    EXPECT_EQ(LineList::split(list), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(QueryAlgorithm::GetMatchedText("a\nb c\n", "甲\n乙丙\n", Match{4, 4}), "乙丙");
}

// The range is half open and counts words, so 1 to 3 takes the second and third. Blanks inside the
// range are kept, and an end past the last word stops at the last.
TEST(PhraseOfWordsTest, WordRule) {
    EXPECT_EQ(QueryAlgorithm::phraseOfWords("事半功倍", 1, 3), "半功");
    EXPECT_EQ(QueryAlgorithm::phraseOfWords("我用 iPad 打字", 1, 3), "用 iPad");
    EXPECT_EQ(QueryAlgorithm::phraseOfWords("iPad好用", 0, 2), "iPad好");
    EXPECT_EQ(QueryAlgorithm::phraseOfWords("12好", 1, 3), "2好");
    EXPECT_EQ(QueryAlgorithm::phraseOfWords("事半", 1, 9), "半");
}


}  // namespace

namespace {

// Lists read from a damaged store may hold anything: blanks of every kind, broken UTF-8, empty lines.
std::string randomList(std::mt19937& rng, std::size_t lines) {
    // The broken pieces are the first two bytes of a three-byte character and a byte that never
    // occurs in UTF-8. The 18 in the loop below must equal the number of pieces.
    static const char* const pieces[] = {"a", "b", "A", "1", " ", "  ", "\t", "\r", "\n", "\"", "(", "-", "事",
                                         "\xE4\xB8", "\xFF", "ab", "g4", "1j4"};
    std::string list;
    for (std::size_t l = 0; l < lines; ++l) {
        const std::size_t n = rng() % 8;
        for (std::size_t i = 0; i < n; ++i) list += pieces[rng() % 18];
        list += '\n';
    }
    return list;
}

TEST(QueryAlgorithmFuzzTest, DamagedListsAreSafe) {
    SearchTypingLog::toNothing();  // thousands of diagnostic lines
    // A fixed seed and plain remainders, not library distributions, give the same lists on each
    // platform, so a failure can be repeated.
    std::mt19937 rng(21);
    const ChineseCandidatesByText known;
    std::size_t found = 0;
    for (int round = 0; round < 2000; ++round) {
        // The two lists get their line counts independently, so a matching key line may have no
        // text line beside it.
        const std::string keys = randomList(rng, 1 + rng() % 6), texts = randomList(rng, 1 + rng() % 6);
        std::string typed;
        for (std::size_t i = 0, n = 1 + rng() % 5; i < n; ++i) typed += "ab1gA\"-"[rng() % 7];
        std::map<std::string, ChineseCandidate> out;
        QueryAlgorithm::acronymMatchedSequencesCH(keys, texts, typed, 33, rng() % 30, "ime", known, out);
        found += out.size();
        for (const auto& entry : out) EXPECT_LE(entry.first.size(), texts.size());
        QueryAlgorithm::subSeqMatchedSequencesCH(keys, texts, typed, 33, "ime", out);
        found += out.size();
        // The second search adds to the same map, so this covers the results of both: each must
        // occur literally in the texts, never be assembled from separate parts.
        for (const auto& entry : out) EXPECT_NE(texts.find(entry.first), std::string::npos);
    }
    // The log setting outlives this test, so it is put back for the tests that follow.
    SearchTypingLog::toStandardError();
    EXPECT_GT(found, 100u);  // the damage still leaves lines that match
}

}  // namespace
