// Tests of the Chinese composing-buffer model: each composing state as buffer fields, and the exact XML over the fixtures.
#include "chinese/RovadarBufferModel.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChineseFixture.h"
#include "tables/ZTKeySequence.h"
#include "util/AVInputCommand.h"
#include "util/AVUtf8.h"

namespace {

// Pending keys with a fixed code, as a table would show them.
class PendingKeys : public OVKeySequence {
public:
    std::string representation() const override { return code; }
    std::size_t length() const override { return keyCount; }
    bool isEmpty() const override { return keyCount == 0; }
    std::string sequence() const override { return typed; }
    std::string specialModeRepresentation() const override { return "<" + typed + ">"; }
    // Reports the change as the model expects of a key sequence. Writing the fields directly
    // reports nothing, so tests that set them control the dirty flag themselves.
    void clear() override
    {
        code.clear();
        typed.clear();
        keyCount = 0;
        notifyDirty();
    }
    std::string code;
    std::string typed;
    // Kept apart from code, because emptiness is judged by the number of keys and not by the text
    // shown for them.
    std::size_t keyCount = 0;
};

// A mode with no engine behind it, enough to show how the model places a prefix and the keys after
// it.
class PrefixMode : public SpecialMode {
public:
    explicit PrefixMode(const std::string& prefix) : SpecialMode("test", nullptr, SpecialModeConfig())
    {
        m_displayPrefix = prefix;
    }
    // Joins both arguments, so the display reveals what the model passed in: typed keys "ab" and
    // their table form "<ab>" come out as "ab<ab>".
    std::string KeystrokesRepresentation(const std::string& keys, const std::string& shown) override
    {
        return keys + shown;
    }
    std::vector<CandidateInfo> generateCandidates(const std::string&) override { return {}; }
};

// One composing state and the fields expected from it. Positions count characters of the display
// string, not bytes, and -1 stands for no position.
struct BufferCase {
    const char* name;
    std::vector<std::string> words;  // one token each
    int caret;
    int visibleBegin;
    bool beforeCursor;
    const char* pendingCode;  // "" none
    std::size_t pendingKeys;
    const char* modePrefix;  // null: no special mode
    const char* display;
    const char* boundaries;
    const char* codeSet;
    int codeSetStart;
    int markFrom, markTo, cursor;
};

class BufferSnapshot : public ::testing::TestWithParam<BufferCase> {};

TEST_P(BufferSnapshot, Fields)
{
    const BufferCase& c = GetParam();
    ZELTO::TokenVector tokens;
    for (const std::string& w : c.words) {
        auto t = std::make_shared<ZELTO::Token>();
        t->word = w;
        tokens.push_back(t);
    }
    // Tokens before this index are committed and hidden. The caret still counts from the start of
    // the sentence, so it is set after all tokens are in.
    tokens.visibleBufferBegin = c.visibleBegin;
    tokens.setPosition(c.caret);
    tokens.candidateBeforeCursor = c.beforeCursor;
    PendingKeys keys;
    keys.code = c.pendingCode;
    keys.keyCount = c.pendingKeys;
    keys.typed = "ab";
    std::unique_ptr<PrefixMode> mode(c.modePrefix ? new PrefixMode(c.modePrefix) : nullptr);
    RovadarBufferModel model(&tokens, mode.get(), &keys);

    // Called for its side effect: it works out the public fields checked below, and the returned
    // XML is ignored here.
    model.toSerializeXML();
    EXPECT_EQ(model.displayString, c.display);
    EXPECT_EQ(model.wordBoundaries, c.boundaries);
    EXPECT_EQ(model.codeSet, c.codeSet);
    EXPECT_EQ(model.codeSetStart, c.codeSetStart);
    EXPECT_EQ(model.markFrom, c.markFrom);
    EXPECT_EQ(model.markTo, c.markTo);
    EXPECT_EQ(model.cursorPos, c.cursor);
}

const std::vector<std::string> kThree = {"甲", "乙", "丙"};

// With 甲乙 and the pending code ㄏㄠ, the code starts at 2 and is marked from 2 to 4, while the
// cursor stays before it at 2. In the special mode the mark covers the prefix, 1 to 3, and the
// cursor stands after everything: 1 + 2 + 6 = 9. With two of four tokens hidden, caret 4 becomes 4
// - 2 = 2.
INSTANTIATE_TEST_SUITE_P(
    RovadarBufferModel, BufferSnapshot,
    ::testing::Values(
        BufferCase{"Empty", {}, 0, 0, false, "", 0, nullptr, "", "", "", -1, -1, -1, 0},
        BufferCase{"CaretAfterTheFirst", kThree, 1, 0, false, "", 0, nullptr, "甲乙丙", "111", "", -1, 1, 2, 1},
        BufferCase{"CaretAtTheEnd", kThree, 3, 0, false, "", 0, nullptr, "甲乙丙", "111", "", -1, 3, 3, 3},
        BufferCase{"CaretBeforeTokenFlag", kThree, 1, 0, true, "", 0, nullptr, "甲乙丙", "111", "", -1, 3, 3, 1},
        BufferCase{"TwoKeysOfAThirdSyllable", {"甲", "乙"}, 2, 0, false, "ㄏㄠ", 2, nullptr, "甲乙ㄏㄠ", "1111",
                   "ㄏㄠ", 2, 2, 4, 2},
        BufferCase{"PendingSyllableMidSentence", kThree, 1, 0, false, "ㄏ", 1, nullptr, "甲ㄏ乙丙", "1111", "ㄏ", 1, 1,
                   2, 1},
        // The mode's keys are the typed keys and the table's display of them: "ab<ab>".
        BufferCase{"SpecialModeAfterOneCharacter", {"甲"}, 1, 0, false, "ㄏ", 1, "速：", "甲速：ab<ab>", "", "", -1, 1,
                   3, 9},
        BufferCase{"CommittedTermsAreHidden", {"甲", "乙", "丙", "丁"}, 4, 2, false, "", 0, nullptr, "丙丁", "11", "",
                   -1, 2, 2, 2}),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

TEST(RovadarBufferModel, EveryChangeOfTheSentenceOrTheKeysMarksItDirty)
{
    ZELTO::TokenVector tokens;
    PendingKeys keys;
    RovadarBufferModel model(&tokens, nullptr, &keys);
    // The flag is lowered before each change, so each check proves that this one change raised it.
    model.dirty = false;
    tokens.push_back(std::make_shared<ZELTO::Token>());
    EXPECT_TRUE(model.dirty);
    model.dirty = false;
    // A change inside a token that is already in the sentence must count as well, not only adding
    // tokens.
    tokens[0]->setWordInUTF8("甲");
    EXPECT_TRUE(model.dirty);
    model.dirty = false;
    keys.clear();
    EXPECT_TRUE(model.dirty);
}

TEST(RovadarBufferModel, StartedClearedAndGone)
{
    ZELTO::TokenVector tokens;
    PendingKeys keys;
    PrefixMode mode("速：");
    // Held by pointer so that the test can destroy the model while the sentence and the keys live
    // on.
    auto model = std::make_unique<RovadarBufferModel>(&tokens, nullptr, &keys);
    EXPECT_FALSE(model->isStarted());
    // A mode, pending keys and a token are tried one at a time. Each alone must be enough to count
    // as started.
    model->specialMode = &mode;
    EXPECT_TRUE(model->isStarted());
    model->specialMode = nullptr;
    keys.keyCount = 1;
    EXPECT_TRUE(model->isStarted());
    keys.keyCount = 0;
    tokens.push_back(std::make_shared<ZELTO::Token>());
    EXPECT_TRUE(model->isStarted());

    model->specialMode = &mode;
    keys.keyCount = 2;
    // A value unlike the default -1, to show that clear() leaves this field alone.
    model->isAutoCandidateOn = 300;
    model->clear();
    EXPECT_FALSE(model->isStarted());
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(model->specialMode, nullptr);
    EXPECT_EQ(model->isAutoCandidateOn, 300);

    // The sentence outlives the model: it must not keep calling a model that is gone.
    model.reset();
    EXPECT_EQ(tokens.dirtyHandler, nullptr);
    EXPECT_EQ(keys.dirtyHandler, nullptr);
    // With the handler still set, this would call into the destroyed model.
    tokens.push_back(std::make_shared<ZELTO::Token>());
}

TEST(RovadarBufferModel, EnglishTextSitsAtTheCaretUnmarked)
{
    ZELTO::TokenVector tokens;
    for (const char* w : {"甲", "乙", "丙"}) {
        auto t = std::make_shared<ZELTO::Token>();
        t->word = w;
        tokens.push_back(t);
    }
    tokens.setPosition(1);
    PendingKeys keys;
    InputBuffer english;
    RovadarBufferModel model(&tokens, nullptr, &keys);
    // The constructor takes no English buffer, so start() attaches it along with the same sentence
    // and keys.
    model.start(&tokens, nullptr, &keys, &english);
    english.insert(std::string("ab"));
    // Moves the English caret from 2 back to 1. With one token before the caret of the sentence,
    // the cursor comes to 1 + 1 = 2.
    ASSERT_EQ(english.backwardCaret(), 1);

    model.toSerializeXML();
    EXPECT_EQ(model.displayString, "甲ab乙丙");
    EXPECT_EQ(model.wordBoundaries, "11111");
    EXPECT_EQ(model.cursorPos, 2) << "the caret in the sentence plus the English caret";
    EXPECT_EQ(model.markFrom, -1);
    EXPECT_EQ(model.markTo, -1);

    // A special mode shows its keys instead.
    PrefixMode mode("速：");
    // No keys are typed here, so the mode shows "速：" and an empty "<>". The English text gives way
    // to it but is not lost.
    model.specialMode = &mode;
    model.toSerializeXML();
    EXPECT_EQ(model.displayString, "甲速：<>乙丙");
    model.specialMode = nullptr;

    // English alone starts the model, and clearing drops it.
    tokens.clear();
    EXPECT_TRUE(model.isStarted());
    model.clear();
    EXPECT_FALSE(model.isStarted());
    EXPECT_EQ(english.getComposedStringInBuffer(), "");
}

TEST(RovadarBufferModel, MissingPointersCountAsNothing)
{
    RovadarBufferModel model(nullptr, nullptr, nullptr);
    EXPECT_FALSE(model.isStarted());
    model.clear();
    // With nothing to show, the elements for word boundaries and code set are left out altogether,
    // while marks and cursor are still written.
    EXPECT_EQ(U16ToU8(model.toSerializeXML()),
              "<Buffer DisplayString=\"\"><MarkFrom>-1</MarkFrom><MarkTo>-1</MarkTo><CursorPos>0</CursorPos>"
              "<IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
}

// Uses a real predictor and table instead of hand-made tokens, so these tests cover the exact XML
// that typing produces.
class RovadarBufferModelXml : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.predictor); }
    ChineseTest::PredictorFixture f;
};

