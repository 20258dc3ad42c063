// One element of the sentence being composed: a syllable, letter, digit or symbol and its word.
#include "model/Token.h"

#include "model/TokenVector.h"

namespace ZELTO {

void Token::setWordInUTF8(const std::string& newWord) {
    word = newWord;
    if (owner && owner->dirtyHandler) (*owner->dirtyHandler)(true);
}

bool Token::ignoreZelto8Result() const { return ignoreZelto8ResultFlag; }

void Token::resetAffix() {
    withPrefix = false;
    withSuffix = false;
    withSuffixInZelto8 = false;
    previousWithPrefix = false;
    previousWithSuffix = false;
}

}  // namespace ZELTO
