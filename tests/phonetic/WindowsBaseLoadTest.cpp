// Tests of the engine database's table loading: load order, stamps, status codes and messages, the image and its blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/stat.h>

#include "PhoneticFixture.h"
#include "UserWordsDouble.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/bFile.h"
#include "phonetic/mapMem.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

using PhoneticTest::b5char;
using PhoneticTest::code;

namespace {

// Writes a fresh set of engine tables for each test, loads them with loadTable and checks the
// status code, the message and the data that can be read afterwards. Failures are provoked by
// damaging or removing a table file, or by limiting the memory that mapMem may hand out. A failed
// load must leave the database unlocked, and the same object must be able to load again once the
// cause is gone. The last two tests cover the memory block and the file class on their own.
class WindowsBaseLoadTest : public ::testing::Test {
protected:
    void SetUp() override { paths = tables.write(dir.path()); }
    // The limit is static and holds for the whole process, so it is lifted even when a test
    // stopped early.
    void TearDown() override { mapMem::setSizeLimit(0); }

    // Under the size limit the load fails with code and its UTF-8 message; without it a load succeeds again.
    void expectLimitedLoadFails(PhoneticTest::UserWordsDouble& base, std::size_t limit, short code,
                                const std::string& text) {
        std::string message;
        mapMem::setSizeLimit(limit);
        EXPECT_EQ(base.loadTable(paths, message), code);
        EXPECT_EQ(B5ToU8(message), text);
        EXPECT_FALSE(base.lock());
        mapMem::setSizeLimit(0);
        // The same object loads again, which shows that the failed attempt left nothing behind
        // that blocks it.
        EXPECT_EQ(base.loadTable(paths, message), 0);
        EXPECT_TRUE(base.lock());
    }

