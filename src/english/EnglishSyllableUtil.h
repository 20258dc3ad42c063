// Splits an English word into syllables by rule: syllable starts, their count and their opening consonants.
#pragma once

#include <string>

/// The consonant clusters that may open a syllable together (membership only).
extern const char* const g_dipthong[];
extern const int g_dipthongSize;

/// Two static operations over one constant table; ASCII per byte, only a e i o u are vowels.
class EnglishSyllableUtil {
public:
    /// Most boundary entries written, the -1 end mark included (one per letter of a 16-letter word, plus it).
    static constexpr int kMaxBoundaries = 17;

    /// The syllable count of a 4- to 16-letter word; boundaries (room for kMaxBoundaries) gets the syllable starts
    /// ended by -1 and onsets the opening consonant or "[cluster]" of each syllable. Other words, and words
    /// without a non-vowel, give 0, a lone -1 and onsets unchanged.
    static int getWordSyllable(std::string& onsets, const std::string& word, int* boundaries);
    /// "1 " + the count digit + the onsets ("1 2hl" for hello); "" when the word is not split.
    static std::string getWordSyllableDBString(const std::string& word);
};
