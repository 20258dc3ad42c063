// Builds the marked text from the composing and reading buffers.
#include "framework/VovuDezezev/OVTextBufferCombinator.h"

#include "framework/VovuDezezev/OVTextBufferImpl.h"

#include <algorithm>
#include <vector>

namespace VovuDezezev {

namespace {

const int kSingleUnderline = 1;

struct HighlightState {
    std::size_t mark = 0;    // highlight start, composing code points
    std::size_t length = 0;  // highlight length, composing code points
    std::size_t start = 0;   // highlight start in the marked text
    std::size_t units = 0;   // highlight length in the marked text
    std::size_t counted = 0; // composing code points seen since the highlight began
    bool inside = false;

    void composingCodePoint(std::size_t index, std::size_t position, std::size_t n)
    {
        if (length > 0 && index == mark) {
            start = position;
            inside = true;
        }
        if (inside) {
            if (counted < length) {
                units += n;
            }
            ++counted;
        }
    }

    // Reading text lengthens the highlight only when the cursor lies inside it.
    void readingCodePoint(std::size_t n)
    {
        if (inside && counted < length) {
            units += n;
        }
    }
};

}  // namespace

OVTextBufferCombinator::OVTextBufferCombinator(const OVTextBufferImpl* composingText,
                                               const OVTextBufferImpl* readingText)
{
    const std::vector<std::string> composing =
        composingText ? composingText->codePoints() : std::vector<std::string>();
    const std::vector<std::string> reading =
        readingText ? readingText->codePoints() : std::vector<std::string>();
    const std::size_t cursor =
        composingText ? std::min(composingText->cursorPosition(), composing.size()) : 0;
    const std::size_t readingCursor =
        readingText ? std::min(readingText->cursorPosition(), reading.size()) : 0;

    HighlightState highlight;
    std::vector<OVTextBuffer::RangePair> segments;
    if (composingText) {
        highlight.mark = composingText->highlightMark().first;
        highlight.length = composingText->highlightMark().second;
        segments = composingText->wordSegments();
    }

    // Marked-text offset of each composing code point, and of the end of the composing text.
    std::vector<std::size_t> offsetOf(composing.size() + 1, 0);
    std::size_t position = 0;
    std::size_t readingUnits = 0;

    for (std::size_t i = 0; i < cursor; ++i) {
        offsetOf[i] = position;
        const std::size_t n = m_markedText.appendUTF8(composing[i]);
        highlight.composingCodePoint(i, position, n);
        m_selectionLocation += n;
        position += n;
    }
    for (std::size_t j = 0; j < reading.size(); ++j) {
        const std::size_t n = m_markedText.appendUTF8(reading[j]);
        if (j < readingCursor) {
            m_selectionLocation += n;
        }
        highlight.readingCodePoint(n);
        readingUnits += n;
        position += n;
    }
    for (std::size_t i = cursor; i < composing.size(); ++i) {
        offsetOf[i] = position;
        const std::size_t n = m_markedText.appendUTF8(composing[i]);
        highlight.composingCodePoint(i, position, n);
        position += n;
    }
    offsetOf[composing.size()] = position;

    // Word segments count composing code points: move them into marked-text units, past the
    // reading text where they lie after the cursor.
    std::vector<ZeltoPlatform::TextRange> words;
    words.reserve(segments.size());
    for (const OVTextBuffer::RangePair& segment : segments) {
        const std::size_t from = std::min(segment.first, composing.size());
        const std::size_t to = from + std::min(segment.second, composing.size() - from);
        // A word starting at the cursor follows the reading text; one ending there precedes it.
        const std::size_t start = offsetOf[from];
        std::size_t end = start;
        if (to > from) {
            end = to == cursor ? offsetOf[to] - readingUnits : offsetOf[to];
        }
        words.push_back(ZeltoPlatform::TextRange{start, end - start});
    }

    int clause = 0;
    auto setClause = [&](std::size_t from, std::size_t to) {
        m_markedText.setAttributes(ZeltoPlatform::TextRange{from, to - from}, kSingleUnderline, clause);
        ++clause;
    };

    const std::size_t highlightEnd = highlight.start + highlight.units;
    if (highlight.start > 0 && !words.empty()) {
        for (const ZeltoPlatform::TextRange& word : words) {
            if (word.location > highlight.start) {
                break;
            }
            setClause(word.location, std::min(word.location + word.length, highlight.start));
        }
    }
    if (highlight.units > 0) {
        setClause(highlight.start, highlightEnd);
    }
    if (position != highlightEnd && !words.empty()) {
        for (const ZeltoPlatform::TextRange& word : words) {
            const std::size_t wordEnd = word.location + word.length;
            if (wordEnd >= highlightEnd) {
                setClause(std::max(word.location, highlightEnd), wordEnd);
            }
        }
    }
}

}  // namespace VovuDezezev
