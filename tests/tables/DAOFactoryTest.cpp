// Tests of the table factory: opening the installed databases, the table list and tables made by name.
#include "tables/DAOFactory.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InstalledBundle.h"
#include "TableDbFixture.h"
#include "tables/BpmfTable.h"
#include "tables/CJTable.h"
#include "tables/Eten26Table.h"
#include "tables/EtenTable.h"
#include "tables/HanYuTable.h"
#include "tables/HsuTable.h"
#include "tables/SimplexTable.h"
#include "tables/TongYongTable.h"
#include "util/AVSystemUtility.h"

namespace {

using TablesTest::TableDbFixture;

// Every named table of the system, each with what it needs to be built.
void addEveryTable(TableDbFixture& db)
{
    for (const char* name : {"bpmf_punctuation", "hsu", "eten", "eten26", "pinyin_gcin", "tongyong_gcin", "cj",
                             "Simplex", "bpmfhalf_punctuation"}) {
        db.addCodeTable(name);
    }
    // The shape tables and the generic one carry an _property_ename that matches a phrase table
    // made below: Simplex uses the lower-case "simplex", and bpmfhalf_punctuation shares "cj".
    db.addRow("cj", "_property_ename", "cj");
    db.addRow("Simplex", "_property_ename", "simplex");
    db.addRow("bpmfhalf_punctuation", "_property_ename", "cj");
    db.addPhraseTable("cj");
    db.addPhraseTable("simplex");
}

// The rows go in out of order, so the expected order can only come from sorting. The last
// listTable argument is the rank: cj with 0 comes first and mine with 100 last, while aa and zz
// share rank 1 and are settled by name.
TEST(DAOFactoryTableList, OrderedByRankThenName)
{
    TableDbFixture db;
    db.listTable("zz", "注注", "ZZ", "bpmf", 1);
    db.listTable("aa", "拼音", "AA", "pinying", 1);
    db.listTable("cj", "倉頡", "Cangjie", "radical", 0);
    db.listTable("mine", "自訂", "Mine", "", 100);
    // The capital in "Bpmf" matters: the type word is matched exactly, so this row gets kind 4
    // like the empty type of mine, while "bpmf" gives 1, "radical" 2 and "pinying" 3.
    db.listTable("Bx", "大寫", "Bx", "Bpmf", 2);
    std::unique_ptr<DAOFactory> factory = db.factory();
    const std::vector<ZTInputMethodInfo> list = factory->inputMethodTableNames();
    // This has to stop the test on a mismatch, because the loop below runs to list.size() and
    // would read past the end of expected if the list were longer.
    ASSERT_EQ(list.size(), 5u);
    const struct {
        const char* table;
        const char* cname;
        const char* ename;
        std::int32_t kind;
    } expected[] = {
        {"cj", "倉頡", "Cangjie", 2}, {"aa", "拼音", "AA", 3}, {"zz", "注注", "ZZ", 1},
        {"Bx", "大寫", "Bx", 4},      {"mine", "自訂", "Mine", 4},
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].tableName, expected[i].table) << i;
        EXPECT_EQ(list[i].chineseName, expected[i].cname) << i;
        EXPECT_EQ(list[i].englishName, expected[i].ename) << i;
        EXPECT_EQ(list[i].kind, expected[i].kind) << i;
        EXPECT_EQ(list[i].identifier, "") << i;
    }
}

TEST(DAOFactoryTableList, UnreadableListIsEmpty)
{
    TableDbFixture db;
    // With tablelist gone the query itself fails, which differs from a list without rows. The
    // caller still gets an empty vector and no exception.
    db.imtables().exec("DROP TABLE tablelist;");
    EXPECT_TRUE(db.factory()->inputMethodTableNames().empty());
}

