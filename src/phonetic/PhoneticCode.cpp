// Phonetic codes of Zhuyin syllables and Big5 ordinal arithmetic.
#include "phonetic/PhoneticCode.h"

#include <cstring>

namespace {

// Big5 value of ㄅ (A3 74); the 42 Zhuyin symbols follow it in ordinal order up to ˋ (A3 BF).
constexpr std::uint16_t kBig5Bo = 0x74A3;
constexpr int kComponentCount = 42;

// Component table, one row per Zhuyin symbol in Big5 order from ㄅ.
fon2code componentRow(int index) {
    if (index >= 0 && index <= 20) return {static_cast<std::uint16_t>((index + 1) << 9), 0x3FFF};
    if (index >= 21 && index <= 33) return {static_cast<std::uint16_t>((index - 20) << 3), 0x007F};
    if (index >= 34 && index <= 36) return {static_cast<std::uint16_t>((index - 33) << 7), 0x01FF};
    switch (index) {
        case 37: return {4, 0x0007};  // ˙
        case 38: return {0, 0x0007};  // ˉ contributes nothing
        case 39: return {1, 0x0007};  // ˊ
        case 40: return {2, 0x0007};  // ˇ
        case 41: return {3, 0x0007};  // ˋ
        default: return {0, 0};
    }
}

// Tone marks for output by tone 1..4 (cod2freq): component indices of ˊ ˇ ˋ ˙.
constexpr int cod2freq[5] = {-1, 39, 40, 41, 37};

// The standard Zhuyin keyboard, key rows with the component index of each key.
constexpr const char keyOrderNumber[] = "1234567890";
constexpr int keyOrderNumberComp[] = {0, 4, 40, 41, 14, 39, 37, 21, 25, 29};
constexpr const char keyOrderAlpha[] = "qwertyuiopasdfghjklzxcvbnm";
constexpr int keyOrderAlphaComp[] = {1, 5, 8, 11, 15, 18, 34, 22, 26, 30, 2, 6, 9, 12, 16, 19, 35, 23, 27,
                                     3, 7, 10, 13, 17, 20, 36};
constexpr const char keyOrderSymbol[] = ";,./";
constexpr int keyOrderSymbolComp[] = {31, 24, 28, 32};
constexpr char keyOrderBranch = '-';
constexpr int keyOrderBranchComp = 33;
constexpr char keyOrderSpace = ' ';
constexpr int keyOrderSpaceComp = 38;

int big5Ordinal(std::uint16_t value) {
    int lead = value & 0xFF;
    int trail = value >> 8;
    int column = trail >= 0xA1 ? trail - 0x62 : trail - 0x40;
    return lead * 157 + column;
}

std::uint16_t big5OfOrdinal(int ordinal) {
    int lead = ordinal / 157;
    int column = ordinal % 157;
    int trail = column < 63 ? column + 0x40 : column + 0x62;
    return static_cast<std::uint16_t>((lead & 0xFF) | (trail << 8));
}

// The character at p: its Big5 value (or byte) and its length in bytes; 0 at the end.
// A lead byte followed by the terminator counts as a one-byte character.
int charAt(const char* p, std::uint16_t& value) {
    unsigned char c0 = static_cast<unsigned char>(p[0]);
    if (c0 == 0) {
        value = 0;
        return 0;
    }
    unsigned char c1 = static_cast<unsigned char>(p[1]);
    if (c0 >= 0x80 && c1 != 0) {
        value = static_cast<std::uint16_t>(c0 | (c1 << 8));
        return 2;
    }
    value = c0;
    return 1;
}

// Component at p ("#" already completed with the byte after it); mask 0 when none.
fon2code componentAt(const char* p) {
    std::uint16_t value = 0;
    if (charAt(p, value) == 0) return {0, 0};
    fon2code row = pcodeComponent(value);
    if (row.isComponent() && value == '#')
        row.code = static_cast<std::uint16_t>(kPcodeSymbolBase + static_cast<unsigned char>(p[1]));
    return row;
}

void appendBig5(char*& out, std::uint16_t value) {
    *out++ = static_cast<char>(value & 0xFF);
    *out++ = static_cast<char>(value >> 8);
}

}  // namespace

