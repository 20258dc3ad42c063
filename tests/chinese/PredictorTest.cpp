// Tests of the predictor over fixture engine tables, the standard table and a phrase database.
#include "chinese/Predictor.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChineseFixture.h"

namespace {

using ChineseTest::compose;
using ChineseTest::linksOf;
using ChineseTest::wordsOf;
using Strings = std::vector<std::string>;

// Gives one digit per token in sentence order, so a string such as "01110" states a flag for a
// whole five-token sentence in one comparison. The pointer to member picks the flag to read.
std::string flags(const ZELTO::TokenVector& v, bool ZELTO::Token::*flag)
{
    std::string out;
    for (const ZELTO::TokenPtr& t : v) out += (*t).*flag ? "1" : "0";
    return out;
}

// Keeps list order and duplicates, so comparing the result checks the ranking as well as the
// content.
Strings valuesOf(const std::vector<CandidateInfo>& list)
{
    Strings out;
    for (const CandidateInfo& c : list) out.push_back(c.value);
    return out;
}

// GoogleTest builds a new fixture object for each test, so no sentence or learned phrase held by f
// carries over. Tests type through compose() or insert words, then read the result straight from
// the predictor's tokenVector. Caret positions count tokens: after 你 the caret is 1, after 你好 it
// is 2.
class PredictorTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so p() and tokens() are not used on a
    // null predictor.
    void SetUp() override { ASSERT_TRUE(f.predictor); }
    Predictor& p() { return *f.predictor; }
    ZELTO::TokenVector& tokens() { return f.predictor->tokenVector; }
    // Refills candidateVector for the token, then searches it by word and head position together.
    // The row belongs to that list only, so callers hand it to setSelectedCandidate before asking
    // for another list.
    std::size_t rowOf(std::size_t token, const std::string& word, std::size_t position)
    {
        p().getCandidateStrings(token);
        for (std::size_t r = 0; r < p().candidateVector.size(); ++r) {
            if (p().candidateVector[r].word == word && p().candidateVector[r].position == position) return r;
        }
        ADD_FAILURE() << word << " at " << position << " is not a candidate of token " << token;
        // The largest size_t cannot be mistaken for a real row, as 0 could, if the test runs on
        // after the recorded failure.
        return std::numeric_limits<std::size_t>::max();
    }

    /// A token typed in alphanumeric mode: the code as it stands, over keys that do give characters.
    static ZELTO::TokenPtr literalToken(const std::string& code)
    {
        ZELTO::TokenPtr t = std::make_shared<ZELTO::Token>();
        t->isAlphanumeric = true;
        t->charStrVec = {code};
        t->word = code;
        // These keys also type 中, which has homophones. A rotation that leaves this token alone
        // therefore does so because the token is literal, not for want of other characters.
        t->legalKeystrokes = "5j/";
        return t;
    }

    ChineseTest::PredictorFixture f;
};

TEST_F(PredictorTest, ComposingAppendsAndConverts)
{
    ASSERT_TRUE(compose(p(), "su3"));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你"}));
    EXPECT_EQ(tokens().caret, 1);
    ASSERT_TRUE(compose(p(), "cl3"));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你", "好"}));
    EXPECT_EQ(tokens()[0]->charStrVec, (Strings{"ㄋㄧˇ"}));
    EXPECT_EQ(tokens()[0]->legalKeystrokes, "su3");
    EXPECT_TRUE(tokens()[0]->withSuffixInZelto8);  // the engine's word 你好
    EXPECT_EQ(tokens().caret, 2);
}

TEST_F(PredictorTest, APunctuationPackageIsAcceptedAnUnknownCodeRefused)
{
    ASSERT_TRUE(compose(p(), "su3"));
    // Raw keys starting with a punctuation key, legal keys that are no code of the table.
    const SequencePackage punctuation{"!", "！", "！", "!?", "！", "！"};
    EXPECT_TRUE(p().insertBeforeCaret(punctuation));
    ASSERT_EQ(tokens().size(), 2u);
    EXPECT_TRUE(tokens()[1]->isPunctuation);
    EXPECT_EQ(tokens()[1]->word, "！");

    // These keys match no code either, but the first one is not punctuation, so the package is
    // refused and both the sentence and the caret stay as they were.
    const SequencePackage unknown{"zq", "ㄈㄆ", "ㄈㄆ", "zq", "ㄈㄆ", "ㄈㄆ"};
    EXPECT_FALSE(p().insertBeforeCaret(unknown));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你", "！"}));
    EXPECT_EQ(tokens().caret, 2);
}

