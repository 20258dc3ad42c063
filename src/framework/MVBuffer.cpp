// The engine-facing composing buffer over the host's text buffer.
#include "framework/MVBuffer.h"

#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "framework/VovuDezezev/OVTextBuffer.h"
#include "util/AVBufferModel.h"
#include "util/AVUtf8.h"

#include <cstdint>
#include <vector>

// Holds an engine's output and display texts and passes them to the host's composing buffer.
// Appending and clearing touch only the strings here; the host sees nothing until send() commits
// the output text or an update form draws. The position forms build a model from the display text,
// while the document and model forms bring their own text and leave displayBuffer alone; all of
// them draw through show().
MVBuffer* MVBuffer::clear()
{
    outputBuffer.clear();
    displayBuffer.clear();
    lastSentText.clear();
    return this;
}

MVBuffer* MVBuffer::clearOutputBuffer()
{
    outputBuffer.clear();
    return this;
}

MVBuffer* MVBuffer::clearDisplayBuffer()
{
    displayBuffer.clear();
    return this;
}

MVBuffer* MVBuffer::appendDisplayBuffer(const std::string& text)
{
    displayBuffer += text;
    return this;
}

MVBuffer* MVBuffer::appendOutputBuffer(const std::string& text)
{
    outputBuffer += text;
    return this;
}

bool MVBuffer::isEmpty()
{
    // Text shown through updateWithModel() or updateWithSerializedData() does not enter
    // displayBuffer, so it does not count here.
    return displayBuffer.empty();
}

MVBuffer* MVBuffer::send()
{
    // The output text is not emptied, so a second send() without clearOutputBuffer() commits it
    // again.
    lastSentText = outputBuffer;
    if (composingBuffer) {
        composingBuffer->commit(lastSentText);
    }
    if (candidateService) {
        candidateService->currentCandidatePanel()->hide();
    }
    return this;
}

std::size_t MVBuffer::maxLength()
{
    return m_maxLength;
}

MVBuffer* MVBuffer::setMaxLength(std::size_t length)
{
    m_maxLength = length;
    return this;
}

bool MVBuffer::isDirty()
{
    return false;
}

MVBuffer* MVBuffer::update()
{
    return update("", 0, 0, 0);
}

MVBuffer* MVBuffer::update(int cursor, int markFrom, int markTo)
{
    return update("", cursor, markFrom, markTo);
}

MVBuffer* MVBuffer::update(const char* wordBoundaries, int cursor, int markFrom, int markTo)
{
    if (!composingBuffer) {
        return this;
    }
    AVBufferModel model;
    model.displayString = displayBuffer;
    // A std::string cannot be built from a null pointer, so null becomes no boundaries.
    model.wordBoundaries = wordBoundaries ? wordBoundaries : "";
    model.cursorPos = cursor;
    model.markFrom = markFrom;
    model.markTo = markTo;
    show(model);
    return this;
}

MVBuffer* MVBuffer::updateWithSerializedData(const std::wstring& bufferXml)
{
    if (!composingBuffer) {
        return this;
    }
    const AVBufferModel model = AVBufferModel::deserializeFromXML(U16ToU8(bufferXml));
    // Zero counts as a request too; only a negative value means none.
    candidateRequested = model.isAutoCandidateOn >= 0;
    show(model);
    return this;
}

MVBuffer* MVBuffer::updateWithModel(const AVBufferModel& model)
{
    if (!composingBuffer) {
        return this;
    }
    // The document leaves the automatic-candidate value out when it forces the underline.
    candidateRequested = !model.isForceUnderline && model.isAutoCandidateOn >= 0;
    show(model);
    return this;
}

void MVBuffer::show(const AVBufferModel& model)
{
    using Range = VovuDezezev::OVTextBuffer::RangePair;
    composingBuffer->setText(model.displayString);
    // Negative positions become sizes beyond the text, which the text buffer ignores or clamps.
    composingBuffer->setCursorPosition(static_cast<std::size_t>(model.cursorPos));
    // Widened before subtracting so that extreme positions cannot overflow int. Marks 2 and 5 give
    // a length of 3.
    const std::int64_t markLength = static_cast<std::int64_t>(model.markTo) - model.markFrom;
    composingBuffer->setHighlightMark(
        Range(static_cast<std::size_t>(model.markFrom), static_cast<std::size_t>(markLength)));
    std::vector<Range> segments;
    std::size_t start = 0;
    // Each word starts where the previous one ended: lengths 2, 1, 3 give the segments (0,2),
    // (2,1), (3,3).
    for (int length : model.getWordBoundariesVector()) {
        segments.emplace_back(start, static_cast<std::size_t>(length));
        start += static_cast<std::size_t>(length);
    }
    composingBuffer->setWordSegments(segments);
    // Comes last, so the display is refreshed with text, cursor, mark and segments all from the
    // same model.
    composingBuffer->updateDisplay();
}
