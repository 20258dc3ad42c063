// Whether text can be written in Big5, cached by code point.
#include "common/Big5Filter.h"

#include "util/AVUtf8.h"

#include <utf8.h>

namespace DataBuild {

// Answers from a per-object cache, and on a miss converts the single character to Big5 and accepts
// it when two bytes come out.
bool Big5Filter::encodesCodePoint(std::uint32_t cp) {
    auto it = m_known.find(cp);
    if (it != m_known.end()) return it->second;
    bool ok = false;
    if (cp >= 0x80) {
        std::string u8;
        utf8::append(static_cast<char32_t>(cp), std::back_inserter(u8));
        ok = U8ToB5(u8).size() == 2;
    }
    // Refusals are cached too, so they are not converted again.
    m_known.emplace(cp, ok);
    return ok;
}

bool Big5Filter::encodes(const std::string& text) {
    // Validated first because utf8::next throws on malformed text.
    if (text.empty() || !utf8::is_valid(text.begin(), text.end())) return false;
    for (auto it = text.begin(); it != text.end();)
        if (!encodesCodePoint(utf8::next(it, text.end()))) return false;
    return true;
}

}  // namespace DataBuild
