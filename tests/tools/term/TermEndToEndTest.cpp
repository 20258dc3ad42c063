// zelto10-term run as a program over the bundle the data build laid out: the real tables, the
// Chinese module and the conversion engine, a fresh home each time, the key script on standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/OVDictionary.h"
#include "platform/Bundle.h"
#include "support/FolderWatch.h"
#include "support/TestSupport.h"
#include "tools/DatabaseRows.h"
#include "tools/term/InstalledTerm.h"
#include "util/AVDictionary.h"

namespace {

// What one run of the program left behind; records holds the lines of standard output, whatever
// they are, so with --help they are usage text.
struct TermRun {
    // Stays -1 unless the program exited by itself, which keeps a run ended by a signal apart from
    // exit codes, since these are not negative.
    int status = -1;
    std::vector<std::string> records;  // one line each
    std::string err;
};

// Each test has its own temporary folder and so a new home. Runs within one test share that home,
// which is how a later run sees what an earlier one stored; a test that wants a clean start in
// between removes the home itself.
class TermEndToEndTest : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a build without the program or its data
    // reports skipped tests instead of failed ones.
    void SetUp() override
    {
        const std::string why = ZeltoTermTest::whyNotRunnable(program);
        if (!why.empty()) GTEST_SKIP() << why;
    }

    // Runs the program once through the shell and collects its exit code, output and error text.
    // The script goes through a file, so its quotes need no escaping. Arguments and environment
    // are pasted into the command line as they are: a caller quotes them for the shell and writes
    // the environment as NAME=value, which must stand before the program.
    TermRun run(const std::string& script, const std::string& arguments = "", const std::string& environment = "")
    {
        ZeltoTest::writeFile(dir.file("script.keys"), script);
        // The language is fixed because the tests look for English titles and messages, whatever
        // the machine's own locale is.
        const std::string command = "LANG=C.UTF-8 LANGUAGE=en " + environment + " " + program + " --home " + home() +
                                    " --format jsonl " + arguments + " < " + dir.file("script.keys") + " > " +
                                    dir.file("out.txt") + " 2> " + dir.file("err.txt");
        TermRun r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = ZeltoTest::readFile(dir.file("err.txt"));
        const std::string out = ZeltoTest::readFile(dir.file("out.txt"));
        // Splits the output into lines. With "a\nb" the first pass takes "a" and moves to 2; the
        // second finds no newline, takes the rest and ends the loop. A newline at the very end
        // adds no empty record.
        for (std::size_t at = 0; at < out.size();) {
            const std::size_t end = out.find('\n', at);
            r.records.push_back(out.substr(at, end - at));
            at = end == std::string::npos ? out.size() : end + 1;
        }
        return r;
    }
    // Only the path is made here, not the folder, so a test can check that a refused script
    // created nothing under it.
    std::string home() const { return dir.path() + "/home"; }

    // Plain substring search over the JSON line. The expected parts include the closing quote of a
    // value where the whole value counts: without it, 中 would also match 中文.
    static bool has(const std::string& record, const std::string& part) { return record.find(part) != std::string::npos; }

    // Empty when the program is not built; SetUp then skips before the name can reach a command
    // line.
    const std::string program = ZeltoTermTest::termProgram();
    ZeltoTest::TempDir dir;
};

