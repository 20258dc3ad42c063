// The phrase-kind tree.
#include "phonetic/phraseTree.h"

#include "phonetic/EngineBytes.h"
#include "phonetic/bFile.h"

// Loads the parent of each phrase kind and answers ancestry questions by climbing those parents.
// The old tree is freed first and the fields are set only after every check, so a failed load
// leaves an empty tree.
short phraseTree::loadTable(const std::string& path) {
    freePhrase();
    bFile file;
    if (file.open(path, bFile::Read) != 0) return 1;
    std::uint8_t head[8];
    if (file.read(head, sizeof head) != sizeof head) return 1;
    short count = static_cast<short>(readLE16(head + 4));
    if (count < 0) return 1;
    std::vector<std::uint8_t> parents(static_cast<std::size_t>(count) + kSpareParents, 0);
    if (file.read(parents.data() + 1, static_cast<std::size_t>(count)) != static_cast<std::size_t>(count)) return 1;
    // Parents below their nodes make each climb go downwards in number, which rules out cycles.
    for (int k = 1; k <= count; ++k)
        if (parents[k] >= k) return 1;
    m_phraseStamp = readLE32(head);
    m_phraseCount = count;
    m_phraseParent.swap(parents);
    return 0;
}

void phraseTree::freePhrase() {
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_phraseParent);
    m_phraseStamp = 0;
    m_phraseCount = 0;
}

std::uint8_t phraseTree::phraseParent(short node) const {
    if (node < 1 || node >= static_cast<int>(m_phraseParent.size())) return 0;
    return m_phraseParent[node];
}

bool phraseTree::branchTo(short branch, short node) const {
    if (branch == node) return true;
    // With parents 5 -> 3 -> 1, branch 3 is reached from 5, while branch 2 is passed at 1 and
    // gives false.
    while (node > branch) {
        if (node >= static_cast<int>(m_phraseParent.size())) return false;
        node = m_phraseParent[node];
    }
    return node == branch;
}
