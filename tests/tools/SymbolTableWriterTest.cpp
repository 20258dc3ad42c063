// The seed "Zt9symbol.tbl": its format rules, its first line, the Big5 symbol area it covers, and
// sameness of bytes; checked on what the writer makes and on the installed file.
#include "DatabaseRows.h"
#include "common/InstalledFiles.h"
#include "common/KeyboardLayouts.h"
#include "common/Punctuation.h"
#include "common/SymbolTableWriter.h"

#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <filesystem>
#include <map>

using namespace DataBuild;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Empty pieces are kept, so n separators give n + 1 pieces: "a  b" split at a space gives "a", ""
// and "b". checkFormat relies on this to notice doubled spaces and blank lines.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    std::string::size_type from = 0;
    for (std::string::size_type at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// Checks every rule of the format and gives the lines back.
Lines checkFormat(const std::string& text) {
    // This helper returns a value, and gtest allows ASSERT macros only in functions that return
    // void, so every check here is an EXPECT and the scan goes on after a failure.
    Lines lines;
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << "no byte-order mark";
    EXPECT_TRUE(utf8::is_valid(text.begin(), text.end()));
    EXPECT_NE(text.back(), '\n') << "no line break after the last line";
    for (const std::string& line : splitAt(text, "\r\n")) {
        // The split has used up the CR LF pairs, so a CR or LF still in the line is a stray one.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        const std::string::size_type tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        EXPECT_EQ(line.find('\t', tab + 1), std::string::npos) << line;
        EXPECT_EQ(line.back(), ' ') << line;
        // Element 0 of a row is the text before the tab, and the symbols start at index 1. The
        // loops over a row in checkContent depend on this.
        std::vector<std::string> row{line.substr(0, tab)};
        // The length leaves out the tab and the closing space. For "ab", a tab and "x y " the size
        // is 7 and the tab is at 2, so 3 characters remain: "x y". Without this the closing space
        // would give an empty last symbol.
        for (const std::string& symbol : splitAt(line.substr(tab + 1, line.size() - tab - 2), " ")) {
            EXPECT_FALSE(symbol.empty()) << line;
            row.push_back(symbol);
        }
        lines.push_back(row);
    }
    return lines;
}

// Every character iconv decodes in Big5 A140-A3BF but U+3000.
std::vector<std::string> symbolArea() {
    std::vector<std::string> area;
    for (unsigned code = 0xA140; code <= 0xA3BF; ++code) {
        const unsigned trail = code & 0xFF;
        // A Big5 trail byte lies in 40-7E or A1-FE, which makes 63 + 94 = 157 codes for each lead
        // byte. The other values of the counter are not characters.
        if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE))) continue;
        const std::string u8 = B5ToU8(std::string{static_cast<char>(code >> 8), static_cast<char>(trail)});
        // An empty result means that the code did not decode. The bytes E3 80 80 are U+3000, the
        // ideographic space.
        if (!u8.empty() && u8 != "\xE3\x80\x80") area.push_back(u8);
    }
    return area;
}

void checkContent(const Lines& lines) {
    ASSERT_GE(lines.size(), 2u);
    // Line 1: first what the standard table's punctuation keys type, in key order.
    std::vector<std::string> keys;
    for (const PunctuationKey& p : punctuationKeys()) {
        if (isSymbolKey(KeyboardKind::Standard, p.key)) continue;
        const std::string s = offeredSymbols(p.key).front();
        // Two keys may type the same symbol. It counts once, at the place of the first key.
        if (std::find(keys.begin(), keys.end(), s) == keys.end()) keys.push_back(s);
    }
    // Element 0 is not a symbol, so the size must be above keys.size() for the range in the next
    // check to stay inside the row.
    ASSERT_GT(lines[0].size(), keys.size());
    EXPECT_EQ(std::vector<std::string>(lines[0].begin() + 1, lines[0].begin() + 1 + keys.size()), keys);
    for (const char* common : {"，", "、", "。", "…", "「", "」", "『", "』", "“", "’"})
        EXPECT_NE(std::find(lines[0].begin() + 1, lines[0].end(), std::string(common)), lines[0].end()) << common;
    std::map<std::string, int> firstLine;
    // The count is raised before it is compared, so a repeated symbol fails at its second place in
    // the line, where the count is 2.
    for (std::size_t k = 1; k < lines[0].size(); ++k) EXPECT_EQ(++firstLine[lines[0][k]], 1) << lines[0][k];

    // After line 1: the symbol area, each character exactly once, in Big5 order within a line.
    std::map<std::string, int> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Only the lines after the first are required to have text before the tab.
        EXPECT_FALSE(lines[i][0].empty());
        for (std::size_t k = 1; k < lines[i].size(); ++k) ++seen[lines[i][k]];
    }
    const std::vector<std::string> area = symbolArea();
    // Lead bytes A1 and A2 give 157 codes each, and A3 up to BF gives 63 + 31 = 94, together 408.
    // Without U+3000 that leaves 407, so the number is reached only if all the others decode.
    EXPECT_EQ(area.size(), 407u);
    // Equal sizes, together with a count of 1 for each area character, also rule out symbols from
    // outside the area. This has to come before the loop, because seen[c] inserts a missing
    // character with count 0 and would change the size.
    EXPECT_EQ(seen.size(), area.size());
    for (const std::string& c : area) EXPECT_EQ(seen[c], 1) << c;
}

