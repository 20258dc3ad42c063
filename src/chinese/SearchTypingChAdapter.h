// Cuts a committed sentence into the segments the Chinese search typing learns, and keeps the rolling text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/TokenVector.h"
#include "util/STSegment.h"

/// A segment is a run of two or more tokens between symbols, with one key group per word. The
/// rolling text is the text committed since the last symbol, across commits, with its keys; text
/// and keys are trimmed together, word for word, to stay within kRollingCapacity bytes each.
/// Main thread only.
class SearchTypingChAdapter {
public:
    /// Bytes the rolling text and the rolling keys each keep at most.
    static constexpr std::size_t kRollingCapacity = 500;

    /// The process-wide adapter, created on first use.
    static SearchTypingChAdapter* getInstance();

    /// True for a literal token whose word is no letter, no digit and no single blank.
    static bool isSymbol(const ZELTO::Token& token);
    /// Whether the text occurs in "a".."z", "A".."Z" and their full-width forms.
    static bool isAlphabet(const std::string& text);
    /// Whether the text occurs in the ASCII and full-width digits.
    static bool isNumber(const std::string& text);

    /// The segments of every token of the vector, hidden ones included; updates the rolling text.
    std::vector<STSegment> getSearchTypingSegments(const ZELTO::TokenVector& tokens);
    /// The words of the chunk joined, and their keys: a blank before a syllable, a digit, and a
    /// letter or blank that follows a syllable (never before the first token).
    STSegment getSegmentByChunk(const ZELTO::TokenVector& chunk);
    /// Continues the rolling text with the first segment, or starts it with the last; no segment empties it.
    void setAppendedSegment(const std::vector<STSegment>& segments);
    /// The rolling text and keys as one segment, unchanged.
    STSegment getSearchTypingCompleteSegment() const;
    /// The rolling text and keys as one segment; both are emptied.
    STSegment flushCompleteSegmentToSearchTyping();

    const std::string& rollingText() const { return m_text; }
    const std::string& rollingKeys() const { return m_keys; }
    /// Empties the rolling text and keys.
    void clearRolling();

private:
    // Appends to the rolling pair, dropping leading words of both while either would pass the capacity.
    void push(const std::string& text, const std::string& keys, bool blankBeforeKeys);

    std::string m_text;
    std::string m_keys;
};
