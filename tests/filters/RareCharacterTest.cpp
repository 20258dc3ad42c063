// The rare-character table: its scrambled file, its look-up and where it applies.
#include "filters/S2PTableWriters.h"
#include "filters/b5EFakeB5.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using S2P::b5EFakeB5;
using S2P::RareCharacterPair;

namespace {

// Character word (lead byte low) of lead × 256 + trail.
std::uint16_t word(std::uint16_t order) { return static_cast<std::uint16_t>(order >> 8 | (order & 0xFF) << 8); }

// The pairs stand out of key order on purpose: sorted, they run 8E50, C6A1, FA41, which makes FA41
// the last record of the file. Keys and values are lead × 256 + trail here, while look-ups take
// the swapped word.
std::vector<RareCharacterPair> pairs() { return {{0xFA41, 0xA440}, {0x8E50, 0xA4A4}, {0xC6A1, 0xA6E6}}; }

}  // namespace

TEST(RareCharacterTest, WithoutAFileEveryCodeIsItself) {
    ZeltoTest::TempDir dir;
    b5EFakeB5 table;
    table.setFolder(dir.path() + "/");
    EXPECT_FALSE(table.loadTBL());
    // The look-up has no error value: a code that is not found comes back as it was, even with no
    // table loaded.
    for (std::uint16_t c : {0x0000, 0x41FA, 0x40A4, 0xFFFF}) EXPECT_EQ(table.getSameVoiceB5(c), c);
}

TEST(RareCharacterTest, ScrambledFileLoadsBackAndLooksUp) {
    ZeltoTest::TempDir dir;
    std::string error;
    ASSERT_TRUE(S2P::writeRareCharacterTable(pairs(), dir.file("B5EFAKEB5.TBL"), error)) << error;
    // The file is scrambled: the sorted first key 8E 50 is not there as it stands.
    EXPECT_NE(ZeltoTest::readFile(dir.file("B5EFAKEB5.TBL")).substr(0, 2), std::string("\x8E\x50", 2));
    b5EFakeB5 table;
    table.setFolder(dir.path() + "/");
    ASSERT_TRUE(table.loadTBL());
    EXPECT_EQ(table.count(), 3u);
    EXPECT_EQ(table.getSameVoiceB5(word(0xFA41)), word(0xA440));
    EXPECT_EQ(table.getSameVoiceB5(word(0x8E50)), word(0xA4A4));
    EXPECT_EQ(table.getSameVoiceB5(word(0xC6A1)), word(0xA6E6));
    // Codes beside and beyond the keys must miss: a search that settled for the nearest record
    // would return a neighbour's replacement here.
    EXPECT_EQ(table.getSameVoiceB5(word(0x8E4F)), word(0x8E4F));  // below the first key
    EXPECT_EQ(table.getSameVoiceB5(word(0xFEFE)), word(0xFEFE));  // above the last
    EXPECT_EQ(table.getSameVoiceB5(word(0xC6A2)), word(0xC6A2));
}

TEST(RareCharacterTest, DecodeUnscramblesARangeCountedFromItsStart) {
    const std::string piece = "\x8E\x50\xA4\xA4\xFA\x41";
    std::string scrambled = piece;
    S2P::scrambleRareBytes(reinterpret_cast<std::uint8_t*>(&scrambled[0]), scrambled.size(), 0);
    ASSERT_NE(scrambled, piece);
    std::string buffer = "head" + scrambled;
    // The range runs from offset 4 up to but not including 10, the six bytes behind "head". The
    // bytes were scrambled from position 0, so unscrambling must count from the start of the range
    // and not of the buffer.
    b5EFakeB5::decodeData(4, 10, &buffer[0]);
    EXPECT_EQ(buffer, "head" + piece);
}

TEST(RareCharacterTest, PartialRecordIsLostAndOversizedFilesAreRefused) {
    ZeltoTest::TempDir dir;
    std::string error;
    ASSERT_TRUE(S2P::writeRareCharacterTable(pairs(), dir.file("B5EFAKEB5.TBL"), error)) << error;
    std::string file = ZeltoTest::readFile(dir.file("B5EFAKEB5.TBL"));
    // Records are four bytes long, so three of them make 12 bytes and the shortened file has 11.
    // Two whole records remain, and the incomplete one is ignored rather than failing the load.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("B5EFAKEB5.TBL"), file.substr(0, file.size() - 1)));
    b5EFakeB5 table;
    ASSERT_TRUE(table.loadTBL(dir.file("B5EFAKEB5.TBL")));
    EXPECT_EQ(table.count(), 2u);
    EXPECT_EQ(table.getSameVoiceB5(word(0xFA41)), word(0xFA41));  // the last record, cut short

    // This file would hold 32768 records, one more than the 32767 a table may have.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("big.TBL"), std::string(4 * 32768, '\0')));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(table.loadTBL(dir.file("big.TBL")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("32767"), std::string::npos);
    // The refused load also removes the two records loaded before, so the table does not go on
    // answering from the earlier file.
    EXPECT_EQ(table.count(), 0u);
    std::vector<RareCharacterPair> many(32768);
    // Distinct keys make sure that the number of pairs is the reason for the refusal; a repeated
    // key, tried next, is refused as well.
    for (std::size_t i = 0; i < many.size(); ++i) many[i].key = static_cast<std::uint16_t>(i);
    EXPECT_FALSE(S2P::writeRareCharacterTable(many, dir.file("many.TBL"), error));
    EXPECT_FALSE(S2P::writeRareCharacterTable({{1, 2}, {1, 3}}, dir.file("twice.TBL"), error));
}

TEST(RareCharacterTest, ANewLoadAfterReleaseReadsTheNewFile) {
    ZeltoTest::TempDir dir;
    std::string error;
    ASSERT_TRUE(S2P::writeRareCharacterTable(pairs(), dir.file("B5EFAKEB5.TBL"), error)) << error;
    b5EFakeB5 table;
    table.setFolder(dir.path() + "/");
    ASSERT_TRUE(table.loadTBL());
    table.release();
    // After the release the code is its own answer again, which shows that the old records are
    // gone before the second file is read.
    EXPECT_EQ(table.getSameVoiceB5(word(0xFA41)), word(0xFA41));
    ASSERT_TRUE(S2P::writeRareCharacterTable({{0xFA41, 0xB0A1}}, dir.file("B5EFAKEB5.TBL"), error)) << error;
    ASSERT_TRUE(table.loadTBL());
    EXPECT_EQ(table.getSameVoiceB5(word(0xFA41)), word(0xB0A1));
}

// The codes sit on both sides of the borders: 8DFE is in, 8DFF and 8E3F are out, and 8E40 is in
// again. They are given as lead × 256 + trail, not as the swapped words that getSameVoiceB5 takes.
TEST(RareCharacterTest, ReplacementAppliesExactlyToTheRareAreas) {
    struct Case {
        std::uint16_t code;
        bool rare;
    } cases[] = {
        {0x813F, false}, {0x8140, true},  {0x8DFE, true},  {0x8DFF, false}, {0x8E3F, false}, {0x8E40, true},
        {0xA0FE, true},  {0xA140, false}, {0xA13F, true},  {0xA17F, false}, {0xA180, true},  {0xA19F, true},
        {0xA1A0, false}, {0xCB9F, true},  {0xCC9F, false}, {0xF9FE, false}, {0xFA3F, false}, {0xFA40, true},
        {0xFEFE, true},  {0xFEFF, false}, {0xA440, false}, {0xC6A1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b5EFakeB5::isRareArea(c.code), c.rare) << std::hex << c.code;
}
