// zhuyin-read: prints each UTF-8 line's Zhuyin reading (or Braille with --braille) through
// OVOFMappingCode over the installed tables. With --score SET.tsv (TEXT, a tab, the syllables of
// its Han characters) it reads every TEXT character by character, as the annotating filters
// pair them, and counts the Han characters that get an item and those whose own item is the
// annotated syllable, with the load time and the time per line.
#include "filters/OVOFMappingCode.h"
#include "util/AVUtf8.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 1;
        AVUtf8Detail::decodeNext(p, end, cp, len);
        out.push_back(cp);
        p += len ? len : 1;
    }
    return out;
}

bool isHan(std::uint32_t cp) { return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || cp >= 0x20000; }

int score(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "zhuyin-read: cannot read " << path << "\n";
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto loadStart = Clock::now();
    OVOFMappingCode::getInstance()->ConvertToBpmfCode("一", true);
    const double load = std::chrono::duration<double>(Clock::now() - loadStart).count();
    std::size_t lines = 0, han = 0, read = 0, right = 0;
    double total = 0;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string text = line.substr(0, tab);
        std::istringstream expected(line.substr(tab + 1));
        std::vector<std::string> want;
        for (std::string s; expected >> s;) want.push_back(s);
        const auto start = Clock::now();
        const std::vector<CharacterReading> got = OVOFMappingCode::getInstance()->ConvertToBpmfByCharacter(text.c_str(), true);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++lines;
        const std::vector<std::uint32_t> chars = codePoints(text);
        std::size_t k = 0;  // the Han character's place among the annotated syllables
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (!isHan(chars[i])) continue;
            ++han;
            const std::string items = i < got.size() ? got[i].items : std::string();
            if (items.find_first_not_of(' ') != std::string::npos) ++read;
            if (k < want.size() && items == want[k] + " ") ++right;
            ++k;
        }
    }
    auto share = [&](std::size_t n) { return han ? 100.0 * static_cast<double>(n) / static_cast<double>(han) : 0.0; };
    std::printf("lines %zu, Han characters %zu, with an item %zu (%.2f %%), annotated reading %zu (%.2f %%)\n", lines, han,
                read, share(read), right, share(right));
    std::printf("load %.3f s, %.3f ms per line\n", load, lines ? 1000.0 * total / static_cast<double>(lines) : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool braille = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--braille") == 0) braille = true;
        else if (std::strcmp(argv[i], "--score") == 0 && i + 1 < argc) return score(argv[++i]);
        else {
            std::cerr << "usage: zhuyin-read [--braille] < lines\n       zhuyin-read --score SET.tsv\n";
            return 2;
        }
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        OVOFMappingCode* m = OVOFMappingCode::getInstance();
        std::cout << (braille ? m->ConvertToBrailleCode(line.c_str(), true) : m->ConvertToBpmfCode(line.c_str(), true))
                  << "\n";
    }
    return 0;
}
