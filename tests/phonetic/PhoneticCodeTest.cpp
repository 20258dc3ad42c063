// Tests of the phonetic code, its Zhuyin text and the Big5 ordinal arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "PhoneticFixture.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

using PhoneticTest::b5;
using PhoneticTest::b5char;

namespace {

// Checks the conversion between Big5 Zhuyin text, phonetic codes and keyboard keys, and the
// numbering of Big5 characters. Test text is written in UTF-8 and goes through b5 or b5char first,
// since the tested functions read Big5. A syllable code holds the initial from bit 9 up, the
// medial in bits 7-8, the final in bits 3-6 and the tone in bits 0-2, so 0x0208 is initial 1 with
// final 1. The tests share no state and can run in any order.
struct ReadCase {
    const char* text;      // UTF-8
    std::uint16_t code;
    int restBytes;         // Big5 bytes consumed; -1 = the whole text
};

TEST(PhoneticCodeTest, ReadsOneSyllableAndStopsWhereTheNextBegins) {
    // A syllable ends where a component cannot follow: a second ㄅ after ㄅ, or the medial ㄧ after
    // the final ㄚ, leaves the rest at byte 2. The mark ˉ is consumed but adds no bits, so ㄅㄚˉㄅ
    // gives 0x0208 with 6 bytes used. For "#," the rest is expected at the key, one byte in.
    const ReadCase cases[] = {
        {"ㄅㄚ", 0x0208, -1},       {"ㄚ", 0x2C08, -1},        {"ㄓˋ", 0x1E03, -1},
        {"ㄅㄚˊㄅㄚ", 0x0209, 6},    {"ㄅㄅ", 0x0200, 2},       {"ㄚㄧ", 0x2C08, 2},
        {"abc", 0, -1},             {"ˉ", 0, -1},              {"#,", 0x2E2C, 1},
        {"x你ㄅㄚ", 0x0208, -1},    {"ㄅㄚˉㄅ", 0x0208, 6},    {"ㄨㄛˇ", 0x2D12, -1},
        {"ㄒㄩㄝˊ", 0x1DA1, -1},     {"ˊ", 0x2C01, -1},         {"", 0, 0},
    };
    for (const ReadCase& c : cases) {
        std::string text = b5(c.text);
        const char* rest = nullptr;
        EXPECT_EQ(str2pcode14(text.c_str(), &rest), c.code) << c.text;
        int expected = c.restBytes < 0 ? static_cast<int>(text.size()) : c.restBytes;
        EXPECT_EQ(rest - text.c_str(), expected) << c.text;
    }
}

TEST(PhoneticCodeTest, EverySyllableCodeRoundTripsThroughItsText) {
    char buffer[kPcodeStrSize];
    int checked = 0;
    // Initial 22 stands for a syllable without one: 22 << 9 is 0x2C00, and ㄚ adds final 1 << 3 to
    // give 0x2C08.
    for (int initial = 1; initial <= 22; ++initial)
        for (int medial = 0; medial <= 3; ++medial)
            for (int final = 0; final <= 13; ++final)
                for (int tone = 0; tone <= 4; ++tone) {
                    auto code = static_cast<std::uint16_t>(initial << 9 | medial << 7 | final << 3 | tone);
                    if (code == 0x2C00) continue;  // no component to write
                    pcode2str14(code, buffer);
                    // size() leaves out the terminating zero, so it has to stay below the buffer
                    // size, not just equal it.
                    ASSERT_LT(std::string(buffer).size(), static_cast<std::size_t>(kPcodeStrSize));
                    ASSERT_EQ(str2pcode14(buffer), code) << std::hex << code;
                    ++checked;
                }
    // A symbol code is the base plus the ASCII value of the key, so the comma (0x2C) gives 0x2E2C.
    // The range covers the printable keys without the space.
    for (int key = 0x21; key < 0x7F; ++key) {
        auto code = static_cast<std::uint16_t>(kPcodeSymbolBase + key);
        pcode2str14(code, buffer);
        ASSERT_EQ(buffer[0], '#');
        ASSERT_EQ(str2pcode14(buffer), code) << key;
    }
    EXPECT_GT(checked, 0);
}

TEST(PhoneticCodeTest, WritesZhuyinAndSymbolText) {
    char buffer[kPcodeStrSize];
    EXPECT_EQ(std::string(pcode2str14(0x2E2C, buffer)), "#,");
    EXPECT_EQ(B5ToU8(pcode2str14(0x0208, buffer)), "ㄅㄚ");
    EXPECT_EQ(B5ToU8(pcode2str14(0x1E03, buffer)), "ㄓˋ");
    EXPECT_EQ(B5ToU8(pcode2str14(0x2D12, buffer)), "ㄨㄛˇ");
    EXPECT_EQ(B5ToU8(pcode2str14(0x0204, buffer)), "ㄅ˙");
    EXPECT_EQ(std::string(pcode2str14(0, buffer)), "");
}

TEST(PhoneticCodeTest, KeysOfTheStandardKeyboardGiveTheirSymbols) {
    // Key i belongs to symbol i, 42 of each, ending with the space for ˉ. The loop stops at the
    // end of keys, so a key added without its symbol would read past the array.
    const char* keys = "1qaz2wsxedcrfv5tgbyhnujm8ik,9ol.0p;/-6347 ";
    const char* symbols[] = {"ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ", "ㄍ", "ㄎ", "ㄏ", "ㄐ", "ㄑ", "ㄒ",
                             "ㄓ", "ㄔ", "ㄕ", "ㄖ", "ㄗ", "ㄘ", "ㄙ", "ㄧ", "ㄨ", "ㄩ", "ㄚ", "ㄛ", "ㄜ", "ㄝ",
                             "ㄞ", "ㄟ", "ㄠ", "ㄡ", "ㄢ", "ㄣ", "ㄤ", "ㄥ", "ㄦ", "ˊ", "ˇ", "ˋ", "˙", "ˉ"};
    for (int i = 0; keys[i]; ++i) {
        fon2code byKey = pcodeComponentByKey(static_cast<unsigned char>(keys[i]));
        fon2code bySymbol = pcodeComponent(b5char(symbols[i]));
        ASSERT_TRUE(bySymbol.isComponent()) << symbols[i];
        EXPECT_EQ(byKey.code, bySymbol.code) << keys[i];
        EXPECT_EQ(byKey.mask, bySymbol.mask) << keys[i];
    }
    for (unsigned char key : {'Q', '=', '`', '\0'}) EXPECT_FALSE(pcodeComponentByKey(key).isComponent()) << key;
    EXPECT_FALSE(pcodeComponent(b5char("你")).isComponent());
    EXPECT_EQ(pcodeComponent('#').code, kPcodeSymbolBase);
}

TEST(PhoneticCodeTest, FirstComponentSkipsOtherCharacters) {
    std::string text = b5("你好ㄇ");
    const char* at = nullptr;
    fon2code row = phoneChar1st(text.c_str(), &at);
    EXPECT_EQ(row.code, 3 << 9);
    // The pointer stops at the start of ㄇ, after two characters of two bytes each. Without any
    // component, as below, it ends up at the end of the text.
    EXPECT_EQ(at - text.c_str(), 4);
    std::string none = b5("你好");
    EXPECT_FALSE(phoneChar1st(none.c_str(), &at).isComponent());
    EXPECT_EQ(at - none.c_str(), 4);
}

TEST(PhoneticCodeTest, Big5OrdinalsCountFromTheIdeographicSpace) {
    struct Case {
        std::uint16_t value;
        int index;
    };
    // The lead byte is the low half of a value. Each lead byte has 157 trail positions, 63 from
    // 0x40 to 0x7E and 94 from 0xA1 to 0xFE. So 0x74A3 is row 0xA3 - 0xA1 = 2 and position 0x74 -
    // 0x40 = 52, which makes 366.
    const Case cases[] = {{0x40A1, 0}, {0x7EA1, 62}, {0xA1A1, 63}, {0x40A2, 157}, {0x74A3, 2 * 157 + 52},
                          {0xFEF9, (0xF9 - 0xA1) * 157 + 156}};
    for (const Case& c : cases) {
        EXPECT_EQ(DLL_b5Diff(c.value), c.index) << std::hex << c.value;
        EXPECT_EQ(DLL_b5Seek(c.index), c.value) << c.index;
    }
    // The step 7 shares no factor with 157, so the sample still reaches every trail position.
    for (int n = 0; n < 14000; n += 7) ASSERT_EQ(DLL_b5Diff(DLL_b5Seek(n)), n);
    EXPECT_EQ(b5Diff(0x40A1, 0x40A2), -157);
    // One step after trail 0x7E lands on 0xA1, over the unused trail bytes between the two ranges.
    EXPECT_EQ(b5Seek(0x7EA1, 1), 0xA1A1);
    EXPECT_TRUE(DLL_isValidBcode(0));
}

TEST(PhoneticCodeTest, ValidBig5NeedsLeadAndTrailInRange) {
    struct Case {
        std::uint16_t value;
        bool valid;
    };
    // The cases sit on both sides of the limits: lead 0xA1 to 0xFE, trail 0x40 to 0x7E or 0xA1 to
    // 0xFE.
    const Case cases[] = {{0x40A1, true}, {0xFEFE, true}, {0x7EA4, true}, {0xA1F9, true}, {0x40A0, false},
                          {0x40FF, false}, {0x7FA4, false}, {0xA0A4, false}, {0x3FA4, false}, {0xFFA4, false},
                          {0x0041, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isBig5(c.value), c.valid) << std::hex << c.value;
        EXPECT_EQ(DLL_isBig5(c.value), c.valid) << std::hex << c.value;
    }
}

}  // namespace
