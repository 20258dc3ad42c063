// Random damage to the user files the stores saved: loads never fault, damaged stores are refused and their backups read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "UserStoreFixture.h"
#include "phonetic/EngineBytes.h"

using namespace UserStoreTest;

namespace {

// Each test lets the database write sound user files, keeps their bytes, and then repeats one
// round: damage the bytes, write them back, restart on them and check what was loaded. The rounds
// share one folder, so each round first rewrites or removes the files that an earlier load or save
// may have changed. The random generators have fixed seeds, so the round number in a failure trace
// leads back to the same damage. Counters of the possible outcomes are checked after the loops,
// which shows that the damage reached the branches under test.
constexpr int kMutationsPerFile = 150;

// One to three random edits; the headers decide counts and offsets, so half of them land in the first bytes.
std::string mutate(const std::string& original, std::mt19937& rng) {
    std::string s = original;
    // An empty range gives 0 without drawing, because n - 1 would wrap round to the largest
    // size_t.
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // In a string shorter than 16 bytes both choices cover the whole string. For an empty string
    // the result is 0, which is no valid index, so the cases below check the size before they
    // write.
    auto position = [&]() { return pick(2) ? pick(std::min<std::size_t>(s.size(), 16)) : pick(s.size()); };
    // The test reads the count before lowering it: pick(3) == 2 gives edits = 3 and three passes.
    // Later edits work on the result of earlier ones, and some change nothing, so the returned
    // text can equal the original.
    for (std::size_t edits = 1 + pick(3); edits--;) {
        switch (pick(6)) {
            case 0:
                // The mask is 1 to 255 and never 0, so this edit does change the byte.
                if (!s.empty()) s[position()] ^= static_cast<char>(1 + pick(255));
                break;
            case 1: {
                // The values sit around the limits of signed and unsigned 16-bit numbers, where
                // counts and offsets turn negative or overflow. The last one is random and is
                // drawn even when another entry is used.
                const std::uint16_t extremes[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, static_cast<std::uint16_t>(pick(65536))};
                const std::size_t at = position();
                // The value needs two bytes. An empty string fails here too, since at is 0 and 1 <
                // 0 is false.
                if (at + 1 < s.size()) {
                    const std::uint16_t v = extremes[pick(6)];
                    // The low byte goes first: 0x8000 is stored as 00 80.
                    s[at] = static_cast<char>(v & 0xFF);
                    s[at + 1] = static_cast<char>(v >> 8);
                }
                break;
            }
            case 2:
                // The new length runs from 0 to the present size, so this only cuts and may leave
                // an empty file.
                s.resize(pick(s.size() + 1));
                break;
            case 3:
                // The place is drawn again for each of the 1 to 20 bytes, as the string grows with
                // every insertion. The + 1 allows appending at the end.
                for (std::size_t n = 1 + pick(20); n--;) s.insert(s.begin() + static_cast<long>(pick(s.size() + 1)), static_cast<char>(pick(256)));
                break;
            case 4:
                // A start equal to the size is valid for erase and removes nothing, and a count
                // that runs past the end is cut there.
                s.erase(pick(s.size() + 1), pick(20));
                break;
            default: {
                // Text files: line ends, blanks and the change marks where they do not belong.
                static const char marks[] = {'\n', '\r', ' ', '-', '%', '\0', '\xA4', '\xA3'};
                // The place is drawn evenly over the whole text, not with position(), because
                // lines matter here rather than a header. sizeof counts all eight marks, the zero
                // byte included, since the array is no string literal.
                if (!s.empty()) s[pick(s.size())] = marks[pick(sizeof marks)];
                break;
            }
        }
    }
    return s;
}

// A user word in UTF-8: syllables separated by blanks, and a text with one character for each
// syllable.
struct Word {
    const char* zhuyin;
    const char* text;
};
// The two lists share no word. After a load, the first list present and the second absent
// therefore proves that the older file was read.
const Word kFirstSave[] = {{"ㄅㄚ ㄇㄚ", "八媽"}, {"ㄏㄠˇ", "好"}, {"ㄅㄚ", "巴"}};
const Word kSecondSave[] = {{"ㄋㄧˇ ㄏㄠˇ", "你好"}, {"ㄇㄚ", "媽"}};

class UserFilesFuzz : public UserStoreFixture {
protected:
    void SetUp() override {
        UserStoreFixture::SetUp();
        // GoogleTest allows one stderr capture at a time, so TearDown has to end this one before
        // the next test starts its own.
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        testing::internal::GetCapturedStderr();
        UserStoreFixture::TearDown();
    }
    bool hasAll(const Word* words, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (exists(words[i].zhuyin, words[i].text) == 0) return false;
        return true;
    }
    // This is stricter than the negation of hasAll: a store holding only some of the words fails
    // both checks.
    bool hasNone(const Word* words, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (exists(words[i].zhuyin, words[i].text) != 0) return false;
        return true;
    }
    // The store answers and changes whatever it read.
    void expectUsable() {
        // Whichever of the three codes comes back, the word must be found afterwards, so even a
        // refused store still takes words in memory.
        const short added = add("ㄕ", "詩");
        EXPECT_TRUE(added == 0 || added == -223 || added == -218) << added;
        EXPECT_EQ(1, exists("ㄕ", "詩"));
        vocaIndexInfo out[32];
        std::vector<std::int16_t> s = syllables("ㄅㄚ");
        // The reading points into s, so s has to stay alive and unchanged during both calls. Their
        // results are ignored because they depend on the damage; the calls only have to return
        // without a fault.
        pcodeArray readings[] = {{s.data(), 1}};
        db->getCustVocs(out, 32, readings, 1);
        db->getHeurVocs(out, 32, readings, 1);
    }
};

// USER.UDB damaged over a sound USER.~DB: a store refused alone is read from its backup, and a later
// save keeps that backup; with both damaged the load fails and neither file is written.
TEST_F(UserFilesFuzz, DamagedWordStoreIsRefusedAndItsBackupRead) {
    EXPECT_EQ(1, restart());
    for (const Word& w : kFirstSave) ASSERT_EQ(0, add(w.zhuyin, w.text));
    // This save writes the three words of the first list. The second save below moves that file to
    // USER.~DB and writes all five words to USER.UDB.
    ASSERT_EQ(0, db->saveBinCustomVocs());
    for (const Word& w : kSecondSave) ASSERT_EQ(0, add(w.zhuyin, w.text));
    ASSERT_EQ(0, db->saveBinCustomVocs());
    // The change file goes away so that the loads below depend on the two stores alone.
    std::remove(file(".DIC").c_str());
    const std::string newer = ZeltoTest::readFile(file(".UDB")), older = ZeltoTest::readFile(file(".~DB"));
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());

