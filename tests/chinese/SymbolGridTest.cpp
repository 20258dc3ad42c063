// The symbol grid: reading "Zt9symbol.tbl", the user's copy and its seed, the recently used
// symbols, and inserting or replacing symbols in the sentence.
#include "ChineseFixture.h"
#include "GridTestSupport.h"
#include "PredictorDouble.h"

#include "chinese/SymbolCandidateData2D.h"
#include "chinese/SymbolTableFile.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "support/TextMutation.h"
#include "util/AVFolder.h"
#include "util/RegistryStorage.h"
#include "util/ScopedEnv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <utf8.h>
#include <sstream>

using namespace ChineseTest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows readText(const std::string& text) {
    std::istringstream in(text);
    return SymbolTableFile::read(in);
}

// Element 0 of an expected row is its heading, the items follow. The name becomes the test's
// suffix, so it must be unique and fit a C++ identifier.
struct FileCase {
    const char* name;
    std::string text;
    Rows rows;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SymbolFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SymbolFile, ReadsItsRows) { EXPECT_EQ(readText(GetParam().text), GetParam().rows); }

// An item is complete at the blank after it. In "標點\t， 。 \r\n" the "\r" follows the last blank and
// is dropped, as "yz" is in "a\tx yz". Without a tab the whole line is the heading and is split as
// well: "a b " gives "a b ", "a", "b". A line holding just "\r\n" therefore keeps "\r" as its
// heading.
INSTANTIATE_TEST_SUITE_P(
    Texts, SymbolFile,
    ::testing::Values(
        FileCase{"TwoLinesAsTheEditorWritesThem", "標點\t， 。 \r\n括號\t（ ） ", {{"標點", "，", "。"}, {"括號", "（", "）"}}},
        FileCase{"AFinalLineBreakGivesAnEmptyLastRow", "標點\t， \r\n", {{"標點", "，"}, {""}}},
        FileCase{"AnEmptyFileGivesOneEmptyRow", "", {{""}}},
        FileCase{"ALineWithoutATabNamesItselfWithItsWords", "a b ", {{"a b ", "a", "b"}}},
        FileCase{"EmptyItemsAreSkipped", "a\t  x  y ", {{"a", "x", "y"}}},
        FileCase{"TheTextAfterTheLastBlankIsNoItem", "a\tx yz", {{"a", "x"}}},
        FileCase{"AnEmptyLineInBetweenIsARow", "a\tx \r\n\r\nb\ty ", {{"a", "x"}, {"\r"}, {"b", "y"}}},
        FileCase{"ALineThatIsNotUtf8IsLeftOut", "a\tx \r\n\xFF\xFE\ty \r\nb\tz ", {{"a", "x"}, {"b", "z"}}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(SymbolFileFuzz, DamagedFilesNeverCrashAndGiveOnlyUtf8) {
    std::mt19937 rng(20261219);
    // These eight bytes are tab, blank, "\r", "\n", the three bytes of the ideographic space and
    // 0xFF, which no UTF-8 text contains: the ones on which splitting and the encoding check
    // depend.
    const ZeltoTest::TextMutation how{std::string("\t \r\n\xE3\x80\x80\xFF", 8), 8, 24, 40};
    const std::string original = "標點\t， 。 、 \r\n括號\t（ ） 「 」 \r\n數學\t＋ － × ";
    for (int i = 0; i < 2000; ++i) {
        const std::string damaged = ZeltoTest::mutateText(original, rng, how);
        for (const std::vector<std::string>& row : readText(damaged)) {
            // Index 0 is the heading and exists even for an empty line, so the item checks start
            // at 1; a heading may be empty or contain blanks.
            ASSERT_FALSE(row.empty());
            for (std::size_t k = 1; k < row.size(); ++k) {
                EXPECT_FALSE(row[k].empty());
                EXPECT_EQ(row[k].find(' '), std::string::npos);
            }
            for (const std::string& s : row) EXPECT_TRUE(utf8::is_valid(s.begin(), s.end()));
        }
    }
}

/// Makes the user-data folder, as the host does at start-up.
struct UserDataFolder {
    UserDataFolder() { AVFolder::getInstance()->ensureUserDataFolderExist(); }
};

// A temporary home with its user-data folder (the host makes it at start-up) and installed
// folder; the source over a registry kept in that home.
class SymbolGrid : public ::testing::Test {
protected:

    std::string userFile() const { return U16ToU8(AVFolder::getInstance()->userDataDir().addSubPath(std::string("Zt9symbol.tbl")).toU16()); }
    std::string seedFile() const { return bundle.file("Contents/Zt9symbol.tbl"); }

    // Declaration order matters: the folders exist before the variables that name them, HOME is
    // set before the user-data folder is made, and source comes after these. Destruction runs
    // backwards, so source goes while both folders still exist.
    ZeltoTest::TempDir home;
    ZeltoTest::TempDir bundle;
    ZeltoTest::ScopedEnv homeEnv{"HOME", home.path()};
    ZeltoTest::ScopedEnv bundleEnv{"ZELTO10_BUNDLE", bundle.file("Contents")};
    UserDataFolder folder;
    SymbolCandidateData2D source{new RegistryStorage};
    PredictorDouble predictor;
    ZELTO::TokenVector& tokens = predictor.tokenVector;
};

TEST_F(SymbolGrid, BeforeAnyReadTheGridIsEmpty) {
    // Neither temporary folder holds a table, and the grid then has no titles at all, unlike an
    // empty text, for which the reader gives one row with an empty heading.
    EXPECT_TRUE(source.getCandidateData(tokens).titles.empty());
    EXPECT_EQ(source.identifier(), "Symbol");
    EXPECT_EQ(source.title(), "符號表");
}

TEST_F(SymbolGrid, AMissingOrEmptyUserCopyComesFromTheSeed) {
    ASSERT_TRUE(ZeltoTest::writeFile(seedFile(), "種子\t！ "));
    // With no user copy yet, this read copies the seed byte for byte and shows its rows.
    EXPECT_EQ(source.getCandidateData(tokens).titles, std::vector<std::string>{"種子"});
    EXPECT_EQ(ZeltoTest::readFile(userFile()), "種子\t！ ");
    // An empty copy counts as missing: the seed's row comes back although the file exists.
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), ""));
    EXPECT_EQ(source.getCandidateData(tokens).cells, Rows{{"！"}});
    // The user's own content wins over the seed, and shows without a reload call because
    // getCandidateData looks at the file again.
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "我的\t★ ☆ "));
    EXPECT_EQ(source.getCandidateData(tokens).cells, (Rows{{"★", "☆"}}));
}

