// A committed sentence and its keystroke string.
#pragma once

#include <string>
#include <string_view>

/// A sentence (UTF-8) with its keystrokes. The views always refer to this object's own strings, so a
/// copy's views are the copy's.
class TextKeystrokesPair {
public:
    TextKeystrokesPair() = default;
    TextKeystrokesPair(const std::string& t, const std::string& k) : text(t), keystrokes(k) {}

    /// A read-only view of text.
    std::string_view textView() const { return text; }
    /// A read-only view of keystrokes.
    std::string_view keystrokesView() const { return keystrokes; }

    std::string text;        ///< The sentence.
    std::string keystrokes;  ///< One group of keys per word, blank-separated.
};
