// Tests of the alphanumeric handler, the automatic commit of the first term and the search-typing segments.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chinese/AlphanumericHandler.h"
#include "chinese/KeyCommitController.h"
#include "chinese/SearchTypingChAdapter.h"
#include "util/AVInputCommand.h"

namespace {

using ZELTO::Token;
using ZELTO::TokenPtr;
using ZELTO::TokenVector;

// --- alphanumeric handler ---

struct AlphaCase {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // in the list and hold only letters, digits and underscores.
    const char* name;
    int code;
    AVKeyModifiers modifiers;
    bool fullWidth;
    // When false, the test checks the return value and the size of the vector, then stops without
    // reading word and keys.
    bool inserted;
    const char* word;
    // Compared with three fields of the new token: the sole entry of charStrVec, legalKeystrokes
    // and keystrokes.
    const char* keys;
};

class Alphanumeric : public ::testing::TestWithParam<AlphaCase> {};

// The vector starts with one empty token and the position at 0. An accepted key puts its token at
// index 0, which moves the empty one to index 1 and the caret from 0 to 1.
TEST_P(Alphanumeric, InsertsTheKeyAsALiteral)
{
    const AlphaCase& c = GetParam();
    TokenVector tokens;
    tokens.push_back(std::make_shared<Token>());
    tokens.setPosition(0);
    AVInputCommand key(static_cast<unsigned>(c.code), c.modifiers, AVInputCommand::NormalKey);
    AlphanumericHandler handler;
    handler.fullWidth = c.fullWidth;
    EXPECT_EQ(handler.updateTokenVector(tokens, key), c.inserted);
    if (!c.inserted) {
        EXPECT_EQ(tokens.size(), 1u);
        return;
    }
    ASSERT_EQ(tokens.size(), 2u);
    const Token& t = *tokens[0];  // before the caret
    EXPECT_EQ(tokens.caret, 1);
    EXPECT_EQ(t.word, c.word);
    EXPECT_EQ(t.charStrVec, std::vector<std::string>{c.keys});
    EXPECT_EQ(t.legalKeystrokes, c.keys);
    EXPECT_EQ(t.keystrokes, c.keys);
    EXPECT_TRUE(t.isFixed);
    EXPECT_TRUE(t.isAlphanumeric);
}

// The keys stay half-width whatever the word becomes: 'a' with Shift in full-width mode gives the
// word Ａ but the keys A. Code 28 has no full-width form, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    AlphanumericHandler, Alphanumeric,
    ::testing::Values(AlphaCase{"HalfWidth", 'a', 0, false, true, "a", "a"},
                      AlphaCase{"FullWidth", 'a', 0, true, true, "ａ", "a"},
                      AlphaCase{"FullWidthCapital", 'a', AVKeyModifierShift, true, true, "Ａ", "A"},
                      AlphaCase{"FullWidthSpace", ' ', 0, true, true, "　", " "},
                      AlphaCase{"NoFullWidthForm", 28, 0, true, false, "", ""}),
    [](const ::testing::TestParamInfo<AlphaCase>& info) { return std::string(info.param.name); });

// --- automatic commit of the first term ---

TokenPtr syllable(const std::string& word, const std::string& keys, bool joinedToNext = false)
{
    // The same key string fills all three key fields, and isAlphanumeric is not set here.
    // joinedToNext marks the token as continuing into the one after it, which is how the commit
    // tests spell out a word of several tokens.
    auto t = std::make_shared<Token>();
    t->word = word;
    t->legalKeystrokes = t->keystrokes = keys;
    t->charStrVec = {keys};
    t->withSuffixInZelto8 = joinedToNext;
    return t;
}

TokenPtr literal(const std::string& word, bool joinedToNext = false)
{
    // A literal's word is also its keys, so "，" has the keys "，". The ideographic space is the
    // exception: its keys are the plain space.
    TokenPtr t = syllable(word, word == "　" ? " " : word, joinedToNext);
    t->isAlphanumeric = true;
    return t;
}

// The term runs through the joined tokens and takes in the first one that is not joined onwards: 中
// and 華 are joined, 民 closes the word, and 國 stays behind at index 3. In r.keys a space follows
// each syllable, the last one included.
TEST(KeyCommitController, AnEngineWordLeavesWhole)
{
    TokenVector v;
    v.push_back(syllable("中", "5j/", true));
    v.push_back(syllable("華", "cj6", true));
    v.push_back(syllable("民", "aup6"));
    v.push_back(syllable("國", "eji6"));
    KeyCommitResult r = KeyCommitController(v).commitOneTerm();
    EXPECT_EQ(r.text, "中華民");
    EXPECT_EQ(r.keys, "5j/ cj6 aup6 ");
    EXPECT_FALSE(r.reachedEnd);
    // Has to stop the test on failure, because the next lines index into r.tokens.
    ASSERT_EQ(r.tokens.size(), 3u);
    EXPECT_EQ(r.tokens[2]->word, "民");
    EXPECT_NE(r.tokens[0].get(), v[0].get());  // copies
    EXPECT_EQ(v.visibleBufferBegin, 3);
}

