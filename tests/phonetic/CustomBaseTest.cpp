// The user's custom words: groups and their limits, look-ups, USER.UDB, USER.DIC with its notes and log.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <tuple>

#include <sys/stat.h>

#include "UserStoreFixture.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

using namespace UserStoreTest;
using PhoneticTest::b5;

namespace {

// Runs against a user base in a scratch folder. restart() returns a set of bits: 1 for a usable
// base, 0x10 when a change file was there, even an empty one, and 0x20 when some of its lines were
// refused or already carried a note.
class CustomBaseTest : public UserStoreFixture {
protected:
    // Starts a session whose user base has no files yet.
    void session() { EXPECT_EQ(1, restart()); }
    void writeDic(const std::string& utf8) { ASSERT_TRUE(ZeltoTest::writeFile(file(".DIC"), U8ToB5(utf8))); }
};

// A group is the set of words sharing the same syllables and kind. It takes sixteen words, and
// -223 answers both a duplicate and a full group.
TEST_F(CustomBaseTest, SecondAddAndSeventeenthWordAreRefused) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(-223, add("ㄅㄚ", "八"));
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
    EXPECT_EQ(0, exists("ㄅㄚ", "八", 1)) << "kinds are separate groups";
    auto s = syllables("ㄅㄚ ㄅㄚ");
    for (int i = 0; i < 16; ++i) {
        // Adding i changes the second character, so the sixteen texts differ. 0x40F0 lies outside
        // their range, so the refusal that follows comes from the limit and not from a duplicate.
        std::uint16_t w[2] = {static_cast<std::uint16_t>(PhoneticTest::b5char("八")), static_cast<std::uint16_t>(0x40A4 + i)};
        EXPECT_EQ(0, db->_addCustVoc(s.data(), w, 2, 0)) << i;
    }
    std::uint16_t seventeenth[2] = {PhoneticTest::b5char("八"), 0x40F0};
    EXPECT_EQ(-223, db->_addCustVoc(s.data(), seventeenth, 2, 0));
    // One entry for ㄅㄚ and one for ㄅㄚ ㄅㄚ, however many words each group holds.
    EXPECT_EQ(2, db->custEntryCount());
}

TEST_F(CustomBaseTest, FullIndexGivesNoSpace) {
    session();
    ASSERT_EQ(0, db->spaceIncrement(64 * 1024));  // room in the body, so that the index is what fills
    std::uint16_t w = PhoneticTest::b5char("八");
    std::int16_t first = 0;
    ASSERT_EQ(0, db->_addCustVoc(&first, &w, 1, 0));
    // An index entry takes 8 bytes, so 4096 bytes hold 512 of them.
    mapMem::setSizeLimit(4096);  // the index block may not grow beyond one step
    short r = 0;
    std::int16_t s = 1;
    // Each syllable number opens a new group. The loop stops one past the number that was refused,
    // so the add at the end uses a fresh one.
    for (; s < 2000 && r == 0; ++s) r = db->_addCustVoc(&s, &w, 1, 0);
    EXPECT_EQ(-222, r);
    EXPECT_EQ(512, db->custEntryCount());
    // Zero lifts the limit. The setting is static and outlives this test's store, so it has to be
    // put back.
    mapMem::setSizeLimit(0);
    EXPECT_EQ(0, db->_addCustVoc(&s, &w, 1, 0)) << "the index grows again once memory allows";
}

