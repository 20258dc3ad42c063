// The annotation service and the output filters over the fixture engine; the conversion tables.
#include "EngineFixture.h"

#include "filters/ConversionTables.h"
#include "filters/OVOFMappingCode.h"
#include "filters/OVOFName.h"
#include "filters/OVOutputFilters.h"
#include "filters/ZTVOC.h"
#include "filters/Ztvc32Bridge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

using namespace FiltersTest;

namespace {

// Exercises the way from UTF-8 text to readings, Braille and converted characters, as the output
// filters offer it. The filters that annotate get their readings through OVOFMappingCode, which
// installs the shared engine on first need, and they merge those readings back into the text
// character by character. The Chinese conversion filters work from two sorted tables, which are
// checked on their own without the engine. The last test runs in a child process, because it
// concerns what still works while the program exits.
class OutputFilterTest : public EngineTest {};

// Packs the UTF-8 bytes of one character, first byte highest, as the keys of vxTC2SCTable are: 漢
// is E6 BC A2 and gives 0xE6BCA2. More than four bytes would push the first ones out.
std::uint32_t packed(const std::string& utf8) {
    std::uint32_t v = 0;
    for (unsigned char c : utf8) v = v << 8 | c;
    return v;
}

}  // namespace

TEST_F(OutputFilterTest, AnnotationServiceAndMerging) {
    OVOFMappingCode* m = OVOFMappingCode::getInstance();
    // Has to come before any other conversion: the count of 0 checked next holds just as long as
    // no text has needed the engine.
    EXPECT_EQ(m->ConvertToBpmfCode("", true), "");
    EXPECT_EQ(ZTVOC_installCount(), 0);  // the engine is not even made
    EXPECT_EQ(m->ConvertToBpmfCode("中文", true), "ㄓㄨㄥ ㄨㄣˊ ");
    EXPECT_EQ(ZTVOC_installCount(), 1);
    // One character without a Big5 form empties the whole reading; 中 is not read on its own.
    EXPECT_EQ(m->ConvertToBpmfCode("中😀", true), "");
    EXPECT_EQ(m->ConvertToBrailleCode("中文", true), "a&=1");

    EXPECT_EQ(OVOFMappingCode::MargeU8String("ab", ""), "a b ");
    // Items are dealt out in order, one to a character. When they run out, the remaining
    // characters are followed by a bare blank; when there are too many, as in the next check, the
    // last character takes the rest.
    EXPECT_EQ(OVOFMappingCode::MargeU8String("中文", "ㄓㄨㄥ "), "中ㄓㄨㄥ 文 ");
    EXPECT_EQ(OVOFMappingCode::MargeU8String("中", "ㄓㄨㄥ ㄨㄣˊ "), "中ㄓㄨㄥ ㄨㄣˊ ");
    // A byte that is not valid UTF-8 passes through as a character of its own. The literal is
    // split because the b would otherwise be taken as another digit of the hex escape.
    EXPECT_EQ(OVOFMappingCode::MargeU8String("a\xFF" "b", ""), "a \xFF b ");
    EXPECT_EQ(OVOFMappingCode::ReplaceAllBPMFTone(L"ㄨㄣˊㄩˇ"), L"ㄨㄣㄩ");
    EXPECT_EQ(OVOFMappingCode::ReplaceAllNumberTone(L"zhong1wen2"), L"zhongwen");
}

TEST_F(OutputFilterTest, LongTextsAreReadWhole) {
    for (int chars : {511, 1500}) {
        std::string text;
        for (int i = 0; i < chars; ++i) text += "文";
        text += "中";  // 1,023 and 3,001 Big5 bytes with the last character
        const std::string reading = OVOFMappingCode::getInstance()->ConvertToBpmfCode(text.c_str(), true);
        // With ㄨㄣˊ and its blank at 9 bytes and ㄓㄨㄥ at 10, 511 characters and the last one make
        // 511 × 9 + 10 = 4609. The closing 中 differs from the filler so that the end of the text
        // can be recognised in the reading.
        EXPECT_EQ(reading.size(), chars * std::string("ㄨㄣˊ ").size() + std::string("ㄓㄨㄥ ").size()) << chars;
        EXPECT_EQ(reading.substr(reading.size() - std::string("ㄓㄨㄥ ").size()), "ㄓㄨㄥ ") << chars;
    }
}

