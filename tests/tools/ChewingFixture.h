// Writes small libchewing dictionaries (index_tree.dat and dictionary.dat bytes) for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuildTest {

/// One phrase to write: its text, its Zhuyin syllables and its frequency.
struct FixturePhrase {
    std::string text;
    std::vector<std::string> syllables;
    std::uint32_t frequency = 0;
};

/// The two files' bytes.
struct ChewingFiles {
    std::string index;
    std::string dictionary;
};

/// Lays the phrases out as libchewing does: a trie in breadth-first order, each node's children
/// contiguous (its phrases first, in the given order, then its child nodes by syllable code).
ChewingFiles writeChewing(const std::vector<FixturePhrase>& phrases);

/// Appends one 8-byte record.
void appendRecord(std::string& index, std::uint16_t key, std::uint32_t a, std::uint32_t b);

}  // namespace DataBuildTest