TEST_F(PredictorTest, AWordInsertedMidSentenceIsOneFixedWordTheEngineKeeps)
{
    ASSERT_TRUE(compose(p(), "su3 cl3"));
    // Caret 1 lies between 你 and 好. Three inserted characters move it to 1 + 3 = 4, just before 好.
    tokens().setPosition(1);
    ASSERT_TRUE(p().insertWordsBeforeCaret("忠聞藝"));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你", "忠", "聞", "藝", "好"}));
    // Each bracket holds the token indexes of one word, so the inserted word is tokens 1 to 3 and
    // its neighbours stand alone.
    EXPECT_EQ(linksOf(tokens()), "[0][1-2-3][4]");
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "01110");
    EXPECT_EQ(tokens().caret, 4);
    EXPECT_EQ(tokens()[2]->legalKeystrokes, "jp6");  // typed keys of the character, not literal
    EXPECT_FALSE(tokens()[2]->isAlphanumeric);
    // Converts the whole sentence again. The keys jp6 give 文 in a free conversion, so 聞 staying in
    // place shows that the fixed flags hold.
    p().predict();
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你", "忠", "聞", "藝", "好"}));
}

TEST_F(PredictorTest, CharactersWithoutKeysAndAsciiGoInAsLiterals)
{
    ASSERT_TRUE(p().insertWordsBeforeCaret("ok乙"));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"o", "k", "乙"}));
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isAlphanumeric), "111");
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "111");
    EXPECT_EQ(tokens()[2]->charStrVec, (Strings{"乙"}));
    // With no typed keys known for 乙, the character itself fills the field that holds jp6 for 聞 in
    // the test above.
    EXPECT_EQ(tokens()[2]->legalKeystrokes, "乙");
}

TEST_F(PredictorTest, TextThatIsNotUtf8IsRefused)
{
    ASSERT_TRUE(compose(p(), "su3"));
    // The literal is split in two because a hex escape takes all the hex digits that follow, and b
    // is one of them. The byte ff occurs nowhere in UTF-8, and the refusal covers the whole text:
    // not even the leading a goes in.
    EXPECT_FALSE(p().insertWordsBeforeCaret("a\xff" "b"));
    EXPECT_FALSE(p().insertWordsBeforeCaret("\xe4\xb8"));  // cut inside a character
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你"}));
}

TEST_F(PredictorTest, AWordInsertionConvertsOnlyWhileTheVisibleTokensFit)
{
    struct Case {
        int syllables;
        bool converts;
    };
    // The two cases sit on either side of the limit: 23 syllables and one character make 24 tokens
    // and still convert, while 24 and one make 25 and do not.
    for (const Case c : {Case{23, true}, Case{24, false}}) {
        p().clearAll();
        for (int i = 0; i < c.syllables; ++i) ASSERT_TRUE(compose(p(), "su3"));
        tokens()[0]->word = "X";  // a conversion gives it back its character
        ASSERT_TRUE(p().insertWordsBeforeCaret("中"));
        // Compares two truth values: the X must still be there exactly when no conversion is
        // expected.
        EXPECT_EQ(tokens()[0]->word == "X", !c.converts) << c.syllables << " syllables and a word";
    }
}

// The fixture engine lists words of two or more characters at a position; this one also lists 你,
// so that the table's 你 can be seen after the engine's.
class BridgeListingNi : public ZtphJBridge {
public:
    using ZtphJBridge::ZtphJBridge;
    // Appends 你 to whatever the base class lists, at any position asked for. Words lie end to end
    // in the buffer, each in Big5 with a closing zero byte. A negative count is passed on
    // untouched, and with too little room the base list is returned as it is.
    short getFocusVocs(short& index, char* words, int wordsCapacity, char* kinds, int kindsCapacity) override
    {
        const short n = ZtphJBridge::getFocusVocs(index, words, wordsCapacity, kinds, kindsCapacity);
        if (n < 0) return n;
        std::size_t at = 0;
        // Walks over the n words to the first free byte. A word of two Chinese characters takes
        // four bytes and its zero, so one such word puts the next at offset 5.
        for (short w = 0; w < n; ++w) at += std::strlen(words + at) + 1;
        const std::string ni = U8ToB5("你");
        // The closing zero counts too: 你 is two bytes in Big5, so three bytes must be free.
        if (at + ni.size() + 1 > static_cast<std::size_t>(wordsCapacity)) return n;
        std::memcpy(words + at, ni.c_str(), ni.size() + 1);
        return static_cast<short>(n + 1);
    }
};

