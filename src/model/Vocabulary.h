// A word found in a table or a learning store, with its keys, code and score.
#pragma once

#include <cstdint>

#include "util/AVUtf8.h"

/// A word with the keys and code it was found under; a plain value, copied freely.
class Vocabulary {
public:
    /// Where a word comes from when its producer says nothing else.
    static constexpr std::int32_t DefaultSourceKind = 7;

    /// A word (UTF-8) with empty keys and code, the default source kind and probability 0.
    explicit Vocabulary(const avu8string& word);
    /// The same with the given probability (a log probability or a table row's order number).
    Vocabulary(const avu8string& word, double probability);

    /// True when b's probability is greater than a's (a descending sort order).
    static bool isProbGreater(const Vocabulary& a, const Vocabulary& b);
    /// True when a's word has more bytes than b's.
    static bool isWordLonger(const Vocabulary& a, const Vocabulary& b);

    avu8string word;                             ///< The word, UTF-8.
    avu8string keystrokes;                       ///< Table keys the word was found under; empty when unknown.
    avu8string code;                             ///< The code of those keys; empty when unknown.
    std::int32_t sourceKind = DefaultSourceKind; ///< Producer's kind (5 phrase database, 3 learned profile).
    double probability = 0;                      ///< The word's score.
    double backOff = 0;                          ///< A second score slot, carried by copies.
};
