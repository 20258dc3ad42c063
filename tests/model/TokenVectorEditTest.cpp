// Tests of the token vector's construction, caret, insertion, removal, trimming and connections.
#include "model/TokenVector.h"

#include <gtest/gtest.h>

#include <climits>

#include "ModelTestSupport.h"

namespace {

using ZELTO::TokenVector;
using ModelTest::DirtyRecorder;
using ModelTest::IntRecorder;
using ModelTest::fill;
using ModelTest::join;
using ModelTest::makeToken;
using ModelTest::previousRow;
using ModelTest::words;

// The words are distinct, so a list compared after an edit shows exactly which token went and
// where the others moved.
const std::vector<std::string> kFive = {"一", "二", "三", "四", "五"};

// Returns the words "0" to "n-1". A token's word is then its original index, which still
// identifies it after tokens before it are dropped.
std::vector<std::string> numbered(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(i));
    return out;
}

// With no token to point at, the index is -1 and the pointer is null, so callers must test for
// these before using the current token.
TEST(TokenVectorState, NewVectorIsEmpty) {
    TokenVector tv;
    EXPECT_TRUE(tv.empty());
    EXPECT_EQ(tv.caret, 0);
    EXPECT_EQ(tv.visibleBufferBegin, 0);
    EXPECT_EQ(tv.symbolInsertMode, 0u);
    EXPECT_FALSE(tv.candidateBeforeCursor);
    EXPECT_EQ(tv.currentTokenIndex(), -1);
    EXPECT_EQ(tv._currentToken(), nullptr);
    EXPECT_EQ(tv.currentTokenSize(), 0u);
}

// The three elements are the same pointer, so a change through one shows in the others. Unlike
// push_back, this constructor neither sets the owner nor advances the caret, which stays at 0.
TEST(TokenVectorState, FillConstructorSharesOneTokenWithoutOwningIt) {
    auto token = makeToken("字");
    TokenVector tv(3, token);
    ASSERT_EQ(tv.size(), 3u);
    for (const auto& t : tv) EXPECT_EQ(t, token);
    EXPECT_EQ(token->owner, nullptr);
    EXPECT_EQ(tv.caret, 0);
    EXPECT_EQ(tv.visibleBufferBegin, 0);
}

// A copy takes over the words, the word joins and candidateBeforeCursor. The visible start and
// symbolInsertMode go back to 0, and the dirty handler and event subscribers stay with the source.
TEST(TokenVectorState, CopyMakesNewOwnedTokensWithFreshEventsAndNoHandler) {
    DirtyRecorder dirty;
    IntRecorder inserted;
    TokenVector source;
    fill(source, {"甲", "乙", "丙"});
    join(source, 1, 3);
    source.candidateBeforeCursor = true;
    source.symbolInsertMode = 1;
    source.visibleBufferBegin = 1;
    source.setPosition(1);
    source.setDirtyHanlder(dirty.handler());
    source.tokenInsertedEvent.addHandler(inserted.handler());

    TokenVector copy(source);

    ASSERT_EQ(copy.size(), 3u);
    for (size_t i = 0; i < copy.size(); ++i) {
        EXPECT_NE(copy[i], source[i]);
        // Ownership must move to the copy; a token still naming the source would send its word
        // changes to the source's handler.
        EXPECT_EQ(copy[i]->owner, &copy);
        EXPECT_EQ(copy[i]->word, source[i]->word);
        EXPECT_EQ(copy[i]->withPrefix, source[i]->withPrefix);
        EXPECT_EQ(copy[i]->withSuffix, source[i]->withSuffix);
    }
    // The source's caret stands at 1, but the copy's stands after its last token, at 3.
    EXPECT_EQ(copy.caret, 3);
    EXPECT_EQ(copy.visibleBufferBegin, 0);
    EXPECT_EQ(copy.symbolInsertMode, 0u);
    EXPECT_TRUE(copy.candidateBeforeCursor);
    EXPECT_EQ(copy.dirtyHandler, nullptr);
    EXPECT_TRUE(inserted.values.empty());

    // Taken after the copy is made, so the checks below judge only the push and the word change
    // done on the copy.
    const int before = dirty.calls;
    copy.push_back(makeToken("丁"));
    copy[0]->setWordInUTF8("戊");
    EXPECT_EQ(dirty.calls, before);
    EXPECT_TRUE(inserted.values.empty());
    EXPECT_EQ(source[0]->word, "甲");
}