fon2code pcodeComponent(std::uint16_t big5) {
    if (big5 == '#') return {kPcodeSymbolBase, 0x3FFF};
    if (!isBig5(big5)) return {0, 0};
    int index = big5Ordinal(big5) - big5Ordinal(kBig5Bo);
    if (index < 0 || index >= kComponentCount) return {0, 0};
    return componentRow(index);
}

fon2code pcodeComponentByKey(unsigned char key) {
    if (key == 0) return {0, 0};
    if (const char* at = std::strchr(keyOrderNumber, key)) return componentRow(keyOrderNumberComp[at - keyOrderNumber]);
    if (const char* at = std::strchr(keyOrderAlpha, key)) return componentRow(keyOrderAlphaComp[at - keyOrderAlpha]);
    if (const char* at = std::strchr(keyOrderSymbol, key)) return componentRow(keyOrderSymbolComp[at - keyOrderSymbol]);
    if (key == keyOrderBranch) return componentRow(keyOrderBranchComp);
    if (key == keyOrderSpace) return componentRow(keyOrderSpaceComp);
    return {0, 0};
}

fon2code phoneChar1st(const char* text, const char** at) {
    const char* p = text;
    for (;;) {
        std::uint16_t value = 0;
        int length = charAt(p, value);
        if (length == 0) break;
        fon2code row = componentAt(p);
        if (row.isComponent()) {
            if (at) *at = p;
            return row;
        }
        p += length;
    }
    if (at) *at = p;
    return {0, 0};
}

std::uint16_t str2pcode14(const char* text, const char** rest) {
    const char* p = text;
    fon2code row = phoneChar1st(text, &p);
    std::uint16_t code = 0;
    bool added = false;
    while (row.isComponent()) {
        if (row.mask & code) break;  // starts the next syllable
        p += (*p == '#') ? 1 : 2;    // after a symbol the rest stands on its key character
        if (row.code == 0) break;    // ˉ ends the syllable and adds nothing
        code = static_cast<std::uint16_t>(code | row.code);
        added = true;
        row = componentAt(p);
    }
    if (rest) *rest = p;
    if (!added) return 0;
    if (pcodeInitial(code) == 0) code = static_cast<std::uint16_t>(code | (kPcodeNoInitial << 9));
    return code;
}

char* pcode2str14(std::uint16_t code, char* buffer) {
    char* out = buffer;
    std::uint16_t initial = pcodeInitial(code);
    if (initial == kPcodeSymbolInitial) {
        *out++ = '#';
        *out++ = static_cast<char>(code & 0xFF);
        *out = 0;
        return buffer;
    }
    if (initial >= 1 && initial <= 21) appendBig5(out, b5Seek(kBig5Bo, initial - 1));
    if (std::uint16_t medial = pcodeMedial(code)) appendBig5(out, b5Seek(kBig5Bo, 33 + medial));
    std::uint16_t final = pcodeFinal(code);
    if (final >= 1 && final <= 13) appendBig5(out, b5Seek(kBig5Bo, 20 + final));
    std::uint16_t tone = pcodeTone(code);
    if (tone >= 1 && tone <= 4) appendBig5(out, b5Seek(kBig5Bo, cod2freq[tone]));
    *out = 0;
    return buffer;
}

bool isBig5(std::uint16_t value) {
    int lead = value & 0xFF;
    int trail = value >> 8;
    if (lead < 0xA1 || lead > 0xFE) return false;
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}

std::int16_t b5Diff(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::int16_t>(big5Ordinal(a) - big5Ordinal(b));
}

std::uint16_t b5Seek(std::uint16_t base, int n) { return big5OfOrdinal(big5Ordinal(base) + n); }

bool DLL_isBig5(std::uint16_t value) { return isBig5(value); }
std::int16_t DLL_b5Diff(std::uint16_t value) { return b5Diff(value, kBig5Space); }
std::int16_t DLL_b5DiffEx(std::uint16_t a, std::uint16_t b) { return b5Diff(a, b); }
std::uint16_t DLL_b5Seek(int n) { return b5Seek(kBig5Space, n); }
std::uint16_t DLL_b5SeekEx(std::uint16_t base, int n) { return b5Seek(base, n); }
bool DLL_isValidBcode(std::uint16_t) { return true; }
