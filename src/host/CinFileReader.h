// Reads a .cin table file (UTF-8 text) into a CinData record.
#pragma once

#include <cstddef>
#include <string>

#include "host/CinData.h"

class CinFileReader {
public:
    /// Files above this size are refused (bytes).
    static constexpr std::size_t kMaxFileSize = 64u * 1024 * 1024;

    /// Reads the file at path. False, the earlier data kept, when it cannot be read, is larger
    /// than kMaxFileSize or is not UTF-8 text; true with all earlier data replaced otherwise.
    bool load(const std::string& path);
    /// The same over a file's contents.
    bool loadText(const std::string& text);
    /// Empties the seven texts and both dictionaries.
    void reset();
    const CinData& cinData() const { return m_data; }
    void setCinData(const CinData& data) { m_data = data; }

private:
    CinData m_data;
};
