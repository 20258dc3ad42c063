// A term with its frequency, stored length and lower-cased form.
#pragma once

#include <cstdint>
#include <string>

#include "search_typing/Term.h"

/// A word of the search typing: frequency, stored length, first byte and lower-cased text.
class Word : public Term {
public:
    Word() = default;
    /// Sets all four fields and the lower-cased text.
    Word(const std::string& text, std::uint64_t length, std::uint16_t freq, char firstChar);

    /// The stored length (bytes, as the builder set it).
    virtual std::uint64_t Length() const { return length; }
    /// Sets the stored length.
    virtual void setLength(std::uint64_t n) { length = n; }
    /// Sets the text and its lower-cased form.
    void setStr(const std::string& t);

    std::uint16_t freq = 0;     ///< Learned frequency (Chinese) or match score (English).
    std::uint64_t length = 0;   ///< A stored length in bytes.
    char firstChar = 0;         ///< The first byte of the text.
    std::string lowerText;      ///< The text with every ASCII byte lower-cased.
};
