// Tests of the same-phonetic table "p2b.tab": reading back what the writer wrote, look-ups and damaged files.
#include <gtest/gtest.h>

#include <functional>

#include "PhoneticFixture.h"
#include "support/TestSupport.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/NewZtph32.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

using PhoneticTest::b5;
using PhoneticTest::b5char;
using PhoneticTest::code;

namespace {

// Writes the fixture's same-phonetic model to a temporary "p2b.tab", loads it and checks the
// look-ups against the model. An entry is addressed by its index, the rank of its code in the
// file, so most cases turn a syllable into an index first and pass that on to the character,
// symbol or text look-ups. The bridge table is opened on the same path and must give the same
// answers. The last case overwrites the file with damaged copies, each of which must be refused
// and leave an empty table.
class SamePhoneticTableTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no case runs on a table that
    // was not loaded.
    void SetUp() override {
        std::string error;
        path = dir.file("p2b.tab");
        ASSERT_TRUE(writeSamePhoneticTable(tables.p2b, path, error)) << error;
        ASSERT_TRUE(table.loadTable(path));
    }
    // Gives kNoIndex for a syllable the table lacks, so a mistyped literal shows up as a wrong
    // index.
    short at(const std::string& syllable) const { return table.pcode(code(syllable)); }

    ZeltoTest::TempDir dir;
    PhoneticTest::FixtureTables tables;
    std::string path;
    ph2b5Center table;
};

TEST_F(SamePhoneticTableTest, NumbersEntriesInAscendingCodeOrder) {
    ASSERT_EQ(table.count(), 15);
    EXPECT_EQ(table.stamp(), 20240101u);
    // 65536 / 15 would be 4369, so the divisor is capped at 512; with 1501 entries the quotient,
    // 43, is used.
    EXPECT_EQ(table.recordDivisor(), 512);
    // Codes are compared as signed 16-bit numbers, the order in which the writer sorts them.
    for (short i = 0; i + 1 < table.count(); ++i)
        EXPECT_LT(static_cast<std::int16_t>(table.pcode14(i)), static_cast<std::int16_t>(table.pcode14(i + 1)));
    for (const SamePhoneticEntry& e : tables.p2b.entries) {
        short index = table.pcode(e.code);
        ASSERT_NE(index, ph2b5Center::kNoIndex);
        EXPECT_EQ(table.pcode14(index), e.code);
        EXPECT_EQ(table.sameCodeSz(index), static_cast<short>(e.chars.size()));
    }
    EXPECT_EQ(at("ㄅㄚ"), 0);
    // Symbol codes such as 0x2E2C for "#," lie above syllable codes such as 0x1E03 for ㄓˋ, so
    // symbols end the table.
    EXPECT_EQ(at("#P"), table.count() - 1);
    EXPECT_EQ(table.pcode(0x0209), ph2b5Center::kNoIndex);  // between ㄅㄚ and ㄇㄚ
    // This code is below the first entry, 0x0208, so it tests a search that runs off the low end.
    EXPECT_EQ(table.pcode(0x0100), ph2b5Center::kNoIndex);
    // An index outside 0 to count - 1 gives code 0.
    EXPECT_EQ(table.pcode14(-1), 0);
    EXPECT_EQ(table.pcode14(table.count()), 0);
    std::string text = b5("ㄋㄧˇㄏㄠˇ");
    const char* rest = nullptr;
    EXPECT_EQ(table.pcode(text.c_str(), &rest), at("ㄋㄧˇ"));
    // ㄋㄧˇ is three Big5 symbols of two bytes, so parsing stops 6 bytes in, at the start of the
    // next syllable.
    EXPECT_EQ(rest - text.c_str(), 6);
}

TEST_F(SamePhoneticTableTest, ListsCharactersOfAnEntry) {
    short zhi = at("ㄓˋ");
    EXPECT_EQ(table.getBig5(zhi, 0), b5char("至"));
    EXPECT_EQ(table.getBig5(zhi, 2), b5char("是"));
    // The entry holds three characters, so position 3 is the first one past its end.
    EXPECT_EQ(table.getBig5(zhi, 3), 0);
    EXPECT_EQ(table.getBig5(zhi, -1), 0);
    EXPECT_EQ(table.getBig5(-1, 0), 0);
    std::uint16_t raw[4] = {};
    // Four are asked for, but the return value is the number copied, 3.
    ASSERT_EQ(table.getBlockBig5Off(raw, zhi, 0, 4), 3);
    EXPECT_EQ(raw[0] & ph2b5Center::kPrincipalBit, ph2b5Center::kPrincipalBit);
    EXPECT_EQ(raw[1] & ph2b5Center::kPrincipalBit, 0);
    // A raw value holds the character's Big5 serial number together with the principal bit, so it
    // must be masked before it is compared.
    EXPECT_EQ(raw[1] & ph2b5Center::kIndexMask, static_cast<std::uint16_t>(DLL_b5Diff(b5char("志"))));
    std::uint16_t chars[4] = {};
    // The last two arguments are the start position and the number wanted.
    EXPECT_EQ(table.getBlockBig5(chars, zhi, 1, 1), 1);
    EXPECT_EQ(chars[0], b5char("志"));
    EXPECT_EQ(table.getBlockBig5(chars, zhi, 3, 4), 0);
    EXPECT_EQ(table.getOffset(zhi, b5char("是")), 2);
    EXPECT_EQ(table.getOffset(zhi, b5char("你")), -1);
}

