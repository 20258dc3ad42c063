// Tests of the input-line entity: installing, resizing, the growth of its stores and its application object.
#include <gtest/gtest.h>

#include "EditableLineFixture.h"
#include "phonetic/PhoneticCode.h"

namespace {

using LineTest::EditableLineTest;

// Checks how the input line sizes its stores and what happens at their limits. The fixture gives
// each test an installed line with the sizes listed here; a test then resizes the line or grows
// one store, and checks that earlier content is still found under its old index. Requests beyond
// 16-bit indices must fail and leave the line working, and a line without an installation must
// answer calls with its error or zero result.
TEST_F(EditableLineTest, InstallSetsTheLineUp) {
    EXPECT_TRUE(line.isInstalled());
    EXPECT_EQ(line.lineLimit(), 48);
    EXPECT_EQ(line.unitCapacity(), 28);
    EXPECT_EQ(line.bufferSize(), 54);
    EXPECT_EQ(line.registryCapacity(), 8);
    EXPECT_EQ(line.recordCapacity(), 146);
    EXPECT_EQ(line.semnCapacity(), 2048);
    EXPECT_EQ(line.spWordMode(), 3);
    EXPECT_TRUE(line.sendKeyMode());
    EXPECT_EQ(line.unitCount(), 0);
    EXPECT_EQ(line.unit(0).code, kAuEndOfLine);
}

// A requested size and the line limit, unit capacity and buffer size that must follow from it.
struct SizeCase {
    const char* name;
    short request;
    short limit;
    short units;
    short buffer;
};

class AdjustSize : public EditableLineTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AdjustSize, GrowsOnlyWhatTheSizeNeeds) {
    const SizeCase& c = GetParam();
    ASSERT_EQ(line.adjustSize(c.request), 0);
    EXPECT_EQ(line.lineLimit(), c.limit);
    EXPECT_EQ(line.unitCapacity(), c.units);
    EXPECT_EQ(line.bufferSize(), c.buffer);
}

