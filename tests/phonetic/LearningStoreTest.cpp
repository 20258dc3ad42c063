// The learned-record store: merging lessons, promotion to user words, eviction, and USER.LRN.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "UserStoreFixture.h"
#include "phonetic/EngineBytes.h"

using namespace UserStoreTest;

namespace {

// Teaches a learned-record store short lessons and checks what becomes of them: kept, added up,
// cancelled, turned into a change of the user's words, or evicted. A test builds records with
// lesson, feeds them through teach, and reads the outcome from the return code, from live and from
// the word look-ups. The store, db, and its files are shared with the base fixture, so restart is
// what shows what really reached the disk. Tests that need a state lessons alone cannot produce
// write USER.LRN themselves and must restart before that file counts.
class LearningStoreTest : public UserStoreFixture {
protected:
    // The base SetUp has to run first, because restart works on the folder and tables it prepares.
    void SetUp() override {
        UserStoreFixture::SetUp();
        restart();
    }
    // Codes here are the engine's syllable numbers, not phonetic codes; writeLearnFile converts
    // them when a record goes to disk. The length shares the flags byte with the tentative bit, so
    // two syllables marked tentative give 2 | kTentative.
    learnRecord lesson(const std::string& zhuyin, const std::string& text, int score, bool tentative = false) const {
        learnRecord r{};
        auto s = syllables(zhuyin);
        auto w = word(text);
        for (std::size_t i = 0; i < s.size(); ++i) {
            r.codes[i] = static_cast<std::uint16_t>(s[i]);
            r.chars[i] = w[i];
        }
        r.flags = static_cast<std::uint8_t>(s.size() | (tentative ? learnRecord::kTentative : 0));
        r.score = static_cast<std::int8_t>(score);
        return r;
    }
    // Teaches a copy, since learn takes a writable pointer and the caller's record must stay as
    // built. The tests below expect 0 for no promotion, 1 for a new user word, 2 for a restored
    // word, 3 for a removed user word and 4 for a suppressed main-dictionary word.
    short teach(const learnRecord& r) {
        learnRecord copy = r;
        return db->learn(&copy, 1);
    }
    // Live records as (text as Big5 values, score).
    std::vector<std::pair<std::uint16_t, int>> live() {
        std::vector<std::pair<std::uint16_t, int>> out;
        for (short i = 0; i < db->learnCount(); ++i) {
            learnRecord r{};
            db->readLearnRec(&r, i);
            // Dead records still occupy a place below learnCount, so they are skipped here, and
            // the size of this list can be smaller than that count.
            if (!r.isDead()) out.emplace_back(r.chars[0], r.score);
        }
        return out;
    }
    // USER.LRN with the given count field and records (codes written as phonetic codes).
    void writeLearnFile(std::uint32_t count, const std::vector<learnRecord>& records) {
        // The count is written as given and not taken from records, so a test can make the two
        // disagree.
        std::string bytes;
        appendLE32(bytes, count);
        for (learnRecord r : records) {
            // On disk a record holds phonetic codes, which do not depend on how the loaded table
            // numbers its syllables.
            for (short k = 0; k < r.length(); ++k) r.codes[k] = db->pcode14(static_cast<short>(r.codes[k]));
            std::uint8_t raw[learnRecord::kBytes];
            r.toBytes(raw);
            bytes.append(reinterpret_cast<const char*>(raw), sizeof raw);
        }
        ASSERT_TRUE(ZeltoTest::writeFile(file(".LRN"), bytes));
    }
    std::uint16_t ch(const std::string& utf8) const { return PhoneticTest::b5char(utf8); }
};

TEST_F(LearningStoreTest, PlusOneOnPlusThreePromotesAndClearsTheReadings) {
    EXPECT_EQ(0, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 3)));
    EXPECT_EQ(0, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬郝", 1)));
    EXPECT_EQ(2u, live().size());
    // 3 + 1 reaches the promotion. 擬郝, with a score of just 1, leaves as well because it has the
    // same readings.
    EXPECT_EQ(1, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 1)));
    EXPECT_EQ(1, exists("ㄋㄧˇ ㄏㄠˇ", "擬好"));
    EXPECT_TRUE(live().empty()) << "every learned record with the same readings leaves";
    EXPECT_EQ(0, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 2))) << "a user word learns nothing more";
    EXPECT_TRUE(live().empty());
}