TEST(SymbolTableWriter, WritesTheFormatAndTheSymbolArea) {
    ZeltoTest::TempDir dir;
    SymbolTableCounts counts;
    const DataResult r = SymbolTableWriter::write(dir.file("Zt9symbol.tbl"), counts);
    ASSERT_TRUE(r.ok()) << r.message;
    const Lines lines = checkFormat(ZeltoTest::readFile(dir.file("Zt9symbol.tbl")));
    checkContent(lines);
    EXPECT_EQ(counts.categories, lines.size());
    EXPECT_EQ(counts.areaSymbols, 407u);
    EXPECT_EQ(counts.defaultSymbols, lines[0].size() - 1);
}

TEST(SymbolTableWriter, TwoBuildsGiveTheSameBytes) {
    ZeltoTest::TempDir dir;
    SymbolTableCounts counts;
    ASSERT_TRUE(SymbolTableWriter::write(dir.file("a.tbl"), counts).ok());
    ASSERT_TRUE(SymbolTableWriter::write(dir.file("b.tbl"), counts).ok());
    EXPECT_EQ(ZeltoTest::readFile(dir.file("a.tbl")), ZeltoTest::readFile(dir.file("b.tbl")));
}

// The folder "missing" does not exist. The writer is expected to report that and not to create the
// folder.
TEST(SymbolTableWriter, AFolderThatCannotBeWrittenIsAFailure) {
    ZeltoTest::TempDir dir;
    SymbolTableCounts counts;
    const DataResult r = SymbolTableWriter::write(dir.file("missing/Zt9symbol.tbl"), counts);
    EXPECT_EQ(r.status, DataStatus::WriteFailed);
}

// This runs on the data installed in the bundle that is found from the test program's own path, so
// the data target must have been built before.
TEST(InstalledSymbolTable, KeepsTheFormatAndMatchesTheStandardTable) {
    const std::string contents = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath());
    const std::string file = contents + "/" + InstalledFiles::SymbolTable;
    ASSERT_TRUE(std::filesystem::exists(file)) << "no installed data in " << contents << "; build the target zelto-data";
    const Lines lines = checkFormat(ZeltoTest::readFile(file));
    checkContent(lines);
    // Line 1 opens with the standard table's punctuation rows, in key order.
    const std::string imtables = contents + "/" + InstalledFiles::TableFolder + "/" + InstalledFiles::TableDatabase;
    // The expected symbols come from the installed database here, not from offeredSymbols as in
    // checkContent. A symbol file and a table database that disagree on the punctuation keys
    // therefore fail here.
    std::vector<std::string> typed;
    for (const PunctuationKey& p : punctuationKeys()) {
        const auto v = ToolsTest::rows(imtables, "SELECT value FROM bpmf_punctuation WHERE key = ?1",
                                       {"_punctuation_" + std::string(1, p.key)});
        // No row means that the standard table has no punctuation on this key. As in checkContent,
        // a symbol typed by several keys keeps its first place only.
        if (!v.empty() && std::find(typed.begin(), typed.end(), v[0][0]) == typed.end()) typed.push_back(v[0][0]);
    }
    // An empty list would match any first line, so the comparison would prove nothing.
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(std::vector<std::string>(lines[0].begin() + 1, lines[0].begin() + 1 + typed.size()), typed);
}

}  // namespace
