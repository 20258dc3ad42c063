// Turns the lexicon into the models of the six engine tables ("p2b.tab", "zelto.tab", the three trees, "gnrule.tab").
//
// What goes in:
//   p2b.tab     every syllable with Big5 characters, its Big5 characters in the lexicon's order (the
//               first is the default of an undecided syllable) with the principal-reading bit, and
//               one symbol entry per punctuation key ("#" and the key) listing the key's symbols in
//               the order the tables type them.
//   zelto.tab   one record per character of each entry (the engine offers a syllable's characters
//               from them), surname and given-name classes set inline; the words of 2 to 4
//               syllables that fit the records, scores from their frequency; homophones most
//               frequent first.
//   camn.tab    the classes the analysis needs: surnames and given-name characters (person names),
//               letter and Big5 runs, digit runs, and two classes for single-character lessons that
//               no character carries; and for the text-to-phonetic engine, which shares the file,
//               unit symbols and the default class of words without senses.
//   env.tab, phrase.tab, gnrule.tab
//               no environment, no phrase kinds, no rules.
#pragma once

#include "common/DataResult.h"
#include "common/Lexicon.h"
#include "common/RecordFit.h"
#include "common/ScoreMapping.h"
#include "phonetic/EngineTableModels.h"

#include <array>
#include <cstdint>
#include <string>

namespace DataBuild {

/// Node numbers of the semantic tree ("camn.tab").
namespace EngineClass {
constexpr std::uint8_t PersonCategory = 1;
constexpr std::uint8_t RunCategory = 2;
constexpr std::uint8_t LessonCategory = 3;
constexpr std::uint8_t Surname = 4;        ///< special class 7
constexpr std::uint8_t GivenName = 5;      ///< special class 8
constexpr std::uint8_t LetterRun = 6;      ///< special class 1
constexpr std::uint8_t DigitRun = 7;       ///< special class 4
constexpr std::uint8_t SteadyLesson = 8;   ///< special class 0
constexpr std::uint8_t LooseLesson = 9;    ///< special class 6
constexpr std::uint8_t UnitSymbol = 10;    ///< special class 2 (the text-to-phonetic engine's unit symbols)
constexpr std::uint8_t DefaultClass = 11;  ///< special class 3 (the text-to-phonetic engine's words without senses)
}  // namespace EngineClass

struct EngineTableOptions {
    ScoreMapping scores;       ///< base scores of the words
    std::uint32_t stamp = 1;   ///< the date all six tables carry (the loader compares them)
};

/// What the engine tables hold and what stayed out.
struct EngineTableCounts {
    std::size_t syllableEntries = 0;   ///< syllables with Big5 characters
    std::size_t symbolEntries = 0;     ///< punctuation keys
    std::size_t characters = 0;        ///< characters under the syllables
    std::size_t symbolCharacters = 0;  ///< characters under the symbol entries
    int divisor = 0;                   ///< the record divisor of the table
    std::array<std::size_t, 5> records{};  ///< records by length (index 1..4)
    std::size_t charactersWithoutRecord = 0;  ///< characters at position 512 or later of an entry (a record cannot point there)
    FitReport fit;                     ///< which words fit (kept) and why the others stay out
    std::size_t sharedBig5 = 0;        ///< characters left out because another one has the same Big5 form
    std::size_t wordsOffPlace = 0;     ///< words left out because such a character moved them off their place
    std::size_t surnameTags = 0;       ///< characters under their surname reading
    std::size_t surnamesMissing = 0;   ///< listed surnames whose reading the lexicon lacks
    std::size_t givenNameTags = 0;     ///< given-name characters tagged
    std::array<std::size_t, 256> scoreB{};  ///< words by score B
};

/// The six models, ready for the engine's writers.
struct EngineTables {
    SamePhoneticModel samePhonetic;
    MainDictionaryModel dictionary;
    SemanticTreeModel semantic;
    EnvironmentTreeModel environment;
    PhraseTreeModel phrase;
    GeneralRuleModel rules;
    EngineTableCounts counts;
};

class EngineTableBuilder {
public:
    explicit EngineTableBuilder(EngineTableOptions options = EngineTableOptions());

    /// Entries of the same-phonetic table the lexicon gives: its syllables with Big5 characters and
    /// the symbol entries. The record divisor follows from it (RecordFit::divisorFor), so the
    /// lexicon's character order should be fitted to that divisor.
    static std::size_t entriesFor(const Lexicon& lexicon);

    /// Builds the models from an indexed lexicon; Invalid, with the reason, when the lexicon breaks
    /// a limit of the tables (too many entries or characters, a syllable the engine cannot read)
    /// or the options are unsound. The result depends only on the lexicon and the options.
    DataResult build(const Lexicon& lexicon, EngineTables& out) const;

private:
    EngineTableOptions m_options;
};

/// The phonetic code of a UTF-8 Zhuyin syllable, 0 when the engine reads it as no single syllable.
std::uint16_t phoneticCode(const std::string& zhuyin);

}  // namespace DataBuild
