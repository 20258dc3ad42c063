// Collecting the tokens of an automatic commit.
#include "chinese/KeyCommitResult.h"

void KeyCommitResult::setResult(const std::shared_ptr<ZELTO::Token>& token)
{
    text += token->word;
    keys += token->legalKeystrokes + " ";
    auto copy = std::make_shared<ZELTO::Token>(*token);
    copy->owner = nullptr;
    tokens.push_back(copy);
}
