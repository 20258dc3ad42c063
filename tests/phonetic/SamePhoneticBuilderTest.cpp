// Tests of building "p2b.tab" from source texts.
#include <gtest/gtest.h>

#include "PhoneticFixture.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/ph2b5Center.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

using PhoneticTest::b5;
using PhoneticTest::b5char;
using PhoneticTest::code;

namespace {

// Builds same-phonetic tables from small Big5 texts in a temporary folder, then loads the result
// with ph2b5Center and checks its indices, character lists and principal marks. Bad lines and
// input beyond a format limit do not make createTable fail: it leaves them out, says so in the
// report and still writes a table. A source it cannot read makes it return false. The report is
// therefore checked along with the loaded table.
TEST(SamePhoneticBuilderTest, BuildsATableFromSourceAndPrincipalTexts) {
    ZeltoTest::TempDir dir;
    std::string source = b5("ㄇㄚ 媽\n") + b5("ㄅㄚ 八 巴吧 (吧吧 ignored\n") + "#, " + b5("，") + "\n" +
                         b5("\tㄅㄚ\t拔\r\n") + "xyz " + b5("八") + "\n" + b5("ㄋㄧˇ 你") + "\xff\x20" + b5("擬") + "\n\n";
    // The third line names 媽 under ㄅㄚ, but the source lists it under ㄇㄚ, so that pair is reported.
    std::string principal = b5("巴 ㄅㄚ\n") + b5("你 ㄋㄧˇ\n") + b5("媽 ㄅㄚ\n");
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("src.txt"), source));
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("main.txt"), principal));
    std::string report;
    ASSERT_TRUE(ph2b5Center::createTable(dir.file("src.txt"), dir.file("main.txt"), dir.file("p2b.tab"), 77, report));

    EXPECT_NE(report.find(dir.file("src.txt") + ":5: not a syllable"), std::string::npos) << report;
    EXPECT_NE(report.find(dir.file("src.txt") + ":6: illegal Big5 character"), std::string::npos) << report;
    EXPECT_NE(report.find(dir.file("main.txt") + ":3: no such character"), std::string::npos) << report;

    ph2b5Center table;
    ASSERT_TRUE(table.loadTable(dir.file("p2b.tab")));
    EXPECT_EQ(table.stamp(), 77u);
    EXPECT_EQ(table.count(), 4);
    short ba = table.pcode(code("ㄅㄚ"));
    ASSERT_EQ(table.sameCodeSz(ba), 4);  // both ㄅㄚ lines, comment dropped
    const char* expected[] = {"八", "巴", "吧", "拔"};
    for (short k = 0; k < 4; ++k) EXPECT_EQ(table.getBig5(ba, k), b5char(expected[k])) << k;
    std::uint16_t raw[4] = {};
    table.getBlockBig5Off(raw, ba, 0, 4);
    EXPECT_EQ(raw[0] & ph2b5Center::kPrincipalBit, 0);
    EXPECT_EQ(raw[1] & ph2b5Center::kPrincipalBit, ph2b5Center::kPrincipalBit);
    short ni = table.pcode(code("ㄋㄧˇ"));
    EXPECT_EQ(table.sameCodeSz(ni), 2);  // the stray bytes are reported and skipped
    EXPECT_EQ(table.getBig5(table.pcode(code("#,")), 0), b5char("，"));
}

TEST(SamePhoneticBuilderTest, StopsAtTheLimitsOfTheFormat) {
    ZeltoTest::TempDir dir;
    std::string many;
    int lines = 0;
    char text[kPcodeStrSize];
    for (int initial = 1; initial <= 22 && lines < 1502; ++initial)
        for (int final = 0; final <= 13 && lines < 1502; ++final)
            for (int medial = 0; medial <= 3 && lines < 1502; ++medial)
                for (int tone = 0; tone <= 4 && lines < 1502; ++tone) {
                    // The four parts have separate bit fields, so each combination is a new code:
                    // initial 1 with final 1 gives 1 << 9 | 1 << 3 = 0x0208, which is ㄅㄚ.
                    auto c = static_cast<std::uint16_t>(initial << 9 | medial << 7 | final << 3 | tone);
                    if (c == 0x2C00) continue;
                    many += std::string(pcode2str14(c, text)) + " " + b5("一") + "\n";
                    ++lines;
                }
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("many.txt"), many));
    std::string report;
    ASSERT_TRUE(ph2b5Center::createTable(dir.file("many.txt"), "", dir.file("many.tab"), 1, report));
    EXPECT_NE(report.find(":1502: stopped at 1501 entries"), std::string::npos) << report;
    ph2b5Center table;
    ASSERT_TRUE(table.loadTable(dir.file("many.tab")));
    EXPECT_EQ(table.count(), 1501);
    // 65536 / 1501 is 43 in integer division.
    EXPECT_EQ(table.recordDivisor(), 65536 / 1501);

    std::string wide = b5("ㄅㄚ");
    // Repeats of a character are kept, so one line can overrun the limit: 20502 given, 20501
    // stored.
    for (int i = 0; i < 20502; ++i) wide += " " + b5("八");
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("wide.txt"), wide + "\n"));
    report.clear();
    ASSERT_TRUE(ph2b5Center::createTable(dir.file("wide.txt"), "", dir.file("wide.tab"), 1, report));
    EXPECT_NE(report.find("stopped at 20501 characters"), std::string::npos) << report;
    ASSERT_TRUE(table.loadTable(dir.file("wide.tab")));
    EXPECT_EQ(table.sameCodeSz(0), 20501);

    report.clear();
    EXPECT_FALSE(ph2b5Center::createTable(dir.file("none.txt"), "", dir.file("x.tab"), 1, report));
    EXPECT_NE(report.find("cannot read"), std::string::npos);
}

}  // namespace
