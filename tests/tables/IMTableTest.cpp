// Tests of the keystroke table over a fixture table database and phrase database.
#include "tables/IMTable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/DAOFactory.h"
#include "tables/IMTableSchema.h"

namespace {

using TablesTest::CodeRow;
using TablesTest::TableDbFixture;
using TablesTest::key;
using TablesTest::words;

using Words = std::vector<std::string>;

// A generic shape table "shapes" with a few keys, codes, a punctuation key and its own phrases.
class IMTableTest : public ::testing::Test {
protected:
    // All rows are written before the factory is made, and the factory before the table, since the
    // table is built from the connections the factory hands out.
    void SetUp() override
    {
        db.addCodeTable("shapes");
        db.listTable("shapes", "形", "Shapes", "", 100);
        // '?' gets no row here while '*' does, which is why "a?o" later converts to 日人 but "a*" to
        // 日＊.
        db.addKeyRows("shapes", {{'a', "日"}, {'b', "月"}, {'o', "人"}, {'*', "＊"}});
        db.addRow("shapes", "_punctuation_,", "，");
        db.addRow("shapes", "_property_ename", "shapes");
        db.setEndKeys("shapes", " ");
        // Each row is code, word, ord. The order is deliberately uneven: 甲 (5) stands before 戊
        // (3), 乙 appears twice under one code, and two codes contain the LIKE wildcards % and _.
        db.addCodeRows("shapes", {
                                     {"a", "日", 0},
                                     {"ab", "明", 1},
                                     {"ab", "朋", 2},
                                     {"ab", "盟", 3},
                                     {"ab", "萌", 4},
                                     {",", "，", 0},
                                     {"aab", "甲", 5},
                                     {"aab", "戊", 3},
                                     {"abb", "乙", 1},
                                     {"abb", "乙", 2},
                                     {"acb", "丙", 0},
                                     {"adb", "丁", 0},
                                     {"a%b", "奇", 0},
                                     {"a_b", "怪", 0},
                                     {"axb", "常", 0},
                                 });
        db.addPhraseTable("shapes");
        // Both phrases have the code 日-月 but sit in different phrase tables, so the word that
        // comes back shows which table was read.
        db.addPhrase("shapes", "日-月", "日月", -1.0);
        db.addPhrase("BoPoMoFo", "日-月", "音月", -1.0);
        factory = db.factory();
        table = factory->createIMTable("shapes");
        ASSERT_TRUE(table);
    }

    // The cast is unchecked: it holds only as long as createIMTable("shapes") builds an IMTable or
    // a class derived from it.
    IMTable& t() { return static_cast<IMTable&>(*table); }

