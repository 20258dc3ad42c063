// The conversion of texts into readings, sentence by sentence, and the flat interface around it.
#include "EngineFixture.h"

#include "filters/ConversionPipeline.h"
#include "filters/ZTVOC.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <filesystem>
#include <random>

using namespace FiltersTest;

namespace {

// Follows texts through the conversion: a text is cut into sentences, numbers and symbols are
// rewritten, overlong sentences are divided, and the readings come out as items that each end with
// a blank. The reading() helper wraps this for UTF-8 and can also return the item count and the
// source of each item. Tests of the conversion install the engine first, because without it the
// reading is empty. Other tests cover the flat ZTVOC interface with its path and install count,
// and the helpers that choose cuts and estimate buffer sizes.
class PipelineTest : public EngineTest {
protected:
    std::string reading(const std::string& utf8, bool asciiAsText = false, long* items = nullptr,
                        S2P::ReadingSources* sources = nullptr) {
        const std::string b = b5(utf8);
        // Room comes from the estimate for this very text plus a small reserve, so what these
        // tests compare is meant to be the whole reading and not a shortened one.
        std::vector<char> out(static_cast<std::size_t>(ZTVOC_estimate(b.c_str()) + 16), '\0');
        const long n = S2P::convert2Ph(b.c_str(), out.data(), static_cast<long>(out.size()), false, asciiAsText, sources);
        if (items) *items = n;
        return B5ToU8(out.data());
    }
};

}  // namespace

TEST_F(PipelineTest, SentencesLineBreaksAndItems) {
    // Installing reports -61 here and still counts as done. Tests that go on to convert expect
    // exactly this value, not 0.
    ASSERT_EQ(install(), -61);  // no voice index: the conversions work all the same
    long n = -1;
    EXPECT_EQ(reading("", false, &n), "");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(reading("中文", false, &n), "ㄓㄨㄥ ㄨㄣˊ ");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(reading("中\n文", false, &n), "ㄓㄨㄥ  ㄨㄣˊ ");  // the line feed ends the sentence with "。"
    EXPECT_EQ(n, 3);
    // A line feed with nothing before it ends no sentence and leaves no item. The carriage return
    // in the next check is dropped without a trace even between characters.
    EXPECT_EQ(reading("\n中"), "ㄓㄨㄥ ");
    EXPECT_EQ(reading("中\r文"), "ㄓㄨㄥ ㄨㄣˊ ");
    EXPECT_EQ(reading("中，文"), "ㄓㄨㄥ  ㄨㄣˊ ");  // a character without reading: an empty item
    EXPECT_EQ(reading("中3", true), "ㄓㄨㄥ 3 ");
    // A missing output buffer is refused with -51. The same value stays in the shared error code,
    // where the check below finds it.
    EXPECT_EQ(S2P::convert2Ph("x", nullptr, 10, false, false), -51);
    EXPECT_EQ(S2P::engineErrorCode(), -51);
}

TEST_F(PipelineTest, LongSentencesAreCutAndEveryCharacterRead) {
    ASSERT_EQ(install(), -61);
    std::string text;
    for (int i = 0; i < 120; ++i) text += "文";
    long n = 0;
    reading(text, false, &n);
    // 120 characters are handled as 57, 57 and 6. The count shows that a cut neither loses a
    // character nor adds an item of its own.
    EXPECT_EQ(n, 120);  // cut after 57 characters: each part stays within the 64 the analysis takes
}

TEST_F(PipelineTest, WhatARewriteDidNotConsumeIsReadOnInItsModes) {
    ASSERT_EQ(install(), -61);
    // The numerals of the eleventh number would pass 299 bytes: the rewrite stops there and the rest
    // is read as a sentence of its own, still in number mode; every number reads as it does alone.
    std::string text, expected;
    const std::string one = reading("$1111111");
    // Items are counted by their closing blanks: one for ＄ and 13 for the numerals, 14 in all.
    ASSERT_EQ(std::count(one.begin(), one.end(), ' '), 14);  // ＄ and 一百一十一萬一千一百一十一
    // Ten numbers fill 280 of the 299 bytes, since each becomes 14 two-byte characters. The
    // eleventh ＄ still fits at 282, but its numerals would reach 308. The rest then starts with
    // bare digits, so they are read as a number only if the mode set by "$" is carried over.
    for (int i = 0; i < 12; ++i) {
        text += "$1111111";
        expected += one;
    }
    EXPECT_EQ(reading(text + "中文"), expected + "ㄓㄨㄥ ㄨㄣˊ ");
}

