// Tests of phrase segmentation over a table double with the codes a, b, c and d, and of the Tab cut.
#include "chinese/Phraseologist.h"

#include <functional>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChineseFixture.h"
#include "CodeTableDouble.h"
#include "chinese/PhraseLookupMemo.h"
#include "tables/Cache.h"
#include "tables/ProfileManager.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/ScopedEnv.h"
#include "util/ZTLoggerFactory.h"

namespace {

using ChineseTest::linksOf;
using ZELTO::Token;
using ZELTO::TokenPtr;
using ZELTO::TokenVector;

// Makes a token with a single code, which also serves as its raw and legal keystrokes. The word
// stays empty until a segmentation fills it.
TokenPtr token(const std::string& code)
{
    auto t = std::make_shared<Token>();
    t->charStrVec.push_back(code);
    t->keystrokes = t->legalKeystrokes = code;
    return t;
}

// Appends one token for each byte and keeps what is already there, so a second call acts like
// typing on. Codes are therefore limited to single bytes.
void fill(TokenVector& v, const std::string& codes)
{
    for (char c : codes) v.push_back(token(std::string(1, c)));
}

// Joins the words of the tokens and writes "_" for a token without one, so a position that
// segmentation has not touched stays visible.
std::string words(const TokenVector& v)
{
    std::string out;
    for (const TokenPtr& t : v) out += t->word.empty() ? "_" : t->word;
    return out;
}

class PhraseologistTest : public ::testing::Test {
protected:
    PhraseologistTest()
    {
        // The first character of each list is the one a lone token receives. The phrases in the
        // tests often use the second, such as 已 for b, so the result tells a phrase from single
        // characters.
        table.characters = {{"a", {"甲", "鉀"}}, {"b", {"乙", "已"}}, {"c", {"丙", "炳"}}, {"d", {"丁", "釘"}},
                            {"e", {"戊"}},        {"f", {"己"}}};
    }
    // Runs without a memo and without a profile store, so the answers come from the table double
    // alone.
    void partitionAll() { Phraseologist().partition(&table, nullptr, tokens, 0, tokens.size()); }

    ChineseTest::CodeTableDouble table;
    TokenVector tokens;
};

TEST_F(PhraseologistTest, ASingleTokenGetsTheFirstCharacterAndKeepsItsLinks)
{
    fill(tokens, "ab");
    tokens.connectRight(0);
    // The range is half open: 1 to 2 covers the second token alone. The first keeps its empty
    // word, and the join made before stays although it crosses the start of the range.
    Phraseologist().partition(&table, nullptr, tokens, 1, 2);
    EXPECT_EQ(words(tokens), "_乙");
    EXPECT_EQ(linksOf(tokens), "[0-1]");
}

TEST_F(PhraseologistTest, ALiteralTokenKeepsItsOwnText)
{
    fill(tokens, "a");
    tokens[0]->isAlphanumeric = true;
    // The table has no entry for "x", so this text can only come from the token itself.
    tokens[0]->charStrVec = {"x"};
    partitionAll();
    EXPECT_EQ(words(tokens), "x");
}

TEST_F(PhraseologistTest, LooksUpEverySpanLongestFirstFromEachStart)
{
    fill(tokens, "abc");
    Phraseologist().getAllVocabuaries(&table, nullptr, tokens, 0, 3);
    // Three tokens have 3 + 2 + 1 = 6 spans. Each start asks for its longest span first, and
    // single codes are looked up as well.
    EXPECT_EQ(table.lookedUp, (std::vector<std::string>{"a-b-c", "a-b", "a", "b-c", "b", "c"}));
}

TEST_F(PhraseologistTest, OfTwoOverlappingPhrasesOfEqualLengthTheFirstStays)
{
    table.phrases = {{"a-b", {"甲乙"}}, {"b-c", {"乙丙"}}};
    fill(tokens, "abc");
    Phraseologist p;
    // The lists are indexed by the start of the phrase: 甲乙 is in list 0, 乙丙 in list 1, and both
    // claim token 1.
    Phraseologist::PhraseLists lists = p.getAllVocabuaries(&table, nullptr, tokens, 0, 3);
    p.removeOverlayingAndLeaveLongest(lists);
    // Dropping a phrase empties its list but keeps the place, so index and start position still
    // agree.
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].word, "甲乙");
    EXPECT_TRUE(lists[1].empty());
    EXPECT_TRUE(lists[2].empty());

    // With 乙丙 gone, token 2 is covered by no phrase and takes its first character, 丙.
    partitionAll();
    EXPECT_EQ(words(tokens), "甲乙丙");
    EXPECT_EQ(linksOf(tokens), "[0-1][2]");
}

