// The layouts whose keys stand for one symbol or two, chosen by position in the syllable and by the next key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tables/ZTKeyboardLayout.h"

/// What one key gives at one place of the syllable: the first rule that applies, in the order
/// ifEnds, ifBeforeEU, ifAfterEU, otherwise (null fields do not apply).
struct ZTKeyRule {
    const char* ifEnds = nullptr;      ///< No next key, or the next key is a tone key.
    const char* ifBeforeEU = nullptr;  ///< The next key is e or u.
    const char* ifAfterEU = nullptr;   ///< The key before is e or u.
    const char* otherwise = nullptr;
};

/// Rules of one condition, for the layouts' key tables.
namespace ZTKeyRules {
constexpr ZTKeyRule always(const char* symbol) { return ZTKeyRule{nullptr, nullptr, nullptr, symbol}; }
constexpr ZTKeyRule endsOr(const char* ifEnds, const char* otherwise)
{
    return ZTKeyRule{ifEnds, nullptr, nullptr, otherwise};
}
constexpr ZTKeyRule beforeEUOr(const char* ifBeforeEU, const char* otherwise)
{
    return ZTKeyRule{nullptr, ifBeforeEU, nullptr, otherwise};
}
constexpr ZTKeyRule afterEUOr(const char* ifAfterEU, const char* otherwise)
{
    return ZTKeyRule{nullptr, nullptr, ifAfterEU, otherwise};
}
}  // namespace ZTKeyRules

/// One key of a positional layout: its rule as the first key of the string and at any later place.
struct ZTPositionalKey {
    char key;
    ZTKeyRule first;
    ZTKeyRule later;
};

/// Converts keys through a fixed table of positional keys; a key outside the table makes the
/// whole code empty. Symbols come out in key order, not reordered.
class ZTPositionalKeyboardLayout : public ZTKeyboardLayout {
public:
    std::string convertKeystrokesToCode(const std::string& keys) override;

protected:
    /// The table (count entries) and the tone keys that end a syllable before them; both static.
    ZTPositionalKeyboardLayout(const ZTPositionalKey* keys, std::size_t count, const char* tones)
        : m_keys(keys), m_count(count), m_tones(tones)
    {
    }
    ~ZTPositionalKeyboardLayout() = default;

    /// The symbol of each key in order (UTF-8); false, with out emptied, at a key outside the table.
    bool symbolsOf(const std::string& keys, std::vector<std::string>& out) const;
    /// True for 2 to 4 keys whose last key is one of tones: a whole syllable with its tone.
    static bool endsInToneKey(const std::string& keys, const char* tones);

private:
    const ZTPositionalKey* find(char key) const;

    const ZTPositionalKey* m_keys;
    std::size_t m_count;
    const char* m_tones;
};