// existCustVoc answers with the place of the word in its group, counted from 1, and 0 when it is
// not there. That makes the move inside a group visible: 郝 is second until 好 goes, then first.
TEST_F(CustomBaseTest, DeletingTheOnlyWordOfAGroupRemovesItsEntry) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(0, add("ㄋㄧˇ", "你"));
    EXPECT_EQ(0, add("ㄏㄠˇ", "好"));
    EXPECT_EQ(0, add("ㄏㄠˇ", "郝"));
    EXPECT_EQ(3, db->custEntryCount());
    EXPECT_EQ(0, del("ㄋㄧˇ", "你"));
    EXPECT_EQ(2, db->custEntryCount());
    EXPECT_EQ(0, exists("ㄋㄧˇ", "你"));
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
    EXPECT_EQ(2, exists("ㄏㄠˇ", "郝"));
    // Deleting the first of two moves the last word into its place.
    EXPECT_EQ(0, del("ㄏㄠˇ", "好"));
    EXPECT_EQ(1, exists("ㄏㄠˇ", "郝"));
    // The two codes tell apart a group that does not exist (-221) and a group that lacks the word
    // (-220).
    struct Case {
        const char* zhuyin;
        const char* text;
        short result;
    } refusals[] = {{"ㄋㄧˇ", "你", -221}, {"ㄏㄠˇ", "好", -220}, {"ㄅㄚ", "巴", -220}};
    for (const Case& c : refusals) EXPECT_EQ(c.result, del(c.zhuyin, c.text)) << c.text;
}

TEST_F(CustomBaseTest, LookUpCombinesTheReadingsOfEachUnit) {
    session();
    EXPECT_EQ(0, add("ㄓˋ ㄏㄠˇ", "至好"));
    EXPECT_EQ(0, add("ㄕˋ ㄏㄠˇ", "是好"));
    EXPECT_EQ(0, add("ㄕˋ ㄏㄠˇ", "事好"));
    EXPECT_EQ(0, add("ㄕˋ ㄏㄠˇ", "市好", 1));  // suppressed words are never offered
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    auto first = syllables("ㄓˋ ㄕˋ");
    std::sort(first.begin(), first.end());
    auto second = syllables("ㄏㄠˇ");
    // Each unit of input offers a list of possible syllables, here two for the first and one for
    // the second. The look-up tries both pairs: ㄓˋ ㄏㄠˇ gives 至好, and ㄕˋ ㄏㄠˇ gives 是好 and 事好, three
    // results in all.
    pcodeArray readings[2] = {{first.data(), 2}, {second.data(), 1}};
    vocaIndexInfo out[8];
    ASSERT_EQ(3, db->getCustVocs(out, 8, readings, 2));
    for (const vocaIndexInfo& r : out) {
        // Only the first three elements were filled in, so the loop must not look at the other
        // five.
        if (&r == out + 3) break;
        // The low part holds the length of 2 and the bits above it hold source 1.
        EXPECT_EQ(2 | (1 << kWordSourceShift), r.wordByte);
        EXPECT_EQ(19, r.baseB);
        EXPECT_EQ(20, r.baseA);
        EXPECT_EQ(0, r.tagCount());
        EXPECT_EQ(0, r.chars[1].reading);
    }
    EXPECT_EQ(1, db->getCustVocs(out, 1, readings, 2)) << "bounded by the room";
    auto ba = syllables("ㄅㄚ");
    pcodeArray one[1] = {{ba.data(), 1}};
    ASSERT_EQ(1, db->getCustVocs(out, 8, one, 1));
    // A single character gets other base scores, 2 and 0, than the 19 and 20 of a two-character
    // word.
    EXPECT_EQ(2, out[0].baseB);
    EXPECT_EQ(0, out[0].baseA);
}

