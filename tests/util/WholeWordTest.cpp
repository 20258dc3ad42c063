// Whole-word containment and LIKE escaping.
#include "util/SQLiteLike.h"
#include "util/WholeWord.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of inputs through holdsWholeWord and escapeLike. A word counts when at least one of
// its occurrences is bounded on both sides, so "yous you" holds "you" although the first match
// fails; case matters and an empty word is not held.
TEST(WholeWord, BoundedByBlanksHyphensOrTheEnds) {
    const struct {
        const char* text;
        const char* word;
        bool held;
    } cases[] = {
        {"see you later", "you", true},     {"see you later", "see you", true}, {"see-you", "you", true},
        {"seeyou later", "you", false},     {"see youth", "you", false},        {"you", "you", true},
        {"see You", "you", false},          {"", "you", false},                 {"see you", "", false},
        {"yous you", "you", true},
    };
    for (const auto& c : cases) EXPECT_EQ(holdsWholeWord(c.text, c.word), c.held) << c.text << " / " << c.word;
}

TEST(SQLiteLike, EscapesTheWildcardsAndTheEscape) {
    // The backslash is escaped as well, otherwise it would read as the start of an escape.
    EXPECT_EQ(escapeLike("100%_a\\b"), "100\\%\\_a\\\\b");
    EXPECT_EQ(escapeLike("plain"), "plain");
    EXPECT_EQ(escapeLike(""), "");
}

}  // namespace
