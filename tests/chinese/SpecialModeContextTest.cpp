// The special modes through the Chinese context over the installed data: triggers, the key road in a mode, recall and phrase templates.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ContextHarness.h"
#include "SqlFixture.h"
#include "chinese/ZIROZozezizContext.h"
#include "util/AVBufferModel.h"
#include "util/AVFolder.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace {

using ChineseTest::ContextHarness;
using ChineseTest::KeyStep;

// Parses the latest buffer XML the context gave out, so tests check what a user would see and not
// the inner state.
AVBufferModel shown(const ContextHarness& h)
{
    return AVBufferModel::deserializeFromXML(h.lastXml());
}

ZIROZozezizContext& contextOf(ContextHarness& h)
{
    // A cast to a reference throws if the context is of another type, so no test goes on with a
    // null pointer.
    return dynamic_cast<ZIROZozezizContext&>(*h.context);
}

// The display name of the mode in force, or "" when none.
std::string modeName(ContextHarness& h)
{
    SpecialMode* mode = contextOf(h).specialMode();
    return mode ? mode->getModeDisplayPrefix() : std::string();
}

// The texts of the candidate items of a page XML, joined by "|".
std::string items(const std::string& page)
{
    std::string out;
    // Searching on from at + 1 moves past the tag just found. A page given as "hidden" has no tag
    // and yields an empty string.
    for (std::size_t at = page.find("<Item"); at != std::string::npos; at = page.find("<Item", at + 1)) {
        // Starts after the closing bracket of the tag, so attributes of an item do not get into
        // the text.
        const std::size_t begin = page.find('>', at) + 1;
        if (!out.empty()) out += "|";
        out += page.substr(begin, page.find("</Item>", begin) - begin);
    }
    return out;
}

std::string lastPage(const std::vector<KeyStep>& steps)
{
    return steps.empty() ? std::string() : steps.back().page;
}

std::string typed(ContextHarness& h)
{
    return contextOf(h).keySequence().typedKeys();
}

long long chineseSeqRows(const std::string& text)
{
    // Opens the store in the user folder currently in force, which is the one the context under
    // test writes to.
    TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/SearchTypingDataZH.db");
    return std::stoll(db.value("SELECT count(*) FROM ChineseSeq WHERE text = '" + text + "'"));
}

// Each test drives a whole context through scripts: quoted text is typed key by key, while bare
// words such as Esc, BS or Return name keys, and Type:n or Click:n send commands. type() returns a
// step per key, with the page, the committed text, the notices and the beeps it caused.
class SpecialModeContextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.ready()); }
    ContextHarness h;
};

TEST_F(SpecialModeContextTest, TwoCommasOpenSubSeqModeWithoutATraceOfTheFirst)
{
    // The first comma is an ordinary key of the table and types ㄝ. When the second completes the
    // trigger, that pending key has to be taken back, so both keys and sentence must be empty.
    const std::vector<KeyStep> steps = h.type("\",,\"");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[1].handled);
    EXPECT_EQ(modeName(h), "成語快打");
    EXPECT_TRUE(h.keySequenceEmpty());
    EXPECT_TRUE(h.predictor->tokenVector.empty());
    EXPECT_EQ(h.lastXml(),
              "<Buffer DisplayString=\"成語快打\"><MarkFrom>0</MarkFrom>"
              "<MarkTo>4</MarkTo><CursorPos>4</CursorPos><IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
    // Each key adds one symbol after the four characters of the mode's name, so the cursor moves
    // to 4 + 4 = 8.
    h.type("\"g1e1\"");
    const AVBufferModel model = shown(h);
    EXPECT_EQ(model.displayString, "成語快打ㄕㄅㄍㄅ");
    EXPECT_EQ(model.cursorPos, 8);
}

