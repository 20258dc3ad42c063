// Zhuyin syllables as keys of the standard Zhuyin keyboard and as 14-bit phonetic codes, with the UTF-8 helpers they need.
#include "util/Z8Utility.h"

#include "util/AVStringToolKit.h"

#include <cstring>

namespace {

// Turns Zhuyin text, UTF-8 or wide, into keyboard keys and adds the keys' codes into one syllable
// code. Each character is first packed, its UTF-8 bytes forming one big-endian integer;
// u8code2keycode maps that to a key, gatherKeys collects the keys and keycode2pcode14 combines
// them. The UTF-8 readers share m_cursor, which parseU8String sets and the next... methods
// advance, so one object can read only one text at a time. The position of a key in this string is
// the offset of its letter from U+3105.
const char kKeyOrder[] = "1qaz2wsxedcrfv5tgbyhn8ik,9ol.0p;/-ujm";

// The mask tells which part a code belongs to and is not applied to it. Within the code, the
// initial takes bits 9-13, the medial 7-8, the final 3-6 and the tone 0-2.
struct Fon2Code {
    std::uint16_t code;    // already shifted into its bits
    std::uint16_t unused;  // always 0
    std::uint32_t mask;    // 16383 initial, 511 medial, 127 final, 7 tone
};

constexpr std::uint32_t kInitialMask = 16383;
constexpr std::uint32_t kMedialMask = 511;
constexpr std::uint32_t kFinalMask = 127;
constexpr std::uint32_t kToneMask = 7;
// One past the highest initial, 21, so a syllable without an initial still has its initial bits
// filled.
constexpr int kNoInitial = 22 << 9;
// No syllable can have this code: it would need final 15 and tone 7, while the table ends at 13
// and 4.
constexpr int kNothingRead = 2047;

// Rows 0-36: Bopomofo letters U+3105..U+3129; rows 37-41: tones neutral, first, second, third, fourth.
constexpr Fon2Code makeRow(int row) {
    // Initials, finals and medials count from 1, so zero bits mean the part is absent: row 0 gives
    // 512, row 21 gives 8, row 34 gives 128. First tone is 0 and therefore looks the same as no
    // tone.
    return row <= 20   ? Fon2Code{static_cast<std::uint16_t>((row + 1) << 9), 0, kInitialMask}
           : row <= 33 ? Fon2Code{static_cast<std::uint16_t>((row - 20) << 3), 0, kFinalMask}
           : row <= 36 ? Fon2Code{static_cast<std::uint16_t>((row - 33) << 7), 0, kMedialMask}
           : row == 37 ? Fon2Code{4, 0, kToneMask}
                       : Fon2Code{static_cast<std::uint16_t>(row - 38), 0, kToneMask};
}

constexpr Fon2Code myfon2code[42] = {
    makeRow(0),  makeRow(1),  makeRow(2),  makeRow(3),  makeRow(4),  makeRow(5),  makeRow(6),
    makeRow(7),  makeRow(8),  makeRow(9),  makeRow(10), makeRow(11), makeRow(12), makeRow(13),
    makeRow(14), makeRow(15), makeRow(16), makeRow(17), makeRow(18), makeRow(19), makeRow(20),
    makeRow(21), makeRow(22), makeRow(23), makeRow(24), makeRow(25), makeRow(26), makeRow(27),
    makeRow(28), makeRow(29), makeRow(30), makeRow(31), makeRow(32), makeRow(33), makeRow(34),
    makeRow(35), makeRow(36), makeRow(37), makeRow(38), makeRow(39), makeRow(40), makeRow(41)};

// Rows of myfon2code for each key; they follow from kKeyOrder and the tone keys 7 space 6 3 4.
constexpr int mykeyOrderNumber[10] = {29, 0, 4, 40, 41, 14, 39, 37, 21, 25};  // '0'..'9'
constexpr int mykeyOrderAlpha[26] = {2,  17, 10, 9,  8,  12, 16, 19, 22, 35, 23, 27, 36,
                                     20, 26, 30, 1,  11, 6,  15, 34, 13, 5,  7,  18, 3};  // 'a'..'z'
constexpr int mykeyOrderSymbol[4] = {24, 33, 28, 32};  // ',' '-' '.' '/'
constexpr int mykeyOrderBranch = 31;                   // ';'
constexpr int mykeyOrderSpace = 38;                    // ' '

// Gives the table row of a key, or -1 for one outside the layout, capitals included; 'q' gives row
// 1.
int rowOfKey(char key) {
    if (key >= '0' && key <= '9') return mykeyOrderNumber[key - '0'];
    if (key >= 'a' && key <= 'z') return mykeyOrderAlpha[key - 'a'];
    if (key >= ',' && key <= '/') return mykeyOrderSymbol[key - ','];
    if (key == ';') return mykeyOrderBranch;
    if (key == ' ') return mykeyOrderSpace;
    return -1;
}

// The space key, first tone, is left out; u8code2keycode never produces it from text.
bool isToneKey(char key) { return key == '3' || key == '4' || key == '6' || key == '7'; }

// Byte count of a packed code: 1 up to 0xFF, 2 up to 0xFFFF, 3 up to 0xFFFFFF, else 4.
std::size_t packedLength(unsigned int code) {
    return code <= 0xFF ? 1 : code <= 0xFFFF ? 2 : code <= 0xFFFFFF ? 3 : 4;
}

// Writes the highest byte first, so 0xE38485 becomes E3 84 85. The caller adds the terminator.
void writePacked(char* out, unsigned int code, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>((code >> (8 * (n - 1 - i))) & 0xFF);
}

// Whether a syllable already holding sum can take a key of this code.
bool fitsSyllable(int sum, int code) {
    // Tone bits are not tested because gatherKeys stops right after a tone key. A sum of 512
    // refuses 1024, since both are initials; the order of the parts does not matter.
    const int parts[] = {0x3E00, 0x0180, 0x0078};  // initial, medial, final bits
    for (int bits : parts)
        if ((sum & bits) && (code & bits)) return false;
    return true;
}

}  // namespace

