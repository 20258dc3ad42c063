// The text-field client: edits, the recorded calls and the caret's cell on a terminal-like grid.
#include "platform/TextFieldClient.h"

#include <utf8.h>

#include <iterator>

#include "platform/EastAsianWidth.h"
#include "platform/InputMethodServer.h"

namespace ZeltoPlatform {

namespace {

// Edits a text as the client of an input method server and notes the server's requests in m_calls.
// The committed text, the caret and the marked text count in UTF-16 units, with UTF-8 converted on
// the way in and out. Marked text is kept apart from the committed text and joined to it at the
// caret only for display and for cellRect(). type() offers an event to the server first, and
// applyKey() acts on a key press the server did not consume.
std::u16string toUtf16(const std::string& utf8) {
    std::string valid;
    // Malformed bytes are replaced first, because utf8to16 throws on invalid input.
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
    std::u16string out;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string toUtf8(const std::u16string& utf16) {
    std::string out;
    // A lone surrogate becomes U+FFFD rather than stopping the conversion.
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra step of i then skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
    }
    return out;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string rangeText(TextRange range) {
    if (range.isNotFound()) return "none";
    return std::to_string(range.location) + "+" + std::to_string(range.length);
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

TextFieldClient::TextFieldClient(std::string bundleIdentifier, std::string className)
    : m_bundleIdentifier(std::move(bundleIdentifier)), m_className(std::move(className)) {}

std::string TextFieldClient::text() const { return toUtf8(m_text); }

void TextFieldClient::setText(const std::string& text) {
    m_text = toUtf16(text);
    m_caret = m_text.size();
}

std::string TextFieldClient::displayedText() const {
    std::u16string shown = m_text;
    shown.insert(m_caret, m_marked.string());
    return toUtf8(shown);
}

void TextFieldClient::replaceCommitted(TextRange range, const std::u16string& with) {
    const std::size_t from = std::min(range.location, m_text.size());
    // Both values are clamped, so a range past the end appends. Taking from off the size, rather
    // than adding location and length, cannot overflow. In a text of 5 units, 3+10 becomes 3+2.
    const std::size_t length = std::min(range.length, m_text.size() - from);
    m_text.replace(from, length, with);
    // The caret always lands right after the new text, or where the removed text began when
    // nothing is put in.
    m_caret = from + with.size();
}

void TextFieldClient::setMarkedText(const AttributedString& text, TextRange selection, TextRange replacement) {
    m_calls.push_back("setMarkedText " + quoted(text.utf8String()) + " selection " + rangeText(selection) +
                      " replacement " + rangeText(replacement));
    // A replacement range names committed text that the marked text takes the place of.
    if (!replacement.isNotFound()) replaceCommitted(replacement, std::u16string());
    // Set after the replacement, which moved the caret to where the replaced text began; the
    // marked text is shown there. Each call replaces the whole earlier marked text.
    m_marked = text;
    const std::size_t location = std::min(selection.location, text.length());
    // The selection counts from the start of the marked text and is kept inside it: for "abc", 2+5
    // becomes 2+1.
    m_markedSelection = TextRange{location, std::min(selection.length, text.length() - location)};
}

void TextFieldClient::insertText(const std::string& text, TextRange replacement) {
    m_calls.push_back("insertText " + quoted(text) + " replacement " + rangeText(replacement));
    // Without a range the text goes in at the caret, where the marked text was shown. That text
    // was never part of m_text, so emptying m_marked below is enough to remove it.
    const TextRange at = replacement.isNotFound() ? TextRange{m_caret, 0} : replacement;
    replaceCommitted(at, toUtf16(text));
    m_marked = AttributedString();
    m_markedSelection = TextRange();
}

Rect TextFieldClient::cellRect(std::size_t displayIndex) const {
    std::u16string shown = m_text;
    shown.insert(m_caret, m_marked.string());
    // The code point at pos, its UTF-16 length into units.
    auto decode = [&shown](std::size_t pos, std::size_t& units) -> char32_t {
        units = 1;
        if (isHighSurrogate(shown[pos]) && pos + 1 < shown.size() && isLowSurrogate(shown[pos + 1])) {
            units = 2;
            return 0x10000 + ((static_cast<char32_t>(shown[pos]) - 0xD800) << 10) + (shown[pos + 1] - 0xDC00);
        }
        return shown[pos];
    };
    std::size_t line = 0, column = 0, pos = 0, units = 1;
    while (pos < displayIndex && pos < shown.size()) {
        const char32_t c = decode(pos, units);
        if (c == U'\n') {
            ++line;
            column = 0;
        } else {
            // Wide characters take two cells, so a position after one wide and one narrow
            // character is column 3.
            column += isEastAsianWide(c) ? 2 : 1;
        }
        pos += units;
    }
    // One cell serves for the end of the text and for a line feed, where no character gives a
    // width.
    std::size_t cells = 1;
    if (pos < shown.size()) {
        const char32_t c = decode(pos, units);
        if (c != U'\n' && isEastAsianWide(c)) cells = 2;
    }
    return Rect(m_origin.x + static_cast<double>(column) * m_cell.width,
                m_origin.y - static_cast<double>(line + 1) * m_cell.height, static_cast<double>(cells) * m_cell.width,
                m_cell.height);
}

bool TextFieldClient::attributesAt(std::size_t index, Rect& lineRect) {
    // Noted before the range check, so a refused query is recorded too.
    m_calls.push_back("attributesAt " + std::to_string(index));
    // A character of the marked text, or the caret's place right after it (or when none is marked).
    if (index > m_marked.length() || (index == m_marked.length() && index != 0)) return false;
    // index counts within the marked text, which is displayed from the caret on, so adding m_caret
    // gives the index in the displayed text.
    lineRect = cellRect(m_caret + index);
    return true;
}

void TextFieldClient::overrideKeyboard(const std::string& layout) {
    m_calls.push_back("overrideKeyboard " + layout);
    m_layout = layout;
}

bool TextFieldClient::applyKey(const Event& event) {
    if (event.type != EventType::KeyDown || event.characters.empty()) return false;
    // Command and Control combinations are not typing, so they leave the text alone.
    if (event.modifierFlags & (kCommandModifier | kControlModifier)) return false;
    const char16_t first = event.characters[0];
    if (first == kBackspaceCharacter) {
        if (m_caret == 0) return false;
        std::size_t from = m_caret - 1;
        // Deletes a surrogate pair whole: with the caret at 2 after such a pair, from goes to 1
        // and then to 0.
        if (from > 0 && isLowSurrogate(m_text[from]) && isHighSurrogate(m_text[from - 1])) --from;
        replaceCommitted(TextRange{from, m_caret - from}, std::u16string());
        return true;
    }
    if (first == kLeftArrowCharacter) {
        if (m_caret == 0) return false;
        --m_caret;
        // The caret must not rest between the halves of a pair, or a later insertion would split
        // the character; one more step clears it.
        if (m_caret > 0 && isLowSurrogate(m_text[m_caret]) && isHighSurrogate(m_text[m_caret - 1])) --m_caret;
        return true;
    }
    if (first == kRightArrowCharacter) {
        if (m_caret >= m_text.size()) return false;
        ++m_caret;
        // The same rule going right: having passed a first half, the caret passes the second too.
        if (m_caret < m_text.size() && isLowSurrogate(m_text[m_caret]) && isHighSurrogate(m_text[m_caret - 1])) ++m_caret;
        return true;
    }
    // Return, and keypad Enter's character.
    if (first == u'\r' || first == 0x03) {
        // Stored as a line feed whatever the key sent, since that is what cellRect() breaks lines
        // at.
        replaceCommitted(TextRange{m_caret, 0}, u"\n");
        return true;
    }
    // Control characters, Delete and the function keys' private-use characters insert nothing.
    if (first < 0x20 || first == 0x7F || (first >= 0xF700 && first <= 0xF8FF)) return false;
    // Only the first unit was tested, but the whole string goes in, so a character made of a
    // surrogate pair arrives complete.
    replaceCommitted(TextRange{m_caret, 0}, event.characters);
    return true;
}

bool TextFieldClient::type(InputMethodServer& server, const Event& event) {
    const bool consumed = server.sendEvent(*this, event);
    // What applyKey() returns is dropped: the caller learns whether the server consumed the event,
    // not whether the text changed.
    if (!consumed && event.type == EventType::KeyDown) applyKey(event);
    return consumed;
}

}  // namespace ZeltoPlatform