    ZeltoTest::TempDir dir;
    PhoneticTest::FixtureTables tables;
    EngineTablePaths paths;
};

TEST_F(WindowsBaseLoadTest, LoadsTheFixtureIntoOneImage) {
    PhoneticTest::UserWordsDouble base;
    // The old text shows that a successful load clears the message.
    std::string message = "old";
    ASSERT_EQ(base.loadTable(paths, message), 0);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(base.lock());
    EXPECT_EQ(base.count(), 15);
    EXPECT_EQ(base.ruleStamp(), 444u);
    // The 9000 bytes are the area for learned records: 500 records of 18 bytes each, two single
    // bytes and eight 16-bit values.
    EXPECT_EQ(base.imageSize(), base.dictionarySize() + 9000u);
    EXPECT_EQ(base.mainBodyOffset(), static_cast<std::uint32_t>(base.bodySize() + base.envBodySize()));

    // The same-phonetic look-ups read the image and agree with a table loaded on its own.
    ph2b5Center alone;
    ASSERT_TRUE(alone.loadTable(paths.p2b));
    for (short i = 0; i < alone.count(); ++i) {
        ASSERT_EQ(base.pcode14(i), alone.pcode14(i));
        // The look-up at k equal to sameCodeSz is compared too, so both tables must also agree at
        // that bound.
        for (short k = 0; k <= alone.sameCodeSz(i); ++k) ASSERT_EQ(base.getBig5(i, k), alone.getBig5(i, k));
    }
    EXPECT_EQ(base.pcode(code("ㄕˋ")), alone.pcode(code("ㄕˋ")));

    // The environment tree reads from the image as well.
    std::string name;
    base.getEnvChiName(name, 3);
    EXPECT_EQ(B5ToU8(name), "夜晚");
    EXPECT_EQ(base.str2env("night"), 3);
    // The database inherits a branchTo from several trees, so each call has to name the tree it
    // means.
    EXPECT_TRUE(base.environment::branchTo(1, 2));
    char buffer[8];
    // With the buffer full of x, the string can end after "tim" only if the call wrote the
    // terminator itself.
    std::memset(buffer, 'x', sizeof buffer);
    base.getEnvStr(buffer, 0, 3);
    EXPECT_EQ(std::string(buffer), "tim");
    EXPECT_TRUE(base.semnTable::branchTo(3, 4));
    EXPECT_TRUE(base.phraseTree::branchTo(1, 3));
    EXPECT_EQ(base.recordCount(1), 18);
    EXPECT_EQ(base.recordCount(2), 8);
}

TEST_F(WindowsBaseLoadTest, LearnedRecordsLiveAfterTheDictionary) {
    PhoneticTest::UserWordsDouble base;
    std::string message;
    ASSERT_EQ(base.loadTable(paths, message), 0);
    EXPECT_EQ(base.changedFlag() & 1, 0);
    learnRecord in{3, 2, {1, 2, 0, 0}, {b5char("你"), b5char("好"), 0, 0}};
    // 499 is the last of the 500 places; 500 and -1 are refused below.
    ASSERT_TRUE(base.writeLearnRec(499, &in));
    // Bit 0 is clear after a load, and writing a record sets it.
    EXPECT_EQ(base.changedFlag() & 1, 1);
    learnRecord out{};
    ASSERT_TRUE(base.readLearnRec(&out, 499));
    // The record has no padding, so comparing all its bytes is the same as comparing its fields.
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
    EXPECT_FALSE(base.writeLearnRec(500, &in));
    EXPECT_FALSE(base.readLearnRec(&out, -1));
    // The area starts zeroed, and the dictionary before it is untouched.
    ASSERT_TRUE(base.readLearnRec(&out, 0));
    // The record read before had a nonzero score, so this 0 comes from the zeroed area and not
    // from out's first state.
    EXPECT_EQ(out.score, 0);
    EXPECT_EQ(base.getBig5(base.pcode(code("ㄉㄜ˙")), 0), b5char("的"));
}

TEST_F(WindowsBaseLoadTest, CustomBlocksStartAsAnEmptyStore) {
    PhoneticTest::UserWordsDouble base;
    std::string message;
    ASSERT_EQ(base.loadTable(paths, message), 0);
    EXPECT_EQ(base.minBlock(), 4);
    // In an empty store the top stands right at minBlock, and the mark at offset 0 covers these
    // same four units.
    EXPECT_EQ(base.top(), 4);
    EXPECT_GE(base.capacity(), 4);
    EXPECT_EQ(base.userBaseName(), "");
    holeMark<int> head{};
    base.readHoleMark(head, 0);
    EXPECT_EQ(head.size, 4);
    EXPECT_EQ(head.next, 0);

    // Block storage stays inside its blocks and grows by its rule.
    std::uint16_t units[4] = {1, 2, 3, 4};
    int bodyUnits = base.capacity();
    // Only two of the four units fit before the end, and the return value is the number written. A
    // write that starts at the end writes nothing.
    EXPECT_EQ(base.blockWrite(bodyUnits - 2, units, 4), 2);
    EXPECT_EQ(base.blockWrite(bodyUnits, units, 1), 0);
    std::uint16_t back[4] = {};
    EXPECT_EQ(base.blockRead(back, bodyUnits - 2, 4), 2);
    EXPECT_EQ(back[1], 2);
    ASSERT_EQ(base.spaceIncrement(0), 0);
    // The new capacity is a multiple of 2048 units, whatever the first size was.
    EXPECT_EQ(base.capacity() % 2048, 0);
    EXPECT_GT(base.capacity(), bodyUnits);
    EXPECT_EQ(base.blockRead(back, bodyUnits - 2, 2), 2);  // growing keeps the content
    EXPECT_EQ(back[1], 2);
    ASSERT_EQ(base.incrementCustIndBody(80), 0);
    userVocIndex entries[12] = {};
    entries[9].words = 3;
    // The 80 requested above makes room for ten entries, so the last two of the twelve are left
    // out.
    EXPECT_EQ(base.writeVocIndices(0, entries, 12), 10);
    // Entry 9 is the last one, so only one of the five asked for is read. It lands in entries[0],
    // which held 0 words before.
    EXPECT_EQ(base.readVocIndices(entries, 9, 5), 1);
    EXPECT_EQ(entries[0].words, 3);
    // Copies one entry from place 9 to place 0, the destination being the first argument.
    base.moveVocIndices(0, 9, 1);
    EXPECT_EQ(base.readVocIndices(entries, 0, 1), 1);
    EXPECT_EQ(entries[0].words, 3);
}

using BreakTables = std::function<void(PhoneticTest::FixtureTables&, EngineTablePaths&)>;
using ChangeTables = std::function<void(PhoneticTest::FixtureTables&)>;

// One way to break the tables and the result that the load must give. An empty message means that
// the text is not compared; the test for missing rules checks that one, as it contains the path.
struct LoadFailure {
    const char* what;
    BreakTables breakIt;
    short code;
    std::string message;  // UTF-8
};

// gnrule.tab written again against trees changed by change (another stamp).
BreakTables rulesAgainst(ChangeTables change) {
    return [change](PhoneticTest::FixtureTables& t, EngineTablePaths& p) {
        // The change goes into a copy, so only the rules file carries the other stamp while the
        // tree files on disk keep theirs. The returned function holds change by value because it
        // is called after this one has ended.
        PhoneticTest::FixtureTables other = t;
        change(other);
        std::string e;
        writeGeneralRules(t.gnrule, other.camn, other.phrase, other.env, p.gnrule, e);
    };
}

// zelto.tab written again against a same-phonetic table or rules changed by change.
BreakTables dictionaryAgainst(ChangeTables change) {
    return [change](PhoneticTest::FixtureTables& t, EngineTablePaths& p) {
        // As with the rules, the files on disk keep their stamps, and only the main dictionary is
        // written with one that does not match them.
        PhoneticTest::FixtureTables other = t;
        change(other);
        std::string e;
        writeMainDictionary(t.zelto, other.p2b, other.gnrule, p.zelto, e);
    };
}

TEST_F(WindowsBaseLoadTest, EachBrokenFileGivesItsCodeAndMessage) {
    auto truncate = [](const std::string& path, std::size_t by) {
        std::string bytes = ZeltoTest::readFile(path);
        // by must not exceed the file's size, or the subtraction wraps round and the file stays
        // whole.
        ZeltoTest::writeFile(path, bytes.substr(0, bytes.size() - by));
    };
    // One code can stand for several causes: -247 covers the missing environment and rules files
    // and also the stamp mismatches, so the message tells them apart. For env.tab the code depends
    // on the damage: -247 when the file is missing, -250 when its body is cut.
    const std::vector<LoadFailure> cases = {
        {"camn.tab missing", [](auto&, auto& p) { std::remove(p.camn.c_str()); }, -249, "語意樹讀取失敗\n"},
        {"camn.tab parents cut", [](auto&, auto& p) { ZeltoTest::writeFile(p.camn, ZeltoTest::readFile(p.camn).substr(0, 21)); }, -249, "語意樹讀取失敗\n"},
        {"phrase.tab missing", [](auto&, auto& p) { std::remove(p.phrase.c_str()); }, -248, "短語樹讀取失敗\n"},
        {"p2b.tab missing", [](auto&, auto& p) { std::remove(p.p2b.c_str()); }, -251, "同碼字表讀取失敗\n"},
        {"env.tab missing", [](auto&, auto& p) { std::remove(p.env.c_str()); }, -247, "語境樹讀取失敗\n"},
        {"gnrule.tab missing", [](auto&, auto& p) { std::remove(p.gnrule.c_str()); }, -247, ""},
        {"gnrule.tab for another semantic tree", rulesAgainst([](auto& o) { o.camn.stamp = 1; }), -247, "通則檔與語意樹檔不符\n"},
        {"gnrule.tab for another phrase tree", rulesAgainst([](auto& o) { o.phrase.stamp = 1; }), -247, "通則檔與片語樹檔不符\n"},
        {"gnrule.tab for another environment tree", rulesAgainst([](auto& o) { o.env.stamp = 1; }), -247,
         "通則檔與語境樹檔不符\n"},
        {"zelto.tab missing", [](auto&, auto& p) { std::remove(p.zelto.c_str()); }, -255, "主資料庫開啟失敗\n"},
        {"zelto.tab for another p2b.tab", dictionaryAgainst([](auto& o) { o.p2b.stamp = 1; }), -254, "主資料檔與同音字表檔不符\n"},
        {"zelto.tab for other rules", dictionaryAgainst([](auto& o) { o.gnrule.stamp = 1; }), -254, "主資料檔與通則檔不符\n"},
        {"p2b.tab body cut", [&](auto&, auto& p) { truncate(p.p2b, 2); }, -251, "同音字表讀取失敗\n"},
        {"env.tab body cut", [&](auto&, auto& p) { truncate(p.env, 1); }, -250, "語境樹讀取失敗\n"},
        {"zelto.tab body cut", [&](auto&, auto& p) { truncate(p.zelto, 1); }, -246, "主資料庫讀取失敗"},
        {"zelto.tab header cut", [&](auto&, auto& p) { ZeltoTest::writeFile(p.zelto, ZeltoTest::readFile(p.zelto).substr(0, 12)); }, -246, "主資料庫讀取失敗"},
    };
    for (const LoadFailure& c : cases) {
        // Each case gets its own folder, tables and database, so that one damage cannot add to
        // another.
        ZeltoTest::TempDir folder;
        PhoneticTest::FixtureTables t;
        EngineTablePaths p = t.write(folder.path());
        c.breakIt(t, p);
        PhoneticTest::UserWordsDouble base;
        std::string message;
        EXPECT_EQ(base.loadTable(p, message), c.code) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(B5ToU8(message), c.message) << c.what;
        }
        EXPECT_FALSE(base.lock()) << c.what;
        // A look-up after a failed load must give 0 instead of reading from an image that is not
        // there.
        EXPECT_EQ(base.getBig5(0, 0), 0) << c.what;
    }
}

