// translator: converts the engine's input line of syllables into the likeliest words by dictionary, rules and learning.
#pragma once

#include <cstdint>

#include "phonetic/learnRecord.h"
#include "phonetic/ruleLine.h"

class superBase;

/// Unit kinds (negative unit codes) besides the end of the line (kAuEndOfLine, -1000).
constexpr short kAuBig5Run = -1001;
constexpr short kAuDigitRun = -1002;
constexpr short kAuLetterRun = -1003;
/// A run of other characters; with length 0 it is the word-boundary mark.
constexpr short kAuOtherRun = -1005;

/// One unit of the input line: a syllable, a run of non-phonetic characters, or the end of the line.
struct au {
    /// >= 0: the syllable index of a unit with one reading, or the semantic-store offset of its
    /// ascending readings (2-15 of them); negative: the unit kind.
    std::int16_t code;
    /// Head of the list of candidate records that start here; <= 0 none.
    std::int16_t first;
    /// Semantic class of a run.
    std::uint16_t runClass;
    /// Bits 0-3 number of readings, 4-7 chosen reading, 8-15 length in units of a person name starting here.
    std::uint16_t info;
    /// Byte offset of the unit in the line buffers.
    std::int16_t pos;
    /// Syllable: length in units of the word chosen here (1 a single character); run: its characters.
    std::int16_t length;
    /// Semantic class of the chosen tag of the word nailed here.
    std::uint8_t semantic;

    short readings() const { return static_cast<short>(info & 0xF); }
    short chosenReading() const { return static_cast<short>((info >> 4) & 0xF); }
    short nameLength() const { return static_cast<short>(info >> 8); }
    void setReadings(short n) { info = static_cast<std::uint16_t>((info & ~0x000F) | (n & 0xF)); }
    void setChosenReading(short r) { info = static_cast<std::uint16_t>((info & ~0x00F0) | ((r & 0xF) << 4)); }
    void setNameLength(short n) { info = static_cast<std::uint16_t>((info & 0x00FF) | ((n & 0xFF) << 8)); }
};

/// One word taking part in a word competition.
struct competingVoc {
    std::uint8_t start;
    std::uint8_t length;
    std::int16_t scoreA;
    std::int16_t scoreB;
    std::int16_t record;
};

/// One phrase of a phrase overlap list.
struct competingPhrase {
    std::uint8_t start;
    std::uint8_t length;
    std::int16_t score;
    std::int16_t record;
};

/// One entry of the monopoly-phrase registry.
struct auCut {
    std::uint8_t start;
    std::int16_t record;
};

class translator : public ruleLine {
public:
    /// Records one word competition takes at most.
    static constexpr short kMaxCompetingVocs = 40;
    /// Entries of the phrase overlap lists of all nesting levels together.
    static constexpr short kMaxCompetingPhrases = 50;
    /// Bytes of the buffer a tag's rules are expanded into.
    static constexpr int kRuleBufferSize = 4096;
    /// Look-up records one dictionary query may return.
    static constexpr short kLookupRoom = 1024;
    /// Idle update range (empty: start > end).
    static constexpr short kIdleStart = 1000;
    static constexpr short kIdleEnd = 0;
    /// Lookup-source flag bits.
    enum : short { kSourceMain = 1, kSourceCustom = 2, kSourceLearned = 4 };

    translator();
    ~translator() override = default;

    /// Empties the candidate store and the line: only the end unit (unit 0) remains; no update, no lesson.
    void reset();

    // Units.
    /// The unit's readings (syllable indices): its code field or its semantic-store block; null for a bad unit.
    const std::int16_t* auPcodeBuf(short unit) const;
    /// Code of reading r of the unit; -1 for a run, the end of the line or a bad reading.
    short auPcode(short unit, short reading) const override;
    /// Widens the update range over the unit.
    void markUpdate(short unit);
    /// The larger of the unit's name length and its length field.
    short maxPosLength(short unit) const;
    /// True when the unit is a syllable whose reading 0 is a punctuation break code.
    bool isBreakAu(short unit) const;

    /// Reanalyses the sentences around the update range; 0 when the range is empty, else 1.
    short translate();

