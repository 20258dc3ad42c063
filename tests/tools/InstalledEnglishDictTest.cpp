// Checks of the installed English dictionary that zelto-data wrote to <build folder>/bundle/Contents/Modules/
// ZODOVerezud/DictEn.db: the rules of its format and that the corpus store finds words through it.
#include "english/EnglishSyllableUtil.h"
#include "english/HashCodeUtility.h"
#include "english/ZtCorpusDBHelper.h"
#include "platform/Bundle.h"
#include "util/SQLite3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Checks the dictionary file first as plain SQL tables and then through the corpus store that
// searches it. The path is worked out once for the suite, and SetUp opens a new connection to it
// for each test. Three tests walk the rows of that connection and recompute or compare what they
// read; the last hands the same path to a store of its own. A fatal failure in SetUp keeps the
// test body from running, so the bodies can rely on an open database.
class InstalledEnglishDict : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_path = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) +
                 "/Modules/ZODOVerezud/DictEn.db";
    }
    void SetUp() override {
        // Tested before the open, so that a dictionary not yet built is reported with the target
        // to build instead of an SQLite code.
        ASSERT_TRUE(std::filesystem::exists(s_path)) << "no " << s_path << "; build the target zelto-data";
        ASSERT_EQ(db.open(s_path.c_str(), true), SQLITE_OK);
    }

    // A NULL column reads as "" here; checks that must tell NULL from empty text call column_text
    // directly.
    static std::string text(SQLite3Statement& s, int column) {
        const char* t = s.column_text(column);
        return t ? t : "";
    }

    static std::string s_path;
    SQLite3 db;
};
std::string InstalledEnglishDict::s_path;

TEST_F(InstalledEnglishDict, KeyIndexCoversConsecutiveIdsPerLetter) {
    auto index = db.prepare("SELECT key, start, end FROM keyindex ORDER BY key"_sql);
    ASSERT_TRUE(index);
    // next is the id at which the coming letter's range has to start, so gaps and overlaps both
    // fail: after a range 1 to 40 the next must start at 41.
    int rows = 0, next = 1;
    while (index->step() == SQLITE_ROW) {
        const char letter = static_cast<char>('a' + rows++);
        EXPECT_EQ(text(*index, 0), std::string(1, letter));
        EXPECT_EQ(index->column_int(1), next) << letter;
        next = index->column_int(2) + 1;
    }
    EXPECT_EQ(rows, 26);

    auto words = db.prepare("SELECT id, Keystroke, type, freq FROM EnglishDict ORDER BY id"_sql);
    ASSERT_TRUE(words);
    int lastWordId = 0, firstPhraseId = 0, lastFreq = 0;
    char letter = 'a';
    while (words->step() == SQLITE_ROW) {
        const int id = words->column_int(0);
        const std::string keys = text(*words, 1);
        if (words->column_int(2) == 8) {
            if (!firstPhraseId) firstPhraseId = id;
            continue;
        }
        // In id order every word comes before the first phrase (type 8), which lets the letter
        // ranges cover words alone.
        ASSERT_EQ(firstPhraseId, 0) << "word id " << id << " after a phrase";
        ASSERT_FALSE(keys.empty());
        // Only first letters have to ascend; within a letter the order is by frequency, not
        // alphabetical.
        ASSERT_GE(keys[0], letter) << keys;
        // The search's row windows hold a letter's most used words first.
        if (keys[0] == letter && lastWordId) {
            // lastWordId is 0 on the first word, which skips this comparison; otherwise its
            // frequency would be held against the initial 0.
            ASSERT_LE(words->column_int(3), lastFreq) << keys;
        }
        letter = keys[0];
        lastFreq = words->column_int(3);
        lastWordId = id;
    }
    // next - 1 is the end of the last range in keyindex, so the index has to stop exactly at the
    // last word.
    EXPECT_EQ(lastWordId, next - 1);
    EXPECT_GT(firstPhraseId, lastWordId);
}

