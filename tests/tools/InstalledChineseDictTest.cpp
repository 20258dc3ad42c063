// Checks of the installed "DictZH.db": its rows cover every input table, its keys type back through the
// tables, its index answers the sub-sequence query, and the engine finds and learns its texts.
#include "common/InstalledFiles.h"

#include "platform/Bundle.h"
#include "search_typing/ChineseDB.h"
#include "search_typing/FindSequence.h"
#include "search_typing/QueryAlgorithm.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "model/SpecialMode.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utf8.h>

#include <filesystem>
#include <map>
#include <set>
#include <unordered_set>

using namespace DataBuild;

namespace {

std::string contentsFolder() { return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()); }

// Read-only queries on the installed file, independent of the reader under test.
class RawDict {
public:
    // Opening read-only also means that a missing file is not created by the check itself.
    explicit RawDict(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawDict() { sqlite3_close_v2(m_db); }
    // Hands the rows to the callback one by one, as strings. An ASSERT leaves only the function it
    // stands in: after a failed prepare the caller runs on with its starting values, and one
    // inside a callback ends that row but not the loop.
    template <typename Row>
    void each(const char* sql, Row row) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> columns;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite gives a null pointer for an SQL NULL, which becomes an empty string here.
                // The text is copied because the pointer is valid only until the next step.
                const unsigned char* t = sqlite3_column_text(st, i);
                columns.push_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            row(columns);
        }
        sqlite3_finalize(st);
    }

private:
    sqlite3* m_db = nullptr;
};

// Splits by code point, not by byte, so that the result can be matched one to one with the key
// groups. utf8::next throws on text that is not UTF-8.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (auto it = text.begin(); it != text.end();) {
        auto start = it;
        utf8::next(it, text.end());
        out.emplace_back(start, it);
    }
    return out;
}

// Splits at single spaces and keeps empty groups: "a  b" gives "a", "", "b", and an empty string
// gives one empty group. A stray space therefore shows up as a count that differs from the number
// of characters.
std::vector<std::string> groups(const std::string& keystroke) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= keystroke.size()) {
        const std::size_t end = keystroke.find(' ', start);
        out.push_back(keystroke.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

class InstalledChineseDictTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = contentsFolder();
        s_dict = s_folder + "/" + InstalledFiles::TableFolder + "/" + InstalledFiles::ChineseDictionary;
    }
    // Builds a new factory for each test, with its profile database in the test's own temporary
    // folder. The tables are stored under the prefixed name because the ime column of the
    // dictionary holds that form, and the tests look rows up by it.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(s_dict)) << "no " << s_dict << "; build the target zelto-data";
        factory.reset(new DAOFactory(AVPath(s_folder + "/" + InstalledFiles::TableFolder), AVPath(dir.file("profile.db"))));
        for (const ZTInputMethodInfo& info : factory->inputMethodTableNames()) {
            std::unique_ptr<DAOIMTable> table = factory->createIMTable(info.tableName);
            ASSERT_NE(table, nullptr) << info.tableName;
            tables["ZIROZozeziz-" + info.tableName] = std::move(table);
        }
        ASSERT_FALSE(tables.empty());
    }
    // Releases the tables before the factory that made them, and both before the temporary folder
    // with the profile database goes out of scope.
    void TearDown() override {
        tables.clear();
        factory.reset();
    }

    static std::string s_folder, s_dict;
    ZeltoTest::TempDir dir;
    std::unique_ptr<DAOFactory> factory;
    std::map<std::string, std::unique_ptr<DAOIMTable>> tables;
};
std::string InstalledChineseDictTest::s_folder, InstalledChineseDictTest::s_dict;

