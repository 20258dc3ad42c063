// Terminal bytes decoded into key-script keys and mouse reports, each checked against the key scripts.
#include <gtest/gtest.h>

#include "platform/KeyScript.h"
#include "term/TermKeyDecoder.h"

using ZeltoTerm::TermInput;
using ZeltoTerm::TermKeyDecoder;

namespace {

// Raw terminal bytes go into a TermKeyDecoder, and what take() hands back is compared with the
// expected key names or mouse reports. The table cases feed a whole string, flush, and pass each
// decoded key on to KeyScript::parse, so a name counts as right only if the key scripts accept it
// too. The split tests do without the flush and look at pending() and take() between feeds, which
// shows what the decoder holds back.
struct Bytes {
    const char* name;
    // A bare pointer carries no length, so a case cannot hold a zero byte.
    const char* bytes;
    std::vector<std::string> keys;
};

class TermKeyDecoderTest : public testing::TestWithParam<Bytes> {};

TEST_P(TermKeyDecoderTest, DecodesToKeysTheKeyScriptsAccept)
{
    TermKeyDecoder decoder;
    decoder.feed(GetParam().bytes);
    // Ends the input, so that bytes which could still begin a longer sequence are settled: a lone
    // \x1b comes out as Esc.
    decoder.flush();
    std::vector<std::string> keys;
    for (const TermInput& input : decoder.take()) {
        ASSERT_EQ(input.kind, TermInput::Kind::Key);
        keys.push_back(input.key);
        std::vector<ZeltoPlatform::Event> events;
        std::string error;
        EXPECT_TRUE(ZeltoPlatform::KeyScript::parse(input.key, false, events, error)) << input.key << ": " << error;
    }
    EXPECT_EQ(keys, GetParam().keys);
}

// The number after the semicolon is one more than the sum of Shift 1, Alt 2 and Ctrl 4: 5 is Ctrl,
// and 6 is Shift with Ctrl, hence S-C-a. The stray-bytes literal is cut in two because a hex
// escape takes in all hex digits that follow, the letter a included.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermKeyDecoderTest,
    testing::Values(
        Bytes{"Letters", "5j/ A", {"5", "j", "/", "Space", "A"}},
        Bytes{"ControlCharacters", "\x11\r\t\x7f\x1d\x1c\x1f", {"C-q", "Return", "Tab", "BS", "C-]", "C-\\", "C-minus"}},
        Bytes{"Quote", "\"", {"\"\\\"\""}},
        Bytes{"Utf8", "\xc3\xa9\xe4\xb8\xad", {"\"\xc3\xa9\"", "\"\xe4\xb8\xad\""}},
        Bytes{"Arrows", "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA", {"Up", "Down", "Right", "Left", "Up"}},
        Bytes{"ModifiedArrows", "\x1b[1;2D\x1b[1;5C\x1b[1;3A", {"S-Left", "C-Right", "A-Up"}},
        Bytes{"EditingKeys", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[3~\x1b[5~\x1b[6~", {"Home", "End", "Home", "End", "Del", "PgUp", "PgDn"}},
        Bytes{"FunctionKeys", "\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[21~\x1b[24~", {"F1", "F4", "F5", "F6", "F10", "F12"}},
        Bytes{"Keypad", "\x1bOp\x1bOu\x1bOy\x1bOM", {"KP0", "KP5", "KP9", "KPEnter"}},
        Bytes{"AltPrefix", "\x1bx\x1b\x1b", {"A-x", "Esc", "Esc"}},
        Bytes{"LoneEscape", "\x1b", {"Esc"}},
        Bytes{"CsiU", "\x1b[61;5u\x1b[97;6u\x1b[13u", {"C-=", "S-C-a", "Return"}},
        Bytes{"ModifyOtherKeys", "\x1b[27;5;61~", {"C-="}},
        Bytes{"BackTab", "\x1b[Z", {"S-Tab"}},
        Bytes{"StrayBytesDropped", "\x80" "a\xff", {"a"}}),
    [](const testing::TestParamInfo<Bytes>& info) { return std::string(info.param.name); });

TEST(TermKeyDecoderSplitTest, ASequenceCutShortWaitsForItsRest)
{
    TermKeyDecoder decoder;
    decoder.feed("\x1b[1;");
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(decoder.take().empty());
    // Finishes the arrow as ESC [1;5A and starts a three-byte UTF-8 character with two of its
    // bytes, so pending() stays true although one key is complete.
    decoder.feed("5A\xe4\xb8");
    EXPECT_TRUE(decoder.pending());
    decoder.feed("\xad");
    const auto inputs = decoder.take();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].key, "C-Up");
    EXPECT_EQ(inputs[1].key, "\"\xe4\xb8\xad\"");
    EXPECT_FALSE(decoder.pending());
}

TEST(TermKeyDecoderSplitTest, SgrMouseReports)
{
    TermKeyDecoder decoder;
    // A final M is a press and a final m a release. Button code 35 is 32 for motion plus 3, so the
    // third report has motion set and button 3.
    decoder.feed("\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<35;3;4M");
    const auto inputs = decoder.take();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].kind, TermInput::Kind::Mouse);
    EXPECT_TRUE(inputs[0].press);
    EXPECT_EQ(inputs[0].column, 12);
    EXPECT_EQ(inputs[0].row, 5);
    EXPECT_FALSE(inputs[1].press);
    EXPECT_FALSE(inputs[1].motion);
    EXPECT_TRUE(inputs[2].motion);
    EXPECT_EQ(inputs[2].button, 3);
    EXPECT_EQ(inputs[2].column, 3);
}

}  // namespace
