// Tests of the engine bridge over fixture tables: conversion, learning switch, cursor, limits, user files and failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PhoneticFixture.h"
#include "model/TokenVector.h"
#include "phonetic/Zelto8Adapter.h"
#include "phonetic/ZtphJBridge.h"
#include "phonetic/learnRecord.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

namespace {

using PhoneticTest::b5;

// Drives the bridge over small tables written afresh for each test. A syllable is turned into its
// table index, inserted in the input line, converted by updateZeltoBuffer() and read back as Big5
// text with one mark per byte. User files are read when a bridge opens and saved when it is
// destroyed, so tests set the user folder before open() and end the bridge's life before looking
// at saved lessons. The adapter tests work the same line from a token vector, and the last tests
// check what remains usable when tables are missing or damaged.
class ZtphJBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = tablesDir.file("PhTab");
        // The tables sit in a subfolder because the process-wide instance is given only the parent
        // folder, through ZELTO10_BUNDLE.
        ASSERT_EQ(mkdir(tables.c_str(), 0700), 0);
        PhoneticTest::FixtureTables().write(tables);
        // Tests that need another user folder change this before they call open().
        user = userDir.path();
    }
    std::unique_ptr<ZtphJBridge> open() { return std::make_unique<ZtphJBridge>(tables, user); }
    // Gives kZtphInvalidSyllable for text that is no syllable and for a syllable the table lacks.
    short index(ZtphJBridge& bridge, const std::string& zhuyin) {
        return bridge.convertBig5SyllableToIcode11(b5(zhuyin));
    }
    // Inserts the syllables, split at blanks, without converting them; callers follow with
    // updateZeltoBuffer() when they need the converted text.
    void type(ZtphJBridge& bridge, const std::string& syllables) {
        std::istringstream in(syllables);
        std::string s;
        while (in >> s) bridge.insertIcode11(index(bridge, s));
    }
    std::string shown(ZtphJBridge& bridge) { return B5ToU8(bridge.getZeltoBufWhole().b5Buffer); }
    // One lesson for 擬好 read ㄋㄧˇ ㄏㄠˇ.
    learnRecord niHaoLesson(ZtphJBridge& bridge) {
        // Value-initialised so that the slots after the two used ones are zero.
        learnRecord lesson{};
        // Lessons store the table's own syllable indexes, so an open bridge is needed to build
        // one, and it must be read back over the same tables.
        lesson.codes[0] = static_cast<std::uint16_t>(index(bridge, "ㄋㄧˇ"));
        lesson.codes[1] = static_cast<std::uint16_t>(index(bridge, "ㄏㄠˇ"));
        lesson.chars[0] = PhoneticTest::b5chars("擬")[0];
        lesson.chars[1] = PhoneticTest::b5chars("好")[0];
        lesson.flags = 2;
        lesson.score = 1;
        return lesson;
    }

    ZeltoTest::TempDir tablesDir, userDir;
    std::string tables, user;
};

TEST_F(ZtphJBridgeTest, OpensTablesLineAndUserFiles) {
    auto bridge = open();
    EXPECT_TRUE(bridge->isKernelOpen());
    EXPECT_TRUE(bridge->bothLock());
    EXPECT_EQ(bridge->statusText(), "");
    EXPECT_EQ(bridge->kernelConfig().version, 788);
    // The base is a path without extension; the user files are this name with .DIC, .UDB or .LRN
    // added.
    EXPECT_EQ(bridge->kernelConfig().userBasePath, user + "/USER");
    EXPECT_EQ(bridge->kernelConfig().configPath, tables + "/ZELTO.INI");
    EXPECT_EQ(bridge->database().userBaseName(), user + "/USER");
    ASSERT_NE(bridge->inputLine(), nullptr);
    EXPECT_EQ(bridge->inputLine()->lineLimit(), ZtphJBridge::kLineBytes);
    EXPECT_EQ(bridge->inputLine()->spWordMode(), 3);
    EXPECT_EQ(bridge->inputLine()->sourceWord(), 7);  // learning switched on
}

