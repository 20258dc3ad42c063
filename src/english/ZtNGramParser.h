// Counts the word pairs and triples of a set of English sentences.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

/// One ordered map from n-gram text (words joined by single spaces) to its count.
class ZtNGramParser {
public:
    /// Adds the weight to every pair and triple of consecutive words of the sentence (words between spaces).
    void AddCorpus(const std::string& sentence, int weight);
    /// Inserts every (text, count) at the front of grams, then sorts the whole vector by count, highest first.
    void GetNGram(std::vector<std::pair<std::string, int>>& grams) const;
    /// a before b when a's count is greater.
    static bool CmpFreq(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b);

private:
    std::map<std::string, int> m_counts;
};
