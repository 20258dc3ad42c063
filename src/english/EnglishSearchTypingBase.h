// The English typing front that an input context embeds: keys into the typing buffer, candidates from the
// sub-sequence mode, chosen words in place of the typed ones, commits to the host and learning of all of it.
#pragma once

#include <string>
#include <vector>

#include "english/EnSubSeqMode.h"
#include "english/EnglishSearchTypingConfig.h"
#include "english/EnglishSearchTypingHost.h"
#include "english/InputBuffer.h"
#include "english/LearningEventManager.h"
#include "english/WordandKeyArg.h"
#include "english/ZtCandidateInfo.h"
#include "model/SpecialModeConfig.h"
#include "util/Event.h"

/// Owns its sub-sequence mode (and through it its own corpus manager and store connections), its learning and
/// its typing buffer. Texts are single-byte ASCII. Nothing here depends on which context owns it. Main thread
/// only.
class EnglishSearchTypingBase {
public:
    /// Key codes the front takes.
    static constexpr char kBackspace = 8;
    static constexpr char kTab = 9;
    static constexpr char kReturn = 13;
    /// The type of a starter word.
    static constexpr std::uint32_t kStarterType = 132;
    /// The preselection mark of a candidate.
    static constexpr std::uint32_t kPreselected = 2048;
    /// The mark of the typed text offered as a candidate.
    static constexpr std::uint32_t kTypedText = 1024;

    /// The mode over config's files (opened at once); host is not owned and may be null.
    EnglishSearchTypingBase(const SpecialModeConfig& config, EnglishSearchTypingHost* host);
    EnglishSearchTypingBase(const EnglishSearchTypingBase&) = delete;
    EnglishSearchTypingBase& operator=(const EnglishSearchTypingBase&) = delete;

    /// One key (printable, Backspace, Tab or Return); whether it was handled (an unhandled key reaches the
    /// client).
    bool onKey(char key);
    /// Types a printable character; true.
    bool onTyping(char c);
    /// Removes the character before the caret; with an empty buffer drops one character of the sentence cache
    /// and is not handled.
    bool onBackKey();
    /// Return or Tab with text and no list: commits the buffer.
    bool onReturnKey();
    /// Chooses the candidate at index of the last list (-1: the typed text itself) in place of the typed text
    /// and learns it; addBlank 1 types a pending blank after it. False (nothing changes) outside the list.
    bool onCandidateSelection(int index, int addBlank);
    /// Replaces out with the candidates for the text before the caret; automatic when the host asked.
    void generateCandidate(std::vector<ZtCandidateInfo>& out, bool automatic);
    /// Commits and learns the buffer's text, if any.
    void sendAndLearnBuffer();
    /// The end of typing: commits what is typed and the unfinished sentence.
    void onEnd();
    /// Whether the buffer held text; the text is dropped without being sent or learned.
    bool onCancel();
    /// Drops the typed text and the last list.
    void onClean();
    /// Commits and forgets the unfinished sentence.
    void flashLearningPhrase();
    /// Hands text to the host.
    void pushWord(const std::string& text);
    /// The typed text.
    std::string getDisplayText() const;
    /// The starter words of a new sentence (only when the sentence cache is empty), appended to out.
    void addPossibleCandidate(std::vector<ZtCandidateInfo>& out);

    /// Copies the switches into the front, its buffer and its mode.
    void setConfig(const EnglishSearchTypingConfig& config);
    /// The mode's speed-mode switch.
    void setSpeedMode(bool on);
    /// 0 the only style the system uses; bit 1 also stops the buffer's automatic pushes.
    void setEnglishMode(int mode);
    /// The store's removeUserDB, then the user corpus reloaded; the store's result (1 done, 0 failed).
    int cleanUserDB(int what);
    /// The store's importToUserDB, then the user corpus reloaded; the store's result (1 done, 0 failed).
    int importToUserDB(int kind, const std::string& textOrPath);
    void allowDBAccessFile(bool allow);

    InputBuffer& inputBuffer() { return m_buffer; }
    const InputBuffer& inputBuffer() const { return m_buffer; }
    EnSubSeqMode& subSeqMode() { return m_mode; }
    LearningEventManager& learning() { return m_learning; }
    /// The last list generateCandidate stored.
    const std::vector<ZtCandidateInfo>& currentCandidates() const { return m_candidates; }
    /// The candidate automatic selection would take; -1 when none.
    int preselectedIndex() const { return m_preselected; }
    /// A candidate was chosen and nothing was typed since.
    bool justSelected() const { return m_justSelected; }
    /// A list entry was chosen since the last key.
    bool candidateChosen() const { return m_candidateChosen; }
    const EnglishSearchTypingConfig& config() const { return m_config; }

private:
    bool flag(int index) const { return m_config.flags[static_cast<std::size_t>(index)] != 0; }
    void markPreselection(std::vector<ZtCandidateInfo>& out, const std::string& expansion);
    void keepFirstOfRepeatedWord(std::vector<ZtCandidateInfo>& out);
    void commit(const std::string& text);

    Event<const WordandKeyArg&> m_selectedEvent;
    Event<const std::string&> m_commitEvent;
    EnSubSeqMode m_mode;
    LearningEventManager m_learning;
    InputBuffer m_buffer;
    std::vector<ZtCandidateInfo> m_candidates;
    EnglishSearchTypingHost* m_host;
    EnglishSearchTypingConfig m_config;
    bool m_justSelected = false;
    int m_preselected = -1;
    bool m_candidateChosen = false;
    int m_englishMode = 0;
};
