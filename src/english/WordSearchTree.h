// A character trie of n-gram counts, and the list of n-grams one match has already counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The n-grams counted during one WordSearchTree::match: at most kMaxStrings strings in a pool of kPoolBytes
/// (each string with its terminator); once full it records no more.
class StringList {
public:
    static constexpr std::size_t kMaxStrings = 128;
    static constexpr std::size_t kPoolBytes = 8192;

    /// Starts the scratch string anew with c (restart) or appends c to it; true when the scratch string is a
    /// prefix of a recorded string.
    bool isExist(char c, bool restart);
    /// Records the scratch string; false, recording nothing, when the list or its pool is full.
    bool record();
    /// Forgets the recorded strings and the scratch string.
    void clear();
    /// Number of recorded strings.
    std::size_t size() const { return m_strings.size(); }

private:
    std::vector<std::string> m_strings;
    std::size_t m_poolUsed = 0;
    std::string m_scratch;
};

/// Counts of 7-bit character chains. A byte above 127 ends a chain, as a character without a count does.
class WordSearchTree {
public:
    static constexpr int kFanOut = 128;

    WordSearchTree();
    ~WordSearchTree();
    WordSearchTree(const WordSearchTree&) = delete;
    WordSearchTree& operator=(const WordSearchTree&) = delete;

    /// Counts every chain that starts at a position of the NUL-terminated word and runs on towards its end.
    void create(const char* word);
    /// The sum of the counts of the prefixes of s's chains (each start position, then up to n further
    /// characters), each distinct prefix once where the list of counted chains has room; 0 for an empty or
    /// null s.
    std::uint64_t match(const char* s, std::size_t n);
    /// The count of one chain (0 when it was never created); for inspection.
    std::uint32_t count(const std::string& chain) const;
    /// Frees every child array; the root's counts become 0.
    void release();

private:
    struct Node {
        std::uint32_t count = 0;
        std::unique_ptr<Node[]> children;
    };

    static void releaseChildren(Node& node);

    std::unique_ptr<Node[]> m_root;
    StringList m_counted;
};
