// The custom-word store: groups in the index and body blocks, USER.UDB, USER.DIC and its log.
#include "phonetic/customBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineMessages.h"
#include "phonetic/UserFileOutput.h"
#include "phonetic/ruleClusterForRead.h"
#include "util/AVUtf8.h"

namespace {

// Bit 15 is free for this mark because loadBinFrom refuses stored codes that have either of their
// top two bits set.
constexpr std::uint16_t kUnknownCode = 0x8000;  // marks a syllable code the same-phonetic table lacks
// Three little-endian 32-bit values: index entry count, carried value and body units.
constexpr int kUdbHead = 12;
constexpr std::size_t kMaxLineBytes = 255;

std::string big5Note(const char* utf8) { return U8ToB5(utf8); }

void diagnose(const std::string& what) { std::fprintf(stderr, "%s\n", what.c_str()); }

// Units a group's block takes, as the allocator counts it.
int groupExtent(const userVocIndex& e) {
    // A block holds the syllable codes once and then the words, all n units long, hence words + 1.
    // Three words of 2 syllables take 8 units; a smaller group still occupies the minimum block.
    return std::max((e.words + 1) * e.syllables(), customBase::kMinBlock);
}

}  // namespace

// The notes are converted to Big5 once, on first use, because they are appended to lines of the
// change file. Each ends with a line end, which applyChangeLines strips when it looks for the note
// in a line.
const std::string& customBase::noteHalfWidth() {
    static const std::string note = big5Note(" 詞彙包含半形字元\n");
    return note;
}
const std::string& customBase::noteNoWord() {
    static const std::string note = big5Note(" 詞不見了\n");
    return note;
}
const std::string& customBase::noteTooLong() {
    static const std::string note = big5Note(" 詞長超過四\n");
    return note;
}
const std::string& customBase::noteCountMismatch() {
    static const std::string note = big5Note(" 注音個數不符\n");
    return note;
}
const std::string& customBase::noteFull() {
    static const std::string note = big5Note(" 辭典已滿\n");
    return note;
}

// The file must stand at the two stamps; reading them leaves it 8 bytes further on.
short customBase::matchDate(bFile& file, std::string& message) {
    std::uint8_t stamps[8];
    if (file.read(stamps, sizeof stamps) != sizeof stamps) {
        message = EngineMessages::kMainBody;
        return -246;
    }
    if (readLE32(stamps) != ph2b5Center::stamp()) {
        message = EngineMessages::kMainVsSamePhonetic;
        return -254;
    }
    if (readLE32(stamps + 4) != ruleStamp()) {
        message = EngineMessages::kMainVsRules;
        return -254;
    }
    return 0;
}

void customBase::clear() {
    m_minBlock = kMinBlock;
    m_top = m_minBlock;
    // The first block holds the head of the hole list, so no group ever starts at offset 0. That
    // lets 0 mean "no block" as a result of blockRealloc and "no further hole" as a link.
    writeHoleMark(0, holeMark<int>{m_minBlock, 0});
    if (m_custHeader) m_custHeader->indexCount = 0;
    m_changed = static_cast<std::uint8_t>(m_changed & ~1);
}

int customBase::int16cmp(const std::int16_t* a, const std::int16_t* b, short n) {
    for (short i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] - b[i];
    return 0;
}

// A shorter key sorts before a longer one that begins with it, so {5,7} comes before {5,7,2}. Kind
// decides only between equal syllables.
int customBase::cmpCustIndex(const std::int16_t* a, const std::int16_t* b, short lengthA, short lengthB, short kindA,
                             short kindB) {
    int d = int16cmp(a, b, std::min(lengthA, lengthB));
    if (d != 0) return d;
    if (lengthA != lengthB) return lengthA - lengthB;
    return kindA - kindB;
}

