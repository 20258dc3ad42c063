// Chooses the toned syllables of the speech table and the one character the speech output reads for each.
//
// Sources: the syllables and single characters of libchewing's dictionary (candidate order = order of use),
// and, for toned syllables the dictionary lacks, the readings of the Unihan database (kMandarin, kTGHZ2013,
// kXHC1983, kHanyuPinyin; unified ideographs that are not simplified-only forms). The table has fixed counts
// of keys by length and by tone: the syllables are taken in order of use (fixed rows first, then the
// dictionary's by how many of its phrases hold them, then Unihan's by how well attested they are), each kept
// only while the counts stay reachable. A syllable takes, Big5 characters first, the first character whose
// principal reading it is and that no other syllable has. The table also has a fixed number of distinct
// values: the syllables left without one get a character of their own (a free one, else by moving an earlier
// syllable on to another character of its own reading) while room remains, commoner syllables first and
// those that could share nothing before all others; the rest share the most common character they have.
#pragma once

#include "common/ChewingReader.h"

#include <map>
#include <string>
#include <vector>

namespace SpeechTable {

/// One row of the table: a toned syllable and its character, both UTF-8.
struct Row {
    std::string key;
    std::string value;
};

/// What the table was made of, for the printed report.
struct Report {
    std::size_t chewingSyllables = 0;        ///< toned syllables with characters in libchewing
    std::size_t unihanSyllables = 0;         ///< further toned syllables offered by Unihan
    std::vector<std::string> droppedChewing; ///< libchewing syllables left out to meet the counts
    std::vector<std::string> addedUnihan;    ///< Unihan syllables taken in
    std::size_t distinctValues = 0;
};

/// The required shape of the table.
struct Shape {
    std::map<int, std::size_t> byLength;  ///< characters in the key (letters and mark) -> keys
    std::map<int, std::size_t> byTone;    ///< 0 first, 1 ˊ, 2 ˇ, 3 ˋ, 4 ˙ -> keys
    std::size_t distinctValues = 0;
};

/// The shape the speech table must have: 1,424 keys, 1,399 distinct values.
Shape tableShape();

/// Builds the rows, sorted by syllable (initial, medial, final, tone); false with a reason when the sources
/// cannot give the required shape. readings and variants are the texts of Unihan_Readings.txt and
/// Unihan_Variants.txt.
bool buildTable(const std::vector<DataBuild::ChewingPhrase>& phrases, const std::string& readings,
                const std::string& variants, std::vector<Row>& rows, Report& report, std::string& reason);

}  // namespace SpeechTable