TEST_F(ZtphJBridgeTest, ConvertsAWordWithMarksPerByte) {
    auto bridge = open();
    type(*bridge, "ㄋㄧˇ ㄏㄠˇ");
    EXPECT_EQ(bridge->updateZeltoBuffer(), 1);
    const ZeltoBufferInfo line = bridge->getZeltoBufWhole();
    EXPECT_EQ(B5ToU8(line.b5Buffer), "你好");
    // Two characters of two bytes each make four marks: "[" opens the word, "]" closes it and "-"
    // fills the bytes between.
    EXPECT_EQ(line.boundary, "[--]");
    EXPECT_EQ(bridge->byteLengthOfWholeBuffer(), 4);
    EXPECT_EQ(bridge->updateZeltoBuffer(), 0);  // nothing left to convert
    EXPECT_EQ(bridge->clearBuffer(), 0);
    EXPECT_EQ(bridge->getZeltoBufWhole().b5Buffer, "");
}

TEST_F(ZtphJBridgeTest, SyllableConversions) {
    auto bridge = open();
    const short ba = index(*bridge, "ㄅㄚ");
    EXPECT_TRUE(bridge->isIcode11(ba));
    // The same syllable reached from Big5 text and from its packed code must give the same index.
    EXPECT_EQ(ba, bridge->icode14to11(PhoneticTest::code("ㄅㄚ")));
    EXPECT_EQ(B5ToU8(bridge->icode2strz11(ba)), "ㄅㄚ");
    EXPECT_EQ(bridge->convertBig5SyllableToIcode11("abc"), kZtphInvalidSyllable);
    EXPECT_EQ(bridge->convertBig5SyllableToIcode11(b5("ㄅㄛ")), kZtphInvalidSyllable);  // not in the table
    // 2047, the largest value of 11 bits, stands for a syllable the table lacks, which is why
    // isIcode11 must reject it.
    EXPECT_EQ(bridge->icode14to11(PhoneticTest::code("ㄅㄛ")), 2047);
    EXPECT_FALSE(bridge->isIcode11(2047));
    // Punctuation has indexes that pass the symbol test, while a syllable's index does not; a
    // letter has none and gives -1.
    const short comma = bridge->symbolToIcode11(',');
    EXPECT_TRUE(bridge->isSymbolIcode11(comma));
    EXPECT_FALSE(bridge->isSymbolIcode11(ba));
    EXPECT_EQ(bridge->symbolToIcode11('A'), -1);
    const char* rest = nullptr;
    const std::string two = b5("ㄅㄚㄇㄚ");
    EXPECT_EQ(bridge->str2pcode14(two.c_str(), &rest), PhoneticTest::code("ㄅㄚ"));
    // Only the first syllable is parsed; rest points behind its two Big5 symbols, two bytes each.
    EXPECT_EQ(rest - two.c_str(), 4);
}

TEST_F(ZtphJBridgeTest, LearningSwitch) {
    auto bridge = open();
    struct Step {
        short onOff;
        short source;
    };
    // Learning starts switched on. 0 switches it off, 1 switches it on and -1 flips it: from 7 the
    // first step gives 3, the two flips give 7 and 3 again, and repeating 1 or 0 changes nothing.
    const Step steps[] = {{0, 3}, {-1, 7}, {-1, 3}, {1, 7}, {1, 7}, {0, 3}, {0, 3}};
    for (const Step& s : steps) {
        bridge->setLearning(s.onOff);
        EXPECT_EQ(bridge->inputLine()->sourceWord(), s.source) << "after setLearning(" << s.onOff << ")";
    }
}

