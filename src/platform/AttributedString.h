// Our stand-in for the platform's mutable attributed string that carries marked text to a client.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ZeltoPlatform {

/// A stretch of an attributed string, in UTF-16 units.
struct TextRange {
    std::size_t location = 0;  ///< first unit
    std::size_t length = 0;    ///< number of units
    /// The range that names no place: both fields the largest size_t (a replacement range of
    /// "none" lets the client replace its own current marked text).
    static TextRange notFound() { return TextRange{static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)}; }
    bool isNotFound() const { return location == static_cast<std::size_t>(-1); }
    bool operator==(const TextRange& other) const
    {
        return location == other.location && length == other.length;
    }
};

/// The attributes of one marked-text clause: an underline style and the clause's index.
struct ClauseAttributes {
    TextRange range;
    int underlineStyle = 0;    ///< 1 is a single underline
    int clauseSegment = 0;     ///< the clause's index in the marked text
};

/// UTF-16 text with clause attributes, set in the order the caller sets them.
class AttributedString {
public:
    /// Appends one UTF-8 code point (or any UTF-8 text); a malformed sequence appends U+FFFD.
    /// Returns the number of UTF-16 units appended.
    std::size_t appendUTF8(const std::string& utf8);

    /// Records the attributes on [location, location + length); false and nothing recorded when the
    /// range reaches beyond the text (the platform would refuse it).
    bool setAttributes(const TextRange& range, int underlineStyle, int clauseSegment);

    /// The text, in UTF-16.
    const std::u16string& string() const { return m_text; }
    /// The text's length, in UTF-16 units.
    std::size_t length() const { return m_text.size(); }
    /// The text converted back to UTF-8.
    std::string utf8String() const;
    /// Every clause set so far, in the order set (an empty range is kept: it still took an index).
    const std::vector<ClauseAttributes>& clauses() const { return m_clauses; }

private:
    std::u16string m_text;
    std::vector<ClauseAttributes> m_clauses;
};

}  // namespace ZeltoPlatform
