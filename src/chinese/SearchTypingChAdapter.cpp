// Segments of a committed sentence for the Chinese search typing.
#include "chinese/SearchTypingChAdapter.h"

#include <algorithm>

namespace {

// Splits a committed sentence into segments that pair text with its keystrokes, and keeps a
// rolling segment that continues across sentences. getSearchTypingSegments cuts the tokens at
// symbols, getSegmentByChunk joins each piece, and setAppendedSegment passes one segment on to
// push. push trims the rolling text and keys together when either grows too long. The shared
// instance holds this state until a symbol, a sentence without segments or a flush clears it.
const std::string& alphabet()
{
    static const std::string letters = [] {
        std::string s;
        for (char c = 'a'; c <= 'z'; ++c) s += c;
        for (char c = 'A'; c <= 'Z'; ++c) s += c;
        s += "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
        s += "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
        return s;
    }();
    return letters;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the length from the lead byte: 0xE4 gives 3. A stray continuation byte counts as 1, so the
// scan still moves forward.
std::size_t utf8Width(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Byte offsets where each word of the text ends, by the search typing's rule: a run of ASCII
// letters is one word, every other non-blank character one word.
std::vector<std::size_t> textWordEnds(const std::string& text)
{
    // For "ab 中c" the ends are 2, 6 and 7: the letters form one word, the blank is skipped, and
    // the three-byte character ends the run.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        if (isBlank(text[i])) {
            ++i;
        } else if (isAsciiLetter(text[i])) {
            while (i < text.size() && isAsciiLetter(text[i])) ++i;
            ends.push_back(i);
        } else {
            // A character cut off at the end of the text would reach past it; the minimum keeps
            // the offset within the string.
            i = std::min(text.size(), i + utf8Width(static_cast<unsigned char>(text[i])));
            ends.push_back(i);
        }
    }
    return ends;
}

// Byte offsets where each blank-separated key group ends.
std::vector<std::size_t> keyGroupEnds(const std::string& keys)
{
    // For "ab3 cd4" the ends are 3 and 7. The n-th end here is meant to match the n-th word end of
    // the text.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < keys.size();) {
        if (keys[i] == ' ') {
            ++i;
            continue;
        }
        while (i < keys.size() && keys[i] != ' ') ++i;
        ends.push_back(i);
    }
    return ends;
}

// The text after `end`, without the blanks that led up to the next word.
std::string after(const std::string& s, std::size_t end)
{
    const std::size_t from = s.find_first_not_of(" \t\n\r\v\f", end);
    return from == std::string::npos ? std::string() : s.substr(from);
}

enum class Kind { Phonetic, Number, Letter };

}  // namespace

SearchTypingChAdapter* SearchTypingChAdapter::getInstance()
{
    // One object serves all callers, so the rolling text and keys survive from one sentence to the
    // next.
    static std::unique_ptr<SearchTypingChAdapter> instance(new SearchTypingChAdapter());
    return instance.get();
}

bool SearchTypingChAdapter::isAlphabet(const std::string& text)
{
    // This is a substring search in the joined alphabet, so a single letter, half or full width,
    // is found; an empty string is found too.
    return alphabet().find(text) != std::string::npos;
}

bool SearchTypingChAdapter::isNumber(const std::string& text)
{
    static const std::string digits = "1234567890１２３４５６７８９０";
    return digits.find(text) != std::string::npos;
}

bool SearchTypingChAdapter::isSymbol(const ZELTO::Token& token)
{
    // A blank is not a symbol, so it stays inside a chunk and does not end the segment.
    return token.isAlphanumeric && !isAlphabet(token.word) && !isNumber(token.word) && token.word != " ";
}

STSegment SearchTypingChAdapter::getSegmentByChunk(const ZELTO::TokenVector& chunk)
{
    STSegment segment;
    Kind previous = Kind::Phonetic;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const ZELTO::Token& t = *chunk[i];
        const Kind kind = !t.isAlphanumeric ? Kind::Phonetic : isNumber(t.word) ? Kind::Number : Kind::Letter;
        // Phonetic tokens and numbers start a new key group, while a letter does so only after a
        // phonetic token. Keys "su3", then letters "a" and "b", then number "1" give "su3 ab 1".
        // The first token never gets a leading blank.
        const bool blank =
            i > 0 && (kind == Kind::Phonetic || kind == Kind::Number || previous == Kind::Phonetic);
        segment.text += t.word;
        if (blank) segment.keystroke += " ";
        segment.keystroke += t.legalKeystrokes;
        previous = kind;
    }
    return segment;
}

