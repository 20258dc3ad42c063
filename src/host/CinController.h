// One install or removal of a custom table: private copies of the installed databases, the writes
// into them, and the replacement of the installed pair.
#pragma once

#include <string>

class CinFileReader;

class CinController {
public:
    /// Why an English name cannot become a table; None when it can.
    enum class NameProblem { None, AlreadyExists, Invalid };
    /// Checks a .cin English name against the installed databases: a tablelist name (ASCII case
    /// not counted) already exists; otherwise it must match [A-Za-z][A-Za-z0-9_]{0,63}, not begin
    /// with "sqlite_", and name (case-blind) no table or index of imtables.db, no scheme the
    /// table factory selects by name and no phrase group of tsi.db.
    static NameProblem checkName(const std::string& name);

    /// A fresh private folder (mode 0700) holding copies of the installed imtables.db and tsi.db.
    CinController();
    /// Removes the folder with everything still in it.
    ~CinController();
    CinController(const CinController&) = delete;
    CinController& operator=(const CinController&) = delete;

    /// True when the folder was made and both copies written.
    bool isReady() const { return m_ready; }
    const std::string& tmpIMTablePath() const { return m_imTablePath; }
    const std::string& tmpTsiDBPath() const { return m_tsiPath; }

    /// Writes the reader's table into the copy of imtables.db in one transaction: the tablelist
    /// row, the code table, its property, key and code rows, and its CustomIMTable entry. False at
    /// the first failed step; the copy must then not replace the installed file.
    bool importIMTable(const CinFileReader& reader);
    /// The empty phrase table "<ename>_char2word_table" with its index in the copy of tsi.db.
    bool createTSITableInfoFlow(const std::string& ename);
    /// Removes a table the manager installed from both copies: its CustomIMTable entry (false when
    /// it has none), its tablelist row and code table, its phrase table.
    bool removeIMTable(const std::string& name);
    /// Replaces the installed pair by the copies after the user's consent, both or neither.
    /// False when consent was refused or a replacement failed.
    bool overWriteDB();

private:
    std::string m_folder;
    std::string m_imTablePath;
    std::string m_tsiPath;
    bool m_ready = false;
};
