// The polyphone analysis: candidate words at every character, rules voting for words and senses,
// then one word fixed at a time; afterwards names, 一 and 不, and light-tone syllables.
#pragma once

#include "filters/samePhonLink.h"
#include "filters/superBase4s2p.h"
#include "filters/voiceUnit.h"

#include <cstdint>
#include <vector>

namespace S2P {

class WNDbase4s2p;

/// True for the clause breaks ，。；：？！ (character words).
bool isBreakBig5(std::uint16_t c);
/// Difference of the first unequal pair of two arrays of n 16-bit values; 0 when equal.
short int16cmp(const std::int16_t* a, const std::int16_t* b, int n);
/// An ASCII letter.
bool isAlphaOrNot(char c);
/// Sets the class of every unit that starts a word or stands alone.
void setVoiceSemantic(voiceUnit* units, short n, std::uint8_t cls);
/// Membership in the characters after which two third tones stay.
bool inList(std::uint16_t c);

/// Kinds of the elements that are no Chinese character.
namespace Element {
constexpr std::uint16_t Unit = 0x120;
constexpr std::uint16_t Number = 0x220;
constexpr std::uint16_t Foreign = 0x320;
constexpr std::uint16_t Other = 0x520;
constexpr std::uint16_t End = 0x20;
}  // namespace Element

/// The refusal of a sentence.
constexpr short kAnalysisRefused = -10000;

/// One element of the sentence.
struct analysisUnit {
    std::uint16_t code = 0;      ///< character word, or an Element kind
    std::int16_t list = -1;      ///< first candidate word; for an element, negative with its class in the low byte
    std::uint16_t firstUnit = 0; ///< index of its first voice unit
    std::uint8_t unitCount = 0;  ///< its voice units
    std::uint8_t wordLength = 0; ///< units of the word fixed here (0: inside a word or none)
    std::uint16_t extra = 0;     ///< element: where its text is; character: name mark (1 surname, 2 given name)
    std::uint16_t byte = 0;      ///< where the element starts in the sentence (bytes)
    bool isChar() const { return (code & 0xFF) >= 0x80; }
};

class analysisIntegrator {
public:
    /// Partitions a work area of size bytes for sentences of at most maxChars elements: records
    /// of 8 bytes, a voice area of 24 bytes per element, candidate slots of 10 bytes in the rest.
    void install(WNDbase4s2p* tables, std::size_t size, short maxChars);
    /// Analyses one prepared sentence (Big5) and copies at most max units to out; the number of
    /// units or kAnalysisRefused. byteMap (the sentence's length, optional) receives at the byte
    /// of each number, foreign word or unit symbol its first unit index + 1; unitBytes (room for
    /// max, optional) the byte at which each copied unit's element starts.
    short translate(const char* sentence, unsigned char* byteMap, voiceUnit* out, short max,
                    std::uint16_t* unitBytes = nullptr);
    /// The elements a sentence may hold.
    short maxChars() const { return m_maxChars; }
    /// The byte after the element of a prepared sentence (length bytes) that starts at byte i: a
    /// double-byte character, a run of digits with "." and ",", a run of letters and blanks, or
    /// one other byte.
    static std::size_t elementEnd(const char* sentence, std::size_t length, std::size_t i);

    // The steps, exposed for tests.
    /// Records, units and candidate words of a sentence; the records, or kAnalysisRefused.
    short setupInputString(const char* sentence, unsigned char* byteMap);
    /// Everything after the set-up: rules and choices clause by clause, the passes after, pauses.
    void analyse();
    void resetAnalyseFlags(short from, short to);
    void useRulesOfVoc(short from, short to);
    void useRulesOfChar(short from, short to);
    void runRulesOfLength(short from, short to, int minLength, int maxLength, const std::uint8_t* masks);
    void concludeOfLength(short from, short to, int minLength, int maxLength);
    void nailVoc(short position, short word);
    void postProcess();
    void markName();
    void markNumberAndAdjustOneNot();
    void adjustFreqOnNoneNTail();
    /// Inserts one look-up answer as a candidate word at a record; false when the store is full.
    bool insert(short record, const vocaIndexInfo& answer);

    /// The closure record of one word (getClosure).
    struct Closure {
        short position = 0;
        short length = 0;
        short word = -1;
        int a = 0;
        int b = 0;
    };
    /// The words concludeOfLength gathers from cursor; their number (at most 16).
    int getClosure(short cursor, short to, int minLength, int maxLength, Closure* out);
    /// The choice among closure records (the index of the record taken).
    static int choose(const Closure* records, int count);

    short recordCount() const { return m_records; }
    const analysisUnit& record(short i) const { return m_rec[static_cast<std::size_t>(i)]; }
    short unitCount() const { return m_units; }
    const voiceUnit& unit(short i) const { return m_unit[static_cast<std::size_t>(i)]; }
    samePhonLink& store() { return m_store; }
    /// The special class k of the tables (CAMN.TAB bytes 10-18).
    std::uint8_t specialClass(int k) const;
    /// Whether the class cls lies below (or is) the class ancestor.
    bool below(std::uint8_t ancestor, std::uint8_t cls) const;
    /// The candidate words at a record, first to last.
    short firstWord(short record) const { return m_rec[static_cast<std::size_t>(record)].list; }

private:
    friend class RuleRun;
    bool addUnits(short count, short& first);
    bool addText(const char* bytes, std::size_t n, std::uint16_t& place);
    bool addRecord(const analysisUnit& r);
    void linkWord(short position, short length);

    WNDbase4s2p* m_tables = nullptr;
    short m_maxChars = 64;
    std::vector<analysisUnit> m_rec;
    std::vector<voiceUnit> m_unit;
    std::size_t m_voiceBytes = 0;  // the voice area: units from the front, texts from the back
    std::size_t m_textBytes = 0;
    std::vector<char> m_texts;
    short m_records = 0;
    short m_units = 0;
    short m_clauseStart = 0;
    samePhonLink m_store;
};

}  // namespace S2P
