// customBase: the user's custom words over the main dictionary and the rule trees (store, USER.UDB, USER.DIC).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "phonetic/bFile.h"
#include "phonetic/bottomUpMemoryManager.h"
#include "phonetic/dataBase.h"
#include "phonetic/gnRuleManagerForRead.h"
#include "phonetic/userVocIndex.h"

/// Keyboard base of the database (no operations).
class keyboardMap {};

// Custom words (kind 0 the user's own, kind 1 main-dictionary words suppressed by learning) live in
// two growable blocks: an index of userVocIndex entries, sorted by kind, then syllables (signed,
// over the shorter length), then length; and a body of 16-bit units managed by the bottom-up
// allocator (minimum block 4 units). A group's block holds its n syllables, then each word as n
// Big5 values. In memory a syllable is a syllable index; in USER.UDB a phonetic code.
//
// USER.UDB (little-endian): 0 4 entries N; 4 4 the header's carried value; 8 4 body top U (units);
//   12 8N the entries; 12+8N 2U body units 0..U-1 (holes included).
// USER.DIC (Big5 text), one change a line: blanks, an optional "-" (delete), an optional "%"
//   (suppressed word), the word (1-4 two-byte characters), a blank, its Zhuyin syllables. Later
//   additions and deletions are logged in the same grammar.
// The block storage itself is the derived database's.
class customBase : public dataBase, public keyboardMap, public bottomUpMemoryManager<int>, public gnRuleManagerForRead {
public:
    /// Minimum block of the custom-word allocator, in units.
    static constexpr int kMinBlock = 4;
    /// Words a group holds at most.
    static constexpr int kMaxGroupWords = 16;
    /// Bytes the user base name may have, so that every file name built from it fits 256 bytes.
    static constexpr std::size_t kMaxBaseName = 251;

    /// Status codes.
    enum : short {
        kNoUserFile = -218,     ///< no user base name, or a user file could not be written or read
        kNoSuchWord = -220,     ///< delete: the word is not in its group
        kNoSuchGroup = -221,    ///< delete: no group with these syllables and kind
        kNoSpace = -222,        ///< the index or the body could not grow (or a shrink failed)
        kDuplicate = -223,      ///< add: the word is already there, or the group is full
        kBlockFailed = -245,    ///< load: a block could not grow
    };
    /// Load flags of loadCustomBase.
    enum : short { kChangeFileMissing = 0x01, kChangeFileApplied = 0x11, kChangeFileRejected = 0x31 };

    customBase() = default;
    ~customBase() override = default;

    // Block storage, in 16-bit units of the body or 8-byte entries of the index; every write sets
    // the changed flag.
    /// Copies up to n units from offset into destination (within the body block); returns the units copied.
    virtual int blockRead(void* destination, int offset, int n) = 0;
    /// Writes up to n units at offset (within the body block); returns the units written.
    virtual int blockWrite(int offset, const void* source, int n) = 0;
    /// Grows the index block to bytes (or by a 4096-byte step); 0, or -1 when it cannot grow.
    virtual int incrementCustIndBody(std::size_t bytes) = 0;
    /// Moves n index entries from from to to (the ranges may overlap).
    virtual void moveVocIndices(int to, int from, int n) = 0;
    /// Copies up to n index entries from first; returns the entries copied.
    virtual int readVocIndices(userVocIndex* destination, int first, int n) = 0;
    /// Writes up to n index entries at first; returns the entries written.
    virtual int writeVocIndices(int first, const userVocIndex* source, int n) = 0;

    /// Writes USER.UDB atomically (the previous file kept as USER.~DB); 0, or -218 without a user
    /// base name or when it cannot be written (the old file then stays).
    virtual short saveBinCustomVocs();
    /// Reads USER.UDB, or USER.~DB when USER.UDB is missing or damaged. 0 (also when neither exists:
    /// an empty store); -245 when a block cannot grow, -218 when both files are short or damaged; on
    /// failure the store is empty and the name emptied, so nothing overwrites the user's files.
    virtual short loadBinCustomVocs();