TEST_F(RovadarBufferModelXml, AConvertedWord)
{
    ZTKeySequence keys(nullptr, f.table.get());
    RovadarBufferModel model(&f.predictor->tokenVector, nullptr, &keys);
    ASSERT_TRUE(ChineseTest::compose(*f.predictor, "su3 cl3"));
    // The boundaries list word lengths: 你好 is one word of two characters and gives "2", where two
    // separate characters would give "11".
    EXPECT_EQ(U16ToU8(model.toSerializeXML()),
              "<Buffer DisplayString=\"你好\"><WordBoundaries>2</WordBoundaries><MarkFrom>2</MarkFrom>"
              "<MarkTo>2</MarkTo><CursorPos>2</CursorPos><IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
}

TEST_F(RovadarBufferModelXml, ACharacterAndAPendingKey)
{
    ZTKeySequence keys(nullptr, f.table.get());
    RovadarBufferModel model(&f.predictor->tokenVector, nullptr, &keys);
    ASSERT_TRUE(ChineseTest::compose(*f.predictor, "su3"));
    model.dirty = false;
    ASSERT_TRUE(keys.appendValidKey(AVInputCommand('c', AVInputCommand::NormalKey)));
    EXPECT_TRUE(model.dirty);
    // The text is compared exactly, down to the space before the equals sign in startPosition. The
    // pending ㄏ counts as a word of its own, hence "11".
    EXPECT_EQ(U16ToU8(model.toSerializeXML()),
              "<Buffer DisplayString=\"你ㄏ\"><WordBoundaries>11</WordBoundaries>"
              "<CodeSet startPosition ='1'>ㄏ</CodeSet><MarkFrom>1</MarkFrom><MarkTo>2</MarkTo>"
              "<CursorPos>1</CursorPos><IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
}

}  // namespace
