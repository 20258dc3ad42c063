// Tests of the token: defaults, word changes reaching the owner's dirty handler, affix reset.
#include "model/Token.h"
#include "model/TokenVector.h"

#include <gtest/gtest.h>

#include "ModelTestSupport.h"

namespace {

using ZELTO::Token;
using ZELTO::TokenVector;
using ModelTest::DirtyRecorder;

using Flag = bool Token::*;

// Pairs a flag with its printable name, because a pointer to member can't say which flag it
// selects when an expectation inside a loop fails.
struct NamedFlag {
    const char* name;
    Flag flag;
};

// These are the flags that resetAffix must turn false. A flag belongs in one table only, since the
// reset test expects opposite results from the two.
const NamedFlag kAffixFlags[] = {
    {"withPrefix", &Token::withPrefix},
    {"withSuffix", &Token::withSuffix},
    {"withSuffixInZelto8", &Token::withSuffixInZelto8},
    {"previousWithPrefix", &Token::previousWithPrefix},
    {"previousWithSuffix", &Token::previousWithSuffix},
};

// These flags must survive resetAffix. A new flag left out of both tables goes unnoticed by the
// blank test and the reset test.
const NamedFlag kOtherFlags[] = {
    {"wasBoundaryToggledByTab", &Token::wasBoundaryToggledByTab},
    {"isBoundaryToggledByTab", &Token::isBoundaryToggledByTab},
    {"isBoundaryTaughtToZelto8", &Token::isBoundaryTaughtToZelto8},
    {"wasPredictedByZelto8", &Token::wasPredictedByZelto8},
    {"isFixed", &Token::isFixed},
    {"isSelected", &Token::isSelected},
    {"isBig5SymbolByZelto8", &Token::isBig5SymbolByZelto8},
    {"isPreferredByZelto9", &Token::isPreferredByZelto9},
    {"isAlphanumeric", &Token::isAlphanumeric},
    {"ignoreZelto8ResultFlag", &Token::ignoreZelto8ResultFlag},
    {"isSymbol", &Token::isSymbol},
    {"isFromSpecialMode", &Token::isFromSpecialMode},
    {"isPunctuation", &Token::isPunctuation},
};

TEST(Token, NewTokenIsBlank) {
    Token t;
    for (const NamedFlag& f : kAffixFlags) EXPECT_FALSE(t.*f.flag) << f.name;
    for (const NamedFlag& f : kOtherFlags) EXPECT_FALSE(t.*f.flag) << f.name;
    EXPECT_FALSE(t.ignoreZelto8Result());
    EXPECT_TRUE(t.word.empty());
    EXPECT_TRUE(t.keystrokes.empty());
    EXPECT_TRUE(t.legalKeystrokes.empty());
    EXPECT_TRUE(t.charStrVec.empty());
    EXPECT_EQ(t.owner, nullptr);
    EXPECT_EQ(t.symbolSource, nullptr);

    // With a null owner there is nobody to notify, and the word must still be stored.
    t.setWordInUTF8("中");
    EXPECT_EQ(t.word, "中");
}

TEST(Token, IgnoreZelto8ResultAnswersItsFlag) {
    Token t;
    t.ignoreZelto8ResultFlag = true;
    EXPECT_TRUE(t.ignoreZelto8Result());
}

TEST(Token, SetWordCallsTheOwnersDirtyHandler) {
    DirtyRecorder dirty;
    TokenVector tv;
    ModelTest::fill(tv, {"甲", "乙"});
    // Installed after fill, so the counts below cover only the word changes and not the pushes.
    tv.setDirtyHanlder(dirty.handler());

    tv[1]->setWordInUTF8("丙");
    EXPECT_EQ(tv[1]->word, "丙");
    EXPECT_EQ(dirty.calls, 1);
    EXPECT_EQ(dirty.falseCalls, 0);

    // A copy still names the vector that holds the original, so its changes reach that handler.
    Token copy(*tv[0]);
    EXPECT_EQ(copy.owner, &tv);
    copy.setWordInUTF8("丁");
    EXPECT_EQ(dirty.calls, 2);
    // The copy has its own word: writing 丁 to it leaves the original at 甲.
    EXPECT_EQ(tv[0]->word, "甲");
}

// Here the owner is set but its handler is not, so setWordInUTF8 has to cope with the second
// missing link as well as a null owner.
TEST(Token, SetWordWithOwnerButNoHandlerJustSetsTheWord) {
    TokenVector tv;
    ModelTest::fill(tv, {"甲"});
    tv[0]->setWordInUTF8("乙");
    EXPECT_EQ(tv.composedString(0, 1), "乙");
}

TEST(Token, ResetAffixClearsOnlyTheAffixFlags) {
    Token t;
    for (const NamedFlag& f : kAffixFlags) t.*f.flag = true;
    // Set to true beforehand, because a reset that cleared too much could not be seen on flags
    // that are false by default.
    for (const NamedFlag& f : kOtherFlags) t.*f.flag = true;
    t.word = "字";
    t.keystrokes = "ji4";
    t.legalKeystrokes = "ji4";
    t.charStrVec = {"ㄗˋ", "zi4"};

    t.resetAffix();

    for (const NamedFlag& f : kAffixFlags) EXPECT_FALSE(t.*f.flag) << f.name;
    for (const NamedFlag& f : kOtherFlags) EXPECT_TRUE(t.*f.flag) << f.name;
    EXPECT_EQ(t.word, "字");
    EXPECT_EQ(t.keystrokes, "ji4");
    EXPECT_EQ(t.legalKeystrokes, "ji4");
    EXPECT_EQ(t.charStrVec, (std::vector<std::string>{"ㄗˋ", "zi4"}));
}

}  // namespace