// Writes each candidate as word@head, since the same word can be listed at different head
// positions and the head tells which tokens it would cover.
Strings placed(const std::vector<Candidate>& list)
{
    Strings out;
    for (const Candidate& c : list) out.push_back(c.word + "@" + std::to_string(c.position));
    return out;
}

TEST_F(PredictorTest, CandidatesOfTheFirstTokenPhrasesThenEngineThenCharacters)
{
    ZeltoTest::TempDir user;
    // Locals are destroyed in reverse order, so the predictor goes before the bridge it was given,
    // and the bridge before its user folder.
    BridgeListingNi bridge(f.engineFolder(), user.path());
    Predictor predictor(&bridge);
    predictor.setCurrentIMTable(f.table.get());
    predictor.profileManager = f.profiles.get();
    ASSERT_TRUE(compose(predictor, "su3 cl3 a8"));
    // The engine's 你好嗎 and 你好 at 0 are the phrases already listed; its 你 and the table's both stay.
    EXPECT_EQ(placed(predictor.getCandidates(0)),
              (Strings{"你好嗎@0", "你好@0", "妳好@0", "你@0", "你@0", "擬@0", "妳@0"}));
}

TEST_F(PredictorTest, CandidatesOfTheMiddleTokenCoverItFromEachStart)
{
    // Token 1 is 好, and a candidate must cover it: 你好@0 spans tokens 0 and 1, 好嗎@1 spans 1 and 2.
    // 你@0 ends before it and is absent, though the list of token 0 has it.
    ASSERT_TRUE(compose(p(), "su3 cl3 a8"));
    EXPECT_EQ(placed(p().getCandidates(1)), (Strings{"你好嗎@0", "你好@0", "妳好@0", "好嗎@1", "好@1", "郝@1"}));
}

TEST_F(PredictorTest, EngineWordsStartUpToThreeTokensBeforeAndReachPastTheToken)
{
    // The order goes by source before head position: 是你@0 starts earliest but follows the phrases
    // 你好@1 and 妳好@1, and the single characters come last.
    ASSERT_TRUE(compose(p(), "g4 su3 cl3"));
    EXPECT_EQ(placed(p().getCandidates(1)), (Strings{"你好@1", "妳好@1", "是你@0", "你@1", "擬@1", "妳@1"}));
}

TEST_F(PredictorTest, CandidateSources)
{
    ASSERT_TRUE(compose(p(), "su3 cl3"));
    Candidate learned("妮好", "ㄋㄧˇ-ㄏㄠˇ", "su3 cl3");
    // The phrase is learned after the sentence was converted, so it shows up in the next candidate
    // list without any typing in between.
    ASSERT_TRUE(f.profiles->customize(learned, learned.keys));
    const std::vector<CandidateInfo> list = p().getCandidateStrings(0);
    // Fatal, so that the indexed reads and back() below stay inside the list.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0].value, "妮好");
    EXPECT_EQ(list[0].source, 3);
    EXPECT_EQ(list[1].value, "你好");
    EXPECT_EQ(list[1].source, CandidateSourcePredictorSecond);
    EXPECT_EQ(list.back().value, "妳");
    EXPECT_EQ(list.back().source, CandidateSourcePredictorFirst);
    for (std::size_t i = 3; i < list.size(); ++i) EXPECT_EQ(list[i].source, CandidateSourcePredictorFirst);

    // A list asked for by keys marks its single characters with the other source value than the
    // list of a token does, so the source alone does not tell a phrase from a character.
    const std::vector<CandidateInfo> keyed = p().getCandidateStrings(std::string("u?"));
    EXPECT_EQ(valuesOf(keyed), (Strings{"意", "義", "易", "億", "藝", "亦"}));
    for (const CandidateInfo& c : keyed) EXPECT_EQ(c.source, CandidateSourcePredictorSecond);
}

TEST_F(PredictorTest, ALiteralAsciiTokenHasNoCandidatesALiteralCharacterHas)
{
    for (const char* code : {"a", "中"}) {
        p().clearAll();
        tokens().push_back(literalToken(code));
        // Both tokens carry the same keys and the same literal flag, so only the code decides: the
        // list must be empty for "a" and filled for 中.
        EXPECT_EQ(p().getCandidateStrings(0).empty(), std::string(code) == "a") << code;
    }
}

// Choosing what is already shown still has an effect: both tokens spanned by 你好 become fixed and
// selected, not just token 0. The flag cleared by hand serves as a probe for a conversion.
TEST_F(PredictorTest, SelectingTheShownCandidateFixesItWithoutConverting)
{
    ASSERT_TRUE(compose(p(), "su3 cl3"));
    const std::size_t row = rowOf(0, "你好", 0);
    tokens()[0]->withSuffixInZelto8 = false;  // a new conversion would set it again
    EXPECT_TRUE(p().setSelectedCandidate(0, row));
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "11");
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isSelected), "11");
    EXPECT_FALSE(tokens()[0]->withSuffixInZelto8);
}