std::vector<STSegment> SearchTypingChAdapter::getSearchTypingSegments(const ZELTO::TokenVector& tokens)
{
    std::vector<STSegment> segments;
    ZELTO::TokenVector chunk;
    auto close = [&] {
        // A chunk of a single token gives no segment.
        if (chunk.size() >= 2) segments.push_back(getSegmentByChunk(chunk));
        // The plain vector's own insert: the chunk only borrows the tokens, it must not become their owner.
        static_cast<ZELTO::TokenVector::Base&>(chunk).clear();
    };
    for (const ZELTO::TokenPtr& t : tokens) {
        if (isSymbol(*t)) {
            close();
            // A symbol breaks the continuity, so text from earlier sentences must not be joined to
            // what follows.
            clearRolling();
        } else {
            static_cast<ZELTO::TokenVector::Base&>(chunk).push_back(t);
        }
    }
    // The last chunk has no symbol after it to close it; without this call its segment would be
    // lost.
    close();
    setAppendedSegment(segments);
    return segments;
}

void SearchTypingChAdapter::setAppendedSegment(const std::vector<STSegment>& segments)
{
    if (segments.empty()) {
        // With keys left over, no symbol was met in this sentence, so its front segment is also
        // its sole one. After a symbol the rolling part is empty and the last segment starts it
        // anew.
        clearRolling();
    } else if (!m_keys.empty()) {
        // The blank keeps the old last key group apart from the new first one; without it the two
        // would merge and the counts would no longer match.
        push(segments.front().text, segments.front().keystroke, true);
    } else {
        push(segments.back().text, segments.back().keystroke, false);
    }
}

void SearchTypingChAdapter::push(const std::string& text, const std::string& keys, bool blankBeforeKeys)
{
    std::string newText = m_text + text;
    std::string newKeys = m_keys + (blankBeforeKeys ? " " : "") + keys;
    // Sizes are in bytes, and either string going over the limit causes trimming of both.
    if (newText.size() > kRollingCapacity || newKeys.size() > kRollingCapacity) {
        // Text and keys must stay paired word for word, or a recalled span gets another word's keys.
        const std::vector<std::size_t> words = textWordEnds(newText);
        const std::vector<std::size_t> groups = keyGroupEnds(newKeys);
        bool fits = false;
        // Different counts mean the words cannot be matched to key groups, so no trimming is tried
        // and both strings are emptied.
        if (words.size() == groups.size()) {
            // Drops as few leading words as will fit, always keeping at least one. With a capacity
            // of 8, three three-byte characters and keys "ab3 cd4 ef5", dropping one leaves 6
            // bytes of text and "cd4 ef5", 7 bytes, which fits.
            for (std::size_t dropped = 1; dropped < words.size() && !fits; ++dropped) {
                const std::string t = after(newText, words[dropped - 1]);
                const std::string k = after(newKeys, groups[dropped - 1]);
                if (t.size() <= kRollingCapacity && k.size() <= kRollingCapacity) {
                    newText = t;
                    newKeys = k;
                    fits = true;
                }
            }
        }
        if (!fits) {
            newText.clear();
            newKeys.clear();
        }
    }
    m_text = newText;
    m_keys = newKeys;
}

STSegment SearchTypingChAdapter::getSearchTypingCompleteSegment() const
{
    return STSegment(m_text, m_keys);
}

STSegment SearchTypingChAdapter::flushCompleteSegmentToSearchTyping()
{
    // The copy is taken before clearing, so the caller gets the content and the next sentence
    // starts afresh.
    const STSegment segment = getSearchTypingCompleteSegment();
    clearRolling();
    return segment;
}

void SearchTypingChAdapter::clearRolling()
{
    m_text.clear();
    m_keys.clear();
}
