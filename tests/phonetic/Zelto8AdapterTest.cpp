// Tests of the token-vector adapter against a recording bridge double.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BridgeDouble.h"
#include "phonetic/Zelto8Adapter.h"
#include "util/AVUtf8.h"

namespace {

using AdapterTest::BridgeDouble;
using ZELTO::Token;
using ZELTO::TokenPtr;
using ZELTO::TokenVector;
using Strings = std::vector<std::string>;

// Yields the form in which BridgeDouble records a character: the low byte of the value is the Big5
// lead byte, so the full-width space A1 40 reads "40a1" in the expectations.
std::string hex4(const std::string& utf8) {
    char out[8];
    std::snprintf(out, sizeof out, "%04x", U8CharToB5Char(utf8));
    return out;
}

// An empty representation leaves charStrVec empty rather than holding one empty string. Without
// explicit keys the keystrokes repeat the representation, so token("ㄋㄧˇ") is a syllable typed as
// itself, with no word yet.
TokenPtr token(const std::string& representation, const std::string& word = "", const std::string& keys = "") {
    auto t = std::make_shared<Token>();
    if (!representation.empty()) t->charStrVec.push_back(representation);
    t->word = word;
    t->keystrokes = keys.empty() ? representation : keys;
    return t;
}

TokenVector tokensOf(const Strings& representations) {
    TokenVector v;
    for (const std::string& r : representations) v.push_back(token(r));
    return v;
}

Strings wordsOf(const TokenVector& v) {
    Strings out;
    for (const TokenPtr& t : v) out.push_back(t->word);
    return out;
}

// The entry at i is true when token i is joined to the token after it, so the last token of a word
// gives false.
std::vector<bool> joinsOf(const TokenVector& v) {
    std::vector<bool> out;
    for (const TokenPtr& t : v) out.push_back(t->withSuffixInZelto8);
    return out;
}

class Zelto8AdapterTest : public ::testing::Test {
protected:
    // Syllables are looked up by their Big5 bytes, symbols by their typed character. A key left
    // out here, such as '1', has no entry, which is what sends it down the ASCII path in the tests
    // below.
    Zelto8AdapterTest() {
        bridge.entryCount = 20;
        bridge.syllables[U8ToB5("ㄋㄧˇ")] = 3;
        bridge.syllables[U8ToB5("ㄏㄠˇ")] = 0;  // index 0 is an ordinary syllable
        bridge.syllables[U8ToB5("ㄅㄚ")] = 5;
        bridge.symbols[','] = 12;
    }
    BridgeDouble bridge;
    Zelto8Adapter adapter{&bridge};
};

// --- writing the tokens into the line ---

struct PrepareCase {
    // One token and what prepareBuffer does with it. make is a function so that the token is built
    // inside the test: prepareBuffer changes flags on the token, and a shared one would carry them
    // into another run. calls leaves out the leading "settle", which the test adds itself.
    const char* name;
    std::function<TokenPtr()> make;
    Strings calls;
    bool keepsOwnWord;
    bool symbolEntry;
};

class PrepareBuffer : public Zelto8AdapterTest, public ::testing::WithParamInterface<PrepareCase> {};

// The flags are read after the call, since prepareBuffer sets them: ignoreZelto8Result() says that
// the word read back must not replace the token's own, isBig5SymbolByZelto8 that the token was
// written as a symbol entry.
TEST_P(PrepareBuffer, WritesEachKindOfToken) {
    const PrepareCase& c = GetParam();
    TokenVector tokens;
    tokens.push_back(c.make());
    adapter.prepareBuffer(&bridge, tokens);
    Strings expected{"settle"};  // before the new token: nothing stands before it
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(bridge.calls, expected);
    EXPECT_EQ(tokens[0]->ignoreZelto8Result(), c.keepsOwnWord);
    EXPECT_EQ(tokens[0]->isBig5SymbolByZelto8, c.symbolEntry);
}

// "insert n" writes a syllable or symbol by its index and leaves the character to the engine;
// "stable n hhhh" also pins the character. "white" and "ascii n" write tokens that have no entry
// to use. Break calls come before the token's own call, because the break stands in front of it.
INSTANTIATE_TEST_SUITE_P(
    Tokens, PrepareBuffer,
    ::testing::Values(
        PrepareCase{"Syllable", [] { return token("ㄋㄧˇ"); }, {"insert 3"}, false, false},
        PrepareCase{"SyllableOfIndexZero", [] { return token("ㄏㄠˇ"); }, {"insert 0"}, false, false},
        PrepareCase{"FixedSyllableKeepsItsCharacter",
                    [] {
                        // Index 3 is the syllable, the hex value the character the line has to
                        // show for it. The token does not need to ignore the result, because the
                        // engine hands the same character back.
                        TokenPtr t = token("ㄋㄧˇ", "擬");
                        t->isFixed = true;
                        return t;
                    },
                    {"stable 3 " + hex4("擬")}, false, false},
        PrepareCase{"PreferredSyllable",
                    [] {
                        // A preference pins the character through the same call as a fixed token
                        // does.
                        TokenPtr t = token("ㄋㄧˇ", "你");
                        t->isPreferredByZelto9 = true;
                        return t;
                    },
                    {"stable 3 " + hex4("你")}, false, false},
        PrepareCase{"FixedWithoutWordStandsAsSpace",
                    [] {
                        // With no character to pin, the full-width space holds the position, so
                        // the line still has one character per token. The token must then ignore
                        // the result, or that space would become its word.
                        TokenPtr t = token("ㄋㄧˇ");
                        t->isFixed = true;
                        return t;
                    },
                    {"stable 3 40a1"}, true, false},
        PrepareCase{"FixedWordBig5LacksKeepsTheWord",
                    [] {
                        // A four-byte UTF-8 character with no Big5 code. The space takes its place
                        // in the line, and the token keeps the real word by ignoring what is read
                        // back.
                        TokenPtr t = token("ㄋㄧˇ", "\xF0\x9F\x98\x80");
                        t->isFixed = true;
                        return t;
                    },
                    {"stable 3 40a1"}, true, false},
        PrepareCase{"ToggledTokenBreaksFirst",
                    [] {
                        // Toggled but not yet taught: the break is new to the engine, so it goes
                        // through the call that teaches.
                        TokenPtr t = token("ㄅㄚ");
                        t->isBoundaryToggledByTab = true;
                        return t;
                    },
                    {"toggle", "insert 5"}, false, false},
        PrepareCase{"TaughtBreakIsRestoredWithoutALesson",
                    [] {
                        // Both flags set means that an earlier prediction taught this break, so it
                        // is put back silently.
                        TokenPtr t = token("ㄅㄚ");
                        t->isBoundaryToggledByTab = true;
                        t->isBoundaryTaughtToZelto8 = true;
                        return t;
                    },
                    {"restore", "insert 5"}, false, false},
        PrepareCase{"BreakTakenBackIsRestoredAndToggledAway",
                    [] {
                        // Taught but no longer toggled: the rebuilt line lacks the break, so it
                        // has to be restored first for the toggle to remove it. A toggle alone
                        // would set the break again.
                        TokenPtr t = token("ㄅㄚ");
                        t->isBoundaryTaughtToZelto8 = true;
                        return t;
                    },
                    {"restore", "toggle", "insert 5"}, false, false},
        PrepareCase{"SymbolKeyBecomesSymbolEntry", [] { return token(",", "，"); }, {"insert 12"}, false, true},
        PrepareCase{"FixedSymbolKeepsItsWord",
                    [] {
                        // Being fixed wins over the symbol entry: the same token unfixed gives
                        // "insert 12", but here a space is written and the token keeps its own
                        // word.
                        TokenPtr t = token(",", "，");
                        t->isFixed = true;
                        return t;
                    },
                    {"white"}, true, false},
        PrepareCase{"DigitWithoutSymbolEntryIsTyped", [] { return token("1", "1"); }, {"ascii 49"}, false, false},
        PrepareCase{"LongerWordStandsAsSpace", [] { return token("x", "ab"); }, {"white"}, true, false},
        PrepareCase{"EmptyWordNeverTypesNul", [] { return token("", "", ""); }, {"white"}, true, false}),
    [](const ::testing::TestParamInfo<PrepareCase>& info) { return std::string(info.param.name); });

// Each prediction rebuilds the line: a break is toggled (and so taught) at the first prediction after
// it was set or taken away, and only restored at the others.
TEST_F(Zelto8AdapterTest, ABreakIsToggledOnlyAtThePredictionAfterItChanged) {
    TokenVector tokens = tokensOf({"ㄅㄚ", "ㄋㄧˇ", "ㄏㄠˇ"});
    // Runs n predictions on the same tokens and keeps just the break calls, with "|" closing each
    // prediction, so {"toggle", "|", "restore", "|"} means a lesson in the first and none in the
    // second.
    auto predictions = [&](int n) {
        Strings all;
        for (int i = 0; i < n; ++i) {
            bridge.calls.clear();
            adapter.prepareBuffer(&bridge, tokens);
            for (const std::string& call : bridge.calls)
                if (call == "toggle" || call == "restore") all.push_back(call);
            all.push_back("|");
        }
        return all;
    };
    EXPECT_EQ(predictions(2), (Strings{"|", "|"}));
    tokens[1]->isBoundaryToggledByTab = true;
    // The first pass finds toggled without taught, toggles and sets the taught flag; the next two
    // find both flags set and restore.
    EXPECT_EQ(predictions(3), (Strings{"toggle", "|", "restore", "|", "restore", "|"}));
    EXPECT_TRUE(tokens[1]->isBoundaryTaughtToZelto8);
    tokens[1]->isBoundaryToggledByTab = false;
    // The first pass finds taught without toggled, removes the break and clears the taught flag.
    // The second finds neither flag and makes no break call.
    EXPECT_EQ(predictions(2), (Strings{"restore", "toggle", "|", "|"}));
    EXPECT_FALSE(tokens[1]->isBoundaryTaughtToZelto8);
    // Set and taken back again before any prediction: the engine never saw it and learns nothing.
    tokens[2]->isBoundaryToggledByTab = true;
    // The adapter compares the two flags only when it writes the line. Both are false again by
    // then, so the change in between leaves no trace.
    tokens[2]->isBoundaryToggledByTab = false;
    EXPECT_EQ(predictions(1), (Strings{"|"}));
}

// The tokens of the last prediction that lead the vector are settled: the engine learned from them then.
TEST_F(Zelto8AdapterTest, TokensOfTheLastPredictionAreSettled) {
    TokenVector tokens = tokensOf({"ㄋㄧˇ", "ㄏㄠˇ"});
    bridge.readBack = ZeltoBufferInfo{U8ToB5("你好"), "[--]"};
    adapter.predictAndUpdateTokenVector(tokens);
    // Neither token has been predicted yet, so "settle" comes before the first of them.
    EXPECT_EQ(bridge.calls, (Strings{"clear", "settle", "insert 3", "insert 0", "update", "read"}));
    EXPECT_TRUE(tokens[0]->wasPredictedByZelto8 && tokens[1]->wasPredictedByZelto8);

    tokens.push_back(token("ㄅㄚ"));
    bridge.calls.clear();
    adapter.prepareBuffer(&bridge, tokens);
    // "settle" moves behind the leading run of predicted tokens, here two, and stands before the
    // first new one.
    EXPECT_EQ(bridge.calls, (Strings{"insert 3", "insert 0", "settle", "insert 5"}));

    // A token put in before the others ends the settled part there.
    tokens.insert(1, token("ㄅㄚ"));
    bridge.calls.clear();
    adapter.prepareBuffer(&bridge, tokens);
    // Only the unbroken run from the start counts. The token at index 2 was predicted before, but
    // it now follows a new one and is written after "settle".
    EXPECT_EQ(bridge.calls, (Strings{"insert 3", "settle", "insert 5", "insert 0", "insert 5"}));

    // Nothing new: the whole line is settled.
    for (const TokenPtr& t : tokens) t->wasPredictedByZelto8 = true;
    bridge.calls.clear();
    adapter.prepareBuffer(&bridge, tokens);
    EXPECT_EQ(bridge.calls, (Strings{"insert 3", "insert 5", "insert 0", "insert 5", "settle"}));
}

// A prediction starts from the line kept at the last one when that line's tokens lead the vector
// with the same steps and none of them is new; otherwise the line is rebuilt.
TEST_F(Zelto8AdapterTest, TheKeptLineIsPutBackOnlyForTheLastPredictionsTokensUnchanged) {
    bridge.keepsLines = true;
    TokenVector tokens = tokensOf({"ㄋㄧˇ", "ㄏㄠˇ"});
    // The marks need one character per Big5 byte, hence two per token. shown must have as many
    // characters as there are tokens, or the prediction would take the mismatch path and leave the
    // words alone.
    auto predict = [&](const std::string& shown) {
        bridge.readBack = ZeltoBufferInfo{U8ToB5(shown), std::string(2 * tokens.size(), ' ')};
        bridge.calls.clear();
        adapter.predictAndUpdateTokenVector(tokens);
        return bridge.calls;
    };
    // The line is kept after the tokens are written and before "update", so what is put back later
    // is the written line, not the converted one.
    EXPECT_EQ(predict("你好"), (Strings{"clear", "settle", "insert 3", "insert 0", "keep line", "update", "read"}));
    tokens.push_back(token("ㄅㄚ"));
    // "restore line" stands in for "clear" and the first two inserts; just the added syllable is
    // written.
    EXPECT_EQ(predict("你好八"), (Strings{"restore line", "settle", "insert 5", "keep line", "update", "read"}));
    // With no token added there is nothing to insert, yet "settle" is still sent and the line is
    // kept again.
    EXPECT_EQ(predict("你好八"), (Strings{"restore line", "settle", "keep line", "update", "read"}));

    // A leading token written another way.
    tokens[0]->isPreferredByZelto9 = true;
    // The preference turns this token's step from "insert 3" into a "stable" call, so the kept
    // line no longer matches although the token itself is the same.
    tokens[0]->word = "擬";
    EXPECT_EQ(predict("擬好八"), (Strings{"clear", "stable 3 " + hex4("擬"), "insert 0", "insert 5", "settle",
                                          "keep line", "update", "read"}));
    // A prediction uses up the preference, so the token is back to "insert 3" while the kept line
    // holds the pinned character. That difference forces another rebuild.
    EXPECT_EQ(predict("你好八")[0], "clear") << "written the first way again";
    // The same syllable typed anew: a rebuild settles before it.
    tokens.removeToken(1);
    // The new token gives the same step, "insert 0", as the one removed. What rules out the kept
    // line is that this token was not predicted before.
    tokens.insert(1, token("ㄏㄠˇ"));
    EXPECT_EQ(predict("你好八"),
              (Strings{"clear", "insert 3", "settle", "insert 0", "insert 5", "keep line", "update", "read"}));
    // A break set teaches as it is written: that line is not kept.
    tokens[2]->isBoundaryToggledByTab = true;
    // If this line were kept and put back, the next prediction would start from a line whose
    // writing included a lesson. There is no "keep line" here, so the next one has to rebuild.
    EXPECT_EQ(predict("你好八"), (Strings{"clear", "insert 3", "insert 0", "toggle", "insert 5", "settle", "update",
                                          "read"}));
    // The tokens are unchanged, but no line was kept for them. This rebuild restores the break
    // without teaching, so its line may be kept.
    EXPECT_EQ(predict("你好八"),
              (Strings{"clear", "insert 3", "insert 0", "restore", "insert 5", "settle", "keep line", "update", "read"}));
    // The bridge refuses to put its line back (what it was looked up under changed).
    bridge.restores = false;
    // Tokens and steps match the line just kept, so only the refusal leads here. The adapter must
    // then fall back to a complete rebuild, starting with "clear".
    EXPECT_EQ(predict("你好八"),
              (Strings{"clear", "insert 3", "insert 0", "restore", "insert 5", "settle", "keep line", "update", "read"}));
}

// The digit in the middle loses its links on both sides, but the previousWith... fields remember
// what they were. The syllable before it still has withSuffix set, so the two ends of a link can
// disagree after prepareBuffer.
TEST_F(Zelto8AdapterTest, NonSyllableTokensGiveUpTheirConnections) {
    TokenVector tokens;
    tokens.push_back(token("ㄋㄧˇ"));
    tokens.push_back(token("1", "1"));
    tokens.push_back(token("ㄏㄠˇ"));
    tokens.connectRight(0);
    tokens.connectRight(1);
    adapter.prepareBuffer(&bridge, tokens);
    EXPECT_EQ(bridge.calls, (Strings{"settle", "insert 3", "ascii 49", "insert 0"}));
    const Token& digit = *tokens[1];
    EXPECT_FALSE(digit.withPrefix);
    EXPECT_FALSE(digit.withSuffix);
    EXPECT_TRUE(digit.previousWithPrefix);
    EXPECT_TRUE(digit.previousWithSuffix);
    EXPECT_TRUE(tokens[0]->withSuffix);  // syllables keep theirs
}

// --- marks per character ---

struct MarksCase {
    // text and marks are compared by Big5 length: a Chinese character takes two marks, an ASCII
    // one takes one.
    const char* name;
    std::string text;   // UTF-8 (ASCII stays one byte)
    std::string marks;  // one per Big5 byte
    std::string expected;
};

class CharacterMarks : public Zelto8AdapterTest, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(CharacterMarks, OneMarkPerCharacter) {
    const MarksCase& c = GetParam();
    EXPECT_EQ(adapter.convertB5BoundaryToU16Boundary(c.marks, U8ToB5(c.text)), c.expected);
}

// Each two-byte pair shrinks to one mark: "[-" gives "[", "-]" gives "]", and "--", "<-" and "->"
// give "-". So "[------]" becomes "[--]". In PersonName the marks hold Big5 bytes between the
// brackets; the middle pair is the end of one character and the start of the next, and must come
// out as "-". When the lengths differ, as with 4 bytes of text and 2 marks, the result is one
// blank per character.
INSTANTIATE_TEST_SUITE_P(
    Lines, CharacterMarks,
    ::testing::Values(MarksCase{"SingleCharacter", "你", "  ", " "},
                      MarksCase{"TwoCharacterWord", "你好", "[--]", "[]"},
                      MarksCase{"FourCharacterWord", "八是四媽", "[------]", "[--]"},
                      MarksCase{"AsciiThenWord", "ab你好", "  [--]", "  []"},
                      MarksCase{"Big5Run", "你好", "<-->", "--"},
                      MarksCase{"PersonName", "你好是", std::string("[") + U8ToB5("人") + U8ToB5("名") + "]", "[-]"},
                      MarksCase{"LengthsDiffer", "ab你", "[-", "   "},
                      MarksCase{"Empty", "", "", ""}),
    [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

// --- writing back ---

TEST_F(Zelto8AdapterTest, WordOfFourCharactersJoinsAllButItsLast) {
    TokenVector tokens = tokensOf({"a", "b", "c", "d", "e"});
    adapter.updateTokenVector(U8ToB5("八是四媽你"), "[------]  ", tokens);
    EXPECT_EQ(wordsOf(tokens), (Strings{"八", "是", "四", "媽", "你"}));
    // "[" and "-" join a token to the next one, "]" and a blank do not, which gives three joins
    // for four characters.
    EXPECT_EQ(joinsOf(tokens), (std::vector<bool>{true, true, true, false, false}));
}

// The ignore flag guards the word alone. The join describes the engine's segmentation of the line
// and is written regardless.
TEST_F(Zelto8AdapterTest, TokenThatKeepsItsWordStillTakesTheJoin) {
    TokenVector tokens = tokensOf({"a", "b"});
    tokens[0]->word = "擬";
    tokens[0]->ignoreZelto8ResultFlag = true;
    adapter.updateTokenVector(U8ToB5("你好"), "[--]", tokens);
    EXPECT_EQ(wordsOf(tokens), (Strings{"擬", "好"}));
    EXPECT_EQ(joinsOf(tokens), (std::vector<bool>{true, false}));
}

// Line and tokens are matched from their ends: with two characters for three tokens, the first
// token gets nothing and keeps "x".
TEST_F(Zelto8AdapterTest, ShortLineFillsOnlyTheLastTokens) {
    TokenVector tokens = tokensOf({"a", "b", "c"});
    for (const TokenPtr& t : tokens) t->word = "x";
    adapter.updateTokenVector(U8ToB5("你好"), "[--]", tokens);
    EXPECT_EQ(wordsOf(tokens), (Strings{"x", "你", "好"}));
}

// The same matching from the end with one token for two characters: the first character falls
// before token 0 and must be skipped, not written out of range.
TEST_F(Zelto8AdapterTest, LongLineSkipsCharactersBeforeTheFirstToken) {
    TokenVector tokens = tokensOf({"a"});
    adapter.updateTokenVector(U8ToB5("你好"), "    ", tokens);
    EXPECT_EQ(wordsOf(tokens), (Strings{"好"}));
    EXPECT_FALSE(tokens[0]->withSuffixInZelto8);
}

// Counts calls whatever the argument, since the test asks just whether the handler ran.
struct DirtyCounter : Function<void, bool> {
    int calls = 0;
    void operator()(bool) override { ++calls; }
};

TEST_F(Zelto8AdapterTest, WritingAWordMarksTheVectorDirty) {
    TokenVector tokens = tokensOf({"a"});
    auto counter = std::make_shared<DirtyCounter>();
    tokens.setDirtyHanlder(counter);
    adapter.updateTokenVector(U8ToB5("你"), "  ", tokens);
    // The exact number is left open: writing the word and writing the join may each report a
    // change.
    EXPECT_GT(counter->calls, 0);
}

// --- one prediction ---

TEST_F(Zelto8AdapterTest, PredictionRunsTheWholeLineThroughTheBridge) {
    // Token 1 covers two things at once: a preference on a syllable of index 0, which must be
    // pinned as "stable 0", and the clearing of that preference once the prediction is done.
    TokenVector tokens = tokensOf({"ㄋㄧˇ", "ㄏㄠˇ", "ㄅㄚ", "ㄅㄚ"});
    tokens[1]->isPreferredByZelto9 = true;
    tokens[1]->word = "好";
    bridge.readBack = ZeltoBufferInfo{U8ToB5("你好八吧"), "[------]"};
    adapter.predictAndUpdateTokenVector(tokens);
    EXPECT_EQ(bridge.calls,
              (Strings{"clear", "settle", "insert 3", "stable 0 " + hex4("好"), "insert 5", "insert 5", "update", "read"}));
    EXPECT_EQ(wordsOf(tokens), (Strings{"你", "好", "八", "吧"}));
    EXPECT_EQ(joinsOf(tokens), (std::vector<bool>{true, true, true, false}));
    // The preference holds for one prediction; left set, it would pin the character in later ones
    // too.
    EXPECT_FALSE(tokens[1]->isPreferredByZelto9);
}

// An empty vector still clears the bridge, so a line from an earlier prediction cannot remain
// there.
TEST_F(Zelto8AdapterTest, EmptyVectorIsClearedAndConverted) {
    TokenVector tokens;
    adapter.predictAndUpdateTokenVector(tokens);
    EXPECT_EQ(bridge.calls, (Strings{"clear", "settle", "update", "read"}));
}

// Three tokens against two characters. updateTokenVector alone would fill the last two tokens, so
// the words staying "x" shows that the prediction checks the count before writing back.
TEST_F(Zelto8AdapterTest, CountMismatchIsLoggedAndTheTokensKeepTheirWords) {
    TokenVector tokens = tokensOf({"ㄋㄧˇ", "ㄏㄠˇ", "ㄅㄚ"});
    for (const TokenPtr& t : tokens) t->word = "x";
    bridge.readBack = ZeltoBufferInfo{U8ToB5("好八"), "    "};
    ::testing::internal::CaptureStderr();
    adapter.predictAndUpdateTokenVector(tokens);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(wordsOf(tokens), (Strings{"x", "x", "x"}));
    EXPECT_NE(log.find("token: "), std::string::npos) << log;
    const std::string hao = U8ToB5("好");
    char firstByte[16];
    // The log prints each byte as a signed char widened to int, so a byte of 0x80 or above shows
    // with leading f's. The casts repeat that widening whatever the platform's plain char is;
    // eight digits, a space and the NUL fit in the 16 bytes.
    std::snprintf(firstByte, sizeof firstByte, "%x ", static_cast<unsigned>(static_cast<int>(static_cast<signed char>(hao[0]))));
    EXPECT_NE(log.find(std::string("bufferInfo.b5Buffer: ") + firstByte), std::string::npos) << log;
    // Makes sure the byte chosen really has its high bit set; otherwise the check above would not
    // exercise the widening.
    EXPECT_EQ(std::string(firstByte).substr(0, 6), "ffffff");
    EXPECT_NE(log.find("B5ToU8(bufferInfo.b5Buffer): '好八'"), std::string::npos) << log;
}

// --- candidates ---

TEST_F(Zelto8AdapterTest, CandidatesForTokenFiveComeFromPositionsTwoToFive) {
    // Gives positions 0 to 5 a focus, so that positions 0 and 1 are missing from the result by the
    // adapter's choice and not for want of a syllable.
    for (int p = 0; p <= 5; ++p) bridge.focusAt[p] = static_cast<short>(p);
    adapter.GetMultiSyllabicHomophonesAcrossCursor(&bridge, 5);
    Strings focused;
    for (const std::string& call : bridge.calls)
        if (call.rfind("focus", 0) == 0) focused.push_back(call);
    // A word of four characters that starts at 2 covers tokens 2 to 5, so 2 is the earliest start
    // from which such a word reaches token 5.
    EXPECT_EQ(focused, (Strings{"focus 2", "focus 3", "focus 4", "focus 5"}));
    EXPECT_EQ(bridge.calls.front(), "home");
    EXPECT_EQ(bridge.calls.back(), "end");
    // The cursor goes from "home" over positions 0 to 5 with one step each, including those where
    // no focus is asked for, and "end" finishes the walk.
    EXPECT_EQ(std::count(bridge.calls.begin(), bridge.calls.end(), "move 1"), 6);
}

// Counting back from token 0 would give negative positions, so the range has to stop at 0 and the
// focus is asked for once.
TEST_F(Zelto8AdapterTest, CandidatesForTokenZeroComeFromPositionZeroOnly) {
    bridge.focusAt[0] = 0;
    bridge.wordsAt[0] = {U8ToB5("好的")};
    std::vector<Candidate> found = adapter.GetMultiSyllabicHomophonesAcrossCursor(&bridge, 0);
    EXPECT_EQ(std::count(bridge.calls.begin(), bridge.calls.end(), "focus 0"), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::string(found[0].word), "好的");
}

TEST_F(Zelto8AdapterTest, WordsMustReachTheToken) {
    // Position 2: a word of two characters covers tokens 2-3, one of four covers 2-5.
    bridge.cursor = 2;
    // The focus value 7 differs from the position on purpose: the candidates must report position
    // 2, where the word starts in the line.
    bridge.focusAt[2] = 7;
    bridge.wordsAt[2] = {U8ToB5("你好"), U8ToB5("八是四媽"), U8ToB5("是你好")};
    Strings words;
    // Token 4 has to be covered. From position 2, two characters end at 3 and are dropped, three
    // end at 4 and four end at 5, so both of those stay, in the bridge's order.
    for (const Candidate& c : adapter.GetMultiSyllabicHomophonesFromCursor(&bridge, 2, 4)) {
        words.push_back(std::string(c.word));
        EXPECT_EQ(c.position, 2u) << c.word;  // the word's head position
    }
    EXPECT_EQ(words, (Strings{"八是四媽", "是你好"}));
    // The bridge must be told the real sizes of both buffers, as it writes words and kinds into
    // them.
    EXPECT_EQ(bridge.lastWordsCapacity, Zelto8Adapter::kWordBufferSize);
    EXPECT_EQ(bridge.lastKindsCapacity, MAX_ZELTO8_CANDIDATE_COUNT);
}

// A focus of 0 is a valid result and must not be read as "no syllable", for which the FocusWords
// cases use -1. The two-character word covers tokens 0 and 1, so it reaches token 1.
TEST_F(Zelto8AdapterTest, FocusOnTheFirstSyllableStillGivesWords) {
    bridge.focusAt[0] = 0;
    bridge.wordsAt[0] = {U8ToB5("八月")};
    EXPECT_EQ(adapter.GetMultiSyllabicHomophonesFromCursor(&bridge, 0, 1).size(), 1u);
}

// raw is the word buffer as the bridge leaves it, Big5 words each closed by a NUL; count is the
// number the bridge reports, which need not agree with raw.
struct FocusCase {
    const char* name;
    std::string raw;
    short count;
    Strings words;
};

class FocusWords : public Zelto8AdapterTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusWords, ReadsOnlyWellFormedWords) {
    const FocusCase& c = GetParam();
    bridge.useRawWords = true;
    bridge.rawWords = c.raw;
    bridge.rawCount = c.count;
    Strings words;
    // Position and token are both 0, so even a one-character word reaches the token and nothing is
    // dropped for its length; what is missing was refused while reading the buffer.
    for (const Candidate& w : adapter.GetMultiSyllabicHomophonesFromCursor(&bridge, 0, 0)) words.push_back(std::string(w.word));
    EXPECT_EQ(words, c.words);
}

const std::string kNiHao = U8ToB5("你好");
const std::string kShiHao = U8ToB5("是好");

// The NULs are added as char values, because appending the literal "\0" would add nothing. Reading
// stops at the first malformed word instead of skipping it: after an empty word, or "abc" with its
// three bytes, the good word behind is not returned. A count of 101 gives nothing although the
// buffer starts with a good word, and 900 bytes with no NUL are not taken as a word.
INSTANTIATE_TEST_SUITE_P(
    Buffers, FocusWords,
    ::testing::Values(FocusCase{"TwoWords", kNiHao + '\0' + kShiHao + '\0', 2, {"你好", "是好"}},
                      FocusCase{"NoWords", "", 0, {}},
                      FocusCase{"NoSyllable", "", -1, {}},
                      FocusCase{"MoreThanTheCapacity", kNiHao + '\0', 101, {}},
                      FocusCase{"EmptyWordEndsTheList", kNiHao + '\0' + '\0' + kShiHao + '\0', 3, {"你好"}},
                      FocusCase{"OddLengthEndsTheList", kNiHao + '\0' + "abc" + '\0' + kShiHao + '\0', 3, {"你好"}},
                      FocusCase{"UnterminatedWordEndsTheList", std::string(900, 'a'), 1, {}}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
