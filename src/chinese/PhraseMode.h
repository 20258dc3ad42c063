// The phrase-template mode: the user's templates in "phrase.db", looked up by the typed key.
#pragma once

#include <string>
#include <vector>

#include "model/SpecialMode.h"
#include "util/SQLite3.h"

/// A special mode without a search-typing engine. Its file is shared with the host's phrase
/// editor, so every lookup opens it afresh and sees the current rows; nothing is ever written
/// but the empty CommonPhraseTable.
class PhraseMode : public SpecialMode {
public:
    /// Over the user's copy of "phrase.db" (copied from the installed seed when missing or empty).
    PhraseMode();
    /// Over the file at path (UTF-8).
    explicit PhraseMode(const std::string& path);
    ~PhraseMode() override;

    /// True: a chosen template is committed at once.
    bool commitBufferAfterSelectingCandidate() override;
    /// The keys as typed.
    std::string KeystrokesRepresentation(const std::string& keys, const std::string& extra) override;
    /// Opens the file for one lookup; true (the search stops) when it cannot be opened.
    bool preSearch() override;
    /// The texts of uddTable, then of CommonPhraseTable, under exactly keys, each text once, in the
    /// database's order; rows whose text is not valid UTF-8 are skipped. Closes the file. Empty when
    /// the file is not open or the query fails (a file without uddTable).
    std::vector<CandidateInfo> generateCandidates(const std::string& keys) override;
    /// Stores nothing (a template is not learned); 0.
    int selectCandidate(const std::string& candidate, const std::string& keys) override;

    /// Creates the empty CommonPhraseTable when the file lacks it; false when that fails.
    bool createCommonPhraseTableIfNotExist();
    /// The file the mode reads (UTF-8).
    const std::string& path() const { return m_config.userDbPath; }

private:
    SQLite3 m_db;
};
