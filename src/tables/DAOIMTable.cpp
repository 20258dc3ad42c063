// The default answers of the table interface.
#include "tables/DAOIMTable.h"

// Supplies the fallback behaviour of a keystroke table, so that a concrete table overrides only
// where it differs. Most answers are constants or empty results; isKeyValid alone does a look-up,
// through the getOneValueByKey of the derived table.
bool DAOIMTable::replaceSequenceWithTheLegalOneWhenTyping()
{
    return true;
}

std::size_t DAOIMTable::extraPhraseDbCount() const
{
    return 0;
}

bool DAOIMTable::isSpaceKeyCompose()
{
    return true;
}

AVTwoDCandidateData DAOIMTable::getSimilarCandidates(const std::vector<std::string>&, std::size_t)
{
    return AVTwoDCandidateData(std::vector<std::string>(), std::vector<std::vector<std::string>>());
}

std::vector<int> DAOIMTable::getRadStrokeValuesByComposedString(const std::string&)
{
    return {};
}

std::vector<std::string> DAOIMTable::selectionKeySets()
{
    return {"123456789", "asdfzxcv", "asdfghjkl"};
}

bool DAOIMTable::isToleranceSubstituteKeystroke()
{
    return false;
}

// The switch is ignored, in step with isToleranceSubstituteKeystroke, which stays false.
void DAOIMTable::setToleranceSubstituteKeystroke(bool)
{
}

bool DAOIMTable::allowTypingNumbers()
{
    return false;
}

bool DAOIMTable::isAlphaNum(const OVInputCommand&)
{
    return false;
}

std::string DAOIMTable::isKeyValid(const std::string&, char key)
{
    // Only A to Z are folded, so 'Q' looks up "_key_q" and '1' looks up "_key_1". The keys typed
    // so far play no part.
    const char lower = (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : key;
    return getOneValueByKey(std::string("_key_") + lower);
}

bool DAOIMTable::isLegalBoPoMoFo(const std::string&)
{
    return false;
}

std::string DAOIMTable::getVaildBoPoMoFo(const std::string&)
{
    return std::string();
}
