// The English matching passes: acronym letters and segments, the two acronym passes, the sub-sequence pass,
// the re-casing of a candidate and the converter-based matcher.
#include "search_typing/QueryAlgorithm.h"

#include <gtest/gtest.h>

namespace {

using Match = QueryAlgorithm::Match;
using Strings = std::vector<std::string>;

// The expected letters and the expected segments are kept apart because their numbers can differ:
// "helloWorld" gives two segments but the single letter W.
struct LettersCase {
    const char* name;
    const char* keys;
    const char* letters;
    Strings segments;
};

class AcronymLetters : public testing::TestWithParam<LettersCase> {};

TEST_P(AcronymLetters, LettersAndSegments) {
    // The vector starts with a stale entry, so each case, the empty one included, also shows that
    // the old contents are dropped.
    Strings segments{"left over"};
    EXPECT_EQ(QueryAlgorithm::getFirstLetterOfAcronymString(GetParam().keys, segments), GetParam().letters);
    EXPECT_EQ(segments, GetParam().segments);
}

// Keys with blanks are split there and keep their case. Without blanks, capitals start the
// segments, which are then lowered: "HowAreYou" gives how, are, you. Keys all in lower case give
// one segment per key.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcronymLetters,
    testing::Values(LettersCase{"CapitalsStartWords", "HowAreYou", "HAY", {"how", "are", "you"}},
                    LettersCase{"LowerCaseKeysEachALetter", "hay", "hay", {"h", "a", "y"}},
                    LettersCase{"BlanksSplitKeepingCase", "how Are", "hA", {"how", "Are"}},
                    LettersCase{"RepeatedBlanks", "  see  you ", "sy", {"see", "you"}},
                    LettersCase{"LowerStartThenCapital", "helloWorld", "W", {"hello", "world"}},
                    LettersCase{"OneKey", "h", "h", {"h"}},
                    LettersCase{"Empty", "", "", {}}),
    [](const testing::TestParamInfo<LettersCase>& info) { return std::string(info.param.name); });

TEST(EnglishAcronymPass, FindsLinesWhoseWordsBeginWithTheLetters) {
    // Both strings hold one entry per line in the same order. A match is found in the lower-case
    // keystrokes and reported as the text on the same line, so the line numbers must agree.
    const std::string keys = "how are you\nhave a nice day\nhello all\n";
    const std::string texts = "How are you\nHave a nice day\nHello all\n";
    QueryAlgorithm::AcronymResults whole;
    QueryAlgorithm::TypeToSearchEn(keys, texts, "ha", 33, 0, whole, nullptr);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole["How are you"].second, 1);
    // The span is one less than the number of characters from the first to the last matched word:
    // "How are" has 7, so 6, and "Have a" has 6, so 5.
    EXPECT_EQ(whole["How are you"].first, 6u) << "span of \"how are\"";
    EXPECT_EQ(whole["Have a nice day"].first, 5u);

    std::map<std::string, AcronymCandidate> learned;
    // The entry is filed in lower case, unlike the text "Have a" that is found.
    learned["have a"] = AcronymCandidate("have a", 7, 0);
    QueryAlgorithm::AcronymResults spans;
    // Unlike the pass above, this one gives the stretch from the first to the last matched word
    // instead of the whole line. The second number of each result is its rank, 1 to 3 in match
    // order.
    QueryAlgorithm::acronymMatchedSequencesEN(keys, texts, "ha", 33, 50, 1000, learned, spans, nullptr);
    EXPECT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans["How are"], std::make_pair(1u, std::uint16_t{1}));
    EXPECT_EQ(spans["Have a"].second, 2) << "ranked in match order";
    EXPECT_EQ(spans["Hello all"], std::make_pair(1u, std::uint16_t{3}));

    QueryAlgorithm::AcronymResults narrow;
    // The span limit is lowered from 50 to 6 and is exclusive: "How are" with 6 falls out, "Have
    // a" with 5 stays.
    QueryAlgorithm::acronymMatchedSequencesEN(keys, texts, "ha", 33, 6, 1000, learned, narrow, nullptr);
    EXPECT_EQ(narrow.count("How are"), 0u) << "a span of 6 is not below the limit";
    EXPECT_EQ(narrow.count("Have a"), 1u);

    QueryAlgorithm::AcronymResults one;
    QueryAlgorithm::acronymMatchedSequencesEN(keys, texts, "h", 33, 50, 1000, learned, one, nullptr);
    // Both passes write into the same map, so one check at the end covers the two of them.
    QueryAlgorithm::TypeToSearchEn(keys, texts, "h", 33, 0, one, nullptr);
    EXPECT_TRUE(one.empty()) << "a single letter finds nothing";
    QueryAlgorithm::AcronymResults limited;
    // The fourth argument, here 1, limits the number of results, although three lines match.
    QueryAlgorithm::TypeToSearchEn(keys, texts, "ha", 1, 0, limited, nullptr);
    EXPECT_EQ(limited.size(), 1u);
}