TEST_F(SamePhoneticTableTest, NextSameSoundCharacterWrapsToTheFirst) {
    short zhi = at("ㄓˋ");
    struct Case {
        const char* given;
        short limit;
        const char* next;  // nullptr: 0
    };
    // The limit counts the characters that take part: with 2, 志 at position 1 is the last, so the
    // next is 至 again. A character outside the entry gives 0.
    const Case cases[] = {{"至", 10, "志"}, {"志", 10, "是"}, {"是", 10, "至"}, {"志", 2, "至"}, {"你", 10, nullptr}};
    for (const Case& c : cases) {
        std::uint16_t expected = c.next ? b5char(c.next) : 0;
        EXPECT_EQ(table.nextSpWord(zhi, b5char(c.given), c.limit), expected) << c.given << " " << c.limit;
    }
}

TEST_F(SamePhoneticTableTest, SymbolEntriesGiveKeysBreaksAndGroupNames) {
    EXPECT_EQ(table.key2code(','), at("#,"));
    // P has an entry, but it is a group entry, so its key gives -1; a key without an entry gives
    // kNoIndex.
    EXPECT_EQ(table.key2code('P'), -1);
    EXPECT_EQ(table.key2code('~'), ph2b5Center::kNoIndex);
    EXPECT_TRUE(table.isBreakPcode(at("#!")));
    EXPECT_TRUE(table.isBreakPcode(at("#:")));
    EXPECT_FALSE(table.isBreakPcode(at("#,")));
    EXPECT_FALSE(table.isBreakPcode(at("ㄅㄚ")));
    EXPECT_FALSE(table.isBreakPcode(-1));
    char buffer[ph2b5Center::kStrSize];
    EXPECT_EQ(std::string(table.pcode2str(at("#,"), buffer)), "#,");
    // A group entry is shown by its name, while "#," and the syllables are shown as they are
    // written.
    EXPECT_EQ(B5ToU8(table.pcode2str(at("#P"), buffer)), "注音 ");
    EXPECT_EQ(B5ToU8(table.pcode2str(at("#A"), buffer)), "標記 ");
    EXPECT_EQ(B5ToU8(table.pcode2str(at("ㄉㄜ˙"), buffer)), "ㄉㄜ˙");
    EXPECT_EQ(std::string(table.pcode2str(99, buffer)), "");
}

TEST_F(SamePhoneticTableTest, TranslatesTextIntoIndicesWithinCapacity) {
    // The -7 marks let the test see which slots were written.
    short out[4] = {-7, -7, -7, -7};
    std::string known = b5("ㄋㄧˇㄅㄛㄏㄠˇ");  // ㄅㄛ is not in the table
    EXPECT_EQ(table.strXlat(out, 4, known.c_str()), 2);
    EXPECT_EQ(out[0], at("ㄋㄧˇ"));
    EXPECT_EQ(out[1], at("ㄏㄠˇ"));
    std::string many = b5("ㄅㄚㄅㄚㄅㄚ");
    // The return value counts the syllables found, not those stored, so it can exceed the
    // capacity: 3 found, 2 stored.
    EXPECT_EQ(table.strXlat(out, 2, many.c_str()), 3);
    EXPECT_EQ(out[2], -7);  // nothing past the capacity
    std::string spaced = b5("ㄅㄚ ˉ ㄇㄚ");
    // The spaces and the lone tone mark yield no index.
    EXPECT_EQ(table.strXlat(out, 4, spaced.c_str()), 2);
}

TEST_F(SamePhoneticTableTest, FindsEveryReadingOfACharacterPrincipalFirst) {
    short out[8] = {};
    ASSERT_EQ(table.getBlockPhon(out, 8, b5char("是")), 2);
    // ㄓˋ has the lower code and would come first in index order; ㄕˋ leads because it is the
    // principal reading.
    EXPECT_EQ(out[0], at("ㄕˋ"));
    EXPECT_EQ(out[1], at("ㄓˋ"));
    EXPECT_EQ(table.getBlockPhon(out, 8, b5char("ㄆ")), 1);  // the group entry of P counts
    EXPECT_EQ(out[0], at("#P"));
    EXPECT_EQ(table.getBlockPhon(out, 8, b5char("，")), 0);  // a plain symbol entry does not
    // Unlike strXlat, the count returned here does not go past the capacity.
    EXPECT_EQ(table.getBlockPhon(out, 1, b5char("是")), 1);
}