TEST_F(CustomBaseTest, BinaryStoreRoundTripsWithPhoneticCodes) {
    session();
    EXPECT_EQ(0, add("ㄋㄧˇ ㄏㄠˇ", "擬好"));
    EXPECT_EQ(0, add("ㄅㄚ", "巴", 1));
    EXPECT_EQ(0, add("ㄅㄚ", "吧"));
    // The word is added and deleted again so that the saved store has had space freed inside it,
    // and its group must not be counted among the entries.
    EXPECT_EQ(0, del("ㄅㄚ", "吧"));
    EXPECT_EQ(0, db->saveBinCustomVocs());
    const std::string bytes = ZeltoTest::readFile(file(".UDB"));
    ASSERT_GE(bytes.size(), 12u);
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(2u, readLE32(p));
    // The store is a 12-byte header, 8 bytes for each index entry, then a body whose length in
    // 16-bit units stands at byte 8. With two entries the body starts at 12 + 16 = 28.
    EXPECT_EQ(12u + 8 * 2 + 2 * readLE32(p + 8), bytes.size());
    // The first entry (kind 0) holds ㄋㄧˇ ㄏㄠˇ as phonetic codes.
    const std::uint32_t offset = readLE32(p + 12);
    // The file holds phonetic codes where memory holds table indices, and the offset in the entry
    // counts 16-bit units, hence the factor 2.
    EXPECT_EQ(PhoneticTest::code("ㄋㄧˇ"), readLE16(p + 28 + 2 * offset));
    ::remove(file(".DIC").c_str());
    // With the log deleted, the words can only come back from USER.UDB.
    restart();
    EXPECT_EQ(1, exists("ㄋㄧˇ ㄏㄠˇ", "擬好"));
    EXPECT_EQ(1, exists("ㄅㄚ", "巴", 1));
    EXPECT_EQ(0, exists("ㄅㄚ", "吧"));
    EXPECT_EQ(0, add("ㄅㄚ", "吧")) << "the allocator works on the loaded store";
}

// A store with no entries has to load as a valid one. Were it taken for a damaged file, the base
// name would be cleared and later changes could not be saved.
TEST_F(CustomBaseTest, StoreEmptiedOfEveryWordRoundTrips) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(0, del("ㄅㄚ", "八"));
    EXPECT_EQ(0, db->saveBinCustomVocs());
    ::remove(file(".DIC").c_str());
    EXPECT_EQ(1, restart());
    EXPECT_EQ(0, db->custEntryCount());
    EXPECT_FALSE(db->userBaseName().empty()) << "an empty store is no damaged one";
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
}

// The file system gets the user base's paths as they are (UTF-8), also with characters Big5 lacks.
TEST_F(CustomBaseTest, UserFilesLiveInAFolderWhoseNameBig5CannotSpell) {
    const std::string folder = dir.file("使用者 ü😀");
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
    base = folder + "/USER";
    session();
    EXPECT_EQ(base, db->userBaseName());
    EXPECT_EQ(0, add("ㄅㄚ ㄇㄚ", "八媽"));
    EXPECT_EQ(0, add("ㄏㄠˇ", "郝", 1));
    // A learned word is saved beside the custom words so that the other user file is also opened
    // under this folder name.
    learnRecord lesson{2, 1, {static_cast<std::uint16_t>(syllables("ㄕ")[0]), 0, 0, 0}, {PhoneticTest::b5char("詩"), 0, 0, 0}};
    db->learn(&lesson, 1);
    EXPECT_EQ(0, db->saveHeuristic());
    // 0x11 reports the change file that was applied, and the 0x1000 on top of it appears in this
    // test, where learned words were saved.
    EXPECT_EQ(0x1011, restart());
    EXPECT_EQ(1, exists("ㄅㄚ ㄇㄚ", "八媽"));
    EXPECT_EQ(1, exists("ㄏㄠˇ", "郝", 1));
    EXPECT_EQ(1, db->learnCount());
    EXPECT_FALSE(ZeltoTest::readFile(file(".UDB")).empty());
}

TEST_F(CustomBaseTest, InterruptedSaveLosesNothingTheLastSaveHeld) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(0, db->saveBinCustomVocs());
    EXPECT_EQ(0, add("ㄇㄚ", "媽"));
    // The second save turns the first into the previous version, which holds 八 but not 媽. The
    // checks below use that difference to tell which of the two was loaded.
    EXPECT_EQ(0, db->saveBinCustomVocs());
    ::remove(file(".DIC").c_str());
    const std::string saved = ZeltoTest::readFile(file(".UDB"));
    // A crash while writing leaves a partial temporary file beside an intact store.
    ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB.tmp"), saved.substr(0, 7)));
    restart();
    EXPECT_EQ(1, exists("ㄇㄚ", "媽"));
    // A store cut short (by another program, a full disk) falls back to the previous version.
    ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB"), saved.substr(0, saved.size() - 2)));
    EXPECT_EQ(1, restart());
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
    EXPECT_FALSE(db->userBaseName().empty());
    // A crash between the two renames: only the previous version is there.
    ::remove(file(".UDB").c_str());
    restart();
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
}