std::vector<userVocIndex> customBase::readAllIndices() {
    std::vector<userVocIndex> all(static_cast<std::size_t>(custEntryCount()));
    if (!all.empty()) all.resize(static_cast<std::size_t>(readVocIndices(all.data(), 0, static_cast<int>(all.size()))));
    return all;
}

// Binary search, valid only while the index is sorted as sortIndex leaves it. On a miss the
// entry's offset field carries no block but the index position where the key belongs. With 4
// groups and a key between the second and third, mid 2 lowers hi to 2, mid 1 raises lo to 2, and 2
// is reported; _addCustVoc inserts there.
int customBase::phonTypeSearch(const std::int16_t* syllables, short n, short kind, userVocIndex& entry) {
    int lo = 0, hi = custEntryCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        userVocIndex e{};
        if (readVocIndices(&e, mid, 1) != 1) break;
        std::int16_t other[kMaxWordLength] = {};
        blockRead(other, static_cast<int>(e.offset), e.syllables());
        // The index is ordered by kind first; within a kind as cmpCustIndex orders.
        int d = e.kind() != kind ? e.kind() - kind : cmpCustIndex(other, syllables, e.syllables(), n, e.kind(), kind);
        if (d == 0) {
            entry = e;
            return mid;
        }
        if (d < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    entry = userVocIndex{};
    entry.offset = static_cast<std::uint32_t>(lo);
    return -1;
}

// Positions count from 1 because slot 0 of the block holds the syllable codes. For n = 2 and
// offset 100 the codes are at 100, word 1 at 102 and word 2 at 104. A result of 0 means absent or
// unreadable.
short customBase::spVocSearch(int offset, short words, const std::uint16_t* word, short n) {
    std::uint16_t other[kMaxWordLength];
    for (short k = 1; k <= words; ++k) {
        if (blockRead(other, offset + n * k, n) != n) return 0;
        if (std::equal(other, other + n, word)) return k;
    }
    return 0;
}

short customBase::existCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind) {
    if (n < 1 || n > kMaxWordLength) return 0;
    userVocIndex e;
    if (phonTypeSearch(syllables, n, kind, e) < 0) return 0;
    return spVocSearch(static_cast<int>(e.offset), e.words, word, n);
}

// Changes the store in memory without logging, so that applyChangeLine can replay the change file
// without writing to it again. kDuplicate also covers arguments out of range and a group that
// already has its maximum of words.
short customBase::_addCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind) {
    if (n < 1 || n > kMaxWordLength || kind < 0 || kind > 1 || !m_custHeader) return kDuplicate;
    userVocIndex e;
    const int at = phonTypeSearch(syllables, n, kind, e);
    if (at >= 0) {
        if (e.words >= kMaxGroupWords || spVocSearch(static_cast<int>(e.offset), e.words, word, n) > 0) return kDuplicate;
        // The block may move, so the word is written relative to the new offset and the index
        // entry is updated afterwards. For 2 words of 3 syllables the block grows from 9 to 12
        // units and the new word goes to moved + 9. The key stays the same, so the index needs no
        // reordering.
        const int moved = blockRealloc(static_cast<int>(e.offset), (e.words + 1) * n, (e.words + 2) * n);
        if (moved == 0) return kNoSpace;
        blockWrite(moved + (e.words + 1) * n, word, n);
        e.offset = static_cast<std::uint32_t>(moved);
        ++e.words;
        writeVocIndices(at, &e, 1);
        return 0;
    }
    // Here the offset is the insertion position reported by the failed search.
    const int position = static_cast<int>(e.offset);
    // The block is obtained before the index is touched, so running out of space leaves the index
    // as it was.
    const int block = blockRealloc(0, 0, 2 * n);
    if (block == 0) return kNoSpace;
    if (m_custHeader->indexCount >= m_custHeader->indexCapacity &&
        (incrementCustIndBody(0) != 0 || m_custHeader->indexCount >= m_custHeader->indexCapacity)) {
        // Gives the new block back; no index entry refers to it yet, so its units would otherwise
        // be lost.
        blockRealloc(block, 2 * n, 0);
        return kNoSpace;
    }
    blockWrite(block, syllables, n);
    blockWrite(block + n, word, n);
    const int count = custEntryCount();
    // Shifts the tail up by one entry to open a gap at the sorted position; the new entry then
    // fills it.
    if (position < count) moveVocIndices(position + 1, position, count - position);
    // The info byte packs the kind above the length: kind 1 with 3 syllables gives 11.
    userVocIndex fresh{static_cast<std::uint32_t>(block), 1, static_cast<std::uint8_t>(kind * 8 + n), 0};
    ++m_custHeader->indexCount;
    writeVocIndices(position, &fresh, 1);
    return 0;
}

