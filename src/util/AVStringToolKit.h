// Static string functions: formatting, XML escaping, case, replacing, splitting, trimming and full-width keys.
#pragma once

#include <string>
#include <vector>

#include "util/AVUtf8.h"

class AVStringToolKit {
public:
    AVStringToolKit() = delete;

    /// printf-style formatting into a string of any length.
    static std::string stringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Copy with " & ' < > written as XML entities; nothing else changes.
    static std::string XMLEscape(const std::string& text);
    /// Wide form of XMLEscape.
    static std::wstring XMLEscape(const std::wstring& text);

    /// Copy with ASCII letters upper-cased; bytes of 0x80 and above unchanged.
    static std::string toUpper(const std::string& text);
    /// Copy with ASCII letters lower-cased; bytes of 0x80 and above unchanged.
    static std::string toLower(const std::string& text);
    /// Copy upper-cased by the Unicode simple case mapping of the UTF-8 locale.
    static std::wstring toWUpper(const std::wstring& text);
    /// Copy lower-cased by the Unicode simple case mapping of the UTF-8 locale.
    static std::wstring toWLower(const std::wstring& text);
    /// Lower-cases in place the first n bytes (all when n is 0, none when n < 0) of a NUL-terminated buffer.
    static void converToLower(char* buffer, int n);
    /// Upper-cases in place the first n bytes (all when n is 0, none when n < 0) of a NUL-terminated buffer.
    static void converToUpper(char* buffer, int n);
    /// True when equal after toLower (lengths must match).
    static bool compareStringIngoreCase(const std::string& a, const std::string& b);
    /// True when equal after toWLower.
    static bool compareWStringIngoreCase(const std::wstring& a, const std::wstring& b);

    /// Replaces every occurrence of oldText in text (changed in place) and returns a copy; an empty oldText changes nothing.
    static std::string replace(std::string& text, const std::string& oldText, const std::string& newText);
    /// Wide form of replace.
    static std::wstring replace(std::wstring& text, const std::wstring& oldText, const std::wstring& newText);

    /// Copy without spaces, tabs, carriage returns and line feeds.
    static std::string removeSpaces(const std::string& text);

    /// Splits at any of the (non-empty) separators; pieces trimmed of spaces, empty ones dropped; returns the count in out.
    static unsigned splitString(const std::string& text, std::vector<std::string>& out,
                                const std::vector<std::string>& separators);
    /// Wide form of splitString.
    static unsigned splitString(const std::wstring& text, std::vector<std::wstring>& out,
                                const std::vector<std::wstring>& separators);
    /// splitString at one separator character.
    static std::vector<std::string> splitString(const std::string& text, char separator);
    /// Wide splitString at one separator character.
    static std::vector<std::wstring> splitString(const std::wstring& text, wchar_t separator);

    /// Copy without leading and trailing spaces (U+0020 only).
    static std::string trim(const std::string& text);
    /// Wide form of trim.
    static std::wstring trim(const std::wstring& text);
    /// Copy without the trailing bytes that occur in set.
    static std::string trimRight(const std::string& text, const std::string& set);
    /// True when c occurs in the text.
    static bool hasLinebreakBy(const std::string& text, char c);
    /// Splits into trimmed non-empty lines at "\r\n", "\r" or "\n"; 0 with out untouched when there is no line break.
    static unsigned getLines(const std::string& text, std::vector<std::string>& out);
    /// True when every comma- or line-separated item of b occurs among those of a (blanks ignored).
    static bool containLines(const std::string& a, const std::string& b);
    /// Whether the byte is ASCII punctuation (the POSIX class; bytes above 127 are not).
    static bool isAsciiPunctuation(char c);
    /// Copy without leading ASCII punctuation.
    static std::string earsePunctAtBeginOfString(const std::string& text);
    /// Copy without trailing ASCII punctuation.
    static std::string earsePunctAtEndOfString(const std::string& text);
    /// UTF-8 copy without its trailing Bopomofo letters and the tone marks ˇ ˊ ˋ; malformed bytes stop the trim.
    static std::string trimEndBoPoMoFo(const std::string& text);
    /// UTF-8 full-width form of a typed key, or empty when it has none.
    static std::string convertKeyToFullEnglish(bool withShift, int key);
    /// The character (UTF-8) the speech output reads for a toned Zhuyin syllable; empty when none.
    static avu8string getCharForCharBasedTTS(const avu8string& syllable);

    /// The texts of items (anything with begin/end over strings) joined by separator.
    template <typename Container>
    static std::string join(const Container& items, const std::string& separator) {
        std::string out;
        bool first = true;
        for (const auto& item : items) {
            if (!first) out += separator;
            out += item;
            first = false;
        }
        return out;
    }
};