// The first token is not joined to the second, so the term is one token long and the visible part
// begins at index 1.
TEST(KeyCommitController, ASingleCharacterLeavesAlone)
{
    TokenVector v;
    v.push_back(syllable("我", "ji3"));
    v.push_back(syllable("們", "aup7", false));
    v.push_back(syllable("好", "cl3"));
    KeyCommitResult r = KeyCommitController(v).commitOneTerm();
    EXPECT_EQ(r.text, "我");
    EXPECT_EQ(v.visibleBufferBegin, 1);
}

// Neither literal is joined to its neighbour, yet both leave in one commit: a run of literals
// counts as one term and ends before the first token that is not literal, here 你 at index 2. The
// keys are still separated per token, giving "o k " and not "ok ".
TEST(KeyCommitController, LettersLeaveTogetherUpToTheChineseWord)
{
    TokenVector v;
    v.push_back(literal("o"));
    v.push_back(literal("k"));
    v.push_back(syllable("你", "su3", true));
    v.push_back(syllable("好", "cl3"));
    KeyCommitResult r = KeyCommitController(v).commitOneTerm();
    EXPECT_EQ(r.text, "ok");
    EXPECT_EQ(r.keys, "o k ");
    EXPECT_EQ(v.visibleBufferBegin, 2);
}

// The term covers indexes 0 and 1, so stepping past it would give 2, the size of the vector. The
// begin index is expected to stop at 1 instead, and reachedEnd tells the caller that nothing
// follows the term.
TEST(KeyCommitController, ATermReachingTheLastTokenEndsThere)
{
    TokenVector v;
    v.push_back(syllable("你", "su3", true));
    v.push_back(syllable("好", "cl3"));
    KeyCommitResult r = KeyCommitController(v).commitOneTerm();
    EXPECT_EQ(r.text, "你好");
    EXPECT_TRUE(r.reachedEnd);
    EXPECT_EQ(v.visibleBufferBegin, 1);  // stays on the last token

    // With no tokens at all the result is empty but reachedEnd is still true, so a caller looping
    // until the end also stops here.
    TokenVector empty;
    KeyCommitResult none = KeyCommitController(empty).commitOneTerm();
    EXPECT_TRUE(none.reachedEnd);
    EXPECT_EQ(none.text, "");
    EXPECT_TRUE(none.tokens.empty());
}

// --- search-typing segments ---

TokenVector sentence(const std::vector<TokenPtr>& tokens)
{
    // The vector shares the given tokens and does not clone them, so a token changed before the
    // call, such as the punctuation below, shows its change here.
    TokenVector v;
    for (const TokenPtr& t : tokens) v.push_back(t);
    return v;
}

std::vector<std::string> flat(const std::vector<STSegment>& segments)
{
    // Each segment becomes text|keys, so one comparison covers the number, the order and both
    // halves of the segments.
    std::vector<std::string> out;
    for (const STSegment& s : segments) out.push_back(s.text + "|" + s.keystroke);
    return out;
}

// The first call only fills the rolling text, and the ASSERT proves it is filled. Without that,
// the empty result after the one-character sentence would show nothing.
TEST(SearchTypingChAdapter, OneCharacterGivesNoSegmentAndEmptiesTheRollingText)
{
    SearchTypingChAdapter a;
    a.getSearchTypingSegments(sentence({syllable("你", "su3"), syllable("好", "cl3")}));
    ASSERT_EQ(a.rollingText(), "你好");
    EXPECT_TRUE(a.getSearchTypingSegments(sentence({syllable("好", "cl3")})).empty());
    EXPECT_EQ(a.rollingText(), "");
    EXPECT_EQ(a.rollingKeys(), "");
}

// The literal "，" belongs to neither segment. The rolling text starts again after it, so it holds
// the last piece and not the whole sentence.
TEST(SearchTypingChAdapter, SymbolsCutTheSentence)
{
    SearchTypingChAdapter a;
    const auto segments = a.getSearchTypingSegments(sentence(
        {syllable("你", "su3"), syllable("好", "cl3"), literal("，"), syllable("中", "5j/"), syllable("文", "jp6")}));
    EXPECT_EQ(flat(segments), (std::vector<std::string>{"你好|su3 cl3", "中文|5j/ jp6"}));
    EXPECT_EQ(a.rollingText(), "中文");
    EXPECT_EQ(a.rollingKeys(), "5j/ jp6");
}

// The two commits are joined with one space between their keys and nothing between their texts.
// Flushing returns the joined pair and leaves both text and keys empty.
TEST(SearchTypingChAdapter, CommitsWithoutSymbolsRollOn)
{
    SearchTypingChAdapter a;
    a.getSearchTypingSegments(sentence({syllable("你", "su3"), syllable("好", "cl3")}));
    a.getSearchTypingSegments(sentence({syllable("中", "5j/"), syllable("文", "jp6")}));
    EXPECT_EQ(a.rollingText(), "你好中文");
    EXPECT_EQ(a.rollingKeys(), "su3 cl3 5j/ jp6");
    const STSegment flushed = a.flushCompleteSegmentToSearchTyping();
    EXPECT_EQ(flushed.text, "你好中文");
    EXPECT_EQ(flushed.keystroke, "su3 cl3 5j/ jp6");
    EXPECT_EQ(a.getSearchTypingCompleteSegment().text, "");
    EXPECT_EQ(a.rollingKeys(), "");
}

