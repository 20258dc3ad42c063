// Storage, editing, splitting and queries of the corpus engine's byte string.
#include "util/AVString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool isWhite(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The 32 printable ASCII characters that are neither letters, digits nor space.
bool isAsciiPunct(char c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

}  // namespace

// The second pointer names the final byte itself, hence the + 1: first == last gives a text of one
// byte. A refused range leaves m_text null, which c_str reads as "".
AVString::AVString(const char* first, const char* last) {
    if (first && last && last >= first) setText(first, static_cast<unsigned long>(last - first) + 1);
}

AVString::AVString(const AVString& other) {
    if (other.m_text) setText(other.m_text, other.m_length);
    m_u8Position = other.m_u8Position;
}

// The member initialisers have already set m_text to null, so the move assignment finds nothing to
// free here.
AVString::AVString(AVString&& other) noexcept { *this = std::move(other); }

AVString& AVString::operator=(const AVString& other) {
    if (this != &other) {
        if (other.m_text) {
            setText(other.m_text, other.m_length);
        } else {
            deleteBuffer(m_text);
            m_text = nullptr;
            m_length = 0;
        }
        m_u8Position = other.m_u8Position;
    }
    return *this;
}

AVString& AVString::operator=(AVString&& other) noexcept {
    if (this == &other) return *this;
    deleteBuffer(m_text);
    m_text = nullptr;
    m_length = other.m_length;
    // An inline text lives inside the other object, so its bytes are copied and m_text points to
    // this object's own buffer; a heap array just changes owner. Clearing other.m_text afterwards
    // keeps the other destructor from freeing that array again.
    if (other.m_text == other.m_inline) {
        std::memcpy(m_inline, other.m_inline, kInlineSize);
        m_text = m_inline;
    } else {
        m_text = other.m_text;
    }
    m_u8Position = other.m_u8Position;
    other.m_text = nullptr;
    other.m_length = 0;
    return *this;
}

AVString::~AVString() { deleteBuffer(m_text); }

char* AVString::newBuffer(unsigned long length) {
    return length < kInlineSize ? m_inline : new char[length + 1];
}

// The pointer alone tells the two kinds of storage apart, not the length: assignFormat and the
// trimming methods can leave a short text in a heap array.
void AVString::deleteBuffer(char* buffer) {
    if (buffer && buffer != m_inline) delete[] buffer;
}

// The old array is freed after the copy because source may point into it, as in assign(s.c_str() +
// 2) on s itself. When the old and the new text are both inline, fresh equals old and nothing is
// freed.
void AVString::setText(const char* source, unsigned long length) {
    char* old = m_text;
    char* fresh = newBuffer(length);
    std::memmove(fresh, source, length);  // the source may be this string's own inline text
    fresh[length] = '\0';
    if (old != fresh) deleteBuffer(old);
    m_text = fresh;
    m_length = length;
}

AVString& AVString::assign(const char* text) {
    if (!text) text = "";
    setText(text, std::strlen(text));
    return *this;
}

AVString& AVString::assignFormat(const char* format, ...) {
    if (!format) return assign("");
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    // Measures with its own copy of the arguments, since vsnprintf uses up a va_list and args is
    // still needed for the real formatting.
    const int needed = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (needed < 0) {
        va_end(args);
        return assign("");
    }
    // The extra byte is for the terminator: 600 characters get 601 bytes, while 20 characters get
    // 512.
    const unsigned long size = static_cast<unsigned long>(needed) + 1 > 512 ? static_cast<unsigned long>(needed) + 1 : 512;
    char* fresh = new char[size];
    std::vsnprintf(fresh, size, format, args);
    va_end(args);
    deleteBuffer(m_text);  // after formatting: the arguments may point into the old text
    m_text = fresh;
    m_length = static_cast<unsigned long>(needed);
    return *this;
}

AVString AVString::substr(unsigned long pos, unsigned long count) const {
    AVString piece;
    if (pos > m_length) pos = m_length;
    // Compared with what is left instead of adding pos and count, so npos as the count cannot
    // overflow: "hello" from 3 with npos gives "lo".
    if (count > m_length - pos) count = m_length - pos;
    piece.setText(c_str() + pos, count);
    return piece;
}

std::string AVString::toStr() const { return std::string(c_str(), m_length); }

AVString& AVString::toLower() {
    for (unsigned long i = 0; i < m_length; ++i)
        if (m_text[i] >= 'A' && m_text[i] <= 'Z') m_text[i] = static_cast<char>(m_text[i] - 'A' + 'a');
    return *this;
}

