// heuristicBase: the learned words (at most 500 learned records, USER.LRN) between the custom words and the look-ups.
#pragma once

#include <cstdint>
#include <string>

#include "phonetic/customBase.h"
#include "phonetic/learnRecord.h"

// USER.LRN (little-endian): 0 4 record count (its low 16 bits, signed, are read); 4 18 x count the
// records in store order, oldest first, with phonetic codes. It is written atomically (the previous
// file kept as USER.~RN) when the store changed: at saveHeuristic, which the engine's owner calls at
// its close and deactivation, and after every kSaveEveryLessons lessons.
class heuristicBase : public customBase {
public:
    /// Learned records the store holds at most.
    static constexpr short kLearnCapacity = 500;
    /// Lessons after which learn saves USER.LRN by itself.
    static constexpr int kSaveEveryLessons = 32;
    /// Status of saveHeuristic when USER.LRN cannot be written.
    static constexpr short kLearnFileFailed = -205;
    /// Load flag added when USER.LRN was read.
    static constexpr short kLearnFileLoaded = 0x1000;

    /// Results of learn.
    enum : short { kNothingPromoted = 0, kBecameUserWord = 1, kRestored = 2, kUserWordRemoved = 3, kSuppressed = 4 };

    heuristicBase() = default;
    ~heuristicBase() override = default;

    /// Copies learned record index into record; false when there is no such record slot.
    virtual bool readLearnRec(learnRecord* record, short index) = 0;
    /// Writes learned record index (sets the changed flag); false when there is no such record slot.
    virtual bool writeLearnRec(short index, const learnRecord* record) = 0;

    /// Loads the custom words (loadCustomBase), then USER.LRN (or USER.~RN when USER.LRN is missing
    /// or damaged). Returns the custom result, or'ed with 0x1000 when learned records were read. A
    /// file shorter than its count gives the whole records it holds, with a diagnostic.
    short loadHeuristic(const std::string& basePath);
    /// Writes USER.LRN when the store changed: 0; -205 without a user base name or when it cannot be
    /// written (the old file then stays).
    short saveHeuristic();
    /// Merges n lessons into the store and promotes a word whose score reaches +4 or -4; returns
    /// 0 nothing promoted, 1 a new user word, 2 a suppressed word restored, 3 a user word removed,
    /// 4 a main-dictionary word suppressed. The lessons are sorted in place.
    short learn(learnRecord* lessons, short n);

    // Look-ups of the learned-word store.
    /// Learned words of n syllables with a positive score matching readings, at most room records.
    virtual short getHeurVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short n);
    /// True when a live record with positive score has exactly these n syllables and Big5 characters.
    virtual bool existHeurVoc(const std::int16_t* codes, const std::uint16_t* big5, short n);

    /// Marks dead every live record related to the lesson by phonInclude either way.
    void killRivals(const learnRecord* lesson);
    /// True when a is at least as long as b and b's codes equal a's at every offset 0..len(a)-len(b).
    static bool phonInclude(const learnRecord& a, const learnRecord& b);
    /// Drops the dead records, keeping the order of the others.
    void compact();
    /// Frees n slots: dead records first, then the live records of lowest priority
    /// (length + index + |score| x count / 2).
    void demandExtraLearn(short n);
    /// Order of lessons: length, then codes (signed), then the bytes of the characters.
    static int cmpLearnVoc(const learnRecord& a, const learnRecord& b);

    short learnCount() const { return m_learnCount; }
    /// Moves whenever the custom or learned words may have changed (a load, a lesson, a compaction):
    /// what was looked up under another stamp may be stale.
    std::uint32_t changeStamp() const { return m_changeStamp; }
    bool learnDirty() const { return (m_learnFlags & 1) != 0; }

protected:
    short m_learnCount = 0;
    std::uint8_t m_learnFlags = 0;  // bit 0: dirty
    std::string m_learnBasePath;

private:
    learnRecord recordAt(short index);
    void storeAt(short index, const learnRecord& record);
    short loadLearnFrom(const std::string& path);
    short promote(const learnRecord& candidate);
    int m_lessonsSinceSave = 0;
    std::uint32_t m_changeStamp = 0;
};
