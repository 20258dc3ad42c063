// What owns an English typing front: the one road by which committed English text reaches the client.
#pragma once

#include <string>

class EnglishSearchTypingHost {
public:
    virtual ~EnglishSearchTypingHost() = default;
    /// Commits the text to the client; true when it was taken.
    virtual bool pushText(const std::string& text) = 0;
};
