// Readings of characters by index, and the packed reading numbers of word records.
#include "filters/multiPcodeBase.h"

#include "filters/S2PFile.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"

namespace S2P {

// Reads the head of the polyphone table and translates between characters, their readings and
// packed reading numbers. Derived classes supply the table body through getMultiPos and
// getMultiPcode; the look-ups here decode the entries and check indices against the character
// count from the head, so the head must be read first. The caller has to close the returned file
// even when headOk is false.
std::FILE* multiPcodeBase::loadHead(const std::string& path, bool& headOk) {
    headOk = false;
    std::FILE* f = openTableFile(path);
    if (!f) {
        showMsgf("FAIL OPEN %s TO READ\n", path.c_str());
        return nullptr;
    }
    std::uint8_t head[kHeadSize];
    if (std::fread(head, 1, sizeof head, f) != sizeof head) return f;
    m_b2pStamp = readLE32(head);
    m_firstCode = readLE16(head + 4);
    m_charCount = readLE16(head + 6);
    const std::uint16_t wide = readLE16(head + 8);
    m_bodySize = readLE16(head + 10);
    // The limit keeps packed wide numbers at or below kWideBase + 8 * 31 + 7 = 64407, clear of
    // kNoPacked.
    if (wide > kMaxWide) return f;
    m_wide.clear();
    for (std::uint16_t i = 0; i < wide; ++i) {
        std::uint8_t e[2];
        if (std::fread(e, 1, 2, f) != 2) return f;
        m_wide.push_back(readLE16(e));
    }
    headOk = true;
    return f;
}

void multiPcodeBase::clearPolyphones() {
    m_b2pStamp = 0;
    m_firstCode = 0;
    m_charCount = 0;
    m_wide.clear();
    m_bodySize = 0;
}

short multiPcodeBase::getBlockPhon(short charIndex, short* out) const {
    if (charIndex < 0 || charIndex >= m_charCount) return 0;
    const std::uint16_t entry = getMultiPos(charIndex);
    if (entry == 0) return 0;
    if (entry < 0x4000) {
        out[0] = static_cast<short>(entry);
        return 1;
    }
    // Entry 0x5003 means 5 - 2 = 3 readings from code 3 on. The top digit is at most 15, so the
    // count never exceeds kMaxReadings.
    const short count = static_cast<short>((entry >> 12) - 2);
    getMultiPcode(out, static_cast<short>(entry & 0xFFF), count);
    return count;
}

short multiPcodeBase::pcode(short charIndex, short k) const {
    short codes[kMaxReadings];
    const short n = getBlockPhon(charIndex, codes);
    // Only the first n codes have been filled in, so this test also keeps unset ones from being
    // returned.
    if (k < 0 || k >= n) return 0;
    return codes[k];
}

int multiPcodeBase::charIndexOf(std::uint16_t big5) const {
    if (!isBig5(big5) || m_charCount == 0 || !isBig5(m_firstCode)) return -1;
    const int i = b5Diff(big5, m_firstCode);
    return i >= 0 && i < m_charCount ? i : -1;
}

short multiPcodeBase::b52pcode(std::uint16_t big5) const {
    const int i = charIndexOf(big5);
    return i < 0 ? 0 : pcode(static_cast<short>(i), 0);
}

// Character 100 with reading 2 packs to 402. Reading 5 of the character at wide position 3 packs
// to 64152 + 24 + 5 = 64181. The two ranges stay apart for character indices below 16038.
std::uint16_t multiPcodeBase::mergeBPPackNum(short charIndex, short k) const {
    if (charIndex < 0 || k < 0) return kNoPacked;
    if (k < 4) return static_cast<std::uint16_t>(charIndex * 4 + k);
    if (k > 7) return kNoPacked;
    for (std::size_t pos = 0; pos < m_wide.size(); ++pos)
        if (m_wide[pos] == static_cast<std::uint16_t>(charIndex))
            return static_cast<std::uint16_t>(kWideBase + 8 * pos + k);
    return kNoPacked;
}

short multiPcodeBase::splitB5OffsetFrom(std::uint16_t packed) const {
    if (packed < kWideBase) return static_cast<short>(packed / 4);
    // kNoPacked gives position 172, beyond any list that loadHead accepts, and so yields -1.
    const std::size_t pos = (packed - kWideBase) / 8u;
    return pos < m_wide.size() ? static_cast<short>(m_wide[pos]) : -1;
}

// Masking is enough because kWideBase is a multiple of 8. kNoPacked would give 7 here, so test the
// packed number first.
short multiPcodeBase::splitPcodeOffsetFrom(std::uint16_t packed) {
    return static_cast<short>(packed < kWideBase ? (packed & 3) : (packed & 7));
}

}  // namespace S2P
