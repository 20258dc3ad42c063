// Turns what the readers read into the lexicon: character order, readings, frequencies, pinyin, shapes, radicals.
#pragma once

#include "common/Big5Filter.h"
#include "common/CangjieReader.h"
#include "common/ChewingReader.h"
#include "common/DataResult.h"
#include "common/Lexicon.h"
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
    std::vector<CangjieCode> cangjie;              ///< Cangjie 3 and 5 codes
    UnihanData unihan;                             ///< radicals and strokes
};

/// Knobs of the processing.
struct BuildOptions {
    /// Weight of a character's use inside words against its use alone when ordering a syllable's characters.
    double wordUseWeight = 1.0;
    /// How much of a character's use alone is shared among its readings by how its words read it
    /// (the rest by its place in the source's candidate lists); 0..1.
    double aloneShareFromWords = 0.5;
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

private:
    DataResult buildSyllablesAndWords(const LexiconSources& sources, Lexicon& lexicon);
    void orderCharacters(Lexicon& lexicon);
    void fitDivisor(Lexicon& lexicon);
    void buildPinyin(Lexicon& lexicon);
    void buildShapes(const LexiconSources& sources, Lexicon& lexicon);
    void buildRadicals(const LexiconSources& sources, Lexicon& lexicon);

    BuildOptions m_options;
    Big5Filter m_big5;
};

}  // namespace DataBuild