// Removes one word in memory. The last word fills the gap, so the order of words within a group is
// not kept. When the group's only word goes, its block and index entry go too.
short customBase::_delCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind) {
    if (n < 1 || n > kMaxWordLength || !m_custHeader) return kNoSuchGroup;
    userVocIndex e;
    const int at = phonTypeSearch(syllables, n, kind, e);
    if (at < 0) return kNoSuchGroup;
    const short position = spVocSearch(static_cast<int>(e.offset), e.words, word, n);
    if (position == 0) return kNoSuchWord;
    const int offset = static_cast<int>(e.offset);
    if (e.words > 1) {
        const int last = offset + e.words * n;
        if (position != e.words) {
            std::uint16_t moved[kMaxWordLength];
            blockRead(moved, last, n);
            blockWrite(offset + position * n, moved, n);
        }
        const int shrunk = blockRealloc(offset, (e.words + 1) * n, e.words * n);
        if (shrunk == 0) {
            // The deleted word takes the last slot, whose former content was copied into the gap.
            // The group is complete again, though two words may have changed places, and the index
            // entry still fits because it was not rewritten.
            blockWrite(last, word, n);  // the group keeps all its words
            return kNoSpace;
        }
        e.offset = static_cast<std::uint32_t>(shrunk);
        --e.words;
        writeVocIndices(at, &e, 1);
        return 0;
    }
    blockRealloc(offset, 2 * n, 0);
    const int count = custEntryCount();
    if (at + 1 < count) moveVocIndices(at, at + 1, count - at - 1);
    --m_custHeader->indexCount;
    // Bit 0 tells loadCustomBase that the store must be saved. Removing the last index entry moves
    // no other entry, so the flag is set here directly.
    m_changed |= 1;
    return 0;
}

// Appends one line that applyChangeLine can read back at the next start. A failure returns
// kNoUserFile, while the change in memory stays.
short customBase::logCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind,
                             bool deletion) {
    if (m_userBaseName.empty()) return kNoUserFile;
    const std::string path = m_userBaseName + ".DIC";
    std::string line;
    // The reader's grammar: the commands stand right before the word.
    const char* command = deletion ? (kind ? "-%" : "-") : (kind ? "%" : "");
    std::string text;
    for (short i = 0; i < n; ++i) {
        // The low byte goes first, matching the order in which applyChangeLine assembles its
        // characters.
        text.push_back(static_cast<char>(word[i] & 0xFF));
        text.push_back(static_cast<char>(word[i] >> 8));
    }
    char head[64];
    // Both layouts add up to 25 columns (2 + 23 for an addition, 10 + 15 for a deletion), so the
    // readings line up. The command is right-aligned and thus touches the word, as the reader
    // requires.
    std::snprintf(head, sizeof head, "%*s%-*s", deletion ? 10 : 2, command, deletion ? 15 : 23, text.c_str());
    line = head;
    // The reader rejects a word that is not followed by a space, so one is added if the text fills
    // its whole field.
    if (line.back() != ' ') line.push_back(' ');
    for (short i = 0; i < n; ++i) {
        char zhuyin[kStrSize];
        line += pcode2str(syllables[i], zhuyin);
        line.push_back(' ');
    }
    line.push_back('\n');
    std::FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file) return kNoUserFile;
    // A hand-edited file may lack its last line end.
    bool ok = true;
    // The seek fails on an empty file, which needs no line end added.
    if (std::fseek(file, -1, SEEK_END) == 0) {
        const int last = std::fgetc(file);
        // C requires a reposition between reading and writing on the same stream.
        std::fseek(file, 0, SEEK_END);
        if (last != '\n' && last != EOF) ok = std::fputc('\n', file) != EOF;
    }
    ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Buffered bytes may not reach the file until it is closed, so a failed close counts as a
    // failed write.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 0 : kNoUserFile;
}