TEST_F(LearningStoreTest, OppositeLessonsCancel) {
    struct Case {
        int stored;
        int lesson;
    } cases[] = {{1, -2}, {-1, 1}, {2, -2}};
    // Opposite signs do not add: 1 followed by -2 would sum to -1, yet no record is left.
    for (const Case& c : cases) {
        restart();
        teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", c.stored));
        ASSERT_EQ(1u, live().size());
        EXPECT_EQ(0, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", c.lesson)));
        EXPECT_TRUE(live().empty()) << c.stored << " " << c.lesson;
    }
    // Lessons of one sign add up.
    teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 1));
    // 1 + 2 = 3 stays a learned record; a further +1 would be needed to promote it.
    teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 2));
    EXPECT_EQ((std::vector<std::pair<std::uint16_t, int>>{{ch("擬"), 3}}), live());
}

TEST_F(LearningStoreTest, NegativeLessonsForKnownWordsAreNotStored) {
    EXPECT_EQ(0, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "你好", -2))) << "a main-dictionary word";
    // The word has to be a user word before the negative lesson, or that lesson would be stored as
    // a record.
    EXPECT_EQ(0, add("ㄓˋ ㄏㄠˇ", "志好"));
    EXPECT_EQ(0, teach(lesson("ㄓˋ ㄏㄠˇ", "志好", -2))) << "a user word";
    EXPECT_TRUE(live().empty());
}

TEST_F(LearningStoreTest, TentativeLessonOffersNothingUntilRaised) {
    // A tentative lesson of 2 is stored with score 0, so the record exists but has no weight yet.
    teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 2, true));
    EXPECT_EQ((std::vector<std::pair<std::uint16_t, int>>{{ch("擬"), 0}}), live());
    auto first = syllables("ㄋㄧˇ"), second = syllables("ㄏㄠˇ");
    pcodeArray readings[2] = {{first.data(), 1}, {second.data(), 1}};
    vocaIndexInfo out[4];
    EXPECT_EQ(0, db->getHeurVocs(out, 4, readings, 2)) << "a score of 0 is never offered";
    // The firm lesson finds the record at 0 and raises it to 2, which is enough for getHeurVocs to
    // offer it.
    teach(lesson("ㄋㄧˇ ㄏㄠˇ", "擬好", 2));
    ASSERT_EQ(1, db->getHeurVocs(out, 4, readings, 2));
    EXPECT_EQ(ch("好"), out[0].chars[1].big5);
    EXPECT_EQ(2 | 0xF8, out[0].wordByte);
    EXPECT_EQ(21, out[0].baseB);
    EXPECT_EQ(22, out[0].baseA);
    auto s = syllables("ㄋㄧˇ ㄏㄠˇ");
    auto w = word("擬好");
    EXPECT_TRUE(db->existHeurVoc(s.data(), w.data(), 2));
}

TEST_F(LearningStoreTest, FullStoreEvictsTheLowestPriorityRecords) {
    std::vector<learnRecord> fill;
    for (int i = 0; i < 500; ++i) {
        learnRecord r{};
        r.flags = 1;
        r.codes[0] = static_cast<std::uint16_t>(100 + i);
        r.chars[0] = static_cast<std::uint16_t>(0x40A4);
        // The second record, code 101, is the one with a higher score, so it can show that score
        // counts as well as age.
        r.score = i == 1 ? 2 : 1;
        fill.push_back(r);
    }
    // The records have different codes, so none merge, and 500 of them fill the store.
    ASSERT_EQ(0, db->learn(fill.data(), 500));
    ASSERT_EQ(500, db->learnCount());
    std::vector<learnRecord> fresh(3);
    for (int i = 0; i < 3; ++i) {
        fresh[i] = fill[0];
        fresh[i].codes[0] = static_cast<std::uint16_t>(2000 + i);
    }
    // Three newcomers need three places. Codes 100, 102 and 103 go, being the oldest with score 1;
    // 101 is older than two of them but survives on its score of 2.
    db->learn(fresh.data(), 3);
    EXPECT_EQ(500, db->learnCount());
    std::vector<int> codes;
    for (short i = 0; i < 5; ++i) {
        learnRecord r{};
        db->readLearnRec(&r, i);
        codes.push_back(r.codes[0]);
    }
    EXPECT_EQ((std::vector<int>{101, 104, 105, 106, 107}), codes) << "old and weak records go first";
    // The newcomers are appended, so the last of them stands at index 499.
    learnRecord last{};
    db->readLearnRec(&last, 499);
    EXPECT_EQ(2002, last.codes[0]);
}

