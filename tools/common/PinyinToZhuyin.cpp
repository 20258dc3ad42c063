// Hanyu Pinyin to Zhuyin by the published spelling rules (y/w spellings, ü after j q x, the empty rime of zhi … si).
#include "common/PinyinToZhuyin.h"

#include <cstdint>
#include <map>
#include <utf8.h>

namespace DataBuild {
namespace {

// Tone-marked letters: plain letter ("E" stands for ê, "v" for ü) and tone 1 to 4.
struct Marked {
    char letter;
    // 0 means the letter carries no tone of its own, as for a bare ü or ê.
    int tone;
};

// Keyed by precomposed code point and lower-case only: a tone-marked capital is not found here,
// and pinyinToZhuyin then gives up on the whole text.
const std::map<std::uint32_t, Marked>& markedLetters() {
    static const std::map<std::uint32_t, Marked> table = {
        {0x0101, {'a', 1}}, {0x00E1, {'a', 2}}, {0x01CE, {'a', 3}}, {0x00E0, {'a', 4}},
        {0x0113, {'e', 1}}, {0x00E9, {'e', 2}}, {0x011B, {'e', 3}}, {0x00E8, {'e', 4}},
        {0x012B, {'i', 1}}, {0x00ED, {'i', 2}}, {0x01D0, {'i', 3}}, {0x00EC, {'i', 4}},
        {0x014D, {'o', 1}}, {0x00F3, {'o', 2}}, {0x01D2, {'o', 3}}, {0x00F2, {'o', 4}},
        {0x016B, {'u', 1}}, {0x00FA, {'u', 2}}, {0x01D4, {'u', 3}}, {0x00F9, {'u', 4}},
        {0x01D6, {'v', 1}}, {0x01D8, {'v', 2}}, {0x01DA, {'v', 3}}, {0x01DC, {'v', 4}},
        {0x00FC, {'v', 0}}, {0x00EA, {'E', 0}}, {0x1EBF, {'E', 2}}, {0x1EC1, {'E', 4}},
        {0x1E3F, {'m', 2}}, {0x0144, {'n', 2}}, {0x0148, {'n', 3}}, {0x01F9, {'n', 4}},
    };
    return table;
}

// Tone of a combining mark that follows its letter, for pairs with no precomposed form in the
// table above, such as ê with U+030C; 0 for every other code point.
int combiningTone(std::uint32_t cp) {
    switch (cp) {
        case 0x0304: return 1;
        case 0x0301: return 2;
        case 0x030C: return 3;
        case 0x0300: return 4;
        default: return 0;
    }
}

const std::map<std::string, std::string>& initials() {
    static const std::map<std::string, std::string> table = {
        {"b", "ㄅ"}, {"p", "ㄆ"}, {"m", "ㄇ"}, {"f", "ㄈ"}, {"d", "ㄉ"}, {"t", "ㄊ"}, {"n", "ㄋ"},
        {"l", "ㄌ"}, {"g", "ㄍ"}, {"k", "ㄎ"}, {"h", "ㄏ"}, {"j", "ㄐ"}, {"q", "ㄑ"}, {"x", "ㄒ"},
        {"zh", "ㄓ"}, {"ch", "ㄔ"}, {"sh", "ㄕ"}, {"r", "ㄖ"}, {"z", "ㄗ"}, {"c", "ㄘ"}, {"s", "ㄙ"},
    };
    return table;
}

// Rimes in their full (unabbreviated) and written forms.
const std::map<std::string, std::string>& rimes() {
    // Both "iu" and "iou" are needed: "liu" is looked up in the short form, while letters() turns
    // "you" into "iou". "ui"/"uei" and "un"/"uen" pair up the same way for "wei" and "wen".
    static const std::map<std::string, std::string> table = {
        {"a", "ㄚ"}, {"o", "ㄛ"}, {"e", "ㄜ"}, {"E", "ㄝ"}, {"ai", "ㄞ"}, {"ei", "ㄟ"}, {"ao", "ㄠ"},
        {"ou", "ㄡ"}, {"an", "ㄢ"}, {"en", "ㄣ"}, {"ang", "ㄤ"}, {"eng", "ㄥ"}, {"er", "ㄦ"}, {"ong", "ㄨㄥ"},
        {"i", "ㄧ"}, {"ia", "ㄧㄚ"}, {"io", "ㄧㄛ"}, {"ie", "ㄧㄝ"}, {"iai", "ㄧㄞ"}, {"iao", "ㄧㄠ"},
        {"iu", "ㄧㄡ"}, {"iou", "ㄧㄡ"}, {"ian", "ㄧㄢ"}, {"in", "ㄧㄣ"}, {"iang", "ㄧㄤ"}, {"ing", "ㄧㄥ"},
        {"iong", "ㄩㄥ"}, {"u", "ㄨ"}, {"ua", "ㄨㄚ"}, {"uo", "ㄨㄛ"}, {"uai", "ㄨㄞ"}, {"ui", "ㄨㄟ"},
        {"uei", "ㄨㄟ"}, {"uan", "ㄨㄢ"}, {"un", "ㄨㄣ"}, {"uen", "ㄨㄣ"}, {"uang", "ㄨㄤ"}, {"ueng", "ㄨㄥ"},
        {"v", "ㄩ"}, {"ve", "ㄩㄝ"}, {"van", "ㄩㄢ"}, {"vn", "ㄩㄣ"},
    };
    return table;
}

// An unlisted rime gives an empty string, which letters() hands on as "no spelling".
std::string rime(const std::string& r) {
    auto it = rimes().find(r);
    return it == rimes().end() ? std::string() : it->second;
}

// The toneless Zhuyin of a plain-letter spelling; empty when there is none.
std::string letters(const std::string& s) {
    if (s.empty()) return "";
    // Whole syllables are tried before any splitting, because "m" and "n" would otherwise be taken
    // for initials without a rime and come out empty.
    static const std::map<std::string, std::string> alone = {
        {"m", "ㄇ"}, {"n", "ㄋ"}, {"hm", "ㄏㄇ"}, {"E", "ㄝ"}, {"er", "ㄦ"}, {"ng", ""}, {"hng", ""},
    };
    auto lone = alone.find(s);
    if (lone != alone.end()) return lone->second;
    if (s[0] == 'y') {
        std::string r = s.substr(1);
        // After y a u is ü, so "yuan" becomes "van" (ㄩㄢ). Otherwise y stands for i: "you" becomes
        // "iou", "yong" becomes "iong" (ㄩㄥ), and "yi" just loses its y.
        if (!r.empty() && r[0] == 'u')
            r[0] = 'v';
        else if (r.empty() || r[0] != 'i')
            r = "i" + r;
        return rime(r);
    }
    if (s[0] == 'w') {
        std::string r = s.substr(1);
        // "wei" becomes "uei" and "wo" becomes "uo"; "wu" already has its u and must not get a
        // second one.
        if (r.empty() || r[0] != 'u') r = "u" + r;
        return rime(r);
    }
    std::string initial;
    // Two letters are tried first, or "zhang" would split into z and the unknown rime "hang".
    if (s.size() >= 2 && initials().count(s.substr(0, 2))) initial = s.substr(0, 2);
    else if (initials().count(s.substr(0, 1))) initial = s.substr(0, 1);
    if (initial.empty()) return rime(s);
    std::string r = s.substr(initial.size());
    if (r.empty()) return "";
    // "juan" is looked up as "van" and gives ㄐㄩㄢ. "xiong" starts with i, so it stays and is found
    // as "iong".
    if ((initial == "j" || initial == "q" || initial == "x") && r[0] == 'u') r[0] = 'v';
    const bool sibilant = initial == "zh" || initial == "ch" || initial == "sh" || initial == "r" ||
                          initial == "z" || initial == "c" || initial == "s";
    // The i of "zhi" or "si" is not ㄧ: the initial stands alone. This must come before the rime
    // look-up, which would give ㄓㄧ.
    if (r == "i" && sibilant) return initials().at(initial);
    const std::string f = rime(r);
    return f.empty() ? std::string() : initials().at(initial) + f;
}

}  // namespace

std::string pinyinToZhuyin(const std::string& pinyin) {
    // utf8::next throws on malformed text, so validity is settled before the loop.
    if (!utf8::is_valid(pinyin.begin(), pinyin.end())) return "";
    std::string plain;
    int tone = 0;
    for (auto it = pinyin.begin(); it != pinyin.end();) {
        const std::uint32_t cp = utf8::next(it, pinyin.end());
        auto marked = markedLetters().find(cp);
        if (marked != markedLetters().end()) {
            plain.push_back(marked->second.letter);
            // An unmarked ü must not reset a tone already found. In "lüè" the ü adds "v" and the è
            // adds "e" with tone 4, giving "lve" and then ㄌㄩㄝˋ.
            if (marked->second.tone) tone = marked->second.tone;
        } else if (int t = combiningTone(cp)) {
            tone = t;
        } else if (cp >= 'a' && cp <= 'z') {
            plain.push_back(static_cast<char>(cp));
        } else if (cp >= 'A' && cp <= 'Z') {
            // A capital E becomes "e" here, so the "E" that stands for ê can only come from the
            // marked table.
            plain.push_back(static_cast<char>(cp - 'A' + 'a'));
        } else {
            return "";
        }
    }
    const std::string zhuyin = letters(plain);
    if (zhuyin.empty()) return "";
    // Indexed by tone: 0, when no mark was seen, is the neutral tone, and tone 1 adds nothing.
    // "ma" gives ㄇㄚ˙ and "mā" gives ㄇㄚ.
    static const char* const marks[5] = {"˙", "", "ˊ", "ˇ", "ˋ"};
    return zhuyin + marks[tone];
}

}  // namespace DataBuild
