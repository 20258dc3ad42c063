// What the English typing front passes with candidate queries and learning requests.
#pragma once

#include <cstdint>
#include <string>

/// Empty text and zero flags as constructed.
struct ZtInputCondition {
    static constexpr std::size_t kMaxText = 500;

    /// Sets the recently committed text, keeping at most its last 500 characters (bytes of ASCII text).
    void setText(const std::string& text) { mText = text.size() > kMaxText ? text.substr(text.size() - kMaxText) : text; }

    std::string mText;           ///< The recently committed text, at most 500 characters.
    std::uint8_t mFlag = 0;
    std::uint8_t mNoStore = 0;   ///< Set for a sub-sequence commit shorter than the minimum length.
    std::uint32_t mMode = 0;     ///< The front's candidate-generation flag.
};
