// Small engine tables for the tests, written with the table writers into a temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "phonetic/EngineTableModels.h"
#include "phonetic/compactLoadedDataBase.h"

namespace PhoneticTest {

/// Big5 bytes of UTF-8 text.
std::string b5(const std::string& utf8);
/// Big5 value of the first character of UTF-8 text.
std::uint16_t b5char(const std::string& utf8);
/// UTF-8 of one Big5 value (lead byte low); empty when it is no Big5 character.
std::string utf8Of(std::uint16_t big5);
/// Big5 values of every character of UTF-8 text.
std::vector<std::uint16_t> b5chars(const std::string& utf8);
/// Phonetic code of a UTF-8 Zhuyin syllable (or "#" and a key).
std::uint16_t code(const std::string& zhuyinUtf8);

/// Appends to zelto a word given as UTF-8 Zhuyin syllables (space-separated, or "#" and a key) and UTF-8
/// characters, with its base scores A and B; returns the stored word.
MainDictionaryWord& addDictionaryWord(MainDictionaryModel& zelto, const std::string& syllables,
                                      const std::string& characters, std::uint8_t scoreA, std::uint8_t scoreB);
/// Writes the six table models as files into folder; fails the current test on each refused model.
EngineTablePaths writeTables(const std::string& folder, const SamePhoneticModel& p2b, const SemanticTreeModel& camn,
                             const PhraseTreeModel& phrase, const EnvironmentTreeModel& env,
                             const GeneralRuleModel& gnrule, const MainDictionaryModel& zelto);

/// The six models of a small, consistent table set. Syllables (in file order):
/// ㄅㄚ 八巴吧, ㄋㄧˇ 你擬, ㄏㄠˇ 好郝, ㄓˋ 至志是, ㄕˋ 是事市, ㄕ 師詩, ㄙˋ 四寺, ㄇㄚ 媽, ㄉㄜ˙ 的,
/// and the symbols "#!" ！, "#," ，, "#:" ：, "#A" ※, "#B" （, "#P" ㄅㄆ.
struct FixtureTables {
    SamePhoneticModel p2b;
    SemanticTreeModel camn;
    PhraseTreeModel phrase;
    EnvironmentTreeModel env;
    GeneralRuleModel gnrule;
    MainDictionaryModel zelto;

    FixtureTables();
    /// Adds a main-dictionary word given as UTF-8 Zhuyin syllables (space-separated) and UTF-8 characters.
    MainDictionaryWord& addWord(const std::string& syllables, const std::string& characters, std::uint8_t scoreA = 10,
                                std::uint8_t scoreB = 11);
    /// Writes the six files into folder; fails the current test on a refused model.
    EngineTablePaths write(const std::string& folder) const;
};

}  // namespace PhoneticTest
