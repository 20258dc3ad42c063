// What text fields and text views share.
#include "platform/TextControl.h"

namespace ZeltoPlatform {

// Splits a control's text into lines and applies what the user types, leaving the storage to
// subclasses.
std::vector<std::string> TextControl::lines() const {
    const std::string all = text();
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find('\n', start);
        // The piece after the last line feed counts too, so "a\n" gives "a" and an empty line.
        out.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

bool TextControl::replaceWithUserText(const std::string& text) {
    if (!acceptsTyping()) return false;
    replaceText(text);
    sendAction();
    return true;
}

}  // namespace ZeltoPlatform