// A script that should end with a certain mode open, and the text expected before the name of that
// mode.
struct TriggerCase {
    const char* name;
    const char* script;
    const char* mode;
    const char* composed = "";  ///< shown before the mode's name
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes. The other case types
// below do the same.
std::ostream& operator<<(std::ostream& out, const TriggerCase& c) { return out << c.name; }

class TriggerContextTest : public SpecialModeContextTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerContextTest, OpensItsMode)
{
    const std::vector<KeyStep> steps = h.type(GetParam().script);
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(steps.back().handled);
    EXPECT_EQ(modeName(h), GetParam().mode);
    // For the case with composed text this is 你好記憶快打: the sentence stays in view before the mode,
    // and opening the mode commits nothing.
    EXPECT_EQ(shown(h).displayString, std::string(GetParam().composed) + GetParam().mode);
    EXPECT_EQ(h.committed(), "");
}

// Covers triggers typed as keys and those sent as commands. One case fires a second trigger inside
// an open mode, which must replace that mode instead of typing into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerContextTest,
    ::testing::Values(TriggerCase{"CommaPeriod", "\",.\"", "記憶快打"}, TriggerCase{"GraveAccent", "\"`\"", "文字範本"},
                      TriggerCase{"AcronymCommand", "Type:2", "記憶快打"}, TriggerCase{"SubSeqCommand", "Type:3", "成語快打"},
                      TriggerCase{"PhraseCommand", "Type:4", "文字範本"},
                      TriggerCase{"ATriggerReplacesTheModeInForce", "\"`\" \",,\"", "成語快打"},
                      TriggerCase{"AfterComposedText", "\"su3cl3\" \",.\"", "記憶快打", "你好"}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// The committed text shows whether the first comma of the trigger was removed completely, and
// whether anything else went with it.
struct TakeBackCase {
    const char* name;
    const char* table;
    const char* script;
    const char* committed;
};

std::ostream& operator<<(std::ostream& out, const TakeBackCase& c) { return out << c.name; }

class TriggerTakeBack : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(TriggerTakeBack, RemovesOnlyWhatTheFirstKeyTyped)
{
    ContextHarness h({}, GetParam().table);
    ASSERT_TRUE(h.ready());
    h.type(GetParam().script);
    EXPECT_EQ(modeName(h), "成語快打");
    // Esc leaves the mode and Return commits the rest of the sentence, so a leftover comma, or a
    // token removed by mistake, would appear in the committed text.
    h.type("Esc Return");
    EXPECT_EQ(h.committed(), GetParam().committed);
}

// With the pinyin table the comma enters the sentence at once, so a token has to be removed, also
// when the caret stands inside the sentence. With the bpmf table it is only a pending key. In the
// last two cases a finished ㄝ typed with the same key is already in the sentence and must stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTakeBack,
    ::testing::Values(TakeBackCase{"ACommaAtTheEnd", "pinyin_gcin", "\"ni3hao3\" \",,\"", "你好"},
                      TakeBackCase{"ACommaInsideTheSentence", "pinyin_gcin", "\"ni3hao3\" Left \",,\"", "你好"},
                      TakeBackCase{"APendingCommaInsideTheSentence", "bpmf_punctuation", "\"su3, \" Left \",,\"",
                                   "你ㄝ"},
                      TakeBackCase{"APendingCommaAfterATokenOfTheSameKey", "bpmf_punctuation", "\"su3, \" \",,\"",
                                   "你ㄝ"}),
    [](const ::testing::TestParamInfo<TakeBackCase>& info) { return std::string(info.param.name); });

TEST_F(SpecialModeContextTest, CommaXCommaOpensNoMode)
{
    // The key between the commas breaks the sequence, so the second comma does not complete the
    // trigger.
    h.type("\",x,\"");
    EXPECT_EQ(modeName(h), "");
}

