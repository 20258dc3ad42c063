// The English sub-sequence mode: the search mode behind English completion, over its own corpus manager and
// corpus store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "english/EnCandidateRules.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtCorpusDBHelper.h"
#include "english/ZtCorpusMgr.h"
#include "english/ZtInputCondition.h"
#include "model/SpecialMode.h"

class OVService;
class SearchTypingDLLEng;

/// One per English typing front, main thread only. It always works on its own manager and store; the engine
/// it may be given is kept and never used. Texts are single-byte ASCII.
class EnSubSeqMode : public SpecialMode, public EnCandidateRules {
public:
    /// Type bit of the typed text offered as a candidate of its own.
    static constexpr std::uint32_t kTypeTypedText = 1024;
    /// Words of at most this many characters are hidden in speed mode.
    static constexpr int kSpeedModeLimit = 5;

    /// Opens the configuration's system dictionary, user database and sync database (in that order; a file
    /// that cannot be opened is reported on standard error and leaves the mode answering without it), sets the
    /// store's capacities from learnDBCapacity and capacity, wires manager and store and loads the user corpus.
    /// Ready at once.
    explicit EnSubSeqMode(const SpecialModeConfig& config, SearchTypingDLLEng* engine = nullptr);
    ~EnSubSeqMode() override;
    EnSubSeqMode(const EnSubSeqMode&) = delete;
    EnSubSeqMode& operator=(const EnSubSeqMode&) = delete;

    /// Always empty: the typed text shows as it is.
    std::string KeystrokesRepresentation(const std::string& keys, const std::string& extra) override;
    /// Never blocks the search.
    bool preSearch() override;
    /// The generated candidates for the keys (no input condition), converted for display.
    std::vector<CandidateInfo> generateCandidates(const std::string& keys) override;
    /// Each candidate's highlights from its display text and typed keys.
    void updateCandidatesHighlight(std::vector<CandidateInfo>& candidates) override;
    /// Learns the selected word (without its final non-alphanumerics) or phrase (unchanged) as a user row
    /// typed with keys; the corpus manager's learning code, 0 when nothing is left to learn.
    int selectCandidate(const std::string& text, const std::string& keys) override;
    using SpecialMode::deleteWordFromDB;
    /// Nothing to do at the end of a context.
    void endContext() override;
    /// True (and sets the base's flag).
    bool isSubSeq() override;
    /// 3 candidates on the first page.
    int firstPageSize() override;

    /// Replaces list with the ranked candidates for the typed text and answers their number; an empty text
    /// answers 0 and leaves the list as it was.
    virtual int generateCandidates(std::vector<ZtCandidateInfo>& list, const std::string& text,
                                   const ZtInputCondition* condition);
    /// Empties the list when the first corpus candidate's keys are its value, or its keys are plain short
    /// dictionary words; false when kept, and for the single short exact answer in speed mode.
    virtual bool hideCandidateWhenMatchedCandidate(std::vector<CandidateInfo>& list);
    /// In speed mode, for a typed text of at most 5 characters, removes the values of at most 5.
    virtual void hideCandidateIfSpeedMode(const std::string& text, std::vector<CandidateInfo>& list);

    /// The record form, with the typed keys given.
    bool hideCandidateWhenMatchedCandidate(std::vector<ZtCandidateInfo>& list, const std::string& keys);
    /// The record form: for a text of 1 to 5 characters; words of type bit 32 stay.
    void hideCandidateIfSpeedMode(const std::string& text, std::vector<ZtCandidateInfo>& list);

    /// Deletes a user word or phrase; true only when the manager removed a user row or lowered a system word.
    bool deleteWordFromDB(const std::string& text);
    /// Toggles speed mode and shows "Switch To Speed Mode" or "Switch To Normal Mode" through the service
    /// (none when it is null); true.
    bool switchSpeedMode(OVService* service);
    /// Opens the configured system dictionary when it is not open; an open one stays as it is. The given paths
    /// are not used.
    void setSystemDictEn(const std::vector<std::string>& paths);
    /// The corpus manager's minimum user frequency.
    void setMinUserFreq(int frequency);
    /// 0 retries phrases and splits at capitals, 1 neither, 2 takes each letter as a word's initial.
    void setEnglishMode(int mode);
    /// Would queue the word for the spell-check worker, which is left out: does nothing (with the asynchronous
    /// option on, generation then uses no suggestions).
    void spellCheckByThread(const std::string& word);
    /// The four option bytes: the typed text as a candidate (A, B), asynchronous spell check, spell check.
    void setOptionBytes(std::uint8_t userKeyinA, std::uint8_t userKeyinB, std::uint8_t asyncSpellCheck,
                        std::uint8_t spellCheck);

    /// Puts the typed text in front as a candidate of its own when a user key-in option is on (not for " ").
    void addUserKeyinToCandidate(std::vector<ZtCandidateInfo>& list, const std::string& text);
    /// Spelling suggestions for the last typed word that no candidate holds at its place, then the typed text.
    void handleUserKeyinAndSpellCheck(std::vector<ZtCandidateInfo>& list, const std::string& text);

    bool isSpeedMode() const { return m_speedMode; }
    void setSpeedMode(bool on) { m_speedMode = on; }
    int englishMode() const { return m_englishMode; }
    ZtCorpusMgr& corpusMgr() { return m_corpusMgr; }
    ZtCorpusDBHelper& corpusDB() { return m_corpusDB; }

private:
    // The phrase step: true when it gave the answer, false when the word step follows with s (and side).
    bool phraseStep(std::vector<ZtCandidateInfo>& list, std::string& s, std::vector<ZtCandidateInfo>& side,
                    const std::string& text, const ZtInputCondition* condition);
    int wordStep(std::vector<ZtCandidateInfo>& list, const std::string& s, const std::vector<ZtCandidateInfo>& side,
                 const std::string& text, const ZtInputCondition* condition);
    int plainWordStep(std::vector<ZtCandidateInfo>& list, const std::string& s,
                      const std::vector<ZtCandidateInfo>& side, const std::string& text,
                      const ZtInputCondition* condition);
    // The manager's query with jump search on or off.
    void query(std::vector<ZtCandidateInfo>& out, const std::string& keys, bool jumpSearch,
               const ZtInputCondition* condition);

    bool m_speedMode = false;
    int m_speedModeLimit = kSpeedModeLimit;
    SearchTypingDLLEng* m_engine = nullptr;
    std::uint8_t m_userKeyinA = 0;
    std::uint8_t m_userKeyinB = 0;
    std::uint8_t m_asyncSpellCheck = 0;
    std::uint8_t m_spellCheck = 1;
    int m_englishMode = 0;
    // The store is destroyed before the manager whose pools it borrows.
    ZtCorpusMgr m_corpusMgr;
    ZtCorpusDBHelper m_corpusDB;
};
