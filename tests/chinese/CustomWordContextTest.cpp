// Custom words and the Control commands through the Chinese context over the installed data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContextHarness.h"
#include "SqlFixture.h"
#include "chinese/ZIROZozezizContext.h"
#include "util/AVBufferModel.h"
#include "util/AVFolder.h"

namespace {

using ChineseTest::ContextHarness;
using ChineseTest::KeyStep;
using ChineseTest::RecordingService;

// Types key scripts through a ContextHarness and checks custom words from four sides: the notices
// a key raises, the page shown, the rows in the user's SQLite files and the composed text. The
// fixture gives every test a new harness, and one() keeps only the last step of a script, so a
// test sets the scene first and then examines a single key. Control 2 adds or removes the phrase
// before the caret, while Control 1 opens a list to pick from. Two parameterized groups cover the
// keys refused with a notice and the keys left to the client.
const char* const kWrongKey = "按鍵錯誤";

std::string userFile(const char* name)
{
    return AVFolder::getInstance()->userDataDir().toU8() + "/" + name;
}

// The SqlFile lives for this one call, so a test can query between two keys and read what the
// context has stored by then.
std::string query(const char* file, const std::string& sql)
{
    TablesTest::SqlFile db(userFile(file));
    return db.value(sql);
}

// group_concat over no rows gives NULL, which coalesce turns into an empty string, so "no custom
// words" can be compared with "".
std::string customWords()
{
    return query("profile.db", "SELECT coalesce(group_concat(pattern, ','), '') FROM profile WHERE isCustom = 1");
}

// Joins the item texts with bars: two items 中文 and 好中文 give "中文|好中文". A page without items, such
// as "hidden", gives an empty string.
std::string items(const std::string& page)
{
    std::string out;
    for (std::size_t at = page.find("<Item"); at != std::string::npos; at = page.find("<Item", at + 1)) {
        // The text starts after the bracket that ends the opening tag, so attributes of the item
        // stay out of the result.
        const std::size_t begin = page.find('>', at) + 1;
        if (!out.empty()) out += "|";
        out += page.substr(begin, page.find("</Item>", begin) - begin);
    }
    return out;
}

// Reads the last buffer XML sent out, not the predictor's tokens, so it shows what the client was
// told to display.
std::string displayed(const ContextHarness& h)
{
    return AVBufferModel::deserializeFromXML(h.lastXml()).displayString;
}

class CustomWordContextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.ready()); }
    // Returns only the last step, so notices and pages of earlier keys in the script are dropped.
    // A script without keys gives an empty KeyStep.
    KeyStep one(const std::string& key)
    {
        const std::vector<KeyStep> steps = h.type(key);
        return steps.empty() ? KeyStep() : steps.back();
    }
    ContextHarness h;
};

// Both contexts belong to one module, and the key goes only to the harness's own context. The
// notice must still arrive at the second service.
TEST_F(CustomWordContextTest, ControlTwoAddsThenRemovesThePhraseBeforeTheCaretInEveryLivingContext)
{
    // A second context of the module, with a service of its own.
    RecordingService otherService(h.section);
    // Declared after otherService and therefore destroyed before it, so the service outlives the
    // context that was given its address.
    std::unique_ptr<OVInputMethodContext> other(h.module->newContext());
    other->start(&h.buffer, h.candidate.get(), &otherService);

    // The keys su3 compose 你 and cl3 compose 好, which leaves the caret behind a phrase of two
    // characters.
    h.type("\"su3cl3\"");
    KeyStep step = one("C-2");
    EXPECT_TRUE(step.handled);
    EXPECT_EQ(step.notices, std::vector<std::string>{"已加入「你好」"});
    EXPECT_EQ(otherService.notices, std::vector<std::string>{"已加入「你好」"});
    EXPECT_EQ(customWords(), "你好");
    // The same key on the same phrase now deletes, because the first press made it a custom word.
    step = one("C-2");
    EXPECT_EQ(step.notices, std::vector<std::string>{"已刪除「你好」"});
    EXPECT_EQ(otherService.notices.back(), "已刪除「你好」");
    EXPECT_EQ(customWords(), "");
    // Adding and deleting touch the stored words only; the composition is still there afterwards.
    EXPECT_EQ(displayed(h), "你好");
}