// The first record is written before any token, so three tokens give four records and records[n]
// belongs to the nth token. The blank after 5j/ is part of the syllable, as the tone key is in
// jp6.
TEST_F(TermEndToEndTest, SyllablesShowMarkedTextThenReturnInsertsTheWords)
{
    const TermRun r = run("\"5j/ \" \"jp6\" Return\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 4u) << r.err;
    EXPECT_TRUE(has(r.records[1], "\"marked\":{\"text\":\"中\"")) << r.records[1];
    EXPECT_TRUE(has(r.records[2], "\"marked\":{\"text\":\"中文\"")) << r.records[2];
    EXPECT_TRUE(has(r.records[3], "\"committed\":\"中文\"")) << r.records[3];
    EXPECT_TRUE(has(r.records[3], "\"inserted\":\"中文\"")) << r.records[3];
    EXPECT_TRUE(has(r.records[3], "\"marked\":{\"text\":\"\"")) << r.records[3];
}

// An application's commit request (the script's commit) inserts what was shown in both input methods.
TEST_F(TermEndToEndTest, ACommitRequestInsertsTheCompositionAndTypingGoesOn)
{
    // after is the whole text of the field at the end of the script, whereas inserted is what the
    // commit step alone put in.
    struct Case {
        const char* name;
        const char* script;
        const char* inserted;
        const char* after;
    };
    // In Chinese the commit inserts 中文 and su3 adds 你. In English the blank has already inserted
    // "hello ", so the commit has only "wor" left; "ld" then completes the text to "hello world".
    const Case cases[] = {
        {"Chinese", "\"5j/ jp6\" commit \"su3\" Return", "中文", "中文你"},
        {"English", "C-] \"hello wor\" commit \"ld\" Return", "wor", "hello world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test and would share a home, so it is emptied to start each from
        // the defaults.
        std::filesystem::remove_all(home());
        const TermRun r = run(c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        // Both scripts end with commit, a string and Return, so the commit's record is third from
        // the end. The size is checked first because the subtraction below is unsigned and would
        // wrap around.
        ASSERT_GE(r.records.size(), 3u) << r.err;
        const std::string& committed = r.records[r.records.size() - 3];
        EXPECT_TRUE(has(committed, std::string("\"inserted\":\"") + c.inserted + "\"")) << committed;
        EXPECT_TRUE(has(committed, "\"marked\":{\"text\":\"\"")) << committed;
        EXPECT_TRUE(has(r.records.back(), std::string("\"committed\":\"") + c.after + "\"")) << r.records.back();
    }
}

// Runs the same composition twice, choosing the second candidate by a click and then by its key,
// and expects the same outcome. The token numbers are 1 for typing, 2 for Down, 3 for the choice
// and 4 for Return.
TEST_F(TermEndToEndTest, DownOpensTheListAndAClickChoosesAsItsKeyDoes)
{
    TermRun r = run("\"5j/ \" Down click:2 Return");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 5u);
    EXPECT_TRUE(has(r.records[2], "{\"kind\":\"candidates-vertical\"")) << r.records[2];
    EXPECT_TRUE(has(r.records[2], "\"keys\":[\"1\",\"2\"")) << r.records[2];
    EXPECT_TRUE(has(r.records[2], "\"items\":[\"中\"")) << r.records[2];
    // Only the part from "committed" to the end of the record is kept, so differences earlier in
    // the line between the two scripts do not matter.
    const std::string clicked = r.records[4].substr(r.records[4].find("\"committed\""));
    r = run("\"5j/ \" Down 2 Return");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.records[4].substr(r.records[4].find("\"committed\"")), clicked);
    // Without this check both runs could agree by ignoring the choice and inserting the first
    // candidate, 中.
    EXPECT_FALSE(has(clicked, "\"committed\":\"中\"")) << clicked;
}

// Only the page number is matched, not the total after the slash, so the test holds when the
// tables gain or lose words, as long as this syllable fills more than one page.
TEST_F(TermEndToEndTest, PageDownShowsTheNextPageOfAManyHomophoneList)
{
    const TermRun r = run("\"u4\" Down PgDn");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 4u);
    EXPECT_TRUE(has(r.records[2], "\"page\":\"(1/")) << r.records[2];
    EXPECT_TRUE(has(r.records[3], "\"page\":\"(2/")) << r.records[3];
}

// With Caps Lock on, the letters go straight into the field, so the same record shows them as
// committed and the marked text as empty.
TEST_F(TermEndToEndTest, CapsLockTypesLatinLetters)
{
    const TermRun r = run("CapsLock \"abc\" CapsLock \"5j/ \"");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 5u);
    EXPECT_TRUE(has(r.records[2], "\"committed\":\"abc\"")) << r.records[2];
    EXPECT_TRUE(has(r.records[2], "\"marked\":{\"text\":\"\"")) << r.records[2];
    // Caps Lock off again: Zhuyin as before.
    EXPECT_TRUE(has(r.records[4], "\"marked\":{\"text\":\"中\"")) << r.records[4];
}

// Moving the focus inserts the pending 中 into the field being left. The record of that step
// already describes field 2, so "inserted" names 中 while "committed", the text of the field now in
// focus, is empty. Typing there then composes 文 alone.
TEST_F(TermEndToEndTest, SecondFieldGetsItsOwnComposition)
{
    const TermRun r = run("\"5j/ \" focus:2 \"jp6\"", "--fields 2");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 4u);
    EXPECT_TRUE(has(r.records[2], "\"field\":2")) << r.records[2];
    EXPECT_TRUE(has(r.records[2], "\"inserted\":\"中\"")) << r.records[2];
    EXPECT_TRUE(has(r.records[2], "\"committed\":\"\"")) << r.records[2];
    EXPECT_TRUE(has(r.records[3], "\"marked\":{\"text\":\"文\"")) << r.records[3];
}

