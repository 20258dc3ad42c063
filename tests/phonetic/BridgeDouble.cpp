// The recording bridge double of the adapter tests.
#include "BridgeDouble.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace AdapterTest {

// Reports the whole text as consumed by pointing rest at its terminator, yet gives code 0 for any
// input. A null rest is allowed.
std::uint16_t BridgeDouble::str2pcode14(const char* big5, const char** rest) {
    if (rest) *rest = big5 + std::strlen(big5);
    return 0;
}

// The map is keyed by byte, so the reverse question has to search the values.
bool BridgeDouble::isSymbolIcode11(short index) {
    for (const auto& entry : symbols)
        if (entry.second == index) return true;
    return false;
}

short BridgeDouble::symbolToIcode11(short key) {
    // The cast keeps only the low byte, so 0x141 finds the entry of 0x41.
    auto it = symbols.find(static_cast<unsigned char>(key));
    return it == symbols.end() ? 2047 : it->second;
}

short BridgeDouble::insertIcode11(short index) {
    calls.push_back("insert " + std::to_string(index));
    return 0;
}

short BridgeDouble::insertWhiteBig5Code() {
    calls.push_back("white");
    return 0;
}

short BridgeDouble::insertAscii(std::int32_t key) {
    calls.push_back("ascii " + std::to_string(key));
    return 0;
}

short BridgeDouble::stableInsertFocus(short index, std::uint16_t big5) {
    char hex[8];
    // Four padded digits and the terminator take five of the eight bytes.
    std::snprintf(hex, sizeof hex, "%04x", big5);
    calls.push_back("stable " + std::to_string(index) + " " + hex);
    return 0;
}

short BridgeDouble::toggleZeltoDisconnect() {
    calls.push_back("toggle");
    return 0;
}

short BridgeDouble::restoreZeltoDisconnect() {
    calls.push_back("restore");
    return 0;
}

short BridgeDouble::settleZeltoLine() {
    calls.push_back("settle");
    return 0;
}

// Handles count up from 1, which leaves 0 free to mean that nothing was kept. A refusal records no
// call.
std::uint64_t BridgeDouble::keepZeltoLine() {
    if (!keepsLines) return 0;
    calls.push_back("keep line");
    return ++keptLines;
}

bool BridgeDouble::restoreZeltoLine(std::uint64_t kept) {
    // Only the newest handle is accepted. It stays valid after a restore, so the same line can be
    // put back again.
    if (!keepsLines || !restores || kept != keptLines) return false;
    calls.push_back("restore line");
    return true;
}

short BridgeDouble::updateZeltoBuffer() {
    calls.push_back("update");
    return 1;
}

ZeltoBufferInfo BridgeDouble::getZeltoBufWhole() {
    calls.push_back("read");
    return readBack;
}

short BridgeDouble::clearBuffer() {
    calls.push_back("clear");
    cursor = 0;
    return 0;
}

// Answers in one of two ways: raw bytes with a count that need not agree with them, or the script
// for the current cursor. A position without a focused index gives -1 and leaves the buffers
// alone.
short BridgeDouble::getFocusVocs(short& index, char* words, int wordsCapacity, char* kinds, int kindsCapacity) {
    calls.push_back("focus " + std::to_string(cursor));
    lastWordsCapacity = wordsCapacity;
    lastKindsCapacity = kindsCapacity;
    if (useRawWords) {
        // The copy is cut at the capacity, but kinds is not written and rawCount is returned
        // unchanged.
        std::memcpy(words, rawWords.data(), std::min<std::size_t>(rawWords.size(), static_cast<std::size_t>(wordsCapacity)));
        index = 0;
        return rawCount;
    }
    auto focus = focusAt.find(cursor);
    if (focus == focusAt.end()) return -1;
    index = focus->second;
    short count = 0;
    int used = 0;
    for (const std::string& w : wordsAt[cursor]) {
        // Words are packed one after another, each with its terminator, and never cut. Two 4-byte
        // words need 10 bytes, so a capacity of 9 yields only the first.
        if (used + static_cast<int>(w.size()) + 1 > wordsCapacity || count >= kindsCapacity) break;
        std::memcpy(words + used, w.c_str(), w.size() + 1);
        used += static_cast<int>(w.size()) + 1;
        kinds[count++] = 0;
    }
    return count;
}

short BridgeDouble::moveZeltoCursor(short n) {
    calls.push_back("move " + std::to_string(n));
    cursor += n;
    return 0;
}

short BridgeDouble::moveZeltoCursorEnd() {
    // Unlike the move to the home position, this leaves cursor unchanged, so a following focus
    // call answers for the old position.
    calls.push_back("end");
    return 0;
}

short BridgeDouble::moveZeltoCursorHome() {
    calls.push_back("home");
    cursor = 0;
    return 0;
}

short BridgeDouble::convertBig5SyllableToIcode11(const std::string& big5) {
    auto it = syllables.find(big5);
    return it == syllables.end() ? kZtphInvalidSyllable : it->second;
}

}  // namespace AdapterTest
