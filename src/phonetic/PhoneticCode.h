// Phonetic codes of Zhuyin syllables (Big5 text) and the Big5 ordinal arithmetic the engine tables rest on.
#pragma once

#include <cstdint>

// A phonetic code (pcode14) packs one syllable into 14 bits:
//   bits 0-2  tone:    0 first (unmarked or ˉ), 1 ˊ, 2 ˇ, 3 ˋ, 4 ˙
//   bits 3-6  final:   0 none, 1..13 = ㄚ ㄛ ㄜ ㄝ ㄞ ㄟ ㄠ ㄡ ㄢ ㄣ ㄤ ㄥ ㄦ
//   bits 7-8  medial:  0 none, 1 ㄧ, 2 ㄨ, 3 ㄩ
//   bits 9-13 initial: 1..21 = ㄅ .. ㄙ, 22 no initial, 23 symbol (low byte = the key character)
//   bits 14-15 always 0.
// A Big5 value is the two bytes of a character read as a little-endian word (lead byte low).

/// Initial field of a symbol code (the entry stands for a key character).
constexpr std::uint16_t kPcodeSymbolInitial = 23;
/// Initial field of a syllable without initial consonant.
constexpr std::uint16_t kPcodeNoInitial = 22;
/// First symbol code; a symbol code is this plus the key byte.
constexpr std::uint16_t kPcodeSymbolBase = 0x2E00;
/// Bytes that pcode2str14 may write, NUL included.
constexpr int kPcodeStrSize = 9;
/// Big5 value of the ideographic space (A1 40).
constexpr std::uint16_t kBig5Space = 0x40A1;

inline std::uint16_t pcodeTone(std::uint16_t code) { return code & 0x7; }
inline std::uint16_t pcodeFinal(std::uint16_t code) { return (code >> 3) & 0xF; }
inline std::uint16_t pcodeMedial(std::uint16_t code) { return (code >> 7) & 0x3; }
inline std::uint16_t pcodeInitial(std::uint16_t code) { return (code >> 9) & 0x1F; }
/// True for a symbol code (initial field 23).
inline bool isSymbolPcode(std::uint16_t code) { return (code & 0xC000) == 0 && pcodeInitial(code) == kPcodeSymbolInitial; }

/// One row of the component table: the code bits a Zhuyin symbol contributes and the bits that
/// must still be clear for it to join the syllable being read. A row with mask 0 is no component.
struct fon2code {
    std::uint16_t code;
    std::uint16_t mask;
    bool isComponent() const { return mask != 0; }
};

/// Reads one syllable from NUL-terminated Big5 text; returns its code, 0 when the text holds none.
/// rest (optional) receives where reading stopped (the end of the text when nothing was found).
std::uint16_t str2pcode14(const char* text, const char** rest = nullptr);
/// Writes the Zhuyin text (Big5, NUL-terminated, at most kPcodeStrSize bytes) of code into buffer; returns buffer.
char* pcode2str14(std::uint16_t code, char* buffer);
/// Component row of one character (Big5 value, or a one-byte character); "#" gives the symbol row
/// with code 0x2E00 (the key byte still to be added); anything else gives a row with mask 0.
fon2code pcodeComponent(std::uint16_t big5);
/// Component row of a key of the standard Zhuyin keyboard; mask 0 for any other key.
fon2code pcodeComponentByKey(unsigned char key);
/// First component in NUL-terminated Big5 text; at receives where it stands (the end when there is none, row mask 0).
/// For "#" the row's code is already 0x2E00 plus the byte after it.
fon2code phoneChar1st(const char* text, const char** at);

/// True when value is a valid two-byte Big5 character (lead A1..FE, trail 40..7E or A1..FE).
bool isBig5(std::uint16_t value);
/// ordinal(a) - ordinal(b), as a signed 16-bit number.
std::int16_t b5Diff(std::uint16_t a, std::uint16_t b);
/// The Big5 value whose ordinal is ordinal(base) + n (n >= 0); meaningful only while the result is valid Big5.
std::uint16_t b5Seek(std::uint16_t base, int n);

/// Same as isBig5.
bool DLL_isBig5(std::uint16_t value);
/// The Big5 index of value: its ordinal counted from A1 40.
std::int16_t DLL_b5Diff(std::uint16_t value);
/// Same as b5Diff.
std::int16_t DLL_b5DiffEx(std::uint16_t a, std::uint16_t b);
/// The character of Big5 index n.
std::uint16_t DLL_b5Seek(int n);
/// Same as b5Seek.
std::uint16_t DLL_b5SeekEx(std::uint16_t base, int n);
/// Always true.
bool DLL_isValidBcode(std::uint16_t value);