// The same keys go in by standard input, by a file and on the command line. The first run is
// asserted to succeed because its records are the measure for the other two.
TEST_F(TermEndToEndTest, ScriptFileAndKeysGiveTheSameRecordsAndLeaveTheSettings)
{
    const std::string script = "\"su3cl3\" Return";
    ZeltoTest::writeFile(dir.file("typed.keys"), script);
    const TermRun fromStdin = run(script);
    ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
    const TermRun fromFile = run("", "--script " + dir.file("typed.keys"));
    // Single quotes keep the shell from removing the double quotes that belong to the script.
    const TermRun fromKeys = run("", "--keys '" + script + "'");
    EXPECT_EQ(fromFile.records, fromStdin.records);
    EXPECT_EQ(fromKeys.records, fromStdin.records);
    // The home is searched at any depth, so this test depends on the names of the two stores but
    // not on the folders they lie in.
    bool config = false, profile = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home())) {
        config = config || entry.path().filename() == "config.xml";
        profile = profile || entry.path().filename() == "profile.db";
    }
    EXPECT_TRUE(config);
    EXPECT_TRUE(profile);
}

// A first start stores every module's defaults with one write of the settings file and makes each
// user store in one commit, not one a statement; a start over that home writes the file not at all.
TEST_F(TermEndToEndTest, StartUpWritesTheSettingsFileOnceOnAFreshHomeAndNeverOnAUsedOne)
{
    // The user-data folder start-up would make, made first so that it is watched from the start.
    const std::string userData = home() + "/Library/Application Support/ZELTO10/UserData/Zelto10";
    std::filesystem::create_directories(userData);
    // The watch needs an existing folder and must begin before the program runs, or the first
    // writes would be missed.
    ZeltoTest::FolderWatch fresh(userData);
    ASSERT_TRUE(fresh.watching());
    TermRun r = run("");
    ASSERT_EQ(r.status, 0) << r.err;
    fresh.collect();
    // Counts renames onto config.xml, so it measures writes that prepare another file and move it
    // into place; one rename stands for one write of the settings.
    EXPECT_EQ(fresh.renamedInto("config.xml"), 1);
    // SQLite, in its rollback mode, creates a -journal file beside the database for a writing
    // transaction and removes it at the commit. One creation therefore means one transaction; a
    // commit for each statement would create it again and again.
    for (const char* store : {"profile.db", "SearchTypingDataZH.db", "SearchTypingDataENG2.db", "SearchTypingSyncENG.db"}) {
        EXPECT_TRUE(std::filesystem::exists(userData + "/" + store)) << store;
        EXPECT_EQ(fresh.created(std::string(store) + "-journal"), 1) << store;
    }
    const std::string stored = ZeltoTest::readFile(userData + "/config.xml");
    for (const char* part : {"<dict name=\"ZIROZozeziz-bpmf_punctuation\">", "<key name=\"wildcard\" value=\"1\" />",
                             "<key name=\"defaultInputMethod\" value=\"ZIROZozeziz-bpmf_punctuation\" />",
                             "<key name=\"customCandiDisplayFontSize\" value=\"16\" />"})
        EXPECT_NE(stored.find(part), std::string::npos) << part << " in " << stored;

    // A second watch with counts of its own, begun after the first run ended, so the writes of the
    // fresh start are not counted again.
    ZeltoTest::FolderWatch used(userData);
    ASSERT_TRUE(used.watching());
    r = run("\"5j/ jp6\" Return");
    ASSERT_EQ(r.status, 0) << r.err;
    used.collect();
    EXPECT_EQ(used.renamedInto("config.xml"), 0);
    // Comparing the contents as well catches a change made to the file in place, which the count
    // of renames would not show.
    EXPECT_EQ(ZeltoTest::readFile(userData + "/config.xml"), stored);
}

// The same two syllables go through three output filters. One adds the reading after each
// character, one replaces the characters by their readings, with a blank after each, and the last
// leaves 中文 as it is, because both characters are the same in Traditional and Simplified Chinese.
TEST_F(TermEndToEndTest, FilterChangesWhatReturnInserts)
{
    const std::pair<std::string, std::string> cases[] = {
        {"OVOFTCBpmfCode", "中ㄓㄨㄥ 文ㄨㄣˊ "},
        {"OVOFBpmfCode", "ㄓㄨㄥ ㄨㄣˊ "},
        {"OVOFConvTC2SC", "中文"},
    };
    for (const auto& [filter, inserted] : cases) {
        const TermRun r = run("\"5j/ jp6\" Return", "--filter " + filter);
        ASSERT_EQ(r.status, 0) << filter << ": " << r.err;
        ASSERT_FALSE(r.records.empty()) << filter;
        EXPECT_TRUE(has(r.records.back(), "\"inserted\":\"" + inserted + "\"")) << filter << ": " << r.records.back();
    }
    // A filter name that is not known ends the program with exit code 2 before the first record,
    // so nothing is typed with the filter silently left out.
    const TermRun unknown = run("\"5j/ jp6\" Return", "--filter OVOFNone");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no output filter OVOFNone"), std::string::npos) << unknown.err;
    EXPECT_TRUE(unknown.records.empty());
}