Z8Utility::Z8Utility() : m_cursor(nullptr), m_keyOrder(kKeyOrder) {}

// The letters U+3105..U+3129 are consecutive in packed form too, so a subtraction gives the index:
// 0xE38486 is 1, key 'q'. A result of 0 means no Zhuyin character and ends gatherKeys.
char Z8Utility::u8code2keycode(int u8code) {
    unsigned int code = static_cast<unsigned int>(u8code);
    if (code >= 0xE38485 && code <= 0xE384A9) return m_keyOrder[code - 0xE38485];
    switch (code) {
        case 0xCB87: return '3';  // ˇ
        case 0xCB8A: return '6';  // ˊ
        case 0xCB8B: return '4';  // ˋ
        case 0xCB99: return '7';  // ˙
        default: return 0;
    }
}

// Puts the code in the low 16 bits and the mask from bit 32 up. The mask is never 0, so 0 marks an
// unknown key even though first tone has code 0.
std::uint64_t Z8Utility::keyToCode14(char key) {
    int row = rowOfKey(key);
    if (row < 0) return 0;
    const Fon2Code& r = myfon2code[row];
    return static_cast<std::uint64_t>(r.code) | (static_cast<std::uint64_t>(r.unused) << 16) |
           (static_cast<std::uint64_t>(r.mask) << 32);
}

