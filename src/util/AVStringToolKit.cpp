// Static string functions: formatting, XML escaping, case, replacing, splitting, trimming and full-width keys.
#include "util/AVStringToolKit.h"

#include "util/AVUtf8.h"

#include <cstdarg>
#include <cstdio>
#include <cwctype>

namespace {

// Plain range tests do not depend on the locale, and bytes from 0x80 up pass unchanged, so UTF-8
// characters stay whole.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isAsciiPunct(unsigned char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

template <typename Str>
Str escapeXml(const Str& text) {
    using Ch = typename Str::value_type;
    // Spelled out character by character because a string literal has a fixed type, while Ch is
    // char or wchar_t; the final 0 ends each array for the += below.
    static const Ch quot[] = {'&', 'q', 'u', 'o', 't', ';', 0};
    static const Ch amp[] = {'&', 'a', 'm', 'p', ';', 0};
    static const Ch apos[] = {'&', 'a', 'p', 'o', 's', ';', 0};
    static const Ch lt[] = {'&', 'l', 't', ';', 0};
    static const Ch gt[] = {'&', 'g', 't', ';', 0};
    Str out;
    out.reserve(text.size());
    // A single pass over the source, so the "&" that starts an inserted entity is not escaped a
    // second time.
    for (Ch c : text) {
        switch (c) {
            case '"': out += quot; break;
            case '&': out += amp; break;
            case '\'': out += apos; break;
            case '<': out += lt; break;
            case '>': out += gt; break;
            default: out += c;
        }
    }
    return out;
}

// Edits the caller's text and also returns a copy of the result. An empty oldText is refused
// because find would match it at every position and the loop would not end.
template <typename Str>
Str replaceAll(Str& text, const Str& oldText, const Str& newText) {
    // Resuming after the inserted text keeps the scan from matching inside what it just wrote.
    if (oldText.empty()) return text;
    typename Str::size_type pos = 0;
    while ((pos = text.find(oldText, pos)) != Str::npos) {
        text.replace(pos, oldText.size(), newText);
        pos += newText.size();
    }
    return text;
}

template <typename Str>
Str trimSpaces(const Str& text) {
    typename Str::size_type first = text.find_first_not_of(' ');
    if (first == Str::npos) return Str();
    typename Str::size_type last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Each round cuts at the earliest separator, trims the piece and drops it when nothing is left:
// "a, b;;c" with "," and ";" gives "a", "b" and "c". The output is cleared first, so neither text
// nor separators may refer to its elements.
template <typename Str>
unsigned splitBy(const Str& text, std::vector<Str>& out, const std::vector<Str>& separators) {
    out.clear();
    typename Str::size_type pos = 0;
    for (;;) {
        typename Str::size_type best = Str::npos;
        typename Str::size_type bestLen = 0;
        for (const Str& sep : separators) {
            if (sep.empty()) continue;
            typename Str::size_type at = text.find(sep, pos);
            // The strict < lets the separator listed first win when two match at the same place.
            // With "\r" listed before "\r\n", "a\r\nb" gives "a" and "\nb", so the longer one
            // belongs first.
            if (at != Str::npos && (best == Str::npos || at < best)) {
                best = at;
                bestLen = sep.size();
            }
        }
        Str piece = trimSpaces(best == Str::npos ? text.substr(pos) : text.substr(pos, best - pos));
        if (!piece.empty()) out.push_back(piece);
        if (best == Str::npos) break;
        pos = best + bestLen;
    }
    return static_cast<unsigned>(out.size());
}

template <typename Str, typename Map>
Str mapped(Str text, Map map) {
    for (auto& c : text) c = map(c);
    return text;
}

// The result depends on the C locale, so toWUpper and toWLower call ensureUtf8Locale before they
// map.
wchar_t wideUpper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c))); }
wchar_t wideLower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c))); }

void convertInPlace(char* buffer, int n, char (*map)(char)) {
    if (buffer == nullptr || n < 0) return;
    // An n of 0 means no limit, a positive n converts at most n characters, and a NUL ends either
    // run sooner.
    for (int i = 0; buffer[i] != '\0' && (n == 0 || i < n); ++i) buffer[i] = map(buffer[i]);
}

}  // namespace

std::string AVStringToolKit::stringFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        // The extra character takes the NUL that vsnprintf writes, and the second resize cuts it
        // off again: 5 characters use size 6, then 5.
        out.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(&out[0], out.size(), format, args);
        out.resize(static_cast<std::size_t>(needed));
    }
    va_end(args);
    // The text ends at its first NUL, as a C string would.
    return std::string(out.c_str());
}

std::string AVStringToolKit::XMLEscape(const std::string& text) { return escapeXml(text); }
std::wstring AVStringToolKit::XMLEscape(const std::wstring& text) { return escapeXml(text); }

std::string AVStringToolKit::toUpper(const std::string& text) { return mapped(text, asciiUpper); }
std::string AVStringToolKit::toLower(const std::string& text) { return mapped(text, asciiLower); }