TEST_F(OutputFilterTest, EveryFilterAndItsNames) {
    std::vector<std::unique_ptr<OVOutputFilter>> filters;
    // The list hands over raw pointers that the caller has to delete, hence the wrapping at once.
    for (OVOutputFilter* f : createOutputFilters()) filters.emplace_back(f);
    std::vector<std::string> ids;
    for (const auto& f : filters) ids.push_back(f->identifier());
    EXPECT_EQ(ids, (std::vector<std::string>{"OVOFConvTC2SC", "OVOFBpmfCode", "OVOFBrailleCode", "OVOFTC2SCBpmfCode",
                                             "OVOFTCBpmfCode"}));
    // createOutputFilters does not include this converter, as the identifiers above show, so it is
    // added by hand to share the checks for empty text and module type.
    filters.emplace_back(new OVOFConvSC2TC());
    for (const auto& f : filters) {
        EXPECT_EQ(f->process(""), "") << f->identifier();
        EXPECT_EQ(f->moduleType(), "OVOutputFilter");
    }
    OVOFConvTC2SC tc2sc;
    EXPECT_EQ(tc2sc.process("abc中"), "abc中");
    EXPECT_EQ(tc2sc.process("羅𪘯"), "罗𪚐");
    // Conversion goes on past a byte that is no valid UTF-8: the byte is copied and 語 behind it is
    // still converted.
    EXPECT_EQ(tc2sc.process("漢\xFF語"), "汉\xFF语");
    OVOFConvSC2TC sc2tc;
    EXPECT_EQ(sc2tc.process("万与"), "萬與");
    EXPECT_EQ(sc2tc.process("à·"), "ａ‧");
    EXPECT_EQ(sc2tc.process("为"), "為");  // its Traditional form 爲 is not in Big5; its Taiwan form is
    EXPECT_EQ(sc2tc.process("Ё丶"), "□□");  // no Traditional-repertoire counterpart

    OVOFBpmfCode bpmf;
    EXPECT_EQ(bpmf.process("中文"), "ㄓㄨㄥ ㄨㄣˊ ");
    EXPECT_EQ(bpmf.process("，"), "，");  // a blank reading gives the text back
    OVOFTCBpmfCode tc;
    EXPECT_EQ(tc.process("中文"), "中ㄓㄨㄥ 文ㄨㄣˊ ");
    OVOFTC2SCBpmfCode simplified;
    // 汉 and 语 have no Big5 form, so their readings cannot come from the converted text. They
    // belong to the Traditional characters and are paired with the Simplified ones.
    EXPECT_EQ(simplified.process("漢語"), "汉ㄏㄢˋ 语ㄩˇ ");
    OVOFBrailleCode braille;
    EXPECT_EQ(braille.process("中文"), "a&=1");
    // A test for "starts with": whatever K adds, the Braille of 央 has to come out unchanged in
    // front of it.
    EXPECT_EQ(braille.process("央K").rfind(braille.process("央"), 0), 0u);  // 央's trail byte and K are no "…"

    // The case of the locale name does not matter. Without an argument the Traditional Chinese
    // name is given, while an empty string gets the English one.
    EXPECT_EQ(tc2sc.localizedName("ZH_tw"), "繁體中文轉簡體");
    EXPECT_EQ(tc2sc.localizedName("zh_CN"), "繁体中文转简体");
    EXPECT_EQ(tc2sc.localizedName("en"), "Traditional Chinese to Simplified Chinese");
    EXPECT_EQ(tc.localizedName(""), "SC2TCBpmf Code");
    EXPECT_EQ(braille.localizedName(), "點字碼");
}

struct MergeCase {
    const char* name;
    std::string text;
    std::string annotated;  // by OVOFTCBpmfCode
};

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(OutputFilterTest, MergingPairsEveryCharacterWithItsOwnItems) {
    // In 100元 no digit has an item of its own: the run is written whole, then the two items of 一百.
    // In 中 文 the three blanks are the end of 中's item, the typed blank, and the separator after
    // it.
    const MergeCase cases[] = {
        {"a number takes the reading of the numerals it became", "100元", "100ㄧˋ ㄅㄞˇ 元ㄩㄢˊ "},
        {"a dropped blank has no item", "中 文", "中ㄓㄨㄥ   文ㄨㄣˊ "},
        {"of a doubled mark one is dropped", "中,,文", "中ㄓㄨㄥ , , 文ㄨㄣˊ "},
        {"letters", "中ab", "中ㄓㄨㄥ a b "},
        {"a line feed's item stays with it", "中\n文", "中ㄓㄨㄥ \n 文ㄨㄣˊ "},
        {"over sentences, rewrites that stop and analysis windows", repeated("中文100元，", 20),
         repeated("中ㄓㄨㄥ 文ㄨㄣˊ 100ㄧˋ ㄅㄞˇ 元ㄩㄢˊ ， ", 20)},
        {"a character Big5 lacks leaves every character without items", "中😀", "中 😀 "},
    };
    OVOFTCBpmfCode tc;
    for (const MergeCase& c : cases) EXPECT_EQ(tc.process(c.text), c.annotated) << c.name;
    OVOFTC2SCBpmfCode simplified;
    EXPECT_EQ(simplified.process("漢語100元"), "汉ㄏㄢˋ 语ㄩˇ 100ㄧˋ ㄅㄞˇ 元ㄩㄢˊ ");
}

