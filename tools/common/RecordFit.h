// Which words fit the engine's main dictionary records, under its record divisor and size limits.
//
// A word record stores each character after the first as syllable index × divisor + position in
// that syllable's character list, so every such position must be below the divisor, which is
// min(65536 / entries, 512) for a table of that many syllable and symbol entries. The first
// character's position has 9 bits (below 512). Records hold words of 2 to 4 characters, at most
// 65,535 of each length. Words that do not fit stay in the phrase database only.
#pragma once

#include "common/Lexicon.h"

#include <array>
#include <cstddef>
#include <vector>

namespace DataBuild {

/// What became of one word reading.
enum class WordFit {
    Kept,              ///< goes into the main dictionary
    LongerThanFour,    ///< more than 4 characters
    NotBig5,           ///< a character Big5 lacks
    MissingCharacter,  ///< a character is not listed under its syllable
    BeyondDivisor,     ///< a character after the first sits at or past the divisor
    FirstBeyondLimit,  ///< the first character sits at position 512 or later
    OverRecordLimit,   ///< more than 65,535 words of its length fit; the least frequent are left out
};

/// The fit of the whole lexicon.
struct FitReport {
    static constexpr std::size_t kMaxEntries = 1501;
    static constexpr std::size_t kMaxCharacters = 20501;
    static constexpr std::size_t kMaxRecordsPerLength = 65535;
    static constexpr int kFirstPositionLimit = 512;

    std::size_t entries = 0;         ///< syllable and symbol entries the divisor was computed for
    int divisor = 0;                 ///< the record divisor
    std::size_t engineSyllables = 0; ///< syllables with Big5 characters
    std::size_t engineCharacters = 0;///< Big5 characters under all syllables
    std::array<std::size_t, 5> kept{};  ///< kept words by length (index 2..4)
    std::array<std::size_t, 7> byFit{}; ///< word readings by WordFit value

    bool withinEntryLimit() const { return entries <= kMaxEntries; }
    bool withinCharacterLimit() const { return engineCharacters <= kMaxCharacters; }
    std::size_t count(WordFit f) const { return byFit[static_cast<std::size_t>(f)]; }
    std::size_t dropped() const;
};

class RecordFit {
public:
    /// min(65536 / entries, 512); 0 for no entries.
    static int divisorFor(std::size_t entries);
    /// Checks every word of the lexicon (the lexicon must be indexed) for a table of that many entries;
    /// perWord, when given, receives one value per word in the lexicon's order.
    static FitReport check(const Lexicon& lexicon, std::size_t entries, std::vector<WordFit>* perWord = nullptr);
};

}  // namespace DataBuild
