// Tests of the Bopomofo key codes and the packed UTF-8 helpers.
#include "util/Z8Utility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ㄅ..ㄩ in UTF-8.
std::string bpmf(int index) {
    // The first two bytes are shared by the whole range and only the last one moves: index 0 gives
    // E3 84 85 (U+3105) and index 36 gives E3 84 A9 (U+3129), so no carry into the second byte is
    // needed.
    std::string s = "\xE3\x84";
    s.push_back(static_cast<char>(0x85 + index));
    return s;
}
const std::string kB = bpmf(0);      // ㄅ
const std::string kP = bpmf(1);      // ㄆ
const std::string kM = bpmf(2);      // ㄇ
const std::string kZh = bpmf(14);    // ㄓ
const std::string kA = bpmf(21);     // ㄚ
const std::string kEng = bpmf(32);   // ㄥ
const std::string kU = bpmf(35);     // ㄨ
const std::string kTone3 = "\xCB\x87";  // ˇ
const std::string kTone4 = "\xCB\x8B";  // ˋ

// Counts characters by skipping continuation bytes, whose top two bits are 10; it expects
// well-formed text.
std::size_t U8Chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

TEST(Z8Utility, KeyTablesFollowTheKeyOrder) {
    Z8Utility z;
    // Position i holds the key of symbol U+3105 + i, so the loop below can use one index for the
    // symbol, its key and its code.
    const char* order = "1qaz2wsxedcrfv5tgbyhn8ik,9ol.0p;/-ujm";
    for (int i = 0; i < 37; ++i) {
        int code = Z8Utility::u8stringToU8code(bpmf(i).c_str());
        char key = z.u8code2keycode(code);
        EXPECT_EQ(key, order[i]) << i;
        // The result packs two numbers: a mask in the high 32 bits and the component's value in
        // the low 16. The mask is ones from bit 0 up to the top of the component's field.
        std::uint64_t v = Z8Utility::keyToCode14(key);
        std::uint32_t mask = static_cast<std::uint32_t>(v >> 32);
        int value = static_cast<int>(v & 0xFFFF);
        EXPECT_EQ((v >> 16) & 0xFFFF, 0u);
        // The first 21 symbols are initials, numbered from 1 in bits 9 to 13. Index 14 gives 15 <<
        // 9 = 0x1E00.
        if (i <= 20) {
            EXPECT_EQ(mask, 16383u);
            EXPECT_EQ(value, (i + 1) << 9);
        } else if (i <= 33) {
            EXPECT_EQ(mask, 127u);
            // The 13 finals are numbered from 1 in bits 3 to 6, so index 32 gives 12 << 3 = 0x60.
            EXPECT_EQ(value, (i - 20) << 3);
        } else {
            EXPECT_EQ(mask, 511u);
            // The three medials take bits 7 and 8, so index 35 gives 2 << 7 = 0x100.
            EXPECT_EQ(value, (i - 33) << 7);
        }
    }
    struct Tone {
        const char* mark;
        char key;
        int code;
    };
    const Tone tones[] = {{"\xCB\x8A", '6', 1}, {"\xCB\x87", '3', 2}, {"\xCB\x8B", '4', 3}, {"\xCB\x99", '7', 4}};
    for (const Tone& t : tones) {
        EXPECT_EQ(z.u8code2keycode(Z8Utility::u8stringToU8code(t.mark)), t.key);
        // Tones fill the lowest three bits, hence the mask 7.
        EXPECT_EQ(Z8Utility::keyToCode14(t.key), (std::uint64_t{7} << 32) | static_cast<std::uint64_t>(t.code));
    }
    // Space has the tone mask with a zero value. The mask is what sets it apart from an unknown
    // key, which gives 0 as a whole.
    EXPECT_EQ(Z8Utility::keyToCode14(' '), std::uint64_t{7} << 32);
    EXPECT_EQ(Z8Utility::keyToCode14('Q'), 0u);
    EXPECT_EQ(Z8Utility::keyToCode14('!'), 0u);
    EXPECT_EQ(z.u8code2keycode('a'), 0);
    // These are the direct neighbours of the range, U+3104 just before it and U+312A just after
    // it.
    EXPECT_EQ(z.u8code2keycode(0xE38484), 0);
    EXPECT_EQ(z.u8code2keycode(0xE384AA), 0);
}

