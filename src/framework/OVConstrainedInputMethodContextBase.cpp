// Key, start, end and candidate handling around a buffer model and a page model.
#include "framework/OVConstrainedInputMethodContextBase.h"

#include "framework/OVBuffer.h"
#include "util/AVBufferModel.h"

// Runs the engine's hooks first and then passes what they left in the buffer model to the host.
// The buffer kept at start is the target of every later write, and the model's dirty flag decides
// whether there is anything to write. Candidates take a separate path, from the page model through
// showcandi.
OVConstrainedInputMethodContextBase::OVConstrainedInputMethodContextBase() : m_pageModel(true) {}

void OVConstrainedInputMethodContextBase::start(OVBuffer* buffer, OVCandidate* candidate,
                                                OVService* service)
{
    OVInputMethodContextBase::start(buffer, candidate, service);
    m_buffer = buffer;
    updateBuffer(true);
}

void OVConstrainedInputMethodContextBase::end()
{
    // Tested before the base end, which resets the started state; the flush comes after it so that
    // changes made by endImpl still go out.
    if (isStarted()) {
        OVInputMethodContextBase::end();
        updateBuffer(true);
    }
}

bool OVConstrainedInputMethodContextBase::keyEvent(OVInputCommand* command, OVBuffer*,
                                                   OVCandidate* candidate, OVService* service)
{
    const bool handled = keyEventImpl(command, candidate, service);
    updateBuffer(handled);
    showcandi(candidate);
    return handled;
}

void OVConstrainedInputMethodContextBase::generateCandidateList(OVCandidate* candidate)
{
    // A page model already in use is neither refilled nor redrawn.
    if (m_pageModel.isStarted()) {
        return;
    }
    generateCandidateListImpl(&m_pageModel, true);
    updateBuffer(true);
    showcandi(candidate);
}

void OVConstrainedInputMethodContextBase::updateBuffer(bool send)
{
    if (!m_bufferModel) {
        return;
    }
    if (m_bufferModel->dirty && send && m_buffer) {
        m_buffer->clear();
        // The XML is a full snapshot: whatever was skipped before shows up now.
        m_buffer->updateWithSerializedData(m_bufferModel->toSerializeXML());
    }
    // Cleared even when nothing was sent, so an unhandled key's changes wait until the model is
    // dirty again.
    m_bufferModel->dirty = false;
}
