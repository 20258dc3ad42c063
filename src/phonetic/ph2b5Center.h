// ph2b5Center: the same-phonetic table "p2b.tab", which numbers the syllables and lists their Big5 characters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "phonetic/bFile.h"

// "p2b.tab", integers little-endian:
//   0  4  stamp (a build date; "zelto.tab" must carry the same value)
//   4  2  body size in bytes, unsigned
//   6  2  number of entries, signed, 1..1501
//   8     body: count + 1 PHTABLE entries (code, position of the first character), ascending by
//         signed code, the last a sentinel (code 0, position = number of characters); then the
//         character array, 16-bit values: bits 0-13 Big5 index, bit 15 principal reading.
//   body size = 4 * (count + 1) + 2 * characters.

/// One entry of the table: a phonetic code and the position of its first character.
struct PHTABLE {
    std::int16_t code;
    std::uint16_t pos;
};

class ph2b5Center {
public:
    static constexpr short kMaxEntries = 1501;
    /// Index answered by a failed look-up.
    static constexpr short kNoIndex = 2047;
    /// Characters of an entry searched by getOffset and nextSpWord.
    static constexpr short kSearchWindow = 120;
    /// Bit of a character value marking the entry as the character's principal reading.
    static constexpr std::uint16_t kPrincipalBit = 0x8000;
    static constexpr std::uint16_t kIndexMask = 0x3FFF;
    /// Bytes pcode2str may write, NUL included.
    static constexpr int kStrSize = 9;

    ph2b5Center() = default;
    virtual ~ph2b5Center() = default;
    ph2b5Center(const ph2b5Center&) = delete;
    ph2b5Center& operator=(const ph2b5Center&) = delete;

    /// Copies up to n 4-byte entries from entry first (the sentinel included); returns the entries copied.
    virtual short getPhTBL(PHTABLE* destination, short first, short n) const;
    /// Copies up to n 16-bit character values from position first; returns the values copied.
    virtual int getB5TBL(std::uint16_t* destination, int first, int n) const;

    /// Opens path and reads the header (stamp, body size, count; sets the record divisor). Returns the
    /// file positioned at the body, or null (count 0) when it cannot be opened, the count cannot be
    /// read, is 0 or above 1501, or the body size does not fit the count.
    std::unique_ptr<bFile> loadHead(const std::string& path);
    /// loadHead, then reads and checks the body. A short or damaged body writes "Fail read '<path>'"
    /// with a bell and a line end to standard error and leaves the table empty. True on success.
    bool loadTable(const std::string& path);
    /// Frees the body; the table is empty afterwards.
    void releaseTable();

    /// Index of code by binary search, or 2047.
    short pcode(std::uint16_t code) const;
    /// pcode of the syllable read from Big5 text (str2pcode14); rest receives where reading stopped.
    short pcode(const char* text, const char** rest) const;
    /// Code of entry index, or 0 for an index outside 0..count-1.
    std::uint16_t pcode14(short index) const;
    /// Number of characters of entry index (0 when invalid).
    short sameCodeSz(short index) const;
    /// Raw 16-bit values (with flags) of the entry's characters from position start, at most maximum;
    /// returns their number, 0 for an invalid index or a start at or past the end.
    short getBlockBig5Off(std::uint16_t* destination, short index, short start, short maximum) const;
    /// As getBlockBig5Off, each value turned into its Big5 character.
    short getBlockBig5(std::uint16_t* destination, short index, short start, short maximum) const;
    /// The k-th character of entry index as a Big5 value, or 0.
    std::uint16_t getBig5(short index, short k) const;
    /// Position of the Big5 character among the first 120 characters of entry index, or -1.
    short getOffset(short index, std::uint16_t character) const;
    /// The character after the given one in the entry; the entry's first character once the next
    /// position reaches min(entry length, limit); 0 when the character is not among the first 120.
    std::uint16_t nextSpWord(short index, std::uint16_t character, short limit) const;
    /// Reads Big5 text syllable after syllable and stores the indices found, at most capacity of them.
    /// Returns the number found, which exceeds capacity when the text holds more syllables.
    short strXlat(short* destination, short capacity, const char* text) const;
    /// Index of the symbol entry of key (its low byte); -1 for an upper-case letter; 2047 when absent.
    short key2code(int key) const;
    /// True when index is valid and its code is the symbol of one of ! : ; < > ?
    bool isBreakPcode(short index) const;
    /// Zhuyin text (Big5, NUL-terminated, at most kStrSize bytes) of the entry's code; a symbol entry of
    /// a letter A..T gives its group name; empty for an invalid index or a code of 0. Returns buffer.
    char* pcode2str(short index, char* buffer) const;
    /// Indices of every entry that lists the Big5 character, the principal reading first; at most capacity.
    short getBlockPhon(short* destination, short capacity, std::uint16_t character) const;
    /// Indices of syllables that sound like the code in codes[0], written over codes (at most capacity);
    /// returns their number, 0 for codes outside 0x0200..0x2FFF.
    short phonGuess(short* codes, short capacity) const;

    /// Builds "p2b.tab" at outPath from Big5 source text (lines: a syllable or "#" symbol, then its
    /// characters; a token starting with "(" ends the line) and principal-reading text (lines: a
    /// character and a syllable). Stops at 1501 entries or 20501 characters. Problems (illegal Big5
    /// with their line, limits, unknown readings) are added to report. True when the file was written.
    static bool createTable(const std::string& sourcePath, const std::string& principalPath,
                            const std::string& outPath, std::uint32_t stamp, std::string& report);

    std::uint32_t stamp() const { return m_stamp; }
    short count() const { return m_count; }
    /// 65536 / count, at most 512: unpacks the character references of dictionary records.
    short recordDivisor() const { return m_divisor; }
    std::uint16_t bodySize() const { return m_bodySize; }
    /// Number of values in the character array.
    int charCount() const { return m_count > 0 ? (m_bodySize - 4 * (m_count + 1)) / 2 : 0; }

    /// True when a body of bodySize bytes for count entries has positions that ascend and end at
    /// the number of characters.
    static bool validateBody(const std::uint8_t* body, std::uint16_t bodySize, short count);

protected:
    /// getPhTBL over the count + 1 entries at entries (null when there is no table); the image reader shares it.
    static short copyPhEntries(PHTABLE* destination, const std::uint8_t* entries, short count, short first, short n);
    /// getB5TBL over the total 16-bit values at chars (null when there is no table); the image reader shares it.
    static int copyB5Chars(std::uint16_t* destination, const std::uint8_t* chars, int total, int first, int n);
    /// Characters of entry index as positions [begin, end); false for an invalid index.
    bool entryRange(short index, int& begin, int& end) const;
    /// Empties the header fields.
    void clearHead();

    std::vector<std::uint8_t> m_body;  // owned body of a table loaded on its own
    std::uint32_t m_stamp = 0;
    short m_count = 0;
    short m_divisor = 0;
    std::uint16_t m_bodySize = 0;
};
