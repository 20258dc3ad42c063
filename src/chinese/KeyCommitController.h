// Picks the first term of the visible sentence to commit when the sentence grows past the buffer.
#pragma once

#include "chinese/KeyCommitResult.h"
#include "model/TokenVector.h"

/// Works on the predictor's token vector, which must outlive it.
class KeyCommitController {
public:
    explicit KeyCommitController(ZELTO::TokenVector& tokens);

    /// Takes one engine word from the visible start (extended over a following run of literal
    /// tokens when its last token is literal) and moves the visible start past it. When the term
    /// reaches the last token, reached end is set and the visible start stays on that token; with
    /// no token at the visible start the result is empty with reached end set.
    KeyCommitResult commitOneTerm();

private:
    ZELTO::TokenVector& m_tokens;
};