TEST_F(PipelineTest, AnUnclosedReadingTagLeavesTheRestAsItWas) {
    ASSERT_EQ(install(), -61);
    EXPECT_EQ(reading("中/CP=ㄓㄨㄥˋ/文"), "ㄓㄨㄥˋ  ㄨㄣˊ ");  // the closing "/" is an item of its own
    // Without a closing "/" there is no tag. The marker adds nothing to the reading, and the
    // Zhuyin after it is read just as if it had been typed alone.
    EXPECT_EQ(reading("中/CP=ㄓㄨㄥˋ 漢語"), reading("中ㄓㄨㄥˋ 漢語"));
}

namespace {

// The readings of the fixture's characters that no number, letter or mark is read with.
const std::map<std::string, std::string> kOwnSyllables = {
    {"中", "ㄓㄨㄥ"}, {"文", "ㄨㄣˊ"}, {"漢", "ㄏㄢˋ"}, {"語", "ㄩˇ"}, {"電", "ㄉㄧㄢˋ"}, {"話", "ㄏㄨㄚˋ"}};

// The syllables of kOwnSyllables the text should read, in order, and those its reading holds.
std::pair<std::vector<std::string>, std::vector<std::string>> ownSyllables(const std::string& text,
                                                                         const std::string& reading) {
    std::vector<std::string> want, got;
    for (std::size_t i = 0; i < text.size();) {
        // Takes a character as three bytes from lead E0 up and as one byte otherwise. That holds
        // for the texts used here, which mix ASCII with three-byte characters; two- or four-byte
        // ones would be cut wrongly.
        const std::size_t n = static_cast<unsigned char>(text[i]) >= 0xE0 ? 3 : 1;
        const auto found = kOwnSyllables.find(text.substr(i, n));
        if (found != kOwnSyllables.end()) want.push_back(found->second);
        i += n;
    }
    std::istringstream items(reading);
    // Extraction skips runs of blanks, so the empty items of punctuation drop out and just the
    // syllables are compared.
    for (std::string item; items >> item;) {
        for (const auto& own : kOwnSyllables)
            if (item == own.second) got.push_back(item);
    }
    // The expected list comes first and the list found in the reading second, the order in which
    // callers use them.
    return {want, got};
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST_F(PipelineTest, SentencesLongerThanTheAnalysisTakesAreReadInPieces) {
    ASSERT_EQ(install(), -61);
    // "，" does not end a sentence, and each "," becomes one: 75 elements in one sentence.
    EXPECT_EQ(reading(repeated("中文,", 25)), repeated("ㄓㄨㄥ ㄨㄣˊ  ", 25));
    const std::string texts[] = {
        repeated("中文漢語", 10) + "$1234567" + repeated("電話", 10),  // a number grows past the limit
        repeated("中a", 40),                                        // letters without a pause
        repeated("漢", 30) + repeated("12345678901234567890", 4) + repeated("語", 20),
    };
    for (const std::string& text : texts) {
        const auto own = ownSyllables(text, reading(text));
        EXPECT_EQ(own.second, own.first) << text;
    }
}

TEST_F(PipelineTest, EveryHanCharacterOfRandomTextsGetsItsItem) {
    ASSERT_EQ(install(), -61);
    // The fixed seed makes each run produce the same texts, so a failing round can be repeated.
    std::mt19937 rng(50);
    const char* const pieces[] = {"中", "文", "漢", "語", "電", "話", "一", "百", "0", "7", "12", "3.5", "a", "Z", "x",
                                  " ", ",", ".", "!", "?", ";", "$", "-", "(", ")", "，", "。", "、", "…", "．", "TEL",
                                  "/", "\n"};
    const std::size_t count = sizeof pieces / sizeof *pieces;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::size_t want = 1 + rng() % 300;
        for (std::size_t chars = 0; chars < want;) {
            const std::string p = pieces[rng() % count];
            text += p;
            // Counts characters, not bytes. The test of the first byte is needed because "TEL" and
            // "3.5" are also three bytes long but count as three characters.
            chars += p.size() >= 3 && static_cast<unsigned char>(p[0]) >= 0xE0 ? 1 : p.size();
        }
        S2P::ReadingSources sources;
        const std::string r = reading(text, false, nullptr, &sources);
        const auto own = ownSyllables(text, r);
        ASSERT_EQ(own.second, own.first) << text;
        // Each Han character owns exactly one item, and it is a syllable: its own, for those that
        // have one no number is read with.
        std::vector<std::string> items;
        // Splits at every blank and keeps empty items, which stream extraction would skip. The
        // positions must match sources.item one to one.
        for (std::size_t at = 0, space; (space = r.find(' ', at)) != std::string::npos; at = space + 1)
            items.push_back(r.substr(at, space - at));
        ASSERT_EQ(items.size(), sources.item.size()) << text;
        const std::string big5 = b5(text);
        // b is the byte offset in the Big5 text, the unit sources.item uses, while i counts
        // characters for the message. A byte from 0x81 up opens a two-byte character.
        for (std::size_t b = 0, i = 0; b < big5.size(); ++i) {
            const std::size_t n = static_cast<unsigned char>(big5[b]) >= 0x81 ? 2 : 1;
            const std::string character = B5ToU8(big5.substr(b, n));
            std::vector<std::string> owned;
            for (std::size_t k = 0; k < items.size(); ++k)
                if (sources.item[k] == b) owned.push_back(items[k]);
            const auto found = kOwnSyllables.find(character);
            if (found != kOwnSyllables.end()) {
                ASSERT_EQ(owned, std::vector<std::string>{found->second}) << text << " at character " << i;
            } else if (character == "一" || character == "百") {
                // No fixed syllable is asked for here, because 一 changes its tone with what
                // follows. It must have exactly one item, and that item must not be empty.
                ASSERT_EQ(owned.size(), 1u) << text << " at character " << i;
                ASSERT_FALSE(owned[0].empty()) << text << " at character " << i;
            }
            b += n;
        }
    }
}

TEST_F(PipelineTest, AnEllipsisAtTheEndIsAWholeCharacter) {
    ASSERT_EQ(install(), -61);
    // 央 is A5 A1 and K is 4B: its trail byte and the K are no "…" (A1 4B).
    EXPECT_EQ(reading("央K"), "ㄧㄤ  ");
    EXPECT_EQ(reading("中央K"), "ㄓㄨㄥ ㄧㄤ  ");
    EXPECT_EQ(reading("中…"), "ㄓㄨㄥ … ");
}

// The result is the number of bytes at the end that should move to the next piece, 0 for none. For
// " $12" it is 3, the "$" and its digits without the blank. 電話 followed by five characters gives 4
// + 10 = 14, and 自/CT=x gives 2 + 5 = 7, so the tag stays with its character.
TEST(AdjustSentenceTest, CutsKeepANumberWithTheWordThatAnnouncesIt) {
    auto filler = [](int chars) {
        std::string s;
        for (int i = 0; i < chars; ++i) s += "中";
        return b5(s);
    };
    struct Case {
        const char* name;
        std::string sentence;
        int cut;
    } cases[] = {
        {"nothing to keep", filler(57), 0},
        {"dollar near the end", filler(50) + " $12", 3},
        {"the byte after a character is stepped over", filler(50) + "$12", 0},
        {"TEL near the end", filler(50) + " tel1", 4},
        {"reading tag", filler(40) + " /CP=" + b5("ㄏ"), 6},
        {"last character 公", filler(56) + b5("公"), 2},
        {"電話 within the last 50 bytes", filler(40) + b5("電話") + filler(5), 14},
        {"電話 too early", filler(5) + b5("電話") + filler(40), 0},
        {"自/CT=", filler(40) + b5("自") + "/CT=x", 7},
        {"empty", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(S2P::AdjustSentence(c.sentence.c_str()), c.cut) << c.name;
}

TEST_F(PipelineTest, OutputNeverPassesItsCapacity) {
    ASSERT_EQ(install(), -61);
    std::mt19937 rng(39);
    const std::string pieces[] = {b5("中"), b5("文"), b5("，"), b5("電話"), "12", "ab", " ", "\n", "$", b5("．")};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        // The 10 is the number of pieces and has to change along with the array.
        for (int k = 0; k < 40; ++k) text += pieces[rng() % 10];
        const long estimate = ZTVOC_estimate(text.c_str());
        // Starts with the room the estimate asks for and shrinks it by a third each time, for
        // example 90, 60, 40, down to a single byte that can hold just the terminator.
        for (long capacity = estimate; capacity >= 1; capacity = capacity * 2 / 3) {
            // Eight bytes beyond the stated capacity are filled with a marker value. A write past
            // the end shows up there even when the text itself looks right.
            std::vector<char> out(static_cast<std::size_t>(capacity) + 8, '\x7F');
            S2P::convert2Ph(text.c_str(), out.data(), capacity, false, round % 2 == 0);
            EXPECT_LE(std::strlen(out.data()) + 1, static_cast<std::size_t>(capacity));
            for (std::size_t k = static_cast<std::size_t>(capacity); k < out.size(); ++k) ASSERT_EQ(out[k], '\x7F');
            if (capacity == 1) break;
        }
    }
}

TEST_F(PipelineTest, FlatInterfaceCountsInstallsAndPaths) {
    // A path is stored with exactly one closing "/", whether or not it was given with one. An
    // empty path becomes "/".
    ZTVOC_setPath(phtab().c_str());
    EXPECT_EQ(ZTVOC_path(), phtab() + "/");
    ZTVOC_setPath((phtab() + "/").c_str());
    EXPECT_EQ(ZTVOC_path(), phtab() + "/");
    ZTVOC_setPath("");
    EXPECT_EQ(ZTVOC_path(), "/");

    char out[256] = "untouched";
    EXPECT_EQ(ZTVOC_text2ph(b5("中").c_str(), out), 0);  // not installed: an empty reading
    EXPECT_STREQ(out, "");
    EXPECT_EQ(install(), -61);
    // A second install loads nothing anew: it returns 0 instead of repeating -61 and raises the
    // count. Each successful install needs its own release.
    EXPECT_EQ(ZTVOC_install(), 0);
    EXPECT_EQ(ZTVOC_installCount(), 2);
    ZTVOC_release();
    std::strcpy(out, "untouched");
    // Empty text returns early and leaves the buffer alone, unlike a call without an engine, which
    // empties it. A caller must not expect a terminated result in this case.
    EXPECT_EQ(ZTVOC_text2ph("", out), 0);
    EXPECT_STREQ(out, "untouched");
    // One install is still open after the release above, so the conversion works as before.
    EXPECT_EQ(ZTVOC_text2ph(b5("中文").c_str(), out), 2);
    EXPECT_EQ(B5ToU8(out), "ㄓㄨㄥ ㄨㄣˊ ");
    // The same buffer serves as input and output, and the reading survives unchanged.
    EXPECT_EQ(ZTVOC_ph2MapCode(out, out, true, 1), 1);
    EXPECT_EQ(B5ToU8(out), "ㄓㄨㄥ ㄨㄣˊ ");
    ZTVOC_release();
    EXPECT_EQ(ZTVOC_installCount(), 0);
    // A release too many keeps the count at 0. If it went negative, the next install would not
    // bring it back to 1.
    ZTVOC_release();
    EXPECT_EQ(ZTVOC_installCount(), 0);
    EXPECT_EQ(ZTVOC_text2ph(b5("中").c_str(), out), 0);
}

TEST_F(PipelineTest, AFolderBig5CannotSpellLoads) {
    const std::string folder = m_dir.path() + "/表格 ü";
    std::filesystem::create_directories(folder);
    for (const char* name : {"B2P.TAB", "CAMN.TAB", "ENV.TAB", "S2P.TAB"})
        std::filesystem::copy_file(phtab() + "/" + name, folder + "/" + name);
    ZTVOC_setPath(folder.c_str());
    // -61 is the usual result once the tables are loaded, whereas a folder that cannot be opened
    // gives -70, so this value shows that the path arrived intact.
    EXPECT_EQ(ZTVOC_install(), -61);
    EXPECT_EQ(ZTVOC_installCount(), 1);
}

TEST_F(PipelineTest, MissingTablesFailTheInstall) {
    ZTVOC_setPath((m_dir.path() + "/nowhere").c_str());
    // Capturing has to begin before the install, as the message goes to standard output during the
    // call.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZTVOC_install(), -70);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("載入 TABLE 失敗"), std::string::npos);
    // A failed install is not counted, so there is nothing to release after it.
    EXPECT_EQ(ZTVOC_installCount(), 0);
}

TEST(NeedBufTest, EstimateHoldsAsATable) {
    // The error code is shared state that the estimate reads, so a value left by another test
    // would change the figures. It is set back to 0 below for the same reason.
    S2P::engineErrorCode() = 0;
    struct Case {
        std::string text;
        long estimate;
    } cases[] = {{"", 0}, {"12", 32}, {"ab", 4}, {b5("中文"), 18}, {b5("中") + "1a", 27}};
    for (const Case& c : cases) EXPECT_EQ(CNeedBuf(c.text.c_str(), 32, 2).estimate(), c.estimate) << c.text;
    S2P::engineErrorCode() = -70;
    // With the code at -70, the estimate for "ab" grows from 4 to 36, which is 32 more.
    EXPECT_EQ(CNeedBuf("ab", 32, 2).estimate(), 36);
    S2P::engineErrorCode() = 0;
    CNeedBuf need("abc", 32, 2);
    EXPECT_EQ(need.size(0), 1024u);
    EXPECT_STREQ(need.buffer(1), "abc");
    char small[3];
    // Three bytes of room take two letters and the terminator, so the copy is shortened but always
    // ends properly.
    need.CopyTo(small, sizeof small, 1);
    EXPECT_STREQ(small, "ab");
    char hex[2];
    // Four upper-case hex digits become two bytes, with no terminator written behind them, which
    // is why the result is compared by length. Lower-case digits are refused.
    EXPECT_TRUE(ascii2Big5("A440", hex));
    EXPECT_EQ(std::string(hex, 2), "\xA4\x40");
    EXPECT_FALSE(ascii2Big5("a440", hex));
}
