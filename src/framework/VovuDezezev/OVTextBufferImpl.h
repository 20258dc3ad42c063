// The host's text buffer: composed text by code point, cursor, highlight, word segments,
// committed text and tooltip, with the flags the host reads after each key.
#pragma once

#include "framework/VovuDezezev/OVTextBuffer.h"

namespace VovuDezezev {

class OVTextBufferImpl : public OVTextBuffer {
public:
    OVTextBufferImpl() = default;

    /// Empties the composed text and segments, cursor and mark to 0, both flags off, no tooltip;
    /// the committed text stays.
    void clear() override;
    /// Replaces the text and moves the cursor to its end; an identical text changes nothing.
    void setText(const std::string& text) override;
    /// Appends a non-empty text, moving the cursor to the end when asked.
    void appendText(const std::string& text, bool moveCursor) override;
    /// Commits the composed text onto the last committed segment, then clears the composition.
    void commit() override;
    /// Commits the composed text as a new segment, then clears the composition.
    void commitAsTextSegment() override;
    /// Appends text to the committed text and its last segment; the composition stays.
    void commit(const std::string& text) override;
    /// Appends text to the committed text as a new segment.
    void commitAsTextSegment(const std::string& text) override;
    void updateDisplay() override;
    bool isEmpty() const override;
    /// Number of code points in the composed text.
    std::size_t codePointCount() const override;
    /// The code point at index (UTF-8), or "" when index is not below the count.
    std::string codePointAt(std::size_t index) const override;
    std::string composedText() const override;
    std::string composedCommittedText() const override;
    std::vector<std::string> composedCommittedTextSegments() const override;
    /// Moves the cursor (code points); a position beyond the text is ignored.
    void setCursorPosition(std::size_t position) override;
    std::size_t cursorPosition() const override;
    void showToolTip(const std::string& text) override;
    void clearToolTip() override;
    /// Stores the mark clamped to the text; marks the display only when it changed.
    void setHighlightMark(const RangePair& range) override;
    /// Stores the segments, each clamped to the text; marks the display only when they changed.
    void setWordSegments(const std::vector<RangePair>& segments) override;
    void setSuggestedReadingTextStyle(ReadingTextStyle style) override;
    ReadingTextStyle defaultReadingTextStyle() const override;

    /// Whether the display must be refreshed.
    virtual bool shouldUpdate();
    /// Whether text was committed and not yet taken.
    virtual bool isCommitted();
    virtual void finishUpdate();
    /// Clears the committed flag and drops the committed text and segments.
    virtual void finishCommit();
    virtual RangePair highlightMark() const;
    virtual std::vector<RangePair> wordSegments() const;
    /// (text before the cursor, text from the cursor), UTF-8.
    virtual std::pair<std::string, std::string> composedTextsSeparatedByCursor() const;
    virtual std::vector<std::string> codePoints() const;
    /// Replaces the committed text and its segments by text alone.
    virtual void setComposedCommittedText(const std::string& text);
    virtual std::string toolTipText() const;
    /// The range limited to the composed text: start at most the count, length at most what is left.
    virtual RangePair clampedRangePair(const RangePair& range);

private:
    void appendCommitted(const std::string& text, bool asNewSegment);

    bool m_committed = false;
    bool m_shouldUpdate = false;
    ReadingTextStyle m_readingTextStyle = Vertical;
    std::size_t m_cursor = 0;
    std::vector<std::string> m_codePoints;
    RangePair m_highlightMark{0, 0};
    std::string m_committedText;
    std::vector<RangePair> m_wordSegments;
    std::vector<std::string> m_committedTextSegments;
    std::string m_toolTipText;
};

}  // namespace VovuDezezev