// One factory builds all ten tables in turn, and each is checked both for its class and for the
// answers that class gives. The name asked for and the SQL table behind it are separate columns
// because "simplex" is stored as "Simplex".
TEST(DAOFactoryTables, EachNameMakesItsKindOfTable)
{
    TableDbFixture db;
    addEveryTable(db);
    std::unique_ptr<DAOFactory> factory = db.factory();
    const struct {
        const char* name;
        const char* sqlTable;
        KeyboardLayout::Enum layout;
        bool phonetic;
        bool bypassesDigits;
        int longest;
        // A plain function pointer is enough since the lambdas capture nothing. Each one tests the
        // class with dynamic_cast, and the last two rows check that a generic table is not of the
        // specialised class its name suggests.
        bool (*isKind)(DAOIMTable*);
    } cases[] = {
        {"bpmf_punctuation", "bpmf_punctuation", KeyboardLayout::Standard, true, false, 4,
         [](DAOIMTable* t) { return dynamic_cast<BpmfTable*>(t) != nullptr; }},
        {"hsu", "hsu", KeyboardLayout::Hsu, true, true, 4,
         [](DAOIMTable* t) { return dynamic_cast<HsuTable*>(t) != nullptr; }},
        {"eten", "eten", KeyboardLayout::Eten, true, false, 5,
         [](DAOIMTable* t) { return dynamic_cast<EtenTable*>(t) != nullptr; }},
        {"eten26", "eten26", KeyboardLayout::Eten26, true, false, 5,
         [](DAOIMTable* t) { return dynamic_cast<Eten26Table*>(t) != nullptr; }},
        {"pinyin_gcin", "pinyin_gcin", KeyboardLayout::Pinyin, true, true, 7,
         [](DAOIMTable* t) { return dynamic_cast<HanYuTable*>(t) != nullptr; }},
        {"tongyong_gcin", "tongyong_gcin", KeyboardLayout::Pinyin, true, true, 7,
         [](DAOIMTable* t) { return dynamic_cast<TongYongTable*>(t) != nullptr; }},
        {"cj", "cj", KeyboardLayout::Radical, false, true, 5,
         [](DAOIMTable* t) { return dynamic_cast<CJTable*>(t) != nullptr; }},
        {"simplex", "Simplex", KeyboardLayout::Radical, false, true, 2,
         [](DAOIMTable* t) { return dynamic_cast<SimplexTable*>(t) != nullptr; }},
        // Names are compared exactly: "Simplex" is a generic table over the same SQL table.
        {"Simplex", "Simplex", KeyboardLayout::Generic, false, false, 7,
         [](DAOIMTable* t) { return dynamic_cast<SimplexTable*>(t) == nullptr; }},
        {"bpmfhalf_punctuation", "bpmfhalf_punctuation", KeyboardLayout::Generic, false, false, 7,
         [](DAOIMTable* t) { return dynamic_cast<BPMFBasedIMTable*>(t) == nullptr; }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<DAOIMTable> t = factory->createIMTable(c.name);
        // The factory reports failure with an empty pointer, so the test must stop here before the
        // checks below dereference it.
        ASSERT_TRUE(t) << c.name;
        EXPECT_TRUE(c.isKind(t.get())) << c.name;
        EXPECT_EQ(static_cast<IMTable&>(*t).tableName(), c.sqlTable) << c.name;
        EXPECT_EQ(t->getKeyboardLayout(), c.layout) << c.name;
        EXPECT_EQ(t->isPhoneticBased(), c.phonetic) << c.name;
        EXPECT_EQ(t->bypassingDigits(), c.bypassesDigits) << c.name;
        EXPECT_EQ(t->getMaxKeySequenceLength(), c.longest) << c.name;
    }
}

// Each refused table lacks a different piece: the code table itself, the phrase table, or the
// pinyin map. Refusal is an empty pointer and no exception, and it leaves the factory usable, as
// the table built at the end shows.
TEST(DAOFactoryTables, TablesThatCannotBeBuiltAreRefused)
{
    TableDbFixture db;
    db.listTable("ghost", "鬼", "Ghost", "", 100);  // listed, but its code table was never made
    db.addCodeTable("cj");                          // a shape table without its phrase table
    db.addRow("cj", "_property_ename", "cj");
    db.addCodeTable("pinyin_gcin");                 // no pinyin_map
    db.imtables().exec("DROP TABLE pinyin_map;");
    db.addCodeTable("fine");
    db.addRow("fine", "_property_ename", "simplex");
    db.addPhraseTable("simplex");
    std::unique_ptr<DAOFactory> factory = db.factory();
    EXPECT_FALSE(factory->createIMTable("ghost"));
    EXPECT_FALSE(factory->createIMTable("cj"));
    EXPECT_FALSE(factory->createIMTable("pinyin_gcin"));
    // The explicit length 6 keeps the zero byte and the x after it in the name. If the name were
    // cut at the zero byte it would read "fine", a table that can be built, so this checks that
    // the whole string counts.
    EXPECT_FALSE(factory->createIMTable(std::string("fine\0x", 6)));
    // The others keep working.
    std::unique_ptr<DAOIMTable> fine = factory->createIMTable("fine");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->getOneValueByKey("_property_ename"), "simplex");
}

