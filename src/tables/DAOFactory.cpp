// The table factory: database connections, the table list and the tables made by name.
#include "tables/DAOFactory.h"

#include <exception>

#include "tables/BpmfTable.h"
#include "tables/CJTable.h"
#include "tables/Cache.h"
#include "tables/Eten26Table.h"
#include "tables/EtenTable.h"
#include "tables/HanYuTable.h"
#include "tables/HsuTable.h"
#include "tables/IMTableSchema.h"
#include "tables/SimplexTable.h"
#include "tables/TongYongTable.h"
#include "util/AVFolder.h"
#include "util/GeneralUtility.h"

namespace {

// Opens the phrase and table databases when the factory is constructed, and the profile store and
// extra phrase databases only when asked for. The tables it makes receive a pointer to the
// factory, so it must outlive them. createIMTable turns a name into an object through a list of
// name and maker pairs, with a generic table as the fallback. A required database that fails to
// open throws, while an extra database, the table list or a single table that fails is logged and
// left out.
template <class Table>
std::unique_ptr<DAOIMTable> make(DAOFactory* factory)
{
    return std::make_unique<Table>(factory);
}

// Every table with a class of its own, by the name that selects it; other names are generic.
const struct {
    const char* name;
    std::unique_ptr<DAOIMTable> (*make)(DAOFactory*);
} kNamedTables[] = {
    {"bpmf_punctuation", make<BpmfTable>},
    {"hsu", make<HsuTable>},
    {"eten", make<EtenTable>},
    {"eten26", make<Eten26Table>},
    {"pinyin_gcin", make<HanYuTable>},
    {"tongyong_gcin", make<TongYongTable>},
    {"cj", make<CJTable>},
    {"simplex", make<SimplexTable>},
};

std::string text(SQLite3Statement* s, int column)
{
    // SQLite gives a null pointer for a NULL column, and building a std::string from null is
    // undefined, so NULL becomes empty text.
    const char* t = s->column_text(column);
    return t ? std::string(t) : std::string();
}

std::int32_t kindOf(const std::string& subtype)
{
    if (subtype == IMTableSchema::SubtypeBpmf) return ZTInputMethodInfo::Zhuyin;
    if (subtype == IMTableSchema::SubtypePinyin) return ZTInputMethodInfo::Pinyin;
    if (subtype == IMTableSchema::SubtypeRadical) return ZTInputMethodInfo::Radical;
    // An empty or unknown subtype lands here, so the table is still listed.
    return ZTInputMethodInfo::Other;
}

}  // namespace

std::unique_ptr<DAOFactory> DAOFactory::s_instance;

DAOFactory* DAOFactory::getInstance()
{
    if (!s_instance) {
        AVFolder* folder = AVFolder::getInstance();
        // The constructor runs before reset stores anything, so when it throws s_instance stays
        // null and a later call starts afresh.
        s_instance.reset(new DAOFactory(folder->getModuleFolder().addSubPath("ZIROZozeziz"),
                                        folder->userDataDir().addSubPath("profile.db")));
    }
    return s_instance.get();
}

void DAOFactory::lostInstance()
{
    s_instance.reset();
}

DAOFactory::DAOFactory(const AVPath& tableFolder, const AVPath& profilePath)
    : m_folder(tableFolder), m_profilePath(profilePath)
{
    m_tsi = getDbConnection(m_folder.addSubPath("tsi.db").toU8());
    m_imTables = getDbConnection(m_folder.addSubPath("imtables.db").toU8());
}

DAOFactory::~DAOFactory() = default;

std::unique_ptr<SQLite3> DAOFactory::getDbConnection(const std::string& path)
{
    auto db = std::make_unique<SQLite3>();
    // The throw also frees the new SQLite3 object, since db still owns it.
    if (db->open(path.c_str(), true) != SQLITE_OK) throw DbLoadingFailure("DAO: db loading from [" + path + "] failed!");
    return db;
}

CacheInterface* DAOFactory::getCache()
{
    if (!m_cache) m_cache = std::make_unique<Cache>(m_profilePath.toU8());
    return m_cache.get();
}

std::vector<SQLite3*> DAOFactory::getExTsiDBConnections(const std::vector<std::string>& paths)
{
    std::vector<SQLite3*> connections;
    for (const std::string& path : paths) {
        // Paths are compared as plain text, so two spellings of one file open two connections,
        // while a repeated path yields the same pointer twice.
        auto it = m_extraTsi.find(path);
        if (it == m_extraTsi.end()) {
            // An extra database is the user's choice: one that cannot be opened is skipped, not fatal.
            try {
                // The connection is opened before emplace runs, so a failed path leaves no entry
                // and is tried again at the next call.
                it = m_extraTsi.emplace(path, std::shared_ptr<SQLite3>(getDbConnection(path))).first;
            } catch (const DbLoadingFailure& e) {
                _grumbleOnly("%s (extra phrase database skipped)", e.what());
                // Skipping makes the result shorter than paths, so positions in the two lists need
                // not match.
                continue;
            }
        }
        connections.push_back(it->second.get());
    }
    return connections;
}

std::vector<ZTInputMethodInfo> DAOFactory::inputMethodTableNames()
{
    std::vector<ZTInputMethodInfo> tables;
    const std::shared_ptr<SQLite3Statement> s =
        m_imTables->prepare("SELECT name, cname, ename, subtype FROM tablelist ORDER BY rankid, name"_sql);
    if (!s) {
        _grumbleOnly("DAOFactory: the table list of %s cannot be read",
                     m_folder.addSubPath("imtables.db").toU8().c_str());
        return tables;
    }
    // Any result other than a row ends the loop, so an error midway returns the rows read so far.
    while (s->step() == SQLITE_ROW) {
        ZTInputMethodInfo info;
        info.tableName = text(s.get(), 0);
        info.chineseName = text(s.get(), 1);
        info.englishName = text(s.get(), 2);
        info.kind = kindOf(text(s.get(), 3));
        tables.push_back(info);
    }
    return tables;
}

std::unique_ptr<DAOIMTable> DAOFactory::createIMTable(const std::string& name)
{
    // Names come from the table list, which a custom table can leave without its code table:
    // such a table is refused here and its input method skipped, the others keep working.
    try {
        for (const auto& named : kNamedTables) {
            // The match is exact and case-sensitive: "cj" makes a CJTable, while "CJ" falls
            // through to the generic table.
            if (name == named.name) return named.make(this);
        }
        return std::make_unique<IMTableWithDefaultDbs>(name, false, KeyboardLayout::Generic, false, 7, this);
    } catch (const std::exception& e) {
        _grumbleOnly("DAOFactory: input method table %s refused: %s", name.c_str(), e.what());
        // Callers must test for null, since exceptions derived from std::exception stop here.
        return nullptr;
    }
}
