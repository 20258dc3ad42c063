// Reader of libcangjie's character database ("cangjie.db", SQLite): Cangjie 3 and 5 codes.
#pragma once

#include "common/DataResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuild {

/// One code of one character.
struct CangjieCode {
    std::string character;       ///< UTF-8, one character
    int version = 0;             ///< 3 or 5
    std::string code;            ///< 1 to 5 keys a..z
    std::int64_t frequency = 0;  ///< the database's frequency (larger is more common)
    bool big5Flag = false;       ///< the database marks the character as Big5
};

class CangjieReader {
public:
    /// Reads every code of versions 3 and 5, ordered by version, code, then the database's character order.
    /// Unreadable when the file does not exist or does not open; Damaged when its tables or rows are not as expected.
    static DataResult read(const std::string& path, std::vector<CangjieCode>& codes);
};

}  // namespace DataBuild
