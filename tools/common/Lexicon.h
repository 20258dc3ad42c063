// The lexicon that the data build makes from the open sources and hands to the table writers.
//
// All text is UTF-8; Zhuyin syllables carry their tone mark last and leave the first tone
// unmarked ("ㄅㄚ", "ㄉㄜ˙"). Frequencies are relative to the word corpus (rime-essay after the
// conversion to Taiwan forms): a word seen n times among N counts has frequency n / N.
//
//   syllables   every syllable that has characters, sorted by syllableSortKey (initial, medial,
//               final, tone; no initial after the 21 initials), each with its characters: the Big5
//               ones first (that prefix is the engine's list, positions count in it), then the
//               others; each part most used first (use alone and use in words as the builder's
//               options weigh them), except that near the record divisor a character some word
//               needs may pass one that no word needs.
//               The first character is the default for an undecided syllable. One character may
//               sit under several syllables; exactly one of them is marked as its principal reading.
//   words       words of two characters or more with one reading each (a word with two readings
//               is two entries), log10 of their relative frequency, and flags for the readings
//               added for the changed tones of 一 and 不 (the citation tones).
//   pinyin      one row per toneless syllable that both Hanyu and Tongyong Pinyin spell.
//   cangjie3, cangjie5, simplex
//               shape codes (keys a..z) with their Big5 characters, most used first (the corpus
//               count of the character; those it does not count after, in the source's order). A Simplex
//               code is the first and the last key of a Cangjie 3 code (one key stays one key).
//   radicals    one row per Big5 character with a radical: the radical's ideograph and the strokes
//               beyond it (Unihan kRSUnicode), and its total strokes (kTotalStrokes, Taiwan value).
//   sources     what was read, from which file and package, and how many entries it gave.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DataBuild {

/// One character under one syllable.
struct SyllableCharacter {
    std::string character;   ///< UTF-8, one code point
    bool big5 = false;       ///< glibc's BIG5 has it; only these may enter the engine's tables
    bool principal = false;  ///< this syllable is the character's principal reading
    double aloneUse = 0;     ///< relative frequency of the character used alone, the part given to this reading
    double wordUse = 0;      ///< summed relative frequency of the words that use it with this reading
    std::size_t sourceRank = 0;  ///< position in the source's candidate order under this syllable
};

/// One syllable and its characters.
struct SyllableEntry {
    std::string zhuyin;                          ///< UTF-8 Zhuyin with tone mark
    std::vector<SyllableCharacter> characters;   ///< most used first; Big5 and other characters mixed
};

/// One reading of one word.
struct Word {
    std::string text;                    ///< UTF-8, two characters or more
    std::vector<std::string> syllables;  ///< one syllable per character
    double log10Frequency = 0;           ///< log10 of the relative frequency of this reading (< 0)
    bool big5 = false;                   ///< every character is in Big5
    bool toneVariant = false;            ///< a reading with the citation tones of 一/不 that the source does not list
};

/// A toneless syllable with its two romanisations (lower-case ASCII).
struct PinyinSyllable {
    std::string zhuyin;
    std::string hanyu;
    std::string tongyong;
};

/// Shape codes: code (keys a..z) -> characters, most used first.
using ShapeCodes = std::map<std::string, std::vector<std::string>>;

/// One character of the radical table.
struct RadicalEntry {
    std::string character;    ///< UTF-8, a Big5 character
    std::string radical;      ///< UTF-8 ideograph of its radical
    int residualStrokes = 0;  ///< strokes beyond the radical, at least 0
    int totalStrokes = 0;     ///< all strokes; 0 when Unihan gives none
};

/// One source that was read.
struct SourceInfo {
    std::string what;     ///< what it gave, e.g. "phrases with readings"
    std::string package;  ///< Debian package
    std::string path;     ///< file read
    std::size_t count = 0;  ///< entries read from it
    std::int64_t modified = 0;  ///< the file's modification time (seconds since 1970), 0 when unknown
};

/// What the processing kept and dropped, for the build's report.
struct LexiconCounts {
    std::size_t phrasesRead = 0;          ///< readings read from the phrase source
    std::size_t droppedNoLetter = 0;      ///< readings with a syllable of a tone mark only
    std::size_t duplicateReadings = 0;    ///< the same word and reading listed twice
    std::size_t wordsWithCorpusCount = 0; ///< distinct words that the corpus counts
    std::size_t wordsFromSourceCount = 0; ///< distinct words whose frequency comes from the phrase source
    std::size_t taiwanWordsAdded = 0;     ///< Taiwan forms of mainland phrases that the phrase source lacks, added
    std::size_t taiwanWithoutReading = 0; ///< such forms left out: a character with several readings outside known words
    std::size_t toneVariants = 0;         ///< readings added for 一/不
    std::size_t citationReadings = 0;     ///< source readings with 一/不 in the citation tone raised to the word's frequency
    std::size_t charactersFromWords = 0;  ///< character readings that only the words give, added under their syllables
    std::size_t fitPromotions = 0;        ///< characters moved up to the record divisor so that words fit
    std::size_t pinyinUnspelled = 0;      ///< toneless syllables with no spelling in one of the systems
    std::size_t pinyinClashes = 0;        ///< toneless syllables left out because another one has the same spelling
    std::size_t radicalsMissing = 0;      ///< Big5 characters of the lexicon without a radical
};

class Lexicon {
public:
    std::vector<SyllableEntry> syllables;  ///< by syllableSortKey
    std::vector<Word> words;               ///< by length, then syllables (syllableSortKey), then text
    std::vector<PinyinSyllable> pinyin;    ///< by syllableSortKey of the toneless Zhuyin
    ShapeCodes cangjie3;                   ///< Cangjie 3 codes
    ShapeCodes cangjie5;                   ///< Cangjie 5 codes
    ShapeCodes simplex;                    ///< Simplex codes (one or two keys)
    std::vector<RadicalEntry> radicals;    ///< by radical number, strokes beyond it, then code point
    std::vector<SourceInfo> sources;       ///< in the order they were read
    /// Unihan's kMandarin reading (UTF-8 Zhuyin) of each Big5 character, by its UTF-8 text: the
    /// reading of a character that no syllable lists.
    std::map<std::string, std::string> mandarin;
    LexiconCounts counts;                  ///< what the processing kept and dropped

    /// The syllable with this Zhuyin text, or nullptr.
    const SyllableEntry* findSyllable(const std::string& zhuyin) const;
    /// Position of the character in the syllable's list counting only Big5 characters (the list the
    /// engine stores); -1 when the syllable is unknown or the character is not a Big5 character under it.
    int big5Position(const std::string& zhuyin, const std::string& character) const;
    /// Number of Big5 characters under all syllables (the engine's character count).
    std::size_t big5CharacterCount() const;
    /// Number of syllables with at least one Big5 character (the engine's syllable entries).
    std::size_t big5SyllableCount() const;
    /// Rebuilds the look-up index; call after changing syllables.
    void reindex();
    /// The date the installed tables carry: the newest modification time of the sources (the same
    /// packages give the same date), or 1 when no source tells.
    std::uint32_t sourceDate() const;

private:
    std::map<std::string, std::size_t> m_syllableIndex;
    std::map<std::pair<std::size_t, std::string>, int> m_big5Positions;
};

/// Orders syllables by initial (none last), medial, final, then tone (first, ˊ, ˇ, ˋ, ˙); text that
/// is no syllable sorts after every syllable.
std::uint32_t syllableSortKey(const std::string& zhuyin);

}  // namespace DataBuild