TEST_F(LearningStoreTest, PromotionsSuppressRestoreAndRemove) {
    EXPECT_EQ(0, add("ㄓˋ ㄏㄠˇ", "志好"));
    // Negative lessons for known words are not stored when taught, so scores of -3 can only be set
    // up here through the file.
    writeLearnFile(3, {lesson("ㄋㄧˇ ㄏㄠˇ", "你好", -3), lesson("ㄓˋ ㄏㄠˇ", "志好", -3), lesson("ㄅㄚ", "吧", 2)});
    // Bit 0x1000 of restart's result tells that learned records were loaded.
    EXPECT_EQ(0x1000, restart() & 0x1000);
    EXPECT_EQ(3, db->learnCount());
    // -3 - 1 = -4 promotes in the negative direction. What that does depends on where the word
    // lives: suppression in the main dictionary, removal among the user's words.
    EXPECT_EQ(4, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "你好", -1))) << "a main-dictionary word is suppressed";
    EXPECT_EQ(1, exists("ㄋㄧˇ ㄏㄠˇ", "你好", 1));
    auto s = syllables("ㄋㄧˇ ㄏㄠˇ");
    auto w = word("你好");
    // Suppression hides the word without deleting it: bit 1 still reports the main dictionary, and
    // bit 4 the suppression.
    EXPECT_EQ(1 | 4, db->exist(s.data(), w.data(), 2));
    EXPECT_EQ(3, teach(lesson("ㄓˋ ㄏㄠˇ", "志好", -1))) << "a user word is removed";
    EXPECT_EQ(0, exists("ㄓˋ ㄏㄠˇ", "志好"));
    // This replaces the learned records but leaves the user's words alone, so the suppression has
    // to come back from their own file.
    writeLearnFile(1, {lesson("ㄋㄧˇ ㄏㄠˇ", "你好", 3)});
    restart();
    EXPECT_EQ(1, exists("ㄋㄧˇ ㄏㄠˇ", "你好", 1)) << "the suppression was logged";
    EXPECT_EQ(2, teach(lesson("ㄋㄧˇ ㄏㄠˇ", "你好", 1))) << "a suppressed word is restored";
    EXPECT_EQ(0, exists("ㄋㄧˇ ㄏㄠˇ", "你好", 1));
}

TEST_F(LearningStoreTest, CountIsReadFromItsLowSixteenBitsAndShortFilesStopAtTheirLastRecord) {
    const std::vector<learnRecord> three = {lesson("ㄅㄚ", "八", 1), lesson("ㄇㄚ", "媽", 2), lesson("ㄏㄠˇ", "好", 1)};
    // 65539 is 0x10003, whose low sixteen bits are 3.
    writeLearnFile(65539, three);
    EXPECT_EQ(0x1000, restart() & 0x1000);
    EXPECT_EQ(3, db->learnCount());
    writeLearnFile(5, three);
    std::string bytes = ZeltoTest::readFile(file(".LRN"));
    // Three records take 4 + 3 * 18 = 58 bytes; 53 remain, which is two whole records and 13 bytes
    // of the third.
    bytes.resize(bytes.size() - 5);  // half of the third record
    ASSERT_TRUE(ZeltoTest::writeFile(file(".LRN"), bytes));
    restart();
    EXPECT_EQ((std::vector<std::pair<std::uint16_t, int>>{{ch("八"), 1}, {ch("媽"), 2}}), live());
    writeLearnFile(0x8001, three);  // a negative count
    restart();
    EXPECT_EQ(0, db->learnCount());
    ::remove(file(".LRN").c_str());
    // No saveHeuristic ran in this test, so there is no .~RN to fall back on.
    EXPECT_EQ(0, restart() & 0x1000) << "no file, no learned records";
}

