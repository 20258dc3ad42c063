// The Chinese context over the installed data, driven by key scripts as the host drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextHarness.h"
#include "ForwardingTable.h"
#include "chinese/ZIROZozezizContext.h"
#include "util/AVBufferModel.h"
#include "util/AVUtf8.h"

namespace {

using ChineseTest::ContextHarness;
using ChineseTest::KeyStep;

// Types key scripts into a Chinese input context and checks what comes out: handled or not, buffer
// XML, candidate page, committed text, beeps and notices. The harness returns one step per key and
// also keeps the last XML and the text committed so far, so a test can read either. Calls to
// type() on one harness continue the same composition. Tests that need other settings, a wrapped
// table or untouched state build a harness of their own and check ready() before typing.
const char* const kNiHao =
    "<Buffer DisplayString=\"你好\"><WordBoundaries>2</WordBoundaries><MarkFrom>2</MarkFrom><MarkTo>2</MarkTo>"
    "<CursorPos>2</CursorPos><IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>";

class ChineseContextTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no script is typed into
    // a harness that failed to start.
    void SetUp() override { ASSERT_TRUE(h.ready()); }
    ContextHarness h;
};

TEST_F(ChineseContextTest, TypingASentenceShowsItConverted)
{
    // Quoted text is typed one character per key, while a bare word such as Return is a single
    // key. Here su3 makes 你 and cl3 makes 好, hence six steps.
    const std::vector<KeyStep> steps = h.type("\"su3cl3\"");
    ASSERT_EQ(steps.size(), 6u);
    for (const KeyStep& s : steps) {
        EXPECT_TRUE(s.handled) << s.name;
        EXPECT_EQ(s.page, "hidden") << s.name;
        EXPECT_EQ(s.committed, "") << s.name;
    }
    // The whole XML string is compared, so element order and attribute quoting count as well as
    // the values.
    EXPECT_EQ(h.lastXml(), kNiHao);
}

