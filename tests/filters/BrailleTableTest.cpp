// The Braille cells against zh-tw.ctb of liblouis-data (Debian), where it is installed.
#include "filters/BrailleReading.h"
#include "filters/PingYin.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Where this file can't be opened, the test below is skipped and does not fail.
const char kTable[] = "/usr/share/liblouis/tables/zh-tw.ctb";

// The dots of the ASCII Braille characters Pho2Brl writes.
const std::map<char, std::string>& dots() {
    // Several characters share one pattern, such as ] and } or @ and `, so cells are compared as
    // dots and not as characters.
    static const std::map<char, std::string> d = {
        {'a', "1"},      {'b', "12"},    {'c', "14"},    {'d', "145"},   {'e', "15"},    {'f', "124"},   {'g', "1245"},
        {'h', "125"},    {'i', "24"},    {'j', "245"},   {'k', "13"},    {'l', "123"},   {'m', "134"},   {'n', "1345"},
        {'o', "135"},    {'p', "1234"},  {'q', "12345"}, {'r', "1235"},  {'s', "234"},   {'t', "2345"},  {'u', "136"},
        {'v', "1236"},   {'w', "2456"},  {'x', "1346"},  {'y', "13456"}, {'z', "1356"},  {'&', "12346"}, {'=', "123456"},
        {'(', "12356"},  {'!', "2346"},  {')', "23456"}, {'*', "16"},    {'<', "126"},   {'%', "146"},   {'?', "1456"},
        {':', "156"},    {'$', "1246"},  {']', "12456"}, {'}', "12456"}, {'\\', "1256"}, {'|', "1256"},  {'[', "246"},
        {'{', "246"},    {'1', "2"},     {'2', "23"},    {'3', "25"},    {'4', "256"},   {'5', "26"},    {'6', "235"},
        {'7', "2356"},   {'8', "236"},   {'9', "35"},    {'0', "356"},   {'/', "34"},    {'+', "346"},   {'#', "3456"},
        {'>', "345"},    {'\'', "3"},    {'-', "36"},    {'@', "4"},     {'`', "4"},     {'^', "45"},    {'~', "45"},
        {'_', "456"},    {'"', "5"},     {'.', "46"},    {';', "56"},    {',', "6"},
    };
    return d;
}

// Joins the dot numbers of the cells with dashes, the form the liblouis table uses: a&" becomes
// 1-12346-5. A character without an entry becomes ?, which can match no cell of that table.
std::string asDots(const std::string& cells) {
    std::string out;
    for (char c : cells) {
        if (!out.empty()) out += "-";
        const auto it = dots().find(c);
        out += it == dots().end() ? "?" : it->second;
    }
    return out;
}

// liblouis's cells without dots 7 and 8.
std::string withoutDots78(const std::string& cells) {
    // A cell made of nothing but dots 7 and 8 comes out empty; the caller drops such cells.
    std::string out;
    for (char c : cells)
        if (c != '7' && c != '8') out += c;
    return out;
}

}  // namespace

// The check runs one way: each syllable cell sequence taken from liblouis must be among ours,
// while cells of ours that liblouis lacks are not reported.
TEST(BrailleTableTest, EveryToneMarkedCharacterOfLiblouisIsTheCellsOfSomeSyllable) {
    std::ifstream in(kTable);
    if (!in) GTEST_SKIP() << kTable << " is not installed (liblouis-data)";
    std::set<std::string> ours;
    // The first tone has no mark here, which is why entries ending in its cell, dot 3, are passed
    // over below.
    const char* const marks[] = {"ˊ", "ˇ", "ˋ", "˙"};
    for (std::size_t r = 0; r < S2P::kPingYinRows; ++r)
        for (const char* mark : marks)
            ours.insert(asDots(S2P::Pho2Brl(S2P::PingYin[r].zhuyin + U8ToB5(mark))));
    std::size_t checked = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string opcode, character, cells;
        // Keeps lines of the form: letter, \x and a hexadecimal code point, cells. Comments, other
        // opcodes and letters written directly fall out here, before stoul could throw on them.
        if (!(fields >> opcode >> character >> cells) || opcode != "letter" || character.rfind("\\x", 0) != 0) continue;
        const unsigned long cp = std::stoul(character.substr(2), nullptr, 16);
        // Only the basic block of CJK Unified Ideographs is compared.
        if (cp < 0x4E00 || cp > 0x9FFF) continue;
        std::string normalized;
        std::istringstream parts(cells);
        for (std::string cell; std::getline(parts, cell, '-');) {
            const std::string kept = withoutDots78(cell);
            if (kept.empty()) continue;
            // The dash goes in only between kept cells, so a dropped cell leaves neither a leading
            // nor a double dash.
            if (!normalized.empty()) normalized += "-";
            normalized += kept;
        }
        // One syllable: a tone cell (dots 2, 4, 5 or 1, the first tone's 3 left out) at the end
        // and none before it.
        std::vector<std::string> cellList;
        std::istringstream split(normalized);
        for (std::string c; std::getline(split, c, '-');) cellList.push_back(c);
        // Dot 1 is left out although it can end a syllable as a tone: it is also the cell of ㄓ. In
        // 1-12346-5 the leading 1 is that initial and must not make the entry look like two
        // syllables.
        auto isTone = [](const std::string& c) { return c == "2" || c == "3" || c == "4" || c == "5"; };
        if (cellList.size() < 2 || cellList.back() == "3") continue;
        if (!isTone(cellList.back()) && cellList.back() != "1") continue;
        bool single = true;
        for (std::size_t k = 0; k + 1 < cellList.size(); ++k) single = single && !isTone(cellList[k]);
        if (!single) continue;
        ++checked;
        EXPECT_TRUE(ours.count(normalized)) << line;
    }
    // Without this the test would pass even if the filters above had let no line through.
    EXPECT_GT(checked, 1000u);
}
