// Records the editor's learned-word and English-word stores hand out.
#pragma once

#include <string>

namespace ZTUserDict {

/// One word of the learning store "profile.db" (distinct from the learning store's own Profile).
struct Profile {
    std::string keystrokes;  ///< the reading, one syllable per character joined by "-" (UTF-8)
    std::string pattern;     ///< the word (UTF-8)
    int hits = 0;            ///< the row's hit count
};

}  // namespace ZTUserDict

/// One of the user's explicit English entries.
struct EnglishSeq {
    std::string key;   ///< its 1-based place in the list, in decimal
    std::string word;  ///< the word (UTF-8)
};
