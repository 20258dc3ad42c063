// Text in runs of attributes (font, paragraph alignment, colour), as it is measured and drawn.
#include "platform/AttributedText.h"

namespace ZeltoPlatform {

void AttributedText::append(const std::string& text, const TextAttributes& attributes) {
    if (text.empty()) return;
    if (!m_runs.empty() && m_runs.back().attributes == attributes) {
        m_runs.back().text += text;
        return;
    }
    m_runs.push_back(TextRun{text, attributes});
}

std::string AttributedText::string() const {
    std::string out;
    for (const TextRun& run : m_runs) out += run.text;
    return out;
}

}  // namespace ZeltoPlatform
