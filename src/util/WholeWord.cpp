// Whole-word containment.
#include "util/WholeWord.h"

// Tests each occurrence of the word for a boundary on both sides: in "cart art", "art" fails at 1
// and passes at 5.
bool holdsWholeWord(const std::string& text, const std::string& word) {
    if (word.empty()) return false;
    // Restarting one byte on also finds overlapping occurrences.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || text[at - 1] == ' ' || text[at - 1] == '-';
        const std::size_t end = at + word.size();
        const bool after = end == text.size() || text[end] == ' ' || text[end] == '-';
        if (before && after) return true;
    }
    return false;
}