TEST(Z8Utility, Keycode2pcode14) {
    // A missing initial is coded as 22, not 0: 22 << 9 = 0x2C00. With no keys that is all that
    // remains.
    EXPECT_EQ(Z8Utility::keycode2pcode14(""), 0x2C00);
    // Initial 15, medial 2 and final 12 add up as 0x1E00 + 0x100 + 0x60.
    EXPECT_EQ(Z8Utility::keycode2pcode14("5j/"), 0x1F60);
    // No initial, final 1 and tone 3: 0x2C00 + 8 + 3.
    EXPECT_EQ(Z8Utility::keycode2pcode14("84"), 0x2C0B);
    // The last key of each component wins; unknown keys are ignored.
    EXPECT_EQ(Z8Utility::keycode2pcode14("1q!"), 0x400);
    EXPECT_EQ(Z8Utility::keycode2pcode14("a8 "), (3 << 9) | (1 << 3));
}

TEST(Z8Utility, Str2pcode14ReadsOneSyllable) {
    Z8Utility z;
    struct Case {
        std::string text;
        int code;
        std::size_t consumed;
    };
    // The consumed counts are bytes, three for a symbol and two for a tone mark. A syllable ends
    // after its tone or before a second initial, so the third case takes just the first three
    // bytes. Text that does not begin with Bopomofo gives 2047 and consumes nothing.
    const std::vector<Case> cases = {
        {kZh + kU + kEng, 0x1F60, 9},
        {kA + kTone4, 0x2C0B, 5},
        {kB + kP, 0x200, 3},
        {"", 2047, 0},
        {"a" + kB, 2047, 0},
        {kM + kA + kTone3 + kM + kA, (3 << 9) | (1 << 3) | 2, 8},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that the count is written even when it is 0.
        std::size_t consumed = 99;
        EXPECT_EQ(z.bpmfU8Str2pcode14(c.text.c_str(), &consumed), c.code) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
        // The wide form agrees, counting characters.
        std::wstring wide(c.text.size() + 1, 0);
        // The limit counts characters without the terminator, which has the extra element. A text
        // has no more characters than bytes, so the byte length is enough.
        ASSERT_TRUE(z.u8string2wstring(&wide[0], c.text.size(), c.text.c_str()));
        std::size_t chars = 99;
        EXPECT_EQ(z.bpmfU16Str2pcode14(wide.c_str(), &chars), c.code) << c.text;
        EXPECT_EQ(chars, U8Chars(c.text.substr(0, c.consumed))) << c.text;
    }
    // The count may be left out by passing null.
    EXPECT_EQ(z.bpmfU8Str2pcode14(kB.c_str(), nullptr), 0x200);
}

TEST(Z8Utility, String2keycodeStopsAtToneAndAtBufferEnd) {
    Z8Utility z;
    char out[16];
    std::string text = kM + kA + kTone3 + kM + kA;
    // The flag makes the reading stop after the first tone, at 3 + 3 + 2 = 8 bytes; without it
    // both syllables are read, 14 bytes in all.
    EXPECT_EQ(z.bpmfU8String2keycode(out, sizeof(out), text.c_str(), true), 8u);
    EXPECT_STREQ(out, "a83");
    EXPECT_EQ(z.bpmfU8String2keycode(out, sizeof(out), text.c_str(), false), 14u);
    EXPECT_STREQ(out, "a83a8");
    // Room for two keys and the terminator only: nothing is written past the buffer.
    char small[4] = {'x', 'x', 'x', 'x'};
    // The return value covers just the text whose keys were stored: two symbols, six bytes.
    EXPECT_EQ(z.bpmfU8String2keycode(small, 3, text.c_str(), false), 6u);
    EXPECT_STREQ(small, "a8");
    EXPECT_EQ(small[3], 'x');
    // A size of 1 leaves room for the terminator alone, which is still written.
    EXPECT_EQ(z.bpmfU8String2keycode(small, 1, text.c_str(), false), 0u);
    EXPECT_EQ(small[0], '\0');
    // A character that is not Bopomofo ends the reading without being counted.
    EXPECT_EQ(z.bpmfU8String2keycode(out, sizeof(out), (kB + "x" + kA).c_str(), false), 3u);
    EXPECT_STREQ(out, "1");

    std::wstring w = {0x3107, 0x311A, 0x02C7, 0x3107};
    // The wide form counts characters where the UTF-8 form counts bytes, so the same syllable
    // gives 3, not 8.
    EXPECT_EQ(z.bpmfU16String2keycode(out, sizeof(out), w.c_str(), true), 3u);
    EXPECT_STREQ(out, "a83");
    std::wstring ascii = {0x3105, L'a', 0x311A};
    EXPECT_EQ(z.bpmfU16String2keycode(out, sizeof(out), ascii.c_str(), false), 1u);
    EXPECT_EQ(z.bpmfU16String2keycode(small, 2, w.c_str(), false), 1u);
    EXPECT_STREQ(small, "a");
}

