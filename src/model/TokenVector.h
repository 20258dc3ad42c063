// The sentence being composed: shared tokens with a caret, a visible start and word connections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Candidate.h"
#include "model/Token.h"
#include "util/Event.h"
#include "util/Function.h"

namespace ZELTO {

using TokenPtr = std::shared_ptr<Token>;

/// A vector of shared tokens (index, size, iteration and erase are the vector's own) with a
/// caret, a visible start, word connections between neighbours, three events and a dirty handler.
///
/// Invariants: 0 <= visibleBufferBegin; after every caret change visibleBufferBegin <= caret <= size
/// (when the tokens reach that far); token i has withSuffix exactly when token i+1 has withPrefix;
/// every token added by push_back or insert is owned by this vector. Main thread only.
///
/// Positions (caret, visibleBufferBegin, indexes) count tokens; the "actual" sizes count the code
/// points of the tokens' UTF-8 words.
class TokenVector : public std::vector<TokenPtr> {
public:
    using DirtyHandler = std::shared_ptr<Function<void, bool>>;
    using Base = std::vector<TokenPtr>;

    /// No tokens, positions 0, no handler.
    TokenVector();
    /// count entries of the same shared token (its owner is not set); positions 0.
    TokenVector(size_type count, const TokenPtr& token);
    /// New copies of every token, owned by this vector; fresh events, no dirty handler; the caret
    /// ends at the size, visibleBufferBegin 0; candidateBeforeCursor is copied.
    TokenVector(const TokenVector& other);
    // Assignment would carry another vector's handler and ownerships; copy-construct instead.
    TokenVector& operator=(const TokenVector&) = delete;

    /// Drops every token; caret, visibleBufferBegin and symbolInsertMode become 0 (no handler call).
    void clear();
    /// Replaces the dirty handler (an empty handle means none).
    void setDirtyHanlder(const DirtyHandler& handler);
    /// Calls the dirty handler and moves the caret to p clamped to [0, size], then checkPosition();
    /// returns the new caret.
    int setPosition(int p);
    /// Moves a caret before visibleBufferBegin up to it (no further than the size) and a caret
    /// beyond the size back to the size.
    void checkPosition();
    /// Index of the current token: the caret's token (the one before it with candidateBeforeCursor),
    /// the last token when the caret is at the end; -1 for an empty vector.
    int currentTokenIndex() const;
    /// The token at currentTokenIndex(); empty when there is none.
    TokenPtr _currentToken() const;

    /// Takes ownership of the token, appends it, raises tokenInsertedEvent with the new size and
    /// advances the caret. Connections are not repaired.
    void push_back(const TokenPtr& token);
    /// Inserts the token at index (0..size), raises tokenInsertedEvent with index, advances the caret
    /// and dissolves a word the insertion splits. An index beyond the size is ignored.
    void insert(size_type index, const TokenPtr& token);
    /// insert(caret, token).
    void insertBeforeCaret(const TokenPtr& token);
    /// Erases the token at index (0..size-1), calls the dirty handler, dissolves the rest of its
    /// word and raises tokenRemovedEvent with index; the caret stays. An index out of range is ignored.
    void removeToken(size_type index);
    /// Removes the token after the caret; nothing at the end.
    void deleteCaret();
    /// Removes the token before the caret; nothing when the caret is at or before visibleBufferBegin.
    void backspaceCaret();
    /// Moves visibleBufferBegin on by n and trims hidden tokens back to four once it passes the
    /// first word plus four; raises tokensDroppedEvent with the number dropped. Empty: no change.
    void increaseVisibleBufferBeginPosition(unsigned n);

    /// Joins token i to token i+1; ignored unless 0 <= i < size-1.
    void connectRight(int i);
    /// Joins token i to token i-1; ignored unless 0 < i < size.
    void connectLeft(int i);
    /// Breaks token i from token i+1 (the engine's join of token i too); ignored unless 0 <= i < size-1.
    void breakRight(int i);
    /// Breaks token i from token i-1 (the engine's join of token i-1 stays); ignored unless 0 < i < size.
    void breakLeft(int i);
    /// Whether token i is joined to the next one; false for an index out of range.
    bool isRightConnected(int i) const;
    /// Whether the token is joined to the next one; it must not be end().
    bool isRightConnected(const_iterator it) const;
    /// Whether token i is joined to the previous one; false for an index out of range.
    bool isLeftConnected(int i) const;
    /// Whether the token is joined to the previous one; it must not be end().
    bool isLeftConnected(const_iterator it) const;