TEST_F(ZtphJBridgeTest, CursorMovesByUnits) {
    auto bridge = open();
    type(*bridge, "ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ ㄅㄚ");
    winAnalysisEntity& line = *bridge->inputLine();
    EXPECT_EQ(bridge->moveZeltoCursor(0), 0);
    // After five insertions the cursor stands behind the last one, and a move by 0 leaves it
    // there.
    EXPECT_EQ(line.cursorUnit(), 5);
    // Moves are relative and count characters, not bytes: 5 - 3 = 2, then 2 + 2 = 4.
    EXPECT_EQ(bridge->moveZeltoCursor(-3), 0);
    EXPECT_EQ(line.cursorUnit(), 2);
    EXPECT_EQ(bridge->moveZeltoCursor(2), 0);
    EXPECT_EQ(line.cursorUnit(), 4);
    EXPECT_EQ(bridge->moveZeltoCursorHome(), 0);
    EXPECT_EQ(line.cursorUnit(), 0);
    // Going to the end returns the byte position, 10 for five two-byte characters, while going
    // home returns 0.
    EXPECT_EQ(bridge->moveZeltoCursorEnd(), 10);
    // Byte 5 is the second half of the third character, so the cursor settles on that character's
    // start, byte 4.
    EXPECT_EQ(bridge->locateZeltoCursor(5), 0);
    EXPECT_EQ(line.cursorBytePosition(), 4);
    EXPECT_EQ(bridge->locateZeltoCursor(-1), kZtphNegativePosition);
    EXPECT_EQ(bridge->getFocusIcode11(), index(*bridge, "ㄅㄚ"));
}

TEST_F(ZtphJBridgeTest, TogglingTheDisconnectTwiceRestoresTheLine) {
    auto bridge = open();
    type(*bridge, "ㄋㄧˇ ㄏㄠˇ");
    bridge->updateZeltoBuffer();
    const ZeltoBufferInfo before = bridge->getZeltoBufWhole();
    // One step back puts the cursor between the two characters, the place where the toggle cuts
    // the word.
    bridge->moveZeltoCursor(-1);
    EXPECT_EQ(bridge->toggleZeltoDisconnect(), 0);
    bridge->updateZeltoBuffer();
    // With the word cut, neither character belongs to a word, so all four bytes are marked blank.
    EXPECT_EQ(bridge->getZeltoBufWhole().boundary, "    ");
    // The cursor has not moved since the first toggle, so this one acts on the same place and
    // takes the cut away.
    EXPECT_EQ(bridge->toggleZeltoDisconnect(), 0);
    bridge->updateZeltoBuffer();
    const ZeltoBufferInfo after = bridge->getZeltoBufWhole();
    EXPECT_EQ(after.b5Buffer, before.b5Buffer);
    EXPECT_EQ(after.boundary, before.boundary);
}

TEST_F(ZtphJBridgeTest, TwentyFifthSyllableAtLimit48CommitsTheHead) {
    auto bridge = open();
    // The limit counts bytes: 48 bytes hold 24 two-byte characters, so the loop below fills the
    // line exactly.
    ASSERT_TRUE(bridge->adjustZeltoBufSize(48));
    for (int i = 0; i < 24; ++i) type(*bridge, "ㄅㄚ");
    EXPECT_EQ(bridge->byteLengthOfWholeBuffer(), 48);
    EXPECT_EQ(bridge->inputLine()->headUnit(), 0);
    type(*bridge, "ㄅㄚ");
    // The head moves on by one character to make room, so the line stays at 48 bytes instead of
    // refusing the syllable.
    EXPECT_EQ(bridge->inputLine()->headUnit(), 1);
    EXPECT_EQ(bridge->byteLengthOfWholeBuffer(), 48);
}