TEST_F(ChineseContextTest, APendingKeyShowsAfterTheCharacter)
{
    h.type("\"su3c\"");
    // The c key alone is the unfinished ㄏ, listed as a CodeSet starting at 1. The caret stays at
    // 1, before it, and the mark from 1 to 2 covers it. WordBoundaries is 11 for two one-character
    // pieces, where 你好 as one word gives 2.
    EXPECT_EQ(h.lastXml(),
              "<Buffer DisplayString=\"你ㄏ\"><WordBoundaries>11</WordBoundaries><CodeSet startPosition ='1'>ㄏ"
              "</CodeSet><MarkFrom>1</MarkFrom><MarkTo>2</MarkTo><CursorPos>1</CursorPos>"
              "<IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
}

TEST_F(ChineseContextTest, DownOpensTheHomophoneList)
{
    h.type("\"su3cl3\"");
    const std::vector<KeyStep> steps = h.type("Down");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].handled);
    // Opening the list changes only the candidate page, so this key pushes no buffer XML.
    EXPECT_TRUE(steps[0].xml.empty());
    // With position 0, rfind can match only at the start, so a result of 0 means the page begins
    // with these two items.
    const std::string& page = steps[0].page;
    // Two-character words are the engine's: the installed phrase table holds only longer phrases.
    EXPECT_EQ(page.rfind("<CurrentPage><Candidates><Category><Item CandidateSource='4'>你好</Item>"
                         "<Item CandidateSource='4'>妳好</Item>",
                         0),
              0u)
        << page;
    // The closing Category tag is part of the tail, so these single characters must be the last
    // candidates, after the two-character words.
    const std::string tail = "<Item CandidateSource='4'>好</Item><Item CandidateSource='4'>郝</Item>"
                             "<Item CandidateSource='4'>㚼</Item><Item CandidateSource='4'>㝀</Item></Category>";
    EXPECT_NE(page.find(tail), std::string::npos) << page;
    for (const char* part : {"<Keys>123456789</Keys>", "<PageNumber>1</PageNumber>",
                             "<IsAlwaysHighlight>true</IsAlwaysHighlight>", "<ContainsIndexRegion>true</ContainsIndexRegion>",
                             "<ForceVertical>false</ForceVertical>"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

AVBufferModel shown(const ContextHarness& h)
{
    return AVBufferModel::deserializeFromXML(h.lastXml());
}

// The display text the key's last buffer XML showed; "-" when it pushed none.
std::string displayAfter(const KeyStep& step)
{
    // The empty check must come first, since back() on an empty vector is undefined. The dash
    // keeps "nothing pushed" apart from "", which means a cleared buffer was pushed.
    return step.xml.empty() ? "-" : AVBufferModel::deserializeFromXML(step.xml.back()).displayString;
}

// Takes a pointer to a boolean member and writes one digit per token in order, so "11" means two
// tokens with the flag set on both.
std::string flags(const ZELTO::TokenVector& v, bool ZELTO::Token::*flag)
{
    std::string out;
    for (const ZELTO::TokenPtr& t : v) out += (*t).*flag ? "1" : "0";
    return out;
}

TEST_F(ChineseContextTest, ChoosingFromTheListByKeyOrClick)
{
    // Candidate keys count from 1 and clicks from 0, so key 2 and Click:1 both pick the second
    // item, 妳好.
    for (const char* choice : {"\"2\"", "Click:1"}) {
        ContextHarness fresh;
        ASSERT_TRUE(fresh.ready());
        fresh.type("\"su3cl3\" Down");
        const std::vector<KeyStep> steps = fresh.type(choice);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_TRUE(steps[0].handled) << choice;
        EXPECT_EQ(steps[0].page, "hidden") << choice;
        const AVBufferModel model = shown(fresh);
        EXPECT_EQ(model.displayString, "妳好") << choice;
        EXPECT_EQ(model.cursorPos, 2) << choice;
        // Choosing one two-character word marks both of its tokens, not just the one that changed.
        EXPECT_EQ(flags(fresh.predictor->tokenVector, &ZELTO::Token::isFixed), "11") << choice;
        EXPECT_EQ(flags(fresh.predictor->tokenVector, &ZELTO::Token::isSelected), "11") << choice;
    }
}

TEST_F(ChineseContextTest, ACommittedChoiceIsLearned)
{
    for (bool learning : {true, false}) {
        // A new harness for each round keeps the choice learned in the first from showing up in
        // the second.
        ContextHarness fresh({}, "bpmf_punctuation", learning);
        ASSERT_TRUE(fresh.ready());
        fresh.type("\"su3cl3\" Down \"2\" Return");
        EXPECT_EQ(fresh.committed(), "妳好");
        fresh.type("\"su3cl3\"");
        // The same keys are typed again after the commit. With learning on, the earlier choice 妳好
        // comes first; with it off, the default 你好 returns.
        EXPECT_EQ(shown(fresh).displayString, learning ? "妳好" : "你好") << "learning " << learning;
        fresh.type("Return");
        // Both commits are cached in either round, so the sentence cache does not depend on the
        // learning switch.
        EXPECT_EQ(fresh.cachedSentences().size(), 2u) << "learning " << learning;
    }
}

TEST_F(ChineseContextTest, SpaceRotatesTheLastCharacterThenOpensTheList)
{
    h.type("\"su3cl3\"");
    std::vector<std::string> shownWords;
    for (int press = 0; press < 3; ++press) {
        const std::vector<KeyStep> steps = h.type("Space");
        EXPECT_EQ(steps[0].page, "hidden");
        shownWords.push_back(shown(h).displayString);
    }
    // Each press moves the last character one place along its candidates, 好 to 郝 to 㚼 to 㝀, and
    // leaves 你 alone. The fourth press opens the list instead.
    EXPECT_EQ(shownWords, (std::vector<std::string>{"你郝", "你㚼", "你㝀"}));
    EXPECT_NE(h.type("Space")[0].page, "hidden");

    // With spaceBehavior 0 there is no rotation, and the first Space already opens the list.
    ContextHarness plain(ContextHarness::Settings{{"spaceBehavior", "0"}});
    ASSERT_TRUE(plain.ready());
    plain.type("\"su3cl3\"");
    EXPECT_NE(plain.type("Space")[0].page, "hidden");
}

TEST_F(ChineseContextTest, SpaceLeavesALetterTypedInAlphanumericMode)
{
    // The first Alnum enters the mode and the second leaves it, so the Spaces below arrive in
    // Chinese mode with the letter m last in the buffer.
    h.type("\"su3\" Alnum \"m\" Alnum");
    ASSERT_EQ(shown(h).displayString, "你m");
    for (const KeyStep& s : h.type("Space Space")) EXPECT_TRUE(s.handled) << s.name;
    EXPECT_EQ(shown(h).displayString, "你m");
    EXPECT_EQ(h.type("Return").back().committed, "你m");
}

TEST_F(ChineseContextTest, ReturnCommitsAndTheSearchTypingKeepsTheSentence)
{
    // With nothing composed, Return is left to the host and no sentence is cached.
    EXPECT_FALSE(h.type("Return")[0].handled);
    EXPECT_TRUE(h.cachedSentences().empty());
    h.type("\"su3cl3\"");
    // The step is copied because the vector that type() returns is gone at the end of the
    // statement.
    const KeyStep commit = h.type("Return")[0];
    EXPECT_TRUE(commit.handled);
    EXPECT_EQ(commit.committed, "你好");
    // The commit must also push XML; otherwise the client would go on showing the old sentence.
    ASSERT_FALSE(commit.xml.empty());
    EXPECT_EQ(shown(h).displayString, "");
    // A cached row holds the text, the keys with a space between syllables, and the module name
    // with its table, joined by bars.
    const std::string row = "你好|su3 cl3|ZIROZozeziz-bpmf_punctuation";
    EXPECT_EQ(h.cachedSentences(), std::vector<std::string>{row});
    EXPECT_FALSE(h.type("Return")[0].handled);  // the rolling text is stored once more
    EXPECT_EQ(h.cachedSentences(), (std::vector<std::string>{row, row}));
}

TEST_F(ChineseContextTest, BackspaceRemovesKeysThenCharacters)
{
    // Leaves 你 with ㄏㄠ pending. The four presses remove ㄠ, then ㄏ, then 你, and the last finds
    // nothing, so it goes unhandled and pushes no XML.
    h.type("\"su3cl\"");
    std::vector<std::string> displays;
    std::vector<bool> handled;
    for (const KeyStep& s : h.type("BS BS BS BS")) {
        handled.push_back(s.handled);
        displays.push_back(displayAfter(s));
    }
    EXPECT_EQ(handled, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(displays, (std::vector<std::string>{"你ㄏ", "你", "", "-"}));
}

TEST_F(ChineseContextTest, ReturnWithPendingKeysAndEscapeStepByStep)
{
    // Return with an unfinished syllable is swallowed but commits nothing, not even the finished
    // 你.
    const KeyStep ret = h.type("\"su3c\" Return").back();
    EXPECT_TRUE(ret.handled);
    EXPECT_EQ(h.committed(), "");
    ContextHarness fresh;
    ASSERT_TRUE(fresh.ready());
    fresh.type("\"su3c\"");
    std::vector<std::string> displays;
    std::vector<bool> handled;
    // The first Esc drops the pending ㄏ, the second clears 你, and the third has nothing left and
    // goes to the host. None of them commits.
    for (const KeyStep& s : fresh.type("Esc Esc Esc")) {
        handled.push_back(s.handled);
        displays.push_back(displayAfter(s));
    }
    EXPECT_EQ(handled, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(displays, (std::vector<std::string>{"你", "", "-"}));
    EXPECT_EQ(fresh.committed(), "");
}

TEST_F(ChineseContextTest, CaretKeysAndTheWordFocus)
{
    h.type("\"su3cl3\"");
    struct Expect {
        int cursor, from, to;
        std::vector<std::string> focused;
    };
    // Rows follow the keys Home, Left and End. Left at position 0 cannot move, so it announces no
    // word. End puts the caret after the last character with an empty mark, 2 to 2, yet still
    // announces 好.
    const std::vector<Expect> expected = {{0, 0, 1, {"你"}}, {0, 0, 1, {}}, {2, 2, 2, {"好"}}};
    const std::vector<KeyStep> steps = h.type("Home Left End");
    ASSERT_EQ(steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(steps[i].handled) << steps[i].name;
        // A key may push no XML, so positions are compared only when there is some. The announced
        // words are checked either way.
        if (!steps[i].xml.empty()) {
            const AVBufferModel model = AVBufferModel::deserializeFromXML(steps[i].xml.back());
            EXPECT_EQ(model.cursorPos, expected[i].cursor) << steps[i].name;
            EXPECT_EQ(model.markFrom, expected[i].from) << steps[i].name;
            EXPECT_EQ(model.markTo, expected[i].to) << steps[i].name;
        }
        EXPECT_EQ(steps[i].focused, expected[i].focused) << steps[i].name;
    }
}

// One row of the parameterised test. The name becomes part of the gtest name, so it must be unique
// and hold only letters and digits. The handled flag is that of the script's last key, while the
// committed text covers the whole script.
struct LoneKey {
    const char* name;
    const char* script;
    bool handled;
    const char* committed;
    const char* display;  // null: not checked
};

class LoneKeys : public ::testing::TestWithParam<LoneKey> {};

TEST_P(LoneKeys, OnAFreshContext)
{
    const LoneKey& c = GetParam();
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    const std::vector<KeyStep> steps = h.type(c.script);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().handled, c.handled) << c.script;
    EXPECT_EQ(h.committed(), c.committed) << c.script;
    if (c.display) {
        EXPECT_EQ(shown(h).displayString, c.display) << c.script;
    }
}

// Several rows differ only in state. Shift with a letter goes to the host unless full width is on,
// when Ａ enters the buffer. A keypad digit is taken only while composing. Alphanumeric letters are
// committed at once on an empty buffer but join a sentence already begun.
INSTANTIATE_TEST_SUITE_P(
    ChineseContext, LoneKeys,
    ::testing::Values(LoneKey{"Backspace", "BS", false, "", nullptr}, LoneKey{"Delete", "Del", false, "", nullptr},
                      LoneKey{"AltLetter", "A-a", false, "", nullptr}, LoneKey{"ShiftLetter", "S-a", false, "", nullptr},
                      LoneKey{"KeypadDigit", "KP1", false, "", nullptr},
                      LoneKey{"FullWidthShiftLetter", "Full S-a", true, "", "Ａ"},
                      LoneKey{"KeypadDigitWhileComposing", "\"su3\" KP1", true, "", "你1"},
                      LoneKey{"Space", "Space", true, " ", ""}, LoneKey{"FullWidthSpace", "Full Space", true, "　", ""},
                      LoneKey{"AlphanumericLetters", "Alnum \"ab\"", true, "ab", ""},
                      LoneKey{"AlphanumericAfterChinese", "\"su3\" Alnum \"ab\" Return", true, "你ab", ""},
                      LoneKey{"Punctuation", "\"!\"", true, "", "！"}),
    [](const ::testing::TestParamInfo<LoneKey>& info) { return std::string(info.param.name); });

TEST_F(ChineseContextTest, AltWithALetterPushesNothing)
{
    h.type("\"su3cl3\"");
    const KeyStep alt = h.type("A-a")[0];
    EXPECT_FALSE(alt.handled);
    EXPECT_TRUE(alt.xml.empty());
}

TEST_F(ChineseContextTest, AlphanumericLettersReachTheClientWithoutTheCapsLockSwitch)
{
    ContextHarness h(ContextHarness::Settings{{"capslockSwitch", "0"}});
    ASSERT_TRUE(h.ready());
    const std::vector<KeyStep> steps = h.type("Alnum \"ab\"");
    // Step 0 is the Alnum key itself, so steps 1 and 2 are the letters. With capslockSwitch 0 they
    // go to the host unhandled, where the LoneKeys row without that setting commits them.
    EXPECT_FALSE(steps[1].handled);
    EXPECT_FALSE(steps[2].handled);
    EXPECT_EQ(h.committed(), "");
}

TEST_F(ChineseContextTest, AShiftedSymbolAfterAnInitialIsAWrongKey)
{
    // On a fresh context this key gives ！, but after the initial ㄋ it is refused with a notice.
    // The key is still handled, so it does not leak to the host, and ㄋ stays for the user to
    // finish.
    const KeyStep bang = h.type("\"s!\"").back();
    EXPECT_TRUE(bang.handled);
    EXPECT_EQ(bang.notices, std::vector<std::string>{"按鍵錯誤"});
    EXPECT_EQ(shown(h).displayString, "ㄋ");
}

TEST_F(ChineseContextTest, ASyllableWithoutACharacterIsRefused)
{
    const KeyStep last = h.type("\"1m4\"").back();  // ㄅㄩˋ
    EXPECT_EQ(last.beeps, 1);
    EXPECT_TRUE(h.keySequenceEmpty());

    // With clearSequenceOnError off the refusal still beeps, but the typed keys stay.
    ContextHarness keeping(ContextHarness::Settings{{"clearSequenceOnError", "0"}});
    ASSERT_TRUE(keeping.ready());
    EXPECT_EQ(keeping.type("\"1m4\"").back().beeps, 1);
    EXPECT_FALSE(keeping.keySequenceEmpty());
}

TEST_F(ChineseContextTest, WithSearchTypingTwoTheRefusalWaitsForTheCandidateStep)
{
    ContextHarness late(ContextHarness::Settings{{"enableChineseSearchTypingII", "0"}});
    ASSERT_TRUE(late.ready());
    const std::vector<KeyStep> steps = late.type("\"1m\"");
    const std::vector<KeyScript::Key> keys = KeyScript::parse("\"4\"").keys;
    // Cleared first, so that finding it true below proves this key made the request.
    late.buffer.candidateRequested = false;
    // Copied because keyEvent takes a non-const pointer and the parsed keys are const.
    AVInputCommand four = keys[0].command;
    // keyEvent is called directly so the state before generateCandidateList can be read. At this
    // point nothing has beeped and the keys are still there; the refusal comes only with the
    // candidate step.
    late.context->keyEvent(&four, &late.buffer, late.candidate.get(), late.service.get());
    EXPECT_EQ(late.service->beeps, 0);
    EXPECT_FALSE(late.keySequenceEmpty());
    EXPECT_EQ(AVBufferModel::deserializeFromXML(late.lastXml()).isAutoCandidateOn, 0);
    EXPECT_TRUE(late.buffer.candidateRequested);
    late.context->generateCandidateList(late.candidate.get());
    EXPECT_EQ(late.service->beeps, 1);
    EXPECT_TRUE(late.keySequenceEmpty());
}

TEST_F(ChineseContextTest, WildcardSyllables)
{
    const KeyStep star = h.type("\"*\"").back();
    EXPECT_EQ(star.notices, std::vector<std::string>{"沒有候選字"});
    EXPECT_EQ(shown(h).displayString, "＊");

    ContextHarness list;
    ASSERT_TRUE(list.ready());
    const KeyStep three = list.type("\"*3\"").back();
    // Equal positions mean 把 is the first item on the page.
    EXPECT_EQ(three.page.find("<Item CandidateSource='5'>把</Item>"), three.page.find("<Item "));
    const KeyStep pick = list.type("\"1\"").back();
    EXPECT_EQ(shown(list).displayString, "把");
    EXPECT_TRUE(list.keySequenceEmpty());
    EXPECT_EQ(pick.completed, std::vector<std::string>{"把"});
    EXPECT_EQ(pick.page, "hidden");
}

TEST_F(ChineseContextTest, TheTwentyFifthSyllableCommitsTheFirstWord)
{
    std::string twelve;
    // Twelve rounds of two syllables make 24, which fit without a commit. The 25th pushes out the
    // first word, 你好, leaving 23.
    for (int i = 0; i < 12; ++i) twelve += "\"su3cl3\" ";
    h.type(twelve);
    EXPECT_EQ(h.committed(), "");
    const KeyStep last = h.type("\"su3\"").back();
    EXPECT_EQ(last.committed, "你好");
    // u8distance counts characters, not bytes; each of these characters takes three bytes in
    // UTF-8.
    EXPECT_EQ(avu8string(shown(h).displayString).u8distance(), 23u);
}

// Terms committed early and the rest of the sentence are learned once, as one sentence.
TEST_F(ChineseContextTest, ALongSentenceIsLearnedWhole)
{
    std::string fifteen;
    // Thirty syllables exceed the 24 that fit, so the first words are committed before Return.
    for (int i = 0; i < 15; ++i) fifteen += "\"su3cl3\" ";
    h.type(fifteen + "Return");
    std::string expected;
    for (int i = 0; i < 15; ++i) expected += "你好";
    EXPECT_EQ(h.committed(), expected);
    const std::vector<std::string> rows = h.cachedSentences();
    ASSERT_EQ(rows.size(), 1u);
    std::string keys;
    for (int i = 0; i < 15; ++i) keys += std::string(i ? " " : "") + "su3 cl3";
    EXPECT_EQ(rows[0], expected + "|" + keys + "|ZIROZozeziz-bpmf_punctuation");
    const long long learned = h.profileRecords();

    ContextHarness wide;
    ASSERT_TRUE(wide.ready());
    wide.buffer.setMaxLength(30);
    // The context is restarted after the length is set to 30. The sentence then fits whole, giving
    // a record count with no early commits to compare against.
    wide.context->end();
    wide.context->start(&wide.buffer, wide.candidate.get(), wide.service.get());
    wide.type(fifteen + "Return");
    EXPECT_EQ(wide.committed(), expected);
    EXPECT_EQ(learned, wide.profileRecords());
    // Keeps the equality above from passing merely because both harnesses learned nothing.
    EXPECT_GT(learned, 0);
}

TEST(ChineseContextTables, ShapeTablesComposeFromPhrasesOnly)
{
    ContextHarness cj({}, "cj");
    ASSERT_TRUE(cj.ready());
    // The spaces inside the quotes are typed keys, each closing a three-letter code.
    cj.type("\"onf vnd \" Return");
    EXPECT_EQ(cj.committed(), "你好");
}

TEST(ChineseContextTables, KeysPastTheTablesLongestRunAreDropped)
{
    // Wraps the loaded table with a limit of two keys. Ownership passes into the wrapper and back
    // to the harness.
    auto shortKeys = [](std::unique_ptr<DAOIMTable> t) -> std::unique_ptr<DAOIMTable> {
        auto f = std::make_unique<ChineseTest::ForwardingTable>(std::move(t));
        f->maxKeys = 2;
        return f;
    };
    for (const char* beep : {"1", "0"}) {
        ContextHarness h({{"warningBeep", beep}}, "bpmf_punctuation", true, shortKeys);
        ASSERT_TRUE(h.ready());
        const KeyStep third = h.type("\"su\" \"l\"").back();
        EXPECT_TRUE(third.handled);
        // The third key is swallowed in both rounds and ㄋㄧ stays; warningBeep decides only whether
        // it is heard.
        EXPECT_EQ(third.beeps, std::string(beep) == "1" ? 1 : 0);
        EXPECT_EQ(shown(h).displayString, "ㄋㄧ");
    }
}

TEST(ChineseContextTables, ControlAltValuesAreTypedInput)
{
    auto times = [](std::unique_ptr<DAOIMTable> t) -> std::unique_ptr<DAOIMTable> {
        auto f = std::make_unique<ChineseTest::ForwardingTable>(std::move(t));
        f->extraValues["_ctrl_opt_x"] = "×";
        return f;
    };
    // With nothing composed the value is committed at once. While composing, below, it joins the
    // buffer after 你 and nothing is committed.
    ContextHarness empty({}, "bpmf_punctuation", true, times);
    ASSERT_TRUE(empty.ready());
    EXPECT_TRUE(empty.type("C-A-x")[0].handled);
    EXPECT_EQ(empty.committed(), "×");

    ContextHarness composing({}, "bpmf_punctuation", true, times);
    ASSERT_TRUE(composing.ready());
    EXPECT_TRUE(composing.type("\"su3\" C-A-x").back().handled);
    EXPECT_EQ(shown(composing).displayString, "你×");
    EXPECT_EQ(composing.committed(), "");

    // The unwrapped table has no value for this key, so the key goes to the host.
    ContextHarness installed;
    ASSERT_TRUE(installed.ready());
    EXPECT_FALSE(installed.type("C-A-x")[0].handled);
}

TEST_F(ChineseContextTest, PushedTextIsCommittedOrInserted)
{
    auto* context = dynamic_cast<ZIROZozezizContext*>(h.context.get());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->pushText("ok"));
    EXPECT_EQ(h.committed(), "ok");
    h.type("\"su3\"");
    EXPECT_TRUE(context->pushText("ok"));
    // Pushes the buffer again so that the inserted text is in the XML read next.
    context->updateBuffer(true);
    EXPECT_EQ(shown(h).displayString, "你ok");
    EXPECT_EQ(h.committed(), "ok");
}

TEST_F(ChineseContextTest, EndingCommitsWhatIsComposed)
{
    h.context->end();
    EXPECT_EQ(h.committed(), "");
    h.type("\"su3cl3\"");
    // Ending mid-sentence commits the text and empties the tokens, so nothing composed is lost or
    // left over.
    h.context->end();
    EXPECT_EQ(h.committed(), "你好");
    EXPECT_TRUE(h.predictor->tokenVector.empty());
}

TEST_F(ChineseContextTest, ASecondContextOutlivesTheFirst)
{
    h.type("\"su3cl3\"");
    std::unique_ptr<OVInputMethodContext> second = h.newContext();
    h.context.reset();
    const std::vector<KeyScript::Key> keys = KeyScript::parse("\"5j/ jp6\" Return").keys;
    // Keys go to the second context explicitly, because h.context is now null. The sentence begun
    // in the first context must still come out, ahead of 中文.
    for (const KeyScript::Key& k : keys) h.key(*second, k);
    EXPECT_EQ(h.committed(), "你好中文");
}

TEST(ChineseContextTables, WithoutEngineTablesThePhraseDatabaseStillComposes)
{
    // The last argument leaves out the engine tables and the null before it means no table
    // wrapper.
    ContextHarness h({}, "bpmf_punctuation", true, nullptr, false);
    ASSERT_TRUE(h.ready());
    h.type("\"su3cl3\" Return");
    EXPECT_EQ(h.committed(), "你好");
}

// A key that is no key of the table, typed with nothing composed, leaves as itself, or as the
// table's punctuation value when it has one.
TEST(ChineseContextTables, AKeyOutsideTheTableLeavesAtOnce)
{
    ContextHarness plain({}, "cj");
    ASSERT_TRUE(plain.ready());
    EXPECT_TRUE(plain.type("S-1")[0].handled);
    EXPECT_EQ(plain.committed(), "1");

    auto circled = [](std::unique_ptr<DAOIMTable> t) -> std::unique_ptr<DAOIMTable> {
        auto f = std::make_unique<ChineseTest::ForwardingTable>(std::move(t));
        // The table's punctuation value wins over the key's own character, so the same key now
        // commits ①.
        f->extraValues["_punctuation_1"] = "①";
        return f;
    };
    ContextHarness valued({}, "cj", true, circled);
    ASSERT_TRUE(valued.ready());
    EXPECT_TRUE(valued.type("S-1")[0].handled);
    EXPECT_EQ(valued.committed(), "①");
}

}  // namespace
