// A text view.
#include "platform/TextView.h"

namespace ZeltoPlatform {

void TextView::setString(const std::string& text) {
    m_text = text;
    setNeedsDisplay();
}

std::vector<std::string> TextView::lines() const {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = m_text.find('\n', start);
        out.push_back(m_text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

bool TextView::replaceWithUserText(const std::string& text) {
    if (!m_editable || !acceptsUserInput()) return false;
    setString(text);
    sendAction();
    return true;
}

}  // namespace ZeltoPlatform
