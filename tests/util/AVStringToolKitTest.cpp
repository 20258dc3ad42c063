// Tests of the string toolkit.
#include "util/AVStringToolKit.h"

#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Tk = AVStringToolKit;
using Strings = std::vector<std::string>;

// Checks the static text helpers on byte strings and, where there is an overload, on wide strings.
// Expected values are mostly literals; this helper encodes a code point as UTF-8 for the bopomofo
// and full-width cases, where the code point is easier to read than its bytes. The byte versions
// leave non-ASCII bytes alone in case changes, whereas the wide versions also fold letters such as
// U+FF41. The splitting helpers write to a vector passed by the caller, and they differ in whether
// an unsuccessful call clears it.
std::string u8(std::uint32_t cp) {
    std::string s;
    AVUtf8Detail::appendCodePoint(s, cp);
    return s;
}

TEST(AVStringToolKit, StringFormatHasNoLengthLimit) {
    EXPECT_EQ(Tk::stringFormat("%d-%s", 42, "x"), "42-x");
    // The temporary string lives until the end of the full expression, so its c_str() is valid
    // during the call.
    std::string big = Tk::stringFormat("%s", std::string(5000, 'a').c_str());
    EXPECT_EQ(big.size(), 5000u);
    EXPECT_EQ(Tk::stringFormat("%s", ""), "");
    // The zero character ends the result, so the 'b' after it is lost.
    EXPECT_EQ(Tk::stringFormat("a%cb", 0), "a");
}

TEST(AVStringToolKit, XMLEscape) {
    EXPECT_EQ(Tk::XMLEscape("a<b & 'c'"), "a&lt;b &amp; &apos;c&apos;");
    EXPECT_EQ(Tk::XMLEscape("\"x\">\n"), "&quot;x&quot;&gt;\n");
    EXPECT_EQ(Tk::XMLEscape("\xE4\xB8\xAD\t"), "\xE4\xB8\xAD\t");
    EXPECT_EQ(Tk::XMLEscape(std::wstring(L"<\u4E2D&>")), L"&lt;\u4E2D&amp;&gt;");
}

