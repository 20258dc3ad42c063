// Joins a client's composing and reading buffers into one marked text with clauses and a caret.
#pragma once

#include "platform/AttributedString.h"

#include <cstddef>

namespace VovuDezezev {

class OVTextBufferImpl;

class OVTextBufferCombinator {
public:
    /// Reads both buffers now; neither is kept.
    OVTextBufferCombinator(const OVTextBufferImpl* composingText, const OVTextBufferImpl* readingText);
    OVTextBufferCombinator(const OVTextBufferCombinator&) = delete;
    OVTextBufferCombinator& operator=(const OVTextBufferCombinator&) = delete;

    /// The marked text: the composing text with the reading text at its cursor, in UTF-16,
    /// with one single-underline clause per word and one for the highlight.
    const ZeltoPlatform::AttributedString& combinedAttributedString() const { return m_markedText; }
    /// (caret location, 0) in UTF-16 units of the marked text.
    ZeltoPlatform::TextRange selectionRange() const { return ZeltoPlatform::TextRange{m_selectionLocation, 0}; }

private:
    std::size_t m_selectionLocation = 0;
    ZeltoPlatform::AttributedString m_markedText;
};

}  // namespace VovuDezezev