TEST_F(SpecialModeContextTest, InAModeEscapeLeavesItAndClearsTheKeys)
{
    // Keys are typed in the mode first, so that Esc has both a mode to leave and keys to drop,
    // while the sentence 你好 must remain.
    h.type("\"su3cl3\" \",,g1\"");
    ASSERT_EQ(typed(h), "g1");
    const std::vector<KeyStep> steps = h.type("Esc");
    EXPECT_TRUE(steps[0].handled);
    EXPECT_EQ(modeName(h), "");
    EXPECT_EQ(typed(h), "");
    EXPECT_EQ(shown(h).displayString, "你好");
    EXPECT_EQ(steps[0].page, "hidden");
}

TEST_F(SpecialModeContextTest, InAModeBackspaceWithoutKeysDoesNothing)
{
    h.type("\"su3cl3\" \",,\"");
    // Outside a mode these keys could delete from 你好. Here they are consumed without effect, and
    // the two tokens are counted below to prove it.
    const std::vector<KeyStep> steps = h.type("BS BS Del");
    for (const KeyStep& s : steps) EXPECT_TRUE(s.handled) << s.name;
    EXPECT_EQ(modeName(h), "成語快打");
    EXPECT_EQ(h.predictor->tokenVector.size(), 2u);
    // With keys present, Backspace removes just the last one: g1e becomes g1.
    h.type("\"g1e\" BS");
    EXPECT_EQ(typed(h), "g1");
}

TEST_F(SpecialModeContextTest, InAModeCursorKeysAndReturnNeverReachTheComposition)
{
    // Left puts the caret between the two characters, so both Left and Right would have room to
    // move it if they got through to the sentence.
    h.type("\"su3cl3\" Left \",,\"");
    const int caret = h.predictor->tokenVector.caret;
    const std::vector<KeyStep> steps = h.type("Left Right Home End Up Down Return");
    for (const KeyStep& s : steps) EXPECT_TRUE(s.handled) << s.name;
    EXPECT_EQ(h.predictor->tokenVector.caret, caret);
    EXPECT_EQ(modeName(h), "成語快打");
    EXPECT_EQ(h.committed(), "");
    EXPECT_EQ(h.predictor->tokenVector.getComposedStringInBuffer(), "你好");
}

