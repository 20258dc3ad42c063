// The polyphone table of B2P.TAB: the readings of every Big5 character by its index.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// B2P.TAB, integers little-endian:
//   0   4  stamp (S2P.TAB carries it)
//   4   2  first code: the Big5 character (lead byte low) of character index 0
//   6   2  character count C
//   8   2  wide-list count W (at most 32)
//   10  2  body size B (bytes)
//   12  2W wide list: character indices of the characters with five to eight readings
//   then the body of B bytes: C u16 entries, then the multi-reading area of u16 codes.
// An entry below 0x4000 is the character's only 14-bit code (0: none); from 0x4000 up,
// (entry >> 12) - 2 readings (2 to 13) start at code (entry & 0xFFF) of the multi-reading area.

namespace S2P {

class multiPcodeBase {
public:
    static constexpr std::uint16_t kWideBase = 0xFA98;
    static constexpr std::size_t kMaxWide = 32;
    static constexpr short kMaxReadings = 13;
    static constexpr std::uint16_t kNoPacked = 0xFFFF;
    static constexpr std::size_t kHeadSize = 12;

    virtual ~multiPcodeBase() = default;

    /// Slot 1: the character's 16-bit polyphone entry; 0 outside the table.
    virtual std::uint16_t getMultiPos(short charIndex) const = 0;
    /// Slot 2: count codes of the multi-reading area from code offset (0 for codes outside it).
    virtual void getMultiPcode(short* out, short offset, short count) const = 0;

    /// Opens B2P.TAB and reads its head; the file stays at its body. Null (with the message
    /// "FAIL OPEN %s TO READ") when it cannot be opened; headOk false when the head is short.
    std::FILE* loadHead(const std::string& path, bool& headOk);

    /// The character's readings into out (room for kMaxReadings); their number, 0 for an index
    /// outside the table or a character without reading.
    short getBlockPhon(short charIndex, short* out) const;
    /// The k-th reading; 0 when k is negative or not below the number of readings.
    short pcode(short charIndex, short k) const;
    /// The first reading of a Big5 character, 0 if none.
    short b52pcode(std::uint16_t big5) const;
    /// The character index of a Big5 character, -1 when it lies outside the table.
    int charIndexOf(std::uint16_t big5) const;

    /// Packed reading number: charIndex * 4 + k for k below 4, else the wide-list form; kNoPacked
    /// when k is 4 or more for a character outside the wide list (or k above 7).
    std::uint16_t mergeBPPackNum(short charIndex, short k) const;
    /// Character index of a packed number; -1 for a wide-list position outside the list.
    short splitB5OffsetFrom(std::uint16_t packed) const;
    /// Reading number of a packed number.
    static short splitPcodeOffsetFrom(std::uint16_t packed);

    std::uint32_t b2pStamp() const { return m_b2pStamp; }
    std::uint16_t firstCode() const { return m_firstCode; }
    std::uint16_t charCount() const { return m_charCount; }
    std::uint16_t b2pBodySize() const { return m_bodySize; }
    const std::vector<std::uint16_t>& wideList() const { return m_wide; }

protected:
    void clearPolyphones();

    std::uint32_t m_b2pStamp = 0;
    std::uint16_t m_firstCode = 0;
    std::uint16_t m_charCount = 0;
    std::vector<std::uint16_t> m_wide;
    std::uint16_t m_bodySize = 0;
};

}  // namespace S2P
