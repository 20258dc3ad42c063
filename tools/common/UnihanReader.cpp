// Reader of the Unihan radical-stroke fields and of CJKRadicals.txt.
#include "common/UnihanReader.h"

#include "common/FileText.h"
#include "common/SourceLines.h"

#include <utf8.h>

#include <vector>

namespace DataBuild {
namespace {

// Reads two Unicode text files into one UnihanData: character shapes by code point, and radical
// characters by radical number. The small parsers refuse whatever does not fit in full, and the
// first damaged line ends the reading with an error naming it. Radical numbers stay text in both
// maps, apostrophes included, so a shape's radical can be looked up as it stands. read clears the
// data and then fills it from both files in turn.
std::vector<std::string> splitOn(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = s.find(sep, start);
        // Empty parts are kept: "a;;b" gives three parts and an empty string gives one, so callers
        // may use the first and last part without a check.
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string trim(const std::string& s) {
    // The carriage return is in the set so that lines with Windows endings compare cleanly.
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool parseHex(const std::string& s, std::uint32_t& cp) {
    // Six digits at most keep the sum far from overflow. "4E00" runs through 4, 78 and 1248 to
    // 19968.
    if (s.empty() || s.size() > 6) return false;
    cp = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        cp = cp * 16 + static_cast<std::uint32_t>(d);
    }
    // Surrogates and values past the Unicode range are refused here, because utf8::append throws
    // on them.
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

bool parseInt(const std::string& s, int& v) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && s[i] == '-') {
        neg = true;
        ++i;
    }
    // A lone minus sign fails, and three digits at most limit the result to -999 to 999. The sign
    // is accepted since residual stroke counts can be negative.
    if (i == s.size() || s.size() - i > 3) return false;
    v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (neg) v = -v;
    return true;
}

// A radical number: 1 to 3 digits, then apostrophes for the simplified forms.
bool validRadical(const std::string& r) {
    std::size_t digits = 0;
    while (digits < r.size() && r[digits] >= '0' && r[digits] <= '9') ++digits;
    // Refusing a leading zero gives each number one spelling, which matters because the text
    // serves as a map key.
    if (digits == 0 || digits > 3 || r[0] == '0') return false;
    for (std::size_t i = digits; i < r.size(); ++i)
        if (r[i] != '\'') return false;
    return r.size() - digits <= 3;
}

std::string utf8Of(std::uint32_t cp) {
    std::string out;
    utf8::append(static_cast<char32_t>(cp), std::back_inserter(out));
    return out;
}

}  // namespace

DataResult UnihanReader::parseUnihan(const std::string& text, const std::string& name, UnihanData& data) {
    DataResult r = forEachLine(text, [&](const std::string& line, std::size_t lineNo) {
        if (line[0] == '#') return DataResult::success();
        auto bad = [&](const std::string& why) { return damagedLine(name, lineNo, why); };
        std::vector<std::string> f = splitOn(line, '\t');
        // The field count is tested before the field name, so a malformed line of a field that is
        // not used also stops the reading.
        if (f.size() != 3) return bad("expected three tab-separated fields");
        if (f[1] != "kRSUnicode" && f[1] != "kTotalStrokes") return DataResult::success();
        std::uint32_t cp = 0;
        if (f[0].size() < 3 || f[0].compare(0, 2, "U+") != 0 || !parseHex(f[0].substr(2), cp)) return bad("bad code point");
        std::vector<std::string> values = splitOn(f[2], ' ');
        if (f[1] == "kRSUnicode") {
            // The first value is the one Unicode files the character under.
            std::size_t dot = values[0].find('.');
            int residual = 0;
            // Both sides of the dot must parse: "120'.5" gives the radical "120'" and 5 residual
            // strokes.
            if (dot == std::string::npos || !validRadical(values[0].substr(0, dot)) ||
                !parseInt(values[0].substr(dot + 1), residual))
                return bad("bad kRSUnicode value \"" + f[2] + "\"");
            // The two fields of a character come on separate lines in either order, so each fills
            // its own part of a shared entry.
            UnihanShape& s = data.shapes[cp];
            s.radical = values[0].substr(0, dot);
            s.residualStrokes = residual;
        } else {
            // With two values the second is the one for Taiwan.
            int total = 0;
            // The last value serves both cases: "13 14" gives 14, and a lone "13" gives 13.
            if (!parseInt(values.back(), total) || total <= 0) return bad("bad kTotalStrokes value \"" + f[2] + "\"");
            data.shapes[cp].totalStrokes = total;
        }
        return DataResult::success();
    });
    if (!r.ok()) return r;
    // A character with strokes but no radical has nothing for the radical table.
    for (auto it = data.shapes.begin(); it != data.shapes.end();) {
        // This has to wait for the end of the text, as the radical line may follow the stroke
        // line. Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        if (it->second.radical.empty()) it = data.shapes.erase(it);
        else ++it;
    }
    return DataResult::success();
}

DataResult UnihanReader::parseRadicals(const std::string& text, const std::string& name, UnihanData& data) {
    return forEachLine(text, [&](const std::string& whole, std::size_t lineNo) {
        std::string line = whole;
        std::size_t hash = line.find('#');
        // A comment may also follow data on the same line, so the line is cut at the mark before
        // it is trimmed and tested for emptiness.
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) return DataResult::success();
        auto bad = [&](const std::string& why) { return damagedLine(name, lineNo, why); };
        std::vector<std::string> f = splitOn(line, ';');
        if (f.size() != 3) return bad("expected three ';'-separated fields");
        std::string number = trim(f[0]);
        std::uint32_t ideograph = 0;
        if (!validRadical(number)) return bad("bad radical number \"" + number + "\"");
        // The middle field is not read; the ideograph in the third one stands for the radical.
        if (!parseHex(trim(f[2]), ideograph)) return bad("bad ideograph code point");
        // emplace leaves an existing entry alone and reports it, so a repeated number becomes an
        // error and does not silently replace the first.
        if (!data.radicals.emplace(number, utf8Of(ideograph)).second) return bad("radical " + number + " listed twice");
        return DataResult::success();
    });
}

DataResult UnihanReader::read(const std::string& unihanPath, const std::string& radicalsPath, UnihanData& data) {
    // Cleared first because both parsers add to what they are given; after a failure the data may
    // be partly filled.
    data = UnihanData();
    std::string text;
    DataResult r = readTextFile(unihanPath, text);
    if (!r.ok()) return r;
    r = parseUnihan(text, unihanPath, data);
    if (!r.ok()) return r;
    r = readTextFile(radicalsPath, text);
    if (!r.ok()) return r;
    return parseRadicals(text, radicalsPath, data);
}

}  // namespace DataBuild
