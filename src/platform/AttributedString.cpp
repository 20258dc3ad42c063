// UTF-16 text with clause attributes, our stand-in for the platform's attributed string.
#include "platform/AttributedString.h"

#include <utf8.h>

#include <iterator>

namespace ZeltoPlatform {

std::size_t AttributedString::appendUTF8(const std::string& utf8)
{
    const std::size_t before = m_text.size();
    if (utf8::is_valid(utf8.begin(), utf8.end())) {
        utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(m_text));
    } else {
        // The platform would give no string at all; one replacement keeps the caller's positions
        // in step with its code-point count.
        m_text.push_back(u'\uFFFD');
    }
    return m_text.size() - before;
}

bool AttributedString::setAttributes(const TextRange& range, int underlineStyle, int clauseSegment)
{
    if (range.location > m_text.size() || range.length > m_text.size() - range.location) {
        return false;
    }
    m_clauses.push_back(ClauseAttributes{range, underlineStyle, clauseSegment});
    return true;
}

std::string AttributedString::utf8String() const
{
    std::string out;
    utf8::utf16to8(m_text.begin(), m_text.end(), std::back_inserter(out));
    return out;
}

}  // namespace ZeltoPlatform