TEST_F(InstalledChineseDictTest, EveryTableCoversNearlyEveryText) {
    RawDict raw(s_dict);
    long long texts = 0;
    raw.each("SELECT count(DISTINCT text) FROM ChineseDict;", [&](const auto& c) { texts = std::stoll(c[0]); });
    ASSERT_GT(texts, 10000);
    std::map<std::string, long long> rows;
    raw.each("SELECT ime, count(*) FROM ChineseDict GROUP BY ime;", [&](const auto& c) { rows[c[0]] = std::stoll(c[1]); });
    // Multiplying both sides avoids a rounded division: for 20,000 texts a table needs at least
    // 19,000 rows. Indexing adds a zero count for a table without rows, so the equal sizes checked
    // next mean that the dictionary has no ime beyond the tables.
    for (const auto& t : tables) EXPECT_GE(rows[t.first] * 100, texts * 95) << t.first;
    EXPECT_EQ(rows.size(), tables.size());
    raw.each("SELECT value FROM DbInfo WHERE key = 'kernelversion';", [&](const auto& c) { EXPECT_EQ(c[0], "2.0"); });
}

// Works in two depths: cheap checks on each row, then table look-ups on every tenth. A row passes
// when it has one key group per character, a frequency from 1 to 9 and an ime that is an opened
// table; a sampled row also needs each group among its character's codes.
TEST_F(InstalledChineseDictTest, KeysTypeBackThroughTheirTable) {
    RawDict raw(s_dict);
    std::unordered_set<std::string> checked;  // ime, character and group already looked up
    std::size_t rows = 0, bad = 0;
    raw.each("SELECT ime, text, keystroke, freq FROM ChineseDict;", [&](const std::vector<std::string>& c) {
        ++rows;
        const int freq = std::atoi(c[3].c_str());
        const std::vector<std::string> chars = characters(c[1]);
        const std::vector<std::string> keys = groups(c[2]);
        auto table = tables.find(c[0]);
        // Plain tests per row: the file has some 200,000 rows.
        if (!FindSequence::isKeyStrokeAndChineseStringMatch(c[2], c[1]) || freq < 1 || freq > 9 ||
            table == tables.end() || chars.size() != keys.size()) {
            // Only the first five bad rows are printed, but the count goes on. The look-ups below
            // share this counter, and the final check needs it to be 0.
            if (++bad <= 5) ADD_FAILURE() << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
            return;
        }
        if (rows % 10 != 0) return;  // the look-ups on a sample of the rows
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // Common characters recur in many texts; insert reports false for a combination seen
            // before, which saves a second look-up.
            if (!checked.insert(c[0] + '\t' + chars[i] + '\t' + keys[i]).second) continue;
            const std::vector<std::string> codes = table->second->getKeystrokesOfTheWord(avu8string(chars[i]));
            if (std::find(codes.begin(), codes.end(), keys[i]) == codes.end() && ++bad <= 5)
                ADD_FAILURE() << c[0] << " " << chars[i] << " " << keys[i];
        }
    });
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(bad, 0u);
}

// An index row holds two parallel lists, texts and keystrokes, one item per line. The test splits
// both, matches the row's key against each keystroke line, and fetches the frequency from the
// dictionary, since this query does not return one.
TEST_F(InstalledChineseDictTest, IndexRowsHoldTheirKeyInOrderMostFrequentFirst) {
    RawDict raw(s_dict);
    ChineseDB db;
    ASSERT_EQ(db.openDB(s_dict), 0);
    std::size_t n = 0;
    raw.each("SELECT Idx, IME, Texts, Keystrokes FROM ChineseIndex;", [&](const std::vector<std::string>& c) {
        if (n++ % 211 != 0) return;  // a sample: the whole index is large
        std::vector<std::string> textLines, keyLines;
        std::istringstream t(c[2]), k(c[3]);
        for (std::string line; std::getline(t, line);) textLines.push_back(line);
        for (std::string line; std::getline(k, line);) keyLines.push_back(line);
        ASSERT_EQ(textLines.size(), keyLines.size()) << c[0];
        ASSERT_LE(textLines.size(), 200u);
        // getline gives the same lines with or without a final newline, so the line counts above
        // cannot reveal one.
        EXPECT_NE(c[2].back(), '\n');
        // Starts above 9, the highest frequency a row may have, so the first text passes; after
        // that the values may stay equal or fall.
        int previous = 10;
        for (std::size_t i = 0; i < textLines.size(); ++i) {
            const QueryAlgorithm::Match m =
                QueryAlgorithm::fuzzyMatch(c[0], keyLines[i] + "\n", QueryAlgorithm::kLineSeparators, true, 0);
            EXPECT_NE(m.end, QueryAlgorithm::npos) << c[0] << " in " << keyLines[i];
            const ChineseCandidate record = db.getCandidateByText(c[1], textLines[i]);
            EXPECT_EQ(record.keystroke, keyLines[i]);
            EXPECT_LE(record.freq, previous) << c[0] << " " << textLines[i];
            previous = record.freq;
        }
    });
    EXPECT_GT(n, 0u);
}

