// The host's text buffer as input methods see it: composed text, cursor, marks, commits, tooltip.
#pragma once

#include "framework/VovuDezezev/OVBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VovuDezezev {

/// Positions and lengths count code points of the composed text; texts are UTF-8.
class OVTextBuffer : public OVBase {
public:
    /// How the reading text is suggested to be drawn; the buffer only stores it.
    enum ReadingTextStyle : std::int32_t {
        Vertical = 0,
        Horizontal = 1,
    };

    using RangePair = std::pair<std::size_t, std::size_t>;  ///< (start, length), in code points

    virtual void clear() = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void appendText(const std::string& text, bool moveCursor) = 0;
    virtual void commit() = 0;
    virtual void commitAsTextSegment() = 0;
    virtual void commit(const std::string& text) = 0;
    virtual void commitAsTextSegment(const std::string& text) = 0;
    virtual void updateDisplay() = 0;
    virtual bool isEmpty() const = 0;
    virtual std::size_t codePointCount() const = 0;
    virtual std::string codePointAt(std::size_t index) const = 0;
    virtual std::string composedText() const = 0;
    virtual std::string composedCommittedText() const = 0;
    virtual std::vector<std::string> composedCommittedTextSegments() const = 0;
    virtual void setCursorPosition(std::size_t position) = 0;
    virtual std::size_t cursorPosition() const = 0;
    virtual void showToolTip(const std::string& text) = 0;
    virtual void clearToolTip() = 0;
    virtual void setHighlightMark(const RangePair& range) = 0;
    virtual void setWordSegments(const std::vector<RangePair>& segments) = 0;
    virtual void setSuggestedReadingTextStyle(ReadingTextStyle style) = 0;
    virtual ReadingTextStyle defaultReadingTextStyle() const = 0;
};

}  // namespace VovuDezezev
