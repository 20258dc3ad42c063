// The symbol table file as the editor loads, saves and restores it, and as the symbol grid reads it back.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chinese/SymbolTableFile.h"
#include "host/SymbolController.h"
#include "support/TestSupport.h"

namespace {

// Three categories of three, two and one symbols. A row keeps its name under "category" and its
// symbols under two-digit keys counted from "01", and the key decides the place of a symbol on the
// line.
std::vector<SymbolRow> sampleRows() {
    return {{{"category", "常用"}, {"01", "，"}, {"02", "。"}, {"03", "！"}},
            {{"category", "括號"}, {"01", "（"}, {"02", "）"}},
            {{"category", "單位"}, {"01", "℃"}}};
}

// Each test gets a fresh folder in which neither the user's file nor the installed default exists
// until the test writes it.
class SymbolControllerTest : public testing::Test {
protected:
    ZeltoTest::TempDir dir;
    std::string userFile = dir.file("Zt9symbol.tbl");
    std::string defaultFile = dir.file("installed/Zt9symbol.tbl");
    // Members are built in declaration order, so the folder and both paths have to stand above the
    // store that takes them.
    SymbolController store{userFile, defaultFile};
};

TEST_F(SymbolControllerTest, SavedRowsLoadBackTheSame) {
    ASSERT_TRUE(store.saveSymbols(sampleRows()));
    // The exact bytes matter: a tab after the name, a blank after each symbol including the last,
    // and CR LF between rows but not after the final one.
    EXPECT_EQ(ZeltoTest::readFile(userFile), "常用\t， 。 ！ \r\n括號\t（ ） \r\n單位\t℃ ");
    EXPECT_EQ(store.loadSymbols(), sampleRows());
}

// The name becomes part of the test's own name, so it has to be unique and made of letters and
// digits.
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<SymbolRow> rows;
};

class SymbolParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(SymbolParseTest, Rows) {
    EXPECT_EQ(SymbolController::parse(GetParam().text), GetParam().rows);
}

// The first word of a line is the category and the following words take keys from "01", so "My
// Symbols" loads as category "My" with "Symbols" as its first symbol. A bare LF ends a line as CR
// LF does, lines with nothing but blanks give no row, and one invalid UTF-8 sequence rejects the
// whole text, including the good line before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, SymbolParseTest,
    testing::Values(
        ParseCase{"FinalLineBreak", "甲\tａ ｂ \r\n", {{{"category", "甲"}, {"01", "ａ"}, {"02", "ｂ"}}}},
        ParseCase{"BlankLines", "\r\n甲\tａ \n\n \t \r\r乙\tｂ \r\n\r\n",
                  {{{"category", "甲"}, {"01", "ａ"}}, {{"category", "乙"}, {"01", "ｂ"}}}},
        ParseCase{"NameWithASpace", "My Symbols\tａ ", {{{"category", "My"}, {"01", "Symbols"}, {"02", "ａ"}}}},
        ParseCase{"IdeographicSpaceSeparates", "甲\tａ\xE3\x80\x80ｂ", {{{"category", "甲"}, {"01", "ａ"}, {"02", "ｂ"}}}},
        ParseCase{"NameOnly", "甲\t", {{{"category", "甲"}}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"NotUtf8", "甲\tａ \r\n\xFF\xFE\tｂ ", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The second row's " ｂ  ｄ " comes out as two symbols with one blank after each, and its blank cell
// "02" adds nothing.
TEST(SymbolFormatTest, EmptyAndBlankCellsAreSkippedWithoutDoubleSpaces) {
    const std::vector<SymbolRow> rows = {
        {{"category", "甲"}, {"01", "ａ"}, {"02", ""}, {"03", "ｃ"}},
        {{"category", "乙"}, {"02", "  "}, {"01", " ｂ  ｄ "}},
    };
    const std::string text = SymbolController::format(rows);
    EXPECT_EQ(text, "甲\tａ ｃ \r\n乙\tｂ ｄ ");
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_EQ(text.find("\t "), std::string::npos);
}

// Compared as text, a plain "100" would land between "10" and "11". The expected line runs from 1
// to 101 in number order, so the keys from 100 up must still come after the one for 99.
TEST(SymbolFormatTest, CellsPastTheNinetyNinthKeepTheirPlace) {
    SymbolRow row{{"category", "多"}};
    for (std::size_t i = 1; i <= 101; ++i) row[symbolCellKey(i)] = std::to_string(i);
    std::string expected = "多\t";
    for (std::size_t i = 1; i <= 101; ++i) expected += std::to_string(i) + " ";
    EXPECT_EQ(SymbolController::format({row}), expected);
    EXPECT_EQ(symbolCellKey(1), "01");
    EXPECT_EQ(symbolCellKey(48), "48");
}

// CR and LF each turn into one blank, hence the two blanks in the result. Left in place, the break
// would cut the category into two lines of the file.
TEST(SymbolFormatTest, ALineBreakInANameStaysOnItsLine) {
    EXPECT_EQ(SymbolController::format({{{"category", "甲\r\n乙"}, {"01", "ａ"}}}), "甲  乙\tａ ");
}

// A line break typed inside a cell separates symbols as a blank does: the grid still reads one
// category a line.
TEST_F(SymbolControllerTest, ALineBreakInACellSplitsItsSymbols) {
    // "X\nY" yields two symbols, the lone "\r" yields none, and "】\r" keeps only its symbol.
    const std::vector<SymbolRow> rows = {{{"category", "標點"}, {"01", "X\nY"}, {"02", "、"}},
                                         {{"category", "括號"}, {"01", "（\r\n）"}, {"02", "\r"}, {"03", "】\r"}}};
    ASSERT_TRUE(store.saveSymbols(rows));
    EXPECT_EQ(ZeltoTest::readFile(userFile), "標點\tX Y 、 \r\n括號\t（ ） 】 ");
    std::istringstream in(ZeltoTest::readFile(userFile));
    EXPECT_EQ(SymbolTableFile::read(in),
              (std::vector<std::vector<std::string>>{{"標點", "X", "Y", "、"}, {"括號", "（", "）", "】"}}));
}

// An empty list is refused with false, so it cannot wipe the categories already saved.
TEST_F(SymbolControllerTest, SavingNothingLeavesTheFile) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile, "甲\tａ "));
    EXPECT_FALSE(store.saveSymbols({}));
    EXPECT_EQ(ZeltoTest::readFile(userFile), "甲\tａ ");
}