    /// The maximal runs [start, end) of tokens that are neither fixed nor toggled by Tab, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> getSections() const;
    /// Code points in the words of the tokens from visibleBufferBegin up to the caret.
    unsigned actualCaret() const;
    /// Code points in the words of all tokens, hidden ones included.
    unsigned actualSize() const;
    /// Code points in the current token's word; 0 when there is none.
    unsigned currentTokenSize() const;
    /// The words of [first, last) joined (UTF-8); empty when last <= first.
    std::string composedString(const_iterator first, const_iterator last) const;
    /// The words of the tokens from..to-1, the range clamped to the vector; empty when to <= from.
    std::string composedString(int from, int to) const;
    /// The words from visibleBufferBegin to the end.
    std::string getComposedStringInBuffer() const;

    /// Word lengths (characters) of the visible tokens, one digit 1-9 per word, from the user's
    /// words and the engine's joins. The digits always add up to the visible characters: a word
    /// longer than nine is written as several digits, an empty word as none.
    std::string getWordBoundaries() const;
    /// The boundary digits with the word under the character caret split in two at the caret.
    std::string recombinationWordBoundaries(const std::string& boundaries, int caret) const;
    /// getWordBoundaries() split at the character caret (actualCaret()): (left part, right part).
    std::pair<std::string, std::string> getLeftAndRightWordBoundaries(int caret) const;

    /// Candidates of the last 2 to 6 tokens ending at index (clamped to the last token),
    /// shortest first; none when fewer than two tokens end there.
    std::vector<Candidate> createBackwardCandidates(int index) const;
    /// A candidate of the count tokens ending at token last (clamped to the last token); three
    /// empty texts when fewer tokens than count end there.
    Candidate convertTokenVectorToCandidate(size_type last, size_type count) const;
    /// Gives token from+i the i-th code point of word (UTF-8), while both remain; from < 0 counts as 0.
    void setWordsToTokens(int from, const avu8string& word);

    /// The connection row of the diagnostics: per token "[" unless joined left, "-", "]" unless joined right.
    std::string boundries() const;
    /// Twelve diagnostic lines, each ending in a line feed.
    std::string allToString() const;
    /// The tokens of [first, last) as a diagnostic HTML table; the first grey tokens are shaded.
    std::string toHTML(const_iterator first, const_iterator last, int grey) const;

    std::uint32_t symbolInsertMode = 0;  ///< 0 a chosen symbol goes before the caret, 1 replaces the current token.
    Event<int> tokensDroppedEvent;       ///< Raised with the number of tokens dropped from the front.
    Event<int> tokenInsertedEvent;       ///< Raised with an inserted token's index (the new size after push_back).
    Event<int> tokenRemovedEvent;        ///< Raised with a removed token's index.
    DirtyHandler dirtyHandler;           ///< Called with true before the vector changes; may be empty.
    std::int32_t visibleBufferBegin = 0; ///< First token the composing buffer shows.
    std::int32_t caret = 0;              ///< Caret, before token caret (0..size).
    bool candidateBeforeCursor = false;  ///< The current token is the one before the caret.

private:
    void markDirty();
    Token& tokenAt(size_type index) const { return *(*this)[index]; }
    int tokenCount() const { return static_cast<int>(size()); }
    void repairAfterInsert(size_type index);
    void repairAfterRemove(size_type index);
    void dissolveLeftOf(size_type index);
    void dissolveRightFrom(size_type index);
    // Joins or breaks tokens leftIndex and leftIndex + 1, keeping both flags' old values as previous.
    void setLink(size_type leftIndex, bool joined);
    Candidate candidateOfRun(size_type first, size_type last) const;
};

}  // namespace ZELTO