TEST(Z8Utility, CursorReading) {
    Z8Utility z;
    // Reading before a text has been set gives 0, and the length pointer may be null.
    EXPECT_EQ(z.nextU8Code(nullptr), 0);
    std::string text = "a" + kB + "\xF0\x9F\x98\x80";
    z.parseU8String(text.c_str());
    std::size_t len = 0;
    EXPECT_EQ(z.nextU8Code(&len), 'a');
    EXPECT_EQ(len, 1u);
    // Both readers move one cursor, so this call goes on after the 'a'. The length is still in
    // UTF-8 bytes although the result is a wide character.
    EXPECT_EQ(z.nextU16Code(&len), static_cast<wchar_t>(0x3105));
    EXPECT_EQ(len, 3u);
    // A packed four-byte code has its top bit set, so it is compared as unsigned.
    EXPECT_EQ(static_cast<unsigned>(z.nextU8Code(&len)), 0xF09F9880u);
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(z.nextU8Code(&len), 0);
    // The end is stable: reading again after it gives 0 again.
    EXPECT_EQ(z.nextU8Code(&len), 0);
    char out[8];
    EXPECT_FALSE(z.nextU8String(out));

    // A text that ends inside a character ends the reading.
    z.parseU8String("\xE3\x84");
    EXPECT_EQ(z.nextU8Code(&len), 0);
    EXPECT_FALSE(z.nextU8String(out));

    const std::string xb = "x" + kB;
    z.parseU8String(xb.c_str());
    ASSERT_TRUE(z.nextU8String(out));
    EXPECT_STREQ(out, "x");
    ASSERT_TRUE(z.nextU8String(out));
    EXPECT_EQ(std::string(out), kB);
    EXPECT_FALSE(z.nextU8String(out));
}

TEST(Z8Utility, MalformedLeadBytesNeverReadPastTheText) {
    Z8Utility z;
    char out[8];
    // 0xFE claims 7 bytes; the text holds two.
    const char* heap = strdup("\xFE" "a");
    z.parseU8String(heap);
    ASSERT_TRUE(z.nextU8String(out));
    EXPECT_STREQ(out, "\xFE");
    ASSERT_TRUE(z.nextU8String(out));
    EXPECT_STREQ(out, "a");
    EXPECT_FALSE(z.nextU8String(out));
    free(const_cast<char*>(heap));

    const char* cut = strdup("\xFC");
    z.parseU8String(cut);
    ASSERT_TRUE(z.nextU8String(out));
    EXPECT_STREQ(out, "\xFC");
    EXPECT_FALSE(z.nextU8String(out));
    std::size_t len = 0;
    EXPECT_EQ(Z8Utility::getOneU8code(cut, &len), 0xFC);
    EXPECT_EQ(len, 1u);
    free(const_cast<char*>(cut));

    std::size_t consumed = 0;
    // A lone lead byte counts as no syllable, like text that is not Bopomofo.
    EXPECT_EQ(z.bpmfU8Str2pcode14("\xE3", &consumed), 2047);
    EXPECT_EQ(consumed, 0u);
}

