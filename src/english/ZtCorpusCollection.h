// A collection of packed word records with their string arena, the form a group takes while it is built.
#pragma once

#include <cstdint>
#include <vector>

#include "english/ZtCorpusCache.h"

/// Word entries, their texts and syllable records, strings in one arena; count is the number of entries.
struct ZtCorpusCollection {
    std::vector<ZtCorpusCache::Entry> entries;
    std::vector<ZtCorpusCache::Text> texts;
    std::vector<ZtCorpusCache::Syllable> syllables;
    std::vector<char> arena;
    std::uint64_t count = 0;

    /// Frees the three arrays, empties the arena and sets the count to 0.
    void clean() {
        std::vector<ZtCorpusCache::Entry>().swap(entries);
        std::vector<ZtCorpusCache::Text>().swap(texts);
        std::vector<ZtCorpusCache::Syllable>().swap(syllables);
        arena.clear();
        count = 0;
    }
};
