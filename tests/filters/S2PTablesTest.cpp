// Loading the four tables: the image, its checks, the failures with their codes and messages.
#include "S2PFixture.h"

#include "filters/S2PCode.h"
#include "filters/S2PMessages.h"
#include "filters/WNDbase4s2p.h"
#include "phonetic/PhoneticCode.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace FiltersTest;
using S2P::WNDbase4s2p;

namespace {

// 一 has index 0; the next characters in Big5 order follow it.
std::string charAt(int index) {
    // A code word keeps the Big5 lead byte in its low half: 0x40A4 is the bytes A4 40. The low
    // byte therefore goes into the string first, and the pair is turned into UTF-8 because the
    // fixture takes its characters that way.
    const std::uint16_t c = b5Seek(0x40A4, index);
    std::string b(1, static_cast<char>(c & 0xFF));
    b.push_back(static_cast<char>(c >> 8));
    return B5ToU8(b);
}

S2PFixture polyphoneFixture() {
    S2PFixture f;
    // Eight characters of two readings fill codes 0..15 of the multi-reading area.
    for (int i = 0; i < 8; ++i) f.setReadings(charAt(i), {"ㄅㄚ", "ㄆㄚ"});
    // Three readings starting at code 16, right after the 8 × 2 codes above. The tests rely on
    // this position, so changing the number of characters before it also changes the expected
    // 0x5010.
    f.setReadings(charAt(8), {"ㄓㄨㄥ", "ㄓㄨㄥˋ", "ㄔㄨㄥˊ"});
    f.setReadings(charAt(9), {"ㄇㄚ"});
    f.setReadings(charAt(10), {"ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ"});  // five readings: on the wide list
    f.addChar(charAt(8), 0);
    return f;
}

// Captures stdout around the load, because the loader prints its messages there. The code comes
// back through result, so a test can check the printed text and the code of one and the same load.
std::string loadOutput(WNDbase4s2p& base, const S2PPaths& p, long& result) {
    testing::internal::CaptureStdout();
    result = loadInto(base, p);
    return testing::internal::GetCapturedStdout();
}

// Overwrites bytes in place. As long as the range lies inside the file its length stays the same,
// so a load that fails afterwards fails on the content and not on a short read. A failed ASSERT
// here leaves only this helper, not the calling test.
void putBytes(const std::string& path, std::size_t at, const std::string& bytes) {
    std::string file = ZeltoTest::readFile(path);
    file.replace(at, bytes.size(), bytes);
    ASSERT_TRUE(ZeltoTest::writeFile(path, file));
}

}  // namespace

TEST(S2PTablesTest, PolyphoneEntriesGiveTheirReadingsFromTheMultiReadingArea) {
    ZeltoTest::TempDir dir;
    S2PFixture f = polyphoneFixture();
    WNDbase4s2p base;
    ASSERT_EQ(loadInto(base, f.write(dir.path())), 0);
    // Eight characters with two readings each take codes 0 to 15, so the readings of character 8
    // start at 16: 0x5000 + 0x10.
    EXPECT_EQ(base.getMultiPos(8), 0x5010);
    short codes[13];
    ASSERT_EQ(base.getBlockPhon(8, codes), 3);
    EXPECT_EQ(codes[0], code("ㄓㄨㄥ"));
    EXPECT_EQ(codes[1], code("ㄓㄨㄥˋ"));
    EXPECT_EQ(codes[2], code("ㄔㄨㄥˊ"));
    EXPECT_EQ(base.getBlockPhon(9, codes), 1);
    // Valid indices run from 0 to charCount() - 1. The values just outside at either end give no
    // readings instead of reading beyond the table.
    EXPECT_EQ(base.getBlockPhon(-1, codes), 0);
    EXPECT_EQ(base.getBlockPhon(static_cast<short>(base.charCount()), codes), 0);
    EXPECT_EQ(base.pcode(8, 2), code("ㄔㄨㄥˊ"));
    // Character 8 has readings 0 to 2, so -1 and 3 lie just outside and give code 0.
    EXPECT_EQ(base.pcode(8, -1), 0);
    EXPECT_EQ(base.pcode(8, 3), 0);
    EXPECT_EQ(base.b52pcode(b5char(charAt(9))), code("ㄇㄚ"));
    EXPECT_EQ(base.b52pcode(0x4040), 0);  // not Big5
}

