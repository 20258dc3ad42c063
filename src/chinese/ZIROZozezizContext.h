// The per-client context of a table input method: key dispatch, composing, the homophone list, commit with learning.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chinese/AcronymMode.h"
#include "chinese/CustomWordCandidateEventHandler.h"
#include "chinese/NormalCandidateEventHandler.h"
#include "chinese/OneKeyTriggerDeterminator.h"
#include "chinese/PartialMatchCandidateEventhandler.h"
#include "chinese/PhraseMode.h"
#include "chinese/SearchTypingEnCandidateEventHandler.h"
#include "chinese/SpecialModeCandidateEventHandler.h"
#include "chinese/SubSeqMode.h"
#include "chinese/TimlyTriggerDeterminator.h"
#include "chinese/TwoDCandidateEventHandler.h"
#include "chinese/TwoDCandidateSource.h"
#include "chinese/ZIROZozezizConstrainedContext.h"
#include "english/EnglishSearchTypingBase.h"
#include "english/EnglishSearchTypingHost.h"
#include "tables/ProfileManagerEventArg.h"
#include "tables/SequencePackage.h"
#include "util/AVInputCommand.h"
#include "util/CandidateSelectedEventArgs.h"
#include "util/Event.h"
#include "util/MessageLogProcessor.h"

/// Fills in the template: which handler takes a key (an open list, a special-mode trigger, the
/// special mode, alphanumeric mode, rotation, Control, Space, composing or editing), the homophone
/// list of the token at the caret, the special modes and custom words, and the commit that feeds
/// the search typing and the profile store before the text reaches the client. Notices go through
/// the service as tooltips; nothing is shown while no service is set.
class ZIROZozezizContext : public ZIROZozezizConstrainedContext, private EnglishSearchTypingHost {
public:
    /// Over the module (not owned); subscribes to its profile manager's custom-word events, points
    /// the search typing at the module's input method and opens its own English typing front over
    /// the English input method's files.
    explicit ZIROZozezizContext(ZIROZozeziz* module);
    /// Deletes the English front and unsubscribes from the profile manager, which outlives the context.
    ~ZIROZozezizContext() override;
    ZIROZozezizContext(const ZIROZozezizContext&) = delete;
    ZIROZozezizContext& operator=(const ZIROZozezizContext&) = delete;

    /// Commits the composition as the template does, the English text being typed included.
    void end() override;
    void startImpl(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    void clearImpl(OVConstrainedBuffer* buffer) override;
    void endImpl(OVConstrainedBuffer* buffer) override;
    bool keyEventImpl(OVInputCommand* command, OVService* service) override;
    void generateCandidateListImpl(bool fromHost) override;
    bool dumpDebugInfo() override;
    void dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info) override;

    /// Text committed by the English typing front: sent at once on an empty sentence, else
    /// inserted before the caret; true.
    bool pushText(const std::string& text) override;
    /// The notice through the service, when one is set.
    void notifyMessage(const avu8string& text);

    // Key roads (true: handled).
    bool candidateEvent();
    bool punctuationKey();
    bool keyAlphanumericMode();
    bool keyPrintable();
    bool keyCompose();
    bool keyNonRadical();
    bool keyFunctional();
    bool keyEscape();
    bool keyRemove();
    bool keyMove();
    bool keyReturn();
    bool rotateTopCandidates(std::size_t n);
    bool updateAlphanumeticTokenVector(ZELTO::TokenVector& tokens, OVInputCommand& command);
    void easyPredictorShowCandidate();
    void backwardTokenVectorCaret();

    // Alphanumeric mode with English completion.
    /// The English road: typing, Return, the arrows, removal and paging of the English text.
    bool keyAlphanumericModeUsingSearchTyping(OVInputCommand* command);
    bool keyAlphanumericModeReturn(OVInputCommand* command);
    bool keyAlphanumericModeVerticalMotion(OVInputCommand* command);
    bool keyAlphanumericModeHorizontalMotion(OVInputCommand* command);
    bool keyAlphanumericModeHyperMotion(OVInputCommand* command);
    bool keyAlphanumericModeRemoval(OVInputCommand* command);
    /// A key the English list does not take: typed into the English text.
    void onAlphanumericCandidateTyping(OVInputCommand* command);
    /// Deletes the word from the user's English words and says whether it could.
    void onCandidateDelete(const std::string& word);
    /// The English list was closed: the English text is committed as typed.
    void onCandidateEscape(bool);
    /// Commits the unfinished English sentence to learning.
    void englishFlashLearnAcronym();
    /// Switches the English completion's speed mode; true when it switched.
    bool switchSpeedModeOfEnglishSubSequenceMode();
    /// Commits the full-width form of the key; true exactly when there is one.
    bool keyFullEnglish();
    /// The English typing front.
    EnglishSearchTypingBase& englishFront() { return *m_englishFront; }

    // Special modes.
    /// The key road while a special mode is in force: its list's handler, then Escape leaves,
    /// Backspace and Delete drop the last typed key, the cursor keys and Return do nothing, any
    /// other key is typed; true.
    bool specialModeKeyEvent(OVInputCommand* key, OVService* service);
    /// Looks the typed keys up in the mode in force and opens or closes its list.
    void updateSpecialMode();
    /// Whether keys that the table cannot make into a syllable should be looked up as an acronym.
    static bool isReadyToTriggerAcronymMode(DAOIMTable* table, const SequencePackage& package, bool refusalPending);
    /// True when a equals b or is empty, else when b holds every character of a as often as a does.
    static bool isKeystrokeLike(const std::string& a, const std::string& b);
    /// The special mode in force, or null.
    SpecialMode* specialMode() const { return m_specialMode; }