TEST_F(SamePhoneticTableTest, GuessesSyllablesThatSoundAlike) {
    // The array serves both ways: slot 0 brings in a code, and the guesses come back as indices
    // from slot 0 on.
    short codes[20] = {static_cast<short>(code("ㄕˋ"))};
    ASSERT_EQ(table.phonGuess(codes, 20), 3);
    EXPECT_EQ(codes[0], at("ㄕ"));
    EXPECT_EQ(codes[1], at("ㄕˋ"));
    EXPECT_EQ(codes[2], at("ㄙˋ"));
    short symbol[20] = {static_cast<short>(code("#,"))};
    ASSERT_EQ(table.phonGuess(symbol, 20), 2);
    // The symbol's own entry is not among the guesses, whereas ㄕˋ is among its own.
    EXPECT_EQ(symbol[0], at("#A"));
    EXPECT_EQ(symbol[1], at("#B"));
    short outside[20] = {0x0100};
    EXPECT_EQ(table.phonGuess(outside, 20), 0);
}

TEST_F(SamePhoneticTableTest, BridgeTableAnswersThroughTheSameLookUps) {
    NewZtph32 bridge(path);
    EXPECT_EQ(bridge.Icode14to11(code("ㄅㄚ")), 0);
    EXPECT_EQ(bridge.Icode14to11(0x0209), ph2b5Center::kNoIndex);
    EXPECT_EQ(B5ToU8(bridge.icode2strz11(at("ㄏㄠˇ"))), "ㄏㄠˇ");
    EXPECT_EQ(bridge.symbolToIcode11('!'), at("#!"));
    EXPECT_TRUE(bridge.isSymbolIcode11(at("#!")));
    EXPECT_FALSE(bridge.isSymbolIcode11(at("ㄅㄚ")));
    // With 15 entries the valid indices are 0 to 14.
    EXPECT_TRUE(bridge.isIcode11(14));
    EXPECT_FALSE(bridge.isIcode11(15));
    // Initial 15 and tone 3 give 15 << 9 | 3 = 0x1E03.
    EXPECT_EQ(NewZtph32::str2pcode14(b5("ㄓˋ").c_str()), 0x1E03);

    // A table file that cannot be loaded leaves the bridge empty, and its look-ups then answer as
    // for unknown codes.
    NewZtph32 missing(dir.file("none.tab"));
    EXPECT_EQ(missing.count(), 0);
    EXPECT_FALSE(missing.isIcode11(0));
    EXPECT_EQ(missing.Icode14to11(code("ㄅㄚ")), ph2b5Center::kNoIndex);
    EXPECT_EQ(missing.icode2strz11(0), "");
}

TEST_F(SamePhoneticTableTest, RefusesDamagedFiles) {
    const std::string good = ZeltoTest::readFile(path);
    // Stores the low byte first, as the format does. The body size is at byte 4, the count at byte
    // 6, and from byte 8 come pairs of code and position, 4 bytes each, so 8 + 4 * 2 + 2 is the
    // position of entry 2.
    auto set16 = [](std::string& s, std::size_t at, std::uint16_t v) {
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>(v >> 8);
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool tellsShortBody;
    };
    const Case cases[] = {
        {"count 0", [&](std::string& s) { set16(s, 6, 0); }, false},
        {"count above 1501", [&](std::string& s) { set16(s, 6, 1502); }, false},
        {"negative count", [&](std::string& s) { set16(s, 6, 0x8001); }, false},
        {"body smaller than the entries", [&](std::string& s) { set16(s, 4, 8); }, false},
        {"odd character bytes", [&](std::string& s) { set16(s, 4, static_cast<std::uint16_t>(readLE16(reinterpret_cast<const std::uint8_t*>(s.data()) + 4) - 1)); }, false},
        {"truncated body", [](std::string& s) { s.resize(s.size() - 3); }, true},
        {"truncated header", [](std::string& s) { s.resize(5); }, false},
        {"positions going back", [&](std::string& s) { set16(s, 8 + 4 * 2 + 2, 0); }, true},
        {"sentinel past the characters", [&](std::string& s) { set16(s, 8 + 4 * 15 + 2, 999); }, true},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy of the good bytes, so faults do not add up.
        std::string bytes = good;
        c.damage(bytes);
        ASSERT_TRUE(ZeltoTest::writeFile(path, bytes));
        ph2b5Center damaged;
        // Capture has to be ended by GetCapturedStderr before the next round starts another.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(damaged.loadTable(path)) << c.what;
        std::string said = testing::internal::GetCapturedStderr();
        // A refused file must leave nothing half loaded: the count is 0 and look-ups find nothing.
        EXPECT_EQ(damaged.count(), 0) << c.what;
        EXPECT_EQ(damaged.pcode(code("ㄅㄚ")), ph2b5Center::kNoIndex) << c.what;
        if (c.tellsShortBody) {
            EXPECT_EQ(said, "Fail read '" + path + "'\a\n") << c.what;
        }
    }
    EXPECT_FALSE(ph2b5Center().loadTable(dir.file("missing.tab")));
}

}  // namespace