// Without the log and the previous version there is nothing to fall back on, so each round shows
// how the loader treats the damaged file alone.
TEST_F(CustomBaseTest, DamagedStoresAreRefusedWithoutTouchingTheFiles) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ ㄇㄚ", "八媽"));
    EXPECT_EQ(0, add("ㄏㄠˇ", "好"));
    EXPECT_EQ(0, db->saveBinCustomVocs());
    ::remove(file(".DIC").c_str());
    ::remove(file(".~DB").c_str());
    const std::string good = ZeltoTest::readFile(file(".UDB"));
    // A fixed seed makes mt19937 produce the same damage on each run, so a failing round can be
    // repeated.
    std::mt19937 random(5);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        const int flips = 1 + round % 4;
        for (int k = 0; k < flips; ++k) bad[random() % bad.size()] = static_cast<char>(random());
        // Cutting comes after the flips, because it may leave an empty string, and the flips take
        // a remainder by the size.
        if (round % 7 == 0) bad.resize(random() % bad.size());
        ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB"), bad));
        reload();
        const short r = db->loadHeuristic(base);
        // A store that still loads is no failure: a random byte may equal the old one or change a
        // word into another valid one.
        if (r == 0) {
            ++refused;
            EXPECT_TRUE(db->userBaseName().empty()) << "no later save may overwrite the damaged file";
            EXPECT_EQ(bad, ZeltoTest::readFile(file(".UDB")));
        }
        // Whatever was read, the store stays usable.
        add("ㄕ", "詩");
        EXPECT_EQ(1, exists("ㄕ", "詩"));
        del("ㄕ", "詩");
        EXPECT_EQ(0, exists("ㄕ", "詩"));
    }
    // Keeps the test from passing without a single refusal having been checked.
    EXPECT_GT(refused, 0);
}

// Each refused line comes back in its old order with the reason appended, while accepted, blank
// and pointless lines vanish.
TEST_F(CustomBaseTest, ChangeFileRejectionsCarryTheirNotes) {
    struct Case {
        const char* line;
        const char* note;  // empty: applied
    } cases[] = {
        {"八媽 ㄅㄚ ㄇㄚ", ""},
        {"- ㄅㄚ", " 詞不見了"},
        {"八是四媽好 ㄅㄚ ㄕˋ ㄙˋ ㄇㄚ ㄏㄠˇ", " 詞長超過四"},
        {"八5 ㄅㄚ", " 詞彙包含半形字元"},
        {"你好 ㄋㄧˇ ㄏㄠˇ ㄅㄚ", " 注音個數不符"},
        {"你好 ㄋㄧˇ ㄏㄠˇ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ", " 注音個數不符"},
        {"   ", ""},
        {"-師的 ㄕ ㄉㄜ˙", ""},  // no such word: dropped silently
    };
    std::string text;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        text += std::string(c.line) + "\n";
        if (*c.note) expected.push_back(std::string(c.line) + c.note);
    }
    writeDic(text);
    EXPECT_EQ(0x31 | 0x0000, restart() & 0x0FFF);
    EXPECT_EQ(1, exists("ㄅㄚ ㄇㄚ", "八媽"));
    EXPECT_EQ(expected, dicLines());
    EXPECT_FALSE(ZeltoTest::readFile(file(".UDB")).empty()) << "the applied change was saved";
    EXPECT_FALSE(std::ifstream(file(".~IC")).good()) << "nothing is left to apply again";
    // Lines that already carry their note disappear at the next start.
    EXPECT_EQ(0x31, restart());
    EXPECT_TRUE(dicLines().empty());
    EXPECT_EQ(0x11, restart());
}