    // Members are destroyed in reverse order: the table goes first, then the factory that owns its
    // connections, then the fixture with the files. Keep this order when adding members.
    TableDbFixture db;
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<DAOIMTable> table;
};

TEST_F(IMTableTest, RowLookUps)
{
    // Four words share "ab", with ords 1 to 4; the single answer is the one with ord 1.
    EXPECT_EQ(t().getOneValueByKey("ab"), "明");
    EXPECT_EQ(t().getOneValueByKey("zz"), "");
    EXPECT_TRUE(t().isVocabulary("acb"));
    EXPECT_FALSE(t().isVocabulary("zz"));
    // 日 is stored twice, as the symbol of key a and as the word of code "a", and this look-up
    // reports both rows.
    EXPECT_EQ(t().getKeysByValue("日"), (Words{"_key_a", "a"}));
    EXPECT_TRUE(t().getKeysByValue("").empty());
    // Key and punctuation rows are not ways of typing a word.
    EXPECT_EQ(t().getKeystrokesOfTheWord("日"), (Words{"a"}));
    // The same mark is also stored under "_punctuation_,", but only the plain code "," counts as a
    // way to type it.
    EXPECT_EQ(t().getKeystrokesOfTheWord("，"), (Words{","}));
    EXPECT_TRUE(t().isPunctuation(','));
    EXPECT_FALSE(t().isPunctuation('a'));
}

TEST_F(IMTableTest, SymbolsToKeys)
{
    EXPECT_EQ(t().getOneKeystrokeByBpmf("人"), "o");
    EXPECT_EQ(t().getOneKeystrokeByBpmf("水"), "");
    const struct {
        const char* symbols;
        const char* keys;
    } cases[] = {
        {"日月人", "abo"},
        {"", ""},
        {"日水", ""},  // the second symbol has no key: nothing, not "a"
        {"水日", ""},
        {"\xff\xfe", ""},  // not UTF-8
    };
    // Conversion is all or nothing: one symbol without a key empties the whole answer, wherever it
    // stands, so a caller never receives keys for only part of a syllable.
    for (const auto& c : cases) EXPECT_EQ(t().bpmfs2Keystrokes(c.symbols), c.keys) << c.symbols;
}

TEST_F(IMTableTest, OneToOneConversionAndPackages)
{
    const struct {
        const char* keys;
        const char* code;
    } cases[] = {
        {"ab", "日月"}, {"AB", "日月"}, {"a?o", "日人"}, {"", ""}, {"a*", "日＊"},
    };
    // Capitals find the lower-case rows, so "AB" gives 日月, and '?' has no row and simply drops out
    // of the code.
    for (const auto& c : cases) {
        EXPECT_EQ(t().convertKeystrokesToCode(c.keys), c.code) << c.keys;
        EXPECT_EQ(t().getSpecialModeRepresentation(c.keys), c.code) << c.keys;
        const std::vector<SequencePackage> packages = t().getSequencePackages(c.keys);
        ASSERT_EQ(packages.size(), 1u);
        // The first three fields describe what was typed and the last three its legal form. A
        // generic table does not re-order, so the halves are equal, and the keys stay as typed:
        // "AB" is not lowered in the package.
        EXPECT_EQ(packages[0], (SequencePackage{c.keys, c.code, c.code, c.keys, c.code, c.code})) << c.keys;
    }
}

// What typing asks at every key (a key's symbol, a symbol's key, the first characters of a code,
// whether a code is typed) is read from the table once: asked again, the same answers come with no
// statement run.
TEST_F(IMTableTest, LookUpsAskedAgainComeFromMemory)
{
    // Attached before the first round, so that the statements of that round are counted too.
    TablesTest::StatementCounter statements(factory->getIMTableDbConnection()->handle);
    // The misses ("zz") are asked along with the hits, because an answer of "nothing there" must
    // also be remembered; otherwise each unknown code would run a statement again.
    auto ask = [this] {
        std::vector<std::string> answers = {t().convertKeystrokesToCode("abo"), t().bpmfs2Keystrokes("日月人"),
                                            t().getOneValueByKey("zz"), t().isVocabulary("acb") ? "yes" : "no",
                                            t().isVocabulary("zz") ? "yes" : "no"};
        for (const char* keys : {"ab", "aab", "zz"}) {
            std::string line;
            for (const Vocabulary& v : t().getVocablesByKeystrokes(keys, true)) line += v.word + v.code + " ";
            answers.push_back(line);
        }
        return answers;
    };
    const std::vector<std::string> first = ask();
    // Each word is followed by the converted code of its keys. "ab" shows three of its four words
    // because the second argument is true, and "aab" gives 戊 (ord 3) before 甲 (ord 5).
    EXPECT_EQ(first, (std::vector<std::string>{"日月人", "abo", "", "yes", "no", "明日月 朋日月 盟日月 ",
                                               "戊日日月 甲日日月 ", ""}));
    const int read = statements.count();
    // Guards the last check: a counter that saw no statements at all would make the two counts
    // equal without proving anything.
    EXPECT_GT(read, 0);
    EXPECT_EQ(ask(), first);
    EXPECT_EQ(statements.count(), read);
}

TEST_F(IMTableTest, PartialMatchingNeedsAWildcardAndSomethingElse)
{
    const struct {
        const char* keys;
        bool partial;
    } cases[] = {
        {"", false}, {"*", false}, {"?", false}, {"?*", false}, {"**", false}, {"ab", false},
        {"a*", true}, {"?a", true}, {"a?b", true}, {"**a", true},
    };
    // Both conditions must hold, in any position: "**a" has a letter and is a pattern, while "?*"
    // has only wildcards and would match far too much.
    for (const auto& c : cases) EXPECT_EQ(IMTable::isPartialMatching(c.keys), c.partial) << c.keys;
}

TEST_F(IMTableTest, VocabularyOfExactKeysComesByOrd)
{
    const std::vector<Vocabulary> all = t().getVocablesByKeystrokes("ab", false);
    EXPECT_EQ(words(all), (Words{"明", "朋", "盟", "萌"}));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].keystrokes, "ab");
    EXPECT_EQ(all[1].code, "日月");
    // The ord column is handed on as the probability: 朋 has ord 2, hence 2.0. For these rows a
    // smaller value therefore means an earlier candidate.
    EXPECT_DOUBLE_EQ(all[1].probability, 2.0);
    EXPECT_EQ(all[1].sourceKind, Vocabulary::DefaultSourceKind);
    // With true only the first three words come back, so 萌 (ord 4) is left out.
    EXPECT_EQ(words(t().getVocablesByKeystrokes("ab", true)), (Words{"明", "朋", "盟"}));
    EXPECT_TRUE(t().getVocablesByKeystrokes("zz", false).empty());
}