TEST(ConversionTablesTest, SortedUniqueOneCharacterRowsWithTheNamedOnes) {
    // Strictly ascending keys also rule out duplicates, so a character cannot have two rows with
    // different answers.
    for (std::size_t i = 1; i < vxTC2SCTableRows; ++i) ASSERT_LT(vxTC2SCTable[i - 1][0], vxTC2SCTable[i][0]);
    for (std::size_t i = 1; i < vxSC2TCTableRows; ++i) ASSERT_LT(vxSC2TCTable[i - 1][0], vxSC2TCTable[i][0]);
    // Compares the length announced by the lead byte with the bytes actually present. For 0xE6BCA2
    // the lead E6 announces three and the value fills three; a row holding two characters, or part
    // of one, would fail.
    auto oneCharacter = [](std::uint32_t v) {
        const unsigned lead = v > 0xFFFFFF ? v >> 24 : v > 0xFFFF ? v >> 16 : v > 0xFF ? v >> 8 : v;
        const int expected = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int bytes = v > 0xFFFFFF ? 4 : v > 0xFFFF ? 3 : v > 0xFF ? 2 : 1;
        return expected == bytes;
    };
    for (std::size_t i = 0; i < vxTC2SCTableRows; ++i) {
        ASSERT_TRUE(oneCharacter(vxTC2SCTable[i][0]) && oneCharacter(vxTC2SCTable[i][1])) << i;
    }
    struct Row {
        const char *from, *to;
    } tc[] = {{"∕", "／"}, {"∣", "｜"}, {"∥", "‖"}, {"≦", "≤"}, {"≧", "≥"}, {"𪘯", "𪚐"}, {"羅", "罗"}, {"羆", "罴"},
              {"羈", "羁"}, {"羋", "芈"}, {"漢", "汉"}, {"語", "语"}};
    for (const Row& r : tc) EXPECT_EQ(VXUCS2TradToSimpChinese(packed(r.from)), packed(r.to)) << r.from;
    // 0 means that there is no row, and it is the caller's task to keep the character. It cannot
    // be confused with a result, as the rows hold packed characters.
    EXPECT_EQ(VXUCS2TradToSimpChinese(packed("中")), 0u);
    // This direction is keyed by 16-bit code units and not by packed UTF-8, so the two tables
    // cannot be searched with the same value.
    struct Wide {
        char16_t from, to;
    } sc[] = {{u'万', u'萬'}, {u'与', u'與'}, {u'罗', u'羅'}, {u'见', u'見'}, {u'à', u'ａ'}, {u'á', u'ａ'}, {u'¤', u'◎'}, {u'·', u'‧'}};
    for (const Wide& w : sc) EXPECT_EQ(VXUCS2SimpToTradChinese(w.from), w.to) << static_cast<int>(w.from);
    EXPECT_EQ(VXHCFind(u'万', vxSC2TCTable, vxSC2TCTableRows), u'萬');
    EXPECT_EQ(VXHCFindInt(1, vxTC2SCTable, vxTC2SCTableRows), 0u);
}

namespace {

// Set by the exit test's child before the engine's first use, so that this handler runs after
// the engine's function-local state would have been destroyed and before the bridge's static is.
// Big5 in and out, so that nothing but the engine is asked.
const char kBig5Text[] = "\xA4\xA4\xA4\xE5";  // 中文
// Plain arrays have no destructor, so the exit handler can still read them after objects with
// static lifetime have begun to go.
char g_exitFolder[4096];
char g_readingBeforeExit[256];

// Repeats the conversion made before exit and reports on stderr, the stream EXPECT_EXIT matches.
// It also removes the folder, and the error_code form keeps a failed removal from throwing inside
// an exit handler.
void readAtExit() {
    char reading[256] = {};
    ZTVOC_text2ph(kBig5Text, reading);
    std::fprintf(stderr, "at exit: %s\n", std::strcmp(reading, g_readingBeforeExit) == 0 ? "same" : "differs");
    std::error_code ignored;
    std::filesystem::remove_all(g_exitFolder, ignored);
}

}  // namespace

// The host never releases the engine: statics end it at exit, in whatever order they were made,
// and the engine's state has to outlive every one of them.
TEST(OutputFilterExitDeathTest, TheEngineOutlivesTheStaticsThatReleaseIt) {
    // The threadsafe style starts the test program anew for the child. A mere fork would inherit
    // an engine that earlier tests had already used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes 3, 4 and 5 tell which preparation failed, and _Exit skips the handlers, so none
    // of them can print the expected line. The folder lies beside the temporary one, whose object
    // is gone by the end of its statement, and is left for the handler to remove.
    EXPECT_EXIT(
        {
            // A fresh process: nothing has touched the engine yet.
            std::atexit(readAtExit);
            const std::string folder = ZeltoTest::TempDir().path() + "-exit";
            std::snprintf(g_exitFolder, sizeof g_exitFolder, "%s", folder.c_str());
            engineTables().write(folder + "/Contents/Phtab");
            ::setenv("ZELTO10_BUNDLE", (folder + "/Contents").c_str(), 1);
            ZTVOC_setUserDic((folder + "/USER.DIC").c_str(), false);
            if (OVOFMappingCode::getInstance()->ConvertToBpmfCode("中文", true) != "ㄓㄨㄥ ㄨㄣˊ ") std::_Exit(3);
            if (ZTVOC_installCount() != 1) std::_Exit(4);
            if (ZTVOC_text2ph(kBig5Text, g_readingBeforeExit) <= 0) std::_Exit(5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "at exit: same\n$");
}