TEST(DAOFactoryDatabases, MissingOrDamagedInstalledDatabasesFail)
{
    ZeltoTest::TempDir dir;
    try {
        DAOFactory factory(AVPath(dir.path()), AVPath(dir.file("profile.db")));
        // Reached only if the constructor returns; without it a factory that opened with the file
        // missing would let the test pass silently.
        ADD_FAILURE() << "opened without tsi.db";
    } catch (const DbLoadingFailure& e) {
        EXPECT_EQ(std::string(e.what()), "DAO: db loading from [" + dir.file("tsi.db") + "] failed!");
    }
    {
        // The inner block ends the life of this writer before the factory below opens the same
        // file.
        TablesTest::SqlFile tsi(dir.file("tsi.db"));
        tsi.exec(IMTableSchema::WordTableSQL);
    }
    try {
        DAOFactory factory(AVPath(dir.path()), AVPath(dir.file("profile.db")));
        ADD_FAILURE() << "opened without imtables.db";
    } catch (const DbLoadingFailure& e) {
        EXPECT_EQ(std::string(e.what()), "DAO: db loading from [" + dir.file("imtables.db") + "] failed!");
    }
    // The file exists but lacks the SQLite header. SQLite normally notices that on the first read
    // and not on opening, so a successful open call alone does not prove the database usable.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("imtables.db"), std::string(2048, 'z')));
    EXPECT_THROW(DAOFactory(AVPath(dir.path()), AVPath(dir.file("profile.db"))), DbLoadingFailure);
    // A missing file must throw here as well, although SQLite's default way of opening would
    // create an empty database. The next line makes the same call on a file that exists.
    EXPECT_THROW(DAOFactory::getDbConnection(dir.file("none.db")), DbLoadingFailure);
    EXPECT_TRUE(DAOFactory::getDbConnection(dir.file("tsi.db")));
}

TEST(DAOFactoryDatabases, ExtraPhraseDatabasesOpenOnce)
{
    TableDbFixture db;
    {
        TablesTest::SqlFile extra(db.file("extra.db"));
        extra.exec(IMTableSchema::WordTableSQL);
    }
    std::unique_ptr<DAOFactory> factory = db.factory();
    EXPECT_TRUE(factory->getExTsiDBConnections({}).empty());
    // A path given twice yields two entries with the same connection, so the result can hold
    // duplicates and its pointers must not be treated as distinct.
    const std::vector<SQLite3*> twice = factory->getExTsiDBConnections({db.file("extra.db"), db.file("extra.db")});
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_TRUE(twice[0]);
    EXPECT_EQ(twice[0], twice[1]);
    // A later request gets the connection already open; one that cannot be opened is left out.
    const std::vector<SQLite3*> again = factory->getExTsiDBConnections({db.file("none.db"), db.file("extra.db")});
    // One entry comes back for two paths, so results cannot be matched to the requested paths by
    // index once a database fails to open.
    EXPECT_EQ(again, (std::vector<SQLite3*>{twice[0]}));
}

TEST(DAOFactoryDatabases, ProfileStoreMadeOnFirstRequest)
{
    TableDbFixture db;
    std::unique_ptr<DAOFactory> factory = db.factory();
    // Building the factory must not touch the profile path yet; the file appears only after
    // getCache, whose second call returns the same object.
    EXPECT_FALSE(AVSystemUtility::fileExists(AVPath(db.file("profile.db"))));
    CacheInterface* cache = factory->getCache();
    ASSERT_TRUE(cache);
    EXPECT_EQ(factory->getCache(), cache);
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(db.file("profile.db"))));
    // Phrases and input method tables are reached through two separate connections.
    EXPECT_NE(factory->getTsiDbConnection(), factory->getIMTableDbConnection());
}

// The first getInstance call expects that no instance exists yet. It throws because the bundle has
// no tables, and that failure must not stick: once the files are in place, the next call tries
// again and succeeds.
TEST(DAOFactorySingleton, OpensTheInstalledTablesOnFirstUse)
{
    TablesTest::InstalledBundle bundle;
    try {
        DAOFactory::getInstance();
        ADD_FAILURE() << "made without installed tables";
    } catch (const DbLoadingFailure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "DAO: db loading from [" + bundle.contents() + "/Modules/ZIROZozeziz/tsi.db] failed!");
    }

    // Both databases must be complete before the next getInstance call, since the instance made
    // then is the one later calls return.
    const std::string folder = bundle.makeTableFolder();
    {
        TablesTest::SqlFile tsi(folder + "/tsi.db");
        tsi.exec(IMTableSchema::WordTableSQL);
        for (const std::string& sql : IMTableSchema::phraseTableSQL("BoPoMoFo")) tsi.exec(sql);
        TablesTest::SqlFile tables(folder + "/imtables.db");
        tables.exec(IMTableSchema::FixedTablesSQL);
        for (const std::string& sql : IMTableSchema::codeTableSQL("bpmf_punctuation")) tables.exec(sql);
    }
    DAOFactory* factory = DAOFactory::getInstance();
    ASSERT_TRUE(factory);
    // The second call must return the same pointer and not open the databases again.
    EXPECT_EQ(DAOFactory::getInstance(), factory);
    EXPECT_EQ(factory->tableFolder().toU8(), folder);
    {
        // Tables made without a factory use the process-wide one.
        BpmfTable table;
        EXPECT_EQ(table.getKeyboardLayout(), KeyboardLayout::Standard);
        EXPECT_TRUE(factory->createIMTable("bpmf_punctuation"));
    }
}

}  // namespace
