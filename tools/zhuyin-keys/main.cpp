// zhuyin-keys: each line of space-separated toned Zhuyin syllables becomes a key script for the
// standard layout that types it and ends the clause with Return (the first tone typed as Space).
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "common/KeyboardLayouts.h"

namespace {

const char kUsage[] =
    "usage: zhuyin-keys < readings\n"
    "  Each input line is toned Zhuyin syllables separated by blanks (ㄓㄨㄥ ㄨㄣˊ); each output line the\n"
    "  standard-layout key script that types them, e.g. '\"5j/ jp6\" Return'.\n";

bool endsWithToneMark(const std::string& syllable)
{
    static const char* const kMarks[] = {"ˊ", "ˇ", "ˋ", "˙"};
    for (const char* mark : kMarks) {
        const std::size_t n = std::strlen(mark);
        // The size test must come first: size() - n is unsigned and would wrap for a syllable
        // shorter than the mark.
        if (syllable.size() >= n && syllable.compare(syllable.size() - n, n, mark) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "--help") == 0;
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const DataBuild::SyllableKeys keys(DataBuild::KeyboardKind::Standard, {});
    std::string line;
    long number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        std::istringstream in(line);
        std::string syllable, typed;
        while (in >> syllable) {
            const std::string k = keys.keysOf(syllable);
            // One syllable without keys ends the whole run. Lines already finished stay printed,
            // and this one prints nothing to stdout.
            if (k.empty()) {
                std::fprintf(stderr, "zhuyin-keys: line %ld: the standard layout cannot type %s\n", number,
                             syllable.c_str());
                return 1;
            }
            typed += k;
            // ㄓㄨㄥ has no mark, so its 5j/ gets a Space; ㄨㄣˊ ends in one, so jp6 follows as it is,
            // giving "5j/ jp6".
            if (!endsWithToneMark(syllable)) typed += ' ';
        }
        std::string quoted;
        for (char c : typed) {
            // The keys are printed between double quotes, so a quote or backslash among them needs
            // a backslash before it.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        // A blank line gives a bare Return, which keeps one output line per input line. The joined
        // temporary string lives until printf returns, so its c_str() stays valid.
        std::printf("%s\n", typed.empty() ? "Return" : ("\"" + quoted + "\" Return").c_str());
    }
    return 0;
}
