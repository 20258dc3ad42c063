// SQL text for the SQLite wrapper: formats that must be string literals, and the typed values they take.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

/// A SQL format. A string literal with the suffix _sql makes one ("SELECT 1;"_sql), so text built
/// or read at run time (a filled char array, a std::string, a pointer) cannot become SQL; values go in
/// as bound parameters or as the typed values below. Call operator""_sql only as a suffix.
/// Conversions: "%q", "%Q" and "%w" take a text value, "%d" and "%i" (also "%ld", "%lld") an integer,
/// "%%" writes one percent sign; every other conversion makes the format unusable.
class SQLite3Format {
public:
    /// SQL text is written as a "..."_sql literal: no array (a literal without the suffix, a filled
    /// buffer) converts, nor, having no constructor, does a pointer or a std::string.
    template <std::size_t N>
    SQLite3Format(const char (&)[N]) = delete;

    /// The format's NUL-terminated text (UTF-8).
    constexpr const char* text() const { return m_text; }

private:
    struct Literal {};
    constexpr SQLite3Format(Literal, const char* literal) : m_text(literal) {}
    friend constexpr SQLite3Format operator""_sql(const char* literal, std::size_t size);

    const char* m_text;
};

/// The SQL format of a string literal: "SELECT 1;"_sql.
constexpr SQLite3Format operator""_sql(const char* literal, std::size_t) {
    return SQLite3Format(SQLite3Format::Literal{}, literal);
}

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
