// The template of the Chinese input context: key, start, clear and end around the composing buffer hand-over.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chinese/KeyCommitController.h"
#include "chinese/RovadarBufferModel.h"
#include "framework/OVInputMethodContextBase.h"
#include "model/Candidate.h"
#include "model/SpecialMode.h"
#include "model/TokenVector.h"
#include "tables/ISequencePolicy.h"
#include "tables/ZTKeySequence.h"
#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"

class EnSubSeqMode;
class IPredictor;
class InputBuffer;
class OVBuffer;
class OVCandidate;
class OVInputCommand;
class OVService;
class ZIROZozeziz;

/// Turns each key into keyEventImpl, then pushes the composing state to the engine buffer as buffer
/// XML and shows, refreshes or hides the candidate window. Every context of every table module
/// composes into the one predictor's token vector, which belongs to the context started last.
class ZIROZozezizConstrainedContext : public OVInputMethodContextBase, public ISequencePolicy {
public:
    /// Over the module (not owned), its table and the predictor's token vector.
    explicit ZIROZozezizConstrainedContext(ZIROZozeziz* module);
    ~ZIROZozezizConstrainedContext() override;

    /// Keeps the buffer; the first start runs startImpl; pushes the buffer and shows the list.
    void start(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    /// Runs keyEventImpl; pushes the buffer XML when the key was handled and something changed.
    bool keyEvent(OVInputCommand* command, OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    /// The candidate step the host runs when the buffer XML asks for automatic candidates.
    void generateCandidateList(OVCandidate* candidate) override;
    /// Drops the composition, the lists and the committed tokens; pushes the empty buffer.
    void clear() override;
    /// When started: commits what is composed, leaves a special mode, ends, pushes the buffer.
    void end() override;

    virtual bool keyEventImpl(OVInputCommand* command, OVService* service) = 0;
    virtual void generateCandidateListImpl(bool fromHost) = 0;

    /// Commits text (UTF-8) to the client through the engine buffer; empty text sends nothing.
    void sendBuffer(const std::string& text);
    /// With changed and a dirty buffer model or English buffer: the overflow commit, the focus
    /// event, then the XML; both dirty flags are cleared.
    void updateBuffer(bool changed);
    /// The overflow commit of the first term and the word-focus event.
    void refreshBuffer();
    /// Hands the current page of the open list or grid to the candidate adapter, or hides it.
    void showCandidate(OVCandidate* candidate);
    /// The module's predictor.
    IPredictor* predictor() const;
    /// The English typing front's buffer and sub-sequence mode (neither owned), in the context and
    /// the buffer model.
    void setEnglishRelateModule(InputBuffer* buffer, EnSubSeqMode* mode);
    /// One (word, code) pair per token.
    std::vector<std::pair<std::string, std::string>> getSearchTypingInput(ZELTO::TokenVector& tokens);
    /// Whether a special mode is in force.
    bool isSpecialMode() override;

    /// Test access: the buffer model and the list page model.
    RovadarBufferModel& bufferModel() { return m_bufferModel; }
    AV1DPageModel& listPageModel() { return m_listPages; }
    ZTKeySequence& keySequence() { return m_keySequence; }

protected:
    /// Whether the buffer model showed something at its last serialisation.
    bool isComposed() const { return !m_bufferModel.displayString.empty(); }
    /// Leaves the special mode in the context and the buffer model.
    void leaveSpecialMode();
    /// Whether the English buffer holds typed characters.
    bool isEnglishTyped() const;

    ZIROZozeziz* m_module;
    OVService* m_service = nullptr;
    ZTKeySequence m_keySequence;
    InputBuffer* m_englishBuffer = nullptr;
    EnSubSeqMode* m_englishSubSeqMode = nullptr;
    RovadarBufferModel m_bufferModel;
    std::vector<Candidate> m_customWordCandidates;
    AV2DPageModel m_gridPages;
    AV1DPageModel m_listPages;
    ZELTO::TokenVector m_committedTokens;
    SpecialMode* m_specialMode = nullptr;
    OVBuffer* m_engineBuffer = nullptr;
    KeyCommitController m_keyCommitController;
    std::string m_focusedWord;
    int m_focusedPosition = 0;
};