TEST_F(SpecialModeContextTest, OneKeyRunsNoQueryTheSecondRunsTheFirst)
{
    h.type("\",,\"");
    // One key is too short for a query, so the list stays hidden. The second key runs the first
    // query with both.
    EXPECT_EQ(lastPage(h.type("\"g\"")), "hidden");
    const std::string page = lastPage(h.type("\"1\""));
    EXPECT_NE(page, "hidden");
    EXPECT_NE(items(page), "");
    EXPECT_EQ(typed(h), "g1");
    for (const char* part : {"<Keys>123456789</Keys>", "<IsAlwaysHighlight>true</IsAlwaysHighlight>",
                             "<ContainsIndexRegion>false</ContainsIndexRegion>", "<ForceVertical>true</ForceVertical>"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part << " in " << page;
    }
}

TEST_F(SpecialModeContextTest, AQueryWithoutResultsClosesTheListAndKeepsTheModeAndKeys)
{
    ASSERT_NE(lastPage(h.type("\",,g1e1\"")), "hidden");
    // The longer key string finds nothing. The list must close without dropping the mode or the
    // keys, so that Backspace can lead back to a shorter query.
    const std::vector<KeyStep> steps = h.type("\"zzzz\"");
    EXPECT_EQ(lastPage(steps), "hidden");
    EXPECT_EQ(modeName(h), "成語快打");
    EXPECT_EQ(typed(h), "g1e1zzzz");
}


TEST_F(SpecialModeContextTest, ARecalledSentenceIsInsertedLearnedAndCommittedWithWhatWasComposed)
{
    // Committing a sentence caches it together with its keys, which is what the acronym query
    // searches later.
    h.type("\"su3cl3\" Return");
    ASSERT_EQ(h.committed(), "你好");
    // Leaves 中文 uncommitted, to check that the recalled sentence joins it instead of replacing it.
    h.type("\"5j/ jp6\"");
    const std::string page = lastPage(h.type("\",.sc\""));
    EXPECT_EQ(items(page), "你好");
    EXPECT_EQ(chineseSeqRows("你好"), 0);
    const std::vector<KeyStep> steps = h.type("Return");
    // One Return inserts the recalled sentence after the composed text and commits both together.
    EXPECT_EQ(steps[0].committed, "中文你好");
    EXPECT_EQ(steps[0].page, "hidden");
    EXPECT_EQ(modeName(h), "");
    EXPECT_TRUE(h.predictor->tokenVector.empty());
    EXPECT_EQ(chineseSeqRows("你好"), 1);
    {
        // The entry is learned with the full keys of the sentence, su3 cl3, and not with the short
        // query sc that found it.
        TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/SearchTypingDataZH.db");
        EXPECT_EQ(db.value("SELECT keystroke || '|' || ime FROM ChineseSeq WHERE text = '你好'"),
                  "su3 cl3|ZIROZozeziz-bpmf_punctuation");
    }
    // The learned entry comes first in the sub-sequence query, which also reads the installed dictionary.
    EXPECT_EQ(items(lastPage(h.type("\",,sc\""))).rfind("你好|", 0), 0u);
    h.type("Esc");
    EXPECT_NE(items(lastPage(h.type("\",,g1e1\""))).find("事半功倍"), std::string::npos);
}

TEST_F(SpecialModeContextTest, ARecalledSentenceIsStoredWithTheKeysItWasFoundBy)
{
    const std::string stored = "我們今天|ji3 ap6 rup wu0|ZIROZozeziz-bpmf_punctuation";
    // The spaces typed after rup and wu0 end those syllables. In the stored form a single space
    // separates the syllables and none is left at the end.
    h.type("\"ji3ap6rup wu0 \" Return");
    ASSERT_EQ(h.cachedSentences(), std::vector<std::string>{stored});
    // The first trigger recalls the cached sentence, and choosing it learns it, which is why the
    // second trigger can find it too. The query jarw is the first key of each of the four
    // syllables.
    for (const char* trigger : {"\",.\"", "\",,\""}) {
        ASSERT_EQ(items(lastPage(h.type(std::string(trigger) + " \"jarw\""))), "我們今天") << trigger;
        h.type("Return");
    }
    // One row comes from the typed sentence and one from each of the two recalls, all with the
    // same keys. The learned entry stays single however often it is chosen.
    EXPECT_EQ(h.cachedSentences(), std::vector<std::string>(3, stored));
    EXPECT_EQ(chineseSeqRows("我們今天"), 1);
}

TEST_F(SpecialModeContextTest, TheSubSeqQueryDoesNotSearchCachedSentences)
{
    // The sentence is only committed here, not recalled, so it is cached but not yet learned. The
    // results that do appear come from elsewhere, and 你好 must not be among them.
    h.type("\"su3cl3\" Return");
    const std::string found = items(lastPage(h.type("\",,sc\"")));
    EXPECT_NE(found, "");
    EXPECT_EQ(found.find("你好"), std::string::npos) << found;
}

struct ChoiceCase {
    const char* name;
    const char* keys;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

class SpecialModeChoiceTest : public SpecialModeContextTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Each way of choosing must commit the result and close the mode at once.
TEST_P(SpecialModeChoiceTest, ChoosesTheHighlightedOrClickedResult)
{
    // Two sentences are cached, so a list with only 你好 shows that the keys sc really narrowed the
    // search.
    h.type("\"su3cl3\" Return \"5j/ jp6\" Return");
    ASSERT_EQ(h.committed(), "你好中文");
    h.type("\",.\"");
    ASSERT_EQ(items(lastPage(h.type("\"s\" \"c\""))), "你好");
    const std::vector<KeyStep> steps = h.type(GetParam().keys);
    EXPECT_EQ(steps.back().committed, "你好");
    EXPECT_EQ(modeName(h), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialModeChoiceTest,
                         ::testing::Values(ChoiceCase{"Return", "Return"}, ChoiceCase{"Tab", "Tab"},
                                           ChoiceCase{"Space", "Space"}, ChoiceCase{"Click", "Click:0"},
                                           ChoiceCase{"DownThenReturn", "Down Up Return"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(SpecialModeContextTest, DigitsAreTypedKeysInAMode)
{
    h.type("\"su3cl3\" Return \",.\"");
    // In a mode the 1 extends the query to s1 instead of choosing the first row.
    const std::vector<KeyStep> steps = h.type("\"s1\"");
    EXPECT_EQ(typed(h), "s1");
    EXPECT_EQ(steps.back().committed, "");
    EXPECT_EQ(modeName(h), "記憶快打");
}

class PhraseModeContextTest : public SpecialModeContextTest {
protected:
    void addTemplates(const std::vector<std::string>& rows)
    {
        // The user's copy appears when a context is made; the editor writes its rows.
        TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/phrase.db");
        for (const std::string& r : rows) db.exec(r);
    }
};

TEST_F(PhraseModeContextTest, AChosenTemplateIsCommittedAtOnceAndNotLearnedAsAnEntry)
{
    // Both templates share the key ad, so one query lists two rows and the highlight has somewhere
    // to move.
    addTemplates({"INSERT INTO uddTable VALUES ('ad', '臺北市', 1)", "INSERT INTO uddTable VALUES ('ad', '新北市', 2)"});
    h.type("\"`\"");
    const std::string page = lastPage(h.type("\"ad\""));
    EXPECT_EQ(items(page), "臺北市|新北市");
    EXPECT_EQ(shown(h).displayString, "文字範本ad");
    // The digit makes the query ad2, which matches no template, so the list becomes empty and
    // nothing is chosen.
    const std::vector<KeyStep> steps = h.type("\"2\"");
    // A digit is a typed key here, not a selection key.
    EXPECT_EQ(steps[0].committed, "");
    EXPECT_EQ(items(lastPage(steps)), "");
    // Backspace brings back the query ad and its two rows, Down moves from 臺北市 to 新北市, and Return
    // commits that row.
    h.type("BS Down Return");
    EXPECT_EQ(h.committed(), "新北市");
    EXPECT_EQ(modeName(h), "");
    TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/SearchTypingDataZH.db");
    EXPECT_EQ(db.value("SELECT count(*) FROM ChineseSeq"), "0");
}

TEST_F(PhraseModeContextTest, OneKeyIsLookedUp)
{
    addTemplates({"INSERT INTO uddTable VALUES ('a', '甲', 1)"});
    // The phrase mode looks up a single key, unlike the sub-sequence mode, which waits for the
    // second.
    EXPECT_EQ(items(lastPage(h.type("\"`a\""))), "甲");
}

TEST(StoreFullNotices, AreDueOnTheFirstFailureAndEveryHundredthAfterIt)
{
    ZIROZozezizContext::FailureNotices notices;
    std::vector<int> due;
    // Counting from the first failure, notices are due at 1, 1 + 100 and 1 + 200. The next would
    // be 301, beyond this loop.
    for (int failure = 1; failure <= 250; ++failure) {
        if (notices.countFailure()) due.push_back(failure);
    }
    EXPECT_EQ(due, (std::vector<int>{1, 101, 201}));
}

TEST_F(SpecialModeContextTest, AChoiceTheFullStoreRefusesIsStillInsertedAndCommitted)
{
    h.type("\"su3cl3\" Return");
    {
        TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/SearchTypingDataZH.db");
        // Fills the store with 50000 rows in one statement. They carry another ime name and still
        // count towards the limit.
        db.exec("INSERT INTO ChineseSeq (keystroke, text, ime) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                "FROM n WHERE i < 50000) SELECT 'x', 'filler' || i, 'other' FROM n");
    }
    // The counter is shared by the whole program, so failures in earlier tests could use up the
    // first notice. Resetting it makes the refusal below the first one.
    ZIROZozezizContext::storeFullNotices() = ZIROZozezizContext::FailureNotices();
    h.type("\"5j/ jp6\" \",.sc\"");
    KeyStep step = h.type("Return").back();
    EXPECT_EQ(step.committed, "中文你好");
    EXPECT_EQ(step.notices, std::vector<std::string>{"超過詞庫上限"});
    EXPECT_EQ(chineseSeqRows("你好"), 0);
    // The second refusal is only counted and brings no notice, but the choice is inserted and
    // committed just the same.
    h.type("\",.sc\"");
    step = h.type("Return").back();
    EXPECT_EQ(step.committed, "你好");
    EXPECT_TRUE(step.notices.empty());
    EXPECT_EQ(modeName(h), "");
}

// A copy of the installed bundle whose search-typing dictionary fails its version check.
class DamagedDictionaryBundle {
public:
    // Links everything except the dictionary to the installed bundle and creates DictZH.db as a
    // real file in the copy. Writing the wrong version there leaves the installed data untouched.
    DamagedDictionaryBundle()
    {
        const std::string contents = ContextHarness::contentsFolder();
        const std::string copy = folder.path() + "/Contents";
        const std::string tables = "/Modules/ZIROZozeziz";
        for (const char* entry : {"/PhTab", "/Zt9symbol.tbl", "/phrase.db", "/Info.xml", "/Resources"}) {
            link(contents + entry, copy + entry);
        }
        for (const char* file : {"/imtables.db", "/tsi.db"}) link(contents + tables + file, copy + tables + file);
        TablesTest::SqlFile dict(copy + tables + "/DictZH.db");
        dict.exec("CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                  "INSERT INTO DbInfo VALUES ('kernelversion', '999.0')");
        bundle = std::make_unique<ZeltoTest::ScopedEnv>("ZELTO10_BUNDLE", copy);
    }

    ZeltoTest::TempDir folder;
    // Declared after the folder and so destroyed before it: the setting ends while the copy it
    // points to still exists.
    std::unique_ptr<ZeltoTest::ScopedEnv> bundle;

private:
    static void link(const std::string& from, const std::string& to)
    {
        const std::string parent = to.substr(0, to.rfind('/'));
        // Writing a small file makes sure that the parent folder exists, since symlink() creates
        // no folders.
        ZeltoTest::writeFile(parent + "/.keep", "");
        if (symlink(from.c_str(), to.c_str()) != 0) ADD_FAILURE() << "cannot link " << to;
    }
};

TEST(SpecialModeNotReady, ATriggerWhoseModeIsNotReadyIsConsumedAndOpensNoMode)
{
    // Must come before the harness, because the context has to be made while the variable points
    // to the damaged copy.
    DamagedDictionaryBundle damaged;
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.type("\"su3\"");
    for (const char* trigger : {"\",.\"", "\",,\"", "Type:2"}) {
        // The trigger keys are consumed although no mode opens, so the comma typed first must not
        // remain after 你.
        const std::vector<KeyStep> steps = h.type(trigger);
        EXPECT_TRUE(steps.back().handled) << trigger;
        EXPECT_EQ(contextOf(h).specialMode(), nullptr) << trigger;
        EXPECT_EQ(shown(h).displayString, "你") << trigger;
    }
    // The phrase mode needs no engine.
    h.type("\"`\"");
    EXPECT_EQ(modeName(h), "文字範本");
}

class SearchTypingIIContextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.ready()); }
    // With this setting at "0", keys that form no syllable can open acronym mode without a
    // trigger. Both tests below depend on it.
    ContextHarness h{{{"enableChineseSearchTypingII", "0"}}};
};

TEST_F(SearchTypingIIContextTest, KeysThatMakeNoSyllableOpenAcronymModeByThemselves)
{
    h.type("\"su3cl3\" Return");
    // Finding 你好 for these keys is what opens the mode, so the second key causes no beep.
    const std::vector<KeyStep> steps = h.type("\"sc\"");
    EXPECT_EQ(modeName(h), "記憶快打");
    EXPECT_EQ(items(steps.back().page), "你好");
    EXPECT_EQ(steps.back().beeps, 0);
    EXPECT_EQ(h.type("Return").back().committed, "你好");
}

TEST_F(SearchTypingIIContextTest, WithNothingStoredNoModeOpensAndTheSyllableIsRefusedAtTheCandidateStep)
{
    // The store is empty, so there is nothing to recall. The keys are refused with one beep and
    // cleared instead of opening a mode.
    const std::vector<KeyStep> steps = h.type("\"1m4\"");
    EXPECT_EQ(modeName(h), "");
    EXPECT_EQ(steps.back().page, "hidden");
    EXPECT_EQ(steps.back().beeps, 1);
    EXPECT_TRUE(h.keySequenceEmpty());
}

struct KeystrokeLikeCase {
    const char* a;
    const char* b;
    bool like;
};

std::ostream& operator<<(std::ostream& out, const KeystrokeLikeCase& c) { return out << c.a << " in " << c.b; }

class KeystrokeLike : public ::testing::TestWithParam<KeystrokeLikeCase> {};

// Order does not matter, but numbers do: us3 is held by su3, while ssu is not, since it needs two
// s and su3 has one. An empty first string is held by anything, and an empty second one holds no
// key.
TEST_P(KeystrokeLike, HoldsWhenTheSecondHasEveryKeyOfTheFirstAsOften)
{
    EXPECT_EQ(ZIROZozezizContext::isKeystrokeLike(GetParam().a, GetParam().b), GetParam().like);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeystrokeLike,
                         ::testing::Values(KeystrokeLikeCase{"", "su3", true}, KeystrokeLikeCase{"su3", "su3", true},
                                           KeystrokeLikeCase{"us3", "su3", true}, KeystrokeLikeCase{"su", "su3", true},
                                           KeystrokeLikeCase{"ssu", "su3", false},
                                           KeystrokeLikeCase{"sx", "su3", false},
                                           KeystrokeLikeCase{"su3", "", false}),
                         [](const ::testing::TestParamInfo<KeystrokeLikeCase>& info) {
                             // GoogleTest needs names of letters, digits and underscores, so the
                             // empty string gets a word of its own.
                             const auto part = [](const char* s) { return *s ? std::string(s) : std::string("Empty"); };
                             return part(info.param.a) + "_In_" + part(info.param.b);
                         });

TEST_F(SpecialModeContextTest, ATriggerInAModeClosesTheOtherModesList)
{
    ASSERT_NE(lastPage(h.type("\",,g1e1\"")), "hidden");
    // The keys g1e1 belonged to the first mode. If they or its list stayed, the new mode would
    // show results for a query it never received.
    const std::vector<KeyStep> steps = h.type("\",.\"");
    EXPECT_EQ(modeName(h), "記憶快打");
    EXPECT_EQ(steps.back().page, "hidden");
    EXPECT_EQ(typed(h), "");
    EXPECT_EQ(shown(h).displayString, "記憶快打");
}

TEST_F(SpecialModeContextTest, TheDebugDumpNamesTheModeInForce)
{
    h.type("\"su3\" \",.\"");
    std::vector<std::pair<std::wstring, std::wstring>> info;
    // The mode entry is present only while a mode is in force, and it stands before the sentence.
    // After Esc the list has one entry instead of two.
    h.context->dumpUnitTestInfo(info);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].first, L"specialModeName");
    EXPECT_EQ(info[0].second, L"記憶快打");
    EXPECT_EQ(info[1].first, L"TokenVector");
    h.type("Esc");
    info.clear();
    h.context->dumpUnitTestInfo(info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].first, L"TokenVector");
}

TEST_F(SpecialModeContextTest, AFiringTriggerResetsTheOthers)
{
    // The sub-sequence trigger is armed by the first comma and never sees the acronym command.
    h.type("\",\" Type:2 \",\"");
    EXPECT_EQ(modeName(h), "記憶快打");
    EXPECT_EQ(typed(h), ",");
}

}  // namespace
