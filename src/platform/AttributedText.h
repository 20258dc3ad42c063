// Text in runs of attributes (font, paragraph alignment, colour), as it is measured and drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Font.h"

namespace ZeltoPlatform {

enum class TextAlignment { Left, Center };

/// The attributes of a stretch of text.
struct TextAttributes {
    Font font;
    TextAlignment alignment = TextAlignment::Left;  ///< of the paragraph; the first run's counts
    Color foreground = Color::text();
    bool operator==(const TextAttributes& o) const {
        return font == o.font && alignment == o.alignment && foreground == o.foreground;
    }
    bool operator!=(const TextAttributes& o) const { return !(*this == o); }
};

/// A stretch of UTF-8 text with its attributes.
struct TextRun {
    std::string text;
    TextAttributes attributes;
};

/// UTF-8 text made of runs, in order; neighbouring runs with equal attributes are one run.
class AttributedText {
public:
    AttributedText() = default;
    AttributedText(const std::string& text, const TextAttributes& attributes) { append(text, attributes); }

    /// Appends the text with the attributes; an empty text adds nothing.
    void append(const std::string& text, const TextAttributes& attributes);

    const std::vector<TextRun>& runs() const { return m_runs; }
    /// The whole text.
    std::string string() const;
    bool empty() const { return m_runs.empty(); }
    /// The paragraph's alignment: the first run's, Left for an empty text.
    TextAlignment alignment() const { return m_runs.empty() ? TextAlignment::Left : m_runs.front().attributes.alignment; }

private:
    std::vector<TextRun> m_runs;
};

}  // namespace ZeltoPlatform