    // Look-up and linking, after every insertion and deletion.
    /// Links the single-character candidates of the unit's readings; the Big5 character of the first
    /// (the ideographic space when the readings have none), 0 when the candidate store is full.
    short getChrLink(short unit);
    /// Links the words of length..4 units starting at the unit (never past a run or the end); 0 when the store is full.
    short getVocLink(short unit, short length);
    /// Links n look-up records at the head of the unit's list, keeping their order; 0 when the store ran out.
    short insert(short unit, const vocaIndexInfo* found, short n);
    /// Characters then words of a syllable unit, widening the update range; the character, or 0 on a full store.
    /// A run gives 1.
    short getAuLink(short unit);
    /// Words of length 2-4 from up to three units before the unit that reach it; 0 on a full store.
    short getAdjacentLink(short unit);
    /// getAuLink and getAdjacentLink, committing head words until they succeed; writes and returns the
    /// unit's provisional character, 0 for a run or when no word was left to commit.
    short getRelatedLink(short unit);
    /// Drops the unit's word records of at least minLength syllables.
    void pruneAuLink(short unit, short minLength);
    /// Drops the words of the three units before the unit that reach it (stops at a break).
    void pruneAdjacentLink(short unit);
    /// pruneAuLink of every word of the unit and pruneAdjacentLink.
    void pruneRelatedLink(short unit);

    // User environment (up to four environment codes).
    /// True when code is set.
    bool checkUserEnv(std::uint8_t code) const;
    /// Adds code unless present; -1 when four are set already.
    short setUserEnv(std::uint8_t code);
    /// Removes code; -1 when it is not set.
    short removeUserEnv(std::uint8_t code);
    /// True when one of the user's environments lies in the branch env of the environment tree.
    bool checkUserAncient(std::uint8_t env) const override;

    // Learning.
    /// Fills r from length syllable units from unit (runs skipped): shown characters and chosen readings.
    void setLearnRecord(learnRecord& r, short unit, short length, short score) const;
    /// Left bound of a lesson search: the unit after the nearest run or symbol syllable before unit, else 0.
    short learnLB(short unit) const;
    /// Lessons for the words ending at the mark and starting after it; learn's result (0 with learning off).
    short learnDisconnect(short mark, short score);
    /// Lessons for the words and concatenations around [pos, pos + count); learn's result (0 with learning off).
    short learnInclude(short pos, short count, short score);

    // Phrases.
    /// Builds or extends a phrase over the n + 1 stops (units, in line order): 0 nothing built, 1 a tag
    /// added to the same phrase, 2 a new phrase, 3 a new phrase with a tag; + 4 when a monopoly phrase
    /// made the new one invalid. A full store sets the overflow flag and gives 0.
    short newPhraseNode(std::uint8_t kind, std::uint8_t semClass, short level, short monopoly, const short* stops,
                        short n) override;
    /// Nails the phrase and registers it; -1 when the registry is full and cannot grow.
    short registerMonopolyPhrase(short start, short record);
    /// Invalidates every record from unit from on that crosses the phrase's part boundaries.
    void nailPhrase(short start, short record, short from);
    /// Fixes the best chains of non-overlapping phrases over [from, to), nesting into their parts.
    void concludePhraseUnits(short from, short to, short nailAll, short depth);
    /// Collects the competing phrases of [from, to) into list (at most capacity); returns their number.
    short getPhraseClosure(competingPhrase* list, short from, short to, short capacity);
    /// Picks the champion chain of the current overlap list (see phrChamp) from entry first on.
    static void travelPhraseComb(short depth, short score, short first);
    /// Nails a chain phrase when it has a monopoly level or rule score (or nailAll), then concludes its parts.
    void nailPhraseAndSubphrases(short start, short record, short from, short nailAll, short depth);

    // Word competition.
    /// Collects at most 40 competing words of length [minLength, maxLength] from the conclude cursor.
    short getVocClosure(short minLength, short maxLength, competingVoc* entries);
    /// Index of the winner among n (>= 2) competing words, by the span layouts of the closure.
    static short pickWinner(const competingVoc* entries, short n);
    /// Nails the competition winners of [minLength, maxLength] across the sentence.
    void concludeOfLength(short minLength, short maxLength);
    /// Fixes the word at start: invalidates its rivals, shows its characters and marks it; learns.
    void nailVoc(short start, short record);
    /// Marks a surname followed by one or two name-able characters as a person name.
    void markName();

