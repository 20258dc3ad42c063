// A word offered for a stretch of the sentence, with the codes and keys of that stretch.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Vocabulary.h"

/// A Vocabulary offered as a candidate; a plain value, copied freely.
class Candidate : public Vocabulary {
public:
    /// A candidate of the word (UTF-8) with empty codes and keys at position 0.
    explicit Candidate(const avu8string& word);
    /// A candidate of the word with the codes ("-"-joined) and keys (" "-joined) of its tokens.
    Candidate(const avu8string& word, const std::string& codes, const std::string& keys);
    /// A candidate of the vocabulary's word, source kind and probability only (not its keys,
    /// code or back-off), at the given position.
    Candidate(const Vocabulary& vocabulary, std::size_t position);

    /// Copies of the candidates whose word equals word byte for byte, in order.
    static std::vector<Candidate> GetCandidatesByWord(const std::vector<Candidate>& candidates,
                                                      const std::string& word);

    std::string codes;         ///< Codes of the covered tokens joined with "-".
    std::string keys;          ///< Keys of the covered tokens joined with " ".
    std::size_t position = 0;  ///< The position its producer gives it.
};