TEST_F(ZtphJBridgeTest, InsertionsOfEveryKind) {
    auto bridge = open();
    EXPECT_EQ(bridge->insertAscii('a'), 0);
    EXPECT_EQ(bridge->insertAscii('1'), 0);
    EXPECT_EQ(bridge->insertWhiteBig5Code(), 0);
    // Inserts the syllable with its character already chosen; 擬 has to survive the conversion
    // although 你好 is a word of the tables.
    EXPECT_EQ(bridge->stableInsertFocus(index(*bridge, "ㄋㄧˇ"), PhoneticTest::b5char("擬")), 0);
    // Inserting a syllable returns a Big5 character for it at once, before any conversion.
    EXPECT_EQ(bridge->insertIcode11(index(*bridge, "ㄏㄠˇ")), PhoneticTest::b5char("好"));
    // An invalid index returns 0 and adds nothing, as the text checked below shows.
    EXPECT_EQ(bridge->insertIcode11(kZtphInvalidSyllable), 0);
    bridge->updateZeltoBuffer();
    const ZeltoBufferInfo line = bridge->getZeltoBufWhole();
    EXPECT_EQ(B5ToU8(line.b5Buffer), "a1　擬好");
    // One mark per byte, eight in all: blanks for the two one-byte characters, "<>" for the wide
    // space, and blanks for 擬好, which is not joined as a word.
    EXPECT_EQ(line.boundary, "  <>    ");
    ::testing::internal::CaptureStderr();
    // Unlike insertIcode11, this call reports a bad index with an error code and a line on
    // standard error.
    EXPECT_EQ(bridge->stableInsertFocus(2047, 0), kZtphLineRefused);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("stableInsertFocus"), std::string::npos);
}

TEST_F(ZtphJBridgeTest, FocusWordsThroughTheBridge) {
    auto bridge = open();
    type(*bridge, "ㄋㄧˇ ㄏㄠˇ");
    bridge->updateZeltoBuffer();
    // The words offered depend on the cursor, so it is put before ㄋㄧˇ to ask for words at that
    // syllable.
    bridge->moveZeltoCursorHome();
    // Both buffers start zeroed, and the size passed for kinds is one less than its length, so its
    // last byte stays zero.
    char words[900] = {}, kinds[101] = {};
    short focus = -1;
    // The return value is the number of words found, and focus is filled with the index of the
    // syllable at the cursor.
    ASSERT_EQ(bridge->getFocusVocs(focus, words, sizeof words, kinds, 100), 1);
    EXPECT_EQ(focus, index(*bridge, "ㄋㄧˇ"));
    EXPECT_EQ(B5ToU8(words), "你好");
}

// --- the adapter over the real bridge ---

ZELTO::TokenPtr syllableToken(const std::string& zhuyin) {
    // Only the reading is set here; a test that wants a particular character sets isFixed and word
    // afterwards.
    auto t = std::make_shared<ZELTO::Token>();
    t->charStrVec.push_back(zhuyin);
    t->keystrokes = zhuyin;
    return t;
}

TEST_F(ZtphJBridgeTest, AdapterConvertsATokenVectorInPlace) {
    auto bridge = open();
    Zelto8Adapter adapter(bridge.get());
    ZELTO::TokenVector tokens;
    for (const char* s : {"ㄅㄚ", "ㄕˋ", "ㄙˋ", "ㄇㄚ"}) {
        tokens.push_back(syllableToken(s));
        // Called after every added token, as in typing, so the repeated runs over a growing vector
        // must not pile up earlier syllables in the line.
        adapter.predictAndUpdateTokenVector(tokens);
    }
    EXPECT_EQ(tokens.composedString(0, 4), "八是四媽");
    std::vector<bool> joins;
    // The flag tells whether a token is joined to the one after it, so within a four-character
    // word it is true three times and false at the last token.
    for (const auto& t : tokens) joins.push_back(t->withSuffixInZelto8);
    EXPECT_EQ(joins, (std::vector<bool>{true, true, true, false}));

    // Candidates for the last token come from the positions 0..3 that reach it.
    std::vector<std::string> words;
    for (const Candidate& c : adapter.GetMultiSyllabicHomophonesAcrossCursor(bridge.get(), 3)) words.push_back(c.word);
    EXPECT_EQ(words, (std::vector<std::string>{"八是四媽"}));
}

