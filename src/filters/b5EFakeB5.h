// The rare-character table: same-sound standard characters for codes outside standard Big5.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// B5EFAKEB5.TBL: 4-byte records back to back, no header (count = size / 4): the key (lead byte,
// trail byte) and the value in the same order, sorted by key as lead × 256 + trail; the whole file
// is scrambled by S2P::scrambleRareBytes, which the loader applies again to restore it.

namespace S2P {

class b5EFakeB5 {
public:
    static constexpr std::size_t kMaxRecords = 32767;

    /// The table from the engine's data folder (set with setFolder) + "B5EFAKEB5.TBL".
    bool loadTBL();
    /// Loads the file at path; false, the table empty, when it cannot be opened or holds more than
    /// 32,767 records. A partial last record is dropped.
    bool loadTBL(const std::string& path);
    /// The replacement of a character word (lead byte low); the code itself without a record.
    std::uint16_t getSameVoiceB5(std::uint16_t code) const;
    /// True when lead × 256 + trail lies in one of the areas the replacement applies to.
    static bool isRareArea(std::uint16_t orderValue);
    /// Unscrambles the bytes from..to of buffer, offsets counted from from.
    static void decodeData(long from, long to, char* buffer);
    void release();

    void setFolder(const std::string& folder) { m_folder = folder; }
    std::size_t count() const { return m_keys.size(); }

private:
    std::string m_folder;
    std::vector<std::uint16_t> m_keys;    // lead × 256 + trail, ascending
    std::vector<std::uint16_t> m_values;  // character words
};

}  // namespace S2P