// Both pointers are borrowed. The Cangjie case points into the local string cj, which must stay
// alive and unchanged while the cases run.
struct QueryCase {
    const char* table;
    const char* keys;
};

// Types one key per character, such as s, b, g, b for shi ban gong bei, and expects the whole
// idiom. It then has the engine learn the idiom and checks what was stored.
TEST_F(InstalledChineseDictTest, SubSequenceQueryFindsAnIdiomInEachKindOfTable) {
    const std::string folder = dir.file("user");
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(dir.file("Contents/Modules"));
    // The engine gets a Contents folder inside the temporary directory; the link lets it read the
    // installed tables there while the user data goes to a folder of its own.
    std::filesystem::create_symlink(s_folder + "/" + InstalledFiles::TableFolder, dir.file("Contents/Modules/ZIROZozeziz"));
    // The Cangjie keys are the first keys of the four codes, as the table lists them.
    std::string cj;
    for (const char* c : {"事", "半", "功", "倍"})
        cj += tables.at("ZIROZozeziz-cj")->getKeystrokesOfTheWord(avu8string(std::string(c))).at(0)[0];
    for (const QueryCase& q : {QueryCase{"ZIROZozeziz-bpmf_punctuation", "g1e1"},
                               QueryCase{"ZIROZozeziz-pinyin_gcin", "sbgb"}, QueryCase{"ZIROZozeziz-cj", cj.c_str()}}) {
        SearchTypingDLLCh engine;
        engine.initialize(SpecialMode::createChineseConfig(q.table, 50000, AVPath(dir.file("Contents")), AVPath(folder)));
        ASSERT_TRUE(engine.isReady()) << q.table;
        EXPECT_EQ(engine.readDBChinese(SpecialMode::createChineseConfig(q.table, 50000, AVPath(dir.file("Contents")),
                                                                        AVPath(folder)).userDbPath, q.table),
                  0);
        const std::vector<std::string> found = engine.subSeqQuerySequencesChinese(q.keys, q.table);
        EXPECT_NE(std::find(found.begin(), found.end(), "事半功倍"), found.end()) << q.table << " " << q.keys;
        ASSERT_EQ(engine.writeDBChineseSingle("事半功倍", "typed", q.table), 101) << engine.lastError();
        ChineseDB db;
        ASSERT_EQ(db.openDB(s_dict), 0);
        const std::string dictKeys = db.getCandidateByText(q.table, "事半功倍").keystroke;
        std::vector<ChineseCandidate> learned;
        engine.finder().userStore()->restoreCandidateByIME(q.table, learned);
        // One record must come back for this table, although earlier rounds taught the same idiom
        // to other tables through the same user folder. Its keys must be those of the dictionary,
        // not the "typed" passed in.
        ASSERT_EQ(learned.size(), 1u);
        EXPECT_EQ(learned[0].keystroke, dictKeys);
    }
}

}  // namespace