TEST_F(ZtphJBridgeTest, AdapterKeepsAFixedCharacter) {
    auto bridge = open();
    Zelto8Adapter adapter(bridge.get());
    ZELTO::TokenVector tokens;
    tokens.push_back(syllableToken("ㄋㄧˇ"));
    tokens.push_back(syllableToken("ㄏㄠˇ"));
    // Both fields are needed to pin a character; a free ㄋㄧˇ before ㄏㄠˇ converts to 你.
    tokens[0]->isFixed = true;
    tokens[0]->word = "擬";
    adapter.predictAndUpdateTokenVector(tokens);
    EXPECT_EQ(tokens.composedString(0, 2), "擬好");
}

TEST_F(ZtphJBridgeTest, AdapterGivesWordsStartingAtTheFirstSyllableOfTheTable) {
    // The table's syllable 0 is the one of lowest code; a word starting there still has candidates.
    auto bridge = open();
    // Guards the premise of the test: index 0 is a valid syllable and must not be taken to mean
    // that there is none.
    ASSERT_EQ(index(*bridge, "ㄅㄚ"), 0);
    Zelto8Adapter adapter(bridge.get());
    ZELTO::TokenVector tokens;
    for (const char* s : {"ㄅㄚ", "ㄕˋ", "ㄙˋ"}) tokens.push_back(syllableToken(s));
    adapter.predictAndUpdateTokenVector(tokens);
    std::vector<std::string> words;
    // Position 2 is the last syllable, and the word found there begins two positions earlier, at
    // index 0.
    for (const Candidate& c : adapter.GetMultiSyllabicHomophonesAcrossCursor(bridge.get(), 2)) words.push_back(c.word);
    EXPECT_EQ(words, (std::vector<std::string>{"八是四"}));
}

// --- user files ---

// The kept line is put back once, as it stood, converting as it would have, unless a lesson, the
// learning switch or the line's size changed what its look-ups would give; a line whose building
// committed head words is not kept.
TEST_F(ZtphJBridgeTest, TheKeptLineIsPutBackUntilWhatItWasLookedUpUnderChanges) {
    auto bridge = open();
    type(*bridge, "ㄋㄧˇ ㄏㄠˇ");
    // A key other than 0 means the line was kept; it is taken before the conversion so that the
    // restored line still has something to convert.
    std::uint64_t kept = bridge->keepZeltoLine();
    ASSERT_NE(kept, 0u);
    bridge->updateZeltoBuffer();
    const std::string converted = shown(*bridge);
    type(*bridge, "ㄅㄚ");
    bridge->updateZeltoBuffer();
    ASSERT_TRUE(bridge->restoreZeltoLine(kept));
    // Four bytes again: the ㄅㄚ typed after keeping is gone.
    EXPECT_EQ(bridge->byteLengthOfWholeBuffer(), 4);
    EXPECT_EQ(bridge->updateZeltoBuffer(), 1) << "put back as it stood before converting";
    EXPECT_EQ(shown(*bridge), converted);
    EXPECT_FALSE(bridge->restoreZeltoLine(kept)) << "put back once";
    kept = bridge->keepZeltoLine();
    // Each call keeps the current line under a new key, which ends the use of the earlier one.
    ASSERT_NE(bridge->keepZeltoLine(), kept);
    EXPECT_FALSE(bridge->restoreZeltoLine(kept)) << "another line was kept since";

    kept = bridge->keepZeltoLine();
    learnRecord lesson = niHaoLesson(*bridge);
    // A lesson can change which characters a look-up prefers, so a line looked up before it may no
    // longer be put back.
    bridge->database().learn(&lesson, 1);
    EXPECT_FALSE(bridge->restoreZeltoLine(kept)) << "after a lesson";

    kept = bridge->keepZeltoLine();
    // Setting the switch to the state it already has changes no look-up, so the kept line remains
    // usable.
    bridge->setLearning(1);
    EXPECT_TRUE(bridge->restoreZeltoLine(kept)) << "learning was on already";
    kept = bridge->keepZeltoLine();
    bridge->setLearning(0);
    EXPECT_FALSE(bridge->restoreZeltoLine(kept)) << "after learning was switched off";

    kept = bridge->keepZeltoLine();
    // From here the line holds 4 bytes, two characters, which the last part of the test relies on.
    bridge->adjustZeltoBufSize(4);
    EXPECT_FALSE(bridge->restoreZeltoLine(kept)) << "after the line's size changed";

    bridge->clearBuffer();
    // Three syllables need 6 bytes where 4 fit, so the head is committed during typing. The line
    // no longer holds all that was typed, and keeping it answers 0, a key that restores nothing.
    type(*bridge, "ㄋㄧˇ ㄏㄠˇ ㄅㄚ");
    EXPECT_EQ(bridge->keepZeltoLine(), 0u) << "the first word was committed while the line was built";
    EXPECT_FALSE(bridge->restoreZeltoLine(kept));
}

