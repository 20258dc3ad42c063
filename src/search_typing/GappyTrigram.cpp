// Pairs and triples of a word's letters.
#include "search_typing/GappyTrigram.h"

#include <cctype>

// Builds the lookup keys of an English word by cleaning its letters and then joining them two and
// three at a time. The set drops duplicates from repeated letters.
std::set<std::string> GappyTrigram::getWordGappyTrigramIndex(const std::string& word, const std::string& remove) {
    std::set<std::string> keys;
    if (word.size() < 2) return keys;
    std::string copy = word;
    const unsigned char last = static_cast<unsigned char>(copy.back());
    // The test for ASCII comes first so that ispunct, which depends on the locale, never judges a
    // byte of a multi-byte character.
    if (last < 0x80 && std::ispunct(last)) copy.pop_back();
    std::string kept;
    for (char c : copy) {
        if (remove.find(c) != std::string::npos) continue;
        kept += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::size_t n = kept.size();
    if (n < 2) return keys;
    if (n == 2) {
        keys.insert(kept);
        return keys;
    }
    // "abcd" gives ab, abc, abd, ac, acd, ad, bc, bcd and bd.
    for (std::size_t i = 0; i + 3 <= n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            keys.insert(std::string{kept[i], kept[j]});
            for (std::size_t k = j + 1; k < n; ++k) keys.insert(std::string{kept[i], kept[j], kept[k]});
        }
    return keys;
}