TEST_F(CustomWordContextTest, AnAddedWordIsStoredForBothRecallModesAndADeletedOneLeavesTheCachedSentence)
{
    for (const char* before : {"", "\",.\" Esc"}) {
        ContextHarness fresh;
        ASSERT_TRUE(fresh.ready());
        // Each pass has its own harness. The second one types two keys and cancels them with
        // Escape before composing the same phrase, and must store the same row.
        fresh.type(std::string(before) + " \"su3cl3\" C-2");
        // An entry reads text, keystrokes and input method, with a space between the keys of the
        // two syllables.
        EXPECT_EQ(fresh.cachedSentences(), std::vector<std::string>{"你好|su3 cl3|ZIROZozeziz-bpmf_punctuation"})
            << before;
        EXPECT_EQ(query("SearchTypingDataZH.db", "SELECT group_concat(keystroke || '|' || ime) FROM ChineseSeq "
                                                 "WHERE text = '你好'"),
                  "su3 cl3|ZIROZozeziz-bpmf_punctuation")
            << before;
        fresh.type("C-2");
        // The second Control 2 removes the database row, yet the cached sentence remains: its
        // count is still one.
        EXPECT_EQ(query("SearchTypingDataZH.db", "SELECT count(*) FROM ChineseSeq WHERE text = '你好'"), "0") << before;
        EXPECT_EQ(fresh.cachedSentences().size(), 1u) << before;
    }
}

TEST_F(CustomWordContextTest, ControlOneListsThePhrasesEndingAtTheCaret)
{
    // The space inside the second quoted part is a key too: "5j/ " composes 中 and jp6 composes 文.
    h.type("\"su3cl3\" \"5j/ jp6\"");
    const KeyStep step = one("C-1");
    EXPECT_TRUE(step.handled);
    // Shortest first, each phrase ending at the caret: two, three and four characters of 你好中文. The
    // single 文 is not offered.
    EXPECT_EQ(items(step.page), "中文|好中文|你好中文");
    // The index keys begin at 2, and here the digit equals the length of the phrase: 2 picks 中文.
    for (const char* part : {"<Keys>23456789</Keys>", "<IsAlwaysHighlight>false</IsAlwaysHighlight>",
                             "<ContainsIndexRegion>true</ContainsIndexRegion>", "<ForceVertical>false</ForceVertical>"}) {
        EXPECT_NE(step.page.find(part), std::string::npos) << part << " in " << step.page;
    }
    const KeyStep chosen = one("\"2\"");
    EXPECT_EQ(chosen.notices, std::vector<std::string>{"已加入「中文」"});
    EXPECT_EQ(chosen.page, "hidden");
    EXPECT_EQ(customWords(), "中文");
    // The list is closed: keys compose again.
    h.type("\"su3\"");
    EXPECT_EQ(displayed(h), "你好中文你");
}

TEST_F(CustomWordContextTest, TheCustomWordListRefusesEveryOtherKeyAndStaysOpen)
{
    h.type("\"su3cl3\" \"5j/ jp6\" C-1");
    // The list is opened once, before the loop, so each key also proves that the key before it
    // left the list open.
    for (const char* key : {"\"8\"", "\"9\"", "\"a\"", "Space", "Return", "Left", "Right", "Up", "Down", "\"1\""}) {
        const KeyStep step = one(key);
        EXPECT_TRUE(step.handled) << key;
        EXPECT_EQ(step.notices, std::vector<std::string>{kWrongKey}) << key;
        EXPECT_EQ(items(step.page), "中文|好中文|你好中文") << key;
    }
    // A key naming no offered phrase is refused too, and closes the list.
    const KeyStep beyond = one("\"6\"");
    EXPECT_EQ(beyond.notices, std::vector<std::string>{kWrongKey});
    EXPECT_EQ(beyond.page, "hidden");
    // Space and Return were among the refused keys, so empty results here show that they neither
    // stored a word nor committed the sentence.
    EXPECT_EQ(customWords(), "");
    EXPECT_EQ(h.committed(), "");
}

