// Export and import of the personal pack: the user's five data files in one password-protected archive.
#include "host/ImportExportHelper.h"

#include <filesystem>

#include "host/CompressDecompress.h"
#include "host/PackPassword.h"
#include "host/SQLiteHelper.h"
#include "host/StagingFolder.h"
#include "platform/Bundle.h"
#include "util/AVFolder.h"

namespace fs = std::filesystem;

namespace {

// These names join the two directions: Export stages each user file under one of them, importPack
// passes them on as the names allowed out of an archive, and Import looks up the files to merge by
// them. A pack already written keeps its names, so a changed name here would no longer find that
// pack's entry.
const char* const kProfileEntry = "profile.db";
const char* const kPhraseEntry = "phrase.db";
const char* const kEnglishEntry = "SearchTypingDataENG2.db";
const char* const kChineseEntry = "SearchTypingDataZH.db";
const char* const kSymbolEntry = "Zt9Symbol.tbl";
// The user's symbol table keeps the name the symbol grid reads; the pack names it as above.
const char* const kUserSymbolFile = "Zt9symbol.tbl";

std::string join(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

// Whether SQLite reads the file as a database (an empty file is an empty one).
bool isDatabase(const std::string& path) {
    SQLiteHelper file(path, "");
    auto statement = file.executeCommand("SELECT count(*) FROM sqlite_master;"_sql);
    return statement && statement->step() == SQLITE_ROW;
}

}  // namespace

// The list is built on the first call and then shared, so the returned reference stays usable
// between calls. The symbol entry belongs in it although Import has no merge for that file.
const std::vector<std::string>& ImportExportHelper::entryNames() {
    static const std::vector<std::string> names = {kProfileEntry, kPhraseEntry, kEnglishEntry, kChineseEntry,
                                                   kSymbolEntry};
    return names;
}

ImportExportHelper::ImportExportHelper() : ImportExportHelper(SQLiteHelper::getUserDataDir()) {}

// The members are initialized in their declared order, and m_userDataFolder is declared first, so
// each join below reads the folder already moved into place. The parameter itself is moved from by
// then.
ImportExportHelper::ImportExportHelper(std::string userDataFolder)
    : m_userDataFolder(std::move(userDataFolder)),
      m_dbSymbolDBPath(join(m_userDataFolder, kUserSymbolFile)),
      m_dbPhraseDBPath(join(m_userDataFolder, kPhraseEntry)),
      m_dbProfileDBPath(join(m_userDataFolder, kProfileEntry)),
      m_dbChtSeqDBPath(join(m_userDataFolder, kChineseEntry)),
      m_dbEngSeqDBPath(join(m_userDataFolder, kEnglishEntry)) {}

bool ImportExportHelper::copyFile(const std::string& source, const std::string& folder, const std::string& name) {
    std::error_code error;
    // symlink_status looks at the link itself, where status would follow it to its target and let
    // a linked file through.
    if (fs::symlink_status(source, error).type() != fs::file_type::regular) return false;
    const fs::path target = fs::path(folder) / name;
    // With copy_options::none an existing target makes the copy fail, so a staged file is not
    // overwritten.
    if (!fs::copy_file(source, target, fs::copy_options::none, error)) return false;
    const auto modified = fs::last_write_time(source, error);
    // The time is a best effort: the content is already copied, so a failure here still counts as
    // success.
    if (!error) fs::last_write_time(target, modified, error);
    return true;
}

bool ImportExportHelper::Export(const std::string& archivePath) {
    StagingFolder staging(m_userDataFolder);
    if (staging.path().empty()) return false;
    const std::pair<const std::string*, const char*> files[] = {
        {&m_dbChtSeqDBPath, kChineseEntry}, {&m_dbEngSeqDBPath, kEnglishEntry}, {&m_dbPhraseDBPath, kPhraseEntry},
        {&m_dbProfileDBPath, kProfileEntry}, {&m_dbSymbolDBPath, kSymbolEntry}};
    // The results are ignored because a user may lack some of the files; the loop below finds out
    // what really arrived in the staging folder.
    for (const auto& file : files) copyFile(*file.first, staging.path(), file.second);

    CompressRequest request;
    request.folder = staging.path();
    request.archivePath = archivePath;
    for (const std::string& name : entryNames()) {
        std::error_code error;
        if (fs::is_regular_file(fs::symlink_status(staging.file(name), error))) request.names.push_back(name);
    }
    if (request.names.empty()) return false;
    PackPassword password(join(m_userDataFolder, "config.xml"));
    request.password = password.text();
    const bool written = CompressDecompress().Compress(request);
    // The request holds its own string with the password, wiped as soon as the archive call is
    // over, whether it succeeded or not.
    wipeSecret(request.password);
    return written;
}

ImportExportHelper::ImportOutcome ImportExportHelper::importPack(const std::string& archivePath) {
    ImportOutcome outcome;
    StagingFolder staging(m_userDataFolder);
    if (staging.path().empty()) return outcome;
    DecompressRequest request;
    request.archivePath = archivePath;
    request.folder = staging.path();
    request.allowedNames = entryNames();
    PackPassword password(join(m_userDataFolder, "config.xml"));
    request.password = password.text();
    outcome.unpacked = CompressDecompress().Decompress(request);
    wipeSecret(request.password);
    // The message stays empty when unpacking failed too, so a caller has to look at unpacked
    // before reading "" as success.
    if (outcome.unpacked) outcome.message = Import(staging.path());
    return outcome;
}

std::string ImportExportHelper::Import(const std::string& folder) {
    using Merge = bool (ImportExportHelper::*)(const std::string&);
    // The order of this table is both the order of the merges and the order of the names in the
    // message: when the phrase and English merges fail, it ends in ": phrase.db,
    // SearchTypingDataENG2.db".
    const std::pair<const char*, Merge> merges[] = {{kProfileEntry, &ImportExportHelper::ImportProfileDB},
                                                    {kPhraseEntry, &ImportExportHelper::ImportPhraseDB},
                                                    {kChineseEntry, &ImportExportHelper::ImportSearchTypingDataZHDB},
                                                    {kEnglishEntry, &ImportExportHelper::ImportSearchTypingDataENDB}};
    std::string failed;
    const auto fail = [&failed](const char* name) { failed += (failed.empty() ? "" : ", ") + std::string(name); };
    const auto present = [&folder](const char* name) {
        std::error_code error;
        return fs::is_regular_file(fs::symlink_status(join(folder, name), error));
    };
    // A damaged pack changes nothing: every file it holds must be a database before any merge.
    for (const auto& merge : merges)
        if (present(merge.first) && !isDatabase(join(folder, merge.first))) fail(merge.first);
    // Taken once between the loops, because the merges below add to the same failed string.
    // Testing that string instead would let one failed merge stop the ones after it.
    const bool damaged = !failed.empty();
    for (const auto& merge : merges) {
        // A database the archive lacks has nothing to merge; opening it would make an empty one.
        if (damaged || !present(merge.first)) continue;
        // Each merge commits or rolls back by itself, so the databases merged before or after a
        // failing one keep their new rows.
        if (!(this->*merge.second)(join(folder, merge.first))) fail(merge.first);
    }
    if (failed.empty()) return "";
    return ZeltoPlatform::Bundle::main().localizedString("Import Failed", "Import Failed") + ": " + failed;
}
