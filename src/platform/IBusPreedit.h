// Marked text as an IBus preedit: its clauses underlined, the caret's clause highlighted.
#pragma once

#include "platform/AttributedString.h"

typedef struct _IBusText IBusText;

namespace ZeltoPlatform {

/// The marked text's place of the caret, in characters (code points), as IBus counts.
unsigned ibusCharacterIndex(const AttributedString& text, std::size_t utf16Index);

/// A new floating IBus text of the marked text: every clause single-underlined, the clause the
/// caret stands in (the character after it, when the input method marks one) highlighted as well;
/// cursor gets the caret in characters. A caret at the end highlights nothing.
IBusText* newIBusPreeditText(const AttributedString& text, TextRange selection, unsigned& cursor);

}  // namespace ZeltoPlatform