TEST(S2PTablesTest, PackedReadingNumbersRoundTripWideListIncluded) {
    ZeltoTest::TempDir dir;
    WNDbase4s2p base;
    ASSERT_EQ(loadInto(base, polyphoneFixture().write(dir.path())), 0);
    ASSERT_EQ(base.wideList().size(), 1u);
    EXPECT_EQ(base.wideList()[0], 10);
    // Reading numbers 0 to 3 can be packed for ordinary characters; 4 to 7 need a place on the
    // wide list, which here only character 10 has. Pair {10, 7} goes beyond its five readings and
    // still has to come back unchanged.
    struct Case {
        short charIndex, k;
    } cases[] = {{0, 0}, {8, 2}, {3000, 3}, {10, 1}, {10, 4}, {10, 7}};
    for (const Case& c : cases) {
        const std::uint16_t packed = base.mergeBPPackNum(c.charIndex, c.k);
        // Getting the character back needs the loaded base, since a wide number holds a list
        // position and not the character index. The reading number is in the packed value itself,
        // so a static function can extract it.
        EXPECT_EQ(base.splitB5OffsetFrom(packed), c.charIndex) << c.charIndex << "/" << c.k;
        EXPECT_EQ(WNDbase4s2p::splitPcodeOffsetFrom(packed), c.k) << c.charIndex << "/" << c.k;
    }
    // Each wide list position owns eight numbers from 0xFA98 on. Character 10 is at position 0, so
    // its reading 4 is 0xFA98 + 0 × 8 + 4, while 0xFA98 + 8 already belongs to position 1.
    EXPECT_EQ(base.mergeBPPackNum(10, 4), 0xFA98 + 4);
    EXPECT_EQ(base.mergeBPPackNum(8, 4), S2P::multiPcodeBase::kNoPacked);  // not on the wide list
    EXPECT_EQ(base.splitB5OffsetFrom(0xFA98 + 8), -1);                     // list position 1 is empty
}

TEST(S2PTablesTest, SyllableRunsCountCodesWithAnInitial) {
    short codes[8] = {};
    EXPECT_EQ(S2P::str2pcodeArr14(codes, 8, b5("ㄓㄨㄥ ㄨㄣˊ").c_str()), 2);
    EXPECT_EQ(codes[0], code("ㄓㄨㄥ"));
    EXPECT_EQ(codes[1], code("ㄨㄣˊ"));
    EXPECT_EQ(S2P::str2pcodeArr14(codes, 8, "abc"), 0);
    // More syllables than room: all are counted, only the first are stored.
    short two[2] = {};
    // Each initial opens a new syllable even without a blank between them. The result can exceed
    // the capacity, here 3 against 2, so a caller must limit it to the array size before using it
    // as a loop bound.
    EXPECT_EQ(S2P::str2pcodeArr14(two, 2, b5("ㄅㄆㄇ").c_str()), 3);
    EXPECT_EQ(two[1], code("ㄆ"));
}