// Keeps the last key of each kind and skips unknown ones, so key order between kinds is free.
// "1u4" gives 512 + 128 + 3 = 643.
int Z8Utility::keycode2pcode14(const char* keys) {
    int initial = 0, medial = 0, final = 0, tone = 0;
    for (const char* k = keys; k != nullptr && *k != '\0'; ++k) {
        std::uint64_t v = keyToCode14(*k);
        if (v == 0) continue;
        int code = static_cast<int>(v & 0xFFFF);
        switch (static_cast<std::uint32_t>(v >> 32)) {
            case kInitialMask: initial = code; break;
            case kMedialMask: medial = code; break;
            case kFinalMask: final = code; break;
            default: tone = code; break;
        }
    }
    int sum = initial + medial + final + tone;
    // "u" alone gives 128 + 11264 = 11392; null or empty keys give 11264.
    if ((sum & 0x3E00) == 0) sum += kNoInitial;
    return sum;
}

// Common loop for both encodings: nextChar returns a packed code, or 0 at the end, and reports its
// size in source units. The result counts the source units accepted, not the keys written. A
// character that stops the loop is not counted, although the reader has already moved past it.
template <typename NextChar>
std::size_t Z8Utility::gatherKeys(char* out, std::size_t outSize, bool oneSyllable, NextChar nextChar) {
    if (out == nullptr || outSize == 0) return 0;
    out[0] = '\0';
    std::size_t written = 0;
    std::size_t accepted = 0;
    int sum = 0;
    // One byte stays for the terminator.
    while (written + 1 < outSize) {
        std::size_t units = 0;
        int code = nextChar(&units);
        if (code == 0) break;
        char key = u8code2keycode(code);
        if (key == 0) break;
        if (oneSyllable) {
            int keyCode = static_cast<int>(keyToCode14(key) & 0xFFFF);
            // Leaving before the key is written lets the caller start the next syllable at this
            // character.
            if (!fitsSyllable(sum, keyCode)) break;
            sum += keyCode;
        }
        out[written++] = key;
        accepted += units;
        if (oneSyllable && isToneKey(key)) break;
    }
    out[written] = '\0';
    return accepted;
}

std::size_t Z8Utility::bpmfU8String2keycode(char* out, std::size_t outSize, const char* text, bool oneSyllable) {
    // Tested before parseU8String so that a refused call leaves the cursor where it was.
    if (out == nullptr || outSize == 0) return 0;
    parseU8String(text);
    return gatherKeys(out, outSize, oneSyllable, [this](std::size_t* bytes) { return nextU8Code(bytes); });
}

// A syllable yields at most four keys, so the buffer cannot cut one short. It is filled while the
// arguments are evaluated, before syllableCode reads it.
int Z8Utility::bpmfU8Str2pcode14(const char* text, std::size_t* consumed) {
    char keys[9];
    return syllableCode(keys, bpmfU8String2keycode(keys, sizeof(keys), text, true), consumed);
}

std::size_t Z8Utility::bpmfU16String2keycode(char* out, std::size_t outSize, const wchar_t* text, bool oneSyllable) {
    const wchar_t* p = text;
    return gatherKeys(out, outSize, oneSyllable, [&p](std::size_t* chars) {
        // An ASCII character, the terminator included, ends the reading.
        if (p == nullptr || static_cast<std::uint32_t>(*p) < 128) return 0;
        *chars = 1;
        // Packing the wide character as UTF-8 lets both encodings share the lookup in
        // u8code2keycode.
        return wchar2utf8(*p++);
    });
}

int Z8Utility::bpmfU16Str2pcode14(const wchar_t* text, std::size_t* consumed) {
    char keys[9];
    return syllableCode(keys, bpmfU16String2keycode(keys, sizeof(keys), text, true), consumed);
}

// consumed is written even when nothing was read, so a caller advancing by it must stop at 0.
int Z8Utility::syllableCode(const char* keys, std::size_t read, std::size_t* consumed) {
    if (consumed != nullptr) *consumed = read;
    if (read == 0) return kNothingRead;
    return keycode2pcode14(keys);
}

// Only the pointer is kept; the text must stay alive and unchanged while it is being read.
void Z8Utility::parseU8String(const char* text) { m_cursor = text; }