// Token 1 chooses the filter and token 3 inserts with it; token 4 chooses the same title again and
// token 6 inserts without it. Token 7 switches the input method, and with the starting record that
// makes eight.
TEST_F(TermEndToEndTest, MenuTokensChooseFilterAndInputMethodByTitle)
{
    const TermRun r = run("menu:\"BoPoMoFo Code\" \"5j/ jp6\" Return menu:\"BoPoMoFo Code\" \"5j/ jp6\" Return "
                          "menu:\"Method - Cangjie\"");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 8u) << r.err;
    EXPECT_TRUE(has(r.records[1], "\"consumed\":true")) << r.records[1];
    EXPECT_TRUE(has(r.records[3], "\"inserted\":\"ㄓㄨㄥ ㄨㄣˊ \"")) << r.records[3];
    // The checked filter chosen again turns filtering off.
    EXPECT_TRUE(has(r.records[6], "\"inserted\":\"中文\"")) << r.records[6];
    EXPECT_TRUE(has(r.records[7], "Cangjie")) << r.records[7];
}

TEST_F(TermEndToEndTest, AnUnknownTokenTypesNothing)
{
    const TermRun r = run("\"5j/ \"\n  Retrun\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2, column 3: unknown token Retrun"), std::string::npos) << r.err;
    EXPECT_TRUE(r.records.empty());
    EXPECT_FALSE(std::filesystem::exists(home() + "/Library"));
}

