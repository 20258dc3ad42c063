// Forced readings of a sentence.
#include "filters/voiceUnit.h"

namespace S2P {

// Collects forced readings in a fixed table, then writes them over a sentence's units and empties
// the table so that nothing carries into the next sentence.
bool setPhObj::add(std::uint8_t index, std::uint16_t code, const char* text, std::size_t textLength) {
    if (m_count >= kMax) return false;
    Entry& e = m_entries[m_count++];
    e = Entry();
    e.index = index;
    e.code = code;
    if (text) std::memcpy(e.text, text, textLength < 5 ? textLength : 5);
    return true;
}

void setPhObj::work(const char*, unsigned char*, voiceUnit* units, short max) {
    for (int i = 0; i < m_count && i < 256; ++i) {
        const Entry& e = m_entries[i];
        if (e.index >= max) continue;
        voiceUnit& u = units[e.index];
        u.setPcode(e.code);
        // At most five bytes were copied in add(), so the sixth is zero and ends the name.
        if (e.code == 0) std::memcpy(u.text, e.text, sizeof u.text);
    }
    clear();
}

}  // namespace S2P
