// Loading, unscrambling and looking up the rare-character table.
#include "filters/b5EFakeB5.h"

#include "filters/S2PCode.h"
#include "filters/S2PFile.h"
#include "filters/S2PTableWriters.h"

#include <algorithm>

namespace S2P {

// The file name is appended as it is, so the folder must bring its own separator.
bool b5EFakeB5::loadTBL() { return loadTBL(m_folder + "B5EFAKEB5.TBL"); }

bool b5EFakeB5::loadTBL(const std::string& path) {
    // Emptying first means that a failed load leaves no records of an earlier table.
    release();
    std::FILE* f = openTableFile(path);
    if (!f) return false;
    const long size = bytesLeft(f);
    // The division drops a partial last record: 10 bytes give 2 records.
    const std::size_t records = static_cast<std::size_t>(size) / 4;
    if (records > kMaxRecords) {
        std::fclose(f);
        showMsgf("%s: %lu records, at most %lu\n", path.c_str(), static_cast<unsigned long>(records),
                 static_cast<unsigned long>(kMaxRecords));
        return false;
    }
    std::vector<char> scratch(static_cast<std::size_t>(size), 0);
    const std::size_t got = scratch.empty() ? 0 : std::fread(scratch.data(), 1, scratch.size(), f);
    std::fclose(f);
    if (got != scratch.size()) return false;
    if (!scratch.empty()) decodeData(0, size, scratch.data());
    for (std::size_t r = 0; r < records; ++r) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(scratch.data()) + 4 * r;
        // The key is built lead byte first so it sorts in Big5 order, the value lead byte low like
        // other character words: bytes A1 40 become 0xA140 as a key and 0x40A1 as a value.
        m_keys.push_back(static_cast<std::uint16_t>(p[0] << 8 | p[1]));
        m_values.push_back(static_cast<std::uint16_t>(p[2] | p[3] << 8));
    }
    return true;
}

// The search needs the keys in ascending order, which the loader takes from the file without
// sorting or checking.
std::uint16_t b5EFakeB5::getSameVoiceB5(std::uint16_t code) const {
    const std::uint16_t key = big5Order(code);
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (it == m_keys.end() || *it != key) return code;
    return m_values[static_cast<std::size_t>(it - m_keys.begin())];
}

// Expects the lead byte high, unlike getSameVoiceB5(). 0xA440 is outside the areas, 0xA480 inside
// because of its trail byte.
bool b5EFakeB5::isRareArea(std::uint16_t v) {
    const unsigned lead = v >> 8;
    const unsigned trail = v & 0xFF;
    return (v >= 0x8140 && v <= 0x8DFE) || (v >= 0x8E40 && v <= 0xA0FE) || (v >= 0xFA40 && v <= 0xFEFE) ||
           (lead >= 0xA1 && lead <= 0xCB && (trail < 0x40 || (trail >= 0x80 && trail <= 0x9F)));
}

void b5EFakeB5::decodeData(long from, long to, char* buffer) {
    if (!buffer || to <= from) return;
    scrambleRareBytes(reinterpret_cast<std::uint8_t*>(buffer) + from, static_cast<std::size_t>(to - from), 0);
}

void b5EFakeB5::release() {
    m_keys.clear();
    m_values.clear();
}

}  // namespace S2P