TEST(EnglishAcronymPass, ARepeatedLineCountsAndKeepsItsSmallestSpan) {
    const std::string keys = "big apple\nbig bad apple\nbig apple\n";
    const std::string texts = "Big Apple\nBig bad Apple\nBig Apple\n";
    QueryAlgorithm::AcronymResults whole;
    QueryAlgorithm::TypeToSearchEn(keys, texts, "ba", 33, 0, whole, nullptr);
    // The third line repeats the first, so the count is 2 while the span stays at 8, from B to the
    // final e.
    EXPECT_EQ(whole["Big Apple"], std::make_pair(8u, std::uint16_t{2}));
    QueryAlgorithm::AcronymResults spans;
    QueryAlgorithm::acronymMatchedSequencesEN(keys, texts, "ba", 33, 50, 0, {}, spans, nullptr);
    EXPECT_EQ(spans["Big Apple"].first, 2u) << "one more for the repeat";
    // In "big bad apple" the b can be that of "big" or that of "bad", so this line alone gives two
    // stretches. "Big Apple" is the third.
    EXPECT_EQ(spans.size(), 3u);
    for (const char* text : {"Big Apple", "Big bad Apple", "bad Apple"})
        EXPECT_EQ(spans[text].second, 1) << text << ": nothing was recent, so the rank stays";
}

TEST(EnglishMatching, WideningToWholeWords) {
    const std::string text = "say (hello world) now";
    // The range starts and ends inside words and is changed in place. Afterwards it runs from 5,
    // the h, to 15, the final d itself, so the length is 15 - 5 + 1 = 11. The brackets are left
    // out.
    Match range{6, 12};  // from "ello" to "w"
    EXPECT_EQ(QueryAlgorithm::extendAcronymMatchedString(text, range), "hello world");
    EXPECT_EQ(range.first, 5u);
    EXPECT_EQ(range.end, 15u);
    // The range covers just the e; widening goes on to the end of the word and stops before the
    // full stop.
    Match last{2, 3};
    EXPECT_EQ(QueryAlgorithm::extendAcronymMatchedString("a end.", last), "end");
    // A range that stands for "no match" gives an empty text.
    Match none{QueryAlgorithm::npos, QueryAlgorithm::npos};
    EXPECT_EQ(QueryAlgorithm::extendAcronymMatchedString(text, none), "");
    EXPECT_EQ(QueryAlgorithm::getMachedAcronymLine("one\n  two\n", 1), "two");
    EXPECT_EQ(QueryAlgorithm::getMachedAcronymLine("", 0), "");
    EXPECT_EQ(QueryAlgorithm::getMachedAcronymLine("one\n", 4), "");
}

