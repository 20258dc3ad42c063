// Proposes the next English word from stored phrases that hold the last typed words.
#pragma once

#include <string>
#include <vector>

#include "english/HashCodeUtility.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtPhraseCorpus.h"

/// Candidates it makes: mWord = prefix + the proposed word (trailing punctuation trimmed), mKeystroke = that word
/// in lower case, mCode = typed words matched, mTimestamp = running number within one phrase, type 150,
/// frequency = the phrase's + 90000.
class ZtNGramSearch {
public:
    /// Flags of matchString: system phrases pass 8, user entries 10 (bit 2: a match may start inside).
    static constexpr int kInnerMatch = 2;

    /// Searches the system phrases when given, else the user entries, for every suffix of the typed text
    /// (longest first, typed words + 2 - n of them); stops once out holds more than 30 entries.
    void GetNGramCandidate(std::vector<ZtCandidateInfo>& out, const std::string& prefix,
                           const std::vector<ZtPhraseCorpus>* systemPhrases,
                           const std::vector<ZtCandidateInfo>* userEntries, const std::string& typed, int n);
    /// Scans one stored phrase for the suffix followed by a space and proposes each word after it.
    void matchString(std::vector<ZtCandidateInfo>& out, const char* phrase, const std::string& keystroke, int freq,
                     int flags, const std::string& suffix);
    /// Number of space-separated words.
    static int getTokenCount(const std::string& text);
    /// Same word.
    static bool EqWord(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
    /// Higher frequency first, then the greater running number.
    static bool CmpFinal(const ZtCandidateInfo& a, const ZtCandidateInfo& b);

private:
    HashCodeUtility m_hash;
    std::string m_prefix;
};