TEST_F(IMTableTest, VocabularyOfAPatternComesByKeyThenOrd)
{
    // Codes sort by their bytes: "a%b" < "a_b" < "aab" < ... < "axb"; 乙, twice under "abb", comes once.
    EXPECT_EQ(words(t().getVocablesByKeystrokes("a?b", false)), (Words{"奇", "怪", "戊", "甲", "乙", "丙", "丁", "常"}));
    // The limit applies to the sorted list as a whole, not to each code: "a%b" and "a_b" give one
    // word each, and "aab" fills the third place with 戊, its lowest ord.
    EXPECT_EQ(words(t().getVocablesByKeystrokes("a?b", true)), (Words{"奇", "怪", "戊"}));
    const std::vector<Vocabulary> prefixed = t().getVocablesByKeystrokes("aa*", false);
    ASSERT_EQ(prefixed.size(), 2u);
    // A match reports the full code it was found under, not the pattern "aa*", and its symbols are
    // converted from that code.
    EXPECT_EQ(prefixed[0].keystrokes, "aab");
    EXPECT_EQ(prefixed[0].code, "日日月");
}

TEST_F(IMTableTest, TypedPercentAndUnderscoreAreNotWildcards)
{
    // Without escaping, "a%*" would be "a%%" and match every code beginning with a.
    EXPECT_EQ(words(t().getVocablesByKeystrokes("a%*", false)), (Words{"奇"}));
    // The underscore is literal and '?' stands for one character, so only "a_b" fits. Unescaped,
    // the pattern would be "a__" and match every three-character code starting with a.
    EXPECT_EQ(words(t().getVocablesByKeystrokes("a_?", false)), (Words{"怪"}));
    EXPECT_EQ(words(t().getVocablesByKeystrokes("?%b", false)), (Words{"奇"}));
    // Prefix look-ups need the same escaping: as a wildcard, "a_" would also match "aab", "abb"
    // and the rest.
    EXPECT_EQ(t().getOneValueByKeyPrefix("a_"), "怪");
    EXPECT_EQ(t().getOneValueByKeyPrefix("a%"), "奇");
}

TEST_F(IMTableTest, ValueByPrefix)
{
    // An empty prefix would match every row, so it is answered with nothing instead of some
    // arbitrary word.
    EXPECT_EQ(t().getOneValueByKeyPrefix(""), "");
    EXPECT_EQ(t().getOneValueByKeyPrefix("ac"), "丙");
    // A complete code counts as a prefix of itself.
    EXPECT_EQ(t().getOneValueByKeyPrefix("adb"), "丁");
    EXPECT_EQ(t().getOneValueByKeyPrefix("q"), "");
}

