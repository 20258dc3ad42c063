// One phrase template of the user's "phrase.db": a short key and the text it stands for.
#pragma once

#include <string>

/// A template as the phrase store hands it out (UTF-8 key and text).
struct PhraseRecord {
    std::string key;
    std::string text;

    bool operator==(const PhraseRecord& other) const { return key == other.key && text == other.text; }
};