TEST_F(WindowsBaseLoadTest, MissingRulesReportTheirOwnMessage) {
    std::remove(paths.gnrule.c_str());
    PhoneticTest::UserWordsDouble base;
    std::string message;
    EXPECT_EQ(base.loadTable(paths, message), -247);
    EXPECT_EQ(B5ToU8(message), "通則檔 " + paths.gnrule + " 開啟失敗");
}

// The file system gets paths as they are (UTF-8), also with characters that Big5 lacks.
TEST_F(WindowsBaseLoadTest, TablesLoadFromAFolderWhoseNameBig5CannotSpell) {
    const std::string folder = dir.file("表格 ü😀");
    // The tables are written into this folder next, so it has to exist first.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    EngineTablePaths there = tables.write(folder);
    PhoneticTest::UserWordsDouble base;
    std::string message;
    ASSERT_EQ(base.loadTable(there, message), 0) << B5ToU8(message);
    EXPECT_TRUE(base.lock());
    EXPECT_EQ(base.getBig5(base.pcode(code("ㄉㄜ˙")), 0), b5char("的"));
    ph2b5Center alone;
    EXPECT_TRUE(alone.loadTable(there.p2b));

    std::remove(there.gnrule.c_str());
    EXPECT_EQ(base.loadTable(there, message), -247);
    // The search runs on the raw message, without B5ToU8, because the path stands in it as UTF-8
    // and a conversion from Big5 would spoil it.
    EXPECT_NE(message.find(there.gnrule), std::string::npos) << "the path is named as it is";
}

