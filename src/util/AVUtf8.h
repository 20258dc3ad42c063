// Conversions between UTF-8, wide (UTF-32) and Big5 text, and the UTF-8 string type avu8string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

/// Wide text of UTF-8 bytes; each malformed byte becomes U+FFFD; the result ends at the first NUL.
std::wstring U8ToU16(const std::string& u8);
/// Same as U8ToU16.
std::wstring s2wstr(const std::string& u8);
/// UTF-8 bytes of wide text; a surrogate or a value above U+10FFFF becomes U+FFFD; ends at the first zero.
std::string U16ToU8(const std::wstring& w);
/// Wide text in the process's character-type locale (UTF-8 once any conversion ran); unencodable characters become '?'.
std::string w2str(const std::wstring& w);
/// Narrow file name for the file functions; same as w2str.
std::string normalizeFileName(const std::wstring& path);

/// UTF-8 of Big5 bytes; stops at the first invalid or incomplete sequence; empty when no converter opens.
std::string B5ToU8(const std::string& b5);
/// Wide text of Big5 bytes; B5ToU8 then U8ToU16.
std::wstring B5ToU16(const std::string& b5);
/// Big5 bytes of UTF-8 text; stops at the first character Big5 lacks; empty when no converter opens.
std::string U8ToB5(const std::string& u8);
/// Big5 bytes of wide text; stops at the first character Big5 lacks; empty when no converter opens.
std::string U16ToB5(const std::wstring& w);
/// Same result as U8ToB5; raises nothing.
std::string U8ToB5WithException(const std::string& u8);
/// Big5 code of the first character (first Big5 byte in the low 8 bits); 0 when empty or not in Big5.
unsigned short U8CharToB5Char(const std::string& u8);
/// True when every character of the UTF-8 text has a Big5 form (true for empty text).
bool areAllLegalBig5Chars(const std::string& u8);

namespace AVUtf8Detail {
/// Sets the process's character-type locale to a UTF-8 locale, once; later calls do nothing.
void ensureUtf8Locale();
/// Decodes one code point at [it, end) without throwing; sets len to the bytes taken (1 for a malformed byte).
/// Returns false for a malformed sequence (cp is then U+FFFD).
bool decodeNext(const char* it, const char* end, std::uint32_t& cp, std::size_t& len);
/// Appends the UTF-8 form of cp (U+FFFD for a surrogate or a value above U+10FFFF).
void appendCodePoint(std::string& out, std::uint32_t cp);

/// Outcome of one iconv conversion.
struct IconvResult {
    std::string out;        ///< Bytes converted before the first bad sequence or NUL.
    bool opened = false;    ///< False when no converter between the two encodings exists.
    bool complete = false;  ///< True when the whole input converted.
};
/// Converts size bytes from one iconv encoding to another; a missing converter is reported once on stderr.
IconvResult convert(const char* from, const char* to, const char* data, std::size_t size);
}  // namespace AVUtf8Detail

/// UTF-8 text of the engines: a byte string with code-point operations.
class avu8string : public std::string {
public:
    using std::string::string;
    avu8string() = default;
    avu8string(const std::string& s) : std::string(s) {}
    avu8string(std::string&& s) : std::string(std::move(s)) {}

    /// Forward iterator by code points over a byte range; a malformed byte counts as one character.
    template <typename ByteIt>
    class _u8iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::uint32_t*;
        using reference = std::uint32_t;

        _u8iterator() = default;
        _u8iterator(ByteIt it, ByteIt rangeBegin, ByteIt rangeEnd)
            : m_it(it), m_begin(rangeBegin), m_end(rangeEnd) {}

        /// The code point here (U+FFFD for a malformed byte, 0 at the end).
        std::uint32_t operator*() const {
            std::uint32_t cp = 0;
            std::size_t len = 0;
            decodeHere(cp, len);
            return cp;
        }
        _u8iterator& operator++() {
            std::uint32_t cp = 0;
            std::size_t len = 0;
            decodeHere(cp, len);
            std::advance(m_it, static_cast<difference_type>(len));
            return *this;
        }
        _u8iterator operator++(int) {
            _u8iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const _u8iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const _u8iterator& o) const { return m_it != o.m_it; }
        /// The byte iterator this stands at.
        ByteIt base() const { return m_it; }

        /// The current character as NUL-terminated UTF-8 in a per-thread 5-byte buffer, valid until the next call on this thread.
        const char* toU8Char() const {
            thread_local char utfBuf[5];
            for (char& c : utfBuf) c = 0;
            std::uint32_t cp = 0;
            std::size_t len = 0;
            if (decodeHere(cp, len)) {
                std::string enc;
                AVUtf8Detail::appendCodePoint(enc, cp);
                for (std::size_t i = 0; i < enc.size() && i < 4; ++i) utfBuf[i] = enc[i];
            }
            return utfBuf;
        }

    private:
        // True when a character stands here; len is 0 only at the end.
        bool decodeHere(std::uint32_t& cp, std::size_t& len) const {
            cp = 0;
            len = 0;
            if (m_it == m_end) return false;
            char buf[4];
            std::size_t n = 0;
            for (ByteIt p = m_it; p != m_end && n < 4; ++p) buf[n++] = *p;
            AVUtf8Detail::decodeNext(buf, buf + n, cp, len);
            return true;
        }

        ByteIt m_it{};
        ByteIt m_begin{};
        ByteIt m_end{};
    };
    using const_u8iterator = _u8iterator<std::string::const_iterator>;

    /// Wide form of the text (U8ToU16).
    std::wstring toU16() const;
    /// Number of code points; a malformed byte counts as one.
    std::size_t u8distance() const;
    /// Wide form in a per-thread buffer overwritten by the next call on this thread (inspection aid).
    const std::wstring& debug() const;
    /// Code-point iterator at the first character.
    const_u8iterator u8begin() const { return const_u8iterator(cbegin(), cbegin(), cend()); }
    /// Code-point iterator at the end.
    const_u8iterator u8end() const { return const_u8iterator(cend(), cbegin(), cend()); }
};
