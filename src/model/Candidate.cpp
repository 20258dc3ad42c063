// A word offered for a stretch of the sentence, with the codes and keys of that stretch.
#include "model/Candidate.h"

Candidate::Candidate(const avu8string& w) : Vocabulary(w) {}

Candidate::Candidate(const avu8string& w, const std::string& c, const std::string& k)
    : Vocabulary(w), codes(c), keys(k) {}

Candidate::Candidate(const Vocabulary& vocabulary, std::size_t p) : Vocabulary(vocabulary.word), position(p) {
    sourceKind = vocabulary.sourceKind;
    probability = vocabulary.probability;
}

std::vector<Candidate> Candidate::GetCandidatesByWord(const std::vector<Candidate>& candidates,
                                                      const std::string& w) {
    std::vector<Candidate> found;
    for (const Candidate& candidate : candidates) {
        if (candidate.word == w) found.push_back(candidate);
    }
    return found;
}