    std::mt19937 rng(31);
    int refused = 0, read = 0;
    for (int round = 0; round < kMutationsPerFile; ++round) {
        const std::string damaged = mutate(newer, rng);
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A backup left by an earlier round would be read in place of the damaged file and hide
        // the refusal.
        std::remove(file(".~DB").c_str());
        ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB"), damaged));
        const short alone = restart();
        expectUsable();
        // A nonzero result means the file was accepted, as some edits leave a readable store or no
        // change at all. Its words may differ then, so only its usability and the user base name
        // are checked.
        if (alone != 0) {
            ++read;
            EXPECT_FALSE(db->userBaseName().empty());
            continue;
        }
        ++refused;
        EXPECT_TRUE(db->userBaseName().empty()) << "nothing may overwrite the refused file";
        // expectUsable has already added a word by now, so this also shows that a change after the
        // refusal does not reach the file.
        EXPECT_EQ(damaged, ZeltoTest::readFile(file(".UDB")));

        // The same damage with the previous version beside it: the previous version is read.
        std::remove(file(".DIC").c_str());
        ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB"), damaged));
        ASSERT_TRUE(ZeltoTest::writeFile(file(".~DB"), older));
        // The flags equal those of a sound load and do not tell which file was read; the word
        // checks below do.
        EXPECT_EQ(1, restart());
        EXPECT_TRUE(hasAll(kFirstSave, std::size(kFirstSave)));
        EXPECT_TRUE(hasNone(kSecondSave, std::size(kSecondSave)));
        const std::string mainAfter = ZeltoTest::readFile(file(".UDB"));
        EXPECT_TRUE(mainAfter == damaged || mainAfter == older) << "only the sound backup may replace the damaged file";
        EXPECT_EQ(older, ZeltoTest::readFile(file(".~DB")));
        expectUsable();
        // An ordinary save moves USER.UDB to USER.~DB, as the two saves at the start did. After a
        // load from the backup that step would destroy the only good copy.
        EXPECT_EQ(0, db->saveBinCustomVocs());
        EXPECT_EQ(older, ZeltoTest::readFile(file(".~DB"))) << "the damaged file never replaces the sound backup";

        // Both damaged: refused, and both files left as they are.
        std::remove(file(".DIC").c_str());
        const std::string damagedBackup = mutate(older, rng);
        ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB"), damaged));
        ASSERT_TRUE(ZeltoTest::writeFile(file(".~DB"), damagedBackup));
        const short both = restart();
        // The edits may leave the backup readable, so a successful load is no failure here. The
        // checks apply only when both files were refused.
        if (both == 0) {
            EXPECT_TRUE(db->userBaseName().empty());
            expectUsable();
            // With no user base name the save has no file to write to, and it reports -218 instead
            // of success.
            EXPECT_EQ(-218, db->saveBinCustomVocs());
            EXPECT_EQ(damaged, ZeltoTest::readFile(file(".UDB")));
            EXPECT_EQ(damagedBackup, ZeltoTest::readFile(file(".~DB")));
        }
        std::remove(file(".DIC").c_str());
    }
    // Both outcomes must occur, otherwise one branch of the loop would pass without having been
    // run.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// USER.DIC as the store logged it, damaged: every line is applied or kept with its note, never lost,
// and the change file moved aside for the load is gone afterwards.
TEST_F(UserFilesFuzz, DamagedChangeFileLinesAreAppliedOrKeptWithANote) {
    EXPECT_EQ(1, restart());
    for (const Word& w : kFirstSave) ASSERT_EQ(0, add(w.zhuyin, w.text));
    for (const Word& w : kSecondSave) ASSERT_EQ(0, add(w.zhuyin, w.text));
    // A deletion and a word of kind 1 join the additions, so the log holds different sorts of
    // change lines. Nothing is saved, which leaves all of them in USER.DIC.
    ASSERT_EQ(0, del("ㄏㄠˇ", "好"));
    ASSERT_EQ(0, add("ㄅㄚ", "八", 1));
    const std::string logged = ZeltoTest::readFile(file(".DIC"));
    ASSERT_FALSE(logged.empty());
    const std::vector<std::string> notes = {customBase::noteHalfWidth(), customBase::noteNoWord(),
                                            customBase::noteTooLong(), customBase::noteCountMismatch(),
                                            customBase::noteFull()};

    std::mt19937 rng(47);
    int applied = 0, rejected = 0;
    for (int round = 0; round < kMutationsPerFile; ++round) {
        const std::string damaged = mutate(logged, rng);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(damaged));
        // The load writes applied changes to USER.UDB, so the stores of the last round must go, or
        // its words would meet this round's changes.
        std::remove(file(".UDB").c_str());
        std::remove(file(".~DB").c_str());
        ASSERT_TRUE(ZeltoTest::writeFile(file(".DIC"), damaged));
        // Only the low byte is compared, and as a whole: a result of 0 fails, also for a change
        // file that the damage left empty.
        const short flags = restart() & 0xFF;
        EXPECT_TRUE(flags == customBase::kChangeFileApplied || flags == customBase::kChangeFileRejected) << flags;
        EXPECT_FALSE(std::filesystem::exists(file(".~IC"))) << "the applied changes are in USER.UDB";
        const std::string kept = ZeltoTest::readFile(file(".DIC"));
        if (flags == customBase::kChangeFileApplied) {
            ++applied;
            EXPECT_EQ("", kept);
        } else {
            ++rejected;
            EXPECT_FALSE(kept.empty());
            // The kept text is lines each closed by one of the notes.
            std::size_t at = 0;
            // Each pass jumps to the nearest end of a note. With notes ending at bytes 8 and 16 of
            // a 16-byte text, at goes 0, 8, 16 and the loop stops. Text after the last note finds
            // none and fails the assertion.
            while (at < kept.size()) {
                std::size_t next = std::string::npos;
                for (const std::string& note : notes) {
                    const std::size_t found = kept.find(note, at);
                    // The ends are compared, not the starts, because the next line begins where
                    // the nearest note ends.
                    if (found != std::string::npos && (next == std::string::npos || found + note.size() < next))
                        next = found + note.size();
                }
                ASSERT_NE(next, std::string::npos) << testing::PrintToString(kept.substr(at));
                at = next;
            }
            // A second start reads the noted lines again without fault.
            const short again = restart() & 0xFF;
            EXPECT_TRUE(again == customBase::kChangeFileApplied || again == customBase::kChangeFileRejected) << again;
        }
        expectUsable();
    }
    EXPECT_GT(applied + rejected, 0);
    EXPECT_GT(rejected, 0);
}

