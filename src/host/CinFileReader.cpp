// The .cin grammar: header lines, a %keyname block and a %chardef block, one "name argument" a line.
#include "host/CinFileReader.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"

namespace {

// Refuses malformed sequences and also U+0000, which is valid UTF-8 but would cut a text short
// wherever it is handled as a C string.
bool isUtf8Text(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (!AVUtf8Detail::decodeNext(p, end, cp, len) || cp == 0) return false;
        p += len;
    }
    return true;
}

// White space as the trimming counts it: the tab, vertical tab and form feed, and the space
// separators (general category Zs), the ideographic space among them.
bool isBlank(std::uint32_t cp) {
    // Line feed and carriage return are missing because loadText has already split the text at
    // them.
    return cp == 0x09 || cp == 0x0B || cp == 0x0C || cp == 0x20 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Moves b to the first non-blank character and e past each further one, so blanks in the middle
// stay. For "  a b " b becomes 2 and e ends at 5, which gives "a b". The result of decodeNext can
// be ignored because loadText has checked the whole text and cuts it only at ASCII bytes.
std::string trim(const std::string& s) {
    const char* p = s.data();
    const char* end = p + s.size();
    std::size_t b = 0, e = 0;  // the bytes kept: [b, e)
    bool inside = false;
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        AVUtf8Detail::decodeNext(p, end, cp, len);
        const std::size_t at = static_cast<std::size_t>(p - s.data());
        if (!isBlank(cp)) {
            if (!inside) b = at;
            inside = true;
            e = at + len;
        }
        p += len;
    }
    return inside ? s.substr(b, e - b) : std::string();
}

// Lower case by the Unicode simple case mapping, as codes and key names are compared.
std::string lower(const std::string& s) { return U16ToU8(AVStringToolKit::toWLower(U8ToU16(s))); }

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Full-width forms (U+FF01..U+FF5E, U+3000) to their ASCII counterparts.
std::string halfWidth(const std::string& s) {
    std::string out;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        AVUtf8Detail::decodeNext(p, end, cp, len);
        // The two ranges lie 0xFEE0 apart: U+FF21 less 0xFEE0 is 0x41, "A".
        if (cp >= 0xFF01 && cp <= 0xFF5E) out.push_back(static_cast<char>(cp - 0xFEE0));
        else if (cp == 0x3000) out.push_back(' ');
        else out.append(p, len);
        p += len;
    }
    return out;
}

// An argument of "end" in any ASCII case closes a block; any other argument opens it.
bool equalsEnd(const std::string& argument) { return lowerAscii(argument) == "end"; }

}  // namespace

bool CinFileReader::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. The size is checked before the buffer is allocated, so an
    // oversized file costs no memory.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileSize) return false;
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(&text[0], size)) return false;
    return loadText(text);
}

bool CinFileReader::loadText(const std::string& text) {
    // Both checks come before reset, so a refused text leaves the earlier data in place.
    if (text.size() > kMaxFileSize || !isUtf8Text(text)) return false;
    reset();
    // A byte-order mark that an editor wrote before the first line is no part of its name.
    const std::string bom = "\xEF\xBB\xBF";
    std::size_t at = text.compare(0, bom.size(), bom) == 0 ? bom.size() : 0;
    bool keynameOpen = false, chardefOpen = false, selkeySet = false;
    while (at <= text.size()) {
        // Either character ends a line, so a CR LF pair yields an extra empty line, which is
        // skipped below. After the last line at becomes size + 1, which ends the loop.
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        line = trim(line);
        if (line.empty()) continue;
        // Turns tabs into spaces so that one search finds the separator. Only these two separate:
        // a line whose sole gap is an ideographic space has no argument and is skipped.
        for (char& c : line)
            if (c == '\t') c = ' ';
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string name;
        // Dropping the percent sign makes "%ename" and "ename" the same name.
        for (char c : trim(line.substr(0, space)))
            if (c != '%') name.push_back(c);
        name = lower(name);
        const std::string argument = trim(line.substr(space + 1));
        // The order of the branches matters. The block names are tested ahead of their open blocks
        // so that "%keyname end" can close its own, and open blocks come ahead of the header
        // fields so that a code spelled "cname" stays a code.
        if (name == "keyname") {
            keynameOpen = !equalsEnd(argument);
        } else if (keynameOpen) {
            // A key given twice keeps its last text, whereas a repeated code below gathers all its
            // values in file order.
            m_data.keyname()[name] = lower(halfWidth(argument));
        } else if (name == "chardef") {
            chardefOpen = !equalsEnd(argument);
        } else if (chardefOpen) {
            m_data.chardef()[name].push_back(argument);
        } else if (name == "ename") {
            m_data.setEname(argument);
        } else if (name == "cname") {
            m_data.setCname(argument);
        } else if (name == "scname") {
            m_data.setScname(argument);
        } else if (name == "tcname") {
            m_data.setTcname(argument);
        } else if (name == "encoding") {
            m_data.setEncoding(argument);
        } else if (name == "selkey") {
            m_data.setSelkey(argument);
            selkeySet = true;
        } else if (name == "endkey") {
            m_data.setEndkey(argument);
        }
    }
    // The digits stand in only when the file has no selkey line.
    if (!selkeySet) m_data.setSelkey("0123456789");
    return true;
}

void CinFileReader::reset() { m_data = CinData(); }
