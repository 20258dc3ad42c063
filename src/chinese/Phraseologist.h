// Segments a run of the sentence into the longest known phrases of the table, and cuts words at Tab.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/TokenVector.h"
#include "model/Vocabulary.h"

class DAOIMTable;
class PhraseLookupMemo;
class ProfileManager;

/// True when a's word has more code points than b's.
bool sortByVocabularyLength(const Vocabulary& a, const Vocabulary& b);

/// Stateless: the predictor makes a fresh one for every prediction and every cut. Token ranges are
/// [from, to) indexes of the token vector; ranges outside the vector are clamped to it.
class Phraseologist {
public:
    using PhraseLists = std::vector<std::vector<Vocabulary>>;

    /// Asks the table itself for every phrase look-up.
    Phraseologist() = default;
    /// Keeps the phrase lists of the spans in the memo (not owned), which gives them again to a later
    /// prediction while the table and the store's answers stay the same; the caller refreshes the
    /// store first. Only the spans not remembered reach the table.
    explicit Phraseologist(PhraseLookupMemo* memo) : m_memo(memo) {}

    /// Writes the longest non-overlapping phrases of tokens [from, to) into them; a token in no
    /// phrase gets its own code (literal) or the table's first character for its keystrokes.
    void partition(DAOIMTable* table, ProfileManager* profiles, ZELTO::TokenVector& tokens, std::size_t from,
                   std::size_t to);
    /// One list per position of [from, to): the phrases (four or more characters from the phrase
    /// databases, or learned) starting there, longest first, the table's order among equals.
    PhraseLists getAllVocabuaries(DAOIMTable* table, ProfileManager* profiles, ZELTO::TokenVector& tokens,
                                  std::size_t from, std::size_t to);
    /// The first codes of tokens [from, to) joined with "-".
    std::string getKey(ZELTO::TokenVector& tokens, std::size_t from, std::size_t to);
    /// Leaves at each position at most the phrase chosen there: the first that does not run past
    /// the end and that no strictly longer phrase starting inside it beats; the positions it
    /// covers are emptied.
    void removeOverlayingAndLeaveLongest(PhraseLists& lists);
    /// Writes the list's first phrase over tokens [from, to), one code point a token, and joins them.
    void setPhrase(std::vector<Vocabulary>& list, ZELTO::TokenVector& tokens, std::size_t from, std::size_t to);
    /// The Tab cut before token index: marks it and splits the word it belonged to; nothing for
    /// index 0 or past the end.
    void cut(ZELTO::TokenVector& tokens, std::size_t index);

private:
    void setSingleToken(DAOIMTable* table, ZELTO::Token& token);
    /// The codes of a run of tokens joined with "-", and where each token's code starts and ends.
    struct JoinedCodes {
        std::string text;
        std::vector<std::size_t> starts, ends;
    };
    static JoinedCodes joinCodes(ZELTO::TokenVector& tokens, std::size_t from, std::size_t to);
    // getAllVocabuaries' list of the start s (the index s - from in codes) through the memo.
    std::vector<Vocabulary> rememberedPhrases(DAOIMTable* table, ProfileManager* profiles, const JoinedCodes& codes,
                                              std::size_t s);

    PhraseLookupMemo* m_memo = nullptr;
};