// No seed is written here, so the removed copy can't be restored and source falls back on the rows
// of its previous read.
TEST_F(SymbolGrid, AnUnreadableFileKeepsTheLastRows) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "我的\t★ ☆ "));
    source.getCandidateData(tokens);
    std::remove(userFile().c_str());
    EXPECT_EQ(source.getCandidateData(tokens).titles, std::vector<std::string>{"我的"});
}

TEST_F(SymbolGrid, AFolderInPlaceOfTheFileKeepsTheLastRowsAndIsReportedOnce) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "我的\t★ ☆ "));
    source.getCandidateData(tokens);
    std::remove(userFile().c_str());
    // A folder under the file's name makes the path exist and yet give no text.
    ASSERT_EQ(::mkdir(userFile().c_str(), 0700), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(source.getCandidateData(tokens).titles, std::vector<std::string>{"我的"});
    EXPECT_EQ(source.getCandidateData(tokens).cells, (Rows{{"★", "☆"}}));
    // The capture spans both failed reads and must end before the next one starts, since
    // googletest permits one stderr capture at a time.
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Zt9symbol.tbl"), std::string::npos) << report;
    // The first line break being the last character means one line for two failed reads. An empty
    // report would pass too, both sides then being npos; the search for the file name above rules
    // that out.
    EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line: " << report;

    // Readable again, then unreadable again: reported again.
    ASSERT_EQ(::rmdir(userFile().c_str()), 0);
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "新的\t☆ "));
    EXPECT_EQ(source.getCandidateData(tokens).titles, std::vector<std::string>{"新的"});
    std::remove(userFile().c_str());
    ASSERT_EQ(::mkdir(userFile().c_str(), 0700), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(source.getCandidateData(tokens).titles, std::vector<std::string>{"新的"});
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

// Column 0 is the heading and symbols count from 1. The reader splits at the ASCII blank, so the
// bytes E3 80 80 (U+3000) stay a cell: 1 is "★", 2 the wide space, 3 "☆", and 4 is past the end.
TEST_F(SymbolGrid, SelectedDataSkipsHeadingsOutsideCellsAndTheIdeographicSpace) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "我的\t★ \xE3\x80\x80 ☆ "));
    source.getCandidateData(tokens);
    EXPECT_EQ(source.getSelectedData(0, 1), "★");
    EXPECT_EQ(source.getSelectedData(0, 0), "");
    EXPECT_EQ(source.getSelectedData(0, 2), "");
    EXPECT_EQ(source.getSelectedData(0, 4), "");
    EXPECT_EQ(source.getSelectedData(1, 1), "");
    EXPECT_EQ(source.getSelectedData(-1, 1), "");
}

TEST_F(SymbolGrid, InsertModeInsertsAtTheCaretAndStaysOpen) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "標點\t！ ； "));
    source.getCandidateData(tokens);
    EXPECT_FALSE(source.isCloseAfterSelection());
    source.updateTokenVector(predictor, tokens, 0, 1);  // into an empty sentence too
    source.updateTokenVector(predictor, tokens, 0, 2);
    // The heading column yields an empty string, which must add no token and leave the caret at 2.
    source.updateTokenVector(predictor, tokens, 0, 0);
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"！", "；"}));
    const ZELTO::Token& t = *tokens[0];
    EXPECT_TRUE(t.isFixed && t.isPunctuation && t.isAlphanumeric && t.ignoreZelto8Result());
    EXPECT_EQ(t.keystrokes, " ");
    EXPECT_EQ(t.charStrVec, std::vector<std::string>{" "});
    EXPECT_EQ(tokens.caret, 2);
}