AVString& AVString::toUpper() {
    for (unsigned long i = 0; i < m_length; ++i)
        if (m_text[i] >= 'a' && m_text[i] <= 'z') m_text[i] = static_cast<char>(m_text[i] - 'a' + 'A');
    return *this;
}

AVString& AVString::trimHead() {
    unsigned long skip = 0;
    while (skip < m_length && isWhite(m_text[skip])) ++skip;
    if (skip > 0) {
        std::memmove(m_text, m_text + skip, m_length - skip + 1);
        m_length -= skip;
    }
    return *this;
}

AVString& AVString::trimTail() {
    if (!m_text) return *this;
    while (m_length > 0 && isWhite(m_text[m_length - 1])) --m_length;
    m_text[m_length] = '\0';
    return *this;
}

AVString& AVString::trim() { return trimHead().trimTail(); }

AVString& AVString::trimLastAllPunct() {
    if (!m_text) return *this;
    while (m_length > 0 && isAsciiPunct(m_text[m_length - 1])) --m_length;
    m_text[m_length] = '\0';
    return *this;
}

AVString& AVString::replace(const char* search, const char* replacement, bool repeat) {
    if (!search || !*search || !m_text) return *this;
    // Copies, because either text may point into this string.
    const std::string from(search);
    const std::string to(replacement ? replacement : "");
    // Kept as an offset, not a pointer, because setText may move the text to another buffer. With
    // repeat, replacing "aa" by "a" turns "aaaa" into "aa": a pair formed with inserted text is
    // not matched again.
    unsigned long resume = 0;
    for (;;) {
        const char* hit = std::strstr(m_text + resume, from.c_str());
        if (!hit) break;
        const unsigned long at = static_cast<unsigned long>(hit - m_text);
        if (to.size() <= from.size()) {
            // Closes the gap in place, terminator included: replacing "--" by "-" in "a--b" moves
            // 2 bytes from index 3 to index 2 and leaves length 3.
            std::memmove(m_text + at + to.size(), m_text + at + from.size(), m_length - at - from.size() + 1);
            std::memcpy(m_text + at, to.data(), to.size());
            m_length -= from.size() - to.size();
        } else {
            std::string longer(m_text, at);
            longer += to;
            longer.append(m_text + at + from.size(), m_length - at - from.size());
            setText(longer.data(), longer.size());
        }
        // Searching on after the inserted text, so a replacement that holds the search text cannot loop.
        resume = at + to.size();
        if (!repeat) break;
    }
    return *this;
}

AVString& AVString::combinTwoSameContinueChar() {
    if (m_length < 2) return *this;
    unsigned long kept = 1;
    char previous = m_text[0];
    for (unsigned long i = 1; i < m_length; ++i) {
        const char c = m_text[i];
        // kept is at most i, so writing into the same buffer does not overwrite a byte that is
        // still to be read.
        if (c != previous) m_text[kept++] = c;
        previous = c;
    }
    m_length = kept;
    m_text[m_length] = '\0';
    return *this;
}

AVString& AVString::seperateInsert(char separator) {
    if (m_length == 0) return *this;
    // Room for 2n - 1 bytes and the terminator: "abc" with '-' becomes "a-b-c". The result stays
    // on the heap even when it would fit inline.
    char* fresh = new char[2 * m_length + 1];
    unsigned long n = 0;
    for (unsigned long i = 0; i < m_length; ++i) {
        if (i > 0) fresh[n++] = separator;
        fresh[n++] = m_text[i];
    }
    fresh[n] = '\0';
    deleteBuffer(m_text);
    m_text = fresh;
    m_length = n;
    return *this;
}

namespace {

// Calls piece(start, length, isLast) for every piece between separators, empty ones included.
template <typename Piece>
void forEachPiece(const char* text, unsigned long length, char separator, Piece piece) {
    // The call after the loop hands over what follows the last separator. "a,,b" split at ','
    // gives (0, 1), (2, 0) and (3, 1), and an empty text gives the single piece (0, 0).
    unsigned long start = 0;
    for (unsigned long i = 0; i < length; ++i) {
        if (text[i] != separator) continue;
        piece(start, i - start);
        start = i + 1;
    }
    piece(start, length - start);
}

}  // namespace

void AVString::tokens(AVLinkedList<AVString>& pieces, char separator) const {
    const char* text = c_str();
    forEachPiece(text, m_length, separator, [&](unsigned long start, unsigned long n) {
        if (n > 0) pieces.add(AVString(text + start, text + start + n - 1));
    });
}