// The store is changed first, and a refused word is never logged. If the log fails, its code is
// returned although the word is already in memory.
short customBase::addCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind) {
    const short r = _addCustVoc(syllables, word, n, kind);
    return r != 0 ? r : logCustVoc(syllables, word, n, kind, false);
}

// Works like addCustVoc: a word that was not found leaves no deletion line in the log.
short customBase::delCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind) {
    const short r = _delCustVoc(syllables, word, n, kind);
    return r != 0 ? r : logCustVoc(syllables, word, n, kind, true);
}

// Looks up the custom words of kind 0 for n units that may each have several readings. A unit
// without readings allows no combination and gives 0. The search ends when out is full or the
// combinations run out.
short customBase::getCustVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short n) {
    if (n < 1 || n > kMaxWordLength || room <= 0) return 0;
    for (short u = 0; u < n; ++u)
        if (readings[u].count <= 0) return 0;
    short found = 0;
    short choice[kMaxWordLength] = {};
    // Every combination of the units' readings, in ascending order, the last unit fastest.
    while (found < room) {
        std::int16_t syllables[kMaxWordLength];
        for (short u = 0; u < n; ++u) syllables[u] = readings[u].codes[choice[u]];
        userVocIndex e;
        if (phonTypeSearch(syllables, n, 0, e) >= 0) {
            for (short k = 1; k <= e.words && found < room; ++k) {
                std::uint16_t word[kMaxWordLength];
                if (blockRead(word, static_cast<int>(e.offset) + n * k, n) != n) break;
                vocaIndexInfo r{};
                // The index of the reading used is stored beside each character, so a result shows
                // which combination found it.
                for (short u = 0; u < n; ++u) r.chars[u] = taggedVocWord{word[u], static_cast<std::uint8_t>(choice[u])};
                r.chosenTag = kNoChosenTag;
                r.wordByte = static_cast<std::uint8_t>(n | (1 << kWordSourceShift));
                r.baseB = n == 1 ? 2 : 19;
                r.baseA = n == 1 ? 0 : 20;
                r.tagSource = -1;
                out[found++] = r;
            }
        }
        // Advances the choices like an odometer: the last unit counts up, and on reaching its
        // limit returns to 0 and carries to the left. With 2 and 3 readings the order is 0-0, 0-1,
        // 0-2, 1-0, 1-1, 1-2; the carry then leaves the first unit, u becomes -1 and the loop
        // ends.
        short u = static_cast<short>(n - 1);
        while (u >= 0 && ++choice[u] >= readings[u].count) choice[u--] = 0;
        if (u < 0) break;
    }
    return found;
}

// Converts the syllables of all groups between the file's phonetic codes and the table indices
// used in memory. A code without an index is kept with the mark bit, so 0x1234 becomes 0x9234 and
// converts back to 0x1234. The words are untouched. Since the keys change, the index must be
// sorted again before any search.
void customBase::blockFormat(bool toIndices) {
    for (const userVocIndex& e : readAllIndices()) {
        std::int16_t syllables[kMaxWordLength];
        const short n = e.syllables();
        if (blockRead(syllables, static_cast<int>(e.offset), n) != n) continue;
        for (short i = 0; i < n; ++i) {
            const std::uint16_t value = static_cast<std::uint16_t>(syllables[i]);
            if (toIndices) {
                const short index = pcode(value);
                syllables[i] = static_cast<std::int16_t>(index == kNoIndex ? (kUnknownCode | value) : index);
            } else {
                syllables[i] = static_cast<std::int16_t>((value & kUnknownCode) ? (value & ~kUnknownCode) : pcode14(syllables[i]));
            }
        }
        blockWrite(static_cast<int>(e.offset), syllables, n);
    }
}

