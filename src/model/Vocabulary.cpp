// A word found in a table or a learning store, with its keys, code and score.
#include "model/Vocabulary.h"

Vocabulary::Vocabulary(const avu8string& w) : word(w) {}

Vocabulary::Vocabulary(const avu8string& w, double p) : word(w), probability(p) {}

bool Vocabulary::isProbGreater(const Vocabulary& a, const Vocabulary& b) {
    return b.probability > a.probability;
}

bool Vocabulary::isWordLonger(const Vocabulary& a, const Vocabulary& b) {
    return a.word.size() > b.word.size();
}