    /// Counts refused choices of the process; the notice is due on failures 1, 101, 201 ...
    class FailureNotices {
    public:
        /// Counts one failure; true when its notice is due.
        bool countFailure();

    private:
        unsigned long m_failures = 0;
    };
    /// The one count of the process for "超過詞庫上限".
    static FailureNotices& storeFullNotices();

    // Control keys and custom words.
    /// A key with Control: －, …, the symbol grid, and the custom words of the phrase before the caret.
    bool keyWithCtrl();
    /// Collects the phrases of 2 to 6 tokens ending at the caret; false when there are none.
    bool setCustomWordCandidates(int caret);
    /// Opens the collected phrases as the custom-word list; false when there are none.
    bool updateCustomWordCandidateWindow();
    /// Adds or removes the phrase of length tokens at the caret as a custom word; only for a
    /// sentence of Chinese characters alone (else a notice and nothing stored); true.
    bool customizeWord(int caret, int length);
    /// Toggles the phrase in the profile store and converts the sentence again.
    void addOrDeleteCustomWord(const Candidate& candidate);
    void onAddOrDelCustomWord(int index);
    void onCustomWordEscape(bool);
    void onCustomWordAdded(const ProfileManagerEventArg& arg);
    void onCustomWordDeleted(const ProfileManagerEventArg& arg);

    // Commit.
    bool keyCommit();
    void easyPredictorSelectAndCommit(std::size_t tokenIndex, std::size_t row);

    // The list and its events.
    bool keyForCandidate1D();
    void onCandidateSeleted(int pageRow);
    void onSpecialModeCandidateSeleted(int pageRow);
    void speicalModeCandidateEscape(bool);
    void onCandidateClose(bool);
    bool isCandiModelStarted() const;
    void endCandiModel();
    bool setCandidateAndUpdateWindow(const std::vector<CandidateInfo>& candidates, int firstPageSize,
                                     bool forceVertical);

    // The grid and its events.
    /// Opens the grid over the source (nothing for a null source); true.
    bool tryToSwitchCandidate2DData(TwoDCandidateSource* source);
    void reloadCandidate2DData(TwoDCandidateSource* source);
    /// Walks the switching map from the source to the next source with data and opens it; stops,
    /// changing nothing, at a source already visited.
    void tryToSwitchNextCandidate2DData(TwoDCandidateSource* source);
    /// The symbol grid, to replace a punctuation token at the caret; otherwise the near sounds.
    void onSwitchToAmbiPhoneticCandidate(bool);
    void onSwitchNext2DCandidate(bool);
    void closeCandidate2D(bool);
    void on2DCandidateSelected(const TwoDCandidateSelectArgs& cell);
    /// Opens the symbol grid to insert symbols; true.
    bool tryToSwitchSymbolCandidate2DData();
    /// A command of type 5 opens the symbol grid (true); any other is no such command.
    bool NonKeyCommand();
    /// The source of the open grid; null when none.
    TwoDCandidateSource* currentGridSource() const { return m_currentGridSource; }
    /// Test access: the grid page model.
    AV2DPageModel& gridPageModel() { return m_gridPages; }

    // Small operations of the class that nothing calls yet.
    std::string getIntegratedAcronyString(ZELTO::TokenVector& tokens, const std::string& text);
    bool isTokenVectorEmpty() const;
    bool isBufferModelEmpty();
    void turnModelAutoCandiateOn();
    void addControlKeyToMessageLogProcessor();

private:
    /// When the sentence holds a letter, digit, symbol or punctuation token: the notice that only
    /// Chinese words are learned, and true.
    bool refuseNonChineseWords();
    /// Gives the tokens from index from to the caret (a recalled text just inserted) the syllables
    /// of the keystroke string it was stored with, where its groups fit the tokens.
    void takeStoredKeys(std::size_t from, const std::string& keystroke);
    bool insertSpace();
    void refuseSyllable();
    void fireWordCompleteBeforeCaret();
    void insertPunctuation(const std::string& value);
    bool isGridOpen() const;
    bool gridKeyEvent();
    bool openSymbolGrid();
    bool triggerSpecialMode();
    void enterSpecialMode(SpecialMode* mode);
    bool openAcronymModeByItself();
    bool customWordKeyEvent();

    AVInputCommand* m_currentCommand = nullptr;
    TwoDCandidateSource* m_currentGridSource = nullptr;
    TwoDCandidateSource* m_lastSymbolSource = nullptr;
    SubSeqMode m_subSeqMode;
    AcronymMode m_acronymMode;
    PhraseMode m_phraseMode;
    PartialMatchCandidateEventhandler m_partialMatchHandler;
    SpecialModeCandidateEventHandler m_specialModeHandler;
    NormalCandidateEventHandler m_normalHandler;
    TwoDCandidateEventHandler m_gridHandler;
    CustomWordCandidateEventHandler m_customWordHandler;
    SearchTypingEnCandidateEventHandler m_englishListHandler;
    TimlyTriggerDeterminator m_subSeqTrigger;
    TimlyTriggerDeterminator m_acronymTrigger;
    OneKeyTriggerDeterminator m_phraseTrigger;
    std::vector<std::pair<ITriggerDeterminator*, SpecialMode*>> m_triggers;
    std::map<std::string, TwoDCandidateSource*> m_gridSwitchMap;
    bool m_invalidKey = false;
    bool m_refusalPending = false;
    MessageLogProcessor m_typingLog;
    Event<const CandidateSelectedEventArgs&> m_candidateSelectedEvent;
    std::unique_ptr<EnglishSearchTypingBase> m_englishFront;
    bool m_tabFlag = false;
};