// Standard output holds the usage and standard error stays empty, so the text can be piped on; the
// exit code is that of a success.
TEST_F(TermEndToEndTest, HelpPrintsTheUsageAndNothingElse)
{
    const TermRun r = run("", "--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.records.empty());
    EXPECT_TRUE(has(r.records[0], "zelto10-term")) << r.records[0];
}

// One script opens the window, changes controls on three panes and then types into the field. Nine
// tokens and the starting record make ten records, and the settings are read back from the file
// once the program has ended.
TEST_F(TermEndToEndTest, AScriptDrivesThePreferencesWindowAndTheValuesLandInConfigXml)
{
    const std::string shots = dir.file("shots");
    const TermRun r = run("preferences ui:_fieldSpaceKeyFunc=1 ui:_fieldWarningBeep=0 ui:press:Window "
                          "ui:_fieldCandidateFontSize=24 ui:_fieldCandidateSelectKeys=asdfghjkl ui:press:Other "
                          "ui:_fieldMappingCodeType=4 \"5j/ \"",
                          "--png " + shots);
    ASSERT_EQ(r.status, 0) << r.err;
    // The General pane as drawn: the pane's width, its height below the toolbar's 75 points.
    const std::string png = shots + "/0001-Window.png";
    ASSERT_TRUE(std::filesystem::exists(png)) << r.err;
    const std::string bytes = ZeltoTest::readFile(png);
    // A PNG begins with an 8-byte signature and the header chunk's length and type, 4 bytes each;
    // the width follows at bytes 16 to 19 and the height at 20 to 23, so more than 24 bytes must
    // be there before indexing.
    ASSERT_GT(bytes.size(), 24u);
    // Reads the low two bytes of the big-endian width, which is enough for any width below 65536:
    // 2 * 256 + 48 is 560.
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 560);
    // The picture is copied to the working directory because the temporary folder belongs to this
    // test only. Overwriting lets the test run again over an earlier copy.
    std::filesystem::create_directories("term-png");
    std::filesystem::copy_file(png, "term-png/preferences-general.png", std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(r.records.size(), 10u) << r.err;
    EXPECT_TRUE(has(r.records[1], "\"title\":\"General Settings\"")) << r.records[1];
    EXPECT_TRUE(has(r.records[2], "\"_fieldSpaceKeyFunc = 0 Opens the candidates; *1 Types a space;")) << r.records[2];
    EXPECT_TRUE(has(r.records[4], "\"title\":\"Candidate Settings\"")) << r.records[4];
    EXPECT_TRUE(has(r.records[9], "\"marked\":{\"text\":\"中\"")) << "typing goes on with the window open";
    // The file is read through the dictionary class instead of being searched as text, so the
    // check does not depend on how the XML is laid out.
    AVDictionary stored(home() + "/Library/Application Support/ZELTO10/UserData/Zelto10/config.xml");
    OVDictionary* global = stored.getGlobalDict();
    // The keys differ from the names of the controls that set them: _fieldSpaceKeyFunc is stored
    // as spaceBehavior, for example, and _fieldMappingCodeType as mapCodeType.
    const std::pair<const char*, const char*> expected[] = {
        {"spaceBehavior", "1"},     {"warningBeep", "0"}, {"customCandiDisplayFontSize", "24"},
        {"customCandidateKeysets", "asdfghjkl"}, {"mapCodeType", "4"},
        {"defaultInputMethod", "ZIROZozeziz-bpmf_punctuation"},  // the module manager's own key stays
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(global->getString(key), value) << key;
}

// What the window shows in the next run is what was chosen in this one, the notice choice (a user
// default rather than a setting of config.xml) among them.
TEST_F(TermEndToEndTest, TheNextRunShowsWhatThePreferencesWindowChanged)
{
    // Both runs use this test's home, so the second process can know the choices only from what
    // the first one stored.
    const TermRun changed = run("preferences ui:_fieldNotifyAlphanumericMode=1 ui:_fieldSpaceKeyFunc=0 ui:_fieldWarningBeep=0");
    ASSERT_EQ(changed.status, 0) << changed.err;
    const TermRun next = run("preferences");
    ASSERT_EQ(next.status, 0) << next.err;
    ASSERT_EQ(next.records.size(), 2u);
    for (const char* shown : {"_fieldNotifyAlphanumericMode = *1 Show a notice; 0 Show nothing",
                              "_fieldSpaceKeyFunc = *0 Opens the candidates", "_fieldWarningBeep = 0"})
        EXPECT_TRUE(has(next.records[1], shown)) << shown << ": " << next.records[1];
}

// Four ways for a well-formed script to fail while it runs, each with exit code 2 and a message
// that says what went wrong. Unlike a misspelled token, these are found only when their step is
// reached, so records of the steps before exist.
TEST_F(TermEndToEndTest, AControlThatIsNotThereOrAnUnansweredModalFailsTheScript)
{
    // "preferences" and a blank take 12 columns, so the failing token starts at column 13. The
    // three records are the start, the opened window and the failing token; the typing after it
    // never happens.
    const TermRun missing = run("preferences ui:_fieldNoSuchThing=1 \"5j/ \"");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.records.size(), 3u) << "the script stops at the failing token";
    EXPECT_TRUE(has(missing.err, "line 1, column 13: ui:_fieldNoSuchThing=1: no control _fieldNoSuchThing")) << missing.err;

    // Turning speech on shows a sheet whichever voice is the default.
    const TermRun unanswered = run("preferences ui:press:Other ui:_fieldSpeech=1");
    EXPECT_EQ(unanswered.status, 2);
    EXPECT_TRUE(has(unanswered.err, "no answer queued: alert sheet")) << unanswered.err;

    // The very first token fails here, which leaves the starting record and its own.
    const TermRun noItem = run("menu:\"Nope\" \"5j/ \"");
    EXPECT_EQ(noItem.status, 2);
    EXPECT_EQ(noItem.records.size(), 2u) << "the script stops at the failing token";
    EXPECT_TRUE(has(noItem.err, "line 1, column 1: menu:\"Nope\": no menu item Nope")) << noItem.err;

    // An answer still queued at the end is a failure too, so a script notices when a question it
    // expected is no longer asked.
    const TermRun unused = run("answer:OK preferences");
    EXPECT_EQ(unused.status, 2);
    EXPECT_TRUE(has(unused.err, "answer never used: answer \"OK\"")) << unused.err;
}

// A bundle of links to the installed one, but with copies of the two table databases, which an
// install would replace.
std::string bundleWithOwnTables(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path installed = ZeltoPlatform::bundleContentsFolder();
    const fs::path contents = fs::path(folder) / "Contents";
    const fs::path tables = fs::path("Modules") / "ZIROZozeziz";
    // These folders must be real ones. If Modules or the table folder were a link, a file written
    // below it would land in the installed bundle.
    fs::create_directories(contents / tables);
    // Links each top-level entry except Modules, which was just made. On POSIX systems a directory
    // symlink is an ordinary symlink, so this serves for plain files as well.
    for (const auto& entry : fs::directory_iterator(installed))
        if (entry.path().filename() != "Modules") fs::create_directory_symlink(entry.path(), contents / entry.path().filename());
    // The same one level down: the other modules are links, and the table module is filled file by
    // file below.
    for (const auto& entry : fs::directory_iterator(installed / "Modules"))
        if (entry.path().filename() != "ZIROZozeziz") fs::create_directory_symlink(entry.path(), contents / "Modules" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(installed / tables)) {
        const fs::path target = contents / tables / entry.path().filename();
        const std::string name = entry.path().filename().string();
        // Only the files a table install may write are copied, since writing through a link would
        // change the installed data that other tests use.
        if (name == "imtables.db" || name == "tsi.db") fs::copy_file(entry.path(), target);
        else fs::create_symlink(entry.path(), target);
    }
    // The path of Contents, not of the folder around it, is what the tests pass as ZELTO10_BUNDLE.
    return contents.string();
}

// Replacing the installed tables takes a "Replace" someone pressed: without it nothing changes.
TEST_F(TermEndToEndTest, AQuestionNobodyAnsweredInstallsNoTable)
{
    const std::string contents = bundleWithOwnTables(dir.file("bundle"));
    const std::string tables = contents + "/Modules/ZIROZozeziz/";
    // The contents of both databases joined together, so one comparison after each run notices a
    // change in either.
    const std::string before = ZeltoTest::readFile(tables + "imtables.db") + ZeltoTest::readFile(tables + "tsi.db");
    // A complete little table with one key, so the install gets as far as its question and cannot
    // be refused for the file's sake.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("my.cin"), "%ename MyTab\n%cname 我的表\n%chardef begin\na 日\n%chardef end\n"));
    // With nothing queued the alert has no answer, and with "Allow" it has one that matches none
    // of its buttons. Neither may be taken for a "Replace".
    const std::pair<std::string, std::string> cases[] = {
        {"", "no answer queued: alert \"Replace these files?\""},
        {"answer:Allow ", "no button for answer \"Allow\": alert \"Replace these files?\""},
    };
    // open: supplies the file for the panel that Load shows, and the answer, if there is one,
    // stands before the Install that asks the question. Both cases use the same bundle, which is
    // sound only because neither may change it.
    for (const auto& [answer, failure] : cases) {
        const TermRun r = run("menu:\"Customized Input Method\" open:" + dir.file("my.cin") + " ui:press:Load " + answer +
                                  "ui:press:Install",
                              "", "ZELTO10_BUNDLE=" + contents);
        EXPECT_EQ(r.status, 2) << answer;
        EXPECT_TRUE(has(r.err, "ui:press:Install: " + failure)) << r.err;
        EXPECT_EQ(ZeltoTest::readFile(tables + "imtables.db") + ZeltoTest::readFile(tables + "tsi.db"), before) << answer;
        // A restart is asked for after the tables were replaced, so no record may mention one.
        for (const std::string& record : r.records) EXPECT_FALSE(has(record, "restart requested")) << record;
    }
    // A file the panel does not open is refused with the reason, not dropped.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("my.txt"), "%ename MyTab\n"));
    const TermRun wrongType = run("menu:\"Customized Input Method\" open:" + dir.file("my.txt") + " ui:press:Load", "",
                                  "ZELTO10_BUNDLE=" + contents);
    EXPECT_EQ(wrongType.status, 2);
    EXPECT_TRUE(has(wrongType.err, "ui:press:Load: \"" + dir.file("my.txt") + "\" is not of a type the panel opens (.cin)"))
        << wrongType.err;
}

// One entry to make in the editor and the keys that should produce it afterwards.
struct RoundTrip {
    const char* name;
    const char* editing;  // the editor's sheet filled in by name, one token a line
    const char* typing;   // then what the user types in the Chinese input method
    const char* inserted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class TermRoundTripTest : public TermEndToEndTest, public testing::WithParamInterface<RoundTrip> {};

// What the user enters in the editor's sheets is there to type at once, in the same run.
TEST_P(TermRoundTripTest, AnEntryMadeInTheEditorIsTyped)
{
    const RoundTrip& c = GetParam();
    // The three parts are joined by newlines, which separate tokens as blanks do. The typing
    // follows in the same script, so the entry has to be usable without a restart.
    const TermRun r = run(std::string("menu:\"User Dictionary Editor\"\n") + c.editing + "\n" + c.typing);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.records.empty());
    EXPECT_TRUE(has(r.records.back(), std::string("\"inserted\":\"") + c.inserted + "\"")) << r.records.back();
}

const RoundTrip kRoundTrips[] = {
    // The grave accent opens phrase mode; the key, typed in capitals, was stored in lower case.
    {"PhraseTemplate", "ui:press:PhraseEditor\nui:press:Add\nui:Key=SIG\nui:Text=王小明\nui:press:Confirmed",
     "\"`sig\" Return", "王小明"},
    // The engine alone writes 則拓 for these syllables.
    {"CustomWord", "ui:press:Add\nui:Word=澤拓\nui:press:Convert\nui:press:Confirmed", "\"yk6wji4\" Return", "澤拓"},
};

INSTANTIATE_TEST_SUITE_P(Editor, TermRoundTripTest, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// A new symbol category comes after the installed ones: the grid over a comma shows eight a page.
TEST_F(TermEndToEndTest, ASymbolRowMadeInTheEditorIsPickedFromTheGrid)
{
    // The number of categories is taken from the installed file, so the keys below still reach the
    // new row when that list grows or shrinks. Lines are counted as newlines plus one, which fits
    // a file whose last line has no newline.
    const std::string installed = ZeltoTest::readFile(ZeltoPlatform::bundleContentsFolder() + "/Zt9symbol.tbl");
    ASSERT_FALSE(installed.empty());
    const std::size_t categories = static_cast<std::size_t>(std::count(installed.begin(), installed.end(), '\n')) + 1;
    std::string keys = "S-, Up";
    // The new category comes last, so its zero-based position equals the number of installed ones.
    // With 19 of them, 19 / 8 gives two PgDn and 19 % 8 gives three Down, which is the fourth row
    // of the third page.
    for (std::size_t page = 0; page < categories / 8; ++page) keys += " PgDn";
    for (std::size_t row = 0; row < categories % 8; ++row) keys += " Down";
    // The sheet's cells are named 01, 02 and so on. The 2 typed at the end picks the second cell
    // of the row, so ☆ and not ★ must come out.
    const TermRun r = run("menu:\"User Dictionary Editor\"\nui:press:SymbolEditor\nui:press:Add\nui:Category=我的\n"
                          "ui:row:1\nui:01=★\nui:02=☆\nui:press:Confirmed\n" + keys + " 2 Return");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.records.back(), "\"inserted\":\"☆\"")) << r.records.back();
}

