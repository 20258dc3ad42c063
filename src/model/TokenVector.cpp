// The token vector's construction, caret, insertion, removal and word connections.
#include "model/TokenVector.h"

#include <algorithm>

namespace ZELTO {

namespace {

// A three-token word reads start, middle, end. A token with neither flag matches none of these
// tests, so the dissolve loops step over it.
bool isStart(const Token& t) { return t.withSuffix && !t.withPrefix; }
bool isMiddle(const Token& t) { return t.withSuffix && t.withPrefix; }
bool isEnd(const Token& t) { return t.withPrefix && !t.withSuffix; }

}  // namespace

TokenVector::TokenVector() = default;

TokenVector::TokenVector(size_type n, const TokenPtr& token) : Base(n, token) {}

TokenVector::TokenVector(const TokenVector& other)
    : Base(), candidateBeforeCursor(other.candidateBeforeCursor) {
    reserve(other.size());
    // This class's push_back makes this vector the owner of each copy and walks the caret to the
    // end. Copying the base vector instead would share the tokens and leave their owner pointing
    // elsewhere.
    for (const TokenPtr& token : other) push_back(std::make_shared<Token>(*token));
}

void TokenVector::clear() {
    Base::clear();
    caret = 0;
    visibleBufferBegin = 0;
    symbolInsertMode = 0;
}

void TokenVector::setDirtyHanlder(const DirtyHandler& handler) { dirtyHandler = handler; }

void TokenVector::markDirty() {
    if (dirtyHandler) (*dirtyHandler)(true);
}

// checkPosition may call back in here to lift the caret to the visible start. With 5 tokens and
// visibleBufferBegin 3, setPosition(1) stores 1, re-enters with 3 and returns 3, so the handler
// runs twice and the result can differ from the clamped p.
int TokenVector::setPosition(int p) {
    markDirty();
    caret = p < 0 ? 0 : std::min(p, tokenCount());
    checkPosition();
    return caret;
}

void TokenVector::checkPosition() {
    if (caret < visibleBufferBegin) {
        // When tokens were removed below the visible start the caret can only reach the end;
        // asking again would never settle.
        if (caret != std::min(visibleBufferBegin, tokenCount())) setPosition(visibleBufferBegin);
    } else if (caret > tokenCount()) {
        caret = tokenCount();
    }
}

// At caret 0 candidateBeforeCursor still yields token 0, not -1. Only an empty vector gives -1,
// which _currentToken must test before its cast to an unsigned index.
int TokenVector::currentTokenIndex() const {
    const int n = tokenCount();
    if (caret < n) {
        if (candidateBeforeCursor) return std::max(caret - 1, 0);
        return std::max(caret, 0);
    }
    return n - 1;
}

TokenPtr TokenVector::_currentToken() const {
    const int index = currentTokenIndex();
    if (index < 0) return TokenPtr();
    return (*this)[static_cast<size_type>(index)];
}

void TokenVector::push_back(const TokenPtr& token) {
    token->owner = this;
    Base::push_back(token);
    tokenInsertedEvent.trigger(tokenCount());
    setPosition(caret + 1);
}

void TokenVector::insert(size_type index, const TokenPtr& token) {
    if (index > size()) return;
    token->owner = this;
    Base::insert(begin() + static_cast<difference_type>(index), token);
    tokenInsertedEvent.trigger(static_cast<int>(index));
    setPosition(caret + 1);
    // An insertion at index 0 has no left neighbour, so it cannot split a word.
    if (index > 0) repairAfterInsert(index);
}

void TokenVector::insertBeforeCaret(const TokenPtr& token) {
    insert(static_cast<size_type>(std::max(caret, 0)), token);
}

void TokenVector::removeToken(size_type index) {
    if (index >= size()) return;
    // After the erase, index names the token that followed the removed one; repairAfterRemove
    // depends on that.
    erase(begin() + static_cast<difference_type>(index));
    markDirty();
    repairAfterRemove(index);
    tokenRemovedEvent.trigger(static_cast<int>(index));
}

void TokenVector::deleteCaret() {
    if (caret >= 0 && caret < tokenCount()) removeToken(static_cast<size_type>(caret));
}

void TokenVector::backspaceCaret() {
    // The tokens before the visible start are context the user cannot see, so they stay.
    if (caret < 1 || caret <= visibleBufferBegin) return;
    // Stepping back first makes caret the index of the token to remove, since removeToken leaves
    // the caret where it is.
    setPosition(caret - 1);
    removeToken(static_cast<size_type>(caret));
}

void TokenVector::increaseVisibleBufferBeginPosition(unsigned n) {
    if (empty()) return;
    const size_type sizeBefore = size();

    size_type firstWord = 1;
    while (firstWord < size() && tokenAt(firstWord - 1).withSuffix) ++firstWord;
    // A trim drops start - 4 tokens, so waiting for this limit means at least the whole first word
    // goes. With 10 tokens, a first word of 2, visibleBufferBegin 0 and n = 6, the limit is 6 and
    // start is 6: two tokens are dropped and the visible start becomes 4.
    const long long limit = 4 + static_cast<long long>(firstWord);

    // The 64-bit sum keeps a large unsigned n from wrapping before start is clamped to the last
    // token.
    long long start = static_cast<long long>(visibleBufferBegin) + n;
    if (start < 0) start = 0;
    if (start >= static_cast<long long>(size())) start = static_cast<long long>(size()) - 1;
    visibleBufferBegin = static_cast<std::int32_t>(start);

    if (start >= limit) {
        for (long long i = 0; i < start - 4; ++i) {
            removeToken(0);
            setPosition(caret - 1);
        }
        visibleBufferBegin = 4;
    }
    // One event reports the total, after removeToken has already raised tokenRemovedEvent for each
    // dropped token.
    if (size() < sizeBefore) tokensDroppedEvent.trigger(static_cast<int>(sizeBefore - size()));
    checkPosition();
}

// A word the new token at index splits becomes single tokens; its former first and last
// tokens remember the join in their previous flags.
void TokenVector::repairAfterInsert(size_type index) {
    // Inserting X into the word A B C after A gives A X B C. The left walk clears A's withSuffix;
    // the right walk starts beyond X, resets B and clears C's withPrefix.
    dissolveLeftOf(index);
    dissolveRightFrom(index + 1);
}

// The rest of the removed token's word becomes single tokens.
void TokenVector::repairAfterRemove(size_type index) {
    // A follower that starts its own word was not joined to the removed token. Walking right from
    // index + 1 would then tear that intact word apart, so the flag suppresses the walk.
    bool followerStartsWord = false;
    if (index < size()) {
        Token& follower = tokenAt(index);
        if (isStart(follower)) {
            followerStartsWord = true;
        } else if (isEnd(follower)) {
            follower.previousWithPrefix = true;
            follower.withPrefix = false;
        } else if (isMiddle(follower)) {
            follower.resetAffix();
        }
    }
    dissolveLeftOf(index);
    if (!followerStartsWord) dissolveRightFrom(index + 1);
}

void TokenVector::dissolveLeftOf(size_type index) {
    // The test-then-decrement form lets the unsigned index reach 0 without wrapping, and does
    // nothing when index is 0.
    for (size_type i = index; i-- > 0;) {
        Token& t = tokenAt(i);
        if (isMiddle(t)) {
            t.resetAffix();
        } else if (isEnd(t)) {
            // An end token here belongs to a word that finished before index, so it and everything
            // further left stay joined.
            return;
        } else if (isStart(t)) {
            t.previousWithSuffix = true;
            t.withSuffix = false;
            return;
        }
    }
}

void TokenVector::dissolveRightFrom(size_type index) {
    for (size_type i = index; i < size(); ++i) {
        Token& t = tokenAt(i);
        if (isMiddle(t)) {
            t.resetAffix();
        } else if (isEnd(t)) {
            t.previousWithPrefix = true;
            t.withPrefix = false;
            return;
        } else if (isStart(t)) {
            // A start token opens a word that lies wholly to the right of the change, so the walk
            // stops before touching it.
            return;
        }
    }
}

// Both sides of the link change together, which keeps withSuffix and the neighbour's withPrefix
// equal. The caller must ensure leftIndex + 1 is a valid index. Repeating a join also overwrites
// the previous flags, which then read true.
void TokenVector::setLink(size_type leftIndex, bool joined) {
    Token& left = tokenAt(leftIndex);
    Token& right = tokenAt(leftIndex + 1);
    left.previousWithSuffix = left.withSuffix;
    left.withSuffix = joined;
    right.previousWithPrefix = right.withPrefix;
    right.withPrefix = joined;
}

void TokenVector::connectRight(int i) {
    if (i < 0 || i >= tokenCount() - 1) return;
    setLink(static_cast<size_type>(i), true);
}

void TokenVector::connectLeft(int i) {
    if (i <= 0 || i >= tokenCount()) return;
    // The link left of token i is the link right of token i - 1: connectLeft(3) changes the same
    // pair as connectRight(2).
    setLink(static_cast<size_type>(i) - 1, true);
}

void TokenVector::breakRight(int i) {
    if (i < 0 || i >= tokenCount() - 1) return;
    setLink(static_cast<size_type>(i), false);
    tokenAt(static_cast<size_type>(i)).withSuffixInZelto8 = false;
}

void TokenVector::breakLeft(int i) {
    if (i <= 0 || i >= tokenCount()) return;
    setLink(static_cast<size_type>(i) - 1, false);
}

bool TokenVector::isRightConnected(int i) const {
    // The range test must come first because tokenAt indexes without a bounds check.
    return i >= 0 && i < tokenCount() && tokenAt(static_cast<size_type>(i)).withSuffix;
}

bool TokenVector::isRightConnected(const_iterator it) const { return (*it)->withSuffix; }

bool TokenVector::isLeftConnected(int i) const {
    return i >= 0 && i < tokenCount() && tokenAt(static_cast<size_type>(i)).withPrefix;
}

bool TokenVector::isLeftConnected(const_iterator it) const { return (*it)->withPrefix; }

}  // namespace ZELTO