TEST(AVStringToolKit, CaseConversion) {
    EXPECT_EQ(Tk::toUpper("abC\xC3\xA9z"), "ABC\xC3\xA9Z");
    EXPECT_EQ(Tk::toLower("ABc\xC3\x89Z"), "abc\xC3\x89z");
    // The wide version also maps full-width and accented letters: U+FF41 becomes U+FF21 and U+00E9
    // becomes U+00C9.
    EXPECT_EQ(Tk::toWUpper(L"a\uFF41\u00E9"), L"A\uFF21\u00C9");
    EXPECT_EQ(Tk::toWLower(L"A\uFF21"), L"a\uFF41");
    EXPECT_TRUE(Tk::compareStringIngoreCase("ABC", "abc"));
    EXPECT_FALSE(Tk::compareStringIngoreCase("ABC", "abcd"));
    // The bytes of é and É differ and the byte comparison folds ASCII only, so they do not match.
    EXPECT_FALSE(Tk::compareStringIngoreCase("\xC3\xA9", "\xC3\x89"));
    EXPECT_TRUE(Tk::compareWStringIngoreCase(L"\uFF21b", L"\uFF41B"));

    // A count of 0 means the whole text, 2 changes the first two characters, a negative count
    // leaves "AbCd" unchanged, and 9 stops at the terminator.
    struct Case {
        int n;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {{0, "abcd", "ABCD"}, {2, "abCd", "ABcd"}, {-1, "AbCd", "abcd"}, {9, "abcd", "ABCD"}};
    for (const Case& c : cases) {
        // The conversion writes into the array, so each case needs a fresh one.
        char lower[] = "AbCd";
        Tk::converToLower(lower, c.n);
        EXPECT_STREQ(lower, c.lower) << c.n;
        char upper[] = "abcd";
        Tk::converToUpper(upper, c.n);
        if (c.n >= 0) {
            EXPECT_STREQ(upper, c.upper) << c.n;
        }
    }
}

TEST(AVStringToolKit, ReplaceResumesAfterTheInsertedText) {
    // "abb" shows why the search resumes after the insertion: replacing "ab" with "ca" gives
    // "cab", and a restart from the beginning would find a new "ab" and produce "cca". An empty
    // search text changes nothing.
    struct Case {
        std::string text, oldText, newText, result;
    };
    const Case cases[] = {
        {"a\nb\nc", "\n", ",", "a,b,c"},
        {"abab", "ab", "", ""},
        {"xabab", "ab", "", "x"},
        {"abb", "ab", "ca", "cab"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Tk::replace(text, c.oldText, c.newText), c.result) << c.text;
        // The argument itself is edited as well as returned.
        EXPECT_EQ(text, c.result);
    }
    std::wstring w = L"abab";
    EXPECT_EQ(Tk::replace(w, std::wstring(L"ab"), std::wstring(L"x")), L"xx");
}

TEST(AVStringToolKit, RemoveSpacesAndTrim) {
    // removeSpaces() drops tabs and line breaks anywhere in the text, while trim() strips spaces
    // at the ends only, so a leading tab stops it.
    EXPECT_EQ(Tk::removeSpaces(" a\tb\r\nc "), "abc");
    EXPECT_EQ(Tk::trim("\t a "), "\t a");
    EXPECT_EQ(Tk::trim("   "), "");
    EXPECT_EQ(Tk::trim(""), "");
    EXPECT_EQ(Tk::trim(std::wstring(L"  x y ")), L"x y");
    // The second argument is a set of characters, not a suffix.
    EXPECT_EQ(Tk::trimRight("abc;;,", ";,"), "abc");
    EXPECT_EQ(Tk::trimRight(";;", ";"), "");
    EXPECT_TRUE(Tk::hasLinebreakBy("a\nb", '\n'));
    EXPECT_FALSE(Tk::hasLinebreakBy("ab", '\n'));
}

TEST(AVStringToolKit, SplitString) {
    // The old entry shows that the output is replaced, not appended to. Pieces are trimmed and
    // empty ones dropped, so ",a,, b ," leaves two.
    Strings out{"old"};
    EXPECT_EQ(Tk::splitString(",a,, b ,", out, Strings{","}), 2u);
    EXPECT_EQ(out, (Strings{"a", "b"}));
    EXPECT_EQ(Tk::splitString("x;y,z", out, Strings{";", ","}), 3u);
    EXPECT_EQ(out, (Strings{"x", "y", "z"}));
    // On a tie the separator listed first wins.
    EXPECT_EQ(Tk::splitString("a::b", out, Strings{":", "::"}), 2u);
    // Both orders give two pieces: with ":" first, the empty piece between the colons is dropped.
    EXPECT_EQ(Tk::splitString("a::b", out, Strings{"::", ":"}), 2u);
    // Without separators the whole text is one piece, still trimmed.
    EXPECT_EQ(Tk::splitString(" whole ", out, Strings{}), 1u);
    EXPECT_EQ(out, Strings{"whole"});
    EXPECT_EQ(Tk::splitString("", out, Strings{","}), 0u);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Tk::splitString("a,b", ','), (Strings{"a", "b"}));
    EXPECT_EQ(Tk::splitString(std::wstring(L"a|b|"), L'|'), (std::vector<std::wstring>{L"a", L"b"}));
    std::vector<std::wstring> wout;
    EXPECT_EQ(Tk::splitString(std::wstring(L"p--q"), wout, std::vector<std::wstring>{L"--"}), 2u);
}

TEST(AVStringToolKit, GetLinesAndContainLines) {
    Strings out{"kept"};
    // Without a line break the result is 0 and the vector keeps its old contents, so a caller must
    // handle the single-line case itself.
    EXPECT_EQ(Tk::getLines("no breaks", out), 0u);
    EXPECT_EQ(out, Strings{"kept"});
    // The text is split at "\r\n" once that pair occurs, so the lone "\n" at the end stays in the
    // second piece.
    EXPECT_EQ(Tk::getLines("a\r\nb\n", out), 2u);
    EXPECT_EQ(out, (Strings{"a", "b\n"}));
    EXPECT_EQ(Tk::getLines("a\rb\r", out), 2u);
    EXPECT_EQ(Tk::getLines(" a \n\n b", out), 2u);
    EXPECT_EQ(out, (Strings{"a", "b"}));

    // Every item of the second list must occur in the first; commas and line breaks both separate
    // items, and the order does not matter.
    EXPECT_TRUE(Tk::containLines("x, y\nz", "z,x"));
    // Blanks are removed before splitting, so "x y" is the one item "xy".
    EXPECT_FALSE(Tk::containLines("x y\nz", "x"));
    EXPECT_TRUE(Tk::containLines("x y\nz", "xy,z,z"));
    EXPECT_FALSE(Tk::containLines("x", "x,w"));
    // An empty list asks for nothing, so it is contained in any text.
    EXPECT_TRUE(Tk::containLines("anything", ""));
    EXPECT_FALSE(Tk::containLines("", "x"));
}

