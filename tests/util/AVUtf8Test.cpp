// Tests of the UTF-8, wide and Big5 conversions and of avu8string.
#include "util/AVConverter.h"
#include "util/AVUtf8.h"
#include "util/STSegment.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes ints so that a value such as 0xE4 can be listed without a narrowing error or a cast at
// each use. A zero byte would be kept as well, because push_back extends the length instead of
// ending at a NUL.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

const std::string kZhong = "\xE4\xB8\xAD";   // 中
const std::string kWen = "\xE6\x96\x87";     // 文
const std::string kYi = "\xE4\xB8\x80";      // 一
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600

TEST(AVUtf8, EmptyTextConvertsToEmptyEverywhere) {
    EXPECT_EQ(U8ToU16(""), L"");
    EXPECT_EQ(U16ToU8(L""), "");
    EXPECT_EQ(B5ToU8(""), "");
    EXPECT_EQ(U8ToB5(""), "");
    EXPECT_EQ(U16ToB5(L""), "");
    EXPECT_EQ(B5ToU16(""), L"");
    // Zero is also the answer for a character that has no Big5 form, so the return value alone
    // does not tell empty input from unconvertible input.
    EXPECT_EQ(U8CharToB5Char(""), 0);
    EXPECT_TRUE(areAllLegalBig5Chars(""));
    EXPECT_EQ(avu8string().u8distance(), 0u);
}