TEST_F(ZtphJBridgeTest, UserWordsComeFromTheUserDataFolder) {
    user = userDir.file("使用者\xF0\x9F\x98\x80");  // a folder name Big5 cannot spell
    ASSERT_TRUE(ZeltoTest::writeFile(user + "/USER.DIC", b5("八四 ㄅㄚㄙˋ\n")));
    auto bridge = open();
    // The path keeps its UTF-8 bytes; a passage through Big5 would lose the last character of the
    // folder name.
    EXPECT_EQ(bridge->database().userBaseName(), user + "/USER");
    type(*bridge, "ㄅㄚ ㄙˋ");
    bridge->updateZeltoBuffer();
    EXPECT_EQ(shown(*bridge), "八四");
    EXPECT_EQ(bridge->getZeltoBufWhole().boundary, "[--]");
    EXPECT_FALSE(ZeltoTest::readFile(user + "/USER.UDB").empty());
}

TEST_F(ZtphJBridgeTest, RejectedChangeLinesAreReported) {
    // One character with two syllables: the counts differ, so the line is rejected.
    ASSERT_TRUE(ZeltoTest::writeFile(user + "/USER.DIC", b5("八 ㄅㄚㄅㄚ\n")));
    auto bridge = open();
    EXPECT_EQ(bridge->statusText(), "");  // opening the line clears it
    // The change file is read again here, which brings back the message that opening the line had
    // cleared. Bit 0x10 is set because there is a change file; the damaged-table test expects it
    // clear without one.
    EXPECT_EQ(bridge->customizeZeltoBase() & 0x31, 0x31);
    EXPECT_EQ(B5ToU8(bridge->statusText()), "* 輔助辭典異動檔有誤，請參看 " + user + "/USER.DIC\n");
}

TEST_F(ZtphJBridgeTest, TooLongUserFolderKeepsUserWordsInMemory) {
    // A folder name of 260 characters; the bridge answers with an empty base name and goes on
    // converting.
    user = userDir.path() + "/" + std::string(260, 'u');
    ::testing::internal::CaptureStderr();
    auto bridge = open();
    // Run again for its status text, since opening the input line clears the text of the first
    // run.
    bridge->customizeZeltoBase();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(bridge->database().userBaseName(), "");
    EXPECT_EQ(B5ToU8(bridge->statusText()), "* 輔助辭典僅供線上測試，不回存\n");
    type(*bridge, "ㄋㄧˇ ㄏㄠˇ");
    bridge->updateZeltoBuffer();
    EXPECT_EQ(shown(*bridge), "你好");
}

TEST_F(ZtphJBridgeTest, ClosingSavesWhatWasLearned) {
    {
        auto bridge = open();
        type(*bridge, "ㄋㄧˇ ㄏㄠˇ");
        bridge->updateZeltoBuffer();
        // Cutting a converted word at the cursor is what gives the engine something to learn;
        // without it there would be nothing to save.
        bridge->moveZeltoCursor(-1);
        bridge->toggleZeltoDisconnect();
        bridge->updateZeltoBuffer();
        ASSERT_TRUE(bridge->database().learnDirty());
    }
    // The block above has ended, so the bridge is destroyed and has written its lessons.
    EXPECT_FALSE(ZeltoTest::readFile(user + "/USER.LRN").empty());
}