TEST_F(PhraseologistTest, ALongerPhraseStartingInsideDropsTheShorterOne)
{
    // Both phrases claim token 1, and three characters beat two although the shorter phrase starts
    // earlier. Token 0 is left alone and falls back to 甲.
    table.phrases = {{"a-b", {"甲乙"}}, {"b-c-d", {"已丙丁"}}};
    fill(tokens, "abcd");
    tokens.connectRight(0);  // joined by an earlier segmentation
    partitionAll();
    EXPECT_EQ(words(tokens), "甲已丙丁");
    EXPECT_EQ(linksOf(tokens), "[0][1-2-3]");
    // The old join to token 1 must be cleared too, or token 0 would still claim a follower that
    // now belongs to another word.
    EXPECT_FALSE(tokens[0]->withSuffix);
}

TEST_F(PhraseologistTest, PhrasesRunningPastTheEndOrLongerThanTheRunAreLeftOut)
{
    // The four-character word starts at token 0 and would need tokens 0 to 3, but there are only
    // two. It has to go before the longest phrase is chosen, since by length it would beat 甲鉀.
    table.phrases = {{"a", {"甲乙丙丁"}}, {"a-b", {"甲鉀"}}};  // a four-character word on one code
    fill(tokens, "ab");
    partitionAll();
    EXPECT_EQ(words(tokens), "甲鉀");
    EXPECT_EQ(linksOf(tokens), "[0-1]");
}

TEST_F(PhraseologistTest, WritingAPhraseJoinsExactlyItsTokensAndMarksThemPreferred)
{
    fill(tokens, "abcdef");
    tokens.connectRight(1);  // 1 joined to 2 and 4 to 5: the phrase's edges are cut
    tokens.connectRight(4);
    std::vector<Vocabulary> list = {Vocabulary("丙丁戊")};
    // The range 2 to 5 excludes token 5 and matches the three characters of the word. The joins
    // 1-2 and 4-5 cross its edges and must be cut, or the phrase would run into its neighbours.
    Phraseologist().setPhrase(list, tokens, 2, 5);
    EXPECT_EQ(words(tokens), "__丙丁戊_");
    EXPECT_EQ(linksOf(tokens), "[0][1][2-3-4][5]");
    for (std::size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(tokens[i]->isPreferredByZelto9, i >= 2 && i <= 4) << "token " << i;
}

TEST_F(PhraseologistTest, LengthsCountCharactersNotBytes)
{
    // True means that the first word is longer. "abc" has 3 characters in 3 bytes, 中文 has 2 in 6,
    // so comparing bytes would turn the answer round.
    EXPECT_TRUE(sortByVocabularyLength(Vocabulary("abc"), Vocabulary("中文")));
    // Both have 2 characters. Equal lengths must give false, as a strict ordering requires.
    EXPECT_FALSE(sortByVocabularyLength(Vocabulary("中文"), Vocabulary("ab")));
}

TEST_F(PhraseologistTest, CutOutsideTheWordChangesNothing)
{
    // Position 0 has no token on its left, 3 is just past the last token and 9 is far outside. A
    // fresh line is built for each, so one cut cannot hide the effect of another.
    for (std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{9}}) {
        TokenVector v;
        fill(v, "abc");
        v.connectRight(0);
        v.connectRight(1);
        Phraseologist().cut(v, at);
        EXPECT_EQ(linksOf(v), "[0-1-2]") << "cut at " << at;
        for (const TokenPtr& t : v) EXPECT_FALSE(t->isBoundaryToggledByTab) << "cut at " << at;
    }
}

