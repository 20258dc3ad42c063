// Look-ups of the main dictionary.
#include "phonetic/dataBase.h"

#include <algorithm>

#include "phonetic/EngineBytes.h"

// Each size is 4 bytes of head, 2 of base scores and 2 for every character after the first, so a
// 3-character record takes 6 + 2 * 2 = 10. setupLocal spaces the record sections with these sizes.
const std::uint16_t dataBase::VcphSave[4] = {6, 8, 10, 12};

// Sign-extends the low 20 bits only when the top four of them are all set: 0xFFFFE becomes -2,
// while 0xEFFFF stays 983039. Ordinary offsets therefore reach up to 0xEFFFF.
std::int32_t mainVocRecord::tagSource() const {
    std::uint32_t v = head & 0xFFFFF;
    if ((v & 0xF0000) == 0xF0000) v |= 0xFFF00000u;  // inline classes
    return static_cast<std::int32_t>(v);
}

// Resets the whole record first, so the characters and base scores must be filled in after this
// call, not before.
void dataBase::fillFromRecord(vocaIndexInfo& out, const mainVocRecord& record, short length) const {
    out = vocaIndexInfo{};
    out.setTagCount(record.tagCount());
    out.wordByte = static_cast<std::uint8_t>(length);  // source 0: the main dictionary
    out.tagSource = record.tagSource();
}

// Walks entries of varying size, each starting where the previous one ended. With offset 100 and a
// first entry of 7 bytes, the first two tags get rule offsets 102 and 109. The result can be
// smaller than number, so callers must use the returned count.
short dataBase::getCamnInfo(ruleInfo* tags, short number, const std::uint8_t* data, std::int32_t size,
                            std::int32_t offset) const {
    short made = 0;
    std::int32_t at = 0;
    while (made < number && at < size) {
        candidateInfo info(data + at, static_cast<std::size_t>(size - at));
        std::size_t entry = info.size();
        if (entry == 0) break;  // malformed or cut off: the tags read so far stand
        ruleInfo tag;
        info >> tag;
        tag.ruleOffset = offset + at + 2;
        tags[made++] = tag;
        at += static_cast<std::int32_t>(entry);
    }
    return made;
}

namespace {

void appendBytes(std::string& key, const void* data, std::size_t n) { key.append(static_cast<const char*>(data), n); }

}  // namespace

// The copy into out is not bounded here; it fits because room is part of every key. The -1 keeps
// an unknown key apart from a remembered look-up that found nothing, which returns 0.
short dataBase::recall(const std::string& key, vocaIndexInfo* out) const {
    const std::vector<vocaIndexInfo>* known = m_lookups.find(key);
    if (!known) return -1;
    std::copy(known->begin(), known->end(), out);
    return static_cast<short>(known->size());
}

// Empty results are remembered too, so a fruitless look-up is not repeated.
short dataBase::keep(const std::string& key, const vocaIndexInfo* out, short found) {
    m_lookups.remember(key, std::vector<vocaIndexInfo>(out, out + std::max<short>(found, 0)));
    return found;
}

// The room belongs in the key because a list cut short at a small room must not answer a call with
// a larger one. The order of the syllables counts as well, since each record carries the index of
// its syllable.
short dataBase::getMainChars(vocaIndexInfo* out, short room, const std::int16_t* syllables, short n) {
    std::string key(1, 'c');
    appendBytes(key, &room, sizeof room);
    if (n > 0) appendBytes(key, syllables, sizeof *syllables * static_cast<std::size_t>(n));
    const short known = recall(key, out);
    return known >= 0 ? known : keep(key, out, readMainChars(out, room, syllables, n));
}

short dataBase::getMainVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short length) {
    std::string key(1, 'v');
    appendBytes(key, &room, sizeof room);
    appendBytes(key, &length, sizeof length);
    for (short u = 0; u < length && u < kMaxWordLength; ++u) {
        // Storing the count before the codes keeps the units apart: {1, 2}, {3} and {1}, {2, 3}
        // would otherwise give the same bytes.
        appendBytes(key, &readings[u].count, sizeof readings[u].count);
        if (readings[u].count > 0 && readings[u].codes)
            appendBytes(key, readings[u].codes, sizeof *readings[u].codes * static_cast<std::size_t>(readings[u].count));
    }
    const short known = recall(key, out);
    return known >= 0 ? known : keep(key, out, readMainVocs(out, room, readings, length));
}

short dataBase::readMainChars(vocaIndexInfo* out, short room, const std::int16_t* syllables, short n) {
    short found = 0;
    for (short a = 0; a < n; ++a) {
        short s = syllables[a];
        if (s < 0 || s >= count()) continue;
        std::int32_t records = 0;
        initGetIndVoca(0, s, records);
        for (std::int32_t i = 0; i < records; ++i) {
            // When the room runs out, what remains is the first records in syllable order, then
            // dictionary order.
            if (found >= room) return found;
            mainVocRecord record;
            if (!getIndVoca(i, record)) break;
            short position = record.firstPosition();
            std::uint16_t big5 = getBig5(s, position);
            if (big5 == 0) continue;  // a position the syllable does not have
            vocaIndexInfo& r = out[found++];
            fillFromRecord(r, record, 1);
            r.chars[0] = taggedVocWord{big5, static_cast<std::uint8_t>(a)};
            // Single characters ignore the record's own scores: the character at position 0 of its
            // syllable gets 1, the others 0.
            r.baseB = position == 0 ? 1 : 0;
            r.baseA = 0;
        }
    }
    return found;
}

