// Random damage to the four tables and the user word file: loading and every look-up stay inside the image.
#include "S2PFixture.h"

#include "filters/WNDbase4s2p.h"
#include "phonetic/PhoneticCode.h"
#include "support/TableMutation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace FiltersTest;

namespace {

// Damages one table at a time, loads the set and, if the loader accepts it, runs the look-ups of
// exercise over it; a second test does the same with damaged user word files on intact tables.
// exercise checks no answers: what counts is that its calls survive whatever was loaded. With four
// tables this number means 1000 load attempts.
constexpr int kMutationsPerFile = 250;


S2PFixture fixture() {
    S2PFixture f;
    f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ", "ㄒㄧㄥˋ", "ㄏㄤˋ", "ㄏㄥˋ"});
    f.setReadings("銀", {"ㄧㄣˊ"});
    f.setReadings("人", {"ㄖㄣˊ", "ㄖㄣˋ"});
    f.addChar("行", 0);
    f.addChar("行", 4);
    f.addChar("人", 1);
    f.addWord("行人", {0, 0});
    // 行 comes second here with reading 4, which the word table takes only from a character on the
    // wide list; its five readings put it there.
    f.addWord("人行", {1, 4});
    f.addWord("銀行人", {0, 1, 0});
    f.addWord("人人行銀", {0, 0, 2, 0});
    f.words.rules.ruleData = {0x02, 0x01, 0x01, 0x05, 0x18, 0x00, 0x01, 0xFF, 0x00, 0x00};
    f.words.rules.ruleTable = {{0, 0, 2, 0}, {6, 0, 1, 0}, {7, 0, 1, 0}};
    f.words.rules.ruleArea = {7, 0x01, 0x34, 0x12, 0x21, 0x33, 0x05, 0x18, 0x00, 9, 0x00, 0x18, 0x00};
    return f;
}

// Every look-up over whatever was loaded.
void exercise(S2P::WNDbase4s2p& base) {
    S2P::vocaIndexInfo out[S2P::kMaxVocaAnswers];
    const std::uint16_t chars[] = {b5char("行"), b5char("銀"), b5char("人"), 0x40A4, 0xFEF9, 0x4040};
    for (std::uint16_t c : chars) base.getChrIndices(out, c);
    const std::string words[] = {b5("行人"), b5("人行"), b5("銀行人"), b5("人人行銀")};
    for (const std::string& w : words) base.getVocIndices(out, w.data(), static_cast<short>(w.size() / 2));
    // Starts one below the first character and ends one past the last, so both bounds are tried.
    for (int i = -1; i <= base.charCount(); ++i) {
        short codes[13];
        base.getBlockPhon(static_cast<short>(i), codes);
    }
    S2P::ruleInfo info[8];
    std::uint8_t rules[2048];
    S2P::sparseToneElem tones[15];
    // The undamaged rule area has 13 bytes, so offsets 13 to 15 start behind it, and any offset
    // above 0 makes the 13-byte request below run over its end.
    for (long offset = 0; offset < 16; ++offset) {
        const short n = base.getCamnVirtual(info, 8, offset);
        for (short k = 0; k < n; ++k) {
            base.getApplyRule(rules, info[k].clusterOffset, static_cast<short>(info[k].clusterSize), 3);
            base.getToneModifiers(tones, info[k].clusterOffset, static_cast<short>(info[k].flags >> 4));
        }
        base.getApplyRule(rules, offset, 13, 3);
    }
    // Four items in six bytes: short references to rules 0, 1 and 2, then the long form 0xFF with
    // its number, 2, in the third byte.
    const std::uint8_t refs[] = {0x01, 0x03, 0x05, 0xFF, 0x00, 0x02};
    std::size_t end = 0;
    base.expand(rules, sizeof rules, refs, sizeof refs, 4, 3, end);
}

}  // namespace

TEST(S2PLoaderFuzzTest, DamagedTablesNeverReadOutsideTheImage) {
    ZeltoTest::TempDir dir;
    const S2PPaths p = fixture().write(dir.path());
    const std::string S2PPaths::*files[] = {&S2PPaths::b2p, &S2PPaths::camn, &S2PPaths::env, &S2PPaths::s2p};
    std::mt19937 rng(20261219);
    testing::internal::CaptureStdout();
    int loaded = 0;
    for (const std::string S2PPaths::*file : files) {
        const std::string original = ZeltoTest::readFile(p.*file);
        for (int m = 0; m < kMutationsPerFile; ++m) {
            ASSERT_TRUE(ZeltoTest::writeFile(p.*file, ZeltoTest::mutateTable(original, rng)));
            S2P::WNDbase4s2p base;
            if (loadInto(base, p, 64) == 0) {
                ++loaded;
                exercise(base);
            } else {
                EXPECT_FALSE(base.loaded());
            }
        }
        // Puts the table back so that the next round has only one damaged file.
        ASSERT_TRUE(ZeltoTest::writeFile(p.*file, original));
    }
    testing::internal::GetCapturedStdout();
    // If every damaged set were refused, exercise would never have run.
    EXPECT_GT(loaded, 0);
}

TEST(S2PLoaderFuzzTest, DamagedUserWordFilesKeepTheStoreSound) {
    ZeltoTest::TempDir dir;
    S2P::WNDbase4s2p base;
    ASSERT_EQ(loadInto(base, fixture().write(dir.path()), 40), 0);
    const std::string original = b5("行人 ㄒㄧㄥˊㄖㄣˊ\n%行 ㄏㄤˊ\n-人 ㄖㄣˊ\n銀行人 ㄧㄣˊㄏㄤˊㄖㄣˊ\n人 ㄖㄣˋ\n");
    std::mt19937 rng(7);
    for (int m = 0; m < 400; ++m) {
        ASSERT_TRUE(ZeltoTest::writeFile(dir.file("USER.DIC"), ZeltoTest::mutateTable(original, rng)));
        EXPECT_EQ(base.loadCustomBase(dir.file("USER.DIC")), 1);
        // One store takes all 400 files in turn, so this must also hold after earlier damaged
        // loads.
        EXPECT_LE(2 * base.custWordCount(), base.custFreeTop());
        exercise(base);
    }
}
