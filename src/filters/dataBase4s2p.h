// The word records of S2P.TAB: their arrays, index tables and the dictionary look-ups over them.
#pragma once

#include "filters/gnRuleManager.h"
#include "filters/multiPcodeBase.h"
#include "filters/vocaIndexInfo.h"

#include <cstdint>
#include <cstdio>

// S2P.TAB (integers little-endian):
//   0  12  stamps of CAMN.TAB, B2P.TAB and ENV.TAB
//   12     general rules (gnRuleManager.h)
//   then   four u16 record counts (word lengths 1..4) and the u32 size R of the rule area
//   then   the body: the four record arrays (records of 4, 8, 10, 12 bytes), the rule area of R
//          bytes, and four index tables of (C + 15) / 8 u16 entries (C the character count of
//          B2P.TAB): entry b of table L is the first record of array L whose first character lies
//          in bucket b (character index / 8); entry b + 1 ends the bucket.
// A record: u16 score (low 16 bits); u16 word bits (0-3 the score's high nibble, 4-8 the reading
// number of the first character, 9-11 its index mod 8, 12-14 three class bits); for two to four
// characters a u16 of two values (bits 4-11 and 0-3) and one packed reading number per further
// character. Records are sorted in a bucket by first character, then the further characters'
// indices; the records of one word (one per reading) are adjacent.

namespace S2P {

/// A word record decoded for comparison (cmpPhon2).
struct Phon2 {
    int position = 0;             ///< first character's index mod 8
    int length = 1;
    int rest[3] = {};             ///< character index of each further character
    int restReading[3] = {};      ///< its reading number
};

/// Size of a record of word length n (1..4).
inline int recordSize(int n) { return n == 1 ? 4 : 2 * n + 4; }

class dataBase4s2p : public multiPcodeBase, public gnRuleManager {
public:
    /// Slot 4: selects the records of word length index length (0..3) in bucket; count receives their number.
    virtual void initGetIndVoca(short length, short bucket, short* count) = 0;
    /// Slot 5: a copy of the i-th selected record (overwritten by the next call); null outside the selection.
    virtual const std::uint8_t* getIndVoca(short i) = 0;

    /// The dictionary readings of one character (at most max answers); their number.
    short getMainChars(vocaIndexInfo* out, std::uint16_t big5Char, short max = kMaxVocaAnswers);
    /// The dictionary readings of a word of n (2..4) Big5 characters.
    short getMainVocs(vocaIndexInfo* out, const void* big5Word, short n, short max = kMaxVocaAnswers);
    /// True when the dictionary holds the word (n characters) with exactly these codes.
    bool existMainVoc(const short* codes, const void* word, short n);

    /// Order of two records: first character's position, then each further character's index.
    static short cmpPhon2(const Phon2* a, const Phon2* b);
    /// The same over the further characters' reading numbers.
    static short cmpPhon2RestPord(const Phon2* a, const Phon2* b);

    std::uint16_t recordCount(int lengthIndex) const { return lengthIndex >= 0 && lengthIndex < 4 ? m_counts[lengthIndex] : 0; }
    std::uint32_t ruleAreaSize() const { return m_ruleSize; }

protected:
    /// Reads the three stamps and compares them: 0, or 3843 / 3842 / 3844 with messages 120 / 121 / 122.
    long matchDate(std::FILE* s2p);
    /// Reads the general rules, the counts and the rule size and lays the body out from bodyStart;
    /// mainSize receives the end of the last index table. False when the header is unsound.
    bool setupLocal(std::FILE* s2p, std::size_t bodyStart, std::size_t& mainSize);
    /// Lays the four index tables out from start, each of bucketSize entries.
    void initVcphHoff(std::size_t start, std::size_t bucketSize);
    void clearLayout();
    /// Entries of one index table.
    std::size_t bucketEntries() const { return (static_cast<std::size_t>(m_charCount) + 15) / 8; }

    Phon2 decode(const std::uint8_t* record, int n) const;
    void writeAnswer(vocaIndexInfo& out, const std::uint8_t* record, int n, int firstIndex) const;

    std::uint32_t m_arrayOffset[5] = {};
    std::uint32_t m_indexOffset[4] = {};
    std::uint16_t m_counts[4] = {};
    std::uint32_t m_ruleSize = 0;
};

}  // namespace S2P