TEST(AVStringToolKit, PunctuationAtTheEnds) {
    EXPECT_EQ(Tk::earsePunctAtBeginOfString("...hello"), "hello");
    // Only ASCII punctuation is removed; the three bytes of the full-width comma stay.
    EXPECT_EQ(Tk::earsePunctAtBeginOfString("\xEF\xBC\x8Chello"), "\xEF\xBC\x8Chello");
    EXPECT_EQ(Tk::earsePunctAtEndOfString("hello?!"), "hello");
    EXPECT_EQ(Tk::earsePunctAtEndOfString("!?"), "");
    // A space is not punctuation and stops the trim at once, which protects the '!' behind it.
    EXPECT_EQ(Tk::earsePunctAtBeginOfString(" !a"), " !a");
    EXPECT_EQ(Tk::earsePunctAtEndOfString("a~`{|}[\\]^_@:;<=>/"), "a");
}

TEST(AVStringToolKit, TrimEndBoPoMoFo) {
    const std::string ni = u8(0x310B) + u8(0x3127) + u8(0x02C7);  // ㄋㄧˇ
    EXPECT_EQ(Tk::trimEndBoPoMoFo("\xE4\xBD\xA0\xE5\xA5\xBD" + ni), "\xE4\xBD\xA0\xE5\xA5\xBD");
    const std::string maNeutral = u8(0x3107) + u8(0x311A) + u8(0x02D9);
    // The neutral tone mark U+02D9 is not in the trimmed set, so it shields the letters before it.
    EXPECT_EQ(Tk::trimEndBoPoMoFo(maNeutral), maNeutral);
    EXPECT_EQ(Tk::trimEndBoPoMoFo(""), "");
    // Covers both ends of the letter range, U+3105 and U+3129, and two tone marks; the next line
    // takes U+3104, just below the range.
    EXPECT_EQ(Tk::trimEndBoPoMoFo(u8(0x3105) + u8(0x3129) + u8(0x02CA) + u8(0x02CB)), "");
    EXPECT_EQ(Tk::trimEndBoPoMoFo("a" + u8(0x3104)), "a" + u8(0x3104));
    // Malformed tails never throw: the trim stops at them.
    EXPECT_EQ(Tk::trimEndBoPoMoFo("a\xE3\x84"), "a\xE3\x84");
    EXPECT_EQ(Tk::trimEndBoPoMoFo("\x80\x80\x80\x80"), "\x80\x80\x80\x80");
    // The whole letter at the end is removed before the trim meets the invalid byte and stops.
    EXPECT_EQ(Tk::trimEndBoPoMoFo("\xFF" + u8(0x3105)), "\xFF");
}

