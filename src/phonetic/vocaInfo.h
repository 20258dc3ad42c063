// Word and phrase records of the candidate store, and the look-up record the dictionaries hand to the translator.
#pragma once

#include <cstdint>

// A candidate record occupies one 28-byte slot of the word-record pool. Word records (vocaInfo)
// and phrase records (phraseInfo) begin with the same five fields, so either view may read them.
//
// flags: bits 0-1 type (0 word, 1 phrase); bit 2 valid; bit 3 a rule without context matched
//        (phrases); bit 4 a rule with left context matched (phrases); bits 5-9 tag count (0-31).
// word byte: bits 0-2 length in syllables (1-4); bits 3-4 source (0 main, 1 custom, 2 learned as the
//        dictionary layers give them, 3 made by rules or learned); bit 5 agrees with a fixed character;
//        bit 6 learning mark; bit 7 learned word.

/// Flag bits shared by word and phrase records.
enum : std::uint16_t {
    kRecTypeMask = 0x0003,
    kRecTypePhrase = 0x0001,
    kRecValid = 0x0004,
    kRecNoContextMatched = 0x0008,
    kRecLeftContextMatched = 0x0010,
};

/// Word-byte bits of a word record.
enum : std::uint8_t {
    kWordLengthMask = 0x07,
    kWordSourceShift = 3,
    kWordSourceMask = 0x18,
    kWordSourceRules = 3,  ///< source value of words made by rules or learned
    kWordAgreesFixed = 0x20,
    kWordLearningMark = 0x40,
    kWordLearned = 0x80,
};

/// Most characters (syllables) of a word record.
constexpr int kMaxWordLength = 4;
/// Chosen-tag value meaning none.
constexpr std::uint8_t kNoChosenTag = 255;

/// One character of a word: its Big5 value and the index of the unit's reading it belongs to.
struct taggedVocWord {
    std::uint16_t big5;
    std::uint8_t reading;
};

/// A word record.
struct vocaInfo {
    std::uint16_t flags;
    std::uint8_t chosenTag;
    std::uint8_t ruleScore;
    std::int16_t tagOffset;  ///< semantic-store offset of the tags (tag count x 5 entries)
    std::int16_t next;       ///< next record starting at the same unit; <= 0 ends the list
    taggedVocWord chars[kMaxWordLength];
    std::uint8_t baseB;
    std::uint8_t baseA;
    std::uint8_t wordByte;

    bool isPhrase() const { return (flags & kRecTypeMask) == kRecTypePhrase; }
    bool isValid() const { return (flags & kRecValid) != 0; }
    void setValid(bool on) { flags = on ? (flags | kRecValid) : (flags & ~kRecValid); }
    short tagCount() const { return static_cast<short>((flags >> 5) & 0x1F); }
    void setTagCount(short n) { flags = static_cast<std::uint16_t>((flags & ~0x03E0) | ((n & 0x1F) << 5)); }
    /// Length in syllables (1-4).
    short length() const { return static_cast<short>(wordByte & kWordLengthMask); }
    /// Source (bits 3-4 of the word byte).
    short source() const { return static_cast<short>((wordByte & kWordSourceMask) >> kWordSourceShift); }

    /// Points the rules gave the word: rule score x 3.
    short execScore() const { return static_cast<short>(ruleScore * 3); }
    /// The characters as NUL-terminated Big5 text (2 bytes a character, lead byte first); out holds 9 bytes.
    void getVocString(char* out) const;
};

/// What the dictionary look-ups return for one candidate: the word-record fields and the tag source,
/// a dictionary offset of the word's rule information or, when negative, up to two semantic classes in
/// its low two bytes (0xFF = none).
struct vocaIndexInfo : vocaInfo {
    std::int32_t tagSource;
};

/// The readings of one unit: its syllable codes (ascending) and their number.
struct pcodeArray {
    const std::int16_t* codes;
    short count;
};

/// The n Big5 characters of a word.
void expandTaggedVoc(std::int16_t* out, const taggedVocWord* chars, short n);
/// For each of the n characters: the code of the reading it names (into codes) and the Big5 character
/// (into big5, n 16-bit values).
void expandTaggedVocEx(std::int16_t* codes, void* big5, const pcodeArray* readings, const taggedVocWord* chars, short n);
