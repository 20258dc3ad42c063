// The phrase-template mode over the user's copy of the installed seed and over small files made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SqlFixture.h"
#include "chinese/PhraseMode.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"
#include "util/ScopedEnv.h"

namespace {

const char* const kUserTable = "CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER);";
const char* const kCommonTable =
    "CREATE TABLE CommonPhraseTable (uddkey TEXT, uddtext TEXT, categoryID INT, timestamp INTEGER);";

// Keeps the order and any duplicates, so the checks below cover both.
std::vector<std::string> texts(const std::vector<CandidateInfo>& candidates)
{
    std::vector<std::string> out;
    for (const CandidateInfo& c : candidates) out.push_back(c.value);
    return out;
}

// One lookup as the context runs it: preSearch, then the candidates of the keys.
std::vector<std::string> lookUp(PhraseMode& mode, const std::string& keys)
{
    return texts(mode.updateSpecialMode(keys));
}

class PhraseModeTest : public ::testing::Test {
protected:
    // Each test has a new home, so the user data folder has to be created again before a file can
    // be written into it.
    void SetUp() override { AVFolder::getInstance()->ensureUserDataFolderExist(); }
    std::string userFile() const { return AVFolder::getInstance()->userDataDir().addSubPath("phrase.db").toU8(); }

    // The variable is initialised from home.path(), so home must stay declared first. On
    // destruction HOME is restored before the folder object goes.
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable{"HOME", home.path()};
};

TEST_F(PhraseModeTest, TheInstalledSeedHoldsTwoEmptyTablesAndAUserCopyMadeFromItOffersWhatIsAdded)
{
    const std::string contents = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath());
    ASSERT_FALSE(contents.empty()) << "no installed bundle beside the test program";
    {
        // The block closes the seed before the mode is built, so the test holds no connection to
        // it while the user copy is made.
        TablesTest::SqlFile seed(contents + "/phrase.db");
        EXPECT_EQ(seed.value("SELECT sql FROM sqlite_master WHERE name = 'uddTable'"),
                  "CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER)");
        EXPECT_EQ(seed.value("SELECT count(*) FROM sqlite_master WHERE name = 'CommonPhraseTable'"), "1");
        // sqlite_master lists indexes, views and triggers as well as tables, so 2 means that the
        // seed holds nothing beside its two tables.
        EXPECT_EQ(seed.value("SELECT count(*) FROM sqlite_master"), "2");
        EXPECT_EQ(seed.value("SELECT count(*) FROM uddTable"), "0");
        EXPECT_EQ(seed.value("SELECT count(*) FROM CommonPhraseTable"), "0");
    }
    PhraseMode mode;
    EXPECT_EQ(mode.path(), userFile());
    EXPECT_TRUE(lookUp(mode, "addr").empty());
    // The temporary connection closes at the end of the statement. The same mode object then finds
    // the row, so a lookup reads the file as it is now and not as it was when the mode was built.
    TablesTest::SqlFile(userFile()).exec("INSERT INTO uddTable VALUES ('addr', '臺北市信義路五段7號', 1)");
    EXPECT_EQ(lookUp(mode, "addr"), std::vector<std::string>{"臺北市信義路五段7號"});
    // An emptied user copy is replaced by the seed again.
    ASSERT_TRUE(ZeltoTest::writeFile(userFile(), ""));
    // A second object is needed to start from the emptied file. The address added above is gone,
    // and both tables are back.
    PhraseMode again;
    EXPECT_TRUE(lookUp(again, "addr").empty());
    EXPECT_EQ(TablesTest::SqlFile(userFile()).value("SELECT count(*) FROM sqlite_master"), "2");
}

// One lookup: the rows to insert, the keys to look up and the texts expected in order. An empty
// offered list means that nothing may match.
struct LookupCase {
    const char* name;
    std::vector<std::string> rows;  ///< INSERT statements run on the fixture
    std::string keys;
    std::vector<std::string> offered;
};

// GoogleTest prints a parameter through this operator, so a failure shows the name of the case
// instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LookupCase& c) { return out << c.name; }

// The base fixture already derives from Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PhraseLookupTest : public PhraseModeTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(PhraseLookupTest, OffersTheTextsOfTheKey)
{
    const LookupCase& c = GetParam();
    {
        // Both tables are made first, so a case may insert into either. The connection closes with
        // the block, before the mode opens the file.
        TablesTest::SqlFile db(home.file("phrase.db"));
        db.exec(kUserTable);
        db.exec(kCommonTable);
        for (const std::string& row : c.rows) db.exec(row);
    }
    PhraseMode mode(home.file("phrase.db"));
    const std::vector<CandidateInfo> found = mode.updateSpecialMode(c.keys);
    EXPECT_EQ(texts(found), c.offered);
    for (const CandidateInfo& info : found) {
        EXPECT_EQ(info.displayText, info.value);
        // The candidate carries the keys as typed, including a quote, and not an escaped form.
        EXPECT_EQ(info.keystroke, c.keys);
        EXPECT_EQ(info.source, CandidateSourceSpecialMode);
    }
}

