// Random damage to a small system dictionary: the loaders, the system search and the inflected forms never
// crash or read out of bounds (run under the sanitizers).
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <random>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"

namespace {

// Takes the bytes of one small dictionary, writes them to a new file for each round, damages that
// copy through SQL and then runs the store over it. Within a round the database is damaged first,
// then loaded, searched with fixed keys, asked for inflected forms and finally asked about whole
// words. One generator with a fixed seed is passed by reference through all the helpers, so adding
// or removing a single draw changes everything that follows it. Few results are checked: the test
// looks at two counts in the returned data and otherwise needs only to reach the end.
std::string randomText(std::mt19937& rng) {
    static const char kBytes[] = "abcdefghijklmnopqrstuvwxyz_*[] 0123456789^'#ZA\xc3\xa9";
    const int length = std::uniform_int_distribution<int>(0, rng() % 8 == 0 ? 300 : 12)(rng);
    std::string text;
    // The minus one leaves out the terminating zero of the literal. The last two bytes form one
    // UTF-8 character but are drawn separately, so a text can hold half a character.
    for (int i = 0; i < length; ++i) text += kBytes[rng() % (sizeof kBytes - 1)];
    return text;
}

void damage(SQLite3& db, std::mt19937& rng) {
    const int changes = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < changes; ++i) {
        const std::string text = randomText(rng);
        // Half of the numbers lie in 0 to 39, near plausible values; the others use all 32 bits
        // and can turn negative in the cast.
        const int number = static_cast<int>(rng() % 2 ? rng() % 40 : rng());
        std::shared_ptr<SQLite3Statement> s;
        switch (rng() % 9) {
            case 0: s = db.prepare("UPDATE EnglishDict SET tag = ? WHERE id = ?"_sql); break;
            case 1: s = db.prepare("UPDATE tenses SET type = ? WHERE idx = ?"_sql); break;
            case 2: s = db.prepare("UPDATE tenses SET typekeystroke = ? WHERE idx = ?"_sql); break;
            case 3: s = db.prepare("UPDATE EnglishDict SET Keystroke = ? WHERE id = ?"_sql); break;
            case 4: s = db.prepare("UPDATE EnglishDict SET ime = ? WHERE id = ?"_sql); break;
            case 5: s = db.prepare("UPDATE syllable SET highlight = ? WHERE rowid = ?"_sql); break;
            case 6: s = db.prepare("UPDATE EnglishDict SET type = 64, tag = ? WHERE id = ?"_sql); break;
            case 7: s = db.prepare("INSERT INTO tenses (type, idx) VALUES (?, ?)"_sql); break;
            default: s = db.prepare("UPDATE keyindex SET start = ?, end = ? WHERE rowid = 1"_sql); break;
        }
        ASSERT_TRUE(s);
        // A quarter of the values are null, a quarter integers (a third of the remaining three
        // quarters) and half text, whatever the column expects.
        if (rng() % 4 == 0) s->bind_null(1);
        else if (rng() % 3 == 0) s->bind_int(1, number);
        else s->bind_text(1, text);
        // This is a row number in most statements, but the new idx in case 7 and the end value in
        // the default case. An UPDATE whose number matches no row changes nothing.
        s->bind_int(2, static_cast<int>(rng() % 16));
        s->step();
    }
}

TEST(CorpusLoaderFuzz, DamagedDictionariesNeverCrash) {
    ZeltoTest::TempDir dir;
    const std::string clean = dir.file("clean.db");
    EnglishTest::writeSmallDictionary(clean);
    const std::string bytes = ZeltoTest::readFile(clean);
    std::mt19937 rng(20261219);
    for (int round = 0; round < 120; ++round) {
        const std::string path = dir.file("DictEn" + std::to_string(round) + ".db");
        // Starting again from the clean bytes keeps the damage of one round out of the next.
        ASSERT_TRUE(ZeltoTest::writeFile(path, bytes));
        {
            SQLite3 db;
            ASSERT_EQ(db.open(path.c_str(), false), SQLITE_OK);
            damage(db, rng);
        }
        // Must be paired with the GetCapturedStderr call at the end of the round, as the test
        // library allows one capture at a time.
        testing::internal::CaptureStderr();
        ZtCorpusDBHelper store;
        // The answer is not checked, because a damaged dictionary may be refused; the searches
        // below run either way.
        store.AddSystemDict(path);
        for (const char* typed : {"walk", "walking", "gs", "mak", "dont", "the", "s", "stoped", "zz"}) {
            ZudoveDudava::ZudoveDudavaEngine<std::string> engine;
            ZudoveDudava::SearchTokens<std::string> tokens;
            tokens.ParseFromString(typed);
            engine.SetMatchToken(tokens);
            std::vector<ZtCandidateInfo> out;
            std::string keys = typed;
            store.GetSystemCorpus(out, engine, keys);
            for (const ZtCandidateInfo& c : out) EXPECT_LE(c.mHighlight.mCount, 64u);
        }
        DictAllocate pools;
        for (int i = 0; i < 4; ++i) {
            ZtCandidateInfo base(std::string("walk"), std::string("walk"), randomText(rng), 5, 0, 6 | 64, 0);
            base.mTag = std::string(1, static_cast<char>('a' + rng() % 6));
            std::vector<ZtCandidateInfo> out;
            const bool expand = rng() % 2;
            store.recoverTenseWord(out, randomText(rng), base, 5, rng() % 2, nullptr, &pools, expand);
            // The list of children may be null. When there is one, the test deletes it itself,
            // while the pools declared outside the loop still exist.
            if (base.mChildren) {
                for (unsigned long k = 0; k < base.mChildren->count; ++k)
                    for (std::uint64_t s = 0; s < base.mChildren->data[k].mSyllableCount; ++s)
                        EXPECT_LE(base.mChildren->data[k].mSyllables[s].mVariantCount, 256u);
                delete base.mChildren;
            }
        }
        store.IsAllWordsInSystemDB({"walk", "the"});
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