std::wstring AVStringToolKit::toWUpper(const std::wstring& text) {
    AVUtf8Detail::ensureUtf8Locale();
    return mapped(text, wideUpper);
}

std::wstring AVStringToolKit::toWLower(const std::wstring& text) {
    AVUtf8Detail::ensureUtf8Locale();
    return mapped(text, wideLower);
}

void AVStringToolKit::converToLower(char* buffer, int n) { convertInPlace(buffer, n, asciiLower); }
void AVStringToolKit::converToUpper(char* buffer, int n) { convertInPlace(buffer, n, asciiUpper); }

// Folds ASCII letters alone, so accented letters that differ in case count as different; the wide
// version folds with towlower.
bool AVStringToolKit::compareStringIngoreCase(const std::string& a, const std::string& b) {
    return toLower(a) == toLower(b);
}

bool AVStringToolKit::compareWStringIngoreCase(const std::wstring& a, const std::wstring& b) {
    return toWLower(a) == toWLower(b);
}

std::string AVStringToolKit::replace(std::string& text, const std::string& oldText, const std::string& newText) {
    return replaceAll(text, oldText, newText);
}

std::wstring AVStringToolKit::replace(std::wstring& text, const std::wstring& oldText, const std::wstring& newText) {
    return replaceAll(text, oldText, newText);
}

std::string AVStringToolKit::removeSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') out.push_back(c);
    return out;
}

unsigned AVStringToolKit::splitString(const std::string& text, std::vector<std::string>& out,
                                      const std::vector<std::string>& separators) {
    return splitBy(text, out, separators);
}

unsigned AVStringToolKit::splitString(const std::wstring& text, std::vector<std::wstring>& out,
                                      const std::vector<std::wstring>& separators) {
    return splitBy(text, out, separators);
}

std::vector<std::string> AVStringToolKit::splitString(const std::string& text, char separator) {
    std::vector<std::string> out;
    splitBy(text, out, std::vector<std::string>{std::string(1, separator)});
    return out;
}

std::vector<std::wstring> AVStringToolKit::splitString(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> out;
    splitBy(text, out, std::vector<std::wstring>{std::wstring(1, separator)});
    return out;
}

std::string AVStringToolKit::trim(const std::string& text) { return trimSpaces(text); }
std::wstring AVStringToolKit::trim(const std::wstring& text) { return trimSpaces(text); }

std::string AVStringToolKit::trimRight(const std::string& text, const std::string& set) {
    std::string::size_type last = text.find_last_not_of(set);
    if (last == std::string::npos) return std::string();
    return text.substr(0, last + 1);
}

bool AVStringToolKit::hasLinebreakBy(const std::string& text, char c) { return text.rfind(c) != std::string::npos; }

// One separator is chosen for the whole text: "a\r\nb\nc" has both kinds and is split at "\r\n"
// alone, into "a" and "b\nc". A text without a line break returns 0 and leaves the output as it
// was.
unsigned AVStringToolKit::getLines(const std::string& text, std::vector<std::string>& out) {
    bool cr = text.find('\r') != std::string::npos;
    bool lf = text.find('\n') != std::string::npos;
    std::string separator;
    if (cr && lf)
        separator = "\r\n";
    else if (cr)
        separator = "\r";
    else if (lf)
        separator = "\n";
    else
        return 0;
    // The split drops blank lines and trims spaces, so the result counts the pieces kept, not the
    // line breaks.
    return splitString(text, out, std::vector<std::string>{separator});
}