TEST_F(PhraseologistTest, CuttingTheMiddleOfAWordLeavesThreeSingleTokens)
{
    fill(tokens, "abc");
    tokens.connectRight(0);
    tokens.connectRight(1);
    // Position 1 is the token cut at: its joins on both sides go, not just the one on the left. It
    // alone is marked as toggled.
    Phraseologist().cut(tokens, 1);
    EXPECT_EQ(linksOf(tokens), "[0][1][2]");
    EXPECT_TRUE(tokens[1]->isBoundaryToggledByTab);
    EXPECT_TRUE(tokens[1]->wasBoundaryToggledByTab);
    EXPECT_FALSE(tokens[0]->isBoundaryToggledByTab);
    EXPECT_FALSE(tokens[2]->isBoundaryToggledByTab);
    // The saved links remember the word, for the second Tab.
    EXPECT_TRUE(tokens[0]->previousWithSuffix);
    EXPECT_TRUE(tokens[1]->previousWithPrefix);
    EXPECT_TRUE(tokens[2]->previousWithPrefix);
}

TEST_F(PhraseologistTest, CutAlsoSeparatesTheEngineJoinOnTheLeft)
{
    fill(tokens, "ab");
    // The tokens are joined by the engine's flag alone, since connectRight is not called. The cut
    // has to take effect while that flag stays set.
    tokens[0]->withSuffixInZelto8 = true;
    Phraseologist().cut(tokens, 1);
    EXPECT_EQ(linksOf(tokens), "[0][1]");
    EXPECT_TRUE(tokens[0]->withSuffixInZelto8);  // the engine's own flag is the engine's to change
}

TEST_F(PhraseologistTest, SegmentationIsLoggedOnlyWithTheLearningLog)
{
    // The folder is declared before the two variables, so they are restored before it is removed.
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable("HOME", home.path());
    ZeltoTest::ScopedEnv learning("ZELTO9_LEARNING", "1");
    // The folder object made by an earlier test of this process created its folder under another
    // home; the logger writes into the folder and creates none.
    AVFolder::getInstance()->ensureUserDataFolderExist();
    ZTLoggerFactory::m_loggers.clear();  // made afresh under this environment
    fill(tokens, "ab");
    partitionAll();
    ZTLoggerFactory::m_loggers.clear();  // flushed and closed; later tests get their own
    const std::string log =
        ZeltoTest::readFile(AVFolder::getInstance()->userDataDir().addSubPath(std::string("learning.txt")).toU8());
    // The second search starts from this position, so the end line counts only if it follows the
    // begin line.
    const std::size_t begin = log.find("=== Phraseologist::partition begin ===");
    EXPECT_NE(begin, std::string::npos) << log;
    EXPECT_NE(log.find("=== Phraseologist::partition end ===", begin), std::string::npos) << log;
}

// The lines a user's edits leave between two predictions; each step edits the line the step
// before left (tokens keep what the last segmentation wrote into them).
struct EditCase {
    const char* name;
    const char* first;  // the codes typed before the edits
    // Each edit changes the line in place and is run on two lines, so it must not keep state
    // between calls.
    std::vector<std::function<void(TokenVector&)>> edits;
};

void appendCodes(TokenVector& v, const std::string& codes) { fill(v, codes); }
// Inserts a new token without a word, while its neighbours keep the words and joins of the last
// segmentation.
void insertAt(TokenVector& v, std::size_t at, char code)
{
    v.insert(at, token(std::string(1, code)));
}
void eraseAt(TokenVector& v, std::size_t at) { v.erase(v.begin() + static_cast<long>(at)); }
// Replaces the code and nothing else. The token keeps its old word and joins, so the next
// segmentation has to overwrite an outdated answer.
void recode(TokenVector& v, std::size_t at, char code) { v[at]->charStrVec = {std::string(1, code)}; }

