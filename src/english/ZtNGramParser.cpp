// N-gram counting over English sentences.
#include "english/ZtNGramParser.h"

#include <algorithm>

// Words are cut at spaces, and runs of spaces give no empty words. "a b c" with weight 2 adds 2 to
// "a b", "a b c" and "b c"; a single word adds nothing.
void ZtNGramParser::AddCorpus(const std::string& sentence, int weight) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < sentence.size();) {
        const std::size_t end = std::min(sentence.find(' ', i), sentence.size());
        if (end > i) words.push_back(sentence.substr(i, end - i));
        i = end + 1;
    }
    if (words.size() < 2) return;
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t n = 2; n <= 3 && i + n <= words.size(); ++n) {
            std::string gram = words[i];
            for (std::size_t k = 1; k < n; ++k) gram += " " + words[i + k];
            m_counts[gram] += weight;
        }
    }
}

bool ZtNGramParser::CmpFreq(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
    return a.second > b.second;
}

// The sort is stable, so grams with equal counts stay in the map's alphabetical order and come
// before equal entries that the vector already held.
void ZtNGramParser::GetNGram(std::vector<std::pair<std::string, int>>& grams) const {
    grams.insert(grams.begin(), m_counts.begin(), m_counts.end());
    std::stable_sort(grams.begin(), grams.end(), CmpFreq);
}
