// One element of the sentence being composed: a syllable, letter, digit or symbol and its word.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TwoDCandidateSource;

namespace ZELTO {

class TokenVector;

/// One typed syllable, letter, digit or symbol with its current word, keys and flags.
/// Always held by shared pointer; copying copies every field, both pointers included.
class Token {
public:
    Token() = default;
    Token(const Token&) = default;
    Token& operator=(const Token&) = default;

    /// Sets the word (UTF-8); then calls the owner's dirty handler with true when there is one.
    virtual void setWordInUTF8(const std::string& newWord);
    /// Whether the engine adapter keeps this token's own word instead of the converted one.
    virtual bool ignoreZelto8Result() const;
    virtual ~Token() = default;

    /// Clears the five affix flags; the other flags and the texts stay.
    void resetAffix();

    // Affix flags, written by the token vector's connection operations.
    bool withPrefix = false;          ///< Joined to the previous token in the same word.
    bool withSuffix = false;          ///< Joined to the next token in the same word.
    bool withSuffixInZelto8 = false;  ///< The conversion engine joins this token to the next.
    bool previousWithPrefix = false;  ///< withPrefix before the last connection change.
    bool previousWithSuffix = false;  ///< withSuffix before the last connection change.

    bool wasBoundaryToggledByTab = false;  ///< A word break was once set here.
    bool isBoundaryToggledByTab = false;   ///< A word break is set here.
    /// Whether the engine adapter last taught the engine a break here (set) or none (clear); the
    /// adapter teaches a break only when this differs from isBoundaryToggledByTab.
    bool isBoundaryTaughtToZelto8 = false;
    /// The token took part in the engine adapter's last prediction.
    bool wasPredictedByZelto8 = false;
    bool isFixed = false;                  ///< The character is fixed; the engine keeps it.
    bool isSelected = false;               ///< The character comes from a chosen candidate.
    bool isBig5SymbolByZelto8 = false;     ///< The engine adapter inserted it as a symbol entry.
    bool isPreferredByZelto9 = false;      ///< The word was preferred by the sentence engine.
    bool isAlphanumeric = false;           ///< A letter, digit or symbol typed or chosen as itself.
    bool ignoreZelto8ResultFlag = false;   ///< Answered by ignoreZelto8Result().
    bool isSymbol = false;                 ///< The symbol grid inserted or replaced it.
    bool isFromSpecialMode = false;        ///< Inserted by a special mode.
    bool isPunctuation = false;            ///< Punctuation, by the table or the symbol grid.

    std::string word;                             ///< Current character or word, UTF-8.
    std::string keystrokes;                       ///< Raw keys of the syllable.
    std::string legalKeystrokes;                  ///< The keys in the table's legal form.
    std::vector<std::string> charStrVec;          ///< Representation strings; the first is the code.
    TwoDCandidateSource* symbolSource = nullptr;  ///< Symbol source that placed it (not owned), else null.
    TokenVector* owner = nullptr;                 ///< The vector that holds it (not owned), else null.
};

}  // namespace ZELTO
