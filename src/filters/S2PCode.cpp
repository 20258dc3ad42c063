// Syllable runs, bounded line reading and default file extensions.
#include "filters/S2PCode.h"

#include "phonetic/PhoneticCode.h"

#include <cstring>

namespace S2P {

// Stateless helpers that parse runs of syllables, read text lines, complete file names and handle
// two-byte codes. The GB test expects the lead byte in the low half of the word, so the plain
// numeric difference of such words does not follow character order.
short str2pcodeArr14(short* codes, std::size_t capacity, const char* text) {
    short counted = 0;
    std::size_t stored = 0;
    const char* p = text;
    while (p && *p) {
        const char* rest = nullptr;
        const std::uint16_t code = str2pcode14(p, &rest);
        // Also stops when the parser does not move forward, which would otherwise loop for ever.
        if (code == 0 || rest == nullptr || rest == p) break;
        if (stored < capacity) codes[stored++] = static_cast<short>(code);
        const std::uint16_t initial = pcodeInitial(code);
        if (initial >= 1 && initial <= 23) ++counted;
        p = rest;
    }
    return counted;
}

char* lreadGets(char* buf, short size, std::FILE* file) {
    if (!buf || size < 2 || !file) return nullptr;
    int n = 0;
    int c = 0;
    while (n < size - 1 && (c = std::fgetc(file)) != EOF) {
        // Carriage returns take no buffer space. An overlong line comes back in pieces over
        // several calls.
        if (c == '\r') continue;
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[n] = '\0';
    // A last line without a line feed is still returned; null follows on the next call.
    if (n == 0 && c == EOF) return nullptr;
    return buf;
}

std::string defaultName(const std::string& name, const std::string& ext) {
    const std::size_t dot = name.rfind('.');
    // A dot before a backslash belongs to a folder, so "a.b\c" still gets the extension.
    if (dot == std::string::npos || name.find('\\', dot) != std::string::npos) return name + ext;
    return name;
}

bool isGbcode(std::uint16_t c) {
    const unsigned lead = c & 0xFF, trail = c >> 8;
    return lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE;
}

int gbDiff(std::uint16_t a, std::uint16_t b) { return static_cast<int>(a) - static_cast<int>(b); }

std::uint16_t swCode(std::uint16_t c) { return static_cast<std::uint16_t>(c << 8 | c >> 8); }

std::uint16_t toBig5(const unsigned char* p) { return static_cast<std::uint16_t>(p[2] * 256 + p[0]); }

void* mymemcpy(void* dst, const void* src, std::size_t count) {
    if (count) std::memcpy(dst, src, count);
    return dst;
}

}  // namespace S2P
