// Makes the rows of the English dictionary "DictEn.db" from the English open lexicons.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/EnglishSources.h"
#include "english/EnglishDictWriter.h"

namespace DataBuild {

/// What the readers gave.
struct EnglishSources {
    std::map<std::string, int> wordSizes;         ///< SCOWL word -> smallest list size (10 to 60).
    std::map<std::string, int> contractionSizes;  ///< SCOWL contraction -> smallest list size.
    std::map<std::string, std::string> flags;     ///< hunspell-en-us word -> affix flags.
    HunspellAffixes affixes;                      ///< Rules of the flags S, D, G, R, T.
    std::map<std::string, int> senseCounts;       ///< WordNet lemma -> summed sense count.
    std::map<std::string, int> usageCounts;       ///< presage's lower-case word -> count in its English text.
    std::map<std::string, std::map<std::string, int>> usageFollowers;  ///< Word -> next word -> count in presage.
    std::set<std::string> collocations;           ///< WordNet lemmas of two or three words ("ice_cream").
    std::map<std::string, std::map<std::string, int>> followers;  ///< Word -> next word -> count in glosses.
    std::map<std::string, int> glossCounts;       ///< Lower-case word -> count in WordNet's glosses and examples.
    std::map<std::string, int> abbreviationSizes;  ///< SCOWL abbreviation of letters -> smallest list size.
    std::set<std::string> marked;  ///< WordNet lemmas of the usage domains vulgarism, obscenity, ethnic slur, disparagement.
};

/// The counts printed and written to data/README.md.
struct EnglishDictCounts {
    std::size_t plainWords = 0;
    std::size_t patternWords = 0;
    std::size_t contractions = 0;
    std::size_t phrases = 0;
    std::size_t formsCovered = 0;
    std::size_t withNextWords = 0;
    std::size_t formRows = 0;        ///< Inflected forms with a row of their own besides their base's pattern.
    std::size_t abbreviations = 0;   ///< Rows of SCOWL's abbreviations that no word list holds.
    std::size_t usageWords = 0;      ///< Words added from presage's counts.
    std::size_t usagePhrases = 0;    ///< Phrases made of presage's word pairs.
    std::size_t markedLeftOut = 0;   ///< Phrases left out because they would predict a marked word.
    std::map<std::string, std::size_t> patternsUsed;  ///< Pattern text -> words using it.
};

class EnglishDictBuilder {
public:
    /// The inflection patterns, in tag order ("a" first): "_" drops the last letter, "*" doubles it.
    static const std::vector<std::string>& patterns();
    /// The frequency of a word of a SCOWL size with a WordNet sense count and a presage usage count: size 10
    /// above 15000, size 20 from 12001 to 15000, each larger size a band lower. Within a band the larger of the
    /// sense count and the scaled usage count orders the words; large ones are squeezed below the band's top.
    static int frequency(int size, int senseCount, int usageCount = 0);
    /// The forms of the pattern (index into patterns()) made from the word.
    static std::vector<std::string> applyPattern(const std::string& word, int pattern);
    /// The hunspell forms of the flags S, D, G, R and T that the word list holds.
    static std::set<std::string> listedForms(const EnglishSources& sources, const std::string& word);

    /// True when the pattern's spelling rules fit the word: "_ing" and the like only after a silent e, "_ies" and
    /// the like only after y, "*" only after one short vowel and a consonant other than w, x, y.
    static bool spellingFits(const std::string& word, int pattern);
    /// True when the system search, given the form's keys, looks for a stem that the base's keys match: only
    /// then may the form live as a form of the base without a row of its own.
    static bool foundThroughBase(const std::string& base, const std::string& form);

    /// The words that WordNet marks with a usage domain of vulgarism, obscenity, ethnic slur or disparagement,
    /// with the hunspell forms of each: none of them is ever offered as a next word.
    static std::set<std::string> markedWords(const EnglishSources& sources);

    /// Fills the writer; the same sources always give the same rows.
    static EnglishDictCounts build(const EnglishSources& sources, EnglishDictWriter& writer);
    /// The counts as plain lines.
    static void print(std::ostream& out, const EnglishDictCounts& counts);
};

}  // namespace DataBuild