TEST(S2PTablesTest, LineReadingAndDefaultNames) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("t.txt"), "ab\r\ncdefgh\nlast"));
    std::FILE* f = std::fopen(dir.file("t.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Room for four characters and the terminating zero. "cdefgh" therefore arrives as "cdef" and
    // "gh\n": a long line is not lost but continues in the next call, and only a piece ending in
    // \n closes a line.
    char buf[5];
    // The \r before \n is dropped. The file was opened in binary mode, so this is the work of
    // lreadGets and not of the C library.
    EXPECT_STREQ(S2P::lreadGets(buf, sizeof buf, f), "ab\n");
    EXPECT_STREQ(S2P::lreadGets(buf, sizeof buf, f), "cdef");
    EXPECT_STREQ(S2P::lreadGets(buf, sizeof buf, f), "gh\n");
    EXPECT_STREQ(S2P::lreadGets(buf, sizeof buf, f), "last");
    EXPECT_EQ(S2P::lreadGets(buf, sizeof buf, f), nullptr);
    std::fclose(f);
    EXPECT_EQ(S2P::defaultName("USER", ".DIC"), "USER.DIC");
    EXPECT_EQ(S2P::defaultName("USER.TXT", ".DIC"), "USER.TXT");
    // Only a dot after the last backslash counts as an extension. The one in the folder name "a.b"
    // must not keep ".DIC" from being added.
    EXPECT_EQ(S2P::defaultName("a.b\\USER", ".DIC"), "a.b\\USER.DIC");
}

TEST(S2PTablesTest, StampMismatchesFailWithTheirCodesAndMessages) {
    struct Case {
        const char* name;
        std::size_t at;  // offset of the stamp in S2P.TAB
        long code;
        int message;
    } cases[] = {{"sense tree", 0, 3843, 120}, {"polyphones", 4, 3842, 121}, {"context tree", 8, 3844, 122}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeltoTest::TempDir dir;
        const S2PPaths p = polyphoneFixture().write(dir.path());
        // Only one of the three stamps is changed in each case, with a fresh set of files, so the
        // code and message can be traced to that stamp alone.
        putBytes(p.s2p, c.at, std::string("\x01\x02\x03\x04", 4));
        WNDbase4s2p base;
        long result = 0;
        const std::string out = loadOutput(base, p, result);
        EXPECT_EQ(result, c.code);
        // The whole output is compared, so a second message printed after the first would fail the
        // test too.
        EXPECT_EQ(out, S2P::appTxtU8(c.message));
        EXPECT_FALSE(base.loaded());
        EXPECT_EQ(base.charCount(), 0);
    }
}

TEST(S2PTablesTest, ShortBodiesFailWithTheirCodesAndMessages) {
    ZeltoTest::TempDir dir;
    struct Case {
        const char* name;
        // A pointer to member chooses which file of the set is damaged. In p.*c.file the dot binds
        // tighter, so it reads as p.*(c.file).
        std::string S2PPaths::*file;
        long code;
    } cases[] = {{"B2P.TAB", &S2PPaths::b2p, 3846}, {"ENV.TAB", &S2PPaths::env, 3847}, {"S2P.TAB", &S2PPaths::s2p, 3848}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const S2PPaths p = polyphoneFixture().write(dir.path() + "/" + c.name);
        const std::string whole = ZeltoTest::readFile(p.*c.file);
        // Only the tail is cut off. The file still exists and opens, so the expected codes differ
        // from the 3841 of a file that cannot be opened.
        ASSERT_TRUE(ZeltoTest::writeFile(p.*c.file, whole.substr(0, whole.size() - 3)));
        WNDbase4s2p base;
        long result = 0;
        const std::string out = loadOutput(base, p, result);
        EXPECT_EQ(result, c.code);
        EXPECT_FALSE(base.loaded());
        // The message for the main file contains byte counts, so only its fixed words are looked
        // for here. The other two messages have no variable part and are compared whole.
        if (c.code == 3848) {
            EXPECT_NE(out.find("主資料庫讀取失敗"), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, S2P::appTxtU8(c.code == 3846 ? 130 : 131));
        }
    }
}

TEST(S2PTablesTest, ShortMainBodyReportsBytesReadAndExpected) {
    ZeltoTest::TempDir dir;
    const S2PPaths p = polyphoneFixture().write(dir.path());
    const std::string bytes = ZeltoTest::readFile(p.s2p);
    ASSERT_TRUE(ZeltoTest::writeFile(p.s2p, bytes.substr(0, bytes.size() - 5)));
    WNDbase4s2p base;
    long result = 0;
    const std::string out = loadOutput(base, p, result);
    EXPECT_EQ(result, 3848);
    // Expected is the body size; read is five bytes fewer.
    unsigned long read = 0, expected = 0;
    // Message 132 is a printf format. The text before its first % is printed unchanged, which
    // makes it the prefix to skip before the two numbers can be read back.
    const std::string prefix = S2P::appTxtU8(132).substr(0, S2P::appTxtU8(132).find('%'));
    ASSERT_EQ(out.compare(0, prefix.size(), prefix), 0) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + prefix.size(), "%lu/%lu", &read, &expected), 2) << out;
    EXPECT_EQ(read + 5, expected);
}

