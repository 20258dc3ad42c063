// Literal tokens of typed keys.
#include "chinese/AlphanumericHandler.h"

#include <memory>
#include <string>

#include "util/AVStringToolKit.h"

// Builds the whole token first and inserts it last, so a refused key leaves the sentence
// untouched.
bool AlphanumericHandler::updateTokenVector(ZELTO::TokenVector& tokens, OVInputCommand& key)
{
    const char c = static_cast<char>(key.code());
    auto token = std::make_shared<ZELTO::Token>();
    if (fullWidth) {
        const std::string full = AVStringToolKit::convertKeyToFullEnglish(key.withShift(), key.code());
        if (full.empty()) return false;
        token->word = full;
    } else {
        token->word = std::string(1, c);
    }
    // Only the word can become full-width: for a typed A with fullWidth on, charStrVec and both
    // keystroke fields still hold the plain "A".
    token->charStrVec.push_back(std::string(1, c));
    token->keystrokes = token->legalKeystrokes = std::string(1, c);
    token->isFixed = true;
    token->isAlphanumeric = true;
    tokens.insertBeforeCaret(token);
    return true;
}