TEST_F(CustomWordContextTest, AClickPicksTheWordOfItsColumn)
{
    h.type("\"su3cl3\" \"5j/ jp6\" C-1");
    // Clicks count columns from zero, unlike the digits: Click:0 is 中文 and Click:2 is 你好中文.
    const KeyStep step = one("Click:0");
    EXPECT_EQ(step.notices, std::vector<std::string>{"已加入「中文」"});
    // A choice closes the list, so it must be opened again. The word just added is still offered,
    // which keeps 你好中文 in the third column.
    h.type("C-1");
    one("Click:2");
    EXPECT_EQ(customWords(), "中文,你好中文");
}

TEST_F(CustomWordContextTest, EscapeClosesTheListWithoutANotice)
{
    h.type("\"su3cl3\" \"5j/ jp6\" C-1");
    // Escape is consumed by the list alone: it hides the page and leaves the composed sentence as
    // it was.
    const KeyStep step = one("Esc");
    EXPECT_TRUE(step.handled);
    EXPECT_TRUE(step.notices.empty());
    EXPECT_EQ(step.page, "hidden");
    EXPECT_EQ(customWords(), "");
    EXPECT_EQ(displayed(h), "你好中文");
}

TEST_F(CustomWordContextTest, TheModeSwitchEndsTheListAndItsWords)
{
    h.type("\"su3cl3\" \"5j/ jp6\" C-1");
    const std::vector<KeyStep> steps = h.type("Alnum \"ab\" Alnum \"su3\" Return");
    for (const KeyStep& s : steps) EXPECT_TRUE(s.notices.empty()) << s.name;
    // The first step is the mode switch itself, so the page must disappear there and not at a
    // later key.
    EXPECT_EQ(steps.front().page, "hidden");
    EXPECT_EQ(customWords(), "");
    // Return commits Chinese, English and Chinese again in typing order, so neither switch lost
    // any text.
    EXPECT_EQ(h.committed(), "你好中文ab你");
}

// The key under test must come last in the script, because only the last step is checked. The name
// becomes part of the test name, so it may hold only letters and digits.
struct RefusalCase {
    const char* name;
    const char* script;
    const char* notice;
};

// Lets GoogleTest print the case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class CustomWordRefusal : public CustomWordContextTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CustomWordRefusal, StoresNothing)
{
    const std::vector<KeyStep> steps = h.type(GetParam().script);
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(steps.back().handled);
    EXPECT_EQ(steps.back().notices, std::vector<std::string>{GetParam().notice});
    EXPECT_EQ(customWords(), "");
}

