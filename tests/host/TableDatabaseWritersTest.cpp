// The writers of imtables.db and tsi.db over small databases made by the test, read back through
// SQLite and through the table readers.
#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "host/Char2WordTableController.h"
#include "host/IMTableController.h"
#include "tables/DAOIMTable.h"
#include "util/ScopedEnv.h"

#include <algorithm>

namespace {

using TablesTest::TableDbFixture;

// The list row outlives a failed creation: outside a transaction, createIMTable returns false
// because the code table is there, yet its row in tablelist remains. A caller who wants both or
// neither has to open a transaction around the call.
TEST(TableDatabaseWritersTest, CreatingOverAnExistingCodeTableKeepsTheListRowAndFails) {
    TableDbFixture db;
    db.addCodeTable("cj");
    {
        IMTableController tables(db.file("imtables.db"));
        ASSERT_TRUE(tables.isOpen());
        EXPECT_FALSE(tables.createIMTable("cj", "倉頡", "cj"));
        // Inserts go to the table that the last successful creation made current, and the failed
        // one set none.
        EXPECT_FALSE(tables.insertIMTable({"a", "日", 0}));  // no current table
    }
    // In SQLite, joining with NULL gives NULL, so the text between the two bars shows that subtype
    // is stored as an empty string.
    EXPECT_EQ(db.imtables().rows("SELECT name || '|' || cname || '|' || ename || '|' || subtype || '|' || rankid FROM tablelist"),
              std::vector<std::string>{"cj|倉頡|cj||100"});
    // Inside the caller's transaction, closing without its end rolls the row back.
    {
        IMTableController tables(db.file("imtables.db"));
        ASSERT_TRUE(tables.beginTransaction());
        EXPECT_FALSE(tables.createIMTable("cj", "倉頡", "cj"));
    }
    // The one row left is the one from the first block; the second attempt added none.
    EXPECT_EQ(db.imtables().value("SELECT count(*) FROM tablelist"), "1");
}

TEST(TableDatabaseWritersTest, CustomTableListWithoutItsTable) {
    TableDbFixture db;
    db.imtables().exec("DROP TABLE CustomIMTable;");
    // The bytes are compared later to prove that deleting from and listing a missing table neither
    // fail hard nor create it.
    const std::string before = ZeltoTest::readFile(db.file("imtables.db"));
    IMTableController tables(db.file("imtables.db"));
    EXPECT_FALSE(tables.deleteCustomTable("MyTable"));
    EXPECT_TRUE(tables.selectCustomTable().empty());
    EXPECT_EQ(ZeltoTest::readFile(db.file("imtables.db")), before);
    // Made by the first write; a name it does not list is not deleted.
    ASSERT_TRUE(tables.writeCustomTable("MyTable"));
    ASSERT_TRUE(tables.writeCustomTable("Other"));
    EXPECT_EQ(tables.selectCustomTable(), (std::vector<std::string>{"MyTable", "Other"}));
    EXPECT_FALSE(tables.deleteCustomTable("cj"));
    EXPECT_TRUE(tables.deleteCustomTable("MyTable"));
    EXPECT_FALSE(tables.deleteCustomTable("MyTable"));
    EXPECT_EQ(tables.selectCustomTable(), std::vector<std::string>{"Other"});
}

// Rows go in as 昌 2, 日 0, 曰 1 and must be read as 日, 曰, 昌, so the stored ord decides and not the
// order of insertion.
TEST(TableDatabaseWritersTest, ValuesComeBackInTheirOrdThroughTheReaders) {
    TableDbFixture db;
    {
        IMTableController tables(db.file("imtables.db"));
        // The transaction covers the creation and all inserts. endTransaction has to run before
        // the block closes the database, or everything would be rolled back and the readers would
        // find no table.
        ASSERT_TRUE(tables.beginTransaction());
        ASSERT_TRUE(tables.createIMTable("MyTable", "我的表", "MyTable"));
        // Property and key-name entries share the table with the codes. Their ord is -1, and they
        // don't show up among the words for "a".
        ASSERT_TRUE(tables.insertIMTables({{IMTableController::makePropertyColData("ename"), "MyTable", -1},
                                           {IMTableController::makeKeyColData("a"), "日", -1},
                                           {"a", "昌", 2},
                                           {"a", "日", 0},
                                           {"a", "曰", 1}}));
        ASSERT_TRUE(tables.endTransaction());
    }
    Char2WordTableController phrases(db.file("tsi.db"));
    ASSERT_TRUE(phrases.createChar2WordTable(Char2WordTableController::makeTableName("MyTable")));
    auto factory = db.factory();
    const std::unique_ptr<DAOIMTable> table = factory->createIMTable("MyTable");
    ASSERT_TRUE(table);
    EXPECT_EQ(TablesTest::words(table->getVocablesByKeystrokes("a", false)), (std::vector<std::string>{"日", "曰", "昌"}));
    // makeKeyColData("a") stored its value under "_key_a", which is the name a reader has to ask
    // for.
    EXPECT_EQ(table->getOneValueByKey("_key_a"), "日");
    const auto listed = factory->inputMethodTableNames();
    ASSERT_EQ(listed.size(), 1u);
}

TEST(TableDatabaseWritersTest, NamesWithQuotesAreQuotedByEveryWriter) {
    TableDbFixture db;
    // The double quote would end a quoted identifier too early if it were not doubled, and the
    // rest of the name would then run as SQL.
    const std::string name = "we\"ird x; DROP TABLE tablelist";
    IMTableController tables(db.file("imtables.db"));
    ASSERT_TRUE(tables.createIMTable(name, "怪", name));
    ASSERT_TRUE(tables.insertIMTable({"a", "日", 0}));
    EXPECT_TRUE(tables.checkIMTableExist(name));
    EXPECT_TRUE(tables.checkIMTableExist("WE\"IRD X; drop table TABLELIST"));  // as SQLite compares names
    const auto schema = tables.schemaNames();
    // A code table comes with three indexes named after it, so the odd name has to be quoted in
    // those statements as well.
    for (const char* suffix : {"_index_key", "_index_key_ord", "_index_value"})
        EXPECT_NE(std::find(schema.begin(), schema.end(), name + suffix), schema.end()) << suffix;
    ASSERT_TRUE(tables.writeCustomTable(name));
    EXPECT_EQ(tables.selectCustomTable(), std::vector<std::string>{name});

    Char2WordTableController phrases(db.file("tsi.db"));
    const std::string phraseTable = Char2WordTableController::makeTableName(name);
    ASSERT_TRUE(phrases.createChar2WordTable(phraseTable));
    // The index is named after the phrase table plus "_index". Here the name sits in a
    // single-quoted string, where a double quote needs no escape.
    EXPECT_EQ(db.tsi().value("SELECT count(*) FROM sqlite_master WHERE name = '" + std::string("we\"ird x; DROP TABLE tablelist_char2word_table_index") + "'"), "1");
    EXPECT_FALSE(phrases.createChar2WordTable(phraseTable));  // already there
    EXPECT_TRUE(phrases.deleteChar2WordTable(phraseTable));
    EXPECT_FALSE(phrases.deleteChar2WordTable(phraseTable));

    EXPECT_TRUE(tables.deleteCustomTable(name));
    EXPECT_TRUE(tables.deleteIMTable(name));
    EXPECT_FALSE(tables.checkIMTableExist(name));
    // tablelist still exists, so the DROP inside the name was never executed.
    EXPECT_TRUE(tables.checkIMTableExist("tablelist"));
    // Deleting a code table removes its list row along with the table.
    EXPECT_EQ(db.imtables().value("SELECT count(*) FROM tablelist"), "0");
    EXPECT_FALSE(tables.deleteIMTable(name));  // no table to drop
}

// ZELTO10_BUNDLE names the Contents folder itself, and both databases are looked up in the same
// module folder below it.
TEST(TableDatabaseWritersTest, InstalledPathsLieBelowTheInstalledFolder) {
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv bundle("ZELTO10_BUNDLE", dir.path() + "/Contents");
    EXPECT_EQ(IMTableController::imTablePath(), dir.path() + "/Contents/Modules/ZIROZozeziz/imtables.db");
    EXPECT_EQ(Char2WordTableController::tsiDBPath(), dir.path() + "/Contents/Modules/ZIROZozeziz/tsi.db");
}

}  // namespace