// Every item of b has to occur in a; order and repeats do not matter, and a b without items gives
// true. "x, y\nz" contains "z\nx".
bool AVStringToolKit::containLines(const std::string& a, const std::string& b) {
    std::string ca(a);
    std::string cb(b);
    // Line feeds become commas before the spaces go, since removeSpaces deletes "\n" too and would
    // join "x\ny" into "xy". Spaces inside an item vanish as well, so "x y" equals "xy".
    ca = removeSpaces(replace(ca, "\n", ","));
    cb = removeSpaces(replace(cb, "\n", ","));
    std::vector<std::string> itemsA = splitString(ca, ',');
    std::vector<std::string> itemsB = splitString(cb, ',');
    for (const std::string& item : itemsB) {
        bool found = false;
        for (const std::string& have : itemsA) {
            if (have == item) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

bool AVStringToolKit::isAsciiPunctuation(char c) { return isAsciiPunct(static_cast<unsigned char>(c)); }

std::string AVStringToolKit::earsePunctAtBeginOfString(const std::string& text) {
    // Going byte by byte cannot split a UTF-8 character, whose bytes are all 0x80 or above when it
    // has more than one. For a text of punctuation alone i reaches the size, where substr still
    // returns an empty text.
    std::string::size_type i = 0;
    while (i < text.size() && isAsciiPunct(static_cast<unsigned char>(text[i]))) ++i;
    return text.substr(i);
}

std::string AVStringToolKit::earsePunctAtEndOfString(const std::string& text) {
    std::string::size_type n = text.size();
    while (n > 0 && isAsciiPunct(static_cast<unsigned char>(text[n - 1]))) --n;
    return text.substr(0, n);
}

// Takes one character at a time off the end until one is no Zhuyin letter or listed tone mark:
// "好ㄏㄠˇ" loses 2, 3 and 3 bytes and leaves "好".
std::string AVStringToolKit::trimEndBoPoMoFo(const std::string& text) {
    std::string::size_type end = text.size();
    while (end > 0) {
        // Step back to the lead byte of the last character, at most 4 bytes.
        std::string::size_type start = end - 1;
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::uint32_t cp = 0;
        std::size_t len = 0;
        bool ok = AVUtf8Detail::decodeNext(text.data() + start, text.data() + end, cp, len);
        if (!ok || start + len != end) break;  // malformed tail: nothing more to trim
        // 0x3105 to 0x3129 run from ㄅ to ㄩ; the other three are the tone marks ˇ, ˊ and ˋ.
        bool bopomofo = (cp >= 0x3105 && cp <= 0x3129) || cp == 0x02C7 || cp == 0x02CA || cp == 0x02CB;
        if (!bopomofo) break;
        end = start;
    }
    return text.substr(0, end);
}

std::string AVStringToolKit::convertKeyToFullEnglish(bool withShift, int key) {
    // Index i means the same key in all four tables. Both rows hold the letters in lower case,
    // which is why the key is lowered before the search.
    static const char Genkey[] = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
    static const char Shikey[] = "~!@#$%^&*()_+qwertyuiop{}|asdfghjkl:\"zxcvbnm<>?";
    static const char* const lowFull[47] = {
        "\u2035", "\uFF11", "\uFF12", "\uFF13", "\uFF14", "\uFF15", "\uFF16", "\uFF17", "\uFF18", "\uFF19",
        "\uFF10", "\uFF0D", "\uFF1D", "\uFF51", "\uFF57", "\uFF45", "\uFF52", "\uFF54", "\uFF59", "\uFF55",
        "\uFF49", "\uFF4F", "\uFF50", "\u3014", "\u3015", "\uFF3C", "\uFF41", "\uFF53", "\uFF44", "\uFF46",
        "\uFF47", "\uFF48", "\uFF4A", "\uFF4B", "\uFF4C", "\uFF1B", "\u2019", "\uFF5A", "\uFF58", "\uFF43",
        "\uFF56", "\uFF42", "\uFF4E", "\uFF4D", "\uFF0C", "\uFF0E", "\uFF0F"};
    static const char* const uppFull[47] = {
        "\uFF5E", "\uFF01", "\uFF20", "\uFF03", "\uFF04", "\uFF05", "\uFE3F", "\uFF06", "\uFF0A", "\uFF08",
        "\uFF09", "\u02CD", "\uFF0B", "\uFF31", "\uFF37", "\uFF25", "\uFF32", "\uFF34", "\uFF39", "\uFF35",
        "\uFF29", "\uFF2F", "\uFF30", "\uFF5B", "\uFF5D", "\uFF5C", "\uFF21", "\uFF33", "\uFF24", "\uFF26",
        "\uFF27", "\uFF28", "\uFF2A", "\uFF2B", "\uFF2C", "\uFF1A", "\u201D", "\uFF3A", "\uFF38", "\uFF23",
        "\uFF36", "\uFF22", "\uFF2E", "\uFF2D", "\uFF1C", "\uFF1E", "\uFF1F"};
    static const std::string fullSpace = "\u3000";
    static const std::string ellipsisWord = "\u2026";
    // 47 characters and the NUL. A row of another length would no longer line up with the 47
    // entries of the full-width tables.
    static_assert(sizeof(Genkey) == 48 && sizeof(Shikey) == 48, "47 keys a row");

    if (key == 32 && !withShift) return fullSpace;
    // This code lies above 127, so it has to be tested before the range check below.
    if (key == 0xA14B) return ellipsisWord;
    // Checked before the cast, which could cut a larger code down to a wrong character: 0x141
    // would become 'A'.
    if (key <= 0 || key > 127) return std::string();
    char c = static_cast<char>(key);
    bool isUpperLetter = c >= 'A' && c <= 'Z';
    bool isLowerLetter = c >= 'a' && c <= 'z';
    char lowered = asciiLower(c);
    const char* row = withShift ? Shikey : Genkey;
    for (int i = 0; i < 47; ++i) {
        if (row[i] != lowered) continue;
        // For letters the key's own case decides, whatever withShift says: 'a' gives lowFull[26]
        // and 'A' gives uppFull[26]. For other keys shift picks the row: '1' without it gives
        // U+FF11 and '!' with it U+FF01, while '1' with shift is not in the row and ends in the
        // empty text.
        if (!withShift) return isUpperLetter ? uppFull[i] : lowFull[i];
        return isLowerLetter ? lowFull[i] : uppFull[i];
    }
    return std::string();
}