TEST_F(IMTableTest, EndKeysAndKeyAnswers)
{
    EXPECT_TRUE(t().isEndKey(' '));
    EXPECT_FALSE(t().isEndKey('a'));
    // A fresh package has no legal keys, and the check must cope with that empty string. After
    // that, "ab " triggers through its trailing space, the only end key set for this table, and
    // "ab" does not.
    SequencePackage p;
    EXPECT_FALSE(t().isEndKeyTriggered(p));
    p.legalKeystrokes = "ab ";
    EXPECT_TRUE(t().isEndKeyTriggered(p));
    p.legalKeystrokes = "ab";
    EXPECT_FALSE(t().isEndKeyTriggered(p));

    EXPECT_EQ(t().selectionKeySets(), (Words{"123456789", "asdfzxcv", "asdfghjkl"}));
    // Code 17 rotates only together with the Ctrl flag, and the space (32) only when the second
    // argument is true; that argument does not turn other keys such as q into rotating keys.
    EXPECT_TRUE(t().isKeyForRotatingTopCandidates(key(17, AVKeyModifierCtrl), false));
    EXPECT_FALSE(t().isKeyForRotatingTopCandidates(key(17), false));
    EXPECT_TRUE(t().isKeyForRotatingTopCandidates(key(32), true));
    EXPECT_FALSE(t().isKeyForRotatingTopCandidates(key(32), false));
    EXPECT_FALSE(t().isKeyForRotatingTopCandidates(key('q'), true));
    EXPECT_TRUE(t().getNearFullCodes({"日月"}).empty());
    EXPECT_TRUE(t().createToken());
}

TEST_F(IMTableTest, ConstructionValuesAreKept)
{
    EXPECT_EQ(t().tableName(), "shapes");
    EXPECT_EQ(t().getKeyboardLayout(), KeyboardLayout::Generic);
    EXPECT_FALSE(t().isPhoneticBased());
    EXPECT_FALSE(t().bypassingDigits());
    EXPECT_EQ(t().getMaxKeySequenceLength(), 7);

    // The direct table takes values that all differ from those the factory chose for "shapes", so
    // an accessor that returned a fixed value would fail one of the two groups of checks.
    IMTable direct("shapes", factory->getIMTableDbConnection(), factory->getTsiDbConnection(), true,
                   KeyboardLayout::Hsu, true, 3);
    EXPECT_EQ(direct.getKeyboardLayout(), KeyboardLayout::Hsu);
    EXPECT_TRUE(direct.isPhoneticBased());
    EXPECT_TRUE(direct.bypassingDigits());
    EXPECT_EQ(direct.getMaxKeySequenceLength(), 3);
}

TEST_F(IMTableTest, PhrasesComeFromTheEnglishNameOrBoPoMoFo)
{
    // A table that is not phonetic reads the phrase table named by its "_property_ename" row.
    // Below, the same code table built as phonetic ignores that name and reads BoPoMoFo.
    EXPECT_EQ(words(t().getWordsByFullCodeset("日-月", nullptr, false, 0)), (Words{"日月"}));
    IMTable phonetic("shapes", factory->getIMTableDbConnection(), factory->getTsiDbConnection(), true,
                     KeyboardLayout::Standard, false, 4);
    EXPECT_EQ(words(phonetic.getWordsByFullCodeset("日-月", nullptr, false, 0)), (Words{"音月"}));
}