TEST_F(CustomBaseTest, ChangeLineThatFindsNoRoomIsKeptWithTheFullNote) {
    writeDic("八 ㄅㄚ\n");
    // The store is built first and the limit set afterwards, so that it is the applying of the
    // line that runs out of room.
    reload();
    mapMem::setSizeLimit(16);  // the body block cannot grow past its first 8 bytes
    EXPECT_EQ(0x31, db->loadHeuristic(base));
    EXPECT_EQ(0, exists("ㄅㄚ", "八"));
    EXPECT_EQ((std::vector<std::string>{"八 ㄅㄚ 辭典已滿"}), dicLines());
    mapMem::setSizeLimit(0);
    // The note for a full dictionary differs from the others: its line is tried again at the next
    // start, where the rest are discarded.
    EXPECT_EQ(0x11, restart()) << "with room again, the kept line applies";
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
    EXPECT_TRUE(dicLines().empty());
}

TEST_F(CustomBaseTest, LastLineWithoutLineEndKeepsItsText) {
    // The second line has two characters but one syllable and no line end, so the note has to be
    // added to its text directly.
    writeDic("八媽 ㄅㄚ ㄇㄚ\n你好 ㄋㄧˇ");
    EXPECT_EQ(0x31, restart());
    EXPECT_EQ((std::vector<std::string>{"你好 ㄋㄧˇ 注音個數不符"}), dicLines());
    // The log starts a new line after a hand-edited file that lacks its last line end.
    writeDic("八 ㄅㄚ");
    EXPECT_EQ(0x11, restart());
    // Replaces the change file by one without a final line end. If the logged 媽 were simply
    // appended, both words would run together into one line and neither would apply.
    ASSERT_TRUE(ZeltoTest::writeFile(file(".DIC"), b5("巴 ㄅㄚ")));
    EXPECT_EQ(0, add("ㄇㄚ", "媽"));
    EXPECT_EQ(0x11, restart());
    EXPECT_EQ(2, exists("ㄅㄚ", "巴")) << "after 八 in its group";
    EXPECT_EQ(1, exists("ㄇㄚ", "媽"));
}

TEST_F(CustomBaseTest, ChangesLoggedInOneSessionAreAppliedAtTheNext) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(0, add("ㄋㄧˇ ㄏㄠˇ", "你好", 1));
    EXPECT_EQ(0x11, restart());
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
    EXPECT_EQ(1, exists("ㄋㄧˇ ㄏㄠˇ", "你好", 1));
    EXPECT_EQ(0, del("ㄅㄚ", "八"));
    EXPECT_EQ(0, del("ㄋㄧˇ ㄏㄠˇ", "你好", 1));
    const std::vector<std::string> log = dicLines();
    // The additions of the first session were taken out of the log when they were applied, so only
    // the two deletions are left.
    ASSERT_EQ(2u, log.size());
    // A minus marks a deletion, and the percent sign after it marks a word of kind 1.
    EXPECT_EQ(0u, log[0].find("         -八"));
    EXPECT_EQ(0u, log[1].find("        -%你好"));
    EXPECT_EQ(0x11, restart()) << "every logged line is accepted";
    EXPECT_EQ(0, exists("ㄅㄚ", "八"));
    EXPECT_EQ(0, exists("ㄋㄧˇ ㄏㄠˇ", "你好", 1));
    EXPECT_TRUE(dicLines().empty());
}

TEST_F(CustomBaseTest, ChangeFileLeftByAnInterruptedStartIsAppliedFirst) {
    session();
    // The interrupted start had moved its changes aside; since then a deletion was logged.
    ASSERT_TRUE(ZeltoTest::writeFile(file(".~IC"), U8ToB5("八 ㄅㄚ\n媽 ㄇㄚ\n")));
    writeDic("-八 ㄅㄚ\n");
    // The order matters: 八 is added from the older file and then deleted by the newer one. The
    // other way round, the deletion would find nothing and 八 would remain.
    EXPECT_EQ(0x11, restart());
    EXPECT_EQ(0, exists("ㄅㄚ", "八"));
    EXPECT_EQ(1, exists("ㄇㄚ", "媽"));
    EXPECT_FALSE(std::ifstream(file(".~IC")).good());
    EXPECT_EQ(0x11, restart()) << "the applied changes now live in USER.UDB";
    EXPECT_EQ(1, exists("ㄇㄚ", "媽"));
}