TEST(Z8Utility, PackedCodes) {
    EXPECT_EQ(Z8Utility::wchar2utf8(0x3105), 0xE38485);
    EXPECT_EQ(Z8Utility::utf8ToWchar(0xE38485), static_cast<wchar_t>(0x3105));
    EXPECT_EQ(Z8Utility::utf8ToWchar(0x41), L'A');
    // A one-byte code comes out as its low seven bits: 0xA9 becomes 0x29.
    EXPECT_EQ(Z8Utility::utf8ToWchar(0xA9), static_cast<wchar_t>(0x29));
    EXPECT_EQ(Z8Utility::wchar2utf8(0x2C7), 0xCB87);
    EXPECT_EQ(Z8Utility::utf8ToWchar(0xCB87), static_cast<wchar_t>(0x2C7));
    EXPECT_EQ(static_cast<unsigned>(Z8Utility::wchar2utf8(0x1F600)), 0xF09F9880u);
    EXPECT_EQ(Z8Utility::utf8ToWchar(0xF09F9880u), static_cast<wchar_t>(0x1F600));

    EXPECT_EQ(Z8Utility::getU8charRealLength(nullptr), 0u);
    struct Len {
        unsigned char b;
        std::size_t n;
    };
    // From 0xC3 to 0xFE the length is the number of leading one bits in the lead byte.
    // Continuation bytes and 0xFF count as one, so a reader can still move past them.
    const Len lens[] = {{'a', 1}, {0x80, 1}, {0xBF, 1}, {0xC3, 2}, {0xE3, 3}, {0xF0, 4}, {0xF8, 5}, {0xFC, 6}, {0xFE, 7}, {0xFF, 1}};
    for (const Len& l : lens) {
        char s[2] = {static_cast<char>(l.b), 0};
        EXPECT_EQ(Z8Utility::getU8charRealLength(s), l.n) << int(l.b);
    }
    std::size_t len = 0;
    EXPECT_EQ(Z8Utility::getOneU8code(kB.c_str(), &len), 0xE38485);
    EXPECT_EQ(len, 3u);
    EXPECT_EQ(Z8Utility::getOneU16code(kB.c_str(), nullptr), static_cast<wchar_t>(0x3105));
    EXPECT_EQ(Z8Utility::getOneU8code(nullptr, nullptr), 0);
    EXPECT_EQ(Z8Utility::u8stringToU8code(""), 0);

    wchar_t codes[] = {L'a', 0x3105, 0x1F600, 0};
    // The conversion works in place on the first three elements and leaves the terminator alone.
    // ASCII is its own packed code, so 'a' is unchanged.
    Z8Utility::convertU16codeToU8Code(codes, 3);
    EXPECT_EQ(codes[1], static_cast<wchar_t>(0xE38485));
    char out[16];
    ASSERT_TRUE(Z8Utility::wchar2u8string(out, sizeof(out), codes));
    EXPECT_EQ(std::string(out), "a" + kB + "\xF0\x9F\x98\x80");
    // Room for "a" and ㄅ but not the emoji: whole characters only.
    EXPECT_FALSE(Z8Utility::wchar2u8string(out, 6, codes));
    EXPECT_EQ(std::string(out), "a" + kB);
    wchar_t none[] = {0};
    ASSERT_TRUE(Z8Utility::wchar2u8string(out, 1, none));
    EXPECT_STREQ(out, "");

    ASSERT_TRUE(Z8Utility::u8code2u8string(out, 4, 0xE38485));
    EXPECT_EQ(std::string(out), kB);
    char tiny[3] = {'x', 'x', 'x'};
    // Three bytes and a terminator need 4. Unlike wchar2u8string, which keeps the characters that
    // fit, this call leaves the buffer untouched when it fails.
    EXPECT_FALSE(Z8Utility::u8code2u8string(tiny, 3, 0xE38485));
    EXPECT_EQ(tiny[0], 'x');

    Z8Utility z;
    wchar_t wide[3];
    ASSERT_TRUE(z.u8string2wstring(wide, 2, ("a" + kB).c_str()));
    EXPECT_EQ(std::wstring(wide), std::wstring(L"a\u3105"));
    // Three characters exceed the limit of two, although the array has three elements; the last is
    // for the terminator.
    EXPECT_FALSE(z.u8string2wstring(wide, 2, ("ab" + kB).c_str()));
    Z8Utility::debugMessage("%s", "nothing");
}

TEST(Z8Utility, CaseFunctions) {
    EXPECT_TRUE(Z8Utility::compareStringIngoreCase("Big5Table", "bIG5tABLE"));
    EXPECT_TRUE(Z8Utility::compareStringIngoreCase("", ""));
    EXPECT_FALSE(Z8Utility::compareStringIngoreCase("abc", "abcd"));
    // The two sides are the small and capital forms of one accented letter. Case is folded for
    // ASCII letters alone, so they differ.
    EXPECT_FALSE(Z8Utility::compareStringIngoreCase("\xC3\xA9", "\xC3\x89"));
    char text[] = "MiXed\xC3\x89";
    Z8Utility::converToLower(text);
    EXPECT_STREQ(text, "mixed\xC3\x89");
    Z8Utility::converToUpper(text);
    EXPECT_STREQ(text, "MIXED\xC3\x89");
    EXPECT_EQ(Z8Utility::toUpper("abc1"), "ABC1");
}

}  // namespace
