// A record that holds one pointer to a zero-terminated text, its key in a hash table.
#pragma once

#include <cstring>

/// The text is borrowed (typically from an AVCharAllocate arena); null counts as no key.
struct AVCharPointer {
    const char* text = nullptr;
};

/// Key equality for AVHashTable: the texts compare equal byte-wise; a null text equals only a null text.
inline bool avHashKeyEquals(const AVCharPointer& a, const AVCharPointer& b) {
    if (!a.text || !b.text) return a.text == b.text;
    return std::strcmp(a.text, b.text) == 0;
}