// Swaps the stored syllable for one the table lacks. The word can no longer be found, but its
// entry must survive loading and another save, so that the user does not lose it.
TEST_F(CustomBaseTest, SyllableUnknownToTheTableKeepsItsCode) {
    session();
    EXPECT_EQ(0, add("ㄅㄚ", "八"));
    EXPECT_EQ(0, db->saveBinCustomVocs());
    ::remove(file(".DIC").c_str());
    std::string bytes = ZeltoTest::readFile(file(".UDB"));
    auto* p = reinterpret_cast<std::uint8_t*>(&bytes[0]);
    const std::uint32_t offset = readLE32(p + 12);
    const std::uint16_t foreign = PhoneticTest::code("ㄆㄛ");  // not in the fixture table
    // One index entry puts the start of the body at 12 + 8 = 20, and the syllables come first in a
    // group.
    writeLE16(p + 20 + 2 * offset, foreign);
    ASSERT_TRUE(ZeltoTest::writeFile(file(".UDB"), bytes));
    restart();
    EXPECT_EQ(0, exists("ㄅㄚ", "八"));
    EXPECT_EQ(1, db->custEntryCount());
    EXPECT_EQ(0, add("ㄏㄠˇ", "好"));
    EXPECT_EQ(0, db->saveBinCustomVocs());
    const std::string after = ZeltoTest::readFile(file(".UDB"));
    EXPECT_NE(std::string::npos, after.find(std::string(reinterpret_cast<const char*>(&foreign), 2)))
        << "the code is written back as it was read";
}

TEST_F(CustomBaseTest, NoUserBaseKeepsWordsInMemoryOnly) {
    EXPECT_EQ(1, db->loadHeuristic(""));
    // -218 reports the failed log entry and not a failed addition, so a caller must not take it to
    // mean that the word is absent.
    EXPECT_EQ(-218, add("ㄅㄚ", "八")) << "added, but it cannot be logged";
    EXPECT_EQ(1, exists("ㄅㄚ", "八"));
    EXPECT_EQ(-218, db->saveBinCustomVocs());
    reload();
    // A path of 300 characters is too long and is treated like an empty one: the start succeeds,
    // but nothing will be saved.
    EXPECT_EQ(1, db->loadHeuristic(std::string(300, 'x')));
    EXPECT_TRUE(db->userBaseName().empty());
}

