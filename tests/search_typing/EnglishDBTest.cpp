// English search-typing dictionaries: the builder, the reader with its result cache, and the set of them.
#include "search_typing/EnglishDB.h"
#include "search_typing/MultiEnglishSystemDB.h"

#include <gtest/gtest.h>

#include "SearchTypingFixture.h"
#include "support/TestSupport.h"

namespace {

using SearchTypingTest::runSQL;
using Index = std::map<std::string, std::pair<std::string, std::string>>;

// An empty keystroke falls back to the text itself, so just a word whose keys differ has to spell
// them out, as "Hawaii" does with "hawaii". The two zeros leave the dictionary and learned counts
// empty.
SubSeqCandidate word(const std::string& text, std::uint16_t freq, const std::string& keystroke = "") {
    SubSeqCandidate c(text, freq, 0, 0);
    c.keystroke = keystroke.empty() ? text : keystroke;
    return c;
}

// Counts line breaks rather than rows, so the blank line that closes an answer counts as well:
// "help\n\n" gives 2.
std::size_t lines(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class EnglishDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<SubSeqCandidate> words{word("hello", 90), word("help", 50), word("Hawaii", 70, "hawaii"),
                                           word("snake_case", 5), word("snakecase", 6)};
        // Each hx word's number is also its frequency, so falling order runs from hx59 down to
        // hx0. Sixty of them are ten more than the row limit tested below.
        for (int i = 0; i < 60; ++i) words.push_back(word("hx" + std::to_string(i), static_cast<std::uint16_t>(i)));
        ASSERT_TRUE(EnglishDB::createEnglishDB(path(), words, Index{{"hel", {"hello\nhelp", "hello\nhelp"}}}));
        ASSERT_EQ(db.openDB(path()), 0) << db.lastError();
        ASSERT_TRUE(db.isReady());
    }
    std::string path() const { return dir.file("DictEN.db"); }
    // Fresh streams on each call keep one answer from running into the next. The first of the pair
    // holds the words, the second their keystrokes.
    std::pair<std::string, std::string> find(const std::string& keys) {
        std::ostringstream words, keystrokes;
        db.getWordsKeystrokesFromEnglish(keys, words, keystrokes);
        return {words.str(), keystrokes.str()};
    }

    // Members are destroyed in reverse order, so db goes before the directory that holds its file.
    ZeltoTest::TempDir dir;
    EnglishDB db;
};

TEST_F(EnglishDBTest, TheBuilderWritesWhatTheReaderReads) {
    EXPECT_EQ(db.getFreqByWord("hello"), 90);
    EXPECT_EQ(db.getFreqByWord("absent"), 0);
    EXPECT_TRUE(db.isWordExist("Hawaii"));
    EXPECT_FALSE(db.isWordExist("hawaii"));
    std::ostringstream words, keystrokes;
    db.getWordsKeystrokesFromEnglishIndex("hel", words, keystrokes);
    // The same streams are passed again. A key without an index entry adds nothing, not even a
    // line break, so both streams still hold just the two lines for "hel".
    db.getWordsKeystrokesFromEnglishIndex("zzz", words, keystrokes);
    EXPECT_EQ(words.str(), "hello\nhelp\n");
    EXPECT_EQ(keystrokes.str(), "hello\nhelp\n");
}

TEST_F(EnglishDBTest, KeysMatchInOrderFromTheFirstByFallingFrequency) {
    // h, w and i occur in that order in "hawaii", with other letters between them. The first line
    // break ends the row and the second closes the answer, so a search without a match still gives
    // "\n".
    EXPECT_EQ(find("hwi").first, "Hawaii\n\n");
    EXPECT_EQ(find("hwi").second, "hawaii\n\n");
    EXPECT_EQ(find("hlp").first, "help\n\n");
    EXPECT_EQ(find("elp").first, "\n") << "the first key starts the keystroke";
    const std::string two = find("hx").first;
    EXPECT_EQ(lines(two), 51u) << "two keys read at most 50 rows, then the closing line break";
    EXPECT_EQ(two.substr(0, 5), "hx59\n");
    // Five words end in 5 after another digit or none, and ten run from hx50 to hx59, which makes
    // 15 rows plus the closing line.
    EXPECT_EQ(lines(find("hx5").first), 16u) << "hx5, hx15 ... hx45, hx50 ... hx59 and the closing line break";
    EXPECT_EQ(find("e_c").first, "\n");
    // In an SQL LIKE pattern a bare _ stands for any one character and would let "snakecase" in as
    // well. The typed _ has to be taken literally, and so does the % in the next check.
    EXPECT_EQ(find("s_c").first, "snake_case\n\n") << "a typed _ matches only _";
    EXPECT_EQ(find("s%").first, "\n");
}