// Clearing is silent, unlike removeToken, which calls the dirty handler and raises
// tokenRemovedEvent. Code that follows the vector through those two gets no notice of a clear.
TEST(TokenVectorState, ClearResetsPositionsWithoutHandlerOrEvent) {
    DirtyRecorder dirty;
    IntRecorder removed;
    TokenVector tv;
    fill(tv, kFive);
    tv.visibleBufferBegin = 2;
    tv.symbolInsertMode = 1;
    tv.setDirtyHanlder(dirty.handler());
    tv.tokenRemovedEvent.addHandler(removed.handler());

    tv.clear();

    EXPECT_TRUE(tv.empty());
    EXPECT_EQ(tv.caret, 0);
    EXPECT_EQ(tv.visibleBufferBegin, 0);
    EXPECT_EQ(tv.symbolInsertMode, 0u);
    EXPECT_EQ(dirty.calls, 0);
    EXPECT_TRUE(removed.values.empty());
}

// The caret is held between the visible start and the size, both included, since it may stand
// after the last token. With five tokens, 99 becomes 5; with the visible start at 2, a request for
// 1 becomes 2.
TEST(TokenVectorState, SetPositionClampsToTheVectorAndTheVisibleStart) {
    struct Case {
        int visibleBegin;
        int requested;
        int expected;
    };
    const Case cases[] = {
        {0, -7, 0}, {0, 99, 5}, {0, 3, 3}, {0, 5, 5}, {2, 1, 2}, {2, -1, 2}, {2, 4, 4},
    };
    for (const Case& c : cases) {
        DirtyRecorder dirty;
        TokenVector tv;
        fill(tv, kFive);
        tv.visibleBufferBegin = c.visibleBegin;
        tv.setDirtyHanlder(dirty.handler());
        EXPECT_EQ(tv.setPosition(c.requested), c.expected) << c.visibleBegin << " " << c.requested;
        EXPECT_EQ(tv.caret, c.expected);
        // After fill the caret is already at 5, so the requests for 5 and 99 don't move it, yet
        // the handler must still be called. The exact number of calls is left open.
        EXPECT_GE(dirty.calls, 1);
        EXPECT_EQ(dirty.falseCalls, 0);
    }
}

// The two limits contradict each other here: the caret should be at least 6 and at most 3. The
// size wins, so the caret never points past the tokens.
TEST(TokenVectorState, SetPositionSettlesWhenTheVisibleStartIsBeyondTheTokens) {
    TokenVector tv;
    fill(tv, {"一", "二", "三"});
    tv.visibleBufferBegin = 6;
    EXPECT_EQ(tv.setPosition(1), 3);
    // Writing the field directly skips the clamping, so checkPosition must reach the same answer
    // by itself.
    tv.caret = 1;
    tv.checkPosition();
    EXPECT_EQ(tv.caret, 3);
}

// removeToken doesn't touch the caret. Two removals from five tokens leave it at 5 with a size of
// 3, and it stays out of range until checkPosition runs.
TEST(TokenVectorState, CheckPositionPullsAStaleCaretBackToTheSize) {
    TokenVector tv;
    fill(tv, kFive);
    tv.removeToken(0);
    tv.removeToken(0);
    EXPECT_EQ(tv.caret, 5);
    tv.checkPosition();
    EXPECT_EQ(tv.caret, 3);
}

// The index is the caret, less one when candidateBeforeCursor is set, kept within the tokens.
// Caret 3 gives 3 or 2; caret 5 gives 4 in both modes, and caret 0 gives 0 even in the mode that
// would subtract one.
TEST(TokenVectorState, CurrentTokenIndexFollowsTheCaret) {
    struct Case {
        bool beforeCursor;
        int caret;
        int expected;
    };
    const Case cases[] = {
        {false, 0, 0}, {false, 3, 3}, {false, 5, 4}, {true, 0, 0}, {true, 3, 2}, {true, 5, 4},
    };
    for (const Case& c : cases) {
        TokenVector tv;
        fill(tv, kFive);
        tv.candidateBeforeCursor = c.beforeCursor;
        tv.setPosition(c.caret);
        EXPECT_EQ(tv.currentTokenIndex(), c.expected) << c.beforeCursor << " " << c.caret;
        EXPECT_EQ(tv._currentToken(), tv[static_cast<size_t>(c.expected)]);
    }
}

