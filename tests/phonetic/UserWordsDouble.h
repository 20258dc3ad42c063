// A database whose user-word and learned-word stores are plain lists, standing in for the real stores in tests.
#pragma once

#include <cstdint>
#include <vector>

#include "phonetic/WindowsBase.h"

namespace PhoneticTest {

/// One stored word: syllable indices, Big5 characters, kind (0 user word, 1 suppressed) or, for a
/// learned word, its score.
struct StoredWord {
    std::vector<std::int16_t> syllables;
    std::vector<std::uint16_t> chars;
    int kindOrScore = 0;
};

class UserWordsDouble : public WindowsBase {
public:
    std::vector<StoredWord> custom;
    std::vector<StoredWord> learned;

    // The custom blocks outlive the database: the next load sets them up at their first sizes, as in
    // a fresh process, whatever this test did to them.
    ~UserWordsDouble() override {
        if (m_custHeader) m_custHeader->initialized = 0;
    }

    short existCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind) override {
        for (const StoredWord& w : custom)
            if (w.kindOrScore == kind && same(w, syllables, word, n)) return 1;
        return 0;
    }
    short getCustVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short n) override {
        return collect(custom, out, room, readings, n, [](const StoredWord& w) { return w.kindOrScore == 0; }, 1);
    }
    short getHeurVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short n) override {
        return collect(learned, out, room, readings, n, [](const StoredWord& w) { return w.kindOrScore > 0; }, 3);
    }
    bool existHeurVoc(const std::int16_t* codes, const std::uint16_t* big5, short n) override {
        for (const StoredWord& w : learned)
            if (w.kindOrScore > 0 && same(w, codes, big5, n)) return true;
        return false;
    }

private:
    static bool same(const StoredWord& w, const std::int16_t* syllables, const std::uint16_t* word, short n) {
        if (static_cast<short>(w.syllables.size()) != n) return false;
        for (short k = 0; k < n; ++k)
            if (w.syllables[k] != syllables[k] || w.chars[k] != word[k]) return false;
        return true;
    }
    template <typename Accept>
    static short collect(const std::vector<StoredWord>& words, vocaIndexInfo* out, short room, const pcodeArray* readings,
                         short n, Accept accept, int source) {
        short found = 0;
        for (const StoredWord& w : words) {
            if (found >= room || !accept(w) || static_cast<short>(w.syllables.size()) != n) continue;
            vocaIndexInfo r{};
            bool match = true;
            for (short k = 0; k < n && match; ++k) {
                match = false;
                for (short a = 0; a < readings[k].count; ++a) {
                    if (readings[k].codes[a] == w.syllables[k]) {
                        r.chars[k] = taggedVocWord{w.chars[k], static_cast<std::uint8_t>(a)};
                        match = true;
                    }
                }
            }
            if (!match) continue;
            r.wordByte = static_cast<std::uint8_t>(n | (source << 3));
            r.tagSource = -1;
            out[found++] = r;
        }
        return found;
    }
};

}  // namespace PhoneticTest
