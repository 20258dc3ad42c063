// A text view.
#include "platform/TextView.h"

namespace ZeltoPlatform {

void TextView::setString(const std::string& text) {
    m_text = text;
    setNeedsDisplay();
}

}  // namespace ZeltoPlatform
