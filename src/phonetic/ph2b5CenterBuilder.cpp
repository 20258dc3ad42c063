// Building "p2b.tab" from Big5 source texts.
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/ph2b5Center.h"

namespace {

// Turns Big5 source text into a same-phonetic model and has it written to disk. Each line is split
// into tokens: the first becomes a code, the rest are read as two-byte characters and appended to
// the entry of that code. A second, optional text then marks principal readings, so it can only
// refer to entries the first pass has made. Bad lines and reached limits are added to the report
// without failing the build; unreadable input or a failed write returns false.
constexpr std::size_t kMaxCharacters = 20501;

// Binary mode keeps each byte as stored, which two-byte characters need. An empty file still
// counts as read and gives an empty text.
bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The tokens of one line; a token that starts with "(" ends the line.
std::vector<std::string> tokensOf(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Nothing but blanks was left, so the line ends without an empty token.
        if (i == start) break;
        // Only the first byte of a token is tested, so "a(b" stays one token. Blanks and "(" lie
        // below the range of Big5 second bytes, so splitting here cannot cut a character in two.
        if (line[start] == '(') break;
        tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the size, so an empty text gives one empty line and a final line
    // feed adds another. The caller skips both, as they have no tokens.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Code of a syllable token ("#" and one character for a symbol), 0 when it is none.
std::uint16_t codeOf(const std::string& token) {
    if (token.size() == 2 && token[0] == '#')
        return static_cast<std::uint16_t>(kPcodeSymbolBase | static_cast<unsigned char>(token[1]));
    const char* rest = nullptr;
    std::uint16_t code = str2pcode14(token.c_str(), &rest);
    // The whole token must be used up: a valid syllable with extra bytes behind it gives 0.
    return rest == token.c_str() + token.size() ? code : 0;
}

std::string where(const std::string& path, std::size_t line) { return path + ":" + std::to_string(line) + ": "; }

}  // namespace

bool ph2b5Center::createTable(const std::string& sourcePath, const std::string& principalPath,
                              const std::string& outPath, std::uint32_t stamp, std::string& report) {
    std::string source;
    if (!readText(sourcePath, source)) {
        report += "cannot read " + sourcePath + "\n";
        return false;
    }
    SamePhoneticModel model;
    model.stamp = stamp;
    std::map<std::uint16_t, std::size_t> entryOf;
    std::size_t characters = 0;
    bool full = false;
    std::vector<std::string> lines = linesOf(source);
    for (std::size_t n = 0; n < lines.size() && !full; ++n) {
        std::vector<std::string> tokens = tokensOf(lines[n]);
        if (tokens.empty()) continue;
        std::uint16_t code = codeOf(tokens[0]);
        if (code == 0) {
            report += where(sourcePath, n + 1) + "not a syllable\n";
            continue;
        }
        // A syllable may appear on several lines; later ones add to the entry it already has. That
        // is also why the entry limit is tested only for a new code.
        auto found = entryOf.find(code);
        if (found == entryOf.end()) {
            if (model.entries.size() >= static_cast<std::size_t>(kMaxEntries)) {
                report += where(sourcePath, n + 1) + "stopped at 1501 entries\n";
                // Leaves only the reading loop. The entries collected so far still get their
                // principal readings and are written.
                break;
            }
            // The map keeps the index the entry is about to get, so this must run before the
            // push_back.
            found = entryOf.emplace(code, model.entries.size()).first;
            model.entries.push_back(SamePhoneticEntry{code, {}});
        }
        SamePhoneticEntry& entry = model.entries[found->second];
        for (std::size_t t = 1; t < tokens.size() && !full; ++t) {
            const std::string& token = tokens[t];
            for (std::size_t i = 0; i < token.size();) {
                std::uint16_t value = static_cast<unsigned char>(token[i]);
                // The first byte goes into the low half: the bytes A4 40 become 0x40A4.
                if (i + 1 < token.size()) value = static_cast<std::uint16_t>(value | (static_cast<unsigned char>(token[i + 1]) << 8));
                if (i + 1 >= token.size() || !isBig5(value)) {
                    report += where(sourcePath, n + 1) + "illegal Big5 character\n";
                    // Moves on by one byte, not two, so reading can fall back into step after a
                    // stray byte.
                    ++i;
                    continue;
                }
                // The limit counts the characters of all entries together, and setting full ends
                // all three loops.
                if (characters >= kMaxCharacters) {
                    report += where(sourcePath, n + 1) + "stopped at 20501 characters\n";
                    full = true;
                    break;
                }
                entry.chars.push_back(SamePhoneticChar{value, false});
                ++characters;
                i += 2;
            }
        }
    }

    if (!principalPath.empty()) {
        std::string principal;
        if (!readText(principalPath, principal)) {
            report += "cannot read " + principalPath + "\n";
            return false;
        }
        std::vector<std::string> plines = linesOf(principal);
        for (std::size_t n = 0; n < plines.size(); ++n) {
            std::vector<std::string> tokens = tokensOf(plines[n]);
            if (tokens.empty()) continue;
            std::uint16_t value = 0;
            if (tokens.size() >= 2 && tokens[0].size() == 2)
                value = static_cast<std::uint16_t>(static_cast<unsigned char>(tokens[0][0]) |
                                                   (static_cast<unsigned char>(tokens[0][1]) << 8));
            // A missing or bad syllable gives 0, which is never a key of entryOf, so the line ends
            // up in the report below.
            std::uint16_t code = tokens.size() >= 2 ? codeOf(tokens[1]) : 0;
            auto found = entryOf.find(code);
            bool marked = false;
            if (isBig5(value) && found != entryOf.end()) {
                // No break after a match: a character listed twice under the syllable is marked
                // both times.
                for (SamePhoneticChar& c : model.entries[found->second].chars) {
                    if (c.big5 == value) {
                        c.principal = true;
                        marked = true;
                    }
                }
            }
            if (!marked) report += where(principalPath, n + 1) + "no such character under that syllable\n";
        }
    }

    std::string error;
    if (!writeSamePhoneticTable(model, outPath, error)) {
        report += error + "\n";
        return false;
    }
    return true;
}
