// Tone marks of one Bopomofo syllable: removing them, numbering them, and ordering syllables by them.
#pragma once

#include <string>

class AVBPMFUility {
public:
    AVBPMFUility() = delete;

    /// When the UTF-8 syllable ends in a tone mark (ˊ ˇ ˋ ˙), the syllable without that mark; else unchanged.
    static std::string removeToneOfBpmfs(const std::string& syllable);
    /// The syllable with its final tone mark replaced by its digit 2-5, or "1" appended; empty stays empty.
    static std::string replaceToneWithNumber(const std::string& syllable);
    /// Strict order: replaceToneWithNumber(a) before replaceToneWithNumber(b) in byte order.
    static bool compareBPMF(const std::string& a, const std::string& b);
};
