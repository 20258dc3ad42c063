// The Chinese context's composing-buffer model: the sentence, the pending keys or a special mode as "Buffer" XML.
#pragma once

#include <memory>
#include <string>

#include "english/InputBuffer.h"
#include "model/SpecialMode.h"
#include "model/TokenVector.h"
#include "tables/OVKeySequence.h"
#include "util/AVBufferModel.h"
#include "util/Function.h"

/// Reads the composing state it is pointed at (none of it owned) and writes the snapshot the host
/// shows. Positions and lengths count code points of the display string. A pointer it was not
/// given counts as an empty sentence, no special mode or no pending keys.
class RovadarBufferModel : public AVBufferModel {
public:
    /// Binds the pointers and becomes the dirty handler of the token vector and the key sequence.
    RovadarBufferModel(ZELTO::TokenVector* tokens, SpecialMode* specialMode, OVKeySequence* keys);
    /// Gives the token vector and the key sequence back their handler-free state when the handler is
    /// still this model's, since the shared predictor's sentence outlives every context.
    ~RovadarBufferModel() override;
    RovadarBufferModel(const RovadarBufferModel&) = delete;
    RovadarBufferModel& operator=(const RovadarBufferModel&) = delete;

    /// Binds the pointers again, as the constructor does, and the English typing buffer (not owned;
    /// null for none).
    void start(ZELTO::TokenVector* tokens, SpecialMode* specialMode, OVKeySequence* keys,
               InputBuffer* english = nullptr);
    /// Points the model at the English typing buffer (not owned; null for none).
    void setEnglishBuffer(InputBuffer* english) { m_english = english; }
    /// Marks dirty, clears the token vector, the key sequence and the English buffer and drops the
    /// special mode; the automatic-candidate value stays.
    void clear() override;
    /// The "Buffer" XML of the special mode's keys, the pending syllable, the English text typed
    /// into the sentence or the plain sentence.
    std::wstring toSerializeXML() override;
    /// Writes the fields toSerializeXML writes out (positions not yet clamped).
    void compose();
    /// True while a special mode is open, tokens are composed, keys are pending or English is typed.
    bool isStarted() override;
    /// Marks the model dirty whatever the argument.
    void setDirty(bool value) override;

    /// The open special mode, or null; the context sets it when a mode opens and ends.
    SpecialMode* specialMode = nullptr;

private:
    /// The visible words before and after the caret, the caret in characters and the boundary
    /// digits split there.
    struct CaretSplit {
        std::string before, after, left, right;
        int caret = 0;
    };
    CaretSplit splitAtCaret() const;
    void bind(ZELTO::TokenVector* tokens, SpecialMode* specialMode, OVKeySequence* keys);
    void release();
    void writeSpecialMode();
    void writeSentence();
    void writePendingSyllable(const std::string& code);
    void writeEnglish(const std::string& code);
    bool englishTyped() const;

    ZELTO::TokenVector* m_tokens = nullptr;
    OVKeySequence* m_keys = nullptr;
    InputBuffer* m_english = nullptr;
    std::shared_ptr<Function<void, bool>> m_handler;
};
