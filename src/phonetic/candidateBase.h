// candidateBase: the candidate store of an input line (word and phrase records, and their tags and readings).
#pragma once

#include <cstdint>

#include "phonetic/arrayMemoryManager.h"
#include "phonetic/bottomUpMemoryManager.h"
#include "phonetic/phraseInfo.h"
#include "phonetic/candidateInfo.h"
#include "phonetic/vocaInfo.h"

class superBase;

/// The semantic store's allocator: 16-bit entries in variable blocks (tags, reading lists).
class semnCandAgent : public bottomUpMemoryManager<short> {
protected:
    void readHoleMark(holeMark<short>& mark, short offset) override { semnReadHoleMark(mark, offset); }
    void writeHoleMark(short offset, const holeMark<short>& mark) override { semnWriteHoleMark(offset, mark); }
    int spaceIncrement(short n) override { return semnIncrement(n); }
    virtual void semnReadHoleMark(holeMark<short>& mark, short offset) = 0;
    virtual void semnWriteHoleMark(short offset, const holeMark<short>& mark) = 0;
    /// Grows the semantic store to n bytes (n = 0: by 4096 bytes); 0 on success.
    virtual int semnIncrement(short n) = 0;
};

/// The word-record pool's allocator: one 28-byte record per element.
class linkCandAgent : public arrayMemoryManager<short> {
protected:
    void readHoleMark(holeMark<short>& mark, short index) override { linkReadHoleMark(mark, index); }
    void writeHoleMark(short index, const holeMark<short>& mark) override { linkWriteHoleMark(index, mark); }
    int spaceIncrement(short n) override { return linkIncrement(n); }
    virtual void linkReadHoleMark(holeMark<short>& mark, short index) = 0;
    virtual void linkWriteHoleMark(short index, const holeMark<short>& mark) = 0;
    /// Grows the record pool to n bytes (n = 0: by 4096 bytes); 0 on success.
    virtual int linkIncrement(short n) = 0;
};

/// Record indices and semantic-store offsets are signed 16-bit; record 0 heads the free list, so a
/// valid record index is >= 1 and 0 or a negative value ends a list. The derived line supplies the
/// memory of both pools (setLinkStore, setSemnStore) and their growth.
class candidateBase : public semnCandAgent, public linkCandAgent {
public:
    /// Minimum block of the semantic store, in entries.
    static constexpr short kSemnMinBlock = 2;

    candidateBase() = default;
    ~candidateBase() override = default;
    candidateBase(const candidateBase&) = delete;

    /// Remembers the database and sets the pool capacities (records >= 1, entries >= 2) and empties
    /// both pools; 0, or -1 when a capacity is too small or the derived line gave no memory.
    short install(superBase& base, short records, short entries);
    /// Empties both pools (fresh record 1, semantic top = minimum block, no holes).
    void resetStore();

    /// A fresh record with room for tags tags (its tag offset set, tag count stored, everything else
    /// zero); 0 when either pool is exhausted and cannot grow.
    short newVoc(short tags);
    /// Frees the record's tag block and the record.
    void delVoc(short record);
    /// Deletes, from the list starting at first, every word record of at least minLength syllables
    /// (phrases stay); returns the new list head.
    short pruneSamePhonLink(short first, short minLength);
    /// Writes the distinct words of the list from first that are word records of 2 or more syllables
    /// not made by rules (and, when length is not 0, exactly length long) as NUL-terminated Big5
    /// strings into words (wordsCapacity bytes), with their source in kinds (kindsCapacity bytes).
    /// Returns the number written; stops when either buffer is full.
    short getLinkedVocs(short first, char* words, int wordsCapacity, char* kinds, int kindsCapacity, int length) const;
    /// Copies the record's characters (its length of them) into out.
    void getTaggedSpVoc(short record, taggedVocWord* out) const;

    /// The record as a word or as a phrase (record must be 1 .. fresh index - 1).
    vocaInfo& voc(short record) { return m_links[record].voc; }
    const vocaInfo& voc(short record) const { return m_links[record].voc; }
    phraseInfo& phrase(short record) { return m_links[record].phrase; }
    const phraseInfo& phrase(short record) const { return m_links[record].phrase; }
    const candidateSlot& slot(short record) const { return m_links[record]; }
    /// Tag i of the record.
    ruleInfo readTag(short record, short i) const;
    void writeTag(short record, short i, const ruleInfo& tag);
    /// Entry of the semantic store at offset.
    std::int16_t semnEntry(short offset) const { return m_semn[offset]; }
    std::int16_t* semnEntries(short offset) { return m_semn + offset; }

    superBase* database() const { return m_base; }
    short recordCapacity() const { return linkCandAgent::m_capacity; }
    short semnCapacity() const { return semnCandAgent::m_capacity; }
    short semnTop() const { return semnCandAgent::m_top; }

protected:
    /// Copies the pools' state and pointers; the line that owns the memory points them at its own copy.
    candidateBase& operator=(const candidateBase&) = default;

    void blockMove(short to, short from, short n) override;
    void semnReadHoleMark(holeMark<short>& mark, short offset) override;
    void semnWriteHoleMark(short offset, const holeMark<short>& mark) override;
    void linkReadHoleMark(holeMark<short>& mark, short index) override;
    void linkWriteHoleMark(short index, const holeMark<short>& mark) override;

    /// Points the record pool at memory of capacity records (kept contents are the caller's business).
    void setLinkStore(candidateSlot* slots, short capacity);
    /// Points the semantic store at memory of capacity entries.
    void setSemnStore(std::int16_t* entries, short capacity);

    superBase* m_base = nullptr;
    candidateSlot* m_links = nullptr;
    std::int16_t* m_semn = nullptr;
};