TEST_F(WindowsBaseLoadTest, OutOfMemoryGivesItsCodeAndALaterLoadSucceeds) {
    PhoneticTest::UserWordsDouble base;
    // The area for learned records alone takes 9000 bytes, so a limit of 1000 stops the load at
    // the image.
    expectLimitedLoadFails(base, 1000, -252, "記憶體不足");  // far below the image
}

TEST_F(WindowsBaseLoadTest, CustomBlocksThatCannotBeMadeGiveTheirCode) {
    PhoneticTest::UserWordsDouble base;
    std::string message;
    ASSERT_EQ(base.loadTable(paths, message), 0);
    const std::size_t image = base.imageSize();
    // The request is four times the image size, while the limit below is twice that size. The
    // image can then be allocated, and the load fails later, at the custom blocks.
    ASSERT_EQ(base.spaceIncrement(static_cast<int>(image * 4)), 0);  // the process's body block is now large
    // One database at a time: a load replaces the process's blocks under any other database object.
    expectLimitedLoadFails(base, image * 2, -245, "輔助辭典初始失敗");
}

TEST(MapMemTest, KeepsContentWhenResizedAndRefusesEmptyRequests) {
    mapMem block;
    auto* first = static_cast<std::uint8_t*>(block.openMem("block", 4));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first[3], 0);
    std::memcpy(first, "abcd", 4);
    auto* bigger = static_cast<std::uint8_t*>(block.openMem("block", 8));
    ASSERT_NE(bigger, nullptr);
    // Growing keeps the four old bytes and fills the new ones with zeros. The old pointer is not
    // used again, as the block may have moved.
    EXPECT_EQ(std::memcmp(bigger, "abcd\0\0\0\0", 8), 0);
    EXPECT_EQ(block.openMem("block", 0), nullptr);
    EXPECT_EQ(block.openMem("", 16), nullptr);
    // The two refused requests must leave the block and its size as they were.
    EXPECT_EQ(block.block(), bigger);
    EXPECT_EQ(block.size(), 8u);
    auto* smaller = static_cast<std::uint8_t*>(block.openMem("block", 2));
    EXPECT_EQ(std::memcmp(smaller, "ab", 2), 0);
    block.freeMem();
    EXPECT_EQ(block.block(), nullptr);

    char text[] = "123456";
    // Source and destination overlap, with the destination one byte higher. A plain forward copy
    // would spread the first byte and give "111116"; moving "1234" up by one gives "112346", with
    // the last byte untouched.
    hmemmove(text + 1, text, 4);
    EXPECT_EQ(std::string(text), "112346");
}

