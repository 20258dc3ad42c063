// Small text and code helpers of the text-to-phonetic engine: syllable runs, line reading, file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace S2P {

/// Reads every syllable of NUL-terminated Big5 text into codes (at most capacity of them, the rest
/// are read and not stored); returns how many of the codes read have an initial from 1 to 23.
short str2pcodeArr14(short* codes, std::size_t capacity, const char* text);

/// Reads one line of at most size - 1 bytes into buf (NUL-terminated), dropping carriage returns
/// and keeping the line feed; nullptr at the end of the file (or for a size below 2).
char* lreadGets(char* buf, short size, std::FILE* file);

/// name with ext appended when it has no "." or a backslash after its last ".".
std::string defaultName(const std::string& name, const std::string& ext);

/// Copies count bytes; the destination is returned.
void* mymemcpy(void* dst, const void* src, std::size_t count);

/// The 16-bit word of a two-byte Big5 character as it lies in text (lead byte low).
inline std::uint16_t big5Word(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}
/// True for a GB code word (lead and trail 0xA1..0xFE, lead byte low).
bool isGbcode(std::uint16_t c);
/// Plain difference of two code words.
int gbDiff(std::uint16_t a, std::uint16_t b);
/// The word with its two bytes swapped.
std::uint16_t swCode(std::uint16_t c);
/// p[2] × 256 + p[0].
std::uint16_t toBig5(const unsigned char* p);

/// lead × 256 + trail of a character word (the order keys are compared in).
inline std::uint16_t big5Order(std::uint16_t word) { return static_cast<std::uint16_t>((word << 8) | (word >> 8)); }

}  // namespace S2P
