// Conversions between UTF-8, wide and Big5 text: utf8-cpp for UTF-8, glibc iconv for Big5.
#include "util/AVUtf8.h"

#include <utf8.h>

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <vector>

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

// The wide case mapping and w2str need a UTF-8 character-type locale; set it once for the
// process, since setlocale races with every other locale-dependent call.
void AVUtf8Detail::ensureUtf8Locale() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* names[] = {"C.UTF-8", "en_US.UTF-8", "C.utf8"};
        for (const char* name : names) {
            if (std::setlocale(LC_CTYPE, name) != nullptr) return;
        }
        std::fprintf(stderr, "AVUtf8: no UTF-8 locale could be set; wide case mapping stays ASCII\n");
    });
}

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr const char* kWideEncoding = "UTF-32BE";
#else
constexpr const char* kWideEncoding = "UTF-32LE";
#endif

// An open iconv descriptor; descriptors keep state, so each thread has its own.
struct Converter {
    std::string from;
    std::string to;
    iconv_t cd;
};

class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache() {
        for (Converter& c : m_list) iconv_close(c.cd);
    }

    // The descriptor reset to its initial state, or (iconv_t)-1 when it cannot be opened.
    iconv_t get(const char* from, const char* to) {
        for (Converter& c : m_list) {
            if (c.from == from && c.to == to) {
                iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
                return c.cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1)) m_list.push_back(Converter{from, to, cd});
        return cd;
    }

private:
    std::vector<Converter> m_list;
};

// Reports each missing converter once per process.
void reportNoConverter(const char* from, const char* to) {
    static std::mutex mutex;
    static std::vector<std::string> reported;
    std::string key = std::string(from) + " to " + to;
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& r : reported)
        if (r == key) return;
    reported.push_back(key);
    std::fprintf(stderr, "AVUtf8: no converter from %s; text left unconverted\n", key.c_str());
}

}  // namespace

namespace AVUtf8Detail {

bool decodeNext(const char* it, const char* end, std::uint32_t& cp, std::size_t& len) {
    if (it >= end) {
        cp = kReplacement;
        len = 0;
        return false;
    }
    // A sequence is at most 4 bytes, so the first one is valid exactly when the first
    // invalid position within the next 4 bytes lies past it.
    const char* window = (end - it > 4) ? it + 4 : end;
    if (utf8::find_invalid(it, window) == it) {
        cp = kReplacement;
        len = 1;
        return false;
    }
    const char* p = it;
    cp = utf8::unchecked::next(p);
    len = static_cast<std::size_t>(p - it);
    return true;
}

void appendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    utf8::append(static_cast<utf8::uint32_t>(cp), std::back_inserter(out));
}

IconvResult convert(const char* from, const char* to, const char* data, std::size_t size) {
    IconvResult r;
    thread_local ConverterCache cache;
    iconv_t cd = cache.get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        reportNoConverter(from, to);
        return r;
    }
    r.opened = true;
    std::vector<char> buf(size * 2 + 16);
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    std::size_t used = 0;
    // E2BIG grows the buffer, so there is no length limit; an invalid, incomplete or
    // unrepresentable sequence ends the conversion and what came before it is kept.
    for (;;) {
        char* out = buf.data() + used;
        std::size_t outLeft = buf.size() - used;
        std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = buf.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) {
            r.complete = (inLeft == 0);
            break;
        }
        if (errno != E2BIG) break;
        buf.resize(buf.size() * 2);
    }
    std::size_t len = 0;
    while (len < used && buf[len] != '\0') ++len;
    if (len < used) r.complete = false;
    r.out.assign(buf.data(), len);
    return r;
}

}  // namespace AVUtf8Detail

std::wstring U8ToU16(const std::string& u8) {
    AVUtf8Detail::ensureUtf8Locale();
    std::wstring out;
    out.reserve(u8.size());
    const char* p = u8.data();
    const char* end = p + u8.size();
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        AVUtf8Detail::decodeNext(p, end, cp, len);
        if (cp == 0) break;
        out.push_back(static_cast<wchar_t>(cp));
        p += len;
    }
    return out;
}

std::wstring s2wstr(const std::string& u8) { return U8ToU16(u8); }

std::string U16ToU8(const std::wstring& w) {
    AVUtf8Detail::ensureUtf8Locale();
    std::string out;
    out.reserve(w.size());
    for (wchar_t c : w) {
        if (c == 0) break;
        AVUtf8Detail::appendCodePoint(out, static_cast<std::uint32_t>(c));
    }
    return out;
}

std::string w2str(const std::wstring& w) {
    AVUtf8Detail::ensureUtf8Locale();
    std::string out;
    out.reserve(w.size());
    std::mbstate_t state{};
    char buf[MB_LEN_MAX];
    for (wchar_t c : w) {
        if (c == 0) break;
        std::size_t n = std::wcrtomb(buf, c, &state);
        if (n == static_cast<std::size_t>(-1)) {
            state = std::mbstate_t{};
            out.push_back('?');
            continue;
        }
        out.append(buf, n);
    }
    return out;
}

std::string normalizeFileName(const std::wstring& path) { return w2str(path); }

std::string B5ToU8(const std::string& b5) {
    if (b5.empty()) return std::string();
    return AVUtf8Detail::convert("BIG5", "UTF-8", b5.data(), b5.size()).out;
}

std::wstring B5ToU16(const std::string& b5) { return U8ToU16(B5ToU8(b5)); }

std::string U8ToB5(const std::string& u8) {
    if (u8.empty()) return std::string();
    return AVUtf8Detail::convert("UTF-8", "BIG5", u8.data(), u8.size()).out;
}

std::string U16ToB5(const std::wstring& w) {
    if (w.empty()) return std::string();
    return AVUtf8Detail::convert(kWideEncoding, "BIG5", reinterpret_cast<const char*>(w.data()), w.size() * sizeof(wchar_t)).out;
}

std::string U8ToB5WithException(const std::string& u8) { return U8ToB5(u8); }

unsigned short U8CharToB5Char(const std::string& u8) {
    if (u8.empty()) return 0;
    std::uint32_t cp = 0;
    std::size_t len = 0;
    AVUtf8Detail::decodeNext(u8.data(), u8.data() + u8.size(), cp, len);
    // Only the first character: ASCII followed by more text must not fold two characters into one code.
    std::string b5 = U8ToB5(u8.substr(0, len));
    unsigned lo = b5.size() > 0 ? static_cast<unsigned char>(b5[0]) : 0;
    unsigned hi = b5.size() > 1 ? static_cast<unsigned char>(b5[1]) : 0;
    return static_cast<unsigned short>(lo | (hi << 8));
}

bool areAllLegalBig5Chars(const std::string& u8) {
    if (u8.empty()) return true;
    AVUtf8Detail::IconvResult r = AVUtf8Detail::convert("UTF-8", "BIG5", u8.data(), u8.size());
    return r.opened && r.complete;
}

std::wstring avu8string::toU16() const { return U8ToU16(*this); }

std::size_t avu8string::u8distance() const {
    std::size_t count = 0;
    const char* p = data();
    const char* end = p + size();
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        AVUtf8Detail::decodeNext(p, end, cp, len);
        p += len;
        ++count;
    }
    return count;
}

const std::wstring& avu8string::debug() const {
    thread_local std::wstring buffer;
    buffer = U8ToU16(*this);
    return buffer;
}
