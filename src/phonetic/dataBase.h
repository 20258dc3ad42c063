// dataBase: the main dictionary "zelto.tab" and its look-ups of characters and words by syllable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "phonetic/bFile.h"
#include "phonetic/candidateInfo.h"
#include "phonetic/ph2b5Center.h"
#include "phonetic/vocaInfo.h"
#include "util/LookupMemo.h"

// "zelto.tab", integers little-endian:
//   0  4  stamp of "p2b.tab"      4  4  own stamp of "gnrule.tab"
//   8  8  record counts c1..c4 of words of 1..4 characters (16-bit, unsigned)
//   16 4  size R of the rule data
//   20    body: c1 records of 6 bytes, c2 of 8, c3 of 10, c4 of 12; R bytes of rule data; four
//         offset arrays (lengths 1..4) of count + 1 16-bit record numbers, entry s = the first
//         record whose first syllable is s (count = entries of "p2b.tab").
// A record: 32-bit head (bits 0-19 rule-data source, signed when bits 16-19 are all set; bits 20-22
// number of tags; bits 23-31 position of the first character under the first syllable), base
// score A, base score B, then for each further character syllable * divisor + position.
// In the image the body stands at the main body offset.

/// Record base of the database (no operations).
class dbaseDepRecord {};

/// One dictionary record as read from the image.
struct mainVocRecord {
    std::uint32_t head;
    std::uint8_t scoreA;
    std::uint8_t scoreB;
    std::uint16_t follow[3];

    std::int32_t tagSource() const;
    short tagCount() const { return static_cast<short>((head >> 20) & 7); }
    short firstPosition() const { return static_cast<short>(head >> 23); }
};

class dataBase : public ph2b5Center, public dbaseDepRecord {
public:
    /// Bytes of a record of length 1..4 (the table VcphSave).
    static const std::uint16_t VcphSave[4];
    /// Bytes of rule data read for the tags of one word.
    static constexpr int kCamnReadSize = 2048;

    dataBase() = default;
    ~dataBase() override = default;

    /// Selects the records of length lengthMinus1 + 1 whose first syllable is first; count receives
    /// their number (0 for an invalid length or syllable). Returns the record size.
    virtual std::uint16_t initGetIndVoca(short lengthMinus1, short first, std::int32_t& count) = 0;
    /// A copy of the selected group's i-th record; false when i is outside the group.
    virtual bool getIndVoca(std::int32_t i, mainVocRecord& record) = 0;
    /// Tags of a word: number rule-information entries read from rule-data offset (at most 2048 bytes,
    /// never past the rule data); each tag's rule offset is its entry's offset + 2. Returns the tags made.
    virtual short getCamnVirtual(ruleInfo* tags, short number, std::int32_t offset) = 0;
    /// The word's rules normalized, followed by the general rules of its class and the class's
    /// ancestors, into out (outSize bytes). Returns the bytes written, negative when they do not fit.
    virtual int getApplyRule(std::uint8_t* out, int outSize, std::int32_t offset, short size, std::uint8_t semClass,
                             short ruleSet, short mode) = 0;
    /// Releases the general rules.
    virtual void releaseBase() = 0;
    /// Copies up to n bytes of the rule data from offset into destination; returns the bytes copied
    /// (0 outside the rule data).
    virtual std::int32_t readRuleData(std::uint8_t* destination, std::int32_t offset, std::int32_t n) = 0;

    /// Tags over given rule data (size bytes) from offset; as getCamnVirtual.
    short getCamnInfo(ruleInfo* tags, short number, const std::uint8_t* data, std::int32_t size, std::int32_t offset) const;
    /// Every single character of each of the n syllables (the alternatives of one unit), at most room records.
    /// Returns the records written. The dictionary does not change once loaded: each look-up is
    /// remembered (the line asks again for every unit at every key).
    short getMainChars(vocaIndexInfo* out, short room, const std::int16_t* syllables, short n);
    /// Words of length syllables matching readings (one pcodeArray per unit), at most room records;
    /// remembered as getMainChars.
    short getMainVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short length);
    /// True when the main dictionary holds word (Big5 values) with exactly these syllables.
    bool existMainVoc(const std::int16_t* syllables, const std::uint16_t* word, short length);

    /// Reads the record counts and rule-data size of "zelto.tab" (positioned after its stamps) and sets
    /// the section and array offsets from the main body offset. dictionarySize receives the end of the
    /// last offset array, counted from image offset 0. False when the header is short.
    bool setupLocal(bFile& file, std::uint32_t& dictionarySize);
    /// Sets the four array starts to start + k * (count + 1) * size.
    void initVcphHoff(std::uint32_t start, std::uint32_t size);

    std::uint32_t mainBodyOffset() const { return m_mainBodyOffset; }
    std::uint16_t recordCount(int length) const { return length >= 1 && length <= 4 ? m_vcphCount[length - 1] : 0; }
    std::uint32_t ruleDataSize() const { return m_ruleSize; }

protected:
    /// Fills a look-up record from a dictionary record whose first character is first (reading a0).
    void fillFromRecord(vocaIndexInfo& out, const mainVocRecord& record, short length) const;
    /// Forgets the remembered look-ups; for a dictionary (re)loaded.
    void forgetLookups() { m_lookups.forget(); }

    std::uint32_t m_mainBodyOffset = 0;
    std::uint32_t m_vcphStart[4] = {};  // start of the record sections of lengths 1..4
    std::uint32_t m_ruleStart = 0;      // end of the 4-character section
    std::uint32_t m_ruleSize = 0;
    std::uint32_t m_vcphHoff[4] = {};   // starts of the four offset arrays
    std::uint16_t m_vcphCount[4] = {};

private:
    short readMainChars(vocaIndexInfo* out, short room, const std::int16_t* syllables, short n);
    short readMainVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short length);
    // The records of a remembered look-up into out; -1 when the key has none.
    short recall(const std::string& key, vocaIndexInfo* out) const;
    short keep(const std::string& key, const vocaIndexInfo* out, short found);

    // A look-up's kind, room and syllables (bytes) to its records.
    LookupMemo<std::vector<vocaIndexInfo>> m_lookups{512};
};