TEST_F(InstalledEnglishDict, RowsFollowTheFormat) {
    HashCodeUtility hash;
    auto rows = db.prepare("SELECT Word, Keystroke, type, code, syllable, tag FROM EnglishDict"_sql);
    ASSERT_TRUE(rows);
    std::set<std::string> words;
    std::size_t count = 0, phrases = 0;
    while (rows->step() == SQLITE_ROW) {
        ++count;
        const std::string word = text(*rows, 0), keys = text(*rows, 1);
        const int type = rows->column_int(2);
        // Read as a double because it holds every unsigned 32-bit value exactly; 3000000000 would
        // not fit a signed 32-bit int.
        const std::uint32_t code = static_cast<std::uint32_t>(rows->column_double(3));
        ASSERT_TRUE(type == 0 || type == 8 || type == 64 || type == 16416) << word << " " << type;
        for (char c : keys) ASSERT_TRUE((c >= 'a' && c <= 'z') || (type == 8 && c == ' ')) << keys;
        if (type == 8) {
            ++phrases;
            ASSERT_EQ(code, hash.GeneratePhraseHashCode(keys)) << keys;
            ASSERT_EQ(rows->column_text(4), nullptr) << keys;
            // The rules below, unique spelling among them, apply to words only.
            continue;
        }
        ASSERT_EQ(code, hash.GenerateWordHashCode(keys)) << keys;
        ASSERT_TRUE(words.insert(word).second) << word << " twice";
        // Computed from the keys, not from the spelling in Word.
        const std::string syllable = EnglishSyllableUtil::getWordSyllableDBString(keys);
        if (type == 0) {
            ASSERT_EQ(text(*rows, 4), syllable) << keys;
        } else {
            ASSERT_EQ(rows->column_text(4), nullptr) << keys;
        }
        if (type == 64) {
            ASSERT_EQ(text(*rows, 5).size(), 1u) << keys;
        }
    }
    EXPECT_GT(count, 50000u);
    EXPECT_GT(phrases, 1000u);
    auto syllables = db.prepare("SELECT count(*) FROM syllable"_sql);
    ASSERT_TRUE(syllables && syllables->step() == SQLITE_ROW);
    EXPECT_EQ(syllables->column_int(0), 0);
}

TEST_F(InstalledEnglishDict, PatternsCutBothColumnsAlike) {
    auto tenses = db.prepare("SELECT type, typekeystroke FROM tenses ORDER BY idx"_sql);
    ASSERT_TRUE(tenses);
    int rows = 0;
    while (tenses->step() == SQLITE_ROW) {
        ++rows;
        const std::string type = text(*tenses, 0), keys = text(*tenses, 1);
        ASSERT_EQ(type.size(), keys.size()) << type;
        // Endings are separated by spaces, so their number is the spaces plus one: "s ed ing"
        // counts 3. Equal lengths with spaces at the same positions make the nth ending of both
        // columns equally long.
        int endings = 1;
        for (std::size_t i = 0; i < type.size(); ++i) {
            ASSERT_EQ(type[i] == ' ', keys[i] == ' ') << type;
            endings += type[i] == ' ';
        }
        EXPECT_LE(endings, 8) << type;
    }
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 26);
}

TEST_F(InstalledEnglishDict, TheStoreFindsFormsContractionsAndNextWords) {
    ZtCorpusDBHelper store;
    ASSERT_TRUE(store.AddSystemDict(s_path));
    struct Case {
        const char* keys;
        const char* word;
        const char* base;
    };
    for (const Case& c : {Case{"walking", "walking", "walk"}, Case{"making", "making", "make"},
                          Case{"stoped", "stopped", "stop"}, Case{"dont", "don't", ""}}) {
        // Engine and tokens are made anew for each case, so no match state carries over to the
        // next.
        ZudoveDudava::ZudoveDudavaEngine<std::string> engine;
        ZudoveDudava::SearchTokens<std::string> tokens;
        tokens.ParseFromString(c.keys);
        engine.SetMatchToken(tokens);
        std::vector<ZtCandidateInfo> out;
        std::string keys = c.keys;
        ASSERT_TRUE(store.GetSystemCorpus(out, engine, keys));
        // Any place in the list will do; rank is not checked here.
        const auto found = std::find_if(out.begin(), out.end(), [&](const ZtCandidateInfo& x) { return x.mWord == c.word; });
        ASSERT_NE(found, out.end()) << c.keys;
        EXPECT_EQ(found->mTag, c.base) << c.keys;
    }
    const ZtDetailListOfMaster* the = store.GetSysBigram().find("the");
    ASSERT_NE(the, nullptr);
    EXPECT_GT(the->mDetailCount, 0u);
    EXPECT_LE(the->mDetailCount, 8u);
    EXPECT_TRUE(store.IsShortWordInSystemDB("the"));
    EXPECT_TRUE(store.IsAllWordsInSystemDB({"see", "you", "later"}));
}

}  // namespace