TEST_F(IMTableTest, RadicalsAndStrokes)
{
    // The numbered parameters are reused, giving five rows: 木 with 4 strokes for 枝 and for 林, 木
    // with 8 for 森, 日 with 4 for 明, and 林 with 8 for 森.
    TableDbFixture::run(db.imtables(),
                        "INSERT INTO radical VALUES (?1, ?2, ?3), (?1, ?2, ?4), (?1, 8, ?5), (?6, 4, ?7), (?4, 8, ?5)",
                        {"木", "4", "枝", "林", "森", "日", "明"}, 0);
    std::vector<Vocabulary> out{Vocabulary("先")};
    EXPECT_TRUE(t().getRadStrokeByComposedString("木", out, "4"));
    // Results are appended, so 先 stays in front. 枝 was inserted before 林 but comes after it, so
    // the order is not that of insertion.
    EXPECT_EQ(words(out), (Words{"先", "林", "枝"}));
    EXPECT_DOUBLE_EQ(out[1].probability, -5.515996932983398);
    EXPECT_EQ(out[1].sourceKind, Vocabulary::DefaultSourceKind);
    // No match returns false and leaves the list as it was, still three entries long.
    EXPECT_FALSE(t().getRadStrokeByComposedString("木", out, "5"));
    EXPECT_EQ(out.size(), 3u);

    std::string radical = "?";
    EXPECT_TRUE(t().getRadicalString("森", radical, false));
    EXPECT_EQ(radical, "林");  // a character listed under two radicals takes the last
    EXPECT_TRUE(t().getRadicalString("枝", radical, false));
    EXPECT_EQ(radical, "木");
    // Reset to a marker to show that a failed look-up does not touch the caller's string.
    radical = "?";
    EXPECT_FALSE(t().getRadicalString("水", radical, false));
    EXPECT_EQ(radical, "?");

    int count = -1;
    EXPECT_TRUE(t().getRadStrokeCountByComposedString("木", count, false));
    // Counts distinct stroke values, not rows: 木 has three rows but only the values 4 and 8.
    EXPECT_EQ(count, 2);
    // An unknown radical is not a failure here, unlike in getRadicalString: the call returns true
    // and sets the count to 0, overwriting the old 2.
    EXPECT_TRUE(t().getRadStrokeCountByComposedString("水", count, false));
    EXPECT_EQ(count, 0);
    // The stroke values themselves, ascending: 8 lies beyond the count of values.
    EXPECT_EQ(t().getRadStrokeValuesByComposedString("木"), (std::vector<int>{4, 8}));
    EXPECT_TRUE(t().getRadStrokeValuesByComposedString("水").empty());
}

TEST_F(IMTableTest, ExtraPhraseDatabases)
{
    {
        // The inner block ends both SqlFile objects before the table opens the same files.
        TablesTest::SqlFile extra(db.file("extra.db"));
        extra.exec(IMTableSchema::WordTableSQL);
        for (const std::string& sql : IMTableSchema::phraseTableSQL("shapes")) extra.exec(sql);
        TableDbFixture::addPhraseTo(extra, "shapes", "日-月", "明月", -2.0);
        TablesTest::SqlFile other(db.file("other.db"));
        // This one gets the word table but no phrase table, so it is a valid database that still
        // cannot serve as a source.
        other.exec(IMTableSchema::WordTableSQL);
    }
    // SQLite opens a file lazily, so a page of plain text is typically noticed only when the first
    // statement reads it; the skip must cover that moment too.
    ZeltoTest::writeFile(db.file("broken.db"), std::string(4096, 'x'));

    t().setTsiDBs({"missing.db"});
    EXPECT_EQ(t().extraPhraseDbCount(), 0u);
    t().setTsiDBs({"extra.db"});
    EXPECT_EQ(t().extraPhraseDbCount(), 1u);
    // The table's own phrase (-1.0) comes before the one from the extra database (-2.0).
    EXPECT_EQ(words(t().getWordsByFullCodeset("日-月", nullptr, false, 0)), (Words{"日月", "明月"}));

    // The setting is applied at every activation: the same database stays one source.
    for (int i = 0; i < 3; ++i) t().setTsiDBs({"extra.db"});
    EXPECT_EQ(t().extraPhraseDbCount(), 1u);
    // An empty list keeps what is there; a damaged file or one without the phrase table is skipped.
    t().setTsiDBs({});
    t().setTsiDBs({"broken.db", "other.db"});
    // Skipped files neither add a source nor remove the one already attached.
    EXPECT_EQ(t().extraPhraseDbCount(), 1u);
    EXPECT_EQ(words(t().getWordsByFullCodeset("日-月", nullptr, false, 0)), (Words{"日月", "明月"}));

    // A second table over the same factory shares the open connection.
    std::unique_ptr<DAOIMTable> second = factory->createIMTable("shapes");
    ASSERT_TRUE(second);
    // The name is given twice in one list and still counts as one source.
    second->setTsiDBs({"extra.db", "extra.db"});
    EXPECT_EQ(static_cast<IMTable&>(*second).extraPhraseDbCount(), 1u);
}