    /// Adds a word (n Big5 values, n syllable indices, kind 0 or 1) and logs it in USER.DIC: 0, -223,
    /// -222, or -218 when it has no user base name or the log cannot be written (the word is added).
    short addCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind);
    /// Deletes a word and logs it: 0, -221, -220, -222, or -218 as for addCustVoc (the word is deleted).
    short delCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind);
    /// addCustVoc without logging: 0, -223 (present, group full, bad length or kind) or -222.
    short _addCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind);
    /// delCustVoc without logging: 0, -221, -220 or -222.
    short _delCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind);

    // Look-ups of the user-word store.
    /// 1-based position of word (n Big5 values) in its group of these n syllables and kind, or 0.
    virtual short existCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind);
    /// User words (kind 0) of n units matching readings, at most room records; returns the records written.
    virtual short getCustVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short n);

    /// Index of the group of these syllables and kind, with its entry; or -1 with the insertion
    /// position in entry.offset.
    int phonTypeSearch(const std::int16_t* syllables, short n, short kind, userVocIndex& entry);
    /// 1-based position of word among the words of the group at offset, or 0.
    short spVocSearch(int offset, short words, const std::uint16_t* word, short n);
    /// Syllables over the shorter length, then lengths, then kinds; the first difference.
    static int cmpCustIndex(const std::int16_t* a, const std::int16_t* b, short lengthA, short lengthB, short kindA,
                            short kindB);
    /// Difference of the first pair of signed 16-bit values that differ among the first n, else 0.
    static int int16cmp(const std::int16_t* a, const std::int16_t* b, short n);
    /// Turns every group's syllables into syllable indices (true) or phonetic codes (false). A code
    /// the same-phonetic table lacks is kept (as 0x8000 | code) so that a rebuilt table loses nothing;
    /// such a group matches no look-up and is written back with its code.
    void blockFormat(bool toIndices);
    /// Sets the user base name, loads USER.UDB and applies USER.DIC (with a USER.~IC left by an
    /// interrupted start first). Returns 0 when the store could not be loaded, 1 without a change
    /// file, 0x11 when every line applied, 0x31 when some were rejected (they stay in USER.DIC with a note).
    short loadCustomBase(const std::string& basePath);

    /// Compares the stamps at the start of "zelto.tab" with "p2b.tab" and "gnrule.tab": 0, or -254
    /// with a Big5 message on a mismatch (-246 when the stamps cannot be read).
    short matchDate(bFile& file, std::string& message);
    /// Empties the store: top = minimum block, a head mark of that size, no entries, changed flag off.
    void clear();

    /// The word's normalised rule cluster (size bytes from rule-data offset; none when size is 0)
    /// followed by rule list ruleSet of the class and its ancestors, into out (outSize bytes; rules
    /// that do not fit are left out). Returns the bytes written, -1 when out has no room.
    int getApplyRule(std::uint8_t* out, int outSize, std::int32_t offset, short size, std::uint8_t semClass,
                     short ruleSet, short mode) override;

    /// Bit 0: custom words or learned records changed since loading.
    std::uint8_t changedFlag() const { return m_changed; }
    /// Path of the user files without extension; empty when they have no files.
    const std::string& userBaseName() const { return m_userBaseName; }
    /// Number of groups in the index.
    int custEntryCount() const { return m_custHeader ? static_cast<int>(m_custHeader->indexCount) : 0; }
    /// The Big5 notes written after rejected USER.DIC lines (each ends with a line end).
    static const std::string& noteHalfWidth();
    static const std::string& noteNoWord();
    static const std::string& noteTooLong();
    static const std::string& noteCountMismatch();
    static const std::string& noteFull();

protected:
    /// Appends the change to USER.DIC; 0, or -218 when there is no name or the file cannot be written.
    short logCustVoc(const std::int16_t* syllables, const std::uint16_t* word, short n, short kind, bool deletion);

    customHeader* m_custHeader = nullptr;  // the header block
    std::uint8_t m_changed = 0;
    std::string m_userBaseName;

private:
    short loadBinFrom(const std::string& path);
    // Applies the change lines of text; rejected lines (with their notes) go to rejected. Returns the errors.
    int applyChangeLines(const std::string& text, std::string& rejected);
    // Applies one line (without its line end); the note of a rejection, or empty.
    std::string applyChangeLine(const std::string& line);
    // Sorts the index entries into their order (after a load).
    void sortIndex();
    std::vector<userVocIndex> readAllIndices();
    // False while USER.UDB is known to be damaged: a save must then not rotate it over USER.~DB.
    bool m_mainStoreSound = true;
};
