// The personal pack: export to an encrypted archive Debian's unzip reads, import with merges, and
// archives that are damaged, of another password or built to escape the staging folder.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "UserDictTestSupport.h"
#include "host/CompressDecompress.h"
#include "host/ImportExportHelper.h"
#include "host/PackPassword.h"
#include "host/StagingFolder.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace fs = std::filesystem;
using UserDictTest::rows;
using UserDictTest::run;

namespace {

// Three lowercase letters and eight digits, with nothing a shell or XML would treat specially. It
// goes unquoted into the unzip and zip command lines below and unescaped into config.xml, so a
// replacement has to keep to plain characters.
const char* const kPassword = "abc12345678";

// Runs the command through sh and returns what it printed, with stderr joined to stdout. The exit
// status from pclose is dropped, so callers judge by the text alone. A pipe that cannot be opened
// gives an empty string, the same as a command that prints nothing. In "cd x && zip y" the
// redirection covers the zip part only.
std::string shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return out;
    char piece[512];
    while (std::fgets(piece, sizeof piece, pipe)) out += piece;
    ::pclose(pipe);
    return out;
}

// The entry names as unzip lists them, in archive order.
std::vector<std::string> listedEntries(const std::string& archive) {
    std::vector<std::string> names;
    const std::string out = shell("zipinfo -1 '" + archive + "'");
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t stop = out.find('\n', start);
        // On a last line without a newline, stop is npos and the length is huge; substr cuts it to
        // what is left, and the break below ends the loop. For "a\nb\n" the starts are 0 and 2,
        // and 4 equals the size, so no empty name is added at the end.
        names.push_back(out.substr(start, stop - start));
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    return names;
}

// An archive written entry by entry, for names and kinds export never makes.
struct CraftedEntry {
    std::string name;
    std::string bytes;
    bool symbolicLink = false;
};

