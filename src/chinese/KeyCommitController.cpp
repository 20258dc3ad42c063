// Automatic commit of the first term.
#include "chinese/KeyCommitController.h"

// Copies one token per round into the result and moves the visible start past it, until the term
// ends or the last token is taken.
KeyCommitController::KeyCommitController(ZELTO::TokenVector& tokens) : m_tokens(tokens) {}

KeyCommitResult KeyCommitController::commitOneTerm()
{
    KeyCommitResult result;
    while (true) {
        const int begin = m_tokens.visibleBufferBegin;
        if (begin < 0 || static_cast<std::size_t>(begin) >= m_tokens.size()) {
            result.reachedEnd = true;
            return result;
        }
        const ZELTO::TokenPtr previous = m_tokens[static_cast<std::size_t>(begin)];
        result.setResult(previous);
        if (static_cast<std::size_t>(begin) + 1 == m_tokens.size()) {
            result.reachedEnd = true;
            return result;
        }
        const bool joined = previous->withSuffixInZelto8;
        m_tokens.increaseVisibleBufferBeginPosition(1);
        const std::size_t nextIndex = static_cast<std::size_t>(m_tokens.visibleBufferBegin);
        const bool nextLiteral = nextIndex < m_tokens.size() && m_tokens[nextIndex]->isAlphanumeric;
        // A literal token carries on if the next one is literal too, any other only through its
        // suffix flag: with unjoined literals "a", "b" and then a word, "a" continues and "b" ends
        // the term.
        const bool goOn = previous->isAlphanumeric ? (joined || nextLiteral) : joined;
        if (!goOn) return result;
    }
}
