// Clause ranges and the caret turned from UTF-16 units into the characters IBus attributes count.
#include "platform/IBusPreedit.h"

#include <ibus.h>

namespace ZeltoPlatform {

namespace {

// The highlighted clause stands out on light and dark themes alike.
const guint kHighlightBackground = 0xB8D4F8;
// Set along with the background, so that the clause's text does not depend on the theme's own text
// colour.
const guint kHighlightForeground = 0x000000;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

}  // namespace

// Counts a surrogate pair as one character and stops at the end of the text, so a larger index
// gives the full length. For "a", an emoji and "b" (four units), index 3 gives 2; index 2, inside
// the pair, gives 2 as well.
unsigned ibusCharacterIndex(const AttributedString& text, std::size_t utf16Index)
{
    const std::u16string& units = text.string();
    unsigned characters = 0;
    for (std::size_t i = 0; i < units.size() && i < utf16Index; ++i) {
        if (isHighSurrogate(units[i]) && i + 1 < units.size()) ++i;
        ++characters;
    }
    return characters;
}

IBusText* newIBusPreeditText(const AttributedString& text, TextRange selection, unsigned& cursor)
{
    IBusText* preedit = ibus_text_new_from_string(text.utf8String().c_str());
    // Without a selection the caret goes to the end of the text.
    const std::size_t caret = selection.isNotFound() ? text.length() : selection.location;
    cursor = ibusCharacterIndex(text, caret);
    const ClauseAttributes* highlighted = nullptr;
    for (const ClauseAttributes& clause : text.clauses()) {
        if (clause.range.length == 0) continue;
        const std::size_t end = clause.range.location + clause.range.length;
        // The range is half open: with clauses 0-2 and 2-5, a caret at 2 picks the second. If
        // clauses overlap, the last match wins.
        if (clause.range.location <= caret && caret < end) highlighted = &clause;
    }
    for (const ClauseAttributes& clause : text.clauses()) {
        if (clause.range.length == 0) continue;
        const guint start = ibusCharacterIndex(text, clause.range.location);
        const guint end = ibusCharacterIndex(text, clause.range.location + clause.range.length);
        // IBus takes start and end in characters, with end exclusive, hence the conversion of both
        // bounds.
        ibus_text_append_attribute(preedit, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, start, end);
        if (&clause == highlighted) {
            ibus_text_append_attribute(preedit, IBUS_ATTR_TYPE_BACKGROUND, kHighlightBackground, start, end);
            ibus_text_append_attribute(preedit, IBUS_ATTR_TYPE_FOREGROUND, kHighlightForeground, start, end);
        }
    }
    return preedit;
}

}  // namespace ZeltoPlatform
