// An engine context whose composing state lives in a buffer model and whose candidates live in a
// page model; the base sends the buffer model's XML to the host after each handled key.
#pragma once

#include "framework/OVInputMethodContextBase.h"
#include "util/AV1DPageModel.h"

class AVBufferModel;

class OVConstrainedInputMethodContextBase : public OVInputMethodContextBase {
public:
    OVConstrainedInputMethodContextBase();

    /// The base start, then sends the buffer model when it is dirty.
    void start(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    /// When started: the base end, then sends the buffer model when it is dirty.
    void end() override;
    /// Runs keyEventImpl; sends the buffer model only when the key was handled; then showcandi.
    /// Output always goes to the buffer of the last start, not to the buffer given here.
    bool keyEvent(OVInputCommand* command, OVBuffer* buffer, OVCandidate* candidate,
                  OVService* service) override;
    /// Fills the page model unless it holds candidates already, sends the buffer, shows the page.
    void generateCandidateList(OVCandidate* candidate) override;

    /// Whether the key was handled; writes the composing state into the buffer model.
    virtual bool keyEventImpl(OVInputCommand* command, OVCandidate* candidate, OVService* service) = 0;
    /// Fills the page model with the candidates of the current composition.
    virtual void generateCandidateListImpl(AV1DPageModel* pageModel, bool flag) = 0;
    /// Hands the current page to the candidate window.
    virtual void showcandi(OVCandidate* candidate) = 0;

protected:
    /// When the buffer model is dirty, send is true and a buffer was started: the buffer is
    /// cleared and given the model's XML. The dirty flag is cleared in every case.
    void updateBuffer(bool send);
    /// The buffer of the last start; null before the first.
    OVBuffer* startedBuffer() const { return m_buffer; }

    AVBufferModel* m_bufferModel = nullptr;  ///< not owned; set by the subclass's constructor
    AV1DPageModel m_pageModel;

private:
    OVBuffer* m_buffer = nullptr;
};
