// A text that keeps only its most recent blank-separated words within a byte capacity.
#include "model/SizedString.h"

SizedString::SizedString(std::size_t capacity) : m_capacity(capacity) {}

void SizedString::push_back(const std::string& text) {
    while (text.size() + size() > m_capacity) {
        const size_type blank = find(' ');
        if (blank != npos) {
            erase(0, blank + 1);
            continue;
        }
        if (size() > m_capacity) clear();
        break;
    }
    append(text);
}
