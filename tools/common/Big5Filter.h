// Whether text can be written in Big5 (glibc's "BIG5" converter), cached by code point.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace DataBuild {

class Big5Filter {
public:
    /// True when every character of the UTF-8 text has a Big5 form; false for empty or malformed text.
    bool encodes(const std::string& utf8Text);
    /// True when the code point has a two-byte Big5 form (one-byte ASCII does not count).
    bool encodesCodePoint(std::uint32_t cp);

private:
    std::unordered_map<std::uint32_t, bool> m_known;
};

}  // namespace DataBuild