TEST(AVStringToolKit, ConvertKeyToFullEnglishTable) {
    // gen is the character typed without Shift and shi the one with it; low and upp are the code
    // points expected for them. Letter rows repeat the same letter, since their case comes from
    // the character.
    struct Row {
        char gen, shi;
        std::uint32_t low, upp;
    };
    const Row rows[47] = {
        {'`', '~', 0x2035, 0xFF5E}, {'1', '!', 0xFF11, 0xFF01}, {'2', '@', 0xFF12, 0xFF20},
        {'3', '#', 0xFF13, 0xFF03}, {'4', '$', 0xFF14, 0xFF04}, {'5', '%', 0xFF15, 0xFF05},
        {'6', '^', 0xFF16, 0xFE3F}, {'7', '&', 0xFF17, 0xFF06}, {'8', '*', 0xFF18, 0xFF0A},
        {'9', '(', 0xFF19, 0xFF08}, {'0', ')', 0xFF10, 0xFF09}, {'-', '_', 0xFF0D, 0x02CD},
        {'=', '+', 0xFF1D, 0xFF0B}, {'q', 'q', 0xFF51, 0xFF31}, {'w', 'w', 0xFF57, 0xFF37},
        {'e', 'e', 0xFF45, 0xFF25}, {'r', 'r', 0xFF52, 0xFF32}, {'t', 't', 0xFF54, 0xFF34},
        {'y', 'y', 0xFF59, 0xFF39}, {'u', 'u', 0xFF55, 0xFF35}, {'i', 'i', 0xFF49, 0xFF29},
        {'o', 'o', 0xFF4F, 0xFF2F}, {'p', 'p', 0xFF50, 0xFF30}, {'[', '{', 0x3014, 0xFF5B},
        {']', '}', 0x3015, 0xFF5D}, {'\\', '|', 0xFF3C, 0xFF5C}, {'a', 'a', 0xFF41, 0xFF21},
        {'s', 's', 0xFF53, 0xFF33}, {'d', 'd', 0xFF44, 0xFF24}, {'f', 'f', 0xFF46, 0xFF26},
        {'g', 'g', 0xFF47, 0xFF27}, {'h', 'h', 0xFF48, 0xFF28}, {'j', 'j', 0xFF4A, 0xFF2A},
        {'k', 'k', 0xFF4B, 0xFF2B}, {'l', 'l', 0xFF4C, 0xFF2C}, {';', ':', 0xFF1B, 0xFF1A},
        {'\'', '"', 0x2019, 0x201D}, {'z', 'z', 0xFF5A, 0xFF3A}, {'x', 'x', 0xFF58, 0xFF38},
        {'c', 'c', 0xFF43, 0xFF23}, {'v', 'v', 0xFF56, 0xFF36}, {'b', 'b', 0xFF42, 0xFF22},
        {'n', 'n', 0xFF4E, 0xFF2E}, {'m', 'm', 0xFF4D, 0xFF2D}, {',', '<', 0xFF0C, 0xFF1C},
        {'.', '>', 0xFF0E, 0xFF1E}, {'/', '?', 0xFF0F, 0xFF1F},
    };
    for (const Row& r : rows) {
        bool letter = r.gen >= 'a' && r.gen <= 'z';
        if (letter) {
            char upper = static_cast<char>(r.gen - 'a' + 'A');
            // A letter keeps its own case whatever the Shift flag.
            EXPECT_EQ(Tk::convertKeyToFullEnglish(false, r.gen), u8(r.low)) << r.gen;
            EXPECT_EQ(Tk::convertKeyToFullEnglish(true, r.gen), u8(r.low)) << r.gen;
            EXPECT_EQ(Tk::convertKeyToFullEnglish(false, upper), u8(r.upp)) << r.gen;
            EXPECT_EQ(Tk::convertKeyToFullEnglish(true, upper), u8(r.upp)) << r.gen;
        } else {
            EXPECT_EQ(Tk::convertKeyToFullEnglish(false, r.gen), u8(r.low)) << r.gen;
            EXPECT_EQ(Tk::convertKeyToFullEnglish(true, r.shi), u8(r.upp)) << r.shi;
            // For other keys the flag must agree with the character: '1' without Shift gives
            // U+FF11 and '!' with Shift gives U+FF01, but '1' with Shift gives nothing.
            EXPECT_EQ(Tk::convertKeyToFullEnglish(true, r.gen), "") << r.gen;
            EXPECT_EQ(Tk::convertKeyToFullEnglish(false, r.shi), "") << r.shi;
        }
    }
    // The space becomes the ideographic space U+3000, and only without Shift.
    EXPECT_EQ(Tk::convertKeyToFullEnglish(false, ' '), u8(0x3000));
    EXPECT_EQ(Tk::convertKeyToFullEnglish(true, ' '), "");
    // This code gives the ellipsis U+2026 whatever the Shift flag; its neighbour 0xA14C gives
    // nothing.
    EXPECT_EQ(Tk::convertKeyToFullEnglish(false, 0xA14B), u8(0x2026));
    EXPECT_EQ(Tk::convertKeyToFullEnglish(true, 0xA14B), u8(0x2026));
    EXPECT_EQ(Tk::convertKeyToFullEnglish(false, 0xA14C), "");
    // Codes without a mapping, negative ones included, give an empty text.
    EXPECT_EQ(Tk::convertKeyToFullEnglish(false, 200), "");
    EXPECT_EQ(Tk::convertKeyToFullEnglish(false, -1), "");
}

TEST(AVStringToolKit, Join) {
    EXPECT_EQ(Tk::join(Strings{"a", "b", "c"}, ","), "a,b,c");
    EXPECT_EQ(Tk::join(Strings{}, ","), "");
}

}  // namespace
