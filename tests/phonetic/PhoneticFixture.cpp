// Small engine tables for the tests.
#include "PhoneticFixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

namespace PhoneticTest {

// Turns readable UTF-8 into Big5 values and phonetic codes, and builds a small set of engine
// tables from them. The FixtureTables constructor fills the models, a test may then change them or
// add words, and write passes them to the table writers, one file for each model. The rule and
// main dictionary writers also receive other models, so a change to one model can make another one
// be refused.
std::string b5(const std::string& utf8) { return U8ToB5(utf8); }

std::uint16_t b5char(const std::string& utf8) { return U8CharToB5Char(utf8); }

// The lead byte is in the low half and has to come first in the text: 0x40A1 becomes the bytes A1
// 40.
std::string utf8Of(std::uint16_t big5) {
    std::string b;
    b.push_back(static_cast<char>(big5 & 0xFF));
    b.push_back(static_cast<char>(big5 >> 8));
    return B5ToU8(b);
}

// Pairs up bytes blindly, so the text must consist of two-byte characters: one ASCII letter would
// shift every pair after it, and an odd last byte is dropped. Writing the limit as i + 1 < size()
// keeps empty text from underflowing.
std::vector<std::uint16_t> b5chars(const std::string& utf8) {
    std::string bytes = U8ToB5(utf8);
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return out;
}

// A '#' and one key are combined directly, without the parser. Other text is converted to Big5 and
// read by str2pcode14, which takes one syllable, so anything after the first is ignored.
std::uint16_t code(const std::string& zhuyinUtf8) {
    if (zhuyinUtf8.size() == 2 && zhuyinUtf8[0] == '#')
        return static_cast<std::uint16_t>(kPcodeSymbolBase | static_cast<unsigned char>(zhuyinUtf8[1]));
    return str2pcode14(U8ToB5(zhuyinUtf8).c_str());
}

// Splits the syllables at white space and does not compare their number with that of the
// characters. Fill in tags or rule data through the returned reference before adding the next
// word, as a growing vector moves its elements.
MainDictionaryWord& addDictionaryWord(MainDictionaryModel& zelto, const std::string& syllables,
                                      const std::string& characters, std::uint8_t scoreA, std::uint8_t scoreB) {
    MainDictionaryWord w;
    std::istringstream in(syllables);
    std::string s;
    while (in >> s) w.codes.push_back(code(s));
    w.chars = b5chars(characters);
    w.scoreA = scoreA;
    w.scoreB = scoreB;
    zelto.words.push_back(w);
    return zelto.words.back();
}

// Uses EXPECT, not ASSERT, so the remaining tables are still written after a refusal and each
// refusal is reported. The paths are returned in either case.
EngineTablePaths writeTables(const std::string& folder, const SamePhoneticModel& p2b, const SemanticTreeModel& camn,
                             const PhraseTreeModel& phrase, const EnvironmentTreeModel& env,
                             const GeneralRuleModel& gnrule, const MainDictionaryModel& zelto) {
    EngineTablePaths paths = EngineTablePaths::inFolder(folder);
    std::string error;
    EXPECT_TRUE(writeSamePhoneticTable(p2b, paths.p2b, error)) << error;
    EXPECT_TRUE(writeSemanticTree(camn, paths.camn, error)) << error;
    EXPECT_TRUE(writePhraseTree(phrase, paths.phrase, error)) << error;
    EXPECT_TRUE(writeEnvironmentTree(env, paths.env, error)) << error;
    EXPECT_TRUE(writeGeneralRules(gnrule, camn, phrase, env, paths.gnrule, error)) << error;
    EXPECT_TRUE(writeMainDictionary(zelto, p2b, gnrule, paths.zelto, error)) << error;
    return paths;
}

namespace {

SamePhoneticEntry entry(const std::string& syllable, const std::string& characters, int principal = 0) {
    SamePhoneticEntry e;
    e.code = code(syllable);
    int k = 0;
    // k counts the characters from 0, and the one at principal is marked. With -1, as for "#P", no
    // character is marked.
    for (std::uint16_t c : b5chars(characters)) e.chars.push_back(SamePhoneticChar{c, k++ == principal});
    return e;
}

}  // namespace

FixtureTables::FixtureTables() {
    p2b.stamp = 20240101;
    // Listed out of order on purpose: the writer sorts by code.
    p2b.entries = {entry("ㄓˋ", "至志是"), entry("ㄅㄚ", "八巴吧"), entry("ㄋㄧˇ", "你擬"),   entry("ㄏㄠˇ", "好郝"),
                   entry("ㄕˋ", "是事市"), entry("ㄕ", "師詩"),     entry("ㄙˋ", "四寺"),     entry("ㄇㄚ", "媽"),
                   entry("ㄉㄜ˙", "的"),   entry("#!", "！"),       entry("#,", "，"),        entry("#:", "："),
                   entry("#A", "※"),      entry("#B", "（"),       entry("#P", "ㄅㄆ", -1)};

    camn.stamp = 111;
    camn.categoryCount = 2;
    // The numbers link nodes by position counted from 1, with 0 for the top: surname and given
    // carry 3, the position of person.
    camn.nodes = {{0, "Thing"}, {0, "Act"}, {1, "person"}, {3, "surname"}, {2, "act"}, {3, "given"}};
    camn.specialClasses = {0, 1, 0, 0, 5, 0, 0, 4, 6};

    phrase.stamp = 333;
    phrase.nodes = {{0, "NP"}, {0, "VP"}, {1, "NAME"}};

    env.stamp = 222;
    env.kept = {1, 2, 3, 4, 5, 6, 7, 8};
    env.nodes = {{0, "time", b5("時間")}, {1, "day", b5("白天")}, {1, "night", b5("夜晚")}};

    gnrule.stamp = 444;
    // One normal section without pattern sets worth 2 points, used by every index.
    gnrule.ruleArea = {0x04, 0x00};
    // The rule area above is one section header, low byte first: 2 points << 1 is 0x0004, with no
    // sets. The lists below repeat the same pair, so changing those bytes affects them all.
    gnrule.sectionTable = {GnRuleList{0, 1}};
    gnrule.phraseRules = {GnPhraseRule{GnRuleList{0, 1}, 1, 0}};
    // Class 3, which the tagged word below uses, needs an element at index 3, so the resize has to
    // come first.
    gnrule.classRules.resize(4);
    gnrule.classRules[3][0] = GnRuleList{0, 1};

    // Single characters of every syllable except ㄇㄚ, in list order.
    for (const SamePhoneticEntry& e : p2b.entries) {
        // Leaves 媽 without a word of its own, so it appears only inside 八是四媽. Symbol entries are
        // recognised by their high byte.
        if (e.code == code("ㄇㄚ") || (e.code & 0xFF00) == kPcodeSymbolBase) continue;
        for (const SamePhoneticChar& c : e.chars) {
            MainDictionaryWord w;
            w.codes = {e.code};
            w.chars = {c.big5};
            zelto.words.push_back(w);
        }
    }
    // PhtabDumpToolTest expects this word with scores 30 and 31.
    addWord("ㄋㄧˇ ㄏㄠˇ", "你好", 30, 31);
    addWord("ㄓˋ ㄏㄠˇ", "至好", 1, 2);
    addWord("ㄓˋ ㄋㄧˇ", "志你", 3, 4);
    addWord("ㄕˋ ㄏㄠˇ", "是好", 5, 6);
    addWord("ㄕˋ ㄋㄧˇ", "是你", 7, 8);
    addWord("ㄕ ㄉㄜ˙", "師的");
    // This word is the beginning of the next one, so a lookup over all four syllables has to find
    // both lengths at the same start.
    addWord("ㄅㄚ ㄕˋ ㄙˋ", "八是四");
    addWord("ㄅㄚ ㄕˋ ㄙˋ ㄇㄚ", "八是四媽");
    // A word with rule data: one tag of class 3 with a first cluster of one section (no sets).
    MainDictionaryWord& tagged = addWord("ㄋㄧˇ ㄉㄜ˙", "你的");
    tagged.tagCount = 1;
    // The first byte is the class. The last three have the form written by RuleTest::cluster: a
    // count of 1 << 2, then the two-byte header of a section worth 2 points.
    tagged.ruleData = {3, 0x04, 0x04, 0x04, 0x00};
    // A word with two inline classes.
    MainDictionaryWord& inlineTags = addWord("ㄏㄠˇ ㄉㄜ˙", "好的");
    inlineTags.classes = {5, 6};
}

MainDictionaryWord& FixtureTables::addWord(const std::string& syllables, const std::string& characters,
                                           std::uint8_t scoreA, std::uint8_t scoreB) {
    return addDictionaryWord(zelto, syllables, characters, scoreA, scoreB);
}

EngineTablePaths FixtureTables::write(const std::string& folder) const {
    return writeTables(folder, p2b, camn, phrase, env, gnrule, zelto);
}

}  // namespace PhoneticTest
