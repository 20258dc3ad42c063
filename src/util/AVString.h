// The English corpus engine's byte string: short texts inline, in-place editing, splitting and UTF-8 walking.
#pragma once

#include <cstdint>
#include <string>

#include "util/AVArray.h"
#include "util/AVLinkedList.h"

/// An owned, zero-terminated byte string. Texts of up to 7 bytes live in an 8-byte buffer inside the object,
/// longer ones in a heap array of exactly length + 1 bytes. Operations work on bytes; only ASCII bytes are
/// classified or case-converted. Copies are deep.
class AVString {
public:
    /// The "not found" index: all bits set.
    static constexpr unsigned long npos = ~0UL;

    /// No text yet (length 0).
    AVString() = default;
    /// The bytes from first to last, both included; empty when either is null or last is before first.
    AVString(const char* first, const char* last);
    AVString(const AVString& other);
    AVString(AVString&& other) noexcept;
    AVString& operator=(const AVString& other);
    AVString& operator=(AVString&& other) noexcept;
    /// Frees a heap array.
    virtual ~AVString();

    /// Replaces the text by a copy of a zero-terminated text (null counts as empty); returns the string.
    AVString& assign(const char* text);
    /// Replaces the text by printf-style formatted text of any length, in a heap array of at least 512 bytes.
    AVString& assignFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// count bytes from pos, both clamped to the text.
    AVString substr(unsigned long pos, unsigned long count) const;
    /// A standard string with the same bytes.
    std::string toStr() const;
    /// The zero-terminated bytes ("" when no text was given yet).
    const char* c_str() const { return m_text ? m_text : ""; }
    /// Number of bytes before the terminator.
    unsigned long length() const { return m_length; }

    /// Lower-cases A-Z in place.
    AVString& toLower();
    /// Upper-cases a-z in place.
    AVString& toUpper();
    /// Removes leading tabs, line feeds, carriage returns and spaces.
    AVString& trimHead();
    /// Removes trailing tabs, line feeds, carriage returns and spaces.
    AVString& trimTail();
    /// trimHead, then trimTail.
    AVString& trim();
    /// Removes every trailing ASCII punctuation byte.
    AVString& trimLastAllPunct();
    /// Replaces the first occurrence of search by replacement; with repeat, also every later one, searching on
    /// after each inserted text. An empty or null search changes nothing.
    AVString& replace(const char* search, const char* replacement, bool repeat);
    /// Collapses every run of equal consecutive bytes to one byte (aabbbc becomes abc).
    AVString& combinTwoSameContinueChar();
    /// Puts the separator between every two bytes (n bytes become 2n - 1); an empty text stays empty.
    AVString& seperateInsert(char separator);

    /// Appends, in order, every non-empty piece between separator bytes.
    void tokens(AVLinkedList<AVString>& pieces, char separator) const;
    /// Appends every piece, empty ones included: k separators give k + 1 pieces.
    void tokensWithEmptyItem(AVLinkedList<AVString>& pieces, char separator) const;
    /// Appends the byte offset of every non-empty piece while the array has room; the rest are dropped.
    void tokensPosition(AVArray<int>& offsets, char separator) const;

    /// Index of the first byte equal to c at or after pos; npos when none or pos is at or past the end.
    unsigned long find_first_of(char c, unsigned long pos) const;
    /// strcmp greater than zero.
    bool operator>(const AVString& other) const;
    /// Byte-wise equality.
    bool operator==(const AVString& other) const;
    /// Byte-wise equality with a zero-terminated text (null counts as empty).
    bool operator==(const char* text) const;
    /// strncmp over count bytes of the text from pos (clamped) and of text.
    int compare(unsigned long pos, unsigned long count, const char* text) const;
    /// 32-bit hash: h = h * 31 + signed byte, wrapping; 0 for the empty or null text.
    static std::uint32_t hashcode(const char* text);
    /// The text read as strtol reads base 10 (0 when there is no number).
    long intValue() const;
    /// True when every byte is printable ASCII (true for the empty text).
    bool isprint() const;
    /// True when every byte is one of a to z (true for the empty text).
    bool isLowerA2Z() const;
    /// True when some byte is 0x80 or above.
    bool isUTF8() const;
    /// Number of UTF-8 characters (by lead bytes, unverified). With offsets, the array is reset to length + 1
    /// entries and holds each character's start offset, then the length; an empty text leaves it untouched.
    unsigned long utf8Length(AVArray<int>* offsets) const;
    /// Byte length of the UTF-8 character at p by its lead byte: 0 for null or a zero byte, 1 for ASCII,
    /// continuation bytes and 0xFF, else the number of leading one bits (2 to 7).
    static int getOneU8charRealLength(const char* p);
    /// Sets the UTF-8 reading position to a zero-terminated text (not copied; it must outlive the reading).
    void parseU8String(const char* text);
    /// Copies the character at the reading position (at most 7 bytes and a zero; out holds 8 bytes) and steps
    /// past it; a character ends early at a zero byte or a byte that is not a continuation byte. False at the end.
    bool nextU8String(char* out);

private:
    static constexpr unsigned long kInlineSize = 8;

    // Storage for a text of the given length: the inline buffer below 8 bytes, else an exact heap array.
    char* newBuffer(unsigned long length);
    // Frees a buffer unless it is null or the inline buffer.
    void deleteBuffer(char* buffer);
    // Makes a copy of length bytes at source (which may lie in this string's own storage) the text.
    void setText(const char* source, unsigned long length);

    char* m_text = nullptr;
    unsigned long m_length = 0;
    char m_inline[kInlineSize] = {};
    const char* m_u8Position = nullptr;
};
