// Turns what the readers read into the lexicon: character order, readings, frequencies, pinyin, shapes, radicals.
#pragma once

#include "common/Big5Filter.h"
#include "common/CangjieReader.h"
#include "common/ChewingReader.h"
#include "common/DataResult.h"
#include "common/Lexicon.h"
#include "common/TaiwanPhrases.h"
#include "common/UnihanReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DataBuild {

/// Everything the readers give, before processing.
struct LexiconSources {
    std::vector<ChewingPhrase> phrases;            ///< single characters and words with readings
    std::map<std::string, std::uint64_t> corpus;   ///< word (Taiwan forms) -> corpus count
    /// Mainland phrases and their Taiwan forms; a Taiwan form the phrases lack enters as a word
    /// when the corpus counts it and its reading follows from the characters' readings.
    std::vector<TaiwanPhrase> taiwanPhrases;
    std::vector<CangjieCode> cangjie;              ///< Cangjie 3 and 5 codes
    UnihanData unihan;                             ///< radicals and strokes
    std::map<std::uint32_t, std::string> mandarin; ///< Unihan kMandarin in Zhuyin, by code point
};

/// Knobs of the processing.
// The defaults are the data build's, tuned on the development set of clauses (shared/eval/dev.tsv,
// typed through zhuyin-convert): ordering by use alone and giving the phrase source 0.4 of a
// word's frequency raised character accuracy from 91.9 % to 93.9 % and clause exact match from
// 54.6 % to 63.2 %, with the score mapping's defaults.
struct BuildOptions {
    /// Weight of a character's use inside words against its use alone when ordering a syllable's
    /// characters. The engine shows a syllable's first character where no word covers it, so use
    /// alone decides; the divisor fit still moves up the characters words need.
    double wordUseWeight = 0.0;
    /// How much of a character's use alone is shared among its readings by how its words read it
    /// (the rest by its place in the source's candidate lists); 0..1.
    double aloneShareFromWords = 0.5;
    /// How much a word's frequency follows the phrase source rather than the corpus, in log space
    /// (0: the corpus count alone, 1: the phrase source's frequency scaled to the corpus); words the
    /// corpus does not count always take the phrase source's.
    double phraseSourceWeight = 0.4;
    /// Characters of a word after its first must sit among the first this-many Big5 characters of
    /// their syllable; the order is adjusted at that boundary so that more words fit. 0 turns it off.
    /// 43 is the engine's record divisor for its largest table (1,501 entries).
    int recordDivisor = 43;
};

class LexiconBuilder {
public:
    explicit LexiconBuilder(BuildOptions options = BuildOptions());

    /// Builds the lexicon from the sources; Invalid, with the reason, when they cannot give one
    /// (no characters, a corpus that counts nothing, a reading that is no Zhuyin syllable).
    /// The result depends only on the sources and the options.
    DataResult build(const LexiconSources& sources, Lexicon& lexicon);

    /// The readings of a word reading with the citation tones of 一 (ㄧ) and 不 (ㄅㄨˋ) put back
    /// where the reading has a changed tone; the reading itself when it has none.
    static std::vector<std::string> citationTones(const std::string& text, const std::vector<std::string>& syllables);

    /// Orders the characters of a built lexicon for another record divisor (as build does with the
    /// option) and indexes it again; a divisor of 0 or less changes nothing.
    static void fitToDivisor(Lexicon& lexicon, int divisor);

private:
    DataResult buildSyllablesAndWords(const LexiconSources& sources, Lexicon& lexicon);
    void orderCharacters(Lexicon& lexicon);
    static void fitDivisor(Lexicon& lexicon, int divisor);
    void buildPinyin(Lexicon& lexicon);
    void buildShapes(const LexiconSources& sources, Lexicon& lexicon);
    void buildRadicals(const LexiconSources& sources, Lexicon& lexicon);

    BuildOptions m_options;
    Big5Filter m_big5;
};

}  // namespace DataBuild