    // The line, for the editable line and for inspection.
    /// Index of the end unit (the number of units before it).
    short unitCount() const { return m_auCount; }
    /// Unit i, 0..unitCount() (the end unit included).
    const au& unit(short i) const { return m_au[i]; }
    /// The three line buffers (bufferSize() bytes each): Big5 text, fixed characters, attributes.
    const char* textBuffer() const { return m_text; }
    const char* fixedBuffer() const { return m_fixed; }
    const char* attrBuffer() const { return m_attr; }
    short bufferSize() const { return m_bufSize; }
    /// Units of the stretch to reanalyse; empty (start > end) when idle.
    short updateStart() const { return m_updStart; }
    short updateEnd() const { return m_updEnd; }
    /// Bit 0: a store could not grow during the last analysis.
    short overflowFlags() const { return m_overflow; }
    /// Monopoly phrases registered in this analysis, and entry i of them.
    short registryCount() const { return m_cutCount; }
    const auCut& registryEntry(short i) const { return m_cuts[i]; }
    /// Big5 character shown at a syllable unit (0 none).
    std::uint16_t textChar(short unit) const;
    /// Queues the lesson taught after the next analysis: count >= 0 include, -1 disconnect; score 0 none.
    void setPendingLesson(short position, short count, short score);
    short pendingLessonPosition() const { return m_lessonPos; }
    short pendingLessonCount() const { return m_lessonCount; }
    short pendingLessonScore() const { return m_lessonScore; }
    /// Units before this one stood analysed in an earlier conversion of the same text (the line was
    /// rebuilt): the analysis teaches nothing about the words that lie wholly before it.
    short settledUnits() const { return m_settledUnits; }
    void setSettledUnits(short units) { m_settledUnits = units; }
    /// Lookup-source flags (kSource*); bit 2 also switches learning on.
    short sourceWord() const { return m_sourceWord; }
    void setSourceWord(short flags) { m_sourceWord = flags; }

    // Units as the rules see them.
    short auCode(short unit) const override;
    bool auIsBreak(short unit) const override { return isBreakAu(unit); }
    short auLength(short unit) const override;
    short auFirstRecord(short unit) const override;
    std::uint8_t auRunClass(short unit) const override;
    short auReadingCount(short unit) const override;
    std::uint16_t auFixedChar(short unit) const override;
    std::uint8_t defaultWeight() const override;
    const gnRuleManager& ruleTables() const override;
    void noteStoreOverflow() override { m_overflow |= 1; }

protected:
    /// Commits and removes the first word of the line; the number of units removed (0: nothing left).
    virtual short delOneVocaFromHead() = 0;
    /// Grows the monopoly-phrase registry; 0 on success. The translator's registry cannot grow.
    virtual short incrementAuCut() { return -1; }
    /// Called before every rule run.
    virtual void shareCpuTime() {}

    // Analysis steps.
    void initAnalysis();
    void initAnalysisAftDelVoc();
    void resetScoresAndValidFlags(short unit);
    void clearPhrases(short unit);
    void resetScores(short unit);
    void singleSentenceProc();
    /// Shows a syllable that no word took: its fixed character, else the first character of reading 0.
    void showAlone(short unit);
    void generateAllPhrases();
    void runRulesOfLength(short minLength, short maxLength, const short* phases, short mode);
    void runRule(const std::uint8_t* cluster, std::size_t size, short unit, short length, short record, short tag,
                 short mode, bool agrees, bool second);
    void runRulesOfPhrases(short mode);
    void runRulesOfPhrase(short unit, short record, short mode);

    /// Sets the record's chosen tag (the valid tag of greatest execScore, the first of equals); false
    /// (and the record made invalid) when it has tags but none is valid.
    bool chooseTag(short record, short& tagScore);
    /// Length in units of a word or phrase record.
    short recordLength(short record) const;
    bool isSyllable(short unit) const { return unit >= 0 && unit < m_auCount && m_au[unit].code >= 0; }
    void setTextChar(short unit, std::uint16_t big5);
    /// The lesson of a word record at unit: its own characters and the readings they name.
    learnRecord lessonOfRecord(short unit, short record, short score) const;
    /// Hands lessons to the database's learning store (heuristicBase::learn); its result.
    virtual short teach(learnRecord* lessons, short n);
    /// True when the word shown at unit has several characters (its attribute bytes read "[-").
    bool multiCharacterWord(short unit) const;

    superBase& base() const { return *database(); }

    // The line (memory supplied by the input-line entity).
    au* m_au = nullptr;
    char* m_text = nullptr;
    char* m_fixed = nullptr;
    char* m_attr = nullptr;
    auCut* m_cuts = nullptr;
    short m_bufSize = 0;
    short m_auCapacity = 0;
    short m_cutCapacity = 0;
    short m_auCount = 0;
    short m_cutCount = 0;
    short m_updStart = kIdleStart;
    short m_updEnd = kIdleEnd;
    short m_concludeCursor = 0;
    short m_newPhraseCount = 0;
    short m_overflow = 0;
    short m_lessonPos = 0;
    short m_lessonCount = 0;
    short m_lessonScore = 0;
    short m_settledUnits = 0;
    std::uint8_t m_envCount = 0;
    std::uint8_t m_env[4] = {};
    short m_sourceWord = 0;

    // Process-wide buffers of the phrase competition: one analysis at a time.
    static competingPhrase s_ovrlap[kMaxCompetingPhrases];
    static competingPhrase* s_phrOvrlap;
    static short s_phrOvrlapN;
    static short s_phrChamp[kMaxCompetingPhrases];
    static short s_phrChampN;
    static short s_champScore;
    static short s_curInd[kMaxCompetingPhrases];
};
