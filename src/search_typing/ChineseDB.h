// The reader of the read-only Chinese search-typing dictionary "DictZH.db" (layout in ChineseDictSchema.h).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "search_typing/ChineseCandidate.h"
#include "search_typing/Database.h"

/// A read-only Database; ready when its three statements are prepared. Every look-up of a dictionary
/// that is not ready answers an empty result.
class ChineseDB : public Database {
public:
    ChineseDB();

    /// Prepares the three statements; the first failure answers its code. Creates nothing.
    int checkIfTableCreated() override;
    /// The first row of text in ime (keystroke, head keystroke, frequency); the empty candidate when none.
    ChineseCandidate getCandidateByText(const std::string& ime, const std::string& text);
    /// The rows of keystroke in ime, ascending frequency, those of frequency 0 left out.
    std::vector<ChineseCandidate> getCandidateByKeystroke(const std::string& ime, const std::string& keystroke);
    /// Appends the index row of idx in ime: its texts and a line break to texts, its keystrokes and a line
    /// break to keystrokes (a NULL column adds nothing). Nothing without a row.
    void getTextKeystrokesFromChineseIndex(const std::string& idx, const std::string& ime, std::ostringstream& texts,
                                           std::ostringstream& keystrokes);

    /// The number of "ChineseDict" rows; -1 when the dictionary is not ready or cannot tell.
    long long recordCount();

    /// The index key of typed keys: their first three bytes (fewer when fewer were typed), ASCII lower-cased.
    static std::string indexKeyFor(const std::string& keys);
};