// Restores the order phonTypeSearch depends on: kind, then syllables, then length. The syllables
// are fetched once beforehand, so the comparisons need no store access. They compare as signed
// values, which puts marked unknown codes before ordinary indices.
void customBase::sortIndex() {
    std::vector<userVocIndex> all = readAllIndices();
    struct keyed {
        userVocIndex e;
        std::int16_t syllables[kMaxWordLength];
    };
    std::vector<keyed> keys;
    for (const userVocIndex& e : all) {
        keyed k{e, {}};
        blockRead(k.syllables, static_cast<int>(e.offset), e.syllables());
        keys.push_back(k);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const keyed& a, const keyed& b) {
        if (a.e.kind() != b.e.kind()) return a.e.kind() < b.e.kind();
        return cmpCustIndex(a.syllables, b.syllables, a.e.syllables(), b.e.syllables(), 0, 0) < 0;
    });
    for (std::size_t i = 0; i < keys.size(); ++i) all[i] = keys[i].e;
    if (!all.empty()) writeVocIndices(0, all.data(), static_cast<int>(all.size()));
}

// Checks the whole file image before changing the store, so a rejected file leaves it as it was.
// Past those checks a failing step can leave it half filled, and the caller clears it.
short customBase::loadBinFrom(const std::string& path) {
    std::string bytes;
    if (!readUserFile(path, bytes)) return kNoUserFile;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (bytes.size() < kUdbHead) return kNoUserFile;
    const std::uint32_t count = readLE32(p), carried = readLE32(p + 4), units = readLE32(p + 8);
    // The caps bound the memory requested on the word of the header, and the size must match
    // exactly: 3 entries and 40 units make 12 + 24 + 80 = 116 bytes.
    if (count > 0x100000 || units > 0x4000000 || units < static_cast<std::uint32_t>(kMinBlock) ||
        bytes.size() != kUdbHead + 8ull * count + 2ull * units)
        return kNoUserFile;
    std::vector<userVocIndex> entries(count);
    if (count > 0) std::memcpy(entries.data(), p + kUdbHead, 8ull * count);
    // Every group must lie in the body, apart from the others, with a sound count and kind.
    std::vector<std::pair<int, int>> extents;
    for (userVocIndex& e : entries) {
        if (e.syllables() < 1 || e.syllables() > kMaxWordLength || e.kind() > 1 || e.words < 1 ||
            e.words > kMaxGroupWords || e.offset < static_cast<std::uint32_t>(kMinBlock) ||
            e.offset + static_cast<std::uint32_t>((e.words + 1) * e.syllables()) > units)
            return kNoUserFile;
        e.reserved = 0;
        // The extent uses the allocator's size, which for a tiny group can exceed the units its
        // words need and even reach past the end of the body. That is why top may grow beyond
        // units below.
        extents.emplace_back(static_cast<int>(e.offset), static_cast<int>(e.offset) + groupExtent(e));
    }
    // Once sorted by offset, an overlap shows up between neighbours, so one pass is enough.
    std::sort(extents.begin(), extents.end());
    int top = static_cast<int>(units);
    for (std::size_t i = 0; i < extents.size(); ++i) {
        if (i > 0 && extents[i].first < extents[i - 1].second) return kNoUserFile;
        top = std::max(top, extents[i].second);
    }
    // Two groups of one key would hide each other.
    const std::uint8_t* body = p + kUdbHead + 8ull * count;
    auto syllableAt = [body](std::uint32_t unit) { return static_cast<std::int16_t>(readLE16(body + 2ull * unit)); };
    {
        std::vector<std::vector<std::int16_t>> keys;
        for (const userVocIndex& e : entries) {
            // The info byte leads the key, so groups that differ in kind or length never count as
            // equal.
            std::vector<std::int16_t> key{static_cast<std::int16_t>(e.info)};
            for (short i = 0; i < e.syllables(); ++i) {
                const std::int16_t code = syllableAt(e.offset + i);
                if (code & 0xC000) return kNoUserFile;  // no phonetic code has its top bits set
                key.push_back(code);
            }
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return kNoUserFile;
    }
    if (!m_custHeader) return kBlockFailed;
    // Asks for one entry more than the file holds. The capacity is tested again after growing,
    // since success alone does not prove it is large enough.
    if (m_custHeader->indexCapacity < count + 1 && (incrementCustIndBody(8ull * (count + 1)) != 0 ||
                                                    m_custHeader->indexCapacity < count + 1))
        return kBlockFailed;
    // Growth is given in bytes and a unit has two, hence 2 * top.
    if (m_capacity < top && (spaceIncrement(2 * top) != 0 || m_capacity < top)) return kBlockFailed;
    std::vector<std::uint16_t> units16(units);
    for (std::uint32_t i = 0; i < units; ++i) units16[i] = readLE16(body + 2ull * i);
    if (blockWrite(0, units16.data(), static_cast<int>(units)) != static_cast<int>(units)) return kBlockFailed;
    if (count > 0 && writeVocIndices(0, entries.data(), static_cast<int>(count)) != static_cast<int>(count))
        return kBlockFailed;
    m_custHeader->indexCount = count;
    m_custHeader->carried = carried;
    m_top = top;
    // The free holes are the gaps between the groups; the file's own marks are not trusted.
    int previous = 0;
    int at = kMinBlock;
    std::vector<std::pair<int, int>> holes;
    for (const auto& x : extents) {
        // A gap smaller than the minimum block is left out of the list and stays unused.
        if (x.first - at >= kMinBlock) holes.emplace_back(at, x.first - at);
        at = x.second;
    }
    if (top - at >= kMinBlock) holes.emplace_back(at, top - at);
    writeHoleMark(0, holeMark<int>{kMinBlock, holes.empty() ? 0 : holes[0].first});
    for (std::size_t i = 0; i < holes.size(); ++i) {
        // Despite its name this is the offset of the next hole, 0 for the last. The list runs in
        // ascending order from the head mark at offset 0.
        previous = i + 1 < holes.size() ? holes[i + 1].first : 0;
        writeHoleMark(holes[i].first, holeMark<int>{holes[i].second, previous});
    }
    // The conversion must come before the sort, because the order is that of the converted
    // syllables.
    blockFormat(true);
    sortIndex();
    return 0;
}

// Tries USER.UDB, then its backup. Having neither is a normal empty start and returns 0.
short customBase::loadBinCustomVocs() {
    clear();
    if (m_userBaseName.empty()) return 0;
    const std::string main = m_userBaseName + ".UDB", backup = m_userBaseName + ".~DB";
    const bool haveMain = userFileExists(main), haveBackup = userFileExists(backup);
    if (!haveMain && !haveBackup) return 0;
    m_mainStoreSound = true;
    short r = haveMain ? loadBinFrom(main) : static_cast<short>(kNoUserFile);
    if (r == 0) return 0;
    // A damaged main file must not replace the good backup at the next save, so the flag turns
    // false if a main file exists but could not be loaded. saveBinCustomVocs then passes no backup
    // name.
    m_mainStoreSound = !haveMain;
    if (haveMain) diagnose(main + ": damaged user word store" + (haveBackup ? ", reading " + backup : ""));
    if (haveBackup) {
        clear();
        r = loadBinFrom(backup);
        if (r == 0) return 0;
        diagnose(backup + ": damaged user word store");
    }
    clear();
    m_userBaseName.clear();  // keeps the damaged files from being overwritten
    return r;
}

// Writes head, index and body in the layout loadBinFrom reads. Syllables are turned back into
// codes in the copied body, so the store in memory keeps its indices. The holes are written along
// with the groups, because the body is saved up to m_top.
short customBase::saveBinCustomVocs() {
    if (m_userBaseName.empty()) return kNoUserFile;
    const std::vector<userVocIndex> entries = readAllIndices();
    const int units = m_top;
    std::vector<std::uint16_t> body(static_cast<std::size_t>(units));
    if (units > 0 && blockRead(body.data(), 0, units) != units) return kNoUserFile;
    std::string bytes;
    appendLE32(bytes, static_cast<std::uint32_t>(entries.size()));
    appendLE32(bytes, m_custHeader ? m_custHeader->carried : 0);
    appendLE32(bytes, static_cast<std::uint32_t>(units));
    for (userVocIndex e : entries) {
        for (short i = 0; i < e.syllables(); ++i) {
            std::uint16_t& s = body[e.offset + i];
            // Undoes blockFormat: a marked value just loses its mark, and an index is looked up as
            // a code.
            s = (s & kUnknownCode) ? static_cast<std::uint16_t>(s & ~kUnknownCode) : pcode14(static_cast<short>(s));
        }
        bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    for (std::uint16_t u : body) appendLE16(bytes, u);
    std::string error;
    if (!writeUserFile(m_userBaseName + ".UDB", bytes, m_mainStoreSound ? m_userBaseName + ".~DB" : std::string(), error)) {
        diagnose(error);
        return kNoUserFile;
    }
    m_mainStoreSound = true;
    return 0;
}

// Applies one line made of optional spaces, "-" for deletion, "%" for kind 1, the Big5 word, a
// space and the readings. Returns an empty string when the line is blank or done with, otherwise
// the note that explains the rejection.
std::string customBase::applyChangeLine(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    bool blank = true;
    for (std::size_t k = i; k < line.size() && blank; ++k) blank = line[k] == ' ' || line[k] == '\r' || line[k] == '\t';
    if (blank) return std::string();
    bool deletion = false;
    short kind = 0;
    if (line[i] == '-') {
        deletion = true;
        ++i;
    }
    if (i < line.size() && line[i] == '%') {
        kind = 1;
        ++i;
    }
    std::vector<std::uint16_t> word;
    // Takes two bytes at a time while the first has its high bit set, so the second byte may be an
    // ASCII value, as Big5 allows.
    while (i + 1 < line.size() && (static_cast<unsigned char>(line[i]) & 0x80)) {
        word.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(line[i]) |
                                                  (static_cast<unsigned char>(line[i + 1]) << 8)));
        i += 2;
    }
    // Also rejects a line that ends right after the word, without readings.
    if (i >= line.size() || line[i] != ' ') return noteHalfWidth();
    if (word.empty()) return noteNoWord();
    if (word.size() > static_cast<std::size_t>(kMaxWordLength)) return noteTooLong();
    const std::string zhuyin = line.substr(i + 1);
    std::int16_t syllables[kMaxWordLength];
    const short found = strXlat(syllables, kMaxWordLength, zhuyin.c_str());
    if (found != static_cast<short>(word.size())) return noteCountMismatch();
    const short n = found;
    const short r = deletion ? _delCustVoc(syllables, word.data(), n, kind) : _addCustVoc(syllables, word.data(), n, kind);
    // Adding a word already present or deleting one that is absent raises no note, which lets a
    // change file be replayed after an interrupted start.
    return r == kNoSpace ? noteFull() : std::string();
}

