// Custom tables are written into private copies; the installed pair is replaced only when every
// step succeeded, and only after the user consented.
#include "host/CinController.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/Char2WordTableController.h"
#include "host/CinFileReader.h"
#include "host/IMTableController.h"
#include "platform/PrivilegedFiles.h"
#include "tables/IMTableSchema.h"
#include "util/AVPath.h"
#include "util/AVSystemUtility.h"

namespace {

// The names the table factory gives a scheme of its own; a custom table of one would be read as it.
const char* const kSchemeNames[] = {"bpmf_punctuation", "bpmfhalf_punctuation", "hsu", "eten", "eten26",
                                    "pinyin_gcin",      "tongyong_gcin",        "cj",  "simplex"};

// Changes only A to Z and leaves every other byte alone, which matches SQLite's own ASCII-only
// case folding of table names.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool sameName(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

// The first character must be a letter, so "a_1" passes while "1a" and "_a" do not. Letters are
// tested by range and not by isalpha, which keeps the answer independent of the locale.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

std::string temporaryRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the constructor's pattern would begin at the root
    // directory.
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

CinController::NameProblem CinController::checkName(const std::string& name) {
    // Read only: the installed files are only ever replaced whole.
    IMTableController tables(IMTableController::imTablePath(), true);
    // Comes before the form checks, so a listed name is reported as AlreadyExists even if it would
    // also fail them: with "Foo" listed, "foo" ends here.
    for (const std::string& listed : tables.tableListNames())
        if (sameName(listed, name)) return NameProblem::AlreadyExists;
    // SQLite reserves names that begin with "sqlite_" for itself and refuses to create such
    // tables; rfind from position 0 tests just the prefix.
    if (!isPlainName(name) || lower(name).rfind("sqlite_", 0) == 0) return NameProblem::Invalid;
    for (const char* scheme : kSchemeNames)
        if (sameName(scheme, name)) return NameProblem::Invalid;
    // Without the installed pair there is nothing to collide with; the copies then fail.
    if (!tables.isOpen()) return NameProblem::None;
    // SQLite keeps tables and indexes in one namespace without regard to case, so a clash with
    // either would make the table's creation fail.
    for (const std::string& existing : tables.schemaNames())
        if (sameName(existing, name)) return NameProblem::Invalid;
    Char2WordTableController phrases(Char2WordTableController::tsiDBPath(), true);
    if (!phrases.isOpen()) return NameProblem::None;
    const std::string suffix = IMTableSchema::PhraseTableSuffix;
    for (const std::string& table : phrases.tableNames()) {
        // Splits the table name into group and suffix. With the 16-character suffix
        // "_char2word_table", "Abc_char2word_table" (19 characters) gives the group "Abc", which
        // collides with the name "abc". The size test comes first because the subtraction would
        // wrap around for a shorter name.
        if (table.size() > suffix.size() && sameName(table.substr(table.size() - suffix.size()), suffix) &&
            sameName(table.substr(0, table.size() - suffix.size()), name))
            return NameProblem::Invalid;
    }
    return NameProblem::None;
}

CinController::CinController() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable buffer
    // and holds the real folder name afterwards.
    std::string pattern = temporaryRoot() + "/zelto10-cin-XXXXXX";
    if (!::mkdtemp(&pattern[0])) return;  // mkdtemp makes it 0700
    // Set only once the folder exists; the destructor takes an empty m_folder to mean that there
    // is nothing to remove.
    m_folder = pattern;
    m_imTablePath = m_folder + "/imtables.db";
    m_tsiPath = m_folder + "/tsi.db";
    m_ready = AVSystemUtility::copyFile(AVPath(IMTableController::imTablePath()), AVPath(m_imTablePath)) &&
              AVSystemUtility::copyFile(AVPath(Char2WordTableController::tsiDBPath()), AVPath(m_tsiPath));
}

CinController::~CinController() {
    if (m_folder.empty()) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool CinController::importIMTable(const CinFileReader& reader) {
    if (!m_ready) return false;
    const CinData& data = reader.cinData();
    IMTableController tables(m_imTablePath);
    if (!tables.isOpen() || !tables.beginTransaction()) return false;
    // An unfinished transaction is rolled back when the connection closes.
    if (!tables.createIMTable(data.ename(), data.cname(), data.ename())) return false;
    // Property and key rows carry -1 in the last field, whereas code rows carry their position
    // from 0.
    std::vector<IMTableBase> properties = {
        {IMTableController::makePropertyColData("ename"), data.ename(), -1},
        {IMTableController::makePropertyColData("cname"), data.cname(), -1},
        {IMTableController::makePropertyColData("selkey"), data.selkey(), -1},
        {IMTableController::makePropertyColData("endkey"), data.endkey(), -1},
    };
    // Holds pointers into the reader's data, which stays alive for the whole call. These three
    // properties get a row only when the file gave them a text, unlike the four above, which are
    // written even when empty.
    const std::pair<const char*, const std::string*> optional[] = {
        {"scname", &data.scname()}, {"tcname", &data.tcname()}, {"encoding", &data.encoding()}};
    for (const auto& [property, text] : optional)
        if (!text->empty()) properties.push_back({IMTableController::makePropertyColData(property), *text, -1});
    if (!tables.insertIMTables(properties)) return false;
    for (const auto& [key, text] : data.keyname())
        if (!tables.insertIMTable({IMTableController::makeKeyColData(key), text, -1})) return false;
    // The position keeps the file's order among values that share a code: two values for "ab" are
    // written with 0 and 1.
    for (const auto& [code, values] : data.chardef())
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!tables.insertIMTable({code, values[i], static_cast<int>(i)})) return false;
    // The CustomIMTable entry is written before the commit, so the table and the entry by which
    // removeIMTable later recognises it appear together or not at all.
    return tables.writeCustomTable(data.ename()) && tables.endTransaction();
}

bool CinController::createTSITableInfoFlow(const std::string& ename) {
    if (!m_ready) return false;
    Char2WordTableController phrases(m_tsiPath);
    return phrases.createChar2WordTable(Char2WordTableController::makeTableName(ename));
}

bool CinController::removeIMTable(const std::string& name) {
    if (!m_ready) return false;
    IMTableController tables(m_imTablePath);
    // The CustomIMTable entry goes first because its absence stops the removal before the table
    // itself is touched. A failure further on leaves the copies half changed, and they must then
    // not be installed.
    if (!tables.deleteCustomTable(name) || !tables.deleteIMTable(name)) return false;
    Char2WordTableController phrases(m_tsiPath);
    return phrases.deleteChar2WordTable(Char2WordTableController::makeTableName(name));
}

bool CinController::overWriteDB() {
    if (!m_ready) return false;
    // Both files go into a single call, since the code table in one belongs to the phrase table in
    // the other. The steps above open their databases in local controllers, so this class holds no
    // connection to the copies here.
    const ZeltoPlatform::PrivilegedFiles::Result result = ZeltoPlatform::PrivilegedFiles::replace(
        {{m_imTablePath, IMTableController::imTablePath()}, {m_tsiPath, Char2WordTableController::tsiDBPath()}});
    return result.ok;
}
