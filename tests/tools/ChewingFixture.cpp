// Writes small libchewing dictionaries for the tests.
#include "tools/ChewingFixture.h"

#include "common/ChewingReader.h"
#include "common/Syllable.h"

#include <deque>
#include <map>
#include <stdexcept>

namespace DataBuildTest {

// Turns a list of phrases into the two byte strings that ChewingReader parses. writeChewing grows
// a trie keyed by syllable code, writes the texts NUL-terminated while noting their offsets, and
// lays the trie out breadth first as records. appendRecord then packs each record into 8
// little-endian bytes, 2 for the key and 3 each for a and b, so both numbers must stay below 2^24.
void appendRecord(std::string& index, std::uint16_t key, std::uint32_t a, std::uint32_t b) {
    // For example, the frequency 65753 is 0x0100D9 and is stored as D9 00 01.
    const unsigned char bytes[8] = {
        static_cast<unsigned char>(key & 0xFF), static_cast<unsigned char>(key >> 8),
        static_cast<unsigned char>(a & 0xFF),   static_cast<unsigned char>((a >> 8) & 0xFF),
        static_cast<unsigned char>(a >> 16),    static_cast<unsigned char>(b & 0xFF),
        static_cast<unsigned char>((b >> 8) & 0xFF), static_cast<unsigned char>(b >> 16)};
    index.append(reinterpret_cast<const char*>(bytes), 8);
}

// Throws std::runtime_error for a syllable that neither parses nor is a lone tone mark. A phrase
// without syllables hangs directly on the root, and an empty list gives a single root record with
// a and b both 1.
ChewingFiles writeChewing(const std::vector<FixturePhrase>& phrases) {
    struct Node {
        std::uint16_t key = 0;
        std::vector<std::size_t> leaves;
        std::map<std::uint16_t, std::size_t> children;
    };
    std::vector<Node> nodes(1);
    for (std::size_t p = 0; p < phrases.size(); ++p) {
        std::size_t at = 0;
        for (const std::string& s : phrases[p].syllables) {
            DataBuild::SyllableParts parts;
            if (!DataBuild::parseSyllable(s, parts) && s != "ˊ" && s != "ˇ" && s != "ˋ" && s != "˙")
                throw std::runtime_error("fixture syllable " + s);
            if (!parts.hasLetter()) parts = DataBuild::SyllableParts{0, 0, 0, s == "ˊ" ? 1 : s == "ˇ" ? 2 : s == "ˋ" ? 3 : 4};
            const std::uint16_t key = DataBuild::ChewingReader::encodeSyllable(parts);
            auto it = nodes[at].children.find(key);
            if (it == nodes[at].children.end()) {
                nodes.emplace_back();
                nodes.back().key = key;
                // emplace_back may have moved the nodes, so the parent is reached again by index
                // and the old iterator is replaced.
                it = nodes[at].children.emplace(key, nodes.size() - 1).first;
            }
            at = it->second;
        }
        nodes[at].leaves.push_back(p);
    }
    ChewingFiles files;
    std::vector<std::uint32_t> offsets;
    for (const FixturePhrase& p : phrases) {
        offsets.push_back(static_cast<std::uint32_t>(files.dictionary.size()));
        files.dictionary += p.text;
        files.dictionary.push_back('\0');
    }
    // Record layout: index -> (key, a, b); filled breadth first.
    struct Rec {
        std::uint16_t key;
        std::uint32_t a, b;
    };
    std::vector<Rec> recs(1, Rec{0, 0, 0});
    std::deque<std::pair<std::size_t, std::size_t>> queue;  // (node, its record)
    queue.emplace_back(0, 0);
    while (!queue.empty()) {
        auto [node, rec] = queue.front();
        queue.pop_front();
        // Taken before anything is pushed, so it is the index of this node's first child record.
        // The first-in, first-out queue lets one node add all its records before the next node
        // starts, which keeps each group contiguous.
        const std::uint32_t start = static_cast<std::uint32_t>(recs.size());
        for (std::size_t leaf : nodes[node].leaves) recs.push_back(Rec{0, offsets[leaf], phrases[leaf].frequency});
        for (const auto& child : nodes[node].children) {
            recs.push_back(Rec{child.first, 0, 0});
            queue.emplace_back(child.second, recs.size() - 1);
        }
        // Written by index, since the pushes above may have moved recs. The range excludes b: a
        // root with two children gets a = 1 and b = 3.
        recs[rec].a = start;
        recs[rec].b = static_cast<std::uint32_t>(recs.size());
    }
    for (const Rec& r : recs) appendRecord(files.index, r.key, r.a, r.b);
    return files;
}

}  // namespace DataBuildTest