// In the case of 'hi', 早安 is in both tables: the user's row comes first and the common one is
// dropped, giving 早安 then 您好. For 'sig' the row with timestamp 9 was inserted first and is offered
// first, so the timestamp does not sort. The doubled quote in 'a''b' is SQL's way to write a'b,
// the key looked up. The key that looks like SQL would match the 'x' row if it were pasted into
// the statement. The last case skips a NULL text as well as the invalid bytes and still offers the
// row after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseLookupTest,
    ::testing::Values(
        LookupCase{"OnlyTheExactKey",
                   {"INSERT INTO uddTable VALUES ('ad', '地址', 1)", "INSERT INTO uddTable VALUES ('adr', '別的', 2)",
                    "INSERT INTO uddTable VALUES ('AD', '大寫', 3)"},
                   "ad",
                   {"地址"}},
        LookupCase{"UserTemplatesBeforeCommonOnesAndEachTextOnce",
                   {"INSERT INTO CommonPhraseTable VALUES ('hi', '您好', 1, 1)",
                    "INSERT INTO CommonPhraseTable VALUES ('hi', '早安', 1, 2)",
                    "INSERT INTO uddTable VALUES ('hi', '早安', 3)"},
                   "hi",
                   {"早安", "您好"}},
        LookupCase{"TwoTemplatesOfOneKeyInTheDatabaseOrder",
                   {"INSERT INTO uddTable VALUES ('sig', '第二', 9)", "INSERT INTO uddTable VALUES ('sig', '第一', 1)"},
                   "sig",
                   {"第二", "第一"}},
        LookupCase{"AKeyWithAQuoteMatchesLiterally",
                   {"INSERT INTO uddTable VALUES ('a''b', '單引號', 1)", "INSERT INTO uddTable VALUES ('x', '其他', 1)"},
                   "a'b",
                   {"單引號"}},
        LookupCase{"AKeyThatLooksLikeSqlMatchesNothing",
                   {"INSERT INTO uddTable VALUES ('x', '其他', 1)"},
                   "' OR '1'='1",
                   {}},
        LookupCase{"ATextThatIsNotUtf8IsSkipped",
                   {"INSERT INTO uddTable VALUES ('k', CAST(X'A4A4A4E5' AS TEXT), 1)",
                    "INSERT INTO uddTable VALUES ('k', NULL, 2)", "INSERT INTO uddTable VALUES ('k', '中文', 3)"},
                   "k",
                   {"中文"}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(PhraseModeTest, AFileWithoutTheUserTableOffersNothingAndGainsTheCommonTable)
{
    {
        TablesTest::SqlFile db(home.file("phrase.db"));
        // An unrelated table makes this a valid database that is not empty, so the mode opens it
        // as it is.
        db.exec("CREATE TABLE other (x TEXT)");
    }
    PhraseMode mode(home.file("phrase.db"));
    EXPECT_TRUE(lookUp(mode, "ab").empty());
    TablesTest::SqlFile db(home.file("phrase.db"));
    EXPECT_EQ(db.value("SELECT count(*) FROM sqlite_master WHERE name = 'CommonPhraseTable'"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM CommonPhraseTable"), "0");
    // Its rows are offered once the user's table exists.
    db.exec(kUserTable);
    // The insert works because the mode has made this table. The same object then offers the row,
    // so a missing user table at the first lookup does not switch it off for good.
    db.exec("INSERT INTO CommonPhraseTable VALUES ('ab', '共用', 1, 1)");
    EXPECT_EQ(lookUp(mode, "ab"), std::vector<std::string>{"共用"});
}

TEST_F(PhraseModeTest, AFileThatCannotBeReadGivesNoList)
{
    // The 4096 bytes lack the SQLite header, so the file cannot be read as a database. The later
    // comparison shows that it is neither repaired nor replaced, unlike an emptied user copy.
    ASSERT_TRUE(ZeltoTest::writeFile(home.file("damaged.db"), std::string(4096, 'x')));
    PhraseMode damaged(home.file("damaged.db"));
    EXPECT_TRUE(damaged.preSearch());
    EXPECT_TRUE(lookUp(damaged, "ab").empty());
    EXPECT_EQ(ZeltoTest::readFile(home.file("damaged.db")), std::string(4096, 'x'));

    // SQLite creates a missing file but not a missing folder, so this path cannot be opened. The
    // mode still reports itself ready, and the failure shows as an empty list.
    PhraseMode unreachable(home.file("no-folder/phrase.db"));
    EXPECT_TRUE(unreachable.preSearch());
    EXPECT_TRUE(lookUp(unreachable, "ab").empty());
    EXPECT_TRUE(unreachable.isReady());
}

TEST_F(PhraseModeTest, TheModeShowsItsNameAndTheKeysAsTypedAndLearnsNothing)
{
    {
        TablesTest::SqlFile db(home.file("phrase.db"));
        db.exec(kUserTable);
        db.exec("INSERT INTO uddTable VALUES ('ad', '地址', 1)");
    }
    PhraseMode mode(home.file("phrase.db"));
    EXPECT_TRUE(mode.isReady());
    // name() is in Big5 and has to be converted, while the display prefix on the next line is
    // already UTF-8.
    EXPECT_EQ(B5ToU8(mode.name()), "文字範本");
    EXPECT_EQ(mode.getModeDisplayPrefix(), "文字範本");
    // The second argument, the phonetic form of the keys, is ignored.
    EXPECT_EQ(mode.KeystrokesRepresentation("a'd", "ㄇ"), "a'd");
    EXPECT_TRUE(mode.commitBufferAfterSelectingCandidate());
    EXPECT_FALSE(mode.isAcronym());
    EXPECT_FALSE(mode.isSubSeq());
    EXPECT_EQ(mode.firstPageSize(), 0);
    // Selecting returns 0 and stores nothing: the query below joins all rows into one text, so a
    // learned row would appear beside the original one.
    EXPECT_EQ(mode.selectCandidate("地址", "ad"), 0);
    EXPECT_EQ(TablesTest::SqlFile(home.file("phrase.db")).value("SELECT group_concat(uddkey || uddtext) FROM uddTable"),
              "ad地址");
}

}  // namespace
