// Conversion of keys whose symbol depends on their place in the syllable.
#include "tables/ZTPositionalKeyboardLayout.h"

#include <cstring>

// Converts a key string in one pass from left to right: each key is found in the fixed table, its
// place picks one of two rules, and the neighbouring keys pick the symbol within that rule. The
// symbols are then joined into the code.
const ZTPositionalKey* ZTPositionalKeyboardLayout::find(char key) const
{
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_keys[i].key == key) return &m_keys[i];
    }
    return nullptr;
}

bool ZTPositionalKeyboardLayout::symbolsOf(const std::string& keys, std::vector<std::string>& out) const
{
    out.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ZTPositionalKey* entry = find(keys[i]);
        if (!entry) {
            out.clear();
            return false;
        }
        const bool hasNext = i + 1 < keys.size();
        const char next = hasNext ? keys[i + 1] : '\0';
        // strchr would find the terminator for a NUL key.
        const bool ends = !hasNext || (next != '\0' && std::strchr(m_tones, next) != nullptr);
        // At the last key next is NUL, so neither letter matches.
        const bool beforeEU = next == 'e' || next == 'u';
        const bool afterEU = i > 0 && (keys[i - 1] == 'e' || keys[i - 1] == 'u');
        const ZTKeyRule& rule = i == 0 ? entry->first : entry->later;
        const char* symbol = rule.otherwise;
        // A condition that holds but has no symbol falls through to the next one, so a key can
        // lack any of them.
        if (rule.ifEnds && ends) symbol = rule.ifEnds;
        else if (rule.ifBeforeEU && beforeEU) symbol = rule.ifBeforeEU;
        else if (rule.ifAfterEU && afterEU) symbol = rule.ifAfterEU;
        // A null symbol still adds an empty string, so out keeps one entry for each key.
        out.push_back(symbol ? symbol : "");
    }
    return true;
}

std::string ZTPositionalKeyboardLayout::convertKeystrokesToCode(const std::string& keys)
{
    std::vector<std::string> symbols;
    if (!symbolsOf(keys, symbols)) return std::string();
    std::string code;
    for (const std::string& s : symbols) code += s;
    return code;
}

bool ZTPositionalKeyboardLayout::endsInToneKey(const std::string& keys, const char* tones)
{
    // strchr would find the terminator for a NUL key.
    return keys.size() >= 2 && keys.size() <= 4 && keys.back() != '\0' && std::strchr(tones, keys.back());
}
