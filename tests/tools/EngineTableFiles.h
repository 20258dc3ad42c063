// Readers of "p2b.tab" and "zelto.tab" straight from their bytes, for tests that check what the data build wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ToolsTest {

/// "p2b.tab" as stored.
struct SamePhoneticFile {
    std::uint32_t stamp = 0;
    std::vector<std::uint16_t> codes;  ///< one per entry, in file order
    std::vector<std::uint16_t> start;  ///< first position of each entry, and the character count at the end
    std::vector<std::uint16_t> chars;  ///< the character array (Big5 index, principal bit 15)

    std::size_t size(std::size_t entry) const { return start[entry + 1] - start[entry]; }
    /// Index of the entry with the code, or -1.
    int find(std::uint16_t code) const;
};

/// One record of "zelto.tab", decoded.
struct DictionaryWord {
    std::vector<std::uint16_t> codes;  ///< syllable codes
    std::string text;                  ///< UTF-8
    int scoreA = 0;
    int scoreB = 0;
    unsigned tags = 0;                 ///< tag count of the record
    std::int32_t tagSource = 0;        ///< rule-data source (sign-extended 20 bits)
};

/// Reads "p2b.tab"; false with the reason when the header, the sizes or the sentinel break the format.
bool readSamePhonetic(const std::string& bytes, SamePhoneticFile& file, std::string& why);
/// Reads every record of "zelto.tab" in file order; false with the reason when a count, an offset
/// or a position breaks the format's limits for that same-phonetic table.
bool readDictionary(const std::string& bytes, const SamePhoneticFile& p2b, std::vector<DictionaryWord>& words,
                    std::uint32_t& samePhoneticStamp, std::uint32_t& rulesStamp, std::string& why);

/// UTF-8 Zhuyin of a phonetic code.
std::string zhuyinOf(std::uint16_t code);
/// UTF-8 character of a character-array value.
std::string characterOf(std::uint16_t value);
/// The word's syllables in UTF-8 Zhuyin, separated by spaces.
std::string readingOf(const DictionaryWord& word);
/// Little-endian integers of a byte string.
std::uint16_t le16(const std::string& bytes, std::size_t at);
std::uint32_t le32(const std::string& bytes, std::size_t at);

}  // namespace ToolsTest
