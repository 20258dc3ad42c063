// The punctuation keys of the installed tables and the full-width symbols each types.
#include "common/Punctuation.h"

#include "common/Big5Text.h"

#include <set>

namespace DataBuild {

const std::vector<PunctuationKey>& punctuationKeys() {
    // The first symbol is what the key types; the others are offered beside it. Symbols that Big5
    // lacks are left out of the engine's entries by the table build.
    static const std::vector<PunctuationKey> keys = {
        {'!', {"！"}},
        {'"', {"；", "﹔"}},
        {'#', {"＃", "﹟"}},
        {'$', {"＄", "﹩"}},
        {'&', {"＆", "﹠"}},
        {'\'', {"、", "﹑"}},
        {'(', {"（", "︵", "﹙"}},
        {')', {"）", "︶", "﹚"}},
        {'+', {"＋", "±"}},
        {',', {"，", "﹐"}},
        {'-', {"－", "—"}},
        {'.', {"。", "．", "﹒"}},
        {'/', {"／", "÷"}},
        {':', {"：", "︰", "﹕"}},
        {';', {"；", "﹔"}},
        {'<', {"，", "、", "﹐", "﹑"}},
        {'=', {"＝", "≠", "≒"}},
        {'>', {"。", "．", "‧", "﹒"}},
        {'?', {"？", "﹖"}},
        {'@', {"＠", "﹫"}},
        {'[', {"「", "﹁", "〔"}},
        {'\\', {"＼"}},
        {']', {"」", "﹂", "〕"}},
        {'^', {"︿"}},
        {'{', {"『", "﹃", "｛"}},
        {'|', {"｜", "︱"}},
        {'}', {"』", "﹄", "｝"}},
        {'~', {"～"}},
    };
    return keys;
}

std::vector<std::string> offeredSymbols(char key) {
    std::vector<std::string> out;
    for (const PunctuationKey& p : punctuationKeys()) {
        if (p.key != key) continue;
        std::set<std::uint16_t> seen;
        for (const std::string& s : p.symbols) {
            const std::uint16_t v = big5Value(s);
            if (v != 0 && seen.insert(v).second) out.push_back(s);
        }
    }
    return out;
}

}  // namespace DataBuild