// Cuts the length claimed by the lead byte at a NUL or at the first byte that is no continuation:
// E3 84 followed by 'A' gives 2. The result is at least 1, so readers always advance.
std::size_t Z8Utility::boundedLength(const char* p, bool* reachedNul) {
    std::size_t claimed = getU8charRealLength(p);
    std::size_t n = 1;
    if (reachedNul != nullptr) *reachedNul = false;
    while (n < claimed) {
        unsigned char b = static_cast<unsigned char>(p[n]);
        if (b == 0) {
            if (reachedNul != nullptr) *reachedNul = true;
            break;
        }
        if ((b & 0xC0) != 0x80) break;
        ++n;
    }
    return n;
}

// At the end of the text, or at a character cut off by it, the cursor becomes null and later calls
// return 0 until parseU8String runs again. The length is then left unwritten.
int Z8Utility::nextU8Code(std::size_t* length) {
    if (m_cursor == nullptr) return 0;
    if (*m_cursor == '\0') {
        m_cursor = nullptr;
        return 0;
    }
    bool reachedNul = false;
    std::size_t n = boundedLength(m_cursor, &reachedNul);
    if (reachedNul) {
        m_cursor = nullptr;
        return 0;
    }
    int code = getOneU8code(m_cursor, nullptr);
    if (length != nullptr) *length = n;
    m_cursor += n;
    return code;
}

wchar_t Z8Utility::nextU16Code(std::size_t* length) {
    return utf8ToWchar(static_cast<unsigned int>(nextU8Code(length)));
}

// Unlike nextU8Code, this also copies a character cut off by the end of the text. A character
// takes up to 7 bytes, so out needs room for 8.
bool Z8Utility::nextU8String(char* out) {
    if (m_cursor == nullptr || *m_cursor == '\0' || out == nullptr) return false;
    std::size_t n = boundedLength(m_cursor, nullptr);
    std::memcpy(out, m_cursor, n);
    out[n] = '\0';
    m_cursor += n;
    return true;
}

std::size_t Z8Utility::getU8charRealLength(const char* p) {
    if (p == nullptr) return 0;
    unsigned char b = static_cast<unsigned char>(*p);
    // 0xFF is singled out because its eight leading ones would count as 8; otherwise the ones give
    // the length, as in E3 = 11100011, which is 3.
    if (b < 0x80 || (b & 0xC0) == 0x80 || b == 0xFF) return 1;
    std::size_t n = 0;
    while (b & 0x80) {
        ++n;
        b = static_cast<unsigned char>(b << 1);
    }
    return n;
}

// Four-byte characters set the top bit and come back negative, so test the result against 0, not
// by sign, and cast it to unsigned before comparing.
int Z8Utility::getOneU8code(const char* p, std::size_t* length) {
    if (p == nullptr) {
        if (length != nullptr) *length = 0;
        return 0;
    }
    std::size_t n = boundedLength(p, nullptr);
    unsigned int code = 0;
    for (std::size_t i = 0; i < n; ++i) code = (code << 8) | static_cast<unsigned char>(p[i]);
    if (length != nullptr) *length = n;
    return static_cast<int>(code);
}

wchar_t Z8Utility::getOneU16code(const char* p, std::size_t* length) {
    return utf8ToWchar(static_cast<unsigned int>(getOneU8code(p, length)));
}

// Packs the whole string as if it were one character; past four bytes the earlier ones are shifted
// out.
int Z8Utility::u8stringToU8code(const char* text) {
    unsigned int code = 0;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) code = (code << 8) | static_cast<unsigned char>(*p);
    return static_cast<int>(code);
}