TEST_F(PredictorTest, SelectingOneCharacterCutsItOutAndDissolvesTheNextWord)
{
    ASSERT_TRUE(compose(p(), "su3 cl3 5j/ jp6"));
    ASSERT_EQ(linksOf(tokens()), "[0-1-2-3]");  // the phrase 你好中文
    EXPECT_TRUE(p().setSelectedCandidate(1, rowOf(1, "郝", 1)));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你", "郝", "中", "文"}));
    // The rest of 你好中文 was dissolved; the new segmentation joins 中文 as a phrase of its own.
    EXPECT_EQ(linksOf(tokens()), "[0][1][2-3]");
    // Fixing reaches from the start of the sentence to the chosen token, so 你 is locked too, while
    // the selected flag marks only the token that was chosen.
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "1100");
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isSelected), "0100");
}

TEST_F(PredictorTest, SelectingAWordJoinsItsSpanAndFixesEarlierTokens)
{
    ASSERT_TRUE(compose(p(), "su3 cl3 5j/ jp6"));
    // The word has its head at 0 and two characters, so tokens 0 and 1 are joined and marked as
    // selected. 中文 after them is segmented anew.
    EXPECT_TRUE(p().setSelectedCandidate(0, rowOf(0, "妳好", 0)));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"妳", "好", "中", "文"}));
    EXPECT_EQ(linksOf(tokens()), "[0-1][2-3]");
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isSelected), "1100");

    // A choice at token 3 also fixes 中 at token 2, which nobody chose, so all four flags are set.
    EXPECT_TRUE(p().setSelectedCandidate(3, rowOf(3, "聞", 3)));
    EXPECT_EQ(wordsOf(tokens()), (Strings{"妳", "好", "中", "聞"}));
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "1111");
}

TEST_F(PredictorTest, RowsOfAKeyStringListAndIndexesOutsideTheSentenceAreRefused)
{
    ASSERT_TRUE(compose(p(), "su3 cl3"));
    // Leaves rows in the predictor that belong to no token. The next call must refuse them even
    // though row 0 exists.
    ASSERT_FALSE(p().getCandidateStrings(std::string("su3")).empty());
    EXPECT_FALSE(p().setSelectedCandidate(0, 0));  // no head position
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "00");

    // Loads a proper list again, so the refusals below can only come from the indexes. Each index
    // is just past the end: the row equals the list size, and the sentence has tokens 0 and 1.
    p().getCandidateStrings(0);
    EXPECT_FALSE(p().setSelectedCandidate(0, p().candidateVector.size()));
    EXPECT_FALSE(p().setSelectedCandidate(2, 0));
    EXPECT_TRUE(p().getCandidateStrings(2).empty());
    EXPECT_TRUE(p().getCandidates(7).empty());
    EXPECT_FALSE(p().rotateTopCandidates(2, 5));
    p().markWordBoundary(2);
    EXPECT_EQ(wordsOf(tokens()), (Strings{"你", "好"}));
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "00");
}

// One starting sentence and the words expected at token 0 after successive rotations with a limit
// of 5.
struct RotationCase {
    const char* name;
    const char* keys;
    const char* startWord;  // "" keeps the converted word
    Strings shown;          // after each press; "false" when the press gives up
};

class Rotation : public PredictorTest, public ::testing::WithParamInterface<RotationCase> {};