TEST(AVUtf8, WideConversionsWorkWithoutEnUsLocale) {
    std::wstring w = U8ToU16(kZhong + "a");
    ASSERT_EQ(w.size(), 2u);
    // Compared as unsigned 32-bit values because the signedness of wchar_t differs between
    // platforms. The bytes E4 B8 AD carry the bits 4, 38 and 2D (hex), which join to 0x4E2D.
    EXPECT_EQ(static_cast<std::uint32_t>(w[0]), 0x4E2Du);
    EXPECT_EQ(static_cast<std::uint32_t>(w[1]), 0x61u);
    EXPECT_EQ(U16ToU8(w), kZhong + "a");
    // The character-type locale ends up UTF-8 so that wide case mapping and w2str work.
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(ctype, nullptr);
    // Copied at once, since the returned buffer belongs to the C library and a later setlocale
    // call may overwrite it.
    std::string name(ctype);
    // Both spellings are accepted because platforms write the name of the character set
    // differently.
    EXPECT_TRUE(name.find("UTF-8") != std::string::npos || name.find("utf8") != std::string::npos) << name;
    EXPECT_EQ(w2str(w), kZhong + "a");
    EXPECT_EQ(normalizeFileName(L"/tmp/" + w), "/tmp/" + kZhong + "a");
    // One wide character holds the whole code point, which needs a 32-bit wchar_t; a 16-bit one
    // would need a surrogate pair.
    EXPECT_EQ(s2wstr(kEmoji), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    EXPECT_EQ(U16ToU8(std::wstring(1, static_cast<wchar_t>(0x1F600))), kEmoji);
}

TEST(AVUtf8, NulEndsEveryConversion) {
    // The explicit length keeps all five characters. Built from the bare literal, the string would
    // already end at the NUL and the conversions would have nothing to cut.
    std::string withNul("ab\0cd", 5);
    EXPECT_EQ(U8ToU16(withNul), L"ab");
    EXPECT_EQ(U16ToU8(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(B5ToU8(withNul), "ab");
    EXPECT_EQ(U8ToB5(withNul), "ab");
}

TEST(AVUtf8, MalformedUtf8NeverThrowsOrOverreads) {
    // In each row the distance equals the length of the wide text, because a malformed byte counts
    // as one character just as it becomes one replacement character. C0 AF 'b' gives two
    // replacements and 'b', so the distance is 3.
    struct Case {
        std::string in;
        std::wstring wide;
        std::size_t distance;
    };
    const wchar_t R = 0xFFFD;
    const std::vector<Case> cases = {
        {bytes({0xFF}), std::wstring(1, R), 1},
        {"a" + bytes({0xE4, 0xB8}), std::wstring{L'a', R, R}, 3},      // truncated at the end
        {bytes({0xC0, 0xAF}) + "b", std::wstring{R, R, L'b'}, 3},      // overlong
        {bytes({0xED, 0xA0, 0x80}), std::wstring{R, R, R}, 3},         // surrogate
        {bytes({0x80}) + kZhong, std::wstring{R, 0x4E2D}, 2},           // stray continuation
        {bytes({0xF4, 0x90, 0x80, 0x80}), std::wstring{R, R, R, R}, 4},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8ToU16(c.in), c.wide);
        avu8string s(c.in);
        EXPECT_EQ(s.u8distance(), c.distance);
        // Walking the iterator must agree with u8distance and land exactly on u8end. For 'a' E4
        // B8, a step that trusted the lead byte E4 would move three bytes where two are left and
        // pass the end.
        std::size_t steps = 0;
        for (auto it = s.u8begin(); it != s.u8end(); ++it) ++steps;
        EXPECT_EQ(steps, c.distance);
    }
}

TEST(AVUtf8, WideCharactersOutsideUnicodeBecomeReplacement) {
    // 0xD800 is a lone surrogate and 0x110000 is the first value above the Unicode range, so
    // neither has a valid UTF-8 form. Each becomes U+FFFD, the bytes EF BF BD.
    std::wstring w{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(U16ToU8(w), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    // Only the leading ASCII character is pinned for w2str; the form it gives the other two is
    // left open.
    EXPECT_EQ(w2str(w)[0], 'a');
}

TEST(AVUtf8, Big5RoundTrip) {
    // Each of these characters takes three bytes in UTF-8 and two in Big5, so six bytes become
    // four.
    EXPECT_EQ(U8ToB5(kZhong + kWen), bytes({0xA4, 0xA4, 0xA4, 0xE5}));
    EXPECT_EQ(B5ToU8(bytes({0xA4, 0xA4, 0xA4, 0xE5})), kZhong + kWen);
    EXPECT_EQ(U16ToB5(U8ToU16(kZhong + kWen)), bytes({0xA4, 0xA4, 0xA4, 0xE5}));
    EXPECT_EQ(B5ToU16(bytes({0xA4, 0xA4, 0xA4, 0xE5})), U8ToU16(kZhong + kWen));
    EXPECT_EQ(U8ToB5WithException(kZhong), bytes({0xA4, 0xA4}));
}

TEST(AVUtf8, Big5StopsAtFirstUnconvertibleCharacter) {
    // The result is the prefix converted so far. The last character is dropped although it has a
    // Big5 form, because the conversion does not resume after the emoji.
    EXPECT_EQ(U8ToB5(kZhong + kWen + kEmoji + kZhong), bytes({0xA4, 0xA4, 0xA4, 0xE5}));
    EXPECT_EQ(U16ToB5(U8ToU16("a" + kEmoji + "b")), "a");
    // Invalid Big5 (a lead byte followed by a byte that cannot trail) stops the conversion.
    EXPECT_EQ(B5ToU8("x" + bytes({0xA4, 0x0A}) + "y"), "x");
    // A lead byte at the very end is incomplete.
    EXPECT_EQ(B5ToU8("x" + bytes({0xA4})), "x");
    // Malformed UTF-8 stops too.
    EXPECT_EQ(U8ToB5("ab" + bytes({0xFF}) + "c"), "ab");
}

TEST(AVUtf8, LongBig5TextIsConvertedWhole) {
    std::string b5;
    std::string u8;
    // The loop builds 2732 bytes of Big5 and 4098 bytes of UTF-8. The output is half as long again
    // as the input, so a result buffer sized by the input alone would cut the text.
    for (int i = 0; i < 1366; ++i) {
        b5 += bytes({0xA4, 0xA4});
        u8 += kZhong;
    }
    std::string out = B5ToU8(b5);
    EXPECT_EQ(out.size(), 1366u * 3);
    EXPECT_EQ(out, u8);
    EXPECT_EQ(U8ToB5(u8), b5);
    EXPECT_EQ(U16ToB5(U8ToU16(u8)), b5);
    // ASCII keeps its single byte in Big5, so the whole input must come back unchanged.
    std::string big(100000, 'x');
    EXPECT_EQ(U8ToB5(big), big);
}

TEST(AVUtf8, MissingConverterGivesEmptyResultAndOneReport) {
    // Capturing starts before the first call because the report is written on the first failure;
    // the second call fails silently.
    testing::internal::CaptureStderr();
    AVUtf8Detail::IconvResult r = AVUtf8Detail::convert("NO-SUCH-ENCODING", "BIG5", "abc", 3);
    AVUtf8Detail::IconvResult again = AVUtf8Detail::convert("NO-SUCH-ENCODING", "BIG5", "abc", 3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(again.out, "");
    EXPECT_NE(err.find("NO-SUCH-ENCODING"), std::string::npos);
    // Equal first and last positions mean the name occurs once. The check above is needed too,
    // since both searches also agree, on npos, when the name is absent.
    EXPECT_EQ(err.find("NO-SUCH-ENCODING"), err.rfind("NO-SUCH-ENCODING"));
}

TEST(AVUtf8, U8CharToB5Char) {
    // The Big5 bytes A4 40 come back with the first byte in the low half, hence 0x40A4. A
    // single-byte character fills the low half alone, as 0x0061 shows.
    EXPECT_EQ(U8CharToB5Char(kYi), 0x40A4);
    EXPECT_EQ(U8CharToB5Char("a"), 0x0061);
    EXPECT_EQ(U8CharToB5Char(kEmoji), 0);
    EXPECT_EQ(U8CharToB5Char(kYi + "a"), 0x40A4);
    // Only the first character counts.
    EXPECT_EQ(U8CharToB5Char("ab"), 0x0061);
    EXPECT_EQ(U8CharToB5Char(bytes({0xFF})), 0);
}

TEST(AVUtf8, AreAllLegalBig5CharsLooksAtEveryCharacter) {
    EXPECT_TRUE(areAllLegalBig5Chars(kZhong + kWen + "abc"));
    EXPECT_FALSE(areAllLegalBig5Chars(kZhong + kEmoji));
    EXPECT_FALSE(areAllLegalBig5Chars(kEmoji + kZhong));
    EXPECT_FALSE(areAllLegalBig5Chars("a" + bytes({0xE4, 0xB8})));
    // An embedded NUL counts as an illegal character here, whereas the conversions simply end at
    // it. The length argument keeps the NUL in the string.
    EXPECT_FALSE(areAllLegalBig5Chars(std::string("a\0b", 3)));
}

TEST(AVUtf8, Avu8stringOperations) {
    avu8string s(kZhong + "a");
    EXPECT_EQ(s.u8distance(), 2u);
    EXPECT_EQ(s.toU16(), U8ToU16(kZhong + "a"));
    EXPECT_EQ(s.debug(), s.toU16());
    // An avu8string can be used as a plain std::string, whose size counts bytes: three for the
    // first character and one for 'a', against a u8distance of 2.
    const std::string& asBytes = s;
    EXPECT_EQ(asBytes.size(), 4u);

    auto it = s.u8begin();
    EXPECT_EQ(*it, 0x4E2Du);
    auto second = it;
    ++second;
    EXPECT_EQ(*second, static_cast<std::uint32_t>('a'));
    const char* first = it.toU8Char();
    // Has to be checked before the next toU8Char call, which overwrites the text that this pointer
    // refers to.
    EXPECT_EQ(std::string(first), kZhong);
    const char* next = second.toU8Char();
    // One buffer per thread: the earlier result now holds the later character.
    EXPECT_EQ(first, next);
    EXPECT_EQ(std::string(first), "a");
    ++second;
    EXPECT_TRUE(second == s.u8end());
    // At the end position there is no character to copy, and the result is an empty string, not a
    // null pointer.
    EXPECT_STREQ(second.toU8Char(), "");
}

TEST(AVUtf8, ConversionsAreSafeOnSeveralThreads) {
    std::vector<std::thread> threads;
    // Each thread writes only to its own element, so no lock is needed, and the counts are read
    // after every thread has been joined.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 500; ++i) {
                if (U8ToB5(kZhong + kWen) != "\xA4\xA4\xA4\xE5") ++failures[t];
                if (B5ToU8("\xA4\xA4") != kZhong) ++failures[t];
                avu8string s(kWen);
                // The text is copied out of the per-thread buffer before comparing. A buffer
                // shared by all threads could show another thread's character here.
                if (std::string(s.u8begin().toU8Char()) != kWen) ++failures[t];
                if (s.debug() != U8ToU16(kWen)) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

TEST(STSegment, HoldsTextAndKeystrokes) {
    STSegment empty;
    EXPECT_TRUE(empty.text.empty());
    EXPECT_TRUE(empty.keystroke.empty());
    STSegment seg(kZhong, "5j/");
    EXPECT_EQ(seg.text, kZhong);
    EXPECT_EQ(seg.keystroke, "5j/");
}

TEST(AVConverter, KeepsFirstOccurrenceOfEachString) {
    const char* list[] = {"a", "b", "a", "c", "b"};
    // The order is that of first appearance, so the later "a" and "b" are skipped and "c" comes
    // third.
    EXPECT_EQ(AVConverter::szArrayToStrVector(5, list), (std::vector<std::string>{"a", "b", "c"}));
    // With a count of zero the array pointer is not read, so null is accepted.
    EXPECT_TRUE(AVConverter::szArrayToStrVector(0, nullptr).empty());
    // A char** does not convert implicitly to const char**, so a list of mutable strings has to be
    // accepted in its own right.
    char* mutableList[] = {const_cast<char*>("x")};
    EXPECT_EQ(AVConverter::szArrayToStrVector(1, mutableList), std::vector<std::string>{"x"});
}

}  // namespace