// The event carries the size after the push, so the first token reports 1, not its index 0. A
// handler shared with insert has to allow for this, because insert reports the index.
TEST(TokenVectorInsert, PushBackOwnsRaisesTheNewSizeAndAdvances) {
    IntRecorder inserted;
    TokenVector tv;
    tv.tokenInsertedEvent.addHandler(inserted.handler());
    fill(tv, {"甲", "乙"});
    EXPECT_EQ(inserted.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(tv.caret, 2);
    EXPECT_EQ(tv[0]->owner, &tv);
    EXPECT_EQ(tv[1]->owner, &tv);
}

// Inserting at 0 with the caret at 3 moves the caret to 4, so it stays between the same two
// tokens, 三 and 四.
TEST(TokenVectorInsert, InsertRaisesTheIndexAndAdvancesTheCaretWhateverTheIndex) {
    IntRecorder inserted;
    DirtyRecorder dirty;
    TokenVector tv;
    fill(tv, kFive);
    tv.setPosition(3);
    tv.tokenInsertedEvent.addHandler(inserted.handler());
    tv.setDirtyHanlder(dirty.handler());

    tv.insert(0, makeToken("零"));
    EXPECT_EQ(inserted.values, (std::vector<int>{0}));
    EXPECT_EQ(tv.caret, 4);
    EXPECT_EQ(tv[0]->word, "零");
    EXPECT_EQ(tv[0]->owner, &tv);
    EXPECT_GE(dirty.calls, 1);

    // The caret, now 4, serves as the index, so the new token lands between 三 and 四 and the caret
    // moves past it to 5.
    tv.insertBeforeCaret(makeToken("新"));
    EXPECT_EQ(inserted.values, (std::vector<int>{0, 4}));
    EXPECT_EQ(words(tv), (std::vector<std::string>{"零", "一", "二", "三", "新", "四", "五"}));
    EXPECT_EQ(tv.caret, 5);
}

// An index equal to the size is still valid and appends; 3 in a vector of two is one too far. A
// refused token gets no owner, raises no event and leaves the caret alone.
TEST(TokenVectorInsert, InsertBeyondTheEndIsIgnored) {
    IntRecorder inserted;
    TokenVector tv;
    fill(tv, {"甲", "乙"});
    tv.tokenInsertedEvent.addHandler(inserted.handler());
    auto token = makeToken("丙");

    tv.insert(3, token);

    EXPECT_EQ(tv.size(), 2u);
    EXPECT_TRUE(inserted.values.empty());
    EXPECT_EQ(token->owner, nullptr);
    EXPECT_EQ(tv.caret, 2);
}

// Each case: token count, the words joined as [first, last) ranges, where the new token goes,
// then the connection and previous rows expected afterwards.
struct ConnectionCase {
    const char* name;
    int tokens;
    std::vector<std::pair<int, int>> words;
    int index;
    // In both rows a token is a dash, with a bracket on a side that isn't joined: "[--][-]" is a
    // word of two tokens followed by a single one.
    const char* boundries;
    // Drawn the same way from the previousWithPrefix and previousWithSuffix flags, so brackets may
    // be unmatched where a former partner is gone.
    const char* previous;
};

// Builds each case's vector, applies the edit at its index and checks both rows.
template <typename Edit>
void checkConnections(const std::vector<ConnectionCase>& cases, Edit edit) {
    for (const ConnectionCase& c : cases) {
        TokenVector tv;
        // The words are the original indexes, though only the join flags matter for these rows.
        fill(tv, numbered(c.tokens));
        for (const auto& w : c.words) join(tv, w.first, w.second);
        edit(tv, static_cast<size_t>(c.index));
        EXPECT_EQ(tv.boundries(), c.boundries) << c.name;
        EXPECT_EQ(previousRow(tv), c.previous) << c.name;
    }
}

// A token put inside a word breaks up that whole word, not just the link at the index, while
// neighbouring words stay joined. For a word of three with the insertion at 2, the previous row
// "[-[-][-]-]" still shows the old joins on the first and last tokens, but not on the middle one.
// Inserting at a word's edge breaks nothing.
TEST(TokenVectorInsert, InsertingIntoAWordDissolvesIt) {
    const std::vector<ConnectionCase> cases = {
        {"into the end of a three-token word", 3, {{0, 3}}, 2, "[-][-][-][-]", "[-[-][-]-]"},
        {"into a two-token word", 2, {{0, 2}}, 1, "[-][-][-]", "[-[-]-]"},
        {"in front of a word", 2, {{0, 2}}, 0, "[-][--]", "[-][-][-]"},
        {"between two words", 4, {{0, 2}, {2, 4}}, 2, "[--][-][--]", "[-][-][-][-][-]"},
        {"after the last word", 2, {{0, 2}}, 2, "[--][-]", "[-][-][-]"},
        {"into one of two words", 5, {{0, 2}, {2, 5}}, 3, "[--][-][-][-][-]", "[-][-][-[-][-]-]"},
    };
    checkConnections(cases, [](TokenVector& tv, size_t index) { tv.insert(index, makeToken("x")); });
}

// Losing one token separates the rest of its word, even where the survivors were neighbours:
// removing the first of three leaves "[-][-]". The previous row keeps the half of a link that
// survives, so removing the last of two leaves "[-", a suffix whose partner no longer exists.
TEST(TokenVectorRemove, RemovingFromAWordDissolvesTheRest) {
    const std::vector<ConnectionCase> cases = {
        {"middle of a three-token word", 3, {{0, 3}}, 1, "[-][-]", "[--]"},
        {"last of a two-token word", 2, {{0, 2}}, 1, "[-]", "[-"},
        {"first of a two-token word", 2, {{0, 2}}, 0, "[-]", "-]"},
        {"first of a three-token word", 3, {{0, 3}}, 0, "[-][-]", "[-]-]"},
        {"end of a word before another word", 4, {{0, 2}, {2, 4}}, 1, "[-][--]", "[-[-][-]"},
        {"a single token between words", 5, {{0, 2}, {3, 5}}, 2, "[--][--]", "[-][-][-][-]"},
        {"start of the second word", 4, {{0, 2}, {2, 4}}, 2, "[--][-]", "[-][-]-]"},
    };
    checkConnections(cases, [](TokenVector& tv, size_t index) { tv.removeToken(index); });
}

// The event carries the index the token had before it went, and the handler is called once. The
// caret keeps its number, so it now stands one token further along the text; callers that want it
// to follow must move it themselves.
TEST(TokenVectorRemove, RemoveTokenMarksDirtyRaisesTheIndexAndKeepsTheCaret) {
    IntRecorder removed;
    DirtyRecorder dirty;
    TokenVector tv;
    fill(tv, kFive);
    tv.setPosition(4);
    tv.tokenRemovedEvent.addHandler(removed.handler());
    tv.setDirtyHanlder(dirty.handler());

    tv.removeToken(1);

    EXPECT_EQ(words(tv), (std::vector<std::string>{"一", "三", "四", "五"}));
    EXPECT_EQ(removed.values, (std::vector<int>{1}));
    EXPECT_EQ(dirty.calls, 1);
    EXPECT_EQ(tv.caret, 4);
}

TEST(TokenVectorRemove, OutOfRangeIndexIsIgnored) {
    IntRecorder removed;
    DirtyRecorder dirty;
    TokenVector tv;
    fill(tv, {"甲", "乙"});
    tv.tokenRemovedEvent.addHandler(removed.handler());
    tv.setDirtyHanlder(dirty.handler());

    tv.removeToken(2);
    // The largest index catches a range check that adds one to it: the sum would wrap to 0 and
    // pass as valid.
    tv.removeToken(SIZE_MAX);
    TokenVector empty;
    empty.removeToken(0);

    EXPECT_EQ(tv.size(), 2u);
    EXPECT_TRUE(removed.values.empty());
    EXPECT_EQ(dirty.calls, 0);
}

// deleteCaret takes the token at the caret and leaves the caret; backspaceCaret takes the one
// before it and steps back. Backspace stops at the visible start: with the start at 2, caret 2
// changes nothing, while caret 3 removes 三 and ends at 2.
TEST(TokenVectorRemove, DeleteAndBackspaceAroundTheCaret) {
    struct Case {
        const char* name;
        bool backspace;
        int visibleBegin;
        int caret;
        std::vector<std::string> expectedWords;
        int expectedCaret;
    };
    const Case cases[] = {
        {"delete in the middle", false, 0, 1, {"一", "三", "四", "五"}, 1},
        {"delete at the end", false, 0, 5, {"一", "二", "三", "四", "五"}, 5},
        {"backspace in the middle", true, 0, 3, {"一", "二", "四", "五"}, 2},
        {"backspace at the end", true, 0, 5, {"一", "二", "三", "四"}, 4},
        {"backspace at the start", true, 0, 0, {"一", "二", "三", "四", "五"}, 0},
        {"backspace at the visible start", true, 2, 2, {"一", "二", "三", "四", "五"}, 2},
        {"backspace after the visible start", true, 2, 3, {"一", "二", "四", "五"}, 2},
    };
    for (const Case& c : cases) {
        TokenVector tv;
        fill(tv, kFive);
        // Set before setPosition, which uses the visible start as its lower limit.
        tv.visibleBufferBegin = c.visibleBegin;
        tv.setPosition(c.caret);
        if (c.backspace) {
            tv.backspaceCaret();
        } else {
            tv.deleteCaret();
        }
        EXPECT_EQ(words(tv), c.expectedWords) << c.name;
        EXPECT_EQ(tv.caret, c.expectedCaret) << c.name;
    }
}

// Here the visible start and the end of the vector meet, so the caret is at both limits at once.
TEST(TokenVectorRemove, BackspaceWhenTheVisibleStartReachesTheEndRemovesNothing) {
    TokenVector tv;
    fill(tv, {"一", "二", "三", "四", "五", "六"});
    tv.visibleBufferBegin = 4;
    tv.setPosition(6);
    tv.backspaceCaret();
    tv.backspaceCaret();
    // Two removals bring six tokens down to four, which are exactly the hidden ones.
    ASSERT_EQ(tv.size(), 4u);
    EXPECT_EQ(tv.caret, 4);

    // Nothing visible is left, so this call must not reach back into the hidden tokens.
    tv.backspaceCaret();

    EXPECT_EQ(words(tv), (std::vector<std::string>{"一", "二", "三", "四"}));
    EXPECT_EQ(tv.caret, 4);
}

// Moving the start from 4 to 5 hides five tokens, one more than are kept. The first is dropped,
// and the start and caret shift down by one to stay on the same tokens. The event carries the
// number dropped, not an index.
TEST(TokenVectorVisibleStart, TrimsHiddenTokensBackToFour) {
    IntRecorder dropped;
    TokenVector tv;
    fill(tv, numbered(12));
    tv.visibleBufferBegin = 4;
    tv.tokensDroppedEvent.addHandler(dropped.handler());

    tv.increaseVisibleBufferBeginPosition(1);

    EXPECT_EQ(tv.size(), 11u);
    EXPECT_EQ(tv[0]->word, "1");
    EXPECT_EQ(tv.visibleBufferBegin, 4);
    EXPECT_EQ(tv.caret, 11);
    EXPECT_EQ(dropped.values, (std::vector<int>{1}));
}

// The start stops at the last token, then leading words are dropped whole as long as four hidden
// tokens remain. With a first word of three, a start of 5 would leave two, so nothing goes; a
// start of 7 leaves four, so three go. The huge step stops at 11 and drops seven single tokens.
TEST(TokenVectorVisibleStart, MovesTheStartAndTrimsOnlyPastTheLimit) {
    struct Case {
        const char* name;
        int tokens;
        int firstWordLength;
        int visibleBegin;
        int caret;
        // Unsigned, so that UINT_MAX arrives unchanged; the step has to be limited before it is
        // added to an int position.
        unsigned n;
        size_t expectedSize;
        int expectedBegin;
        int expectedCaret;
        // Lists the values the event raised: seven single tokens dropped in one call give one
        // value of 7, and an empty list means the event wasn't raised.
        std::vector<int> expectedDropped;
    };
    const Case cases[] = {
        {"below the limit of a three-token first word", 12, 3, 4, 12, 1, 12, 5, 12, {}},
        {"at the limit of a three-token first word", 12, 3, 6, 12, 1, 9, 4, 9, {3}},
        {"caret pulled up to the new start", 12, 1, 0, 2, 3, 12, 3, 3, {}},
        {"a huge step stops at the last token", 12, 1, 4, 12, UINT_MAX, 5, 4, 5, {7}},
        {"a long first word trimmed at once", 10, 5, 8, 10, 1, 5, 4, 5, {5}},
        {"a short vector", 3, 1, 0, 3, 9, 3, 2, 3, {}},
    };
    for (const Case& c : cases) {
        IntRecorder dropped;
        TokenVector tv;
        fill(tv, numbered(c.tokens));
        join(tv, 0, c.firstWordLength);
        tv.visibleBufferBegin = c.visibleBegin;
        tv.setPosition(c.caret);
        tv.tokensDroppedEvent.addHandler(dropped.handler());

        tv.increaseVisibleBufferBeginPosition(c.n);

        EXPECT_EQ(tv.size(), c.expectedSize) << c.name;
        EXPECT_EQ(tv.visibleBufferBegin, c.expectedBegin) << c.name;
        EXPECT_EQ(tv.caret, c.expectedCaret) << c.name;
        EXPECT_EQ(dropped.values, c.expectedDropped) << c.name;
        if (!tv.empty()) {
            // As the words are original indexes, the number of tokens gone is also the word of the
            // first one kept: 12 - 9 = 3.
            const int firstKept = static_cast<int>(c.tokens - tv.size());
            EXPECT_EQ(tv[0]->word, std::to_string(firstKept)) << c.name;
        }
    }
}

// There is no last token to stop at, so size minus one must not become the new start: it stays 0,
// not -1.
TEST(TokenVectorVisibleStart, EmptyVectorStaysUnchanged) {
    IntRecorder dropped;
    TokenVector tv;
    tv.tokensDroppedEvent.addHandler(dropped.handler());
    tv.increaseVisibleBufferBeginPosition(3);
    EXPECT_EQ(tv.visibleBufferBegin, 0);
    EXPECT_EQ(tv.caret, 0);
    EXPECT_TRUE(dropped.values.empty());
}

// A join or break records the link's former state in the previous flags of the two tokens it lies
// between. Other links keep what they recorded before.
TEST(TokenVectorConnections, JoinAndBreakKeepThePreviousFlags) {
    TokenVector tv;
    fill(tv, {"一", "二", "三", "四"});
    // connectRight(0) joins tokens 0 and 1, connectLeft(3) joins 2 and 3: the index names one end
    // and the method the side.
    tv.connectRight(0);
    tv.connectLeft(3);
    EXPECT_EQ(tv.boundries(), "[--][--]");
    EXPECT_TRUE(tv.isRightConnected(0));
    EXPECT_TRUE(tv.isLeftConnected(1));
    EXPECT_FALSE(tv.isRightConnected(1));
    // The iterator overloads must agree with the index ones.
    EXPECT_TRUE(tv.isLeftConnected(tv.cbegin() + 3));
    EXPECT_TRUE(tv.isRightConnected(tv.cbegin() + 2));
    EXPECT_FALSE(tv.isLeftConnected(tv.cbegin() + 2));
    EXPECT_FALSE(tv.isRightConnected(3));
    EXPECT_FALSE(tv.isLeftConnected(0));

    // This closes the gap between the two pairs. The previous row stays fully separated, because
    // each of the three links was open before it was joined.
    tv.connectRight(1);
    EXPECT_EQ(tv.boundries(), "[----]");
    EXPECT_EQ(previousRow(tv), "[-][-][-][-]");

    // Both flags are set so the breaks can show which one they clear: breaking to the right of 2
    // clears the flag on 2, but breaking to its left leaves the one on 1.
    tv[1]->withSuffixInZelto8 = true;
    tv[2]->withSuffixInZelto8 = true;
    tv.breakRight(2);
    tv.breakLeft(2);
    EXPECT_EQ(tv.boundries(), "[--][-][-]");
    // The links around token 2 were joined before the breaks, so they show as joined; the link
    // between 0 and 1 still records its open state.
    EXPECT_EQ(previousRow(tv), "[-][---]");
    EXPECT_TRUE(tv[1]->withSuffixInZelto8);
    EXPECT_FALSE(tv[2]->withSuffixInZelto8);
}

// The right-hand methods need a token after the index and the left-hand ones a token before it.
// With three tokens, valid indexes are 0 to 1 and 1 to 2; others are ignored.
TEST(TokenVectorConnections, IndexesOutsideTheirRangeChangeNothing) {
    TokenVector tv;
    fill(tv, {"一", "二", "三"});
    join(tv, 0, 3);
    // The dump holds the previous and engine rows too, so a call that rewrote only those flags
    // would also be caught.
    const std::string before = tv.allToString();

    tv.connectRight(-1);
    tv.connectRight(2);
    tv.connectLeft(0);
    tv.connectLeft(3);
    tv.breakRight(-1);
    tv.breakRight(2);
    tv.breakLeft(0);
    tv.breakLeft(3);

    EXPECT_EQ(tv.allToString(), before);
    EXPECT_FALSE(tv.isRightConnected(-1));
    EXPECT_FALSE(tv.isRightConnected(3));
    EXPECT_FALSE(tv.isLeftConnected(3));
}

}  // namespace