// U+3105 becomes 0xE38485; utf8ToWchar reverses this.
int Z8Utility::wchar2utf8(wchar_t c) {
    std::uint32_t cp = static_cast<std::uint32_t>(c);
    unsigned int code;
    if (cp < 0x80)
        code = cp;
    else if (cp < 0x800)
        code = ((0xC0 | (cp >> 6)) << 8) | (0x80 | (cp & 0x3F));
    else if (cp < 0x10000)
        code = ((0xE0 | (cp >> 12)) << 16) | ((0x80 | ((cp >> 6) & 0x3F)) << 8) | (0x80 | (cp & 0x3F));
    else
        code = ((0xF0 | ((cp >> 18) & 0x07)) << 24) | ((0x80 | ((cp >> 12) & 0x3F)) << 16) |
               ((0x80 | ((cp >> 6) & 0x3F)) << 8) | (0x80 | (cp & 0x3F));
    return static_cast<int>(code);
}

// The size of the packed value alone selects the branch, and marker bits are masked off without a
// check.
wchar_t Z8Utility::utf8ToWchar(unsigned int c) {
    std::uint32_t cp;
    if (c < 0x80)
        cp = c;
    else if (c <= 0xFF)
        cp = c & 0x3F;
    else if (c <= 0xFFFF)
        cp = ((c >> 8) & 0x1F) << 6 | (c & 0x3F);
    else if (c <= 0xFFFFFF)
        cp = ((c >> 16) & 0x0F) << 12 | ((c >> 8) & 0x3F) << 6 | (c & 0x3F);
    else
        cp = ((c >> 24) & 0x07) << 18 | ((c >> 16) & 0x3F) << 12 | ((c >> 8) & 0x3F) << 6 | (c & 0x3F);
    return static_cast<wchar_t>(cp);
}

// Works in place and leaves packed codes, the form wchar2u8string expects; a terminator within
// count stays 0.
void Z8Utility::convertU16codeToU8Code(wchar_t* buffer, std::size_t count) {
    if (buffer == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<wchar_t>(wchar2utf8(buffer[i]));
}

bool Z8Utility::wchar2u8string(char* out, std::size_t size, const wchar_t* codes) {
    if (out == nullptr || size == 0) return false;
    std::size_t used = 0;
    for (const wchar_t* p = codes; p != nullptr && *p != 0; ++p) {
        unsigned int code = static_cast<unsigned int>(*p);
        std::size_t n = packedLength(code);
        // Reserves the terminator, so an overflow leaves whole characters only: size 4 takes one
        // three-byte character and refuses a second.
        if (used + n + 1 > size) {
            out[used] = '\0';
            return false;
        }
        writePacked(out + used, code, n);
        used += n;
    }
    out[used] = '\0';
    return true;
}

// Nothing is written unless the bytes and the terminator both fit.
bool Z8Utility::u8code2u8string(char* out, std::size_t size, int u8code) {
    unsigned int code = static_cast<unsigned int>(u8code);
    std::size_t n = packedLength(code);
    if (out == nullptr || n + 1 > size) return false;
    writePacked(out, code, n);
    out[n] = '\0';
    return true;
}

bool Z8Utility::u8string2wstring(wchar_t* out, std::size_t size, const char* text) {
    if (out == nullptr) return false;
    parseU8String(text);
    std::size_t n = 0;
    for (;;) {
        int code = nextU8Code(nullptr);
        if (code == 0) break;
        // Checked only once another character has been read, so a text of exactly size characters
        // succeeds.
        if (n == size) {
            out[n] = 0;
            return false;
        }
        out[n++] = utf8ToWchar(static_cast<unsigned int>(code));
    }
    out[n] = 0;
    return true;
}

void Z8Utility::debugMessage(const char* /*format*/, ...) {}

// A null pointer is compared as an empty text.
bool Z8Utility::compareStringIngoreCase(const char* a, const char* b) {
    return AVStringToolKit::compareStringIngoreCase(a == nullptr ? "" : a, b == nullptr ? "" : b);
}

void Z8Utility::converToLower(char* text) { AVStringToolKit::converToLower(text, 0); }

void Z8Utility::converToUpper(char* text) { AVStringToolKit::converToUpper(text, 0); }

std::string Z8Utility::toUpper(const char* text) { return AVStringToolKit::toUpper(text == nullptr ? "" : text); }
