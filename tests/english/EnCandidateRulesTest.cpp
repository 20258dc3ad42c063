// The English sub-sequence mode's text rules: query texts, punctuation and capitals carried over to candidates,
// and the post-processing of candidate lists for display.
#include "english/EnCandidateRules.h"

#include <gtest/gtest.h>

#include "SubSeqDictFixture.h"
#include "english/ZtCorpusDBHelper.h"
#include "support/TestSupport.h"

namespace {

using Rules = EnCandidateRules;

// Exercises the text rules of EnCandidateRules one at a time on hand-made candidates; a dictionary
// comes in only for the hiding tests, whose fixture opens a small one. The helper candidate builds
// the input, while words and positions turn a result back into plain vectors that gtest can
// compare and print. Many tests walk a table of cases and print the case's text on failure, so a
// failing row can be found. Many of the rules edit their argument in place, which is why the loops
// build a fresh string or list for each case.
ZtCandidateInfo candidate(const std::string& word, const std::string& matched = "",
                          std::initializer_list<std::uint64_t> highlights = {}, std::uint32_t type = kZtTypeWord,
                          int source = 0) {
    // The keystroke starts out equal to the word. A test that needs the two to differ sets
    // mKeystroke afterwards, as the conversion test does with hello under Hello.
    ZtCandidateInfo c;
    c.mWord = word;
    c.mKeystroke = word;
    c.mMatchCode = matched;
    c.mType = type;
    c.mAuxValue = source;
    // Positions are handed over one by one in the order given, so a test can also pass an unsorted
    // list such as 2, 0, 1.
    for (std::uint64_t h : highlights) c.mHighlight.push_back(h);
    return c;
}

// The copy stops at mCount, since only that many entries of the position array are in use.
std::vector<std::uint64_t> positions(const ZtCandidateInfo& c) {
    return std::vector<std::uint64_t>(c.mHighlight.mPositions, c.mHighlight.mPositions + c.mHighlight.mCount);
}

// The order of the list is kept, so comparing the result checks ranking and merging as well as
// membership.
std::vector<std::string> words(const std::vector<ZtCandidateInfo>& list) {
    std::vector<std::string> out;
    for (const ZtCandidateInfo& c : list) out.push_back(c.mWord);
    return out;
}

TEST(EnCandidateRules, RemovePunctuationFindsTheLastWordCore) {
    struct Case { const char* text; int start; const char* core; };
    // The return value is the index at which the last core begins. In "i love (you" the
    // parenthesis stands at 7, so the core you starts at 8; in "hello wor." the final dot is
    // dropped and wor starts at 6. An apostrophe splits here too: "don't!!" gives t at 4. A final
    // blank is not a mark, so "end " answers 4, its own length, with an empty core.
    for (const Case& c : {Case{"hello", 0, "hello"}, Case{"hello wor.", 6, "wor"}, Case{"i love (you", 8, "you"},
                          Case{"don't!!", 4, "t"}, Case{"end ", 4, ""}, Case{"!?.", -1, "unchanged"},
                          Case{"", -1, "unchanged"}, Case{"caf\xC3\xA9", 0, "caf\xC3\xA9"}}) {
        // The starting value shows when the rule leaves its output alone: for an empty text or one
        // made of marks only it answers -1 and core stays as it was, whereas "end " really does
        // empty it.
        std::string core = "unchanged";
        EXPECT_EQ(Rules::removePunctuation(core, c.text), c.start) << c.text;
        EXPECT_EQ(core, c.core) << c.text;
    }
}

TEST(EnCandidateRules, FindLastOfPunctSkipsSlashesAndTheLastNCharacters) {
    struct Case { const char* text; int n; int at; };
    // The second number is how many characters at the end are left out of the search. "(hel)"
    // gives 4 with n = 0, but with n = 1 the closing mark is out of reach and the opening one at 0
    // is found. In "a.b/" the slash is passed over and the dot at 1 answers. The byte 0xE9 must
    // not count as punctuation, although it is negative where char is signed.
    for (const Case& c : {Case{"hello.wor", 0, 5}, Case{"(hel)", 0, 4}, Case{"(hel)", 1, 0}, Case{"a/b", 0, -1},
                          Case{"a.b/", 0, 1}, Case{"abc", 0, -1}, Case{"!", 1, -1}, Case{"", 0, -1},
                          Case{"x\xE9y", 0, -1}})
        EXPECT_EQ(Rules::find_last_of_punct(c.text, c.n), c.at) << c.text << " n=" << c.n;
}

TEST(EnCandidateRules, CapitalAcronymsAndTheAtSign) {
    struct Case { const char* text; bool plain; bool withRest; const char* rest; };
    // NBA and NewYork begin with a capital and hold another one, while Hello has only the first
    // and colouR only the last, so both fail. The form with a rest also accepts a text behind an
    // opening mark or an at sign: "(@x" leaves x, and "@" alone answers true with an empty rest.
    // The accented capital before T is made of two bytes outside ASCII and does not count as a
    // capital.
    for (const Case& c : {Case{"NBA", true, true, "NBA"}, Case{"NewYork", true, true, "NewYork"},
                          Case{"Hello", false, false, "Hello"}, Case{"colouR", false, false, "colouR"},
                          Case{"@hello", false, true, "hello"}, Case{"(@x", false, true, "x"},
                          Case{"(NBA", false, true, "NBA"}, Case{"@", false, true, ""}, Case{"", false, false, ""},
                          Case{"\xC3\x89T", false, false, "\xC3\x89T"}}) {
        EXPECT_EQ(Rules::isCapitalAcronym(c.text), c.plain) << c.text;
        // The rest is written even when the answer is false: it starts as x here, and Hello or the
        // empty text has to replace it.
        std::string rest = "x";
        EXPECT_EQ(Rules::isCapitalAcronym(c.text, rest), c.withRest) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(EnCandidateRules, TokensAreCountedAndDroppedFromTheFront) {
    // An empty text still counts as one token, and two blanks in a row separate tokens just as one
    // does, so "in the  wor" has three and not four.
    EXPECT_EQ(Rules::getTokenSize(""), 1);
    EXPECT_EQ(Rules::getTokenSize("hello"), 1);
    EXPECT_EQ(Rules::getTokenSize("in the  wor"), 3);
    struct Case { const char* text; int n; const char* after; };
    // Tokens are dropped only while at least one would remain. From three tokens, n = 2 leaves
    // wor, but n = 3 leaves the whole text as it was, and so does n = 1 on the single token a.
    for (const Case& c : {Case{"in the wor", 1, "the wor"}, Case{"in the wor", 2, "wor"},
                          Case{"in the wor", 3, "in the wor"}, Case{"in the wor", 0, "in the wor"},
                          Case{"a", 1, "a"}}) {
        std::string text = c.text;
        Rules::removeToken(text, c.n);
        EXPECT_EQ(text, c.after) << c.text << " n=" << c.n;
    }
}

TEST(EnCandidateRules, CapitalQueriesByEnglishMode) {
    struct Case { const char* rest; int mode; bool at; const char* query; };
    // In mode 0 a blank goes in before each further capital, so NBA becomes "n b a" and NewYork
    // becomes "new york". A text from behind an at sign stays whole in mode 0 and is spelled out
    // letter by letter in mode 3. Mode 2 spells out the letters whatever their case and drops the
    // marks, so "N.B-a" gives "n b a" and ".." gives nothing.
    for (const Case& c : {Case{"NBA", 0, false, "n b a"}, Case{"NewYork", 0, false, "new york"},
                          Case{"hello", 0, true, "hello"}, Case{"hello", 3, true, "h e l l o"},
                          Case{"NewYork", 3, false, "new york"}, Case{"N.B-a", 2, false, "n b a"},
                          Case{"..", 2, false, ""}, Case{"", 0, false, ""}})
        EXPECT_EQ(Rules::capitalQuery(c.rest, c.mode, c.at), c.query) << c.rest << " mode " << c.mode;
}

TEST(EnCandidateRules, PhraseTextsLosePunctuationOnlyWhereItTouchesAWord) {
    struct Case { const char* text; const char* query; const char* prefix; const char* suffix; bool wrapped; };
    // Marks leave the query only at an end where a word touches them. In "( in the wor)" the blank
    // keeps the opening mark in the query, yet the prefix still reports it. With "( in the )"
    // neither end is cut and the answer is false, although prefix and suffix are both filled. A
    // filled prefix therefore does not prove that the text was shortened.
    for (const Case& c : {Case{"(in the wor)", "in the wor", "(", ")", true},
                          Case{"in the wor!!", "in the wor", "", "!!", true},
                          Case{"( in the wor)", "( in the wor", "(", ")", true},
                          Case{"in the ", "in the ", "", "", false}, Case{"(in the )", "in the )", "(", ")", true},
                          Case{"( in the )", "( in the )", "(", ")", false},
                          Case{"in the", "in the", "", "", false}}) {
        // The question marks make sure that both outputs are written, also when there is nothing
        // to report and they must come back empty.
        std::string text = c.text, prefix = "?", suffix = "?";
        EXPECT_EQ(Rules::trimPhraseText(text, prefix, suffix), c.wrapped) << c.text;
        EXPECT_EQ(text, c.query) << c.text;
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_EQ(suffix, c.suffix) << c.text;
    }
}

TEST(EnCandidateRules, MatchCodesOfPhrasesKeepTheirTokenCount) {
    // The old code "the wor" has two tokens, so the phrase receives the last two tokens of the
    // typed text.
    ZtCandidateInfo phrase = candidate("the world", "the wor", {}, kZtTypePhrase);
    Rules::updateMatchCode(phrase, "in the wor");
    EXPECT_EQ(phrase.mMatchCode, "the wor");
    // Four tokens are more than the three that were typed, so the whole text is taken instead of
    // running past its front.
    ZtCandidateInfo longer = candidate("in the world", "x y z w", {}, kZtTypePhrase);
    Rules::updateMatchCode(longer, "in the wor");
    EXPECT_EQ(longer.mMatchCode, "in the wor");
    // Without the phrase type the token count plays no part, and the code w gives way to the whole
    // text.
    ZtCandidateInfo word = candidate("world", "w");
    Rules::updateMatchCode(word, "in the wor");
    EXPECT_EQ(word.mMatchCode, "in the wor");
}

TEST(EnCandidateRules, TypedCapitalsReachTheWordAtTheirHighlights) {
    // Blanks in the match code use up no highlight, so N, Y and T pair with the positions 0, 4 and
    // 9 and not with the first, third and fifth.
    ZtCandidateInfo c = candidate("new york times", "N Y T", {0, 4, 9});
    Rules::updateDisaplyUpperCase(c);
    EXPECT_EQ(c.mWord, "New York Times");

    ZtCandidateInfo partial = candidate("hello", "hEllo", {0, 1});  // the third typed letter has no position
    Rules::updateDisaplyUpperCase(partial);
    EXPECT_EQ(partial.mWord, "hEllo");
    // Position 7 lies behind the end of a word of two letters. The capital B that belongs to it
    // has to be skipped, not written outside the string.
    ZtCandidateInfo outside = candidate("ab", "AB", {0, 7});
    Rules::updateDisaplyUpperCase(outside);
    EXPECT_EQ(outside.mWord, "Ab");

    ZtCandidateInfo first = candidate("(hello)", " (Hel", {1, 2});
    Rules::updateWordFirstCharToUpperCase(first);
    EXPECT_EQ(first.mWord, "(hello)") << "the first typed character is '(', not a capital";
    // The leading blank of the match code is skipped, so H counts as the first typed character and
    // raises the letter at the first highlight.
    ZtCandidateInfo capital = candidate("hello", " Hel", {0, 1, 2});
    Rules::updateWordFirstCharToUpperCase(capital);
    EXPECT_EQ(capital.mWord, "Hello");
    ZtCandidateInfo ownCase = candidate("iPhone", "Iph", {0, 1}, kZtTypeNoCapital);
    Rules::updateWordFirstCharToUpperCase(ownCase);
    EXPECT_EQ(ownCase.mWord, "iPhone");
    // Without highlights there is no place for the capital to go, so the word stays in small
    // letters even though H was typed.
    ZtCandidateInfo none = candidate("hello", "Hel");
    Rules::updateWordFirstCharToUpperCase(none);
    EXPECT_EQ(none.mWord, "hello");
}

TEST(EnCandidateRules, WrappingMovesHighlightsAndNeverPassesSixtyFour) {
    // The two marks in front take the positions 0 and 1, the phrase's own 0, 3, 7, 8, 9 move up by
    // two to 2, 5, 9, 10, 11, and the closing mark is the last of 15 characters, at 14.
    ZtCandidateInfo phrase = candidate("in the world", "in the wor", {0, 3, 7, 8, 9});
    Rules::wrapPhraseCandidate(phrase, "((", ")");
    EXPECT_EQ(phrase.mWord, "((in the world)");
    EXPECT_EQ(phrase.mMatchCode, "((in the wor)");
    EXPECT_EQ(positions(phrase), (std::vector<std::uint64_t>{0, 1, 2, 5, 9, 10, 11, 14}));

    // The head "hello." is six characters long and is highlighted whole as 0 to 5, which moves the
    // core's positions to 6, 7 and 8.
    ZtCandidateInfo core = candidate("world", "wor", {0, 1, 2});
    Rules::wrapCoreCandidate(core, "hello.", "wor", "");
    EXPECT_EQ(core.mWord, "hello.world");
    EXPECT_EQ(core.mMatchCode, "hello.wor");
    EXPECT_EQ(positions(core), (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The closing mark is highlighted where it stands in the finished word, at 6 behind hello, and
    // not at 4 where it stands in the typed "(hel)".
    ZtCandidateInfo paren = candidate("hello", "hel", {0, 1, 2});
    Rules::wrapCoreCandidate(paren, "(", "hel", ")");
    EXPECT_EQ(paren.mWord, "(hello)");
    EXPECT_EQ(paren.mMatchCode, "(hel)");
    EXPECT_EQ(positions(paren), (std::vector<std::uint64_t>{0, 1, 2, 3, 6}));

    // Long affixes: the phrase prefix goes in while there is room, the head only as a whole block.
    const std::string prefix(70, '('), suffix(70, ')');
    // Three of the 64 places belong to the phrase's own positions, which leaves 61 for the prefix,
    // 0 to 60. The own positions follow, moved by the full prefix length of 70, and nothing is
    // left for the suffix.
    ZtCandidateInfo full = candidate("in the world", "in the wor", {0, 3, 7});
    Rules::wrapPhraseCandidate(full, prefix, suffix);
    ASSERT_EQ(full.mHighlight.mCount, ZudoveDudava::HighlightArray::kCapacity);
    EXPECT_EQ(full.mHighlight.mPositions[0], 0u);
    EXPECT_EQ(full.mHighlight.mPositions[60], 60u);
    EXPECT_EQ(full.mHighlight.mPositions[61], 70u);  // the word's own positions, moved, are kept
    // A head of 62 and three own positions would make 65, so the head gets no highlights at all.
    // The own positions still move by 62, and the closing mark finds room at 62 + 5 = 67.
    ZtCandidateInfo head = candidate("world", "wor", {0, 1, 2});
    Rules::wrapCoreCandidate(head, std::string(62, '.'), "wor", ")");
    EXPECT_EQ(positions(head), (std::vector<std::uint64_t>{62, 63, 64, 67}));
    // The limit itself is allowed: 61 for the head and three for the core fill the 64 places
    // exactly.
    ZtCandidateInfo fits = candidate("world", "wor", {0, 1, 2});
    Rules::wrapCoreCandidate(fits, std::string(61, '.'), "wor", "");
    EXPECT_EQ(fits.mHighlight.mCount, 64u);
}

TEST(EnCandidateRules, AFinalCapitalPinsTheEnding) {
    // The typed R is compared without regard to case, so colour and colourer stay while the words
    // ending in s and d go.
    std::vector<ZtCandidateInfo> list{candidate("colour"), candidate("colours"), candidate("coloured"),
                                      candidate("colourer")};
    Rules::keepFinalCapital(list, "colouR");
    EXPECT_EQ(words(list), (std::vector<std::string>{"colour", "colourer"}));
    // In a text of capitals only, the last one is no special sign, so nbc stays although it does
    // not end in a.
    std::vector<ZtCandidateInfo> acronym{candidate("nba"), candidate("nbc")};
    Rules::keepFinalCapital(acronym, "NBA");
    EXPECT_EQ(acronym.size(), 2u);
    std::vector<ZtCandidateInfo> lower{candidate("colours")};
    Rules::keepFinalCapital(lower, "colour");
    EXPECT_EQ(lower.size(), 1u);
}

TEST(EnCandidateRules, ALoneCapitalKeepsTheWordThatIsThatLetterFirst) {
    struct Case { const char* typed; std::vector<std::string> list, kept; };
    for (const Case& c : {Case{"I", {"Illuminati", "I", "India"}, {"I", "Illuminati"}},
                          Case{"A", {"Adana", "Accra", "A", "Abuja"}, {"A", "Adana", "Accra", "Abuja"}},
                          Case{"A", {"Adana", "a"}, {"a", "Adana"}},
                          Case{"B", {"Bob", "Bible", "b"}, {"b", "Bob"}},
                          Case{"boB", {"Bob", "B", "bob"}, {"Bob", "bob"}}}) {
        std::vector<ZtCandidateInfo> list;
        for (const std::string& w : c.list) list.push_back(candidate(w));
        Rules::keepFinalCapital(list, c.typed);
        EXPECT_EQ(words(list), c.kept) << c.typed;
    }
}

TEST(EnCandidateRules, SideListsMergeByAlternation) {
    struct Case { std::vector<std::string> list, side, merged; };
    // The side list opens the result, then the two take turns. When one runs out, the rest of the
    // other follows in its own order, as b and c do in the first case and Y and Z in the second.
    // An empty side leaves the list alone.
    for (const Case& c : {Case{{"a", "b", "c"}, {"X", "Y"}, {"X", "a", "Y", "b", "c"}},
                          Case{{"a"}, {"X", "Y", "Z"}, {"X", "a", "Y", "Z"}}, Case{{}, {"X"}, {"X"}},
                          Case{{"a"}, {}, {"a"}}}) {
        std::vector<ZtCandidateInfo> list, side;
        for (const std::string& w : c.list) list.push_back(candidate(w));
        for (const std::string& w : c.side) side.push_back(candidate(w));
        Rules::mergeByAlternation(list, side);
        EXPECT_EQ(words(list), c.merged);
    }
}

TEST(EnCandidateRules, TypedWordsLeaveThePhraseAndEqualNeighboursMerge) {
    // The first row's match code has its last blank at 6, so seven characters leave both the code
    // and the phrase. The highlights in front of that point vanish, and 7 and 8 become 0 and 1.
    std::vector<ZtCandidateInfo> list{candidate("i love you", "i love yo", {0, 2, 3, 4, 5, 7, 8}),
                                      candidate("hello", "hel", {0, 1, 2}, kZtTypeWord),
                                      candidate("hello", "hel", {0, 1, 2}, kZtTypeUserRow),
                                      candidate("help", "hel", {}, kZtTypeWord),
                                      candidate("hello", "hel", {}, kZtTypeNGram),
                                      candidate("in the", "", {}, kZtTypePhrase),
                                      candidate(" the", " th", {1, 2})};
    Rules::removeMatchHeaderPhrase(list);
    // Seven rows become six, since the two hello rows that stand side by side are joined. The
    // phrase with an empty match code has no typed words to lose.
    ASSERT_EQ(words(list), (std::vector<std::string>{"you", "hello", "help", "hello", "in the", " the"}));
    EXPECT_EQ(list[0].mMatchCode, "yo");
    EXPECT_EQ(positions(list[0]), (std::vector<std::uint64_t>{0, 1}));
    // The joined row carries the type bits of both, so the fact that a user row was among them is
    // not lost.
    EXPECT_EQ(list[1].mType, kZtTypeWord | kZtTypeUserRow);
    EXPECT_EQ(list[3].mType, kZtTypeNGram) << "only neighbours merge";
    EXPECT_EQ(list[5].mMatchCode, " th") << "a space at index 0 removes nothing";
}

TEST(EnCandidateRules, HighlightPositionsOfTypedKeys) {
    struct Case { const char* display; const char* keys; std::set<std::size_t> expected; };
    // Keys are matched from left to right without regard to case; a blank matches but is not
    // highlighted, so "i w" marks 0 and 7. A last key that finds no place is forgiven, as in hlz,
    // but a missing key in the middle, as in hzo, or two missing at the end, as in abcd over ab,
    // leave no highlights. A single key gives none either.
    for (const Case& c : {Case{"New York Times", "NYT", {0, 4, 9}}, Case{"balloon", "bll", {0, 2, 3}},
                          Case{"balloon", "b", {}}, Case{"b", "bl", {}}, Case{"hello", "hlo", {0, 2, 4}},
                          Case{"hello", "hlz", {0, 2}}, Case{"hello", "hzo", {}}, Case{"in the world", "i w", {0, 7}},
                          Case{"New York", "Nyk", {0, 4, 7}}, Case{"ab", "abb", {0, 1}},
                          Case{"ab", "abc", {0, 1}}, Case{"ab", "abcd", {}}}) {
        EXPECT_EQ(Rules::generateCandidateHightlightPos(c.display, c.keys), c.expected)
            << c.display << " / " << c.keys;
    }
    std::vector<CandidateInfo> list{CandidateInfo("balloon", "balloon", "bll", CandidateSourceSpecialMode)};
    // The old point 5 must be gone afterwards: the points are replaced, not added to.
    list[0].highlightPoints = {5};
    Rules::updateHighlights(list);
    EXPECT_EQ(list[0].highlightPoints, (std::set<std::size_t>{0, 2, 3}));
}

TEST(EnCandidateRules, ConvertCandidateAppendsDisplayRecords) {
    // The entry already in the list must survive, because converted records go behind what the
    // caller has collected.
    std::vector<CandidateInfo> out{CandidateInfo("kept", "kept", "k", CandidateSourceText)};
    // The positions are given out of order on purpose; the display record holds them as a set,
    // which sorts them.
    ZtCandidateInfo c = candidate("Hello", "hel", {2, 0, 1});
    c.mKeystroke = "hello";
    c.mAuxValue = 1;
    EXPECT_TRUE(Rules::ConvertCandidate(out, {c}));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].value, "kept");
    EXPECT_EQ(out[1].displayText, "Hello");
    EXPECT_EQ(out[1].value, "Hello");
    // The names cross over here: the record's keystroke takes the match code hel, while the
    // candidate's mKeystroke ends up in extraText.
    EXPECT_EQ(out[1].keystroke, "hel");
    EXPECT_EQ(out[1].extraText, "hello");
    EXPECT_EQ(static_cast<int>(out[1].source), 1);
    EXPECT_EQ(out[1].highlightPoints, (std::set<std::size_t>{0, 1, 2}));
}

// Supplies the open dictionary that the hiding rules take as an argument. Each test gets its own
// folder and helper.
class CandidateHiding : public testing::Test {
protected:
    void SetUp() override {
        EnglishTest::writeSubSeqDictionary(dir.file("DictEn.db"));
        // A failed ASSERT in SetUp keeps the test body from running, so the hiding cases are not
        // judged against a dictionary that did not open.
        ASSERT_TRUE(db.AddSystemDict(dir.file("DictEn.db")));
    }
    // Members are destroyed in reverse order, so the helper goes before the folder its dictionary
    // lies in.
    ZeltoTest::TempDir dir;
    ZtCorpusDBHelper db;
};

TEST_F(CandidateHiding, ExactAnswersAndPlainShortWordsEmptyTheList) {
    // Two outcomes are kept apart: what the rule answers and whether it cleared the list.
    struct Case { const char* keys; std::vector<std::string> words; bool speed; bool result; bool emptied; };
    // With hello as the only candidate in speed mode the list is cleared but the answer is false;
    // a second candidate turns the answer to true. "cat!" is cleared though cats is not what was
    // typed, so an equal first candidate is not the only reason to hide. The words sentence and
    // helpful are longer than the 5 passed in and keep their longer candidates.
    for (const Case& c : {Case{"hello", {"hello", "helpful"}, false, true, true},
                          Case{"hello", {"hello"}, true, false, true},
                          Case{"hello", {"hello", "helpful"}, true, true, true},
                          Case{"to the", {"to the end"}, false, true, true},
                          Case{"a cat", {"a cattle"}, false, false, false},
                          Case{"sentence", {"sentences"}, false, false, false},
                          Case{"helpful", {"helpfully"}, false, false, false},
                          Case{"cat!", {"cats"}, false, true, true}, Case{"", {"x"}, false, false, false}}) {
        std::vector<ZtCandidateInfo> list;
        for (const std::string& w : c.words) list.push_back(candidate(w, c.keys));
        EXPECT_EQ(Rules::hideMatched(list, c.keys, c.speed, 5, db), c.result) << c.keys;
        EXPECT_EQ(list.empty(), c.emptied) << c.keys;
    }
}

TEST_F(CandidateHiding, TheExactRuleSkipsSpellingSuggestionsAndOwnCaseWords) {
    // The first row is a spelling suggestion that differs from the typed word. The rule has to
    // look past it to hello, which does match, and then clears both rows.
    std::vector<ZtCandidateInfo> list{candidate("helo", "helo", {}, kZtTypeSpelling, 1), candidate("hello", "hello")};
    EXPECT_TRUE(Rules::hideMatched(list, "hello", false, 5, db));
    EXPECT_TRUE(list.empty());
    std::vector<ZtCandidateInfo> ownCase{candidate("helpful", "helpful", {}, kZtTypeNoCapital)};
    EXPECT_FALSE(Rules::hideMatched(ownCase, "helpful", false, 5, db)) << "seven letters are no short word";
    EXPECT_EQ(ownCase.size(), 1u);
}

TEST_F(CandidateHiding, TheDisplayFormComparesTheFirstCorpusCandidatesKeysAndValue) {
    // Value and display text are the same here, and each record carries the typed keys as its
    // keystroke, which is where this form of the rule finds them.
    auto make = [](std::initializer_list<const char*> values, const char* keys) {
        std::vector<CandidateInfo> list;
        for (const char* v : values) list.emplace_back(v, v, keys, CandidateSourceSpecialMode);
        return list;
    };
    std::vector<CandidateInfo> exact = make({"hello", "helpful"}, "hello");
    EXPECT_TRUE(Rules::hideMatched(exact, false, 5, db));
    EXPECT_TRUE(exact.empty());
    // Same split as in the form above: a single exact record in speed mode is cleared while the
    // answer stays false.
    std::vector<CandidateInfo> single = make({"hello"}, "hello");
    EXPECT_FALSE(Rules::hideMatched(single, true, 5, db));
    EXPECT_TRUE(single.empty());
    std::vector<CandidateInfo> words = make({"to the end"}, "to the");
    EXPECT_TRUE(Rules::hideMatched(words, false, 5, db));
    std::vector<CandidateInfo> suggestions = make({"to the end"}, "to the");
    suggestions[0].source = static_cast<CandidateSource>(1);
    EXPECT_FALSE(Rules::hideMatched(suggestions, false, 5, db)) << "no corpus candidate gives no phrase";
    EXPECT_EQ(suggestions.size(), 1u);
}

TEST(EnCandidateRules, SpeedModeHidesShortWordsForShortTexts) {
    // Each call builds a new list, since hideShort removes rows in place. HeLa is as short as help
    // but carries the type for words with their own case.
    auto list = [] {
        return std::vector<ZtCandidateInfo>{candidate("help"), candidate("hell"), candidate("hello"),
                                            candidate("helpful"), candidate("HeLa", "", {}, kZtTypeNoCapital)};
    };
    std::vector<ZtCandidateInfo> speed = list();
    // The limit of 5 is inclusive: hello goes together with help and hell, helpful is long enough,
    // and HeLa is spared for its type.
    Rules::hideShort("hel", speed, true, 5);
    EXPECT_EQ(words(speed), (std::vector<std::string>{"helpful", "HeLa"}));
    // The typed text has to be of one to five characters for this form to act; the empty text and
    // the six letters of helpfu leave the list whole.
    for (const char* text : {"", "helpfu"}) {
        std::vector<ZtCandidateInfo> kept = list();
        Rules::hideShort(text, kept, true, 5);
        EXPECT_EQ(kept.size(), 5u) << text;
    }
    std::vector<ZtCandidateInfo> normal = list();
    Rules::hideShort("hel", normal, false, 5);
    EXPECT_EQ(normal.size(), 5u);

    // These records are given no candidate type, so HeLa has nothing here to protect it and goes
    // with the other short words.
    auto display = [] {
        std::vector<CandidateInfo> out;
        for (const char* v : {"help", "hello", "helpful", "HeLa"})
            out.emplace_back(v, v, "hel", CandidateSourceSpecialMode);
        return out;
    };
    // Unlike the candidate form, this one hides short words for an empty text as well.
    for (const char* text : {"hel", ""}) {
        std::vector<CandidateInfo> d = display();
        Rules::hideShort(text, d, true, 5);
        ASSERT_EQ(d.size(), 1u) << text;
        EXPECT_EQ(d[0].value, "helpful");
    }
    std::vector<CandidateInfo> longText = display();
    Rules::hideShort("helpfu", longText, true, 5);
    EXPECT_EQ(longText.size(), 4u);
}

}  // namespace