// Merges two ascending sequences, the records of a first syllable and the combinations of the
// further readings, in one pass. It relies on the records being sorted by their further syllables
// and on each unit's codes ascending. For length 2 with second codes {5, 9} and records 3, 5, 5,
// 7, 9: 3 is skipped, both 5s match, 7 moves the combination on to 9 and is then skipped, and 9
// matches.
short dataBase::readMainVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short length) {
    if (length < 1 || length > 4 || m_divisor <= 0) return 0;
    for (short u = 0; u < length; ++u)
        if (readings[u].count <= 0 || !readings[u].codes) return 0;
    short found = 0;
    for (short a0 = 0; a0 < readings[0].count; ++a0) {
        short s0 = readings[0].codes[a0];
        if (s0 < 0 || s0 >= count()) continue;
        std::int32_t records = 0;
        initGetIndVoca(static_cast<short>(length - 1), s0, records);
        short alt[4] = {a0, 0, 0, 0};
        std::int32_t i = 0;
        while (i < records) {
            mainVocRecord record;
            if (!getIndVoca(i, record)) break;
            int order = 0;
            for (short u = 1; u < length && order == 0; ++u) {
                // The division drops the position within the syllable, which plays no part in the
                // order: with a divisor of 64, 650 is syllable 10, position 10.
                int recorded = record.follow[u - 1] / m_divisor;
                int wanted = readings[u].codes[alt[u]];
                if (recorded != wanted) order = recorded < wanted ? -1 : 1;
            }
            if (order < 0) {
                ++i;
                continue;
            }
            if (order > 0) {
                // The record lies beyond this combination: try the next one (the last unit varies fastest).
                short u = static_cast<short>(length - 1);
                while (u >= 1 && ++alt[u] >= readings[u].count) alt[u--] = 0;
                // Every combination is used up, so the remaining records of this first syllable
                // lie beyond them all.
                if (u < 1) break;
                // The record index stays put, because the same record may match the next
                // combination.
                continue;
            }
            // Only the record advances; the combination stays, as several words can share the same
            // syllables.
            ++i;
            if (found >= room) return found;
            std::uint16_t first = getBig5(s0, record.firstPosition());
            if (first == 0) continue;
            vocaIndexInfo r;
            fillFromRecord(r, record, length);
            r.chars[0] = taggedVocWord{first, static_cast<std::uint8_t>(a0)};
            bool whole = true;
            for (short u = 1; u < length; ++u) {
                std::uint16_t big5 = getBig5(readings[u].codes[alt[u]], static_cast<short>(record.follow[u - 1] % m_divisor));
                if (big5 == 0) whole = false;
                r.chars[u] = taggedVocWord{big5, static_cast<std::uint8_t>(alt[u])};
            }
            // A word with any unresolved character is dropped whole; it was built in a local
            // record, so out and the count are untouched.
            if (!whole) continue;
            r.baseB = record.scoreB;
            r.baseA = record.scoreA;
            out[found++] = r;
        }
    }
    return found;
}

// Scans all records of the first syllable without relying on their order, and compares characters
// as well as syllables, so a homophone does not count as present.
bool dataBase::existMainVoc(const std::int16_t* syllables, const std::uint16_t* word, short length) {
    if (length < 1 || length > 4 || m_divisor <= 0) return false;
    short s0 = syllables[0];
    if (s0 < 0 || s0 >= count()) return false;
    std::int32_t records = 0;
    initGetIndVoca(static_cast<short>(length - 1), s0, records);
    for (std::int32_t i = 0; i < records; ++i) {
        mainVocRecord record;
        if (!getIndVoca(i, record)) break;
        if (getBig5(s0, record.firstPosition()) != word[0]) continue;
        bool same = true;
        for (short u = 1; u < length && same; ++u) {
            short syllable = static_cast<short>(record.follow[u - 1] / m_divisor);
            short position = static_cast<short>(record.follow[u - 1] % m_divisor);
            same = syllable == syllables[u] && getBig5(syllable, position) == word[u];
        }
        if (same) return true;
    }
    return false;
}

// Needs the main body offset and the syllable count set beforehand, since every start derives from
// them. Remembered look-ups go first, because they describe the previous dictionary.
bool dataBase::setupLocal(bFile& file, std::uint32_t& dictionarySize) {
    forgetLookups();
    std::uint8_t head[12];
    if (file.read(head, sizeof head) != sizeof head) return false;
    for (int k = 0; k < 4; ++k) m_vcphCount[k] = readLE16(head + 2 * k);
    m_ruleSize = readLE32(head + 8);
    // Summed in 64 bits so that a huge rule size cannot wrap round and pass the limit test below.
    // Counts of 100 and 50 put the first three sections at 0, 600 and 1000 from the body offset.
    std::uint64_t at = m_mainBodyOffset;
    for (int k = 0; k < 4; ++k) {
        m_vcphStart[k] = static_cast<std::uint32_t>(at);
        at += static_cast<std::uint64_t>(m_vcphCount[k]) * VcphSave[k];
    }
    m_ruleStart = static_cast<std::uint32_t>(at);
    std::uint64_t arrays = at + m_ruleSize;
    std::uint64_t arrayBytes = 2ull * (static_cast<std::uint64_t>(count()) + 1);
    std::uint64_t end = arrays + 4 * arrayBytes;
    if (end > 0xFFFFFFFFull - 9000) return false;  // no image of that size
    initVcphHoff(static_cast<std::uint32_t>(arrays), 2);
    dictionarySize = static_cast<std::uint32_t>(end);
    return true;
}

// With start 1000, a count of 10 and size 2, the arrays begin at 1000, 1022, 1044 and 1066.
void dataBase::initVcphHoff(std::uint32_t start, std::uint32_t size) {
    for (std::uint32_t k = 0; k < 4; ++k)
        m_vcphHoff[k] = start + k * (static_cast<std::uint32_t>(count()) + 1) * size;
}
