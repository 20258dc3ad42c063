// The word and keys that the profile manager's custom-word events carry.
#pragma once

#include <string>

/// A custom word that was added or deleted.
struct ProfileManagerEventArg {
    std::string word;  ///< The word (UTF-8).
    std::string keys;  ///< Legal keystrokes of its syllables separated by single spaces.
};
