// The per-client context of a table input method: key dispatch, composing, the homophone list, commit with learning.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chinese/NormalCandidateEventHandler.h"
#include "chinese/PartialMatchCandidateEventhandler.h"
#include "chinese/SpecialModeCandidateEventHandler.h"
#include "chinese/TwoDCandidateEventHandler.h"
#include "chinese/TwoDCandidateSource.h"
#include "chinese/ZIROZozezizConstrainedContext.h"
#include "util/AVInputCommand.h"
#include "util/MessageLogProcessor.h"

/// Fills in the template: which handler takes a key (an open list, alphanumeric mode, rotation,
/// Control-Alt, Space, composing or editing), the homophone list of the token at the caret, and the
/// commit that feeds the search typing and the profile store before the text reaches the client.
/// Notices go through the service as tooltips; nothing is shown while no service is set.
class ZIROZozezizContext : public ZIROZozezizConstrainedContext {
public:
    /// Over the module (not owned); points the search typing at the module's input method.
    explicit ZIROZozezizContext(ZIROZozeziz* module);
    ~ZIROZozezizContext() override;

    void startImpl(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    void clearImpl(OVConstrainedBuffer* buffer) override;
    void endImpl(OVConstrainedBuffer* buffer) override;
    bool keyEventImpl(OVInputCommand* command, OVService* service) override;
    void generateCandidateListImpl(bool fromHost) override;
    bool dumpDebugInfo() override;
    void dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info) override;

    /// Text committed by the English typing front: sent at once on an empty sentence, else
    /// inserted before the caret; true.
    bool pushText(const std::string& text);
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
    bool insertSpace();
    void refuseSyllable();
    void fireWordCompleteBeforeCaret();
    void insertPunctuation(const std::string& value);
    bool isGridOpen() const;
    bool gridKeyEvent();
    bool openSymbolGrid();

    AVInputCommand* m_currentCommand = nullptr;
    TwoDCandidateSource* m_currentGridSource = nullptr;
    TwoDCandidateSource* m_lastSymbolSource = nullptr;
    PartialMatchCandidateEventhandler m_partialMatchHandler;
    SpecialModeCandidateEventHandler m_specialModeHandler;
    NormalCandidateEventHandler m_normalHandler;
    TwoDCandidateEventHandler m_gridHandler;
    std::map<std::string, TwoDCandidateSource*> m_gridSwitchMap;
    bool m_invalidKey = false;
    bool m_refusalPending = false;
    MessageLogProcessor m_typingLog;
    bool m_tabFlag = false;
};
