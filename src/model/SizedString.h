// A text that keeps only its most recent blank-separated words within a byte capacity.
#pragma once

#include <cstddef>
#include <string>

/// A text (bytes) that drops its oldest words to make room for new text.
class SizedString : public std::string {
public:
    /// An empty text that aims to stay within capacity bytes.
    explicit SizedString(std::size_t capacity = 0);

    /// The capacity in bytes.
    std::size_t sizeCapacity() const { return m_capacity; }
    /// Sets the capacity in bytes; the current text is left as it is.
    void setSizeCapacity(std::size_t capacity) { m_capacity = capacity; }

    using std::string::push_back;
    /// Appends text after dropping leading words (up to and including each first blank) until
    /// both fit; with no blank left, empties the text only when it alone exceeds the capacity.
    /// The result can exceed the capacity when text is longer than it or nothing can be dropped.
    void push_back(const std::string& text);

private:
    std::size_t m_capacity;
};