// The three spaces between su3 and cl3 are the blank's own key with a separator on each side. The
// mark ！ does not cut the sentence, because its token is not flagged alphanumeric.
TEST(SearchTypingChAdapter, BlanksAndPunctuationWithKeysStayInTheChunk)
{
    SearchTypingChAdapter a;
    TokenPtr punctuation = syllable("！", "!");
    punctuation->isPunctuation = true;  // typed through the table: keys of its own, not literal
    const auto segments = a.getSearchTypingSegments(
        sentence({syllable("你", "su3"), literal(" "), syllable("好", "cl3"), punctuation, syllable("嗎", "a87")}));
    EXPECT_EQ(flat(segments), (std::vector<std::string>{"你 好！嗎|su3   cl3 ! a87"}));
}

// Neighbouring letters share one key group while each digit has its own: a, b, 1, 2 become "ab 1
// 2". The text is run together in either case.
TEST(SearchTypingChAdapter, LettersAreOneGroupDigitsOneEach)
{
    SearchTypingChAdapter a;
    const auto segments = a.getSearchTypingSegments(
        sentence({syllable("你", "su3"), literal("a"), literal("b"), literal("1"), literal("2")}));
    EXPECT_EQ(flat(segments), (std::vector<std::string>{"你ab12|su3 ab 1 2"}));
}

// Full-width letters and digits count like the half-width ones. A symbol has to be a literal token
// that is neither a letter nor a blank, so the same "，" is a symbol as a literal and not as a
// table entry.
TEST(SearchTypingChAdapter, CharacterClasses)
{
    EXPECT_TRUE(SearchTypingChAdapter::isAlphabet("Q"));
    EXPECT_TRUE(SearchTypingChAdapter::isAlphabet("ｚ"));
    EXPECT_TRUE(SearchTypingChAdapter::isNumber("７"));
    EXPECT_FALSE(SearchTypingChAdapter::isNumber("a"));
    EXPECT_TRUE(SearchTypingChAdapter::isSymbol(*literal("，")));
    EXPECT_FALSE(SearchTypingChAdapter::isSymbol(*literal("Ｂ")));
    EXPECT_FALSE(SearchTypingChAdapter::isSymbol(*literal(" ")));
    EXPECT_FALSE(SearchTypingChAdapter::isSymbol(*syllable("，", ",")));  // not literal
}

// Text and keys of the rolling text must stay paired word for word when it is trimmed.
TEST(SearchTypingChAdapter, ALongRollingTextIsTrimmedWordForWord)
{
    SearchTypingChAdapter a;
    for (int i = 0; i < 40; ++i) {
        // One round adds 14 bytes of text and 18 bytes of keys plus a separator. The two strings
        // grow at different rates, so cutting both at the same byte count would break the pairing.
        a.getSearchTypingSegments(sentence({syllable("你", "su3"), syllable("好", "cl3"), literal("o"),
                                            literal("k"), syllable("中", "5j/"), syllable("文", "jp6")}));
    }
    const std::string& text = a.rollingText();
    const std::string& keys = a.rollingKeys();
    EXPECT_LE(text.size(), SearchTypingChAdapter::kRollingCapacity);
    EXPECT_LE(keys.size(), SearchTypingChAdapter::kRollingCapacity);
    EXPECT_GT(keys.size(), 450u);  // about 760 bytes of keys were pushed: trimmed, not emptied
    // Each word of "你好ok中文" has its group "su3 cl3 ok 5j/ jp6", in step from the first.
    const std::string words[] = {"你", "好", "ok", "中", "文"};
    const std::string groups[] = {"su3", "cl3", "ok", "5j/", "jp6"};
    // The trim may leave any of the five words in front. If it cut inside a character or inside
    // "ok", no word matches, first reaches 5 and the ASSERT below fails.
    std::size_t first = 0;
    while (first < 5 && text.compare(0, words[first].size(), words[first]) != 0) ++first;
    ASSERT_LT(first, 5u) << text;
    EXPECT_EQ(keys.compare(0, groups[first].size(), groups[first]), 0) << text << " | " << keys;
    std::size_t textWords = 0, keyGroups = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Steps one word at a time: "ok" is two bytes, and each of the Chinese characters used
        // here is three bytes in UTF-8. This relies on the text starting at a word boundary, as
        // checked above.
        if (text[i] == 'o') i += 2; else i += 3;
        ++textWords;
    }
    // Counts the places where a group starts, a non-space at the front or after a space, so
    // repeated spaces would not add groups.
    for (std::size_t i = 0; i < keys.size(); ++i) keyGroups += (i == 0 || keys[i - 1] == ' ') && keys[i] != ' ';
    EXPECT_EQ(textWords, keyGroups);
}

}  // namespace