TEST_F(EnglishDBTest, TheSameKeysAreAnsweredFromTheCache) {
    // This first search puts "hello" into the result cache under the keys "hlo", before the table
    // gains a second match.
    EXPECT_EQ(find("hlo").first, "hello\n\n");
    ASSERT_TRUE(runSQL(path(), "INSERT INTO EnglishDict (Word, Keystroke, Freq) VALUES ('halo', 'halo', 99);"));
    // An installed dictionary is read as a file that never changes: the changed one is opened again.
    db.closeDB();
    // Without an argument the last path is opened again. The cached answers outlive the closing
    // and reopening, which the next check relies on.
    ASSERT_EQ(db.openDB(), 0) << db.lastError();
    EXPECT_EQ(find("hlo").first, "hello\n\n") << "no new query";
    EXPECT_EQ(find("hl").first.substr(0, 5), "halo\n") << "other keys see the new row";
    // "hlo" and "hl" are held already, so twelve more distinct keys make fourteen. The checks
    // after the loop need a capacity below that: the cache must be full and "hlo", the oldest
    // entry, pushed out.
    for (int i = 0; i < 12; ++i) {
        find("h" + std::to_string(i));
        EXPECT_LE(db.cachedResults(), static_cast<std::size_t>(EnglishDB::kPoolCapacity));
    }
    EXPECT_EQ(db.cachedResults(), static_cast<std::size_t>(EnglishDB::kPoolCapacity));
    EXPECT_EQ(find("hlo").first, "halo\nhello\n\n") << "evicted, so asked again";
}

TEST_F(EnglishDBTest, AClosedDictionaryAddsNothing) {
    db.closeDB();
    // A closed dictionary gives a truly empty string, while an open one without a match gives
    // "\n". These keys were not searched before in this test, so no cached answer can step in.
    EXPECT_EQ(find("hlo").first, "");
    std::ostringstream words, keystrokes;
    db.getWordsKeystrokesFromEnglishIndex("hel", words, keystrokes);
    EXPECT_EQ(words.str(), "");
    EXPECT_FALSE(db.isWordExist("hello"));
}

TEST(EnglishDictBuilder, FailuresAnswerFalse) {
    ZeltoTest::TempDir dir;
    EXPECT_FALSE(EnglishDB::createEnglishDB(dir.file("missing/folder/DictEN.db"), {}, {}));
    const std::string path = dir.file("twice.db");
    // The second "a" fails after the first was accepted. The same path is then built again and
    // must give frequency 1, so the failed attempt may not leave a table or row in the way.
    EXPECT_FALSE(EnglishDB::createEnglishDB(path, {word("a", 1), word("a", 2)}, {})) << "a word is unique";
    EXPECT_TRUE(EnglishDB::createEnglishDB(path, {word("a", 1)}, {}));
    EnglishDB db;
    ASSERT_EQ(db.openDB(path), 0);
    EXPECT_EQ(db.getFreqByWord("a"), 1) << "the failed build left nothing behind";
}

TEST(MultiEnglishSystemDB, DictionariesAnswerTogetherInPathOrder) {
    ZeltoTest::TempDir dir;
    const std::string a = dir.file("a.db"), b = dir.file("b.db");
    ASSERT_TRUE(EnglishDB::createEnglishDB(a, {word("hello", 3), word("apple", 1)}, Index{{"hel", {"hello", "hello"}}}));
    ASSERT_TRUE(EnglishDB::createEnglishDB(b, {word("hello", 4), word("help", 2)}, Index{{"hel", {"help", "help"}}}));
    MultiEnglishSystemDB set;
    // b is added before a on purpose: the answers below still begin with a's words, so the order
    // comes from the paths and not from the adding.
    EXPECT_TRUE(set.addDatabase(b));
    EXPECT_TRUE(set.addDatabase(a));
    EXPECT_FALSE(set.addDatabase(a)) << "held already";
    EXPECT_FALSE(set.addDatabase(dir.file("none.db")));
    EXPECT_EQ(set.size(), 2u);
    // Frequencies are summed over the dictionaries, 3 from a and 4 from b. Once a is unloaded
    // further down, 4 remains.
    EXPECT_EQ(set.getFreqByWord("hello"), 7);
    EXPECT_TRUE(set.isWordExists("help"));
    EXPECT_FALSE(set.isWordExists("nothing"));
    std::ostringstream words, keystrokes;
    set.getWordsKeystrokesFromEnglishIndex("hel", words, keystrokes);
    EXPECT_EQ(words.str(), "hello\nhelp\n");
    std::ostringstream found, foundKeys;
    set.getWordsKeystrokesFromEnglish("hl", found, foundKeys);
    // Each dictionary writes its own rows and its own closing line break, and a word held by both
    // is not merged: a gives "hello\n\n", b gives "hello\nhelp\n\n".
    EXPECT_EQ(found.str(), "hello\n\nhello\nhelp\n\n");
    EXPECT_TRUE(set.unloadDatabase(a));
    EXPECT_FALSE(set.unloadDatabase(a));
    EXPECT_EQ(set.getFreqByWord("hello"), 4);
    set.clearDatabases();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.isWordExists("hello"));
}

TEST(MultiEnglishSystemDB, ADictionaryOfAnotherVersionIsRefused) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("v3.db");
    ASSERT_TRUE(EnglishDB::createEnglishDB(path, {word("a", 1)}, {}));
    // The builder writes no DbInfo table, or this CREATE would fail. A dictionary without one is
    // accepted in the tests above; it is the foreign version value that gets this one refused.
    ASSERT_TRUE(runSQL(path, "CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                             "INSERT INTO DbInfo VALUES ('kernelversion', '3.0');"));
    MultiEnglishSystemDB set;
    EXPECT_FALSE(set.addDatabase(path));
    EXPECT_FALSE(set.lastError().empty());
}

}  // namespace
