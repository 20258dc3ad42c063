// Dictionary look-ups: characters by their records or their default reading, words by bisection.
#include "S2PFixture.h"

#include "filters/S2PTableWriters.h"
#include "filters/WNDbase4s2p.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace FiltersTest;
using S2P::vocaIndexInfo;

namespace {

// Writes small tables to a temporary folder, loads them into a fresh base and checks what the
// look-ups answer: reading codes, weights and the number of records found. LookupTables holds the
// folder and the loaded base for one test, and dictionary supplies shared records. The last two
// tests load nothing; they hand the table writers models past a limit and expect a refusal with an
// error text, apart from one model that just fits.
struct LookupTables {
    ZeltoTest::TempDir dir;
    S2P::WNDbase4s2p base;

    // EXPECT, as a constructor cannot hold a fatal assertion; a failed load is reported and the
    // test goes on.
    explicit LookupTables(const S2PFixture& f) { EXPECT_EQ(loadInto(base, f.write(dir.path())), 0); }
};

S2PFixture dictionary() {
    S2PFixture f;
    f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ", "ㄒㄧㄥˋ"});
    f.setReadings("銀", {"ㄧㄣˊ"});
    f.setReadings("人", {"ㄖㄣˊ"});
    f.setReadings("中", {"ㄓㄨㄥ", "ㄓㄨㄥˋ"});
    f.setReadings("文", {"ㄨㄣˊ"});
    // This character gets readings but no record, so a look-up has to fall back on its principal
    // reading.
    f.setReadings("重", {"ㄓㄨㄥˋ", "ㄔㄨㄥˊ"});
    f.addChar("行", 0, 900).classBits = 2;
    f.addChar("行", 1, 300);
    // 重 and 中 share no bucket with 行; words of 行 around 行銀 make the bisection land inside them.
    f.addWord("行人", {0, 0});
    // Added with reading 1 before reading 0: the answers come back in this order, not by reading
    // number.
    f.addWord("行銀", {1, 0}, 12, 3);
    f.addWord("行銀", {0, 0}, 4, 1);
    f.addWord("行中", {0, 0});
    f.addWord("行中", {0, 1});
    f.addWord("行文", {1, 0});
    f.addWord("中文", {0, 0}, 14, 9);
    return f;
}

}  // namespace

TEST(S2PLookupTest, CharacterRecordsGiveWeightsByReadingNumber) {
    LookupTables t(dictionary());
    vocaIndexInfo out[S2P::kMaxVocaAnswers];
    ASSERT_EQ(t.base.getChrIndices(out, b5char("行")), 2);
    EXPECT_EQ(out[0].codes[0], code("ㄒㄧㄥˊ"));
    // addChar sets no weight; it comes from the reading number, 8 for reading 0 and 7 for reading
    // 1.
    EXPECT_EQ(out[0].first, 8);
    EXPECT_EQ(out[0].classBits(), 2);
    EXPECT_EQ(out[0].score, 900);
    // A record with senses names them by its score: two, at offset 900 of the rule area.
    EXPECT_EQ(out[0].ruleOffset, 900);
    EXPECT_EQ(out[0].cellCount, 2);
    EXPECT_EQ(out[1].codes[0], code("ㄏㄤˊ"));
    EXPECT_EQ(out[1].first, 7);
    EXPECT_EQ(out[1].length(), 1);
    EXPECT_EQ(out[1].ruleOffset, 0);  // no senses: the score names nothing
    EXPECT_FALSE(out[1].fromUser());
}

TEST(S2PLookupTest, CharacterWithoutRecordsGetsOneDefaultAnswer) {
    LookupTables t(dictionary());
    vocaIndexInfo out[S2P::kMaxVocaAnswers];
    ASSERT_EQ(t.base.getChrIndices(out, b5char("重")), 1);
    EXPECT_EQ(out[0].codes[0], code("ㄓㄨㄥˋ"));
    EXPECT_EQ(out[0].first, 8);
    EXPECT_EQ(out[0].second, 0);
    EXPECT_EQ(out[0].length(), 1);
    // A character outside the table still gets one answer, without reading.
    ASSERT_EQ(t.base.getChrIndices(out, b5char("龜")), 1);
    EXPECT_EQ(out[0].codes[0], 0);
    EXPECT_EQ(t.base.getMainChars(out, 0x4141), 0);  // not Big5
}

TEST(S2PLookupTest, WordsGiveEachReadingRecordOnce) {
    LookupTables t(dictionary());
    vocaIndexInfo out[S2P::kMaxVocaAnswers];
    const std::string word = b5("行銀");
    // The length counts characters, so the four Big5 bytes are passed as 2.
    ASSERT_EQ(t.base.getVocIndices(out, word.data(), 2), 2);
    EXPECT_EQ(zhuyin(out[0].codes[0]), "ㄏㄤˊ");
    EXPECT_EQ(out[0].first, 12);
    EXPECT_EQ(out[0].second, 3);
    EXPECT_EQ(zhuyin(out[1].codes[0]), "ㄒㄧㄥˊ");
    EXPECT_EQ(zhuyin(out[1].codes[1]), "ㄧㄣˊ");
    EXPECT_EQ(out[1].length(), 2);

    const std::string twoReadings = b5("行中");
    ASSERT_EQ(t.base.getVocIndices(out, twoReadings.data(), 2), 2);
    EXPECT_EQ(zhuyin(out[0].codes[1]), "ㄓㄨㄥ");
    EXPECT_EQ(zhuyin(out[1].codes[1]), "ㄓㄨㄥˋ");
    const std::string other = b5("中文");
    ASSERT_EQ(t.base.getVocIndices(out, other.data(), 2), 1);
    EXPECT_EQ(out[0].first, 14);
    // The characters of 中文 in reverse: their order is part of the word.
    const std::string missing = b5("文中");
    EXPECT_EQ(t.base.getVocIndices(out, missing.data(), 2), 0);
}