// USER.LRN as the store saved it, damaged: the records read are whole and within the capacity; a file
// too short for its count field gives way to USER.~RN.
TEST_F(UserFilesFuzz, DamagedLearnFileIsReadWithinItsRecordsOrReplacedByItsBackup) {
    EXPECT_EQ(1, restart());
    // Builds a record with one code and one character per syllable. The arrays have four places,
    // so a lesson may have at most four syllables, and its text must have as many characters.
    // Unused places stay zero.
    auto lesson = [this](const std::string& zhuyin, const std::string& text, int score) {
        learnRecord r{};
        auto s = syllables(zhuyin);
        auto w = word(text);
        for (std::size_t i = 0; i < s.size(); ++i) {
            r.codes[i] = static_cast<std::uint16_t>(s[i]);
            r.chars[i] = w[i];
        }
        // The syllable count goes into flags; the loop over the loaded records checks it through
        // length().
        r.flags = static_cast<std::uint8_t>(s.size());
        r.score = static_cast<std::int8_t>(score);
        return r;
    };
    learnRecord first[] = {lesson("ㄅㄚ ㄇㄚ", "八媽", 2), lesson("ㄏㄠˇ", "好", 1)};
    db->learn(first, 2);
    // The second save moves this file to USER.~RN, just as the word store keeps its previous
    // version.
    ASSERT_EQ(0, db->saveHeuristic());
    learnRecord second[] = {lesson("ㄋㄧˇ ㄏㄠˇ", "你好", -1), lesson("ㄇㄚ", "媽", 1)};
    db->learn(second, 2);
    ASSERT_EQ(0, db->saveHeuristic());
    const std::string newer = ZeltoTest::readFile(file(".LRN")), older = ZeltoTest::readFile(file(".~RN"));
    ASSERT_GT(older.size(), 4u);
    EXPECT_EQ(1 | heuristicBase::kLearnFileLoaded, restart());
    // Loads the older file as the main one to learn how many records it yields. The rounds that
    // fall back to the backup must reach the same count.
    const short olderCount = [&] {
        ZeltoTest::writeFile(file(".LRN"), older);
        restart();
        return db->learnCount();
    }();
    ASSERT_GT(olderCount, 0);

    std::mt19937 rng(59);
    int backups = 0, read = 0;
    for (int round = 0; round < kMutationsPerFile; ++round) {
        const std::string damaged = mutate(newer, rng);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(damaged));
        ASSERT_TRUE(ZeltoTest::writeFile(file(".LRN"), damaged));
        // The backup is written anew each round because the save at the end of a round replaces it
        // with the damaged file.
        ASSERT_TRUE(ZeltoTest::writeFile(file(".~RN"), older));
        const short flags = restart();
        EXPECT_EQ(heuristicBase::kLearnFileLoaded, flags & heuristicBase::kLearnFileLoaded);
        EXPECT_LE(db->learnCount(), heuristicBase::kLearnCapacity);
        // The count field takes four bytes, so a shorter file cannot hold it.
        if (damaged.size() < 4) {
            ++backups;
            EXPECT_EQ(olderCount, db->learnCount()) << "a file without a count gives way to the backup";
        } else {
            ++read;
            // A cut record at the end does not count. A file of exactly four bytes gives whole =
            // 0, so no record may be loaded, and the backup is not expected to step in. A negative
            // count would become huge in the cast and fail too.
            const std::size_t whole = (damaged.size() - 4) / learnRecord::kBytes;
            EXPECT_LE(static_cast<std::size_t>(db->learnCount()), whole);
        }
        for (short i = 0; i < db->learnCount(); ++i) {
            learnRecord r{};
            ASSERT_TRUE(db->readLearnRec(&r, i));
            EXPECT_TRUE(r.length() >= 1 && r.length() <= 4) << "record " << i;
        }
        expectUsable();
        learnRecord more[] = {lesson("ㄕ", "詩", 1)};
        db->learn(more, 1);
        EXPECT_EQ(0, db->saveHeuristic());
        // Unlike the word store, this holds for every round: even a file too short to be read
        // takes the place of the backup it gave way to.
        EXPECT_EQ(damaged, ZeltoTest::readFile(file(".~RN"))) << "the file read is kept as the previous version";
    }
    EXPECT_GT(backups, 0);
    EXPECT_GT(read, 0);
}

}  // namespace
