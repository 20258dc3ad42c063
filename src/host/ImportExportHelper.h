// Export and import of the personal pack: the user's five data files in one password-protected archive.
#pragma once

#include <string>
#include <vector>

class SQLiteHelper;

/// Export stages the user's files that exist in a private folder and packs them; import unpacks
/// an archive into another private folder and merges its four databases into the user's files,
/// each merge in one transaction that is rolled back when a step fails. The symbol table is
/// carried but not imported. The staging folder goes away after every run, also after a failure.
class ImportExportHelper {
public:
    /// The tables a row count may be asked of; each picks one fixed statement.
    enum class Table { Profile, Phrase, ChineseSeq, ZeltoDict };

    /// What an import came to.
    struct ImportOutcome {
        bool unpacked = false;  ///< false: the archive was missing, damaged, of another password or held none of the files
        std::string message;    ///< when unpacked: "" when every database present merged, else the failures
    };

    /// Over the user-data folder.
    ImportExportHelper();
    /// Over another folder of user files (UTF-8), with its "config.xml" for the password.
    explicit ImportExportHelper(std::string userDataFolder);

    /// Packs the files that exist (at least one) into the archive; true when it was written.
    bool Export(const std::string& archivePath);
    /// Unpacks the archive and merges it.
    ImportOutcome importPack(const std::string& archivePath);
    /// Merges the databases found in the folder: profile, phrases, Chinese sequences, English
    /// words. "" when every one present merged; else a message naming each that did not.
    std::string Import(const std::string& folder);

    /// One merge each from the extracted file into the user's; false when it was rolled back
    /// (a table missing in the user's file, a statement that fails) or the user's file is missing.
    /// A profile row of the same reading and word keeps the larger hits, the newer time and
    /// isCustom 1 when either has it; a sequence row matches by text, keystroke and input method,
    /// an English row by type and word, each keeping the larger freq and the newer time, and
    /// other rows are added under new ids; English rows of type 18 stay out. Templates are added
    /// when no equal key and text is stored (every one when the user has none).
    bool ImportProfileDB(const std::string& path);
    bool ImportPhraseDB(const std::string& path);
    bool ImportSearchTypingDataZHDB(const std::string& path);
    bool ImportSearchTypingDataENDB(const std::string& path);

    /// Copies the regular file (never a link) into the folder under the name, keeping its
    /// modification time; false when the source is not a regular file or the copy fails.
    static bool copyFile(const std::string& source, const std::string& folder, const std::string& name);
    /// The table's row count; 0 when it cannot be counted.
    static int countRows(Table table, SQLiteHelper& helper);

    /// The archive's entry names in their order.
    static const std::vector<std::string>& entryNames();

    const std::string& symbolPath() const { return m_dbSymbolDBPath; }
    const std::string& phrasePath() const { return m_dbPhraseDBPath; }
    const std::string& profilePath() const { return m_dbProfileDBPath; }
    const std::string& chineseSeqPath() const { return m_dbChtSeqDBPath; }
    const std::string& englishSeqPath() const { return m_dbEngSeqDBPath; }

private:
    std::string m_userDataFolder;
    std::string m_dbSymbolDBPath;
    std::string m_dbPhraseDBPath;
    std::string m_dbProfileDBPath;
    std::string m_dbChtSeqDBPath;
    std::string m_dbEngSeqDBPath;
};
