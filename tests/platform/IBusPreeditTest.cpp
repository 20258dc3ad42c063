// Marked text as an IBus preedit: clause underlines and the highlighted clause in characters, the caret.
#include <gtest/gtest.h>
#include <ibus.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/IBusPreedit.h"

namespace {

using namespace ZeltoPlatform;

using Ranges = std::vector<std::pair<unsigned, unsigned>>;

// Checks how marked text with numbered clauses turns into an IBus preedit. Each test builds the
// text with marked(), sends it with a selection through convert(), and compares the plain values
// collected in a Preedit. Input clauses are location and length in UTF-16 units, while collected
// ranges are start and exclusive end in characters: clause {2, 1} comes back as {2, 3}.
struct Preedit {
    std::string text;
    unsigned cursor = 0;
    Ranges underlines, highlights;
};

Preedit convert(const AttributedString& marked, TextRange selection)
{
    Preedit out;
    IBusText* text = newIBusPreeditText(marked, selection, out.cursor);
    // A new IBusText has a floating reference; sinking it makes this function the owner, and the
    // unref at the end matches it.
    g_object_ref_sink(text);
    out.text = ibus_text_get_text(text);
    // The list returns null past its last index, which ends the loop.
    for (guint i = 0;; ++i) {
        IBusAttribute* a = ibus_attr_list_get(text->attrs, i);
        if (a == nullptr) break;
        const auto range = std::make_pair(ibus_attribute_get_start_index(a), ibus_attribute_get_end_index(a));
        if (ibus_attribute_get_attr_type(a) == IBUS_ATTR_TYPE_UNDERLINE) out.underlines.push_back(range);
        if (ibus_attribute_get_attr_type(a) == IBUS_ATTR_TYPE_BACKGROUND) out.highlights.push_back(range);
    }
    g_object_unref(text);
    return out;
}

AttributedString marked(const std::string& text, const std::vector<TextRange>& clauses)
{
    AttributedString s;
    s.appendUTF8(text);
    int index = 0;
    // An empty clause also uses up a number, so later clauses keep their position in the list.
    for (const TextRange& clause : clauses) s.setAttributes(clause, 1, index++);
    return s;
}

TEST(IBusPreedit, ClausesAreUnderlinedAndTheCaretsClauseIsHighlighted)
{
    // As the input method marks the character after the caret: 中文 | 中 [文].
    const Preedit p = convert(marked("中文中文", {{0, 2}, {2, 1}, {3, 1}}), TextRange{3, 0});
    EXPECT_EQ(p.text, "中文中文");
    EXPECT_EQ(p.cursor, 3u);
    EXPECT_EQ(p.underlines, (Ranges{{0, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(p.highlights, (Ranges{{3, 4}}));
}

TEST(IBusPreedit, ACaretAtTheEndHighlightsNothing)
{
    const Preedit p = convert(marked("中文", {{0, 2}}), TextRange{2, 0});
    EXPECT_EQ(p.cursor, 2u);
    EXPECT_EQ(p.underlines, (Ranges{{0, 2}}));
    EXPECT_TRUE(p.highlights.empty());
}

TEST(IBusPreedit, EmptyClausesAreLeftOut)
{
    const Preedit p = convert(marked("中文中文", {{0, 2}, {2, 0}, {2, 1}, {3, 1}}), TextRange{2, 0});
    EXPECT_EQ(p.underlines, (Ranges{{0, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(p.highlights, (Ranges{{2, 3}}));
}

TEST(IBusPreedit, PositionsCountCharactersNotUtf16Units)
{
    // U+20000 takes two UTF-16 units and is one character for IBus.
    const Preedit p = convert(marked("\xF0\xA0\x80\x80中文", {{0, 3}, {3, 1}}), TextRange{3, 0});
    // Units 0 and 1 are the surrogate pair, 2 is 中 and 3 is 文, so a caret at unit 3 has two
    // characters before it.
    EXPECT_EQ(p.cursor, 2u);
    EXPECT_EQ(p.underlines, (Ranges{{0, 2}, {2, 3}}));
    EXPECT_EQ(p.highlights, (Ranges{{2, 3}}));
}

}  // namespace
