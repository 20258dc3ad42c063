// Turns the lexicon into the models of the text-to-phonetic engine's B2P.TAB and S2P.TAB.
//
//   B2P.TAB  one entry per Big5 index from 一 (A4 40) to F9 FE: the syllables the lexicon lists
//            the character under, its principal reading first and the rest by use (use alone and
//            in words); a Big5 character the lexicon lacks takes Unihan's kMandarin reading.
//            Where a limit of the table bites (13 readings, 32 characters of five to eight
//            readings, first readings within 4,096 codes), polyphones lose their least used readings.
//   S2P.TAB  one record per reading of each character and of each word of 2 to 4 characters,
//            weights and scores from the frequency (ReadingWeights), class bits 0 and no rules;
//            past 65,535 records of a length the most used are kept.
#pragma once

#include "common/DataResult.h"
#include "common/Lexicon.h"
#include "common/ReadingWeights.h"
#include "filters/S2PTableModels.h"

#include <array>
#include <cstdint>

namespace DataBuild {

struct TextToPhoneticCounts {
    std::size_t indices = 0;              ///< Big5 indices in the table
    std::size_t withReadings = 0;         ///< characters with at least one reading
    std::size_t fromMandarin = 0;         ///< of them, read by kMandarin alone
    std::size_t readings = 0;             ///< readings in the table
    std::size_t polyphones = 0;           ///< characters with two readings or more
    std::size_t wide = 0;                 ///< characters with five to eight readings
    std::size_t droppedOverThirteen = 0;  ///< readings beyond 13 dropped
    std::size_t droppedWideList = 0;      ///< readings dropped for the 32 places of the wide list
    std::size_t droppedMultiArea = 0;     ///< readings dropped so that first readings lie below 4,096 codes
    std::array<std::size_t, 5> records{};  ///< records kept by length (index 1..4)
    std::array<std::size_t, 5> overLimit{};  ///< records dropped past 65,535 of a length
    std::size_t wordsWithoutReading = 0;  ///< word readings whose syllable the table does not give the character
    std::size_t wordsOffWideList = 0;     ///< word readings needing a fifth reading or later of a character not on the wide list
};

struct TextToPhoneticTables {
    S2P::PolyphoneModel polyphones;
    S2P::WordTableModel words;
    TextToPhoneticCounts counts;
};

class TextToPhoneticBuilder {
public:
    explicit TextToPhoneticBuilder(ReadingWeights weights = ReadingWeights());
    /// Builds both models; the stamp goes into B2P.TAB. Invalid when the weights are unsound. The
    /// result depends only on the lexicon, the stamp and the weights.
    DataResult build(const Lexicon& lexicon, std::uint32_t stamp, TextToPhoneticTables& out) const;

private:
    ReadingWeights m_weights;
};

}  // namespace DataBuild
