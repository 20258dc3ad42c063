// The predictor's sentence edits: composing syllables and words, prediction, Tab and clearing.
#include "chinese/Predictor.h"

#include <utf8.h>

#include "chinese/TokenLinks.h"
#include "tables/DAOIMTable.h"
#include "tables/ProfileManager.h"

// Holds the sentence as a vector of tokens and recomputes its words after an edit. Insertions and
// boundary toggles change the tokens and their links first and then call predict, which refreshes
// the profile store, segments the sections through the phraseologist and, for a phonetic table
// with a bridge, lets the engine adapter update the result. That order matters, since the later
// steps read what the earlier ones wrote. Without a current table both insertions are refused.
Predictor::Predictor(IZtph32Bridge* bridge) : IPredictor(0, 0, nullptr, nullptr, bridge) {}

void Predictor::setCurrentIMTable(DAOIMTable* table)
{
    currentIMTable = table;
}

bool Predictor::isPhonetic() const
{
    return currentIMTable && currentIMTable->isPhoneticBased();
}

void Predictor::clearAll()
{
    tokenVector.clear();
    candidateVector.clear();
    rotationTokenIndex = 0;
    // A count of 0 makes the next rotateTopCandidates call begin a new series, whichever token it
    // names.
    rotationCount = 0;
}

void Predictor::insertToken(const ZELTO::TokenPtr& token)
{
    // The sign is tested before the cast, since a negative caret would turn into a huge index; a
    // caret outside the tokens means appending.
    if (tokenVector.caret >= 0 && static_cast<std::size_t>(tokenVector.caret) < tokenVector.size())
        tokenVector.insertBeforeCaret(token);
    else
        tokenVector.push_back(token);
}

bool Predictor::insertBeforeCaret(const SequencePackage& package)
{
    if (!currentIMTable) return false;
    // Judged by the first keystroke alone. Punctuation skips the vocabulary test below, while
    // other input the table does not accept is refused before a token is made.
    const bool punctuation = !package.keystrokes.empty() && currentIMTable->isPunctuation(package.keystrokes.front());
    if (!punctuation && !currentIMTable->isVocabulary(package.legalKeystrokes)) return false;
    ZELTO::TokenPtr token(currentIMTable->createToken());
    if (!token) return false;
    token->charStrVec.push_back(package.code);
    token->keystrokes = package.keystrokes;
    token->legalKeystrokes = package.legalKeystrokes;
    token->isPunctuation = punctuation;
    insertToken(token);
    predict();
    return true;
}

bool Predictor::insertWordsBeforeCaret(const std::string& utf8Text)
{
    // Checked before the iteration below decodes the text, so invalid input inserts nothing.
    if (!currentIMTable || !utf8::is_valid(utf8Text.begin(), utf8Text.end())) return false;
    const avu8string text(utf8Text);
    bool first = true;
    for (auto it = text.u8begin(); it != text.u8end(); ++it) {
        const std::string character = it.toU8Char();
        ZELTO::TokenPtr token(currentIMTable->createToken());
        if (!token) return false;
        // By default the character stands for itself in all six fields; this remains for
        // single-byte characters and for those the table gives no keys or package.
        SequencePackage package{character, character, character, character, character, character};
        bool literal = true;
        if (character.size() > 1) {
            // Key and punctuation rows also carry values; only the typing keys of the character count.
            const std::vector<std::string> keys = currentIMTable->getKeystrokesOfTheWord(character);
            if (!keys.empty()) {
                const std::vector<SequencePackage> packages = currentIMTable->getSequencePackages(keys.front());
                if (!packages.empty()) {
                    package = packages.front();
                    literal = false;
                }
            }
        }
        // Also set for a multi-byte character without keys. setSingleToken then writes the token's
        // own code back instead of asking the table.
        token->isAlphanumeric = literal;
        token->charStrVec.push_back(package.code);
        token->keystrokes = package.keystrokes;
        token->legalKeystrokes = package.legalKeystrokes;
        token->setWordInUTF8(character);
        token->isFixed = true;
        token->ignoreZelto8ResultFlag = true;
        insertToken(token);
        // Joins the inserted characters into one word; the first is left unjoined so that the text
        // does not attach to what stands before it.
        if (!first) tokenVector.connectLeft(tokenVector.caret - 1);
        first = false;
    }
    // Counted in tokens from the start of the visible part. When the insertion exceeds the limit,
    // the tokens stay but no prediction runs.
    const long visible = static_cast<long>(tokenVector.size()) - tokenVector.visibleBufferBegin;
    if (visible <= maxBufferLength) predict();
    return true;
}

void Predictor::partition(Phraseologist& phraseologist, ZELTO::TokenVector& tokens, DAOIMTable* table,
                          ProfileManager* profiles)
{
    for (const auto& section : tokens.getSections()) {
        phraseologist.partition(table, profiles, tokens, static_cast<std::size_t>(section.first),
                                static_cast<std::size_t>(section.second));
    }
}

void Predictor::predict()
{
    // Once a prediction: its look-ups of learned words may then come from the store's memory.
    if (profileManager) profileManager->refresh();
    // The phraseologist is new for this call, but the memo belongs to the predictor, so its lists
    // carry over to the next prediction.
    Phraseologist phraseologist(&m_phraseLookups);
    partition(phraseologist, tokenVector, currentIMTable, profileManager);
    if (isPhonetic() && ztph32Bridge) zelto8Adapter.predictAndUpdateTokenVector(tokenVector);
}

void Predictor::markWordBoundary(std::size_t tokenIndex)
{
    if (tokenIndex == 0 || tokenIndex >= tokenVector.size()) return;
    if (tokenVector[tokenIndex]->isBoundaryToggledByTab) {
        undoCut(tokenIndex);
    } else {
        // No memo is passed because cut makes no look-ups.
        Phraseologist().cut(tokenVector, tokenIndex);
    }
    predict();
}

void Predictor::undoCut(std::size_t tokenIndex)
{
    tokenVector[tokenIndex]->isBoundaryToggledByTab = false;
    // Restores links from the recorded previous flags, going right until a token that had no
    // prefix, which began another word.
    for (std::size_t k = tokenIndex; k < tokenVector.size() && tokenVector[k]->previousWithPrefix; ++k) {
        ZELTO::Token& t = *tokenVector[k];
        TokenLinks::setPrefix(t, true);
        if (t.previousWithSuffix) TokenLinks::setSuffix(t, true);
    }
    // Every token left of the cut that was joined to its right neighbour is joined again, so the
    // restored word has both halves of each link.
    for (std::size_t k = tokenIndex; k-- > 0 && tokenVector[k]->previousWithSuffix;) {
        ZELTO::Token& t = *tokenVector[k];
        // The first token of the old word had no prefix and regains only its suffix. If the flags
        // describe a word over tokens 2 to 5 cut at 4, token 3 gets both links back and token 2
        // the suffix.
        if (t.previousWithPrefix) TokenLinks::setPrefix(t, true);
        TokenLinks::setSuffix(t, true);
    }
}