// For u4 the characters run 意 義 易 億 藝 亦. From 意, four presses show the other four within the
// limit, the fifth returns false and the sixth begins again at 意. 亦 is the sixth, outside the
// limit, so one press goes to 意. From 市 the presses give 是 and 事, without stopping at 市 itself.
TEST_P(Rotation, ShowsTheNextFrequentCharacter)
{
    const RotationCase& c = GetParam();
    ASSERT_TRUE(compose(p(), c.keys));
    // Changes only the shown word, and the keys stay, so the rotation starts from a character of
    // the same sound.
    if (*c.startWord) tokens()[0]->word = c.startWord;
    // All presses act on one predictor, because the place in the round is kept between calls. The
    // order of the expected words therefore matters.
    for (std::size_t press = 0; press < c.shown.size(); ++press) {
        const bool rotated = p().rotateTopCandidates(0, 5);
        if (c.shown[press] == "false") {
            EXPECT_FALSE(rotated) << "press " << press + 1;
        } else {
            EXPECT_TRUE(rotated) << "press " << press + 1;
            EXPECT_EQ(tokens()[0]->word, c.shown[press]) << "press " << press + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Predictor, Rotation,
    ::testing::Values(RotationCase{"FirstOfSix", "u4", "", {"義", "易", "億", "藝", "false", "意"}},
                      RotationCase{"NotAmongTheFirstFive", "u4", "亦", {"意"}},
                      RotationCase{"TwoCharacters", "cl3", "", {"郝", "false"}},
                      RotationCase{"FromTheThird", "g4", "市", {"是", "事"}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

// Rotating token 2 turns 中 into 忠 and breaks the four-character phrase. Tokens 0 to 2 become fixed
// and only token 2 selected. 文 stays free but is left on its own.
TEST_F(PredictorTest, RotationCutsTheTokenOutOfItsWordAndFixesEarlierTokens)
{
    ASSERT_TRUE(compose(p(), "su3 cl3 5j/ jp6"));
    ASSERT_EQ(linksOf(tokens()), "[0-1-2-3]");
    EXPECT_TRUE(p().rotateTopCandidates(2, 5));
    EXPECT_EQ(wordsOf(tokens())[2], "忠");
    EXPECT_EQ(linksOf(tokens()), "[0-1][2][3]");  // 你好 joined again as a phrase
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isFixed), "1110");
    EXPECT_EQ(flags(tokens(), &ZELTO::Token::isSelected), "0010");
}

TEST_F(PredictorTest, RotatingACharacterWithoutHomophonesChangesNothing)
{
    ASSERT_TRUE(p().insertWordsBeforeCaret("乙"));
    // The call reports true although there is nothing to rotate to. The count and the selected
    // flag are what show that nothing happened.
    EXPECT_TRUE(p().rotateTopCandidates(0, 5));
    EXPECT_EQ(p().rotationCount, 0u);
    EXPECT_FALSE(tokens()[0]->isSelected);
}

TEST_F(PredictorTest, RotatingALiteralTokenChangesNothing)
{
    for (const char* code : {"m", "中"}) {
        p().clearAll();
        tokens().push_back(literalToken(code));
        EXPECT_TRUE(p().rotateTopCandidates(0, 5)) << code;
        EXPECT_EQ(tokens()[0]->word, code);
        EXPECT_EQ(p().rotationCount, 0u) << code;
        EXPECT_FALSE(tokens()[0]->isSelected) << code;
    }
}

TEST_F(PredictorTest, TabCutsAWordAndASecondTabRestoresIt)
{
    ASSERT_TRUE(compose(p(), "su3"));
    ASSERT_TRUE(p().insertWordsBeforeCaret("中文意義"));
    ASSERT_EQ(linksOf(tokens()), "[0][1-2-3-4]");
    // Token 0 is a word of one character, so there is no boundary to cut and the links stay the
    // same.
    p().markWordBoundary(0);
    EXPECT_EQ(linksOf(tokens()), "[0][1-2-3-4]");
    // Token 3 lies inside the word of tokens 1 to 4. The whole word falls apart into single
    // characters, not just at the marked place.
    p().markWordBoundary(3);
    EXPECT_EQ(linksOf(tokens()), "[0][1][2][3][4]");
    EXPECT_TRUE(tokens()[3]->isBoundaryToggledByTab);
    p().markWordBoundary(3);
    EXPECT_EQ(linksOf(tokens()), "[0][1-2-3-4]");
    EXPECT_FALSE(tokens()[3]->isBoundaryToggledByTab);
    // The second press clears the current flag but leaves this one set, so a token still tells
    // that its boundary was once toggled.
    EXPECT_TRUE(tokens()[3]->wasBoundaryToggledByTab);
}

TEST_F(PredictorTest, ClearAllKeepsTheTableAndTheCaretBeforeTokenFlag)
{
    ASSERT_TRUE(compose(p(), "u4"));
    // Gives clearAll something to reset: the rotation leaves a changed character and its own
    // counter behind.
    ASSERT_TRUE(p().rotateTopCandidates(0, 5));
    tokens().candidateBeforeCursor = true;
    p().clearAll();
    EXPECT_TRUE(tokens().empty());
    EXPECT_EQ(tokens().caret, 0);
    EXPECT_TRUE(p().candidateVector.empty());
    EXPECT_EQ(p().rotationCount, 0u);
    EXPECT_TRUE(tokens().candidateBeforeCursor);
    EXPECT_EQ(p().currentIMTable, f.table.get());
    EXPECT_FALSE(p().isCustomizedPedictor());
}

}  // namespace
