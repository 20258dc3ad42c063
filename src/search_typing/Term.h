// The root of the search typing's candidate records.
#pragma once

#include <string>

/// A text (UTF-8). Records are copied by value.
class Term {
public:
    Term() = default;
    explicit Term(const std::string& t) : text(t) {}
    virtual ~Term() = default;
    Term(const Term&) = default;
    Term& operator=(const Term&) = default;
    // Declared so that the records, which are copied into lists by the thousand, also move.
    Term(Term&&) noexcept = default;
    Term& operator=(Term&&) noexcept = default;

    std::string text;  ///< UTF-8.
};
