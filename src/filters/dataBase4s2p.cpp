// Dictionary look-ups over the record arrays: a bucket walk for characters, bisection for words.
#include "filters/dataBase4s2p.h"

#include "filters/S2PCode.h"
#include "filters/S2PFile.h"
#include "filters/S2PMessages.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"

namespace S2P {

namespace {

// Turns a character index into a place in the tables and the records found there into answers.
// Index / 8 picks the bucket passed to initGetIndVoca, and index mod 8 is matched against the
// position each record keeps. getMainChars and getMainVocs hand their matches to writeAnswer, and
// existMainVoc compares the codes of those answers. A look-up must call initGetIndVoca before
// getIndVoca, which reads from the current selection. When loading, matchDate consumes the stamps
// and setupLocal reads on from there to fix the offsets.
std::int32_t recordScore(const std::uint8_t* r) {
    const std::uint16_t bits = readLE16(r + 2);
    const std::uint32_t nibble = bits & 15;
    std::int32_t score = static_cast<std::int32_t>(readLE16(r) | (nibble << 16));
    // Just the top nibble 15 marks a negative score; 8 to 14 stay positive, so this is not plain
    // 20-bit sign extension. Low word 0xFFFE with nibble 15 gives 0xFFFFE - 0x100000 = -2, while
    // nibble 14 with low word 0 gives 917504.
    if (nibble == 0xF) score -= 0x100000;
    return score;
}
int recordReading(const std::uint8_t* r) { return (readLE16(r + 2) >> 4) & 31; }
int recordPosition(const std::uint8_t* r) { return (readLE16(r + 2) >> 9) & 7; }
int recordClass(const std::uint8_t* r) { return (readLE16(r + 2) >> 12) & 7; }

}  // namespace

// The stamps of the tables already loaded must be in place before this call. The first mismatch
// decides the result, and a short read returns 3848 with message 132.
long dataBase4s2p::matchDate(std::FILE* s2p) {
    std::uint8_t stamps[12];
    if (std::fread(stamps, 1, sizeof stamps, s2p) != sizeof stamps) {
        showAppMsg(132, 0ul, 12ul);
        return 3848;
    }
    if (readLE32(stamps) != semnStamp()) {
        showAppMsg(120);
        return 3843;
    }
    if (readLE32(stamps + 4) != b2pStamp()) {
        showAppMsg(121);
        return 3842;
    }
    if (readLE32(stamps + 8) != envStamp()) {
        showAppMsg(122);
        return 3844;
    }
    return 0;
}

// Only computes offsets; the body itself is not read here. The character count must be known
// beforehand, because bucketEntries depends on it. A false return can leave the layout fields
// partly set.
bool dataBase4s2p::setupLocal(std::FILE* s2p, std::size_t bodyStart, std::size_t& mainSize) {
    if (!loadGnRule(s2p, bytesLeft(s2p))) return false;
    std::uint8_t head[12];
    if (std::fread(head, 1, sizeof head, s2p) != sizeof head) return false;
    std::size_t at = bodyStart;
    for (int k = 0; k < 4; ++k) {
        m_counts[k] = readLE16(head + 2 * k);
        m_arrayOffset[k] = static_cast<std::uint32_t>(at);
        // With counts 2, 1, 0, 0 and bodyStart 0 the arrays start at 0, 8, 16 and 16, and the rule
        // area at 16.
        at += static_cast<std::size_t>(m_counts[k]) * recordSize(k + 1);
    }
    m_ruleSize = readLE32(head + 8);
    m_arrayOffset[4] = static_cast<std::uint32_t>(at);
    // Bounds the rule area at 16 MB before it is added, which keeps the offsets after it within 32
    // bits.
    if (m_ruleSize > 0x1000000) return false;
    at += m_ruleSize;
    initVcphHoff(at, bucketEntries());
    mainSize = at + 4 * 2 * bucketEntries();
    return true;
}

void dataBase4s2p::initVcphHoff(std::size_t start, std::size_t bucketSize) {
    for (int k = 0; k < 4; ++k) m_indexOffset[k] = static_cast<std::uint32_t>(start + 2 * bucketSize * k);
}

void dataBase4s2p::clearLayout() {
    for (auto& o : m_arrayOffset) o = 0;
    for (auto& o : m_indexOffset) o = 0;
    for (auto& c : m_counts) c = 0;
    m_ruleSize = 0;
}

Phon2 dataBase4s2p::decode(const std::uint8_t* record, int n) const {
    Phon2 p;
    p.position = recordPosition(record);
    p.length = n;
    for (int k = 1; k < n && k < 4; ++k) {
        // The word at offset 4 holds the two values, so the packed words of the further characters
        // begin at offset 6 (k = 1).
        const std::uint16_t packed = readLE16(record + 4 + 2 * k);
        p.rest[k - 1] = splitB5OffsetFrom(packed);
        p.restReading[k - 1] = splitPcodeOffsetFrom(packed);
    }
    return p;
}

// Positions are index mod 8, so the order holds only between records of one bucket. Readings are
// ignored: two readings of one word compare equal, which getMainVocs relies on. Lengths are not
// compared either; only the characters both sides have count.
short dataBase4s2p::cmpPhon2(const Phon2* a, const Phon2* b) {
    if (a->position != b->position) return static_cast<short>(a->position < b->position ? -1 : 1);
    for (int k = 0; k + 1 < a->length && k + 1 < b->length; ++k)
        if (a->rest[k] != b->rest[k]) return static_cast<short>(a->rest[k] < b->rest[k] ? -1 : 1);
    return 0;
}

short dataBase4s2p::cmpPhon2RestPord(const Phon2* a, const Phon2* b) {
    for (int k = 0; k + 1 < a->length && k + 1 < b->length; ++k)
        if (a->restReading[k] != b->restReading[k]) return static_cast<short>(a->restReading[k] < b->restReading[k] ? -1 : 1);
    return 0;
}

void dataBase4s2p::writeAnswer(vocaIndexInfo& out, const std::uint8_t* record, int n, int firstIndex) const {
    out = vocaIndexInfo();
    // A record keeps just index mod 8 of its first character, so the caller has to supply the full
    // index.
    out.codes[0] = static_cast<std::uint16_t>(pcode(static_cast<short>(firstIndex), static_cast<short>(recordReading(record))));
    if (n == 1) {
        out.first = static_cast<std::uint8_t>(8 - recordReading(record));
    } else {
        const std::uint16_t values = readLE16(record + 4);
        out.first = static_cast<std::uint8_t>((values >> 4) & 0xFF);
        out.second = static_cast<std::uint8_t>(values & 15);
        for (int k = 1; k < n; ++k) {
            const std::uint16_t packed = readLE16(record + 4 + 2 * k);
            out.codes[k] = static_cast<std::uint16_t>(pcode(splitB5OffsetFrom(packed), splitPcodeOffsetFrom(packed)));
        }
    }
    // Length in the low three bits, class above them: n = 2 with class 3 gives 2 + 24 = 26.
    out.flags = static_cast<std::uint16_t>(n | (recordClass(record) << 3));
    out.score = recordScore(record);
    // A record with senses names them by its score: a rule-area offset, or, negative, their classes.
    if (recordClass(record) != 0) {
        out.ruleOffset = out.score;
        out.cellCount = static_cast<std::uint8_t>(recordClass(record));
    }
}

short dataBase4s2p::getMainChars(vocaIndexInfo* out, std::uint16_t big5Char, short max) {
    const int i = charIndexOf(big5Char);
    if (i < 0) return 0;
    short count = 0;
    initGetIndVoca(0, static_cast<short>(i / 8), &count);
    short written = 0;
    for (short j = 0; j < count && written < max; ++j) {
        const std::uint8_t* r = getIndVoca(j);
        if (!r) break;
        const int pos = recordPosition(r);
        if (pos < i % 8) continue;
        // Records are sorted by position, so the first larger one ends the search. Index 21 means
        // bucket 2, position 5: positions 0 to 4 are skipped and 6 stops the walk.
        if (pos > i % 8) break;
        writeAnswer(out[written++], r, 1, i);
    }
    return written;
}

short dataBase4s2p::getMainVocs(vocaIndexInfo* out, const void* word, short n, short max) {
    if (n < 2 || n > 4) return 0;
    const char* text = static_cast<const char*>(word);
    const int i0 = charIndexOf(big5Word(text));
    if (i0 < 0) return 0;
    Phon2 key;
    key.position = i0 % 8;
    key.length = n;
    for (int k = 1; k < n; ++k) {
        const int ik = charIndexOf(big5Word(text + 2 * k));
        // A further character without an index cannot occur in a record, so the word has no
        // answers.
        if (ik < 0) return 0;
        key.rest[k - 1] = ik;
    }
    short count = 0;
    initGetIndVoca(static_cast<short>(n - 1), static_cast<short>(i0 / 8), &count);
    // An empty bucket gives hi = -1, so the loop is skipped and found stays -1.
    int lo = 0, hi = count - 1, found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::uint8_t* r = getIndVoca(static_cast<short>(mid));
        if (!r) return 0;
        // decode copies the fields out, so p stays usable although the next getIndVoca call
        // overwrites the record.
        const Phon2 p = decode(r, n);
        const short c = cmpPhon2(&p, &key);
        if (c == 0) {
            found = mid;
            break;
        }
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    if (found < 0) return 0;
    // The bisection may land on any reading of the word: go back to its first record.
    while (found > 0) {
        const std::uint8_t* r = getIndVoca(static_cast<short>(found - 1));
        if (!r) break;
        const Phon2 p = decode(r, n);
        if (cmpPhon2(&p, &key) != 0) break;
        --found;
    }
    short written = 0;
    // The readings of a word are adjacent, so the first different record ends the run; max can cut
    // it short.
    for (int j = found; j < count && written < max; ++j) {
        const std::uint8_t* r = getIndVoca(static_cast<short>(j));
        if (!r) break;
        const Phon2 p = decode(r, n);
        if (cmpPhon2(&p, &key) != 0) break;
        writeAnswer(out[written++], r, n, i0);
    }
    return written;
}

// A length outside 1 to 4 yields no answers and so false. At most kMaxVocaAnswers readings are
// examined, the size of the local array.
bool dataBase4s2p::existMainVoc(const short* codes, const void* word, short n) {
    vocaIndexInfo answers[kMaxVocaAnswers];
    const short got = n == 1 ? getMainChars(answers, big5Word(static_cast<const char*>(word)))
                             : getMainVocs(answers, word, n);
    for (short a = 0; a < got; ++a) {
        bool same = true;
        // The cast matters for codes of 0x8000 and up: as a short, 0x8001 is -32767 and would not
        // equal the stored 32769.
        for (short k = 0; k < n && same; ++k) same = answers[a].codes[k] == static_cast<std::uint16_t>(codes[k]);
        if (same) return true;
    }
    return false;
}

}  // namespace S2P