TEST_F(LearningStoreTest, SavedRecordsSurviveARestartAndTheSaveIsAtomic) {
    EXPECT_EQ(0, db->saveHeuristic()) << "nothing changed: nothing written";
    EXPECT_FALSE(std::ifstream(file(".LRN")).good());
    teach(lesson("ㄅㄚ ㄇㄚ", "八媽", 2));
    EXPECT_TRUE(db->learnDirty());
    EXPECT_EQ(0, db->saveHeuristic());
    EXPECT_FALSE(db->learnDirty());
    const std::string first = ZeltoTest::readFile(file(".LRN"));
    ASSERT_EQ(4u + 18, first.size());
    // The first code lies at byte 6, past the four-byte count and two bytes of the record, and is
    // the phonetic code instead of the syllable number.
    EXPECT_EQ(PhoneticTest::code("ㄅㄚ"), readLE16(reinterpret_cast<const std::uint8_t*>(first.data()) + 6));
    teach(lesson("ㄏㄠˇ", "好", 1));
    EXPECT_EQ(0, db->saveHeuristic());
    EXPECT_EQ(first, ZeltoTest::readFile(file(".~RN"))) << "the previous version is kept";
    restart();
    EXPECT_EQ((std::vector<std::pair<std::uint16_t, int>>{{ch("八"), 2}, {ch("好"), 1}}), live());
    // When the store is gone (a crash between the renames) the previous version is read.
    ::remove(file(".LRN").c_str());
    restart();
    EXPECT_EQ((std::vector<std::pair<std::uint16_t, int>>{{ch("八"), 2}}), live());
    reload();
    // An empty path leaves the store usable in memory: the lesson is learned, and the failure
    // shows at the save.
    db->loadHeuristic("");
    teach(lesson("ㄅㄚ", "八", 1));
    EXPECT_EQ(-205, db->saveHeuristic()) << "no user base to write to";
}

TEST_F(LearningStoreTest, LessonsAreSavedEverySoOftenWithoutBeingAsked) {
    // Alternating signs keep the score from climbing to a promotion. Lessons are what is counted,
    // so those that cancel bring the save nearer too.
    for (int i = 0; i < heuristicBase::kSaveEveryLessons - 1; ++i) teach(lesson("ㄅㄚ", "八", i % 2 ? 1 : -1));
    EXPECT_FALSE(std::ifstream(file(".LRN")).good());
    teach(lesson("ㄇㄚ", "媽", 1));
    EXPECT_TRUE(std::ifstream(file(".LRN")).good());
    EXPECT_FALSE(db->learnDirty());
}

TEST_F(LearningStoreTest, PhoneticInclusionAndOrder) {
    const learnRecord ab = lesson("ㄅㄚ ㄅㄚ", "八八", 1), a = lesson("ㄅㄚ", "八", 1), b = lesson("ㄇㄚ", "媽", 1),
                      abm = lesson("ㄅㄚ ㄇㄚ", "八媽", 1);
    EXPECT_TRUE(heuristicBase::phonInclude(ab, a)) << "a at every offset of ab";
    EXPECT_FALSE(heuristicBase::phonInclude(a, ab));
    EXPECT_FALSE(heuristicBase::phonInclude(abm, a)) << "not at offset 1";
    // Characters and scores play no part in inclusion, just the readings.
    EXPECT_TRUE(heuristicBase::phonInclude(a, lesson("ㄅㄚ", "巴", 3)));
    EXPECT_LT(heuristicBase::cmpLearnVoc(a, ab), 0) << "shorter first";
    EXPECT_NE(0, heuristicBase::cmpLearnVoc(a, b));
    // The score is not part of a record's identity, which lets a later lesson find the record it
    // changes.
    EXPECT_EQ(0, heuristicBase::cmpLearnVoc(a, lesson("ㄅㄚ", "八", -1)));
}

TEST_F(LearningStoreTest, DamagedLearnFilesAndChangeFilesNeverBreakTheStores) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::string lrn(random() % 200, '\0');
        for (char& c : lrn) c = static_cast<char>(random());
        std::string dic(random() % 300, '\0');
        // Odd rounds are pure noise. Even rounds mix spaces with bytes 0xA4 to 0xAB, so the text
        // looks more like real entries and gets further into the parser.
        for (char& c : dic) c = static_cast<char>(round % 2 ? random() : (random() % 3 ? 0xA4 + random() % 8 : ' '));
        ASSERT_TRUE(ZeltoTest::writeFile(file(".LRN"), lrn));
        ASSERT_TRUE(ZeltoTest::writeFile(file(".DIC"), dic));
        restart();
        ASSERT_LE(db->learnCount(), heuristicBase::kLearnCapacity);
        teach(lesson("ㄅㄚ", "八", 1));
        // The comparison is a bool, so this fails on -222 alone; other results of add are
        // accepted.
        EXPECT_EQ(0, add("ㄕ", "詩") == -222);
    }
}

}  // namespace