TEST(EnglishSubSeqPass, KeysInOrderWithLearnedScores) {
    const std::string keys = "hello\nhelp\nhotel\nhelium\n";
    const std::string texts = "Hello\nHelp\nHotel\nHelium\n";
    std::map<std::string, SubSeqCandidate> learned;
    learned["Help"] = SubSeqCandidate("Help", 4, 0, 0);
    std::map<std::string, std::uint32_t> result;
    QueryAlgorithm::subSeqMatchedSequencesEN(keys, texts, "hl", "\t\n", 33, learned, result, nullptr);
    // Each match scores 1, and what was learned is added: "Help" has 4, so 5.
    EXPECT_EQ(result, (std::map<std::string, std::uint32_t>{{"Hello", 1}, {"Help", 5}, {"Hotel", 1}, {"Helium", 1}}));

    std::map<std::string, std::uint32_t> capital;
    // A capital as the last key must match the end of the text, so of the four words just "Hotel"
    // remains.
    QueryAlgorithm::subSeqMatchedSequencesEN(keys, texts, "hL", "\t\n", 33, learned, capital, nullptr);
    EXPECT_EQ(capital, (std::map<std::string, std::uint32_t>{{"Hotel", 1}})) << "only texts ending in l or L";

    std::map<std::string, std::uint32_t> filtered;
    std::vector<std::string> seen;
    QueryAlgorithm::subSeqMatchedSequencesEN(
        keys, texts, "hl", "\t\n", 33, learned, filtered,
        [&](const std::string& typed, const std::string& text, const std::string& keystroke) {
            seen.push_back(typed + "|" + text + "|" + keystroke);
            // Non-zero skips a text here. The converter matcher further down reads its filter the
            // other way round, so a filter cannot be moved from one to the other unchanged.
            return text == "Help" ? 1 : 0;
        });
    EXPECT_EQ(filtered.count("Help"), 0u) << "a filter answering non-zero skips";
    EXPECT_EQ(filtered.size(), 3u);
    EXPECT_EQ(seen.front(), "hl|Hello|hello");

    std::map<std::string, std::uint32_t> limited{{"kept", 9}};
    // The limit counts entries that are in the map already: with "kept" inside, a limit of 2
    // leaves room for one new word.
    QueryAlgorithm::subSeqMatchedSequencesEN(keys, texts, "hl", "\t\n", 2, learned, limited, nullptr);
    EXPECT_EQ(limited.size(), 2u);
    EXPECT_EQ(limited["kept"], 9u);
    std::map<std::string, std::uint32_t> nothing;
    QueryAlgorithm::subSeqMatchedSequencesEN(keys, texts, "zq", "\t\n", 33, learned, nothing, nullptr);
    EXPECT_TRUE(nothing.empty());
}

// The positions are indexes into the candidate, and recased is the candidate afterwards, since it
// is changed in place.
struct CaseCase {
    const char* name;
    const char* candidate;
    const char* keys;
    const char* recased;
    std::vector<std::uint32_t> positions;
};

class SegmentPlacing : public testing::TestWithParam<CaseCase> {};

TEST_P(SegmentPlacing, PlacesAndRecases) {
    std::vector<std::string> segments;
    // The segments come from the real splitter, so how the keys are typed decides the result: "How
    // Are" keeps its capitals, "HowAre" arrives lowered.
    QueryAlgorithm::getFirstLetterOfAcronymString(GetParam().keys, segments);
    std::string candidate = GetParam().candidate;
    EXPECT_EQ(QueryAlgorithm::isCandidateStringContainRightWordAndChangeCandidateCase(candidate, segments),
              GetParam().positions);
    EXPECT_EQ(candidate, GetParam().recased);
}

// A segment has to begin at a word start, and an opening bracket makes one too. For "ap" the p is
// placed at 9, the start of "pie", and not inside "apple". If one segment finds no place, as z in
// "hz", the result is empty, even though h had fitted.
INSTANTIATE_TEST_SUITE_P(
    Candidates, SegmentPlacing,
    testing::Values(CaseCase{"BlankSegmentsKeepTheirCase", "how are you", "How Are", "How Are you", {0, 1, 2, 4, 5, 6}},
                    CaseCase{"GluedCapitalsAreLowered", "how are you", "HowAre", "how are you", {0, 1, 2, 4, 5, 6}},
                    CaseCase{"AfterADelimiter", "say (hi) there", "hi There", "say (hi) There", {5, 6, 9, 10, 11, 12, 13}},
                    CaseCase{"OneSegmentPerLowerCaseKey", "an apple pie", "ap", "an apple pie", {0, 9}},
                    // "Ap" fits "an" only up to its a (made a capital all the same), so it moves on to "apple".
                    CaseCase{"LetterInALaterWordPlacesAgain", "an apple pie", "Ap Pie", "An Apple Pie", {3, 4, 9, 10, 11}},
                    CaseCase{"NoWordStart", "apple", "pl", "apple", {}},
                    CaseCase{"MissingLetter", "how are", "hz", "how are", {}}),
    [](const testing::TestParamInfo<CaseCase>& info) { return std::string(info.param.name); });