TEST(IMTableConstruction, RefusesMissingTablesAndUnusableNames)
{
    TableDbFixture db;
    db.addCodeTable("shape");  // no "_property_ename": its phrase table "_char2word_table" is missing
    std::unique_ptr<DAOFactory> factory = db.factory();
    // Plain pointers into the factory, which must outlive every table built on them below.
    SQLite3* tables = factory->getIMTableDbConnection();
    SQLite3* phrases = factory->getTsiDbConnection();

    try {
        IMTable t("ghost", tables, phrases, false, KeyboardLayout::Generic, false, 7);
        ADD_FAILURE() << "a table without its code table was built";
    } catch (const std::runtime_error& e) {
        // The full text is compared, which pins down the first statement that construction
        // prepares. Changing that SQL, or preparing another statement before it, changes this
        // message.
        EXPECT_STREQ(e.what(),
                     "illegal SQL statement[SELECT key FROM \"ghost\" WHERE value=?1 AND key > '_key_' and key <= "
                     "'_key_~';]?");
    }
    // This line and the next differ only in the phonetic flag: without it the missing phrase table
    // is needed and construction throws; with it BoPoMoFo is used and succeeds.
    EXPECT_THROW(IMTable("shape", tables, phrases, false, KeyboardLayout::Generic, false, 7), std::runtime_error);
    EXPECT_NO_THROW(IMTable("shape", tables, phrases, true, KeyboardLayout::Generic, false, 7));
    // A null table connection must end in the same exception type, not in a crash.
    EXPECT_THROW(IMTable("shape", nullptr, phrases, true, KeyboardLayout::Generic, false, 7), std::runtime_error);
    // A NUL would make SQLite read the table "shape".
    EXPECT_THROW(IMTable(std::string("shape\0x", 7), tables, phrases, true, KeyboardLayout::Generic, false, 7),
                 std::runtime_error);
    EXPECT_THROW(IMTable("", tables, phrases, true, KeyboardLayout::Generic, false, 7), std::runtime_error);
}

TEST(IMTableConstruction, NamesWithQuotesAndPercentSignsAreIdentifiers)
{
    TableDbFixture db;
    // Holds printf conversions and a double quote: it would be garbled if it ever passed through a
    // format string, and would end the SQL identifier early if the quote were not doubled.
    const std::string name = "my%s\"t%n%%";
    const std::string ename = "e%d\"x";
    db.addCodeTable(name);
    db.addRow(name, "_property_ename", ename);
    db.addRow(name, "ab", "值");
    db.addPhraseTable(ename);
    db.addPhrase(ename, "a-b", "詞語", -1.0);
    std::unique_ptr<DAOFactory> factory = db.factory();
    std::unique_ptr<DAOIMTable> t = factory->createIMTable(name);
    ASSERT_TRUE(t);
    // The three look-ups send the names through different statements: an exact key and a pattern
    // on the code table, then the phrase table named by ename.
    EXPECT_EQ(t->getOneValueByKey("ab"), "值");
    EXPECT_EQ(words(t->getVocablesByKeystrokes("a*", false)), (Words{"值"}));
    EXPECT_EQ(words(t->getWordsByFullCodeset("a-b", nullptr, false, 0)), (Words{"詞語"}));
}

TEST(IMTableSchemaNames, QuotingEscapingAndChecks)
{
    EXPECT_EQ(IMTableSchema::quotedIdentifier("a\"b"), "\"a\"\"b\"");
    // The backslash is the escape character itself, so it must be doubled as well; left alone,
    // "\d" would be read as an escaped d.
    EXPECT_EQ(IMTableSchema::escapeLike("a%b_c\\d"), "a\\%b\\_c\\\\d");
    EXPECT_TRUE(IMTableSchema::isUsableTableName("注音"));
    EXPECT_FALSE(IMTableSchema::isUsableTableName(""));
    // The explicit length 3 keeps the NUL inside the string. Built from the bare literal, the name
    // would stop at "a" and be usable.
    EXPECT_FALSE(IMTableSchema::isUsableTableName(std::string("a\0b", 3)));
    // These are the first two of the three UTF-8 bytes of 注, a character cut short, so the name is
    // not valid UTF-8.
    EXPECT_FALSE(IMTableSchema::isUsableTableName("\xe6\xb3"));
    // An unusable name yields no statements at all rather than SQL with an empty identifier.
    EXPECT_TRUE(IMTableSchema::codeTableSQL("").empty());
}

}  // namespace
