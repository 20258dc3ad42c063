// Text sizes from a table and a fixed rule, the same on every machine (for layout tests).
#include "platform/TableMetrics.h"

#include <algorithm>

#include "platform/EastAsianWidth.h"

namespace ZeltoPlatform {

// Looks the whole string up among the set sizes, then falls back to laying it out character by
// character, ending lines at line feeds and at the box's width.
Size TableMetrics::measure(const AttributedText& text, Size box) const {
    if (text.empty()) return Size{};
    auto set = m_sizes.find(text.string());
    if (set != m_sizes.end()) return set->second;

    double widest = 0, height = 0;
    double lineWidth = 0, lineEm = 0;
    bool lineHasText = false;
    auto endLine = [&](double em) {
        widest = std::max(widest, lineWidth);
        // An empty line has no largest em, so the caller passes one: the line feed's run, or the
        // last run.
        height += 1.2 * (lineHasText ? lineEm : em);
        lineWidth = 0;
        lineEm = 0;
        lineHasText = false;
    };
    double lastEm = 0;
    for (const TextRun& run : text.runs()) {
        const double em = run.attributes.font.size;
        lastEm = em;
        for (char32_t c : decodeUtf8(run.text)) {
            if (c == U'\n') {
                endLine(em);
                continue;
            }
            const double w = (isEastAsianWide(c) ? 1.0 : 0.5) * em;
            // A character wider than the box still gets a line, without an empty one before it. At
            // size 10 in a box 12 wide, "abc" breaks before c (15 > 12) and measures 10 by 24.
            if (lineHasText && lineWidth + w > box.width) endLine(em);
            lineWidth += w;
            lineEm = std::max(lineEm, em);
            lineHasText = true;
        }
    }
    endLine(lastEm);
    return Size{widest, height};
}

}  // namespace ZeltoPlatform