// Each typed letter stands for itself only.
class LetterConverter : public IConverter {
public:
    // Gives one token list per segment, in the same order, with one token for each character.
    std::vector<ToSearchTokenList> convertSegments(const std::vector<std::string>& segments) override {
        std::vector<ToSearchTokenList> lists;
        for (const std::string& s : segments) {
            ToSearchTokenList tokens;
            for (char c : s) tokens.emplace_back(std::string(1, c));
            lists.push_back(tokens);
        }
        return lists;
    }
};

// The fields left alone, such as the highlights and the span, keep their default values.
TypeToSearchCandidate converterCandidate(const std::string& text, const std::string& keystroke) {
    TypeToSearchCandidate c;
    c.mText = text;
    c.mKeystroke = keystroke;
    return c;
}

TEST(ConverterMatcher, FindsCandidatesWhoseWordsBeginWithTheTypedLetters) {
    // The second candidate holds both letters but in a single word, so m starts no word of its own
    // and it is not found. The last one has the right word starts but too many words in between.
    const std::vector<TypeToSearchCandidate> candidates{
        converterCandidate("Good morning Taipei", "good morning taipei"),
        converterCandidate("gm", "gm"),
        converterCandidate("go moon", "go moon"),
        converterCandidate("green one two three four mile", "green one two three four mile"),
    };
    LetterConverter converter;
    std::map<std::string, TypeToSearchCandidate> result;
    QueryAlgorithm::NewTypeToSearchEn("gm", candidates, 0, 33, result, converter, nullptr);
    ASSERT_EQ(result.size(), 2u);
    // Text and keystroke differ in case here, so the highlights are word numbers, 0 and 1. In "go
    // moon" the two are equal, and the highlights are character positions: g at 0, m at 3, which
    // also gives the span 3 - 0 = 3.
    EXPECT_EQ(result["Good morning Taipei"].mHighlights, (std::set<std::int32_t>{0, 1})) << "word numbers";
    EXPECT_EQ(result["go moon"].mHighlights, (std::set<std::int32_t>{0, 3})) << "positions when text is keystroke";
    EXPECT_EQ(result["go moon"].mSpan, 3);
    EXPECT_EQ(result.count("green one two three four mile"), 0u) << "four words passed over are too many for two";

    std::map<std::string, TypeToSearchCandidate> filtered;
    QueryAlgorithm::NewTypeToSearchEn("gm", candidates, 0, 33, filtered, converter,
                                      [](const std::string&, const std::string& text, const std::string&) {
                                          // Non-zero keeps a candidate, so "go moon" is the one
                                          // that stays.
                                          return text == "go moon" ? 1 : 0;
                                      });
    EXPECT_EQ(filtered.size(), 1u) << "a filter answering 0 skips";
    std::map<std::string, TypeToSearchCandidate> single;
    QueryAlgorithm::NewTypeToSearchEn("g", candidates, 0, 33, single, converter, nullptr);
    EXPECT_TRUE(single.empty());
}

TEST(ConverterMatcher, WordStartsAndJoinedWords) {
    EXPECT_EQ(QueryAlgorithm::findNextWhiteSpacePos("ab cd", 0, false, " "), 2);
    // In a run of blanks the last one is given, so the next word begins at the following position:
    // the blanks are at 2, 3 and 4, the answer is 4.
    EXPECT_EQ(QueryAlgorithm::findNextWhiteSpacePos("ab   cd", 0, false, " "), 4);
    EXPECT_EQ(QueryAlgorithm::findNextWhiteSpacePos("ab", 0, false, " "), -1);
    // With the flag set, a backtick joins its word to the next one, so the blank at 3 is passed
    // over and the one at 6 found. Where no other blank follows, the answer is -1.
    EXPECT_EQ(QueryAlgorithm::findNextWhiteSpacePos("ab` cd ef", 0, true, " "), 6);
    EXPECT_EQ(QueryAlgorithm::findNextWhiteSpacePos("ab` cd", 0, true, " "), -1);
    const TypeToSearchCandidate joined = converterCandidate("x", "new` york city");
    // "new` york" counts as one word, so position 10, the c of "city", lies in word 1 and not in
    // word 2.
    EXPECT_EQ(QueryAlgorithm::matchNonEqualWordKeystrokeHighlight(joined, {0, 10}, " "), (std::set<std::int32_t>{0, 1}));
}

}  // namespace