TEST(S2PLookupTest, BisectionLandingOnALaterRecordStillFindsTheFirst) {
    // Many readings of one word, so that the middle of the bucket falls on a later one.
    S2PFixture f;
    f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ", "ㄒㄧㄥˋ", "ㄏㄤˋ"});
    f.setReadings("人", {"ㄖㄣˊ"});
    // The records differ only in the reading of 行 and carry 20 to 23 as first values, so the
    // checks below notice a skipped or misplaced record.
    for (std::uint8_t r = 0; r < 4; ++r) f.addWord("行人", {r, 0}, static_cast<std::uint8_t>(20 + r), 0);
    LookupTables t(f);
    vocaIndexInfo out[S2P::kMaxVocaAnswers];
    const std::string word = b5("行人");
    ASSERT_EQ(t.base.getMainVocs(out, word.data(), 2), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(out[r].first, 20 + r);
}

TEST(S2PLookupTest, ExistAnswersForDictionaryWords) {
    LookupTables t(dictionary());
    const std::string word = b5("中文");
    const short right[] = {static_cast<short>(code("ㄓㄨㄥ")), static_cast<short>(code("ㄨㄣˊ"))};
    // ㄓㄨㄥˋ is a reading of 中 in its own right, but no record of 中文 uses it, so exist must go by
    // the word's readings and not by each character's.
    const short wrong[] = {static_cast<short>(code("ㄓㄨㄥˋ")), static_cast<short>(code("ㄨㄣˊ"))};
    EXPECT_EQ(t.base.exist(right, word.data(), 2), 1);
    EXPECT_EQ(t.base.exist(wrong, word.data(), 2), 0);
}

TEST(S2PLookupTest, WriterRefusesRecordsBeyondTheLimits) {
    ZeltoTest::TempDir dir;
    struct Case {
        const char* name;
        void (*spoil)(S2PFixture&);
    } cases[] = {
        {"reading beyond the character's", [](S2PFixture& f) { f.addChar("銀", 1); }},
        {"further reading 4 off the wide list", [](S2PFixture& f) { f.addWord("人中", {0, 4}); }},
        {"further reading 5 of a wide-list character is fine, 8 is not", [](S2PFixture& f) { f.addWord("人行", {0, 8}); }},
        {"five characters", [](S2PFixture& f) { f.addWord("行行行行行", {0, 0, 0, 0, 0}); }},
        {"score above 20 bits", [](S2PFixture& f) { f.addChar("行", 0, 0x100000); }},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps one spoiled record from causing the refusal of the next.
        S2PFixture f;
        f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ", "ㄒㄧㄥˋ", "ㄏㄤˋ", "ㄏㄥˋ"});
        f.setReadings("銀", {"ㄧㄣˊ"});
        f.setReadings("人", {"ㄖㄣˊ"});
        f.setReadings("中", {"ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ", "ㄍ"});  // nine: off the wide list
        c.spoil(f);
        // These three files must be written without error, so the refusal below can only come from
        // the record that spoil added.
        const S2PPaths p = f.writeTrees(dir.path());
        std::string error;
        EXPECT_FALSE(S2P::writeWordTable(f.words, p.camn, p.b2p, p.env, dir.file("S2P.TAB"), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(S2PLookupTest, PolyphoneWriterRefusesModelsBeyondTheLimits) {
    ZeltoTest::TempDir dir;
    // Five readings put a character on the wide list, which takes 32 characters.
    const std::vector<std::uint16_t> five = {code("ㄅ"), code("ㄆ"), code("ㄇ"), code("ㄈ"), code("ㄉ")};
    struct Case {
        const char* name;
        void (*spoil)(S2P::PolyphoneModel&, const std::vector<std::uint16_t>&);
    } cases[] = {
        {"fourteen readings",
         [](S2P::PolyphoneModel& m, const std::vector<std::uint16_t>& r) {
             m.readings.assign(1, std::vector<std::uint16_t>(14, r[0]));
         }},
        {"33 wide-list characters",
         [](S2P::PolyphoneModel& m, const std::vector<std::uint16_t>& r) { m.readings.assign(33, r); }},
        {"a first reading at code 4096",
         [](S2P::PolyphoneModel& m, const std::vector<std::uint16_t>& r) {
             // Characters 0 to 2048 have two readings each, so the last one starts at 2048 * 2 =
             // 4096, one more than 12 bits can hold.
             m.readings.assign(2049, std::vector<std::uint16_t>(2, r[0]));
         }},
        {"a code of 15 bits",
         [](S2P::PolyphoneModel& m, const std::vector<std::uint16_t>&) { m.readings.assign(1, {0x4001}); }},
    };
    for (const Case& c : cases) {
        S2P::PolyphoneModel m;
        c.spoil(m, five);
        std::string error;
        EXPECT_FALSE(S2P::writePolyphoneTable(m, dir.file("B2P.TAB"), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    S2P::PolyphoneModel fits;
    // Exactly 32 characters fill the wide list, and the two-reading one after them takes no place
    // in it.
    fits.readings.assign(32, five);
    fits.readings.push_back({five[0], five[1]});
    std::string error;
    EXPECT_TRUE(S2P::writePolyphoneTable(fits, dir.file("B2P.TAB"), error)) << error;
}