class PhraseMemoEditTest : public ::testing::TestWithParam<EditCase> {};

// The phrases the memo answers give the same words and joins as asking the table every time.
TEST_P(PhraseMemoEditTest, TheRememberedLookUpsSegmentAsFreshOnes)
{
    ChineseTest::CodeTableDouble table;
    table.characters = {{"a", {"甲"}}, {"b", {"乙"}}, {"c", {"丙"}}, {"d", {"丁"}},
                        {"e", {"戊"}}, {"f", {"己"}}, {"-", {"－"}}};
    // "a---b" is a, a dash and b: a code may hold the dash that joins codes.
    table.phrases = {{"a-b", {"甲乙"}},     {"b-c-d", {"已丙丁"}},         {"c-d", {"炳釘"}}, {"d-e-f", {"丁戊己"}},
                     {"e-f", {"戊己"}}, {"a-b-c-d-e", {"甲乙丙丁戊"}}, {"a---b", {"甲－乙"}}, {"---b-c", {"－乙丙"}}};
    PhraseLookupMemo memo;
    // The two lines get tokens of their own, because segmentation writes into the tokens and a
    // shared one would carry results from one line to the other.
    TokenVector remembered, fresh;
    fill(remembered, GetParam().first);
    fill(fresh, GetParam().first);
    // Segments one line through the memo, which lives across all steps, and the other without it,
    // then compares words and joins. Step 0 is the line before any edit.
    auto segment = [&](std::size_t step) {
        Phraseologist(&memo).partition(&table, nullptr, remembered, 0, remembered.size());
        Phraseologist().partition(&table, nullptr, fresh, 0, fresh.size());
        EXPECT_EQ(words(remembered), words(fresh)) << "after edit " << step;
        EXPECT_EQ(linksOf(remembered), linksOf(fresh)) << "after edit " << step;
    };
    segment(0);
    for (std::size_t i = 0; i < GetParam().edits.size(); ++i) {
        // Both lines get the same edit before either is segmented again, so a difference can only
        // come from the memo.
        GetParam().edits[i](remembered);
        GetParam().edits[i](fresh);
        segment(i + 1);
    }
}

