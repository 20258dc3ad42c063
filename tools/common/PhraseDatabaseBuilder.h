// Writes the installed phrase database "tsi.db" from the lexicon, in the layout the phrase look-ups read (tables/IMTableSchema.h).
//
//   word_table                  every word once, numbered from 1 in the lexicon's order
//   BoPoMoFo_char2word_table    every reading of every word of IMTableSchema::PhraseMinLength
//                               characters or more (words longer than the engine's four syllables
//                               included); shorter ones are the engine's to weigh in the sentence:
//                               the syllables joined by "-", logProb = log10 of the reading's
//                               relative frequency
//   <ename>_char2word_table     for each shape table: the words whose characters all have a code,
//                               the codes' radical symbols joined by "-" (a character with several
//                               codes gives each combination, at most kMaxShapeSpellings a word),
//                               logProb = log10 of the word's relative frequency
#pragma once

#include "common/DataResult.h"
#include "common/Lexicon.h"

#include <map>
#include <string>

namespace DataBuild {

/// What the database holds.
struct PhraseDatabaseCounts {
    std::size_t words = 0;                         ///< rows of word_table
    std::map<std::string, std::size_t> phrases;    ///< phrase-table name -> rows
};

class PhraseDatabaseBuilder {
public:
    /// Spellings of one word in a shape table, at most.
    static constexpr std::size_t kMaxShapeSpellings = 4;

    /// Writes path from an indexed lexicon (atomically); WriteFailed or Invalid with the reason.
    /// The same lexicon gives the same bytes.
    static DataResult write(const Lexicon& lexicon, const std::string& path, PhraseDatabaseCounts& counts);
};

}  // namespace DataBuild
