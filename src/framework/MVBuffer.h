// The engine-facing composing buffer over one client's host composing text and candidate service.
#pragma once

#include "framework/OVBuffer.h"

#include <cstddef>
#include <string>

class AVBufferModel;

namespace VovuDezezev {
class OVCandidateService;
class OVTextBuffer;
}  // namespace VovuDezezev

/// Host objects are not owned; while a pointer is null the operations that need it do nothing.
class MVBuffer : public OVBuffer {
public:
    MVBuffer() = default;
    MVBuffer(const MVBuffer&) = delete;
    MVBuffer& operator=(const MVBuffer&) = delete;

    /// Empties the output, display and last sent texts.
    MVBuffer* clear() override;
    MVBuffer* clearOutputBuffer() override;
    MVBuffer* clearDisplayBuffer() override;
    MVBuffer* appendDisplayBuffer(const std::string& text) override;
    MVBuffer* appendOutputBuffer(const std::string& text) override;
    /// Whether the display text is empty.
    bool isEmpty() override;
    /// Commits a copy of the output text (which stays) and hides the current candidate panel.
    MVBuffer* send() override;
    /// The most tokens the composing text may show (24 at first); not enforced here.
    std::size_t maxLength() override;
    MVBuffer* setMaxLength(std::size_t length) override;
    /// Always false: the host text buffer keeps its own update flag.
    bool isDirty() override;
    MVBuffer* update() override;
    MVBuffer* update(int cursor, int markFrom, int markTo) override;
    /// Shows the display text with cursor and highlight (code points) and one segment per digit of
    /// wordBoundaries (may be null); out-of-range positions are left to the text buffer's clamping.
    MVBuffer* update(const char* wordBoundaries, int cursor, int markFrom, int markTo) override;
    /// Shows the state of a "Buffer" document and notes whether it asks for automatic candidates;
    /// an empty or unreadable document shows an empty composition.
    MVBuffer* updateWithSerializedData(const std::wstring& bufferXml) override;
    /// As updateWithSerializedData of the model's document, without writing and reading it (the
    /// composing text is shown at every key).
    MVBuffer* updateWithModel(const AVBufferModel& model) override;

    VovuDezezev::OVTextBuffer* composingBuffer = nullptr;
    VovuDezezev::OVCandidateService* candidateService = nullptr;
    std::string outputBuffer;    ///< UTF-8, committed by send()
    std::string displayBuffer;   ///< UTF-8, shown by the position forms of update
    std::string lastSentText;    ///< UTF-8, the output text at the last send()
    bool candidateRequested = false;  ///< the last buffer XML asked for automatic candidates

private:
    void show(const AVBufferModel& model);

    std::size_t m_maxLength = 24;
};