// One character alone has a notice of its own. In the other cases the sentence holds a digit, a
// letter or a mark: after KP1 it is 你好1, so the two characters before the caret are 好1, and
// Control 3 on 你A好 covers the letter in the middle.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomWordRefusal,
    ::testing::Values(RefusalCase{"OneCharacter", "\"su3\" C-1", "不支援單字增詞"},
                      RefusalCase{"ADigitInTheSentence", "\"su3cl3\" KP1 C-2", "目前版本只支援純中文詞彙學習"},
                      RefusalCase{"ALetterInTheSentence", "\"su3\" S-A \"cl3\" C-3", "目前版本只支援純中文詞彙學習"},
                      RefusalCase{"APunctuationMark", "\"su3!\" C-2", "目前版本只支援純中文詞彙學習"},
                      RefusalCase{"APunctuationMarkBeforeControlOne", "\"su3!\" C-1", "目前版本只支援純中文詞彙學習"},
                      RefusalCase{"ALetterBeforeControlOne", "\"su3\" S-A \"cl3\" C-1", "目前版本只支援純中文詞彙學習"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

struct UnhandledCase {
    const char* name;
    const char* before;
    const char* key;
};

std::ostream& operator<<(std::ostream& out, const UnhandledCase& c) { return out << c.name; }

class ControlNotHandled : public CustomWordContextTest, public ::testing::WithParamInterface<UnhandledCase> {};

TEST_P(ControlNotHandled, ReachesTheClient)
{
    h.type(GetParam().before);
    // Taken after the setup keys, so the comparison at the end concerns the examined key alone.
    const std::string before = h.lastXml();
    const KeyStep step = one(GetParam().key);
    EXPECT_FALSE(step.handled);
    EXPECT_TRUE(step.notices.empty());
    EXPECT_EQ(h.lastXml(), before);
}

// Control 2 itself is passed on when it has no phrase to work on: with the syllable su unfinished,
// with nothing composed, or with the caret moved to the start. Control with 0, 8, 9 or a letter is
// passed on even behind a full phrase.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlNotHandled,
    ::testing::Values(UnhandledCase{"Eight", "\"su3cl3\"", "C-8"}, UnhandledCase{"Zero", "\"su3cl3\"", "C-0"},
                      UnhandledCase{"Nine", "\"su3cl3\"", "C-9"}, UnhandledCase{"KeysPending", "\"su\"", "C-2"},
                      UnhandledCase{"ALetter", "\"su3cl3\"", "C-a"}, UnhandledCase{"NothingComposed", "", "C-2"},
                      UnhandledCase{"CaretAtTheStart", "\"su3cl3\" Home", "C-2"}),
    [](const ::testing::TestParamInfo<UnhandledCase>& info) { return std::string(info.param.name); });

TEST_F(CustomWordContextTest, ControlSevenOpensTheSymbolGridEvenOnAnEmptyContext)
{
    const KeyStep step = one("C-7");
    EXPECT_TRUE(step.handled);
    // rfind with position 0 can match only at the start, so this tests that the page begins with
    // the tag.
    EXPECT_EQ(step.page.rfind("<TwoDCurrentPage>", 0), 0u) << step.page;
}

TEST_F(CustomWordContextTest, ControlPlusAndSlashTypeTheirSymbolsEvenWithKeysPending)
{
    h.type("\"su3\" C-+");
    EXPECT_EQ(displayed(h), "你－");
    h.type("\"c\" C-/");
    // Reads the composed tokens, where the pending key c has left no trace between the two
    // symbols.
    EXPECT_EQ(h.predictor->tokenVector.getComposedStringInBuffer(), "你－…");
}

TEST_F(CustomWordContextTest, ControlUpReopensTheSymbolGridOnlyOnceItWasShown)
{
    h.type("\"su3cl3\"");
    KeyStep step = one("C-Up");
    // The grid was not opened in this context yet, so the key has nothing to bring back and goes
    // to the client.
    EXPECT_EQ(step.page, "hidden");
    EXPECT_FALSE(step.handled);
    ASSERT_EQ(one("C-7").page.rfind("<TwoDCurrentPage>", 0), 0u);
    ASSERT_EQ(one("Esc").page, "hidden");
    step = one("C-Up");
    EXPECT_TRUE(step.handled);
    EXPECT_EQ(step.page.rfind("<TwoDCurrentPage>", 0), 0u) << step.page;
}

TEST_F(CustomWordContextTest, ADestroyedContextHearsNoMoreCustomWords)
{
    // Declared outside the inner block, so the service survives its context and can still be asked
    // for notices afterwards.
    RecordingService goneService(h.section);
    {
        std::unique_ptr<OVInputMethodContext> gone(h.module->newContext());
        gone->start(&h.buffer, h.candidate.get(), &goneService);
    }
    h.type("\"su3cl3\"");
    const KeyStep step = one("C-2");
    EXPECT_EQ(step.notices, std::vector<std::string>{"已加入「你好」"});
    EXPECT_TRUE(goneService.notices.empty());
    // The destroyed context's recall modes are gone with it (the sanitizers catch a call into them).
    EXPECT_EQ(h.cachedSentences().size(), 1u);
}

}  // namespace
