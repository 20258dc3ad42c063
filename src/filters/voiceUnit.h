// One syllable of the text-to-phonetic engine's result, and the forced readings of a sentence.
#pragma once

#include <cstdint>
#include <cstring>

namespace S2P {

/// Word link of a unit (the top two bits of its code).
namespace Link {
constexpr int Alone = 0;
constexpr int Last = 1;
constexpr int First = 2;
constexpr int Inside = 3;
}  // namespace Link

/// Default of each prosody value.
constexpr std::uint16_t kProsodyDefault = 0x11;

struct voiceUnit {
    std::uint16_t code = 0;  ///< 14-bit phonetic code in the low bits, word link in the top two
    char text[6] = {};       ///< a short name given by an inline speech tag
    std::uint16_t prosody[3] = {kProsodyDefault, kProsodyDefault, kProsodyDefault};
    std::uint8_t semantic = 0;  ///< class of numbers, foreign words and unit symbols

    std::uint16_t pcode() const { return code & 0x3FFF; }
    int link() const { return code >> 14; }
    void setPcode(std::uint16_t c) { code = static_cast<std::uint16_t>((code & 0xC000) | (c & 0x3FFF)); }
    void setLink(int l) { code = static_cast<std::uint16_t>((code & 0x3FFF) | ((l & 3) << 14)); }
    void resetProsody() { prosody[0] = prosody[1] = prosody[2] = kProsodyDefault; }
};

/// The forced readings of one sentence (inline tags), at most 20.
class setPhObj {
public:
    static constexpr int kMax = 20;
    struct Entry {
        std::uint8_t index = 0;  ///< unit index
        std::uint16_t code = 0;  ///< 14-bit code; 0 for a speech text
        char text[6] = {};
    };

    /// Records an entry while fewer than 20 are held; false otherwise.
    bool add(std::uint8_t index, std::uint16_t code, const char* text = nullptr, std::size_t textLength = 0);
    /// Applies the entries to units (at most max): each unit takes its entry's code (link kept),
    /// or, for code 0, its text; then the entries are cleared.
    void work(const char* sentence, unsigned char* flags, voiceUnit* units, short max);
    void clear() { m_count = 0; }
    int count() const { return m_count; }
    const Entry& entry(int i) const { return m_entries[i]; }

private:
    Entry m_entries[kMax];
    int m_count = 0;
};

}  // namespace S2P
