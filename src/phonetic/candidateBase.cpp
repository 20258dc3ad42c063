// The candidate store: record pool with free list, semantic store with bottom-up blocks, and list walks.
#include "phonetic/candidateBase.h"

#include <cstring>

// Keeps candidate records in one array and their tags in blocks of another, both recycled through
// hole lists stored inside the arrays. Both arrays must be handed over before install, which
// refuses null ones and then empties the stores. newVoc takes a record with its tag block and
// delVoc gives both back; voc.next chains records into the lists that are pruned and read here,
// with 0 ending a list.
short candidateBase::install(superBase& base, short records, short entries) {
    if (records < 1 || entries < kSemnMinBlock || !m_links || !m_semn) return -1;
    m_base = &base;
    linkCandAgent::m_capacity = records;
    semnCandAgent::m_capacity = entries;
    semnCandAgent::m_minBlock = kSemnMinBlock;
    resetStore();
    return 0;
}

void candidateBase::resetStore() {
    resetElems();
    resetManager();
}

void candidateBase::setLinkStore(candidateSlot* slots, short capacity) {
    m_links = slots;
    linkCandAgent::m_capacity = capacity;
}

void candidateBase::setSemnStore(std::int16_t* entries, short capacity) {
    m_semn = entries;
    semnCandAgent::m_capacity = capacity;
}

short candidateBase::newVoc(short tags) {
    if (tags < 0 || tags > 31) return 0;
    short record = elemAlloc();
    if (record == 0) return 0;
    short offset = 0;
    if (tags > 0) {
        offset = blockRealloc(0, 0, static_cast<short>(tags * kTagEntries));
        if (offset == 0) {
            // Without its tags the record is useless, so it goes back and the store is as full as
            // before.
            elemFree(record);
            return 0;
        }
    }
    // A recycled slot may still hold a hole mark or an old word.
    std::memset(&m_links[record], 0, sizeof(candidateSlot));
    vocaInfo& v = m_links[record].voc;
    v.tagOffset = offset;
    v.setTagCount(tags);
    v.chosenTag = kNoChosenTag;
    return record;
}

void candidateBase::delVoc(short record) {
    if (record <= 0 || record >= freshIndex()) return;
    const vocaInfo& v = m_links[record].voc;
    // The tags go first: elemFree may write a hole mark into this very slot, after which the
    // offset could not be relied on.
    if (v.tagCount() > 0 && v.tagOffset > 0)
        blockRealloc(v.tagOffset, static_cast<short>(v.tagCount() * kTagEntries), 0);
    elemFree(record);
}

short candidateBase::pruneSamePhonLink(short first, short minLength) {
    short head = first;
    short previous = 0;
    // No list can be longer than the number of indices handed out, so this count ends the walk
    // even if the links form a loop.
    short steps = freshIndex();
    for (short r = first; r > 0 && r < freshIndex() && steps-- > 0;) {
        const vocaInfo& v = m_links[r].voc;
        // Read before delVoc, which may overwrite the slot. For a chain 5, 7, 9 of non-phrases
        // with lengths 3, 3, 2 and minLength 3, records 5 and 7 are freed and the returned head is
        // 9.
        short next = v.next;
        if (!v.isPhrase() && v.length() >= minLength) {
            if (previous == 0)
                head = next;
            else
                m_links[previous].voc.next = next;
            delVoc(r);
        } else {
            previous = r;
        }
        r = next;
    }
    return head;
}

short candidateBase::getLinkedVocs(short first, char* words, int wordsCapacity, char* kinds, int kindsCapacity,
                                   int length) const {
    short count = 0;
    int used = 0;
    short steps = freshIndex();
    for (short r = first; r > 0 && r < freshIndex() && steps-- > 0; r = m_links[r].voc.next) {
        const vocaInfo& v = m_links[r].voc;
        if (v.isPhrase() || v.source() == kWordSourceRules || v.length() < 2) continue;
        if (length != 0 && v.length() != length) continue;
        char text[2 * kMaxWordLength + 1];
        v.getVocString(text);
        const int size = static_cast<int>(std::strlen(text)) + 1;
        bool seen = false;
        // The packed words are scanned one terminator at a time; of equal words the first stays,
        // and so does its source in kinds.
        for (int at = 0; at < used && !seen; at += static_cast<int>(std::strlen(words + at)) + 1)
            seen = std::strcmp(words + at, text) == 0;
        if (seen) continue;
        // The first word that does not fit ends the list, even if a shorter one follows. Two
        // characters of two bytes need 5 bytes with the terminator.
        if (used + size > wordsCapacity || count >= kindsCapacity) break;
        std::memcpy(words + used, text, size);
        used += size;
        kinds[count++] = static_cast<char>(v.source());
    }
    return count;
}

void candidateBase::getTaggedSpVoc(short record, taggedVocWord* out) const {
    const vocaInfo& v = m_links[record].voc;
    // No terminator is written, so the caller must know the length from the record.
    for (short i = 0; i < v.length() && i < kMaxWordLength; ++i) out[i] = v.chars[i];
}

ruleInfo candidateBase::readTag(short record, short i) const {
    return ruleInfo::unpack(m_semn + m_links[record].voc.tagOffset + i * kTagEntries);
}

void candidateBase::writeTag(short record, short i, const ruleInfo& tag) {
    // The caller keeps i below the tag count. A record without tags has offset 0, and writing
    // there would destroy the head of the hole list.
    tag.pack(m_semn + m_links[record].voc.tagOffset + i * kTagEntries);
}

void candidateBase::blockMove(short to, short from, short n) {
    // Source and target may overlap, which memmove allows; n counts 16-bit entries, not bytes.
    std::memmove(m_semn + to, m_semn + from, static_cast<std::size_t>(n) * sizeof(std::int16_t));
}

void candidateBase::semnReadHoleMark(holeMark<short>& mark, short offset) {
    mark.size = m_semn[offset];
    mark.next = m_semn[offset + 1];
}

void candidateBase::semnWriteHoleMark(short offset, const holeMark<short>& mark) {
    m_semn[offset] = mark.size;
    m_semn[offset + 1] = mark.next;
}

void candidateBase::linkReadHoleMark(holeMark<short>& mark, short index) {
    // Bytes 0 and 1 hold the run length, bytes 2 and 3 the next index; linkWriteHoleMark must use
    // the same layout.
    std::memcpy(&mark.size, m_links[index].raw, 2);
    std::memcpy(&mark.next, m_links[index].raw + 2, 2);
}

void candidateBase::linkWriteHoleMark(short index, const holeMark<short>& mark) {
    std::memcpy(m_links[index].raw, &mark.size, 2);
    std::memcpy(m_links[index].raw + 2, &mark.next, 2);
}
