// The n-gram trie: creation, matching with each counted prefix once, and release.
#include "english/WordSearchTree.h"

#include <cstring>

namespace {

// Bytes above 127 have no node of their own.
bool inRange(char c) { return static_cast<unsigned char>(c) < WordSearchTree::kFanOut; }

// The cast prevents a negative index where char is signed. Callers check inRange first, since a
// level has only 128 nodes.
unsigned index(char c) { return static_cast<unsigned char>(c); }

}  // namespace

// Also builds the scratch string, so match must call it for each character it follows, in order.
bool StringList::isExist(char c, bool restart) {
    if (restart) m_scratch.clear();
    m_scratch += c;
    for (const std::string& s : m_strings)
        if (s.compare(0, m_scratch.size(), m_scratch) == 0) return true;
    return false;
}

bool StringList::record() {
    if (m_strings.size() >= kMaxStrings || m_poolUsed + m_scratch.size() + 1 > kPoolBytes) return false;
    m_strings.push_back(m_scratch);
    m_poolUsed += m_scratch.size() + 1;
    return true;
}

void StringList::clear() {
    m_strings.clear();
    m_poolUsed = 0;
    m_scratch.clear();
}

WordSearchTree::WordSearchTree() : m_root(new Node[kFanOut]) {}

WordSearchTree::~WordSearchTree() { release(); }

// Counts add up over calls. "aba" gives a 2, b 1, ab 1, ba 1 and aba 1.
void WordSearchTree::create(const char* word) {
    if (!word) return;
    for (const char* start = word; *start; ++start) {
        Node* level = m_root.get();
        for (const char* p = start; *p && inRange(*p); ++p) {
            Node& node = level[index(*p)];
            ++node.count;
            // Stopping here avoids allocating a level of 128 nodes below a chain's last character.
            if (!p[1] || !inRange(p[1])) break;
            if (!node.children) node.children.reset(new Node[kFanOut]);
            level = node.children.get();
        }
    }
}

// After create("aba"), match("aba", 1) adds a 2 and ab 1, records "ab", then adds b 1 and ba 1.
// The final a is a prefix of "ab" and is skipped, so the sum is 5.
std::uint64_t WordSearchTree::match(const char* s, std::size_t n) {
    m_counted.clear();
    if (!s) return 0;
    const std::size_t length = std::strlen(s);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (!inRange(s[i])) continue;
        const Node* node = &m_root[index(s[i])];
        if (node->count == 0) continue;
        if (!m_counted.isExist(s[i], true)) sum += node->count;
        std::size_t j = i + 1;
        for (std::size_t steps = 0; steps < n && j < length && node->children && inRange(s[j]); ++steps, ++j) {
            const Node* next = &node->children[index(s[j])];
            if (next->count == 0) break;
            node = next;
            if (!m_counted.isExist(s[j], false)) sum += node->count;
        }
        // Only chains cut short are remembered as counted.
        if (j < length) m_counted.record();
    }
    return sum;
}

std::uint32_t WordSearchTree::count(const std::string& chain) const {
    const Node* level = m_root.get();
    const Node* node = nullptr;
    for (char c : chain) {
        // A chain running deeper than the tree finds no level and counts 0.
        if (!level || !inRange(c)) return 0;
        node = &level[index(c)];
        level = node->children.get();
    }
    return node ? node->count : 0;
}

// Recursion goes as deep as the longest chain stored.
void WordSearchTree::releaseChildren(Node& node) {
    if (!node.children) return;
    for (int i = 0; i < kFanOut; ++i) releaseChildren(node.children[i]);
    node.children.reset();
}

// The root array itself stays, so create can fill the tree again.
void WordSearchTree::release() {
    for (int i = 0; i < kFanOut; ++i) {
        releaseChildren(m_root[i]);
        m_root[i].count = 0;
    }
}