TEST(BFileTest, OpensReadsWritesAndSeeks) {
    ZeltoTest::TempDir dir;
    bFile file;
    // Before a file is open, seek reports -1 and read returns 0 without touching the null buffer.
    EXPECT_EQ(file.seek(0, SEEK_SET), -1);
    EXPECT_EQ(file.read(nullptr, 4), 0u);
    EXPECT_EQ(file.open(dir.file("none"), bFile::Read), 1);
    ASSERT_EQ(file.open(dir.file("f"), bFile::Write), 0);
    EXPECT_EQ(file.write("hello", 5), 5u);
    file.close();
    ASSERT_EQ(file.open(dir.file("f"), bFile::Read), 0);
    EXPECT_EQ(file.size(), 5);
    EXPECT_EQ(file.seek(2, SEEK_SET), 2);
    char buffer[8] = {};
    // Three bytes are left from offset 2 of a five-byte file, so a request for eight returns 3.
    // The zeroed buffer ends the string.
    EXPECT_EQ(file.read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer), "llo");
    ASSERT_EQ(file.open(dir.file("g"), 0), 0);  // read and write a new file
    EXPECT_EQ(file.write("xy", 2), 2u);
    // The position stands behind the two written bytes, so it goes back to the start before they
    // can be read.
    EXPECT_EQ(file.seek(0, SEEK_SET), 0);
    EXPECT_EQ(file.read(buffer, 2), 2u);
}

}  // namespace
