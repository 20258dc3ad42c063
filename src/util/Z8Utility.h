// Zhuyin syllables as keys of the standard Zhuyin keyboard and as 14-bit phonetic codes, with the UTF-8 helpers they need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// A packed code ("u8code") is the UTF-8 bytes of one character in one integer, first byte highest.
class Z8Utility {
public:
    Z8Utility();

    /// Key of a Bopomofo letter or tone mark given as packed code; 0 for anything else.
    char u8code2keycode(int u8code);
    /// Row of a key: code in the low 16 bits, mask in the high 32 bits; 0 for a key of no table.
    static std::uint64_t keyToCode14(char key);
    /// Phonetic code of the keys of one syllable; no initial adds initial 22 (an empty text gives 0x2C00).
    static int keycode2pcode14(const char* keys);
    /// Writes the keys of the Bopomofo at the start of text into out (at most outSize - 1 keys, NUL-terminated); returns the bytes accepted.
    std::size_t bpmfU8String2keycode(char* out, std::size_t outSize, const char* text, bool oneSyllable);
    /// Phonetic code of the syllable at the start of UTF-8 text; 2047 when none; consumed receives the bytes read.
    int bpmfU8Str2pcode14(const char* text, std::size_t* consumed);
    /// Wide form of bpmfU8String2keycode; an ASCII character ends the reading; returns the characters accepted.
    std::size_t bpmfU16String2keycode(char* out, std::size_t outSize, const wchar_t* text, bool oneSyllable);
    /// Wide form of bpmfU8Str2pcode14; consumed receives the characters read.
    int bpmfU16Str2pcode14(const wchar_t* text, std::size_t* consumed);

    /// Sets the reading cursor to text (may be null).
    void parseU8String(const char* text);
    /// Packed code of the next character, advancing past it; 0 (cursor null) at the end or inside a cut character.
    int nextU8Code(std::size_t* length);
    /// Wide form of nextU8Code.
    wchar_t nextU16Code(std::size_t* length);
    /// Copies the next character's bytes to out (room for 8 bytes), NUL-terminated; false at the end or without text.
    bool nextU8String(char* out);
    /// Byte count a lead byte claims: 0 for null, 1 for ASCII, continuation bytes and 0xFF, else 2 to 7.
    static std::size_t getU8charRealLength(const char* p);
    /// Packed code of the character at p (0 for null); length receives its byte count.
    static int getOneU8code(const char* p, std::size_t* length);
    /// Wide form of getOneU8code.
    static wchar_t getOneU16code(const char* p, std::size_t* length);
    /// Packed code of all bytes of a (one-character) text; 0 for an empty text.
    static int u8stringToU8code(const char* text);
    /// Packed UTF-8 of a wide character.
    static int wchar2utf8(wchar_t c);
    /// Wide character of a packed code.
    static wchar_t utf8ToWchar(unsigned int u8code);
    /// Replaces the first count wide characters by their packed codes, in place.
    static void convertU16codeToU8Code(wchar_t* buffer, std::size_t count);
    /// Bytes of the zero-terminated packed codes into out (size bytes with the NUL); false when one does not fit (whole characters kept).
    static bool wchar2u8string(char* out, std::size_t size, const wchar_t* codes);
    /// Bytes of one packed code and a NUL into out; false, writing nothing, when they do not fit in size bytes.
    static bool u8code2u8string(char* out, std::size_t size, int u8code);
    /// Wide characters of UTF-8 text into out (size characters plus the terminator); false when the text has more.
    bool u8string2wstring(wchar_t* out, std::size_t size, const char* text);
    /// Produces no output.
    static void debugMessage(const char* format, ...);

    /// True when equal ignoring ASCII case; null counts as empty.
    static bool compareStringIngoreCase(const char* a, const char* b);
    /// Lower-cases ASCII letters in place.
    static void converToLower(char* text);
    /// Upper-cases ASCII letters in place.
    static void converToUpper(char* text);
    /// Upper-cased copy of the ASCII letters.
    static std::string toUpper(const char* text);

private:
    // Bytes of the character at p: the lead byte's claim, cut at the first byte that is not a
    // continuation byte; reachedNul tells when a NUL cut it.
    static std::size_t boundedLength(const char* p, bool* reachedNul);
    // Keys of the Bopomofo characters nextChar hands out (packed code, 0 to stop; it sets the units read),
    // as the two text forms of bpmf...String2keycode share them; returns the units accepted.
    template <typename NextChar>
    std::size_t gatherKeys(char* out, std::size_t outSize, bool oneSyllable, NextChar nextChar);
    // Phonetic code of keys read from read units of text, or 2047 when nothing was read.
    static int syllableCode(const char* keys, std::size_t read, std::size_t* consumed);

    const char* m_cursor;
    const char* m_keyOrder;
};