// The number in the picture's name is that of the step: 0002 is the Down that opened the list, and
// records[2] is the record of the same step, so the two can be compared.
TEST_F(TermEndToEndTest, PngOfTheCandidateWindowHasItsFrameSize)
{
    const std::string shots = dir.file("shots");
    const TermRun r = run("\"5j/ \" Down", "--png " + shots);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = shots + "/0002-candidates-vertical.png";
    ASSERT_TRUE(std::filesystem::exists(png)) << r.err;
    // The PNG header's width and height against the frame's.
    const std::string bytes = ZeltoTest::readFile(png);
    ASSERT_GT(bytes.size(), 24u);
    // Puts together four bytes, highest first, as PNG stores its numbers. The casts matter where
    // char is signed: a byte of 0xFF would otherwise become -1 and spoil the higher bits.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    const std::string& record = r.records[2];
    // The search for the frame begins at the candidate window's own entry, so the frame of a
    // window listed before it is not taken. If that entry is not there, the outer search starts at
    // npos, finds nothing, and the assertion below reports it.
    const std::size_t frame = record.find("\"frame\":[", record.find("candidates-vertical"));
    ASSERT_NE(frame, std::string::npos) << record;
    double x = 0, y = 0, width = 0, height = 0;
    // sscanf returns how many numbers it converted, so anything but 4 means the frame was not read
    // in full.
    ASSERT_EQ(std::sscanf(record.c_str() + frame, "\"frame\":[%lf,%lf,%lf,%lf]", &x, &y, &width, &height), 4);
    // A frame may have a fractional size, and the picture is rounded up to whole pixels to cover
    // it: a width of 120.5 needs 121.
    EXPECT_EQ(word(16), static_cast<unsigned>(std::ceil(width)));
    EXPECT_EQ(word(20), static_cast<unsigned>(std::ceil(height)));
    // Kept for a person to look at.
    std::filesystem::create_directories("term-png");
    std::filesystem::copy_file(png, "term-png/candidates-vertical.png", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

// The waits add up on the script's clock: 0.9 is within the time the notice is shown, and 0.9 +
// 0.7 = 1.6 is past it. The blank in "hello wor" inserts the first word and leaves "wor" marked
// with its candidates, from which Tab then chooses.
TEST_F(TermEndToEndTest, ControlBracketShowsTheEnglishNameForASecondAndEnglishIsTyped)
{
    const TermRun r = run("C-] wait:0.9 wait:0.7 \"hello wor\" Tab");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records.size(), 6u) << r.err;
    // The check after the second wait looks for a notice of any kind, not only for this text, so a
    // leftover empty notice would fail it as well.
    const std::string notice = "{\"kind\":\"notice\"";
    const std::string name = "\"text\":\"Skip Letter Typing\"";
    EXPECT_TRUE(has(r.records[1], name)) << r.records[1];
    EXPECT_TRUE(has(r.records[2], name)) << "still shown 0.9 s later: " << r.records[2];
    EXPECT_FALSE(has(r.records[3], notice)) << "gone 1.6 s after it was shown: " << r.records[3];
    EXPECT_TRUE(has(r.records[4], "\"inserted\":\"hello \"")) << r.records[4];
    EXPECT_TRUE(has(r.records[4], "\"marked\":{\"text\":\"wor\"")) << r.records[4];
    EXPECT_TRUE(has(r.records[4], "{\"kind\":\"candidates-vertical\"")) << r.records[4];
    EXPECT_TRUE(has(r.records[5], "\"committed\":\"hello w")) << "Tab takes the first word: " << r.records[5];
    EXPECT_TRUE(has(r.records[5], "\"marked\":{\"text\":\" \"")) << "and types a blank after it: " << r.records[5];
}

TEST_F(TermEndToEndTest, EnglishLearningTimesMoveWithTheScriptsClockOnly)
{
    // Keys take no time in a script, so replayed scripts rank learned words alike; wait:S moves the times too.
    const TermRun r = run("C-] \"license \" \"program \" wait:100 \"version \" Return");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string db = home() + "/Library/Application Support/ZELTO10/UserData/Zelto10/SearchTypingDataENG2.db";
    // Reads the time stored with a learned word from the program's own database, after the run has
    // ended. A word that was not learned gives -1, which the check for a positive value below
    // catches.
    auto learned = [&](const std::string& word) {
        const std::string at = ToolsTest::value(db, "SELECT timestamp FROM ZeltoDict WHERE word = ?1", {word});
        return at.empty() ? -1LL : std::stoll(at);
    };
    const long long license = learned("license");
    ASSERT_GT(license, 0);
    // Typing moves no time, so two words entered one after the other carry the same number, and
    // wait:100 alone accounts for the exact difference of 100 in the third.
    EXPECT_EQ(learned("program"), license);
    EXPECT_EQ(learned("version"), license + 100);
}

// Takes the first three suggestions offered after "the " and looks each up in the installed
// English dictionary. The words themselves are not fixed, only how frequent they must be, so the
// data may change their order.
TEST_F(TermEndToEndTest, TheEnglishPredictionsAfterTheAreEverydayWords)
{
    const TermRun r = run("C-] \"the \"");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.records.empty());
    const std::string& last = r.records.back();
    const std::string open = "\"items\":[";
    const std::size_t at = last.find(open);
    ASSERT_NE(at, std::string::npos) << "a list after the blank: " << last;
    std::vector<std::string> items;
    // Reads quoted strings from the JSON array by hand: i stands on an opening quote, end on the
    // closing one, and a comma after it is skipped. The loop stops at three items or at the
    // closing bracket. It looks for the next quote only, so it suits plain words without escaped
    // characters.
    for (std::size_t i = at + open.size(); i < last.size() && last[i] == '"' && items.size() < 3;) {
        const std::size_t end = last.find('"', i + 1);
        ASSERT_NE(end, std::string::npos) << last;
        items.push_back(last.substr(i + 1, end - i - 1));
        i = end + 1;
        if (i < last.size() && last[i] == ',') ++i;
    }
    ASSERT_EQ(items.size(), 3u) << last;
    const std::string dict = ZeltoPlatform::bundleContentsFolder() + "/Modules/ZODOVerezud/DictEn.db";
    // Each item is copied because it is changed: a suggestion may begin with a blank, which the
    // dictionary's words do not have, so it is removed before the lookup.
    for (std::string item : items) {
        item.erase(0, item.find_first_not_of(' '));
        const std::string freq =
            ToolsTest::value(dict, "SELECT freq FROM EnglishDict WHERE Word = ?1 AND type != 8", {item});
        // Must come before std::stoi, which throws on an empty string; a word the query does not
        // find is then reported by name.
        ASSERT_FALSE(freq.empty()) << item;
        EXPECT_GT(std::stoi(freq), 15000) << item << ": a word of SCOWL's commonest list";
    }
}
