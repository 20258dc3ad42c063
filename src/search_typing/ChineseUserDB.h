// The Chinese user store "SearchTypingDataZH.db": learned entries per input method, recent sentences.
#pragma once

#include <string>
#include <vector>

#include "search_typing/UserDatabase.h"

/// The Chinese user store. Besides the tables of UserDatabase its file holds
///   ChineseSeq (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, keystroke TEXT NOT NULL, text TEXT NOT NULL,
///               inputSubSeq1 TEXT NULL, inputSubSeq2 TEXT NULL, ime TEXT NOT NULL,
///               timestamp INTEGER DEFAULT 0, freq INTEGER DEFAULT 1)
///     one row per learned text, keystroke and input method (kept so by looking up before inserting);
///     timestamp in seconds since 1970 of the last insert or update; freq read clamped to 0..65535.
/// A file whose stored major version is not 2 is opened without creating, altering or writing anything.
class ChineseUserDB : public UserDatabase {
public:
    ChineseUserDB();

    /// Creates the tables of a new file, upgrades an old one, prepares the statements and writes the
    /// version record. 0, or SQLite's code.
    int checkIfTableCreated() override;
    /// Whether an entry with c's text, keystroke and ime exists; fills in c.freq when it does.
    bool isChineseSeqExist(ChineseCandidate& c) override;
    /// Sets freq, inputSubSeq1, inputSubSeq2 and the time of the entries with c's text, keystroke and ime.
    /// 101 also when no entry matched; 1 when the statement cannot be prepared.
    int updateChineseSeq(const ChineseCandidate& c) override;
    /// Inserts c with the current time. 101 when stored; 1 when the statement cannot be prepared.
    int insertChineseSeq(const ChineseCandidate& c) override;
    /// Deletes every entry of text in ime, whatever its keystroke. 101 also when none matched; -1 when the
    /// statement cannot be prepared.
    int deleteChineseSeqByTextIME(const std::string& text, const std::string& ime);
    /// Appends the entries of ime in table order, nothing merged.
    void restoreCandidateByIME(const std::string& ime, std::vector<ChineseCandidate>& out);

protected:
    bool isOwnTable(const std::string& name) const override;
};
