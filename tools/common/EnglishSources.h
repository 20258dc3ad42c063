// Readers of the English open lexicons: SCOWL word lists, hunspell-en-us affix rules and flags, WordNet sense
// counts, collocations and glosses.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/DataResult.h"

namespace DataBuild {

/// Adds the list's words of ASCII letters (or, with apostrophes allowed, letters and exactly one apostrophe)
/// under the list's size, keeping the smallest size of a word listed in several lists.
void readScowlList(const std::string& text, int size, bool apostrophes, std::map<std::string, int>& sizes);

/// One suffix rule of an affix file: strip the ending, add the affix, when the word ends as the condition says.
struct SuffixRule {
    std::string strip;
    std::string add;
    std::string condition;
};

/// The suffix rules of chosen flags from a hunspell .aff file.
class HunspellAffixes {
public:
    /// Reads the "SFX" rules of the flags in wanted (one letter each); other lines are skipped.
    void read(const std::string& affText, const std::string& wanted);
    /// The forms the word's flags give through the rules read.
    std::set<std::string> forms(const std::string& word, const std::string& flags) const;
    /// True when the word's end satisfies the condition ("[^aeiou]y", "e", ".").
    static bool conditionHolds(const std::string& word, const std::string& condition);

private:
    std::map<char, std::vector<SuffixRule>> m_rules;
};

/// Reads a hunspell .dic file: word -> its flags (the flags of a word listed twice are joined).
void readHunspellDictionary(const std::string& dicText, std::map<std::string, std::string>& flags);

/// Sums WordNet's cntlist.rev sense counts per lemma (as written there: lower case, "_" between words), without
/// the senses person, group and location that the tagged text gives to proper names.
void readSenseCounts(const std::string& text, std::map<std::string, int>& counts);

/// Reads the unigram counts of a presage n-gram database (SQLite, table _1_gram of word and count): words of
/// lower-case letters with a positive count. Unreadable when the file cannot be opened, Damaged when it holds no
/// such table.
DataResult readUsageCounts(const std::string& path, std::map<std::string, int>& counts);

/// Reads the bigram counts of a presage n-gram database (table _2_gram of word_1, word and count) whose first
/// word is listed in wanted: first word -> next word -> count, both of lower-case letters and no contraction
/// piece. Failures as readUsageCounts.
DataResult readUsageFollowers(const std::string& path, const std::set<std::string>& wanted,
                              std::map<std::string, std::map<std::string, int>>& followers);

/// Adds the lemmas of a WordNet index file that join two or three words with "_".
void readCollocations(const std::string& indexText, std::set<std::string>& lemmas);

/// Counts, over the glosses and examples of a WordNet data file, which lower-case word follows which; only
/// words of letters, and pairs not cut by punctuation, count. Only masters listed in wanted are counted. With
/// words given, every such word of the glosses is counted there too.
void countFollowers(const std::string& dataText, const std::set<std::string>& wanted,
                    std::map<std::string, std::map<std::string, int>>& followers,
                    std::map<std::string, int>* words = nullptr);

/// The offsets of the synsets of a WordNet noun data file that are usage domains (they list members with "-u")
/// and hold one of the lemmas named (as written there: "ethnic_slur").
std::set<std::string> findUsageDomains(const std::string& nounDataText, const std::set<std::string>& names);

/// Adds the lower-case lemmas of a WordNet data file that a usage-domain pointer (";u") ties to one of the
/// domains: the whole synset, or the one word the pointer names.
void readUsageMarks(const std::string& dataText, const std::set<std::string>& domains, std::set<std::string>& marked);

}  // namespace DataBuild