TEST_F(SymbolGrid, ReplaceModeTurnsTheCaretTokenIntoTheSymbol) {
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), "標點\t！ ； "));
    source.getCandidateData(tokens);
    source.m_isReplaceMode = true;
    EXPECT_TRUE(source.isCloseAfterSelection());
    source.updateTokenVector(predictor, tokens, 0, 2);  // nothing to replace
    EXPECT_TRUE(tokens.empty());
    makeSentence(tokens, {"你", "！"}, "[0][1]", 2);
    // Set so that the checks below can tell a kept value from an overwritten one: keystrokes
    // becomes a blank while this stays "!".
    tokens[1]->legalKeystrokes = "!";
    source.updateTokenVector(predictor, tokens, 0, 2);
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"你", "；"}));
    // The blank is appended after the token's earlier entry "c1" instead of taking its place.
    EXPECT_EQ(tokens[1]->charStrVec, (std::vector<std::string>{"c1", " "}));
    EXPECT_EQ(tokens[1]->keystrokes, " ");
    EXPECT_EQ(tokens[1]->legalKeystrokes, "!");
    EXPECT_TRUE(tokens[1]->isPunctuation && tokens[1]->isFixed);
}

TEST_F(SymbolGrid, RecentlyUsedSymbolsKeepEightAndSurviveANewSource) {
    // A symbol already listed keeps its place: after "a", "b", "a" the order is still "b", "a",
    // newest first, so "a" ends up last. The eight distinct symbols fill the list, and "i" then
    // pushes out "a".
    for (const char* s : {"a", "b", "a", "c", "d", "e", "f", "g", "h"}) source.setRegularlyList(s);
    EXPECT_EQ(source.recentlyUsedSymbols(), (std::vector<std::string>{"h", "g", "f", "e", "d", "c", "b", "a"}));
    source.setRegularlyList("i");
    EXPECT_EQ(source.recentlyUsedSymbols(), (std::vector<std::string>{"i", "h", "g", "f", "e", "d", "c", "b"}));
    source.setRegularlyList("");
    // A second storage object sees the list while source is still alive, so saving does not wait
    // for its destruction.
    RegistryStorage registry;
    EXPECT_EQ(U16ToU8(registry.get(L"Software\\Morvantix\\Zelto10", L"RegularlyList")), "i,h,g,f,e,d,c,b");
    SymbolCandidateData2D again(new RegistryStorage);
    EXPECT_EQ(again.recentlyUsedSymbols(), source.recentlyUsedSymbols());
}

TEST_F(SymbolGrid, AStoredListIsReadUpTo50BytesWithoutCuttingACharacter) {
    RegistryStorage registry;
    std::string list;
    for (int i = 0; i < 20; ++i) list += "★,";  // three bytes and a comma an entry
    registry.set(L"Software\\Morvantix\\Zelto10", L"RegularlyList", U8ToU16(list));
    SymbolCandidateData2D read(new RegistryStorage);
    // 12 whole entries, then two bytes of a thirteenth character, which are dropped.
    EXPECT_EQ(read.recentlyUsedSymbols().size(), 12u);
    for (const std::string& s : read.recentlyUsedSymbols()) EXPECT_EQ(s, "★");
}

// Does without the fixture, whose bundle is a temporary folder: here the table is the one
// installed with the running test program, and just the home is temporary.
TEST(InstalledSymbolSeed, ANewUserGetsOneRowPerLineOfTheSeed) {
    const std::string contents = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath());
    const std::string seed = ZeltoTest::readFile(contents + "/Zt9symbol.tbl");
    ASSERT_FALSE(seed.empty()) << "no installed data in " << contents;
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeEnv("HOME", home.path());
    ZeltoTest::ScopedEnv bundleEnv("ZELTO10_BUNDLE", contents);
    UserDataFolder folder;
    SymbolCandidateData2D source(new RegistryStorage);
    PredictorDouble predictor;
    const AVTwoDCandidateData grid = source.getCandidateData(predictor.tokenVector);
    // The count starts at 1 because n breaks separate n + 1 lines: "a\r\nb" has one break and
    // gives two rows. The equality also needs a seed that is UTF-8 throughout, since the reader
    // leaves other lines out.
    std::size_t lines = 1;
    for (std::size_t at = seed.find("\r\n"); at != std::string::npos; at = seed.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(grid.titles.size(), lines);
    EXPECT_EQ(grid.titles.front(), "常用");
    for (const std::vector<std::string>& row : grid.cells) {
        EXPECT_FALSE(row.empty());
        for (const std::string& symbol : row) EXPECT_EQ(symbol.find('\r'), std::string::npos);
    }
}

}  // namespace
