// SQL text for the SQLite wrapper: formats that must be string literals, and the typed values they take.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

/// A SQL format; it binds only to a char array (in practice a string literal), never to a pointer or a
/// std::string, so built or typed text cannot become SQL.
/// Conversions: "%q", "%Q" and "%w" take a text value, "%d" and "%i" (also "%ld", "%lld") an integer,
/// "%%" writes one percent sign; every other conversion makes the format unusable.
class SQLite3Format {
public:
    template <std::size_t N>
    constexpr SQLite3Format(const char (&literal)[N]) : m_text(literal) {}  // NOLINT: implicit on purpose

    /// The format's NUL-terminated text (UTF-8).
    constexpr const char* text() const { return m_text; }

private:
    const char* m_text;
};

/// One value of a format: a text for "%q"/"%Q"/"%w" or an integer for "%d"/"%i".
class SQLite3FormatArg {
public:
    enum class Kind { None, Text, Integer };

    SQLite3FormatArg() = default;
    /// A text value (UTF-8, up to its first NUL); a null pointer is SQLite's NULL for "%Q".
    SQLite3FormatArg(const char* text) : m_kind(Kind::Text), m_text(text) {}
    /// A text value (UTF-8, up to its first NUL); the string must outlive the call.
    SQLite3FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text.c_str()) {}
    /// An integer value of any integral type except char and bool.
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                                      !std::is_same_v<T, char>>>
    SQLite3FormatArg(T value) : m_kind(Kind::Integer), m_integer(static_cast<long long>(value)) {}

    Kind kind() const { return m_kind; }
    const char* text() const { return m_text; }
    long long integer() const { return m_integer; }

private:
    Kind m_kind = Kind::None;
    const char* m_text = nullptr;
    long long m_integer = 0;
};

namespace SQLite3FormatDetail {
/// Writes the SQL of a format and its values into out, quoting texts with SQLite's own formatter.
/// False, with out emptied, when a conversion is unknown, a value is missing or left over, or a kind does not match.
bool formatSQL(const char* format, const SQLite3FormatArg* args, std::size_t count, std::string& out);
}  // namespace SQLite3FormatDetail