// Unencrypted: names and kinds are judged before any entry is read.
void craftArchive(const std::string& path, const std::vector<CraftedEntry>& entries) {
    // The ASSERT macros below need a function that returns void. When one fails it leaves this
    // helper, not the test that called it.
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    for (const CraftedEntry& entry : entries) {
        zip_fileinfo info{};
        // The fields run second, minute, hour, day, month, year, with months counted from 0: noon
        // on 1 January 2024.
        info.tmz_date = {0, 0, 12, 1, 0, 2024};
        if (entry.symbolicLink) info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size()));
        // The null password leaves the entry unencrypted. In the version field the upper byte 3
        // names Unix as the system that made the entry, which is what gives the upper half of
        // external_fa its meaning as a file mode.
        ASSERT_EQ(zipOpenNewFileInZip4(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, crc,
                                       (3 << 8) | 20, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(archive, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

// Everything below the folder, as relative paths.
std::vector<std::string> contents(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // The loop uses increment(error) because a range-for would advance with the operator that
    // throws. A folder that cannot be opened yields an empty list, just like an empty folder. The
    // iteration order is unspecified, so the tests look only at whether the list is empty or how
    // long it is.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        found.push_back(fs::relative(it->path(), folder).string());
    return found;
}

// A user-data folder with the five files made by their own engines, and a private runtime folder.
class PersonalPackTest : public testing::Test {
protected:
    // runtimeVariable reads runtime.path() here, which works because runtime is declared before
    // it; members are built in declaration order, whatever this list says.
    PersonalPackTest() : runtimeVariable("XDG_RUNTIME_DIR", runtime.path()) {
        // Both folders get the same four empty databases, so either can export or import. The
        // tests export from other and import into user when they need two differing sides.
        for (const ZeltoTest::TempDir* each : {&user, &other}) {
            const ZeltoTest::TempDir& folder = *each;
            UserDictTest::makeProfileStore(folder.file("profile.db"));
            UserDictTest::makeChineseStore(folder.file("SearchTypingDataZH.db"));
            UserDictTest::makeEnglishStore(folder.file("SearchTypingDataENG2.db"));
            // This table has no key or unique constraint, so a template can be stored twice. The
            // two template tests below depend on that.
            run(folder.file("phrase.db"), "CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER)"_sql);
        }
        // The symbol table exists in user only. The file on disk is spelled with a small s, while
        // the archive entry the export test expects has a capital one.
        ZeltoTest::writeFile(user.file("Zt9symbol.tbl"), "常用\t， 。 ");
        setPassword(user, kPassword);
        setPassword(other, kPassword);
    }
    // Replaces the whole config.xml, so a later call changes the password for helpers made
    // afterwards. The text is not escaped, so it must hold no quotes, ampersands or angle
    // brackets.
    static void setPassword(const ZeltoTest::TempDir& folder, const std::string& password) {
        ZeltoTest::writeFile(folder.file("config.xml"),
                             "<?xml version=\"1.0\" ?>\n<VovuDezezev>\n    <dict name=\"GlobalSetting\">\n"
                             "        <key name=\"personalPackPassword\" value=\"" + password + "\" />\n"
                             "    </dict>\n</VovuDezezev>\n");
    }
    static void profileRow(const ZeltoTest::TempDir& folder, const std::string& keys, const std::string& word,
                           const std::string& hits, const std::string& isCustom, const std::string& time) {
        run(folder.file("profile.db"),
            "INSERT INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES (?1, ?2, ?3, ?4, ?5)"_sql,
            {keys, word, hits, isCustom, time});
    }
    // The timestamp is fixed at 100, so two template rows can differ in key and text alone.
    static void phraseRow(const ZeltoTest::TempDir& folder, const std::string& key, const std::string& text) {
        run(folder.file("phrase.db"), "INSERT INTO uddTable VALUES (?1, ?2, 100)"_sql, {key, text});
    }
    static void sequenceRow(const ZeltoTest::TempDir& folder, const std::string& id, const std::string& text,
                            const std::string& keys, const std::string& freq, const std::string& time) {
        // The values are listed in the order of the SQL placeholders, not of the parameters: time
        // fills ?4 and freq fills ?5, though freq comes first in the signature.
        run(folder.file("SearchTypingDataZH.db"),
            "INSERT INTO ChineseSeq (id, keystroke, text, ime, timestamp, freq) VALUES (?1, ?2, ?3, 'bpmf', ?4, ?5)"_sql,
            {id, keys, text, time, freq});
    }
    static void englishRow(const ZeltoTest::TempDir& folder, const std::string& word, const std::string& type,
                           const std::string& freq) {
        // ?1 is used twice, so the word is also its own keystroke. With the timestamp fixed at
        // 100, freq is what tells two rows of one word and type apart.
        run(folder.file("SearchTypingDataENG2.db"),
            "INSERT INTO ZeltoDict (word, keystroke, type, freq, timestamp) VALUES (?1, ?1, ?2, ?3, 100)"_sql,
            {word, type, freq});
    }
    // Every table the pack merges, as text, for before-and-after comparisons.
    static std::vector<std::string> snapshot(const ZeltoTest::TempDir& folder) {
        // The ORDER BY clauses make two snapshots comparable whatever order the rows are stored
        // in. SELECT * includes the ids of the sentence and English tables, so a row deleted and
        // stored again under a new id would show as a change.
        std::vector<std::string> all;
        for (const auto& part :
             {rows(folder.file("profile.db"), "SELECT * FROM profile ORDER BY keystrokes, pattern"_sql),
              rows(folder.file("phrase.db"), "SELECT * FROM uddTable ORDER BY uddkey, uddtext"_sql),
              rows(folder.file("SearchTypingDataZH.db"), "SELECT * FROM ChineseSeq ORDER BY id"_sql),
              rows(folder.file("SearchTypingDataENG2.db"), "SELECT * FROM ZeltoDict ORDER BY id"_sql)})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    ZeltoTest::TempDir user;
    ZeltoTest::TempDir other;
    // Holds the archives, apart from user, so that a count of the files in user is not disturbed
    // by them.
    ZeltoTest::TempDir outside;
    // Must stay above runtimeVariable, which is built from its path. Staging folders are made
    // here, so tests can prove the clean-up by finding it empty.
    ZeltoTest::TempDir runtime;
    ZeltoTest::ScopedEnv runtimeVariable;
    // Built from outside, so it has to be declared after it.
    std::string archive = outside.file("PersonalPack.ztx");
};

// Checks the archive with Debian's own tools rather than with the import code, so that a mistake
// shared by both directions cannot hide.
TEST_F(PersonalPackTest, ExportWithoutTheEnglishStorePacksTheOtherFourForUnzip) {
    fs::remove(user.file("SearchTypingDataENG2.db"));
    phraseRow(user, "addr", "台北市");
    // Access and modification time are both set to the same moment, so the entry's date can be
    // compared with a known one further down.
    const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, user.file("phrase.db").c_str(), times, 0), 0);

    ASSERT_TRUE(ImportExportHelper(user.path()).Export(archive));
    // The order counts as well as the names, since listedEntries keeps archive order. The absent
    // English store is left out without failing the export.
    EXPECT_EQ(listedEntries(archive),
              std::vector<std::string>({"profile.db", "phrase.db", "SearchTypingDataZH.db", "Zt9Symbol.tbl"}));
    EXPECT_NE(shell("unzip -P " + std::string(kPassword) + " -t '" + archive + "'").find("No errors detected"),
              std::string::npos);
    EXPECT_EQ(shell("unzip -P wrong9999999 -t '" + archive + "'").find("No errors detected"), std::string::npos);
    // With -p unzip writes the bare file contents, so the text can be compared as a whole, tab and
    // trailing space included.
    EXPECT_EQ(shell("unzip -P " + std::string(kPassword) + " -p '" + archive + "' Zt9Symbol.tbl"), "常用\t， 。 ");

    // The searches below match zipinfo's column spacing exactly, so the runs of spaces in them
    // must not be tidied. The full listing is printed when one fails.
    const std::string details = shell("zipinfo -v '" + archive + "' phrase.db");
    EXPECT_NE(details.find("compression method:                             deflated"), std::string::npos) << details;
    EXPECT_NE(details.find("file security status:                           encrypted"), std::string::npos) << details;
    std::time_t when = 1700000000;
    std::tm local{};
    // Zip dates carry no time zone and hold local time, hence localtime_r. They also count seconds
    // in steps of two; 1700000000 is 22:13:20 UTC, and the even 20 survives the rounding.
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y %b %e %H:%M:%S", &local);
    EXPECT_NE(details.find(stamp), std::string::npos) << "entry date " << stamp << " in\n" << details;
    EXPECT_TRUE(contents(runtime.path()).empty());
}

TEST_F(PersonalPackTest, ExportWithNothingToPackWritesNoArchive) {
    // These are the five files a pack can hold. config.xml stays behind, so the password is still
    // there and the refusal comes from having nothing to pack.
    for (const char* name : {"profile.db", "phrase.db", "SearchTypingDataZH.db", "SearchTypingDataENG2.db", "Zt9symbol.tbl"})
        fs::remove(user.file(name));
    EXPECT_FALSE(ImportExportHelper(user.path()).Export(archive));
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_TRUE(contents(runtime.path()).empty());
}

// Both folders lose their config.xml, so export and import each fall back to the default. That the
// import succeeds shows that the default does not depend on the folder.
TEST_F(PersonalPackTest, WithoutTheSettingTheDefaultPasswordApplies) {
    fs::remove(user.file("config.xml"));
    fs::remove(other.file("config.xml"));
    ASSERT_TRUE(ImportExportHelper(user.path()).Export(archive));
    EXPECT_FALSE(fs::exists(user.file("config.xml"))) << "reading the password stores nothing";
    // The fixture's password must fail here, otherwise the test could not tell the default from
    // the password it usually sets.
    EXPECT_EQ(shell("unzip -P " + std::string(kPassword) + " -t '" + archive + "'").find("No errors detected"),
              std::string::npos);
    EXPECT_TRUE(ImportExportHelper(other.path()).importPack(archive).unpacked);
    const PackPassword fallback(user.file("config.xml"));
    // The length is asserted before the loop indexes the text. The loop then wants lowercase
    // letters at positions 0 to 2 and digits at 3 to 10; the casts keep a negative char from
    // reaching the ctype functions, where it would be undefined.
    ASSERT_EQ(fallback.text().size(), 11u);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_TRUE(i < 3 ? std::islower(static_cast<unsigned char>(fallback.text()[i])) != 0
                          : std::isdigit(static_cast<unsigned char>(fallback.text()[i])) != 0)
            << fallback.text()[i];
}

// One row goes into each kind of table, plus a second template under the key "sig", so an import
// that treated the key alone as identity would lose or alter a template. Ids and timestamps are
// compared too.
TEST_F(PersonalPackTest, ImportingWhatWasJustExportedChangesNothing) {
    profileRow(user, "ㄓㄨㄥ-ㄨㄣˊ", "中文", "3", "1", "100");
    phraseRow(user, "sig", "王小明");
    phraseRow(user, "sig", "Wang");
    sequenceRow(user, "1", "你好", "su3cl3", "2", "100");
    englishRow(user, "apple", "10", "4");
    const std::vector<std::string> before = snapshot(user);
    ASSERT_TRUE(ImportExportHelper(user.path()).Export(archive));
    const ImportExportHelper::ImportOutcome outcome = ImportExportHelper(user.path()).importPack(archive);
    EXPECT_TRUE(outcome.unpacked);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(snapshot(user), before);
    EXPECT_TRUE(contents(runtime.path()).empty());
}

// With no templates of the user's own, the archived rows arrive as they are. "x|one" was stored
// twice and is expected twice, with the archived timestamp of 100.
TEST_F(PersonalPackTest, AnEmptyTemplateTableReceivesEveryArchivedTemplate) {
    phraseRow(other, "x", "one");
    phraseRow(other, "x", "one");
    phraseRow(other, "y", "two");
    ASSERT_TRUE(ImportExportHelper(other.path()).Export(archive));
    EXPECT_EQ(ImportExportHelper(user.path()).importPack(archive).message, "");
    // Ordering by key is enough, because the two rows sharing key x are identical.
    EXPECT_EQ(rows(user.file("phrase.db"), "SELECT uddkey, uddtext, timestamp FROM uddTable ORDER BY uddkey"_sql),
              std::vector<std::string>({"x|one|100", "x|one|100", "y|two|100"}));
}

// Unlike the empty table above, a table with rows takes a template only once. "x|one" is already
// there, "x|One" differs in case and counts as new, and the doubled "z|three" arrives a single
// time.
TEST_F(PersonalPackTest, TemplatesJoinAFilledTableOnlyWhenNew) {
    phraseRow(user, "x", "one");
    phraseRow(other, "x", "one");
    phraseRow(other, "x", "One");
    phraseRow(other, "z", "three");
    phraseRow(other, "z", "three");
    ASSERT_TRUE(ImportExportHelper(other.path()).Export(archive));
    EXPECT_EQ(ImportExportHelper(user.path()).importPack(archive).message, "");
    EXPECT_EQ(rows(user.file("phrase.db"), "SELECT uddkey, uddtext FROM uddTable ORDER BY uddkey, uddtext"_sql),
              std::vector<std::string>({"x|One", "x|one", "z|three"}));
}

// Sentences are matched by their content, English words by word and type, profile rows by
// keystrokes and pattern. Where both sides have the row, the larger value of a column is expected
// to survive.
TEST_F(PersonalPackTest, RowsMergeByContentNeverById) {
    sequenceRow(user, "1", "你好", "su3cl3", "5", "300");
    // Matches the other side's row of id 7: freq 1 against 4 and time 100 against 400 end as 4 and
    // 400 under one row.
    sequenceRow(user, "2", "再見", "y94ru4", "1", "100");
    sequenceRow(other, "1", "早安", "y3j4", "2", "200");   // the user's id 1 holds another sentence
    sequenceRow(other, "7", "再見", "y94ru4", "4", "400");  // the user's sentence of id 2
    englishRow(user, "apple", "10", "9");
    englishRow(other, "banana", "10", "1");
    // Same word and type as the user's row, so 9 and 12 end as 12. The next row has type 11 and
    // joins as a word of its own.
    englishRow(other, "apple", "10", "12");
    englishRow(other, "apple", "11", "1");
    // A row of type 18 is expected to stay out; the result list below has no "cached sentence".
    englishRow(other, "cached sentence", "18", "1");
    profileRow(user, "ㄓㄨㄥ-ㄨㄣˊ", "中文", "9", "0", "500");
    // Columns are merged one by one, not row against row: hits 9 and 4 give 9, isCustom 0 and 1
    // give 1, and times 500 and 600 give 600.
    profileRow(other, "ㄓㄨㄥ-ㄨㄣˊ", "中文", "4", "1", "600");
    profileRow(other, "ㄅ-ㄆ", "甲乙", "2", "0", "50");
    ASSERT_TRUE(ImportExportHelper(other.path()).Export(archive));
    EXPECT_EQ(ImportExportHelper(user.path()).importPack(archive).message, "");

    EXPECT_EQ(rows(user.file("SearchTypingDataZH.db"), "SELECT text, keystroke, freq, timestamp FROM ChineseSeq ORDER BY text"_sql),
              std::vector<std::string>({"你好|su3cl3|5|300", "再見|y94ru4|4|400", "早安|y3j4|2|200"}));
    // The archived sentence that also had id 1 must have received another id, leaving the user's
    // row where it was.
    EXPECT_EQ(rows(user.file("SearchTypingDataZH.db"), "SELECT id FROM ChineseSeq WHERE text='你好'"_sql),
              std::vector<std::string>({"1"}));
    EXPECT_EQ(rows(user.file("SearchTypingDataENG2.db"), "SELECT word, type, freq FROM ZeltoDict ORDER BY word, type"_sql),
              std::vector<std::string>({"apple|10|12", "apple|11|1", "banana|10|1"}));
    EXPECT_EQ(rows(user.file("profile.db"), "SELECT pattern, hits, isCustom, timestamp FROM profile ORDER BY pattern"_sql),
              std::vector<std::string>({"中文|9|1|600", "甲乙|2|0|50"}));
}

TEST_F(PersonalPackTest, AnotherPasswordIsTheWrongFormatAndChangesNothing) {
    phraseRow(other, "x", "one");
    profileRow(other, "ㄅ-ㄆ", "甲乙", "2", "1", "50");
    ASSERT_TRUE(ImportExportHelper(other.path()).Export(archive));
    // Changed after the other folder has exported, so the archive is intact and differs from the
    // user's side in its password alone.
    setPassword(user, "xyz87654321");
    const std::vector<std::string> before = snapshot(user);
    // Equal rows could still mean a rewritten database, so the file's bytes are compared as well.
    const std::string phraseBytes = ZeltoTest::readFile(user.file("phrase.db"));
    const ImportExportHelper::ImportOutcome outcome = ImportExportHelper(user.path()).importPack(archive);
    EXPECT_FALSE(outcome.unpacked);
    EXPECT_EQ(snapshot(user), before);
    EXPECT_EQ(ZeltoTest::readFile(user.file("phrase.db")), phraseBytes);
    EXPECT_TRUE(contents(runtime.path()).empty());
}

// Three ways of being no pack: a path with no file, a file that is no zip, and a sound zip in
// which no entry bears a pack name. One helper serves all three, so a failed import must not spoil
// the next.
TEST_F(PersonalPackTest, ArchivesThatAreNoPackAreTheWrongFormat) {
    ImportExportHelper helper(user.path());
    EXPECT_FALSE(helper.importPack(outside.file("missing.ztx")).unpacked);
    ZeltoTest::writeFile(outside.file("text.ztx"), "not an archive");
    EXPECT_FALSE(helper.importPack(outside.file("text.ztx")).unpacked);
    craftArchive(outside.file("other.ztx"), {{"notes.txt", "hello"}});
    EXPECT_FALSE(helper.importPack(outside.file("other.ztx")).unpacked);
    EXPECT_TRUE(contents(runtime.path()).empty());
}

TEST_F(PersonalPackTest, EntriesOutsideThePackAreWrittenNowhere) {
    // The process id keeps the name from matching a file left in /tmp by another run.
    const std::string escaped = "zelto-pack-escape-" + std::to_string(::getpid());
    run(other.file("phrase.db"), "INSERT INTO uddTable VALUES ('k', 't', 1)"_sql);
    // Only the last entry has exactly a pack name. The others try a parent folder, an absolute
    // path, a backslash path, a pack name inside a subfolder and an unknown name. The archive is
    // unencrypted, and the import takes it all the same.
    craftArchive(outside.file("crafted.ztx"),
                 {{"../" + escaped, "up"},
                  {"/tmp/" + escaped, "absolute"},
                  {"..\\" + escaped, "back"},
                  {"sub/phrase.db", "nested"},
                  {"unknown.db", "extra"},
                  {"phrase.db", ZeltoTest::readFile(other.file("phrase.db"))}});
    const ImportExportHelper::ImportOutcome outcome = ImportExportHelper(user.path()).importPack(outside.file("crafted.ztx"));
    // Entries that do not belong are skipped, not treated as a failure: the pack counts as
    // unpacked and the message stays empty.
    EXPECT_TRUE(outcome.unpacked);
    EXPECT_EQ(outcome.message, "");
    EXPECT_FALSE(fs::exists("/tmp/" + escaped));
    // The staging folder lies directly in runtime, so "../" would land in runtime itself, which
    // the next check covers. This one looks a level higher.
    EXPECT_FALSE(fs::exists(fs::path(runtime.path()).parent_path() / escaped));
    EXPECT_TRUE(contents(runtime.path()).empty());
    // The row k shows that the real phrase.db was merged and that "sub/phrase.db" did not take its
    // place.
    EXPECT_EQ(rows(user.file("phrase.db"), "SELECT uddkey FROM uddTable"_sql), std::vector<std::string>({"k"}));
    // The six are the four databases, the symbol table and config.xml.
    EXPECT_EQ(contents(user.path()).size(), 6u) << "nothing new in the user's folder";
}

TEST_F(PersonalPackTest, AnArchiveOfDebiansZipImports) {
    phraseRow(other, "x", "one");
    // Changing into the folder first stores the bare name "phrase.db" without a path. With -q zip
    // is silent on success, so any output counts as an error.
    ASSERT_EQ(shell("cd '" + other.path() + "' && zip -q -P " + kPassword + " '" + archive + "' phrase.db"), "");
    EXPECT_EQ(ImportExportHelper(user.path()).importPack(archive).message, "");
    EXPECT_EQ(rows(user.file("phrase.db"), "SELECT uddkey, uddtext FROM uddTable"_sql), std::vector<std::string>({"x|one"}));
    const std::string linked = outside.file("linked.ztx");
    ASSERT_TRUE(fs::create_directory(outside.file("links")));
    fs::create_symlink("/etc/passwd", outside.file("links/profile.db"));
    // With -y zip stores the link itself; without it the target's contents would be packed as an
    // ordinary file and the case would not be tested.
    ASSERT_EQ(shell("cd '" + outside.file("links") + "' && zip -q -y -P " + kPassword + " '" + linked + "' profile.db"), "");
    EXPECT_FALSE(ImportExportHelper(user.path()).importPack(linked).unpacked) << "a stored link is no file of the pack";
}

// The bounds have to hold for the unpacked size: 5000 equal letters shrink to a few bytes in the
// archive, so its own size says little.
TEST_F(PersonalPackTest, EntriesPastTheSizeBoundAreRefused) {
    const std::string staging = runtime.file("bounded");
    ASSERT_TRUE(fs::create_directory(staging));
    craftArchive(outside.file("big.ztx"), {{"phrase.db", std::string(5000, 'a')}, {"profile.db", std::string(3000, 'b')}});
    DecompressRequest request{outside.file("big.ztx"), staging, ImportExportHelper::entryNames(), kPassword};
    // 4096 is less than the 5000 bytes of phrase.db, so that entry alone fails the request, and no
    // part of it may remain in the folder.
    request.maxEntryBytes = 4096;
    EXPECT_FALSE(CompressDecompress().Decompress(request));
    EXPECT_FALSE(fs::exists(fs::path(staging) / "phrase.db"));
    request.maxEntryBytes = 8192;
    // Now each entry fits within 8192, but 5000 + 3000 = 8000 is over the total of 6000.
    request.maxTotalBytes = 6000;
    EXPECT_FALSE(CompressDecompress().Decompress(request));
    // Exactly the sum of both entries: a total that equals the bound is still accepted.
    request.maxTotalBytes = 8000;
    EXPECT_TRUE(CompressDecompress().Decompress(request));
    EXPECT_EQ(ZeltoTest::readFile((fs::path(staging) / "profile.db").string()), std::string(3000, 'b'));
}

TEST_F(PersonalPackTest, AFailedMergeIsRolledBackAndNamed) {
    // A pack whose sequence table lacks the user's constraints: its second row cannot be stored.
    const std::string packed = other.file("SearchTypingDataZH.db");
    // The fixture's store is replaced by one without constraints, so that it can hold a row the
    // user's table refuses.
    fs::remove(packed);
    run(packed, "CREATE TABLE ChineseSeq (id INTEGER PRIMARY KEY, keystroke TEXT, text TEXT, inputSubSeq1 TEXT, "
                "inputSubSeq2 TEXT, ime TEXT, timestamp INTEGER, freq INTEGER)"_sql);
    // This row could be stored by itself. That the user's table ends up empty therefore shows a
    // rollback of the whole file, not merely a skipped row.
    run(packed, "INSERT INTO ChineseSeq VALUES (1, 'su3cl3', '你好', NULL, NULL, 'bpmf', 1, 1)"_sql);
    run(packed, "INSERT INTO ChineseSeq VALUES (2, 'y3j4', NULL, NULL, NULL, 'bpmf', 1, 1)"_sql);
    // A row in another file of the same pack: each database is merged for itself, so this one must
    // arrive although the sentences fail, and profile.db must not be named.
    profileRow(other, "ㄅ-ㄆ", "甲乙", "2", "1", "50");
    ASSERT_TRUE(ImportExportHelper(other.path()).Export(archive));
    const ImportExportHelper::ImportOutcome outcome = ImportExportHelper(user.path()).importPack(archive);
    EXPECT_TRUE(outcome.unpacked);
    EXPECT_NE(outcome.message.find("SearchTypingDataZH.db"), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.message.find("profile.db"), std::string::npos) << outcome.message;
    EXPECT_TRUE(rows(user.file("SearchTypingDataZH.db"), "SELECT * FROM ChineseSeq"_sql).empty());
    EXPECT_EQ(rows(user.file("profile.db"), "SELECT pattern FROM profile"_sql), std::vector<std::string>({"甲乙"}));
}

// Files of the pack that are no database are a failure, named, and nothing of the pack is merged.
TEST_F(PersonalPackTest, APackFileThatIsNoDatabaseFailsTheImportAndChangesNothing) {
    sequenceRow(other, "1", "早安", "y3j4", "2", "200");
    const std::vector<std::string> before = snapshot(user);
    // One file is plain text, one starts with a genuine SQLite header followed by junk, and one is
    // sound. The header is 15 characters and a zero byte, so the string is built with an explicit
    // length of 16; without it the zero would be lost.
    craftArchive(outside.file("damaged.ztx"),
                 {{"profile.db", "not a database at all, only text"},
                  {"phrase.db", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},
                  {"SearchTypingDataZH.db", ZeltoTest::readFile(other.file("SearchTypingDataZH.db"))}});
    const ImportExportHelper::ImportOutcome outcome = ImportExportHelper(user.path()).importPack(outside.file("damaged.ztx"));
    EXPECT_TRUE(outcome.unpacked);
    EXPECT_NE(outcome.message.find("profile.db"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("phrase.db"), std::string::npos) << outcome.message;
    // The sound file is not blamed, yet the snapshot below shows that its sentence was not merged
    // either. This differs from a merge that fails midway, where the other files still arrive.
    EXPECT_EQ(outcome.message.find("SearchTypingDataZH.db"), std::string::npos) << outcome.message;
    EXPECT_EQ(snapshot(user), before);
    EXPECT_TRUE(contents(runtime.path()).empty());
}

TEST_F(PersonalPackTest, AMissingUserStoreIsNamedAndNotCreated) {
    englishRow(other, "apple", "10", "1");
    ASSERT_TRUE(ImportExportHelper(other.path()).Export(archive));
    // The archive holds this store but the user's folder no longer does. SQLite creates a missing
    // file when opened with its default flags, so the test also checks that none has appeared.
    fs::remove(user.file("SearchTypingDataENG2.db"));
    const ImportExportHelper::ImportOutcome outcome = ImportExportHelper(user.path()).importPack(archive);
    EXPECT_NE(outcome.message.find("SearchTypingDataENG2.db"), std::string::npos);
    EXPECT_FALSE(fs::exists(user.file("SearchTypingDataENG2.db")));
}

TEST_F(PersonalPackTest, ThePasswordIsNeverWrittenOut) {
    phraseRow(user, "x", "one");
    // Capturing starts before the helper is made, so output from its constructor counts too.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ImportExportHelper helper(user.path());
    ASSERT_TRUE(helper.Export(archive));
    helper.importPack(archive);
    // Two names that must be skipped and a database that is garbage, to bring out the messages
    // that could carry a password.
    craftArchive(outside.file("crafted.ztx"), {{"../x", "up"}, {"/etc/x", "abs"}, {"phrase.db", "garbage"}});
    helper.importPack(outside.file("crafted.ztx"));
    // The archive still has the first password, so this import fails on the second. Both are
    // searched for below.
    setPassword(user, "xyz87654321");
    ImportExportHelper(user.path()).importPack(archive);
    const std::string written = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    // Without any output the searches that follow would pass without proving anything.
    EXPECT_FALSE(written.empty()) << "the skipped entries are reported";
    EXPECT_EQ(written.find(kPassword), std::string::npos) << written;
    EXPECT_EQ(written.find("xyz87654321"), std::string::npos) << written;
    for (const std::string& name : listedEntries(archive)) EXPECT_EQ(name.find(kPassword), std::string::npos);
    EXPECT_TRUE(contents(runtime.path()).empty());
    EXPECT_EQ(ZeltoTest::readFile(archive).find(kPassword), std::string::npos);
}

TEST(StagingFolderTest, APrivateFolderThatGoesAwayWithItsContents) {
    ZeltoTest::TempDir runtime;
    ZeltoTest::ScopedEnv variable("XDG_RUNTIME_DIR", runtime.path());
    std::string path;
    {
        // The fallback does not exist, so the folder can only have been made in the runtime
        // folder.
        StagingFolder staging("/nonexistent");
        path = staging.path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(runtime.path()));
        // owner_all is mode 0700: nothing for group or others, whatever the umask of the test run.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
        // A file in a subfolder means the destructor must remove recursively, and the link below
        // means it must do so without following links.
        ZeltoTest::writeFile(staging.file("a/b.db"), "x");
        ZeltoTest::writeFile(runtime.file("kept"), "mine");
        fs::create_symlink(runtime.file("kept"), staging.file("link"));
        // Made while the first still exists, in the same place, so the name has to differ per
        // object and not just per process.
        StagingFolder second("/nonexistent");
        EXPECT_NE(second.path(), path);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ZeltoTest::readFile(runtime.file("kept")), "mine") << "a link's target stays";
}

TEST(StagingFolderTest, WithoutARuntimeFolderTheFallbackHoldsIt) {
    ZeltoTest::TempDir fallback;
    // No value is passed for the variable here, and the staging folder is then expected inside the
    // fallback.
    ZeltoTest::ScopedEnv variable("XDG_RUNTIME_DIR");
    StagingFolder staging(fallback.path());
    EXPECT_EQ(fs::path(staging.path()).parent_path(), fs::path(fallback.path()));
}

TEST(CompressDecompressTest, EmptyTextIsWhiteSpaceAndLineBreaksOnly) {
    const std::pair<const char*, bool> cases[] = {{"", true}, {" \t\r\n", true}, {"/tmp/x", false}, {" a ", false}};
    for (const auto& c : cases) EXPECT_EQ(CompressDecompress::isStringEmpty(c.first), c.second) << '"' << c.first << '"';
}

// The folder is one space for Compress and an empty string for Decompress; both count as empty.
// Neither may go on with a path built from it.
TEST(CompressDecompressTest, AnEmptyFolderIsRefusedInsteadOfASharedOne) {
    ZeltoTest::TempDir dir;
    EXPECT_FALSE(CompressDecompress().Compress({" ", {"phrase.db"}, dir.file("a.ztx"), kPassword}));
    EXPECT_FALSE(CompressDecompress().Decompress({dir.file("a.ztx"), "", ImportExportHelper::entryNames(), kPassword}));
    EXPECT_FALSE(fs::exists(dir.file("a.ztx")));
}

TEST(CompressDecompressTest, AMissingFileLeavesAnEarlierArchiveAlone) {
    ZeltoTest::TempDir dir;
    ZeltoTest::writeFile(dir.file("a.ztx"), "earlier");
    ZeltoTest::writeFile(dir.file("phrase.db"), "x");
    // The file that exists comes first in the list and the missing one second, so the failure is
    // met after packing could have begun. The earlier archive must still be whole.
    EXPECT_FALSE(CompressDecompress().Compress({dir.path(), {"phrase.db", "profile.db"}, dir.file("a.ztx"), kPassword}));
    EXPECT_EQ(ZeltoTest::readFile(dir.file("a.ztx")), "earlier");
}

}  // namespace