// The process-wide bridge is destroyed with the other statics at exit and saves what was learned
// then; the engine's memory must still be there. The child process learns and exits as the host does.
TEST_F(ZtphJBridgeTest, TheInstanceSavesWhatWasLearnedAtProcessExit) {
    ZeltoTest::TempDir home;
    const std::string basePathFile = userDir.file("base-path");
    // The exit of a whole process can only be watched from outside, and the environment set in the
    // child leaves the parent's untouched.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Both variables must be set before the first getInstance(), which takes its folders from
        // them.
        setenv("ZELTO10_BUNDLE", tablesDir.path().c_str(), 1);
        setenv("HOME", home.path().c_str(), 1);
        ZtphJBridge* bridge = ZtphJBridge::getInstance();
        learnRecord lesson = niHaoLesson(*bridge);
        bridge->database().learn(&lesson, 1);
        const bool learned = bridge->database().learnDirty() && bridge->database().learnCount() == 1;
        // The child's memory is not shared with the parent, so the path goes through a file.
        const bool written = ZeltoTest::writeFile(basePathFile, bridge->kernelConfig().userBasePath);
        // std::exit destroys the statics, the bridge among them, but not the locals of this
        // function, so the child does not take down the temporary folders the parent still reads.
        // Status 3 separates a failed preparation from a crash during exit.
        std::exit(learned && written ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A crash while the statics are destroyed would end the child by a signal, not by an exit
    // status.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string base = ZeltoTest::readFile(basePathFile);
    ASSERT_FALSE(base.empty());
    // The saved lesson is read back whole.
    ZtphJBridge again(tables, base.substr(0, base.rfind('/')));
    ASSERT_EQ(again.database().learnCount(), 1);
    learnRecord saved{};
    ASSERT_TRUE(again.database().readLearnRec(&saved, 0));
    // The indexes are looked up anew in the second bridge; they match because both bridges read
    // the same tables.
    EXPECT_EQ(saved.codes[0], static_cast<std::uint16_t>(index(again, "ㄋㄧˇ")));
    EXPECT_EQ(saved.codes[1], static_cast<std::uint16_t>(index(again, "ㄏㄠˇ")));
    EXPECT_EQ(saved.chars[0], PhoneticTest::b5chars("擬")[0]);
    EXPECT_EQ(saved.chars[1], PhoneticTest::b5chars("好")[0]);
}

// --- failures ---

TEST_F(ZtphJBridgeTest, MissingTablesLeaveTheKernelClosed) {
    ZeltoTest::TempDir empty;
    ZtphJBridge bridge(empty.path(), user);
    EXPECT_FALSE(bridge.isKernelOpen());
    EXPECT_EQ(bridge.kernelLoadResult(), -249);
    EXPECT_FALSE(bridge.bothLock());
    // Customizing tries to load the tables again, and as they are still missing it returns the
    // same code as the first attempt.
    EXPECT_EQ(bridge.customizeZeltoBase(), -249);
    EXPECT_EQ(bridge.openZeltoInputLine(), -249);
    // With the kernel closed every call must return without touching the engine. The failure
    // values differ: insertion and conversion give 0, the end position gives -1 and the calls
    // after it give kZtphNoKernel.
    EXPECT_EQ(bridge.insertIcode11(0), 0);
    EXPECT_EQ(bridge.updateZeltoBuffer(), 0);
    EXPECT_EQ(bridge.moveZeltoCursorEnd(), -1);
    EXPECT_EQ(bridge.moveZeltoCursorHome(), kZtphNoKernel);
    EXPECT_EQ(bridge.moveZeltoCursor(1), kZtphNoKernel);
    EXPECT_EQ(bridge.locateZeltoCursor(0), kZtphNoKernel);
    EXPECT_EQ(bridge.toggleZeltoDisconnect(), kZtphNoKernel);
    EXPECT_EQ(bridge.insertAscii('a'), kZtphNoKernel);
    EXPECT_EQ(bridge.insertWhiteBig5Code(), kZtphNoKernel);
    EXPECT_EQ(bridge.stableInsertFocus(0, 0), kZtphNoKernel);
    EXPECT_EQ(bridge.clearBuffer(), kZtphNoKernel);
    EXPECT_EQ(bridge.getZeltoBufWhole().b5Buffer, "");
    EXPECT_EQ(bridge.getZeltoBufWhole().boundary, "");
    char words[16], kinds[4];
    short focus = 0;
    EXPECT_EQ(bridge.getFocusVocs(focus, words, sizeof words, kinds, sizeof kinds), -1);
    EXPECT_EQ(bridge.getFocusIcode11(), kZtphNoFocus);
    EXPECT_FALSE(bridge.adjustZeltoBufSize(128));
    EXPECT_EQ(bridge.byteLengthOfWholeBuffer(), 0);
    // Without "p2b.tab" the bridge's own table is empty too.
    EXPECT_FALSE(bridge.isIcode11(0));
    EXPECT_EQ(bridge.convertBig5SyllableToIcode11(b5("ㄅㄚ")), kZtphInvalidSyllable);
    EXPECT_EQ(bridge.icode14to11(PhoneticTest::code("ㄅㄚ")), 2047);

    Zelto8Adapter adapter(&bridge);
    ZELTO::TokenVector tokens;
    tokens.push_back(syllableToken("ㄅㄚ"));
    ::testing::internal::CaptureStderr();
    adapter.predictAndUpdateTokenVector(tokens);  // logs the mismatch, changes nothing
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("token: "), std::string::npos);
    EXPECT_EQ(tokens[0]->word, "");
}

