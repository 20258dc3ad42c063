// The host's text buffer.
#include "framework/VovuDezezev/OVTextBufferImpl.h"

#include "framework/VovuDezezev/OVUTF8Helper.h"

#include <algorithm>

namespace VovuDezezev {

// Keeps the composition as separate code points, with a cursor, marks and tooltip, next to an
// accumulating store of committed text. Changes raise an update flag and commits raise a commit
// flag, which are read through shouldUpdate() and isCommitted(). finishUpdate() and finishCommit()
// lower them; finishCommit() also empties the committed store, so that text must be read first.
// Clearing resets the composition and both flags but leaves the committed text in place.
void OVTextBufferImpl::clear()
{
    m_codePoints.clear();
    m_wordSegments.clear();
    m_cursor = 0;
    m_highlightMark = RangePair(0, 0);
    m_readingTextStyle = Vertical;
    m_committed = false;
    m_shouldUpdate = false;
    clearToolTip();
}

void OVTextBufferImpl::setText(const std::string& text)
{
    // Setting the same text again returns early, so the cursor stays where it was instead of
    // jumping to the end.
    if (text == composedText()) {
        return;
    }
    m_codePoints = OVUTF8Helper::SplitStringByCodePoint(text);
    m_cursor = m_codePoints.size();
    m_shouldUpdate = true;
}

void OVTextBufferImpl::appendText(const std::string& text, bool moveCursor)
{
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> added = OVUTF8Helper::SplitStringByCodePoint(text);
    m_codePoints.insert(m_codePoints.end(), added.begin(), added.end());
    // With two code points and the cursor at 2, appending three moves it to 5, or leaves it at 2
    // when moveCursor is false.
    if (moveCursor) {
        m_cursor = m_codePoints.size();
    }
    m_shouldUpdate = true;
}

void OVTextBufferImpl::appendCommitted(const std::string& text, bool asNewSegment)
{
    m_committedText += text;
    // The first text has to open a segment, because back() on an empty vector is undefined.
    // Committing "a", then "b", then "c" as a new segment gives the segments "ab" and "c", and the
    // full text "abc".
    if (asNewSegment || m_committedTextSegments.empty()) {
        m_committedTextSegments.push_back(text);
    } else {
        m_committedTextSegments.back() += text;
    }
}

void OVTextBufferImpl::commit()
{
    appendCommitted(composedText(), false);
    // The composition must be appended before this call empties it, and the flags set after it,
    // because clear() lowers both.
    clear();
    m_committed = true;
    m_shouldUpdate = true;
}

void OVTextBufferImpl::commitAsTextSegment()
{
    // Takes the same order of steps as commit(), but the text starts a segment of its own.
    appendCommitted(composedText(), true);
    clear();
    m_committed = true;
    m_shouldUpdate = true;
}

void OVTextBufferImpl::commit(const std::string& text)
{
    // Only the given text is committed; the composition and its cursor stay as they are.
    appendCommitted(text, false);
    m_committed = true;
}

void OVTextBufferImpl::commitAsTextSegment(const std::string& text)
{
    appendCommitted(text, true);
    m_committed = true;
    m_shouldUpdate = true;
}

void OVTextBufferImpl::updateDisplay()
{
    m_shouldUpdate = true;
}

bool OVTextBufferImpl::isEmpty() const
{
    return m_codePoints.empty();
}

std::size_t OVTextBufferImpl::codePointCount() const
{
    return m_codePoints.size();
}

std::string OVTextBufferImpl::codePointAt(std::size_t index) const
{
    // An index past the end gives empty text instead of reading outside the vector.
    return index < m_codePoints.size() ? m_codePoints[index] : std::string();
}

std::string OVTextBufferImpl::composedText() const
{
    return OVUTF8Helper::CombineCodePoints(m_codePoints);
}

std::string OVTextBufferImpl::composedCommittedText() const
{
    return m_committedText;
}

std::vector<std::string> OVTextBufferImpl::composedCommittedTextSegments() const
{
    return m_committedTextSegments;
}

void OVTextBufferImpl::setCursorPosition(std::size_t position)
{
    // A position past the end is ignored, not clamped. A position equal to the count is valid and
    // puts the cursor after the last code point.
    if (position > m_codePoints.size()) {
        return;
    }
    m_cursor = position;
    m_shouldUpdate = true;
}

std::size_t OVTextBufferImpl::cursorPosition() const
{
    return m_cursor;
}

void OVTextBufferImpl::showToolTip(const std::string& text)
{
    m_toolTipText = text;
    m_shouldUpdate = true;
}

void OVTextBufferImpl::clearToolTip()
{
    m_toolTipText.clear();
}

OVTextBuffer::RangePair OVTextBufferImpl::clampedRangePair(const RangePair& range)
{
    const std::size_t count = m_codePoints.size();
    // The start is clamped first so that count - start cannot go below zero. With five code
    // points, (3, 10) becomes (3, 2) and (9, 1) becomes (5, 0).
    const std::size_t start = std::min(range.first, count);
    // Compared against what is left, so that a huge length (an inverted mark) cannot wrap.
    const std::size_t length = range.second > count - start ? count - start : range.second;
    return RangePair(start, length);
}

void OVTextBufferImpl::setHighlightMark(const RangePair& range)
{
    const RangePair clamped = clampedRangePair(range);
    // Comparing the clamped range means that a different request which reduces to the current mark
    // asks for no update.
    if (clamped == m_highlightMark) {
        return;
    }
    m_highlightMark = clamped;
    m_shouldUpdate = true;
}

void OVTextBufferImpl::setWordSegments(const std::vector<RangePair>& segments)
{
    std::vector<RangePair> clamped;
    clamped.reserve(segments.size());
    for (const RangePair& segment : segments) {
        clamped.push_back(clampedRangePair(segment));
    }
    // The whole list is compared after clamping, so sending the same segments again causes no
    // update.
    if (clamped == m_wordSegments) {
        return;
    }
    m_wordSegments = std::move(clamped);
    m_shouldUpdate = true;
}

void OVTextBufferImpl::setSuggestedReadingTextStyle(ReadingTextStyle style)
{
    m_readingTextStyle = style;
}

OVTextBuffer::ReadingTextStyle OVTextBufferImpl::defaultReadingTextStyle() const
{
    return m_readingTextStyle;
}

bool OVTextBufferImpl::shouldUpdate()
{
    return m_shouldUpdate;
}

bool OVTextBufferImpl::isCommitted()
{
    return m_committed;
}

void OVTextBufferImpl::finishUpdate()
{
    m_shouldUpdate = false;
}

void OVTextBufferImpl::finishCommit()
{
    m_committed = false;
    m_committedText.clear();
    m_committedTextSegments.clear();
}

OVTextBuffer::RangePair OVTextBufferImpl::highlightMark() const
{
    return m_highlightMark;
}

std::vector<OVTextBuffer::RangePair> OVTextBufferImpl::wordSegments() const
{
    return m_wordSegments;
}

std::pair<std::string, std::string> OVTextBufferImpl::composedTextsSeparatedByCursor() const
{
    const std::size_t cursor = std::min(m_cursor, m_codePoints.size());
    std::string before;
    std::string after;
    // With "abc" and the cursor at 1, this gives "a" and "bc"; a cursor at the end leaves the
    // second text empty.
    for (std::size_t i = 0; i < m_codePoints.size(); ++i) {
        (i < cursor ? before : after) += m_codePoints[i];
    }
    return std::make_pair(before, after);
}

std::vector<std::string> OVTextBufferImpl::codePoints() const
{
    return m_codePoints;
}

void OVTextBufferImpl::setComposedCommittedText(const std::string& text)
{
    m_committedText = text;
    // Replaces earlier segments with a single one, so that the segments joined together still
    // equal the committed text.
    m_committedTextSegments.assign(1, text);
    m_committed = true;
}

std::string OVTextBufferImpl::toolTipText() const
{
    return m_toolTipText;
}

}  // namespace VovuDezezev