TEST(S2PTablesTest, MissingFilesFailToOpen) {
    ZeltoTest::TempDir dir;
    {
        const S2PPaths p = polyphoneFixture().write(dir.path() + "/b2p");
        std::filesystem::remove(p.b2p);
        WNDbase4s2p base;
        long result = 0;
        EXPECT_EQ(loadOutput(base, p, result), "FAIL OPEN " + p.b2p + " TO READ\n");
        EXPECT_EQ(result, 3841);
    }
    {
        const S2PPaths p = polyphoneFixture().write(dir.path() + "/env");
        std::filesystem::remove(p.env);
        WNDbase4s2p base;
        long result = 0;
        const std::string out = loadOutput(base, p, result);
        EXPECT_EQ(result, 3841);
        EXPECT_EQ(out, "語境樹檔 " + p.env + " 開啟失敗");
    }
    // These two files fail without printing anything, so the result code is the only sign of the
    // failure. Writing the set again in the second pass brings back the file removed in the first.
    for (std::string S2PPaths::*file : {&S2PPaths::camn, &S2PPaths::s2p}) {
        const S2PPaths p = polyphoneFixture().write(dir.path() + "/other");
        std::filesystem::remove(p.*file);
        WNDbase4s2p base;
        long result = 0;
        EXPECT_EQ(loadOutput(base, p, result), "");
        EXPECT_EQ(result, 3841);
        EXPECT_FALSE(base.loaded());
    }
}

TEST(S2PTablesTest, NamesResolveCaseBlindAndCaseTwinsAreRefused) {
    ZeltoTest::TempDir dir;
    const S2PPaths written = polyphoneFixture().write(dir.path() + "/PhTab");
    // The folder and two of the files now differ in case from the names asked for below, so both
    // the folder part and the file part of a path must be matched without regard to case.
    std::filesystem::rename(written.camn, dir.path() + "/PhTab/camn.tab");
    std::filesystem::rename(written.env, dir.path() + "/PhTab/env.tab");
    const std::string folder = dir.path() + "/Phtab/";
    WNDbase4s2p base;
    EXPECT_EQ(base.loadTable(folder + "B2P.TAB", folder + "CAMN.TAB", folder + "ENV.TAB", folder + "S2P.TAB", 100, 0), 0);

    // This needs a file system that tells case apart; otherwise both names mean one file and there
    // is no twin.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.path() + "/PhTab/CAMN.TAB", ZeltoTest::readFile(dir.path() + "/PhTab/camn.tab")));
    testing::internal::CaptureStdout();
    // "Camn.Tab" is spelled like neither twin, so no exact match can settle the choice and the
    // load has to refuse.
    EXPECT_EQ(base.loadTable(folder + "B2P.TAB", folder + "Camn.Tab", folder + "ENV.TAB", folder + "S2P.TAB", 100, 0), 3841);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("more than one entry"), std::string::npos) << out;
    // The base was loaded before this call. A failed reload does not fall back to the earlier
    // tables but leaves the base unloaded.
    EXPECT_FALSE(base.loaded());
}

TEST(S2PTablesTest, DamagedIndexTableIsRefused) {
    ZeltoTest::TempDir dir;
    S2PFixture f = polyphoneFixture();
    const S2PPaths p = f.write(dir.path());
    std::string bytes = ZeltoTest::readFile(p.s2p);
    // The last index table's last entry names more records than its array holds.
    bytes[bytes.size() - 2] = '\x7F';
    ASSERT_TRUE(ZeltoTest::writeFile(p.s2p, bytes));
    WNDbase4s2p base;
    long result = 0;
    loadOutput(base, p, result);
    // The file has its full length, yet the code is the one for a short main body. A caller cannot
    // tell the two failures apart by the code.
    EXPECT_EQ(result, 3848);
    EXPECT_FALSE(base.loaded());
}

TEST(S2PTablesTest, ReleaseEmptiesAndReloadReadsAgain) {
    ZeltoTest::TempDir dir;
    const S2PPaths p = polyphoneFixture().write(dir.path());
    WNDbase4s2p base;
    ASSERT_EQ(loadInto(base, p), 0);
    base.releaseBase();
    EXPECT_FALSE(base.loaded());
    // After the release a lookup answers 0, the same as for a code that is not Big5. The same
    // object can then be loaded again.
    EXPECT_EQ(base.b52pcode(b5char(charAt(9))), 0);
    ASSERT_EQ(loadInto(base, p), 0);
    EXPECT_EQ(base.b52pcode(b5char(charAt(9))), code("ㄇㄚ"));
}