int customBase::applyChangeLines(const std::string& text, std::string& rejected) {
    int errors = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        const bool hasEnd = end != std::string::npos;
        if (!hasEnd) end = text.size();
        std::string line = text.substr(at, end - at);
        at = hasEnd ? end + 1 : end;
        // Cuts the line at an embedded NUL, so the length test and the parser see the same text.
        if (std::strlen(line.c_str()) != line.size()) line.resize(std::strlen(line.c_str()));
        const std::string note = line.size() > kMaxLineBytes ? noteCountMismatch() : applyChangeLine(line);
        if (note.empty()) continue;
        ++errors;
        const std::string mark = note.substr(0, note.size() - 1);
        // A line that already ends with this note counts as an error but is not written back
        // again.
        if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) continue;
        rejected += line + note;  // the note takes the place of the line end, present or not
    }
    return errors;
}

// Loads the store, then brings in the changes logged since the last save. They wait in USER.~IC
// until the store is saved, and rejected lines go back to USER.DIC with their notes. If neither
// store file can be loaded, it returns 0 with the base name cleared, and no changes are applied.
short customBase::loadCustomBase(const std::string& basePath) {
    m_userBaseName = basePath;
    if (basePath.size() > kMaxBaseName) {
        diagnose("user word base name longer than 251 bytes; user words stay in memory: " + basePath);
        m_userBaseName.clear();
    }
    if (loadBinCustomVocs() != 0) return 0;
    if (m_userBaseName.empty()) return kChangeFileMissing;
    const std::string dic = m_userBaseName + ".DIC", ic = m_userBaseName + ".~IC";
    std::string pending, newer, error;
    const bool haveIC = readUserFile(ic, pending);  // left by a start that did not finish
    const bool haveDIC = readUserFile(dic, newer);
    if (!haveIC && !haveDIC) {
        if (m_changed & 1) saveBinCustomVocs();
        return kChangeFileMissing;
    }
    if (haveDIC && !haveIC) {
        // The changes move aside in one step; a crash from here on finds them in USER.~IC.
        if (std::rename(dic.c_str(), ic.c_str()) != 0) {
            diagnose("cannot move " + dic + " to " + ic);
            return kChangeFileMissing;
        }
        pending = newer;
    } else if (haveDIC) {
        if (!pending.empty() && pending.back() != '\n') pending.push_back('\n');
        // The older changes come first, since a later line may undo an earlier one.
        pending += newer;
        if (!writeUserFile(ic, pending, std::string(), error)) {
            diagnose(error);
            return kChangeFileMissing;
        }
        // The new lines are in USER.~IC by now; removing USER.DIC before that write could lose
        // them.
        std::remove(dic.c_str());
    }
    std::string rejected;
    const int errors = applyChangeLines(pending, rejected);
    // Replaces USER.DIC with the rejected lines, leaving it empty if there were none.
    if (!writeUserFile(dic, rejected, std::string(), error)) diagnose(error);
    bool saved = true;
    if (m_changed & 1) saved = saveBinCustomVocs() == 0;
    if (saved) std::remove(ic.c_str());  // else the next start applies it again
    return errors ? kChangeFileRejected : kChangeFileApplied;
}

// Builds a rule cluster in out from the word's own stored rules, then appends those of its
// semantic class. Returns the bytes used, or -1 without a buffer.
int customBase::getApplyRule(std::uint8_t* out, int outSize, std::int32_t offset, short size, std::uint8_t semClass,
                             short ruleSet, short mode) {
    if (!out || outSize < 1) return -1;
    const std::size_t room = static_cast<std::size_t>(outSize);
    std::size_t used = 1;
    // Starts from an empty cluster of one zero byte. It stands when size is 0 or the stored rules
    // cannot be read in full, and the semantic rules are then appended from byte 1.
    out[0] = 0;
    if (size > 0) {
        std::vector<std::uint8_t> stored(static_cast<std::size_t>(size));
        if (readRuleData(stored.data(), offset, size) == size)
            used = ruleClusterForRead::normalize(*this, out, room, stored.data(), stored.data() + size, mode);
    }
    return static_cast<int>(ruleClusterForRead::appendFromSemn(*this, out, used, room, semClass, ruleSet, mode));
}