// Most cases change which phrase wins. Typing on turns a-b into a-b-c-d-e, whose five characters
// replace 甲乙. Deleting c from abcdef brings d-e-f to positions 2 to 4 in place of 3 to 5, so an
// answer remembered by position would be wrong. Changing b to f and back asks for spans answered
// two steps earlier. Clearing segments an empty line before the next codes arrive.
INSTANTIATE_TEST_SUITE_P(
    Edits, PhraseMemoEditTest,
    ::testing::Values(
        EditCase{"TypingOnAtTheEnd", "a", {[](TokenVector& v) { appendCodes(v, "b"); },
                                            [](TokenVector& v) { appendCodes(v, "c"); },
                                            [](TokenVector& v) { appendCodes(v, "de"); },
                                            [](TokenVector& v) { appendCodes(v, "f"); }}},
        EditCase{"DeletingInTheMiddle", "abcdef", {[](TokenVector& v) { eraseAt(v, 2); },
                                                   [](TokenVector& v) { eraseAt(v, 0); },
                                                   [](TokenVector& v) { eraseAt(v, 1); }}},
        EditCase{"InsertingInTheMiddle", "abdf", {[](TokenVector& v) { insertAt(v, 2, 'c'); },
                                                  [](TokenVector& v) { insertAt(v, 4, 'e'); },
                                                  [](TokenVector& v) { insertAt(v, 0, 'f'); }}},
        EditCase{"ChangingACode", "abcde", {[](TokenVector& v) { recode(v, 1, 'f'); },
                                            [](TokenVector& v) { recode(v, 1, 'b'); },
                                            [](TokenVector& v) { recode(v, 4, 'a'); }}},
        EditCase{"CuttingAndTypingOn", "abcd", {[](TokenVector& v) { Phraseologist().cut(v, 2); },
                                                [](TokenVector& v) { appendCodes(v, "ef"); },
                                                [](TokenVector& v) { Phraseologist().cut(v, 1); }}},
        EditCase{"TypingADash", "a-", {[](TokenVector& v) { appendCodes(v, "b"); },
                                       [](TokenVector& v) { appendCodes(v, "c"); },
                                       [](TokenVector& v) { eraseAt(v, 0); },
                                       [](TokenVector& v) { insertAt(v, 0, '-'); }}},
        EditCase{"ClearingAndTypingAgain", "abcdef", {[](TokenVector& v) { v.clear(); },
                                                      [](TokenVector& v) { appendCodes(v, "cd"); },
                                                      [](TokenVector& v) { appendCodes(v, "ef"); }}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A key typed at the end asks the table only for the spans that reach it.
TEST_F(PhraseologistTest, ThroughTheMemoOnlySpansNotAskedBeforeReachTheTable)
{
    PhraseLookupMemo memo;
    fill(tokens, "abc");
    Phraseologist(&memo).partition(&table, nullptr, tokens, 0, tokens.size());
    // Drops the six lookups of the first pass, so the check below sees those of the second alone.
    table.lookedUp.clear();
    fill(tokens, "d");
    Phraseologist(&memo).partition(&table, nullptr, tokens, 0, tokens.size());
    // Four tokens have 10 spans. The six within abc were answered in the first pass, which leaves
    // the four that end in d.
    EXPECT_EQ(table.lookedUp, (std::vector<std::string>{"a-b-c-d", "b-c-d", "c-d", "d"}));
}

// Learned and custom words are part of the answers: a change of the store, of the store itself or
// of the table asks again; without one nothing is asked again.
TEST_F(PhraseologistTest, TheMemoAsksAgainWhenTheStoreOrTheTableChanges)
{
    ZeltoTest::TempDir dir;
    Cache store(dir.file("profile.db"));
    ProfileManager profiles(&store);
    Cache otherStore(dir.file("other.db"));
    ProfileManager otherProfiles(&otherStore);
    ChineseTest::CodeTableDouble otherTable;
    PhraseLookupMemo memo;
    fill(tokens, "ab");
    // Counts the lookups of one segmentation over both tables, so the same number holds whichever
    // table is asked. Two tokens have three spans, a-b, a and b: 3 means that everything was asked
    // again, 0 that the memo answered it all.
    auto asked = [&](DAOIMTable* t, ProfileManager* p) {
        table.lookedUp.clear();
        otherTable.lookedUp.clear();
        profiles.refresh();
        Phraseologist(&memo).partition(t, p, tokens, 0, tokens.size());
        return table.lookedUp.size() + otherTable.lookedUp.size();
    };
    EXPECT_EQ(asked(&table, &profiles), 3u);
    EXPECT_EQ(asked(&table, &profiles), 0u) << "nothing changed";
    // The custom word belongs to b-c, which is no span of this line, and still all three are asked
    // again: a change of the store drops every answer, not just those it touches.
    ASSERT_TRUE(profiles.customize(Candidate("乙丙", "b-c", "bc"), "bc"));
    EXPECT_EQ(asked(&table, &profiles), 3u) << "a custom word was added";
    table.setTsiDBs({"extra.db"});
    EXPECT_EQ(asked(&table, &profiles), 3u) << "a phrase database was added";
    // From here each call changes one of the two arguments, so a new store and a new table are
    // each shown to be enough on their own.
    EXPECT_EQ(asked(&table, &otherProfiles), 3u) << "another store";
    EXPECT_EQ(asked(&otherTable, &otherProfiles), 3u) << "another table";
    EXPECT_EQ(asked(&otherTable, nullptr), 3u) << "no store";
    // A missing store is remembered like any other, so the second call without one asks nothing.
    EXPECT_EQ(asked(&otherTable, nullptr), 0u);
    // Table and store are the same as in the call before, so the three lookups that follow come
    // from forgetting alone.
    memo.forget();
    EXPECT_EQ(asked(&otherTable, nullptr), 3u) << "forgotten";
}

}  // namespace