// Adds, deletes, saves and restarts in random order: the store always holds what a plain set of the
// words says it should, with one index entry per group.
TEST_F(CustomBaseTest, RandomChangesAgreeWithAPlainSetOfWords) {
    using Word = std::tuple<short, std::vector<std::int16_t>, std::vector<std::uint16_t>>;  // kind, syllables, text
    // Looking up each word finds losses, and comparing the number of groups finds entries that
    // should have gone.
    auto holdsExactly = [this](const std::set<Word>& words) {
        for (const Word& w : words)
            if (db->existCustVoc(std::get<1>(w).data(), std::get<2>(w).data(), static_cast<short>(std::get<1>(w).size()),
                                 std::get<0>(w)) == 0)
                return false;
        std::set<std::pair<short, std::vector<std::int16_t>>> groups;
        for (const Word& w : words) groups.emplace(std::get<0>(w), std::get<1>(w));
        return static_cast<int>(groups.size()) == db->custEntryCount();
    };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // Each seed starts from nothing, so all four files go: the store, its previous version,
        // the change file and the one moved aside.
        for (const char* extension : {".UDB", ".~DB", ".DIC", ".~IC"}) ::remove(file(extension).c_str());
        session();
        std::mt19937 random(seed);
        std::set<Word> words;
        for (int step = 0; step < 400; ++step) {
            // The ranges are kept small on purpose, with three syllables and five characters, so
            // that duplicates, deletions of existing words and groups with many words come up
            // often. One-syllable groups can reach only five words, so the limit of sixteen needs
            // longer ones.
            const short n = static_cast<short>(1 + random() % 4), kind = static_cast<short>(random() % 2);
            Word w{kind, std::vector<std::int16_t>(n), std::vector<std::uint16_t>(n)};
            for (short i = 0; i < n; ++i) {
                std::get<1>(w)[i] = static_cast<std::int16_t>(random() % 3);
                std::get<2>(w)[i] = DLL_b5Seek(5000 + static_cast<int>(random() % 5));
            }
            const std::int16_t* s = std::get<1>(w).data();
            const std::uint16_t* text = std::get<2>(w).data();
            // Six in ten steps add, three delete and one restarts.
            const unsigned action = random() % 10;
            if (action < 6) {
                int inGroup = 0;
                for (const Word& other : words) inGroup += std::get<0>(other) == kind && std::get<1>(other) == std::get<1>(w);
                // The set predicts the answer before the store is asked: -223 for a word already
                // there or a group of sixteen, otherwise 0.
                const short expected = words.count(w) || inGroup >= 16 ? -223 : 0;
                ASSERT_EQ(expected, db->addCustVoc(s, text, n, kind)) << "seed " << seed << " step " << step;
                if (expected == 0) words.insert(w);
            } else if (action < 9) {
                const short r = db->delCustVoc(s, text, n, kind);
                if (words.erase(w)) {
                    ASSERT_EQ(0, r) << "seed " << seed << " step " << step;
                } else {
                    // Either code is right for a missing word, depending on whether other words
                    // keep its group alive.
                    ASSERT_TRUE(r == -221 || r == -220) << r;
                }
            } else {
                // Without the save, the changes since the last start have to come back from the
                // log alone.
                if (random() % 2) {
                    ASSERT_EQ(0, db->saveBinCustomVocs());
                }
                restart();
                ASSERT_TRUE(holdsExactly(words)) << "seed " << seed << " after the restart at step " << step;
            }
        }
        ASSERT_TRUE(holdsExactly(words)) << "seed " << seed;
        restart();
        ASSERT_TRUE(holdsExactly(words)) << "seed " << seed << " at the next start";
    }
}

TEST_F(CustomBaseTest, AppliedRulesAreTheWordsClusterAndItsClassRules) {
    // The fixture's 你的 carries one tag of class 3 whose first cluster is one 2-point section without
    // sets; rule list 0 of class 3 is that same section in the general rules.
    std::uint8_t out[64];
    // Five bytes are one for the number of sections, shifted left by 2, and two for each section:
    // the word's own first, then the general one.
    const int n = db->getApplyRule(out, sizeof out, 2, 3, 3, 0, 1);
    ASSERT_EQ(5, n);
    EXPECT_EQ(std::vector<std::uint8_t>({2 << 2, 0x04, 0x00, 0x04, 0x00}), std::vector<std::uint8_t>(out, out + n));
    // Without the word's cluster one section is left, which makes 1 + 2 = 3 bytes.
    EXPECT_EQ(3, db->getApplyRule(out, sizeof out, 2, 0, 3, 0, 1)) << "size 0: only the general rules";
    EXPECT_EQ(1 << 2, out[0]);
    // Only the leading byte is left when no section qualifies.
    EXPECT_EQ(1, db->getApplyRule(out, sizeof out, 2, 3, 3, 0, 2)) << "phrase building keeps no plain section";
    // No room for output is an error, told apart from an empty rule by the negative result.
    EXPECT_EQ(-1, db->getApplyRule(out, 0, 2, 3, 3, 0, 1));
}

}  // namespace