void AVString::tokensWithEmptyItem(AVLinkedList<AVString>& pieces, char separator) const {
    const char* text = c_str();
    forEachPiece(text, m_length, separator, [&](unsigned long start, unsigned long n) {
        AVString piece;
        // setText takes a length, so a piece of 0 bytes needs no end pointer lying before its
        // start, as the two-pointer constructor would.
        piece.setText(text + start, n);
        pieces.add(piece);
    });
}

void AVString::tokensPosition(AVArray<int>& offsets, char separator) const {
    forEachPiece(c_str(), m_length, separator, [&](unsigned long start, unsigned long n) {
        if (n > 0) offsets.add(static_cast<int>(start));
    });
}

unsigned long AVString::find_first_of(char c, unsigned long pos) const {
    // Also catches a string without a text: its length is 0, so memchr is not reached with a null
    // pointer.
    if (pos >= m_length) return npos;
    const void* hit = std::memchr(m_text + pos, c, m_length - pos);
    return hit ? static_cast<unsigned long>(static_cast<const char*>(hit) - m_text) : npos;
}

bool AVString::operator>(const AVString& other) const { return std::strcmp(c_str(), other.c_str()) > 0; }

bool AVString::operator==(const AVString& other) const { return std::strcmp(c_str(), other.c_str()) == 0; }

bool AVString::operator==(const char* text) const { return std::strcmp(c_str(), text ? text : "") == 0; }

int AVString::compare(unsigned long pos, unsigned long count, const char* text) const {
    if (pos > m_length) pos = m_length;
    return std::strncmp(c_str() + pos, text ? text : "", count);
}

std::uint32_t AVString::hashcode(const char* text) {
    // Bytes go through signed char so that the hash is the same where plain char is unsigned. "ab"
    // gives 97 * 31 + 98 = 3105; a byte 0xE4 counts as -28.
    std::uint32_t h = 0;
    if (!text) return h;
    for (const char* p = text; *p; ++p)
        h = h * 31u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    return h;
}

long AVString::intValue() const { return std::strtol(c_str(), nullptr, 10); }

bool AVString::isprint() const {
    // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it is
    // unsigned, they fail the upper one.
    for (unsigned long i = 0; i < m_length; ++i)
        if (m_text[i] < 0x20 || m_text[i] > 0x7E) return false;
    return true;
}

bool AVString::isLowerA2Z() const {
    for (unsigned long i = 0; i < m_length; ++i)
        if (m_text[i] < 'a' || m_text[i] > 'z') return false;
    return true;
}

bool AVString::isUTF8() const {
    for (unsigned long i = 0; i < m_length; ++i)
        if (static_cast<unsigned char>(m_text[i]) >= 0x80) return true;
    return false;
}

int AVString::getOneU8charRealLength(const char* p) {
    if (!p || !*p) return 0;
    const unsigned char lead = static_cast<unsigned char>(*p);
    // 0xFF has eight one bits; counted like the others it would claim 8 bytes, and with the
    // terminator that exceeds the 8-byte buffer nextU8String writes to.
    if (lead < 0x80 || (lead & 0xC0) == 0x80 || lead == 0xFF) return 1;
    int ones = 0;
    // 0xE4 is 11100100 in binary, so the loop stops at three.
    for (unsigned char mask = 0x80; lead & mask; mask >>= 1) ++ones;
    return ones;
}

unsigned long AVString::utf8Length(AVArray<int>* offsets) const {
    if (m_length == 0) return 0;
    // There is at most one character per byte, plus the closing entry. "a中" is 4 bytes and yields
    // 0, 1 and 4, so the difference of neighbouring entries is a character's byte length.
    if (offsets) offsets->cleanAndResetMaxSize(m_length + 1);
    unsigned long count = 0;
    for (unsigned long at = 0; at < m_length;) {
        if (offsets) offsets->add(static_cast<int>(at));
        ++count;
        at += static_cast<unsigned long>(getOneU8charRealLength(m_text + at));
    }
    // A cut-off last character can push the position past the end, so the closing entry is the
    // length itself.
    if (offsets) offsets->add(static_cast<int>(m_length));
    return count;
}

void AVString::parseU8String(const char* text) { m_u8Position = text; }

bool AVString::nextU8String(char* out) {
    if (!out || !m_u8Position || !*m_u8Position) return false;
    const int claimed = getOneU8charRealLength(m_u8Position);
    int n = 1;
    out[0] = m_u8Position[0];
    // The lead byte's claim is not trusted: a malformed text may end, or go on with a new character, sooner.
    while (n < claimed && (static_cast<unsigned char>(m_u8Position[n]) & 0xC0) == 0x80) {
        out[n] = m_u8Position[n];
        ++n;
    }
    out[n] = '\0';
    m_u8Position += n;
    return true;
}
