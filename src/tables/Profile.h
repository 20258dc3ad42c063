// One learned entry of the profile store and the key that identifies it.
#pragma once

#include <cstdint>
#include <string>

/// Identity of a learned entry: a key string and the word committed for it.
struct ProfileId {
    ProfileId() = default;
    ProfileId(const std::string& keys, const std::string& word) : keystrokes(keys), pattern(word) {}

    /// True when both strings are byte-for-byte equal.
    bool operator==(const ProfileId& other) const
    {
        return keystrokes == other.keystrokes && pattern == other.pattern;
    }
    bool operator!=(const ProfileId& other) const { return !(*this == other); }

    std::string keystrokes;  ///< Syllable codes joined with "-" (UTF-8).
    std::string pattern;     ///< The word (UTF-8).
};

/// One entry of the profile store: a learned sighting count or a custom word.
struct Profile : ProfileId {
    /// The class of a row: learned rows are evicted early, custom rows are the user's words.
    enum ProfileType : std::int32_t { Learned = 0, Custom = 1 };

    Profile() = default;
    /// A learned entry that has not been seen yet (hits 0, timestamp 0, no annotation).
    Profile(const ProfileId& id) : ProfileId(id) {}
    Profile(const std::string& keys, const std::string& word, ProfileType type = Learned)
        : ProfileId(keys, word), isCustom(type) {}

    /// Compares the identity only (keystrokes and pattern).
    bool operator==(const Profile& other) const { return ProfileId::operator==(other); }
    bool operator!=(const Profile& other) const { return !(*this == other); }

    std::int64_t hits = 0;       ///< Number of sightings.
    std::int64_t timestamp = 0;  ///< Unix seconds of the last write.
    ProfileType isCustom = Learned;
    std::string apString;        ///< Annotation, written to the detail log only (UTF-8).
};