TEST_F(SymbolControllerTest, AMissingFileWithoutADefaultLoadsNoRows) {
    EXPECT_TRUE(store.loadSymbols().empty());
}

// With no copy of their own the user edits the installed categories, as the grid shows them, so the
// first save keeps them.
TEST_F(SymbolControllerTest, WithoutAUserCopyTheInstalledCategoriesAreLoadedAndKept) {
    // The seed has the form a save produces, without a final line break, so after one row is added
    // the new file must be the seed, CR LF and that row.
    const std::string seed = "常用\t， 。 \r\n括號\t（ ） ";
    ASSERT_TRUE(ZeltoTest::writeFile(defaultFile, seed));
    // A zero-length user file counts as no copy: both passes must load the installed rows. The
    // second pass also has to empty the file that the first one saved.
    for (const bool emptyCopy : {false, true}) {
        if (emptyCopy) ASSERT_TRUE(ZeltoTest::writeFile(userFile, ""));
        else std::remove(userFile.c_str());
        std::vector<SymbolRow> rows = store.loadSymbols();
        ASSERT_EQ(rows.size(), 2u) << (emptyCopy ? "empty copy" : "no copy");
        EXPECT_EQ(rows[1], (SymbolRow{{"category", "括號"}, {"01", "（"}, {"02", "）"}}));
        rows.push_back({{"category", "新"}, {"01", "★"}});
        ASSERT_TRUE(store.saveSymbols(rows));
        EXPECT_EQ(ZeltoTest::readFile(userFile), seed + "\r\n新\t★ ");
    }
    EXPECT_EQ(ZeltoTest::readFile(defaultFile), seed) << "the installed file is never written";
}

TEST_F(SymbolControllerTest, RestoreCopiesTheDefaultByteForByte) {
    const std::string seed = "常用\t， 。 \r\n括號\t（ ） ";
    ASSERT_TRUE(ZeltoTest::writeFile(defaultFile, seed));
    ASSERT_TRUE(ZeltoTest::writeFile(userFile, "mine\tx "));
    EXPECT_TRUE(store.restore());
    EXPECT_EQ(ZeltoTest::readFile(userFile), seed);
}

// A failed restore must leave the user's own file as it was, not emptied or removed.
TEST_F(SymbolControllerTest, RestoreWithoutADefaultChangesNothing) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile, "mine\tx "));
    EXPECT_FALSE(store.restore());
    EXPECT_EQ(ZeltoTest::readFile(userFile), "mine\tx ");
}

TEST_F(SymbolControllerTest, TheGridReadsASavedFileWithTheSameCategoriesAndSymbols) {
    std::vector<SymbolRow> rows = sampleRows();
    // Keys give order, not columns. The emptied "02" drops out, so "！" moves up behind "，", and
    // "05" follows "02" directly although "03" and "04" were never set.
    rows[0]["02"] = "";
    rows[1]["05"] = "】";
    ASSERT_TRUE(store.saveSymbols(rows));
    std::istringstream in(ZeltoTest::readFile(userFile));
    const std::vector<std::vector<std::string>> grid = SymbolTableFile::read(in);
    EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"常用", "，", "！"}, {"括號", "（", "）", "】"}, {"單位", "℃"}}));
}

}  // namespace
