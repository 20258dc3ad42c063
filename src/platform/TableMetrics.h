// Text sizes from a table and a fixed rule, the same on every machine (for layout tests).
#pragma once

#include <map>
#include <string>

#include "platform/TextMeasurer.h"

namespace ZeltoPlatform {

/// Measures a text as the size set for it, whatever its attributes and box; any other text by
/// rule: an East Asian wide character is 1 em wide, any other character 0.5 em (the em being
/// its run's font size), a line is 1.2 em high (its largest em), and a line that would pass the
/// box's width breaks before the character that passes it.
class TableMetrics : public TextMeasurer {
public:
    /// From now on the whole text (UTF-8, matched exactly) measures size.
    void setSize(const std::string& text, Size size) { m_sizes[text] = size; }
    /// Forgets every size set.
    void clear() { m_sizes.clear(); }

    Size measure(const AttributedText& text, Size box) const override;
    using TextMeasurer::measure;

private:
    std::map<std::string, Size> m_sizes;
};

}  // namespace ZeltoPlatform