// The grown sizes follow size / 2 + 4 units and size + 12 buffer bytes: 61 gives 30 + 4 = 34 and
// 73. For 20 these would be 14 and 32, below the installed 28 and 54, and the stores do not
// shrink.
INSTANTIATE_TEST_SUITE_P(Sizes, AdjustSize,
                         ::testing::Values(SizeCase{"Bridge", 128, 128, 68, 140}, SizeCase{"SmallChangesOnlyTheLimit", 20, 20, 28, 54},
                                           SizeCase{"OddSizeRoundsDown", 61, 61, 34, 73}, SizeCase{"NegativeIsZero", -5, 0, 28, 54}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(EditableLineTest, GrowingKeepsEveryUnitAndByte) {
    type("ㄋㄧˇ ㄏㄠˇ");
    script("ab");
    line.translate();
    const std::string text = shown(), attrs = marks(), layout = units();
    ASSERT_EQ(line.adjustSize(128), 0);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(marks(), attrs);
    EXPECT_EQ(units(), layout);
    // Two converted characters and the run "ab" make three units, with the cursor behind them.
    EXPECT_EQ(line.cursorUnit(), 3);
}

TEST_F(EditableLineTest, ZeroSizeCommitsEveryWordAtOnce) {
    type("ㄋㄧˇ ㄏㄠˇ ㄅㄚ");
    ASSERT_EQ(line.adjustSize(-5), 0);
    EXPECT_EQ(app.text(), "你好八");
    // The three syllables leave as two words, 你好 and 八, each with a commit of its own.
    EXPECT_EQ(app.commits(), 2);
    EXPECT_EQ(line.getTotal(), 0);
}

TEST_F(EditableLineTest, SizeBeyondTheBuffersIsRefused) {
    // 32760 + 12 buffer bytes would pass 32767, the largest short. The refusal must leave the old
    // sizes in place.
    EXPECT_EQ(line.adjustSize(32760), -1);
    EXPECT_EQ(line.lineLimit(), 48);
    EXPECT_EQ(line.bufferSize(), 54);
}

TEST_F(EditableLineTest, WordRecordStoreGrowsByStepsAndKeepsItsRecords) {
    const short record = line.newVoc(1);
    ASSERT_GT(record, 0);
    line.voc(record).baseA = 77;
    ASSERT_EQ(line.linkIncrement(0), 0);
    ASSERT_EQ(line.linkIncrement(0), 0);
    EXPECT_EQ(line.linkStoreSize(), 12288);
    // A record takes 28 bytes: 12288 / 28 gives 438 whole records, and the explicit size of 14000
    // below gives exactly 500.
    EXPECT_EQ(line.recordCapacity(), 438);
    // The record is looked up again by its number, as growing may move the store and make older
    // references invalid.
    EXPECT_EQ(line.voc(record).baseA, 77);
    ASSERT_EQ(line.linkIncrement(14000), 0);
    EXPECT_EQ(line.recordCapacity(), 500);
}

TEST_F(EditableLineTest, SemanticStoreGrowsByStepsAndKeepsItsEntries) {
    const short record = line.newVoc(2);
    ASSERT_GT(record, 0);
    // The offset is an index into the semantic store, so it stays valid when the store grows.
    const std::int16_t offset = line.voc(record).tagOffset;
    line.semnEntries(offset)[0] = 1234;
    ASSERT_EQ(line.semnIncrement(0), 0);
    EXPECT_EQ(line.semnCapacity(), 4096);
    EXPECT_EQ(line.semnEntry(offset), 1234);
}

TEST_F(EditableLineTest, StoresNeverGrowPastSixteenBitIndices) {
    int grown = 0;
    while (line.linkIncrement(0) == 0) ++grown;
    // The store starts at 4096 bytes and grows by as much each time. After 222 steps it holds 223
    // * 4096 / 28 = 32621 records; one more step gives 32768, just past the largest short.
    EXPECT_EQ(grown, 222);  // 223 steps would address 32768 records
    EXPECT_LE(line.recordCapacity(), 32767);
    while (line.semnIncrement(0) == 0) {
    }
    EXPECT_LE(line.semnCapacity(), 32767);
    // The grown line still converts.
    type("ㄋㄧˇ ㄏㄠˇ");
    line.translate();
    EXPECT_EQ(shown(), "你好");
}

TEST_F(EditableLineTest, UnitRegistryAndBufferGrowth) {
    ASSERT_EQ(line.incrementAu(), 0);
    EXPECT_EQ(line.unitCapacity(), 30);
    ASSERT_EQ(line.incrementAuCut(), 0);
    EXPECT_EQ(line.registryCapacity(), 16);
    ASSERT_EQ(line.incrementBuf(), 0);
    EXPECT_EQ(line.bufferSize(), 58);
}

TEST_F(EditableLineTest, UnitArrayGrowsForALongLineOfRuns) {
    // Digits and letters alternate, so no two neighbours join into one run and each key makes its
    // own unit. The end-of-line entry needs a place as well, hence at least 41, above the
    // installed 28.
    for (int i = 0; i < 40; ++i) script(i % 2 ? "a" : "1");
    EXPECT_EQ(line.unitCount(), 40);
    EXPECT_GE(line.unitCapacity(), 41);
    EXPECT_EQ(line.getTotal(), 40);
}

TEST_F(EditableLineTest, ApplicationObjectReceivesKeysAndProcessorTime) {
    EXPECT_EQ(line.sendKey(0x1D41, 3, 0), 0);
    ASSERT_EQ(app.keys.size(), 1u);
    EXPECT_EQ(app.keys[0], (std::array<short, 3>{0x1D41, 3, 0}));
    line.shareCpuTime();
    EXPECT_EQ(app.cpuShares, 1);

    // A line may be installed without an application object; keys and processor time then go
    // nowhere, and the calls still succeed.
    winAnalysisEntity alone;
    ASSERT_EQ(alone.install(*base, nullptr), 0);
    EXPECT_EQ(alone.application(), nullptr);
    EXPECT_EQ(alone.sendKey(0x1D41, 3, 0), 0);
    alone.shareCpuTime();
}

TEST_F(EditableLineTest, UninstalledLineRefusesEditsQuietly) {
    line.uninstall();
    EXPECT_FALSE(line.isInstalled());
    // Calls that report a count or position give 0 here, while those that report a status give -1.
    const short i = index("ㄅㄚ");
    EXPECT_EQ(line.insert(&i, 1), 0);
    EXPECT_EQ(line << static_cast<KEYIN>('a'), -1);
    EXPECT_EQ(line.insBig5(kBig5Space), -1);
    line.reset();
    line.toggleDisconnect();
    EXPECT_EQ(line.goEnd(), 0);
    EXPECT_EQ(line.adjustSize(128), -1);
    EXPECT_EQ(line.linkIncrement(0), -1);
    char text[8], attrs[8];
    EXPECT_EQ(line.getDispBufToPos(10, text, attrs, sizeof text), 0);
    short code = 0;
    EXPECT_EQ(line.getFocusVocs(code, text, sizeof text, attrs, sizeof attrs), -1);
}

}  // namespace
