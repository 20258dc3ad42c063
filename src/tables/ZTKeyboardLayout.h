// The abstract keyboard layout: the keys of one syllable or code to its symbols.
#pragma once

#include <string>

/// Turns the keys of one syllable into its code (UTF-8). Layouts are made on the spot for one
/// conversion and never deleted through this base.
class ZTKeyboardLayout {
public:
    /// The code of the keys (one byte per key); empty when the layout cannot convert them.
    virtual std::string convertKeystrokesToCode(const std::string& keys) = 0;

protected:
    ZTKeyboardLayout() = default;
    ~ZTKeyboardLayout() = default;
};
