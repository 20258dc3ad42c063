// Letter signatures of English words and phrases.
#include "english/HashCodeUtility.h"

namespace {

// Folds a text into 32 bits by setting a bit for each kind of character met, so order and
// repetition are lost and different texts may share a signature. Words and phrases use different
// bit layouts, so two signatures can be compared only when both come from the same one.
bool isLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::uint32_t wordSignature(const std::string& text, bool skipCapitalA) {
    std::uint32_t code = 0;
    for (unsigned char c : text) {
        // "cab" gives 7, bits 0 to 2. The digits 0 and 1 share bit 25 with z.
        if (isLower(c)) code |= 1u << (c - 'a');
        else if (isDigit(c)) code |= 1u << (25 + (c - '0') / 2);
        else if (c == ' ' || (skipCapitalA && c == 'A')) continue;
        else code |= 1u << 31;
    }
    return code;
}

}  // namespace

bool HashCodeUtility::IsPhrase(const std::string& text) const {
    // A hyphen does not make a phrase here, though the phrase signature starts a new word at one.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    std::size_t space = text.find(' ', i);
    if (space == std::string::npos) return false;
    return text.find_first_not_of(' ', space) != std::string::npos;
}

std::uint32_t HashCodeUtility::GenerateHashCode(const std::string& text) const {
    return IsPhrase(text) ? GeneratePhraseHashCode(text) : GenerateWordHashCode(text);
}

std::uint32_t HashCodeUtility::GenerateWordHashCode(const std::string& text) const {
    return wordSignature(text, false);
}

std::uint32_t HashCodeUtility::GeneratePhraseHashCode(const std::string& text) const {
    std::uint32_t code = 0;
    bool wordStart = true;
    for (unsigned char c : text) {
        if (c == ' ' || c == '-') {
            wordStart = true;
            continue;
        }
        // Halving fits 26 letters into 13 bits: "to do" sets 9 and 1 for t and d, and 23 for both
        // o's.
        if (isLower(c)) code |= 1u << ((wordStart ? 0 : 16) + (c - 'a') / 2);
        else if (isDigit(c)) code |= 1u << ((wordStart ? 13 : 29) + (c - '0') / 5);
        else code |= 1u << (wordStart ? 15 : 31);
        wordStart = false;
    }
    return code;
}

std::uint32_t HashCodeUtility::GenerateChineseDejavuHashCode(const std::string& text) const {
    return GeneratePhraseHashCode(text);
}

std::uint32_t HashCodeUtility::GenerateChineseDejavuHashCode2(const std::string& text) const {
    return wordSignature(text, true);
}