TEST_F(ZtphJBridgeTest, DamagedTableIsReportedAndRetried) {
    ASSERT_TRUE(ZeltoTest::writeFile(tables + "/zelto.tab", "short"));
    ZtphJBridge bridge(tables, user);
    EXPECT_FALSE(bridge.isKernelOpen());
    EXPECT_NE(bridge.kernelLoadResult(), 0);
    EXPECT_FALSE(bridge.statusText().empty());
    // The repaired tables are picked up by the same bridge object; customizeZeltoBase() repeats
    // the opening that failed in the constructor.
    PhoneticTest::FixtureTables().write(tables);
    EXPECT_EQ(bridge.customizeZeltoBase() & 0x11, 0x01);  // opens now; no change file
    EXPECT_TRUE(bridge.isKernelOpen());
}

TEST_F(ZtphJBridgeTest, InstanceIsMadeOnceOverTheInstalledFolders) {
    ZeltoTest::TempDir home;
    const char* oldBundle = std::getenv("ZELTO10_BUNDLE");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings because the pointers from getenv may no longer be valid once setenv has
    // replaced the values.
    const std::string savedBundle = oldBundle ? oldBundle : "", savedHome = oldHome ? oldHome : "";
    setenv("ZELTO10_BUNDLE", tablesDir.path().c_str(), 1);
    setenv("HOME", home.path().c_str(), 1);
    ZtphJBridge* first = ZtphJBridge::getInstance();
    EXPECT_EQ(ZtphJBridge::getInstance(), first);
    EXPECT_TRUE(first->isKernelOpen());
    // rfind with start position 0 can match only at the front, so this checks that the user files
    // lie below the temporary home.
    EXPECT_EQ(first->kernelConfig().userBasePath.rfind(home.path(), 0), 0u);
    // Released while the temporary home still exists and before the environment is put back, so
    // that later tests do not meet this instance.
    ZtphJBridge::release();
    // A variable that was unset before is removed again, because an empty value is not the same as
    // none.
    if (oldBundle) setenv("ZELTO10_BUNDLE", savedBundle.c_str(), 1); else unsetenv("ZELTO10_BUNDLE");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
