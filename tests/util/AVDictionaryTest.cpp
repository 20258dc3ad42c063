// The settings store: file form, recovery of damaged files, values, the "*" rule and reloads.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "SettingsTestSupport.h"
#include "support/FolderWatch.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"

namespace {

using ZeltoTest::readFile;
using ZeltoTest::SettingsListener;
using ZeltoTest::TempDir;
using ZeltoTest::writeFile;

// The space before the closing mark belongs to the expected text, since the tests compare whole
// files byte for byte.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
const std::string kDefault = kDecl + "<VovuDezezev />\n";

class SettingsFile : public ::testing::Test {
protected:
    std::string path() const { return dir.file("config.xml"); }
    // The constructor already reads the file, or makes it when it is missing. Automatic saving is
    // switched on after that, so each later change reaches the disk before the call returns, and
    // tests can look at the file straight away.
    std::unique_ptr<AVDictionary> open() {
        auto store = std::make_unique<AVDictionary>(path());
        store->setAutoFlush(true);
        return store;
    }
    std::string onDisk() const { return readFile(path()); }
    // Counts the direct entries of the folder, so a backup or a leftover temporary file would show
    // up beside config.xml.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
    }

    TempDir dir;
};

TEST_F(SettingsFile, MissingFileBecomesTheTwoLineDefault) {
    auto store = open();
    EXPECT_EQ(onDisk(), kDefault);
    EXPECT_TRUE(store->checkRootValidation());
    EXPECT_TRUE(store->toVectors().empty());
}

TEST_F(SettingsFile, WrittenDocumentHasTinyXmlLayout) {
    auto store = open();
    store->getGlobalDict()->setInteger("capslockSwitch", 1);
    store->getDict("ZODOVerezud");
    // A plain read of an absent key adds no key element, so the section stays an empty element in
    // the expected text below.
    store->getString(store->getModuleNode("ZODOVerezud"), "missing");
    EXPECT_EQ(onDisk(), kDecl +
                            "<VovuDezezev>\n"
                            "    <dict name=\"GlobalSetting\">\n"
                            "        <key name=\"capslockSwitch\" value=\"1\" />\n"
                            "    </dict>\n"
                            "    <dict name=\"ZODOVerezud\" />\n"
                            "</VovuDezezev>\n");

    // A value with a double quote is put in single quotes and the quote is escaped as well, so the
    // delimiter differs from that of the other values.
    store->getGlobalDict()->setString("quoted", "a\"b");
    // Covers the markup characters, an apostrophe, two control characters and a three-byte UTF-8
    // character. Control characters become hexadecimal references, so the newline is written as
    // &#x0A;, while the UTF-8 bytes go out unchanged.
    store->getGlobalDict()->setString("tricky", "<&>'\n\x01\xE4\xB8\xAD");
    const std::string text = onDisk();
    EXPECT_NE(text.find("<key name=\"quoted\" value='a&quot;b' />"), std::string::npos) << text;
    EXPECT_NE(text.find("<key name=\"tricky\" value=\"&lt;&amp;&gt;&apos;&#x0A;&#x01;\xE4\xB8\xAD\" />"),
              std::string::npos)
        << text;

    // A second store has to parse the file, so this checks that the escapes read back to the very
    // bytes that were set.
    auto again = open();
    EXPECT_EQ(again->getGlobalDict()->getString("quoted"), "a\"b");
    EXPECT_EQ(again->getGlobalDict()->getString("tricky"), "<&>'\n\x01\xE4\xB8\xAD");
}

TEST_F(SettingsFile, SavesLeaveNoTemporaryFiles) {
    auto store = open();
    // Five new keys mean five separate writes, each of which could leave something behind.
    for (int i = 0; i < 5; ++i) store->getGlobalDict()->setInteger("k" + std::to_string(i), i);
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(SettingsFile, FileThatIsNoSettingsDocumentIsMovedAside) {
    // Three ways to fail: no element at all, well-formed XML with another root name, and a comment
    // without a root.
    const std::string damaged[] = {
        "just some text, no XML",
        kDecl + "<Other><dict name=\"GlobalSetting\" /></Other>\n",
        "<!-- a comment and nothing else -->",
    };
    for (const std::string& content : damaged) {
        writeFile(path(), content);
        // Takes away the backup of the previous round, so the check below can only find one made
        // for this content. Removing a file that is not there is no error.
        std::filesystem::remove(path() + ".bak");
        auto store = open();
        EXPECT_EQ(onDisk(), kDefault) << content;
        EXPECT_EQ(readFile(path() + ".bak"), content);
    }
    // An empty file holds nothing worth keeping, so it is replaced by the default without a
    // backup.
    writeFile(path(), "");
    std::filesystem::remove(path() + ".bak");
    open();
    EXPECT_EQ(onDisk(), kDefault);
    EXPECT_FALSE(std::filesystem::exists(path() + ".bak"));
}

TEST_F(SettingsFile, TruncatedFileIsUsedButKeptUntilACallerSetsAValue) {
    // The text stops inside an attribute name, after one whole section and in the middle of a
    // second. What was complete before the break must still be readable.
    const std::string truncated = kDecl +
                                  "<VovuDezezev>\n"
                                  "    <dict name=\"GlobalSetting\">\n"
                                  "        <key name=\"a\" value=\"1\" />\n"
                                  "    </dict>\n"
                                  "    <dict name=\"ZODOVerezud\">\n"
                                  "        <key name=\"b\" va";
    writeFile(path(), truncated);
    testing::internal::CaptureStderr();
    auto store = open();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("breaks off"), std::string::npos);
    EXPECT_EQ(store->getGlobalDict()->getString("a"), "1");

    // Reads that store defaults do not write over the damaged file.
    EXPECT_EQ(store->getGlobalDict()->getIntegerWithDefault("fresh", 3), 3);
    EXPECT_EQ(onDisk(), truncated);

    // A set value is what allows the damaged file to be replaced. Its old bytes go to the backup,
    // and the save also carries the default for "fresh" that was held back until now.
    store->getGlobalDict()->setString("a", "2");
    EXPECT_EQ(readFile(path() + ".bak"), truncated);
    auto again = open();
    EXPECT_EQ(again->getGlobalDict()->getString("a"), "2");
    EXPECT_EQ(again->getGlobalDict()->getString("fresh"), "3");
}

TEST_F(SettingsFile, ByteOrderMarkIsSkippedAndNotWritten) {
    // The three bytes in front are the UTF-8 byte order mark. Left in place, they would stand
    // before the declaration and disturb the parsing.
    writeFile(path(), "\xEF\xBB\xBF" + kDecl + "<VovuDezezev><dict name=\"GlobalSetting\"><key name=\"k\" value=\"v\"/></dict></VovuDezezev>");
    auto store = open();
    EXPECT_EQ(store->getGlobalDict()->getString("k"), "v");
    store->getGlobalDict()->setString("k", "w");
    EXPECT_EQ(onDisk().substr(0, kDecl.size()), kDecl);
}

TEST_F(SettingsFile, WriteBackReadStoresTheDefaultOnce) {
    auto store = open();
    OVDictionary* global = store->getGlobalDict();
    // The listener notes the value of "k" at each event, so the list shows both how often it was
    // called and what it could read then.
    SettingsListener listener("k");
    global->addConfigurationListener("k", listener.handler());

    EXPECT_EQ(global->getStringWithDefault("k", "x"), "x");
    EXPECT_NE(onDisk().find("<key name=\"k\" value=\"x\" />"), std::string::npos);
    EXPECT_EQ(listener.values, std::vector<std::string>{"x"});

    // Another writer's file is not touched by the second read: nothing is written.
    const std::string marker = kDecl + "<VovuDezezev>\n    <dict name=\"Marker\" />\n</VovuDezezev>\n";
    writeFile(path(), marker);
    // The key now exists in memory, so the new default "y" is ignored. With nothing stored there
    // is neither a save nor an event, which is why the marker file stays as it is.
    EXPECT_EQ(global->getStringWithDefault("k", "y"), "x");
    EXPECT_EQ(onDisk(), marker);
    EXPECT_EQ(listener.values.size(), 1u);
}

TEST_F(SettingsFile, ReadWithoutWriteBackCreatesOnlyTheSection) {
    auto store = open();
    // Asking for a section through a view is enough to create and save its element. The missing
    // key reads as empty text, or as 0 for an integer, and is not added.
    EXPECT_EQ(store->getDict("Mod")->getString("k"), "");
    EXPECT_EQ(store->getDict("Mod")->getInteger("n"), 0);
    EXPECT_EQ(onDisk(), kDecl + "<VovuDezezev>\n    <dict name=\"Mod\" />\n</VovuDezezev>\n");
}

TEST_F(SettingsFile, SettingAnEqualValueStillWritesAndRaises) {
    auto store = open();
    OVDictionary* global = store->getGlobalDict();
    SettingsListener listener;
    global->addConfigurationListener("k", listener.handler());
    global->setString("k", "v");
    // Puts the file back to the default behind the store's back. The value can only be found again
    // below if the second, equal set really writes.
    writeFile(path(), kDefault);
    global->setString("k", "v");
    EXPECT_EQ(listener.views.size(), 2u);
    EXPECT_NE(onDisk().find("value=\"v\""), std::string::npos);
}

TEST_F(SettingsFile, IntegersReadAsLeadingDecimalClampedToInt) {
    // Leading spaces and a sign are accepted, and reading stops at the first character that is no
    // decimal digit: "12abc" gives 12 and "0x10" gives 0. Values outside the range of int stop at
    // its ends, so 2147483648 becomes INT_MAX.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12}, {"abc", 0},         {"", 0},          {" -7", -7},       {"+5", 5},
        {"007", 7},    {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-99999999999999999999", INT_MIN},
        {"0x10", 0},
    };
    auto store = open();
    OVDictionary* view = store->getDict("Numbers");
    for (const auto& c : cases) {
        view->setString("n", c.text);
        EXPECT_EQ(view->getInteger("n"), c.value) << c.text;
        // The key is present, so the default 99 is not used even for text without a number: "abc"
        // gives 0.
        EXPECT_EQ(view->getIntegerWithDefault("n", 99), c.value) << c.text;
    }
    // Here the key is absent, so the default is returned and also stored as decimal text.
    EXPECT_EQ(view->getIntegerWithDefault("negative", -1), -1);
    EXPECT_NE(onDisk().find("<key name=\"negative\" value=\"-1\" />"), std::string::npos);
    EXPECT_EQ(view->setInteger("m", -42), -42);
    EXPECT_EQ(view->getString("m"), "-42");
}

// Presence decides, not content: a key with an empty value is there, so text reads as "" and the
// integer as 0 instead of the default 5. Neither read changes the file.
TEST_F(SettingsFile, PresentEmptyValueIsNotReplacedByDefaults) {
    writeFile(path(), kDecl + "<VovuDezezev><dict name=\"M\"><key name=\"k\" value=\"\" /></dict></VovuDezezev>\n");
    auto store = open();
    const std::string before = onDisk();
    EXPECT_EQ(store->getDict("M")->getStringWithDefault("k", "d"), "");
    EXPECT_EQ(store->getDict("M")->getIntegerWithDefault("k", 5), 0);
    EXPECT_TRUE(store->getDict("M")->keyExist("k"));
    EXPECT_EQ(onDisk(), before);
}

TEST_F(SettingsFile, StarredKeyReachesGlobalSettingFromAnySection) {
    auto store = open();
    // One listener is on the global key, the other on the key of the same name in the module's own
    // section. Only the first may be called.
    SettingsListener global("capslockSwitch"), moduleOwn;
    store->getGlobalDict()->addConfigurationListener("capslockSwitch", global.handler());
    store->getDict("ZODOVerezud")->addConfigurationListener("capslockSwitch", moduleOwn.handler());

    // The star sends the write to GlobalSetting under the name without the star. The event is
    // raised there with the global view, and the module's section gets no key.
    store->getDict("ZODOVerezud")->setInteger("*capslockSwitch", 1);
    EXPECT_EQ(store->getDict("ZIROZozeziz-cj")->getInteger("*capslockSwitch"), 1);
    EXPECT_EQ(store->getGlobalDict()->getInteger("capslockSwitch"), 1);
    EXPECT_EQ(global.views, std::vector<OVDictionary*>{store->getGlobalDict()});
    EXPECT_TRUE(moduleOwn.views.empty());
    EXPECT_FALSE(store->getDict("ZODOVerezud")->keyExist("capslockSwitch"));

    // Only the first star is removed.
    store->getGlobalDict()->setString("**odd", "v");
    EXPECT_EQ(store->getGlobalDict()->getString("**odd"), "v");
    EXPECT_EQ(store->getGlobalDict()->getString("*odd"), "");
    EXPECT_TRUE(store->getGlobalDict()->keyExist("*odd"));
}

TEST_F(SettingsFile, UpdateRaisesChangedAndAbsentKeysInSectionKeyOrder) {
    auto first = open();
    first->getGlobalDict()->setString("b", "1");
    first->getDict("ZODOVerezud")->setString("a", "1");
    first->getGlobalDict()->setString("same", "s");
    first->getGlobalDict()->setString("gone", "g");
    first->getGlobalDict()->setString("goneEmpty", "");

    std::vector<std::string> fired;
    // Adds its section and key to the shared list, so the order of the calls can be compared as
    // well as their number.
    struct Recorder {
        std::vector<std::string>* fired;
        std::string name;
        void on(OVDictionary*) { fired->push_back(name); }
    };
    // Handlers keep a plain pointer to their recorder. Holding each one through a unique_ptr keeps
    // its address the same when the vector grows.
    std::vector<std::unique_ptr<Recorder>> recorders;
    auto listen = [&](const std::string& section, const std::string& key) {
        recorders.push_back(std::make_unique<Recorder>(Recorder{&fired, section + "/" + key}));
        first->getDict(section)->addConfigurationListener(key, createMemberFun(recorders.back().get(), &Recorder::on));
    };
    // The order of registration differs on purpose from the expected order, so a result in order
    // of registration would fail.
    listen("ZODOVerezud", "a");
    listen("GlobalSetting", "b");
    listen("GlobalSetting", "same");
    listen("GlobalSetting", "never");
    listen("GlobalSetting", "gone");
    listen("GlobalSetting", "goneEmpty");

    const std::string changed = kDecl +
                                "<VovuDezezev>\n"
                                "    <dict name=\"GlobalSetting\">\n"
                                "        <key name=\"b\" value=\"2\" />\n"
                                "        <key name=\"same\" value=\"s\" />\n"
                                "    </dict>\n"
                                "    <dict name=\"ZODOVerezud\">\n"
                                "        <key name=\"a\" value=\"2\" />\n"
                                "    </dict>\n"
                                "</VovuDezezev>\n";
    writeFile(path(), changed);
    first->update();
    // "b" and "a" have new values and "same" is equal, so it stays silent. "gone" went from "g" to
    // absent. "goneEmpty" went from an empty value to absent, which does not count as a change
    // this time, while "never" was absent before and after and is raised all the same.
    EXPECT_EQ(fired, (std::vector<std::string>{"GlobalSetting/b", "GlobalSetting/gone", "GlobalSetting/never",
                                               "ZODOVerezud/a"}));
    fired.clear();
    // Keys missing from the file count as absent before every later reload.
    first->update();
    EXPECT_EQ(fired, (std::vector<std::string>{"GlobalSetting/gone", "GlobalSetting/goneEmpty", "GlobalSetting/never"}));
}

// A save that would write the bytes the file already has leaves the file alone, also when it merges
// another store's keys. A write replaces the file through a rename, which a second link to the old
// file shows: the settings file then has one link again.
TEST_F(SettingsFile, ASaveThatChangesNothingWritesNothing) {
    const std::string link = dir.file("watched");
    auto watch = [&] {
        // A hard link cannot be made over an existing name, so the old one has to go first.
        std::filesystem::remove(link);
        std::filesystem::create_hard_link(path(), link);
    };
    auto untouched = [&] { return std::filesystem::hard_link_count(path()) == 2; };
    auto store = open();
    store->getGlobalDict()->setString("k", "v");
    // The link is set only after the first value is written. From here an equal set, a read with a
    // default and a plain save must all leave the link count at 2.
    watch();
    store->getGlobalDict()->setString("k", "v");
    store->getGlobalDict()->getStringWithDefault("k", "other");
    store->save();
    EXPECT_TRUE(untouched());

    // Another store's equal value changes nothing either; a new section does.
    auto other = open();
    other->getGlobalDict()->setString("k", "v");
    EXPECT_TRUE(untouched());
    // The read creates the section "Mod", which changes the document, so the file is replaced and
    // the count falls back to 1.
    EXPECT_EQ(other->getDict("Mod")->getString("absent"), "");
    EXPECT_FALSE(untouched());
    EXPECT_NE(onDisk().find("<dict name=\"Mod\" />"), std::string::npos);
    EXPECT_NE(onDisk().find("<key name=\"k\" value=\"v\" />"), std::string::npos);
}

TEST_F(SettingsFile, TwoStoresOverOneFileKeepEachOthersKeys) {
    auto manager = open();
    auto preferences = open();
    manager->getGlobalDict()->setString("fromManager", "m");
    preferences->getGlobalDict()->setString("fromPreferences", "p");
    preferences->getDict("Mod")->setInteger("n", 1);
    // The manager read the file before the preferences wrote theirs. This save must take over the
    // two keys it has never seen instead of writing only its own content.
    manager->getGlobalDict()->setString("fromManager", "m2");

    auto reader = open();
    EXPECT_EQ(reader->getGlobalDict()->getString("fromManager"), "m2");
    EXPECT_EQ(reader->getGlobalDict()->getString("fromPreferences"), "p");
    EXPECT_EQ(reader->getDict("Mod")->getInteger("n"), 1);

    // A key the manager saved earlier is not written back over the preferences' later value.
    preferences->getGlobalDict()->setString("fromManager", "p2");
    // The manager still has "m2" in memory, but that was saved before and is no longer a pending
    // change. Only "other" is, so "p2" stays in the file.
    manager->getGlobalDict()->setString("other", "o");
    reader->update();
    EXPECT_EQ(reader->getGlobalDict()->getString("fromManager"), "p2");
    EXPECT_EQ(reader->getGlobalDict()->getString("other"), "o");
}

// Two stores over one file, "first" and "other", and what becomes of the key "x".
enum class Store { First, Other };
// ReadsWithDefault stores its value only when the store has none for the key, Sets stores it in
// any case, and Saves ignores it.
enum class Action { ReadsWithDefault, Sets, Saves };
struct SettingsStep {
    Store store;
    Action action;
    int value;
};
// The steps run in order on two stores that are both open from the start. The two expectations for
// the first store differ only where the moment of saving matters.
struct WriteBackCase {
    const char* name;
    std::vector<SettingsStep> steps;
    std::string inFile;                // the file's value, as a fresh store reads it
    std::string firstSavingAtOnce;     // the first store's own value, with automatic saving
    std::string firstSavingOnRequest;  // the same without
};

// GoogleTest finds this overload through the type's namespace and prints the case name in messages
// instead of the raw bytes of the structure.
void PrintTo(const WriteBackCase& c, std::ostream* os) { *os << c.name; }

// The bool of each parameter pair is the automatic saving setting used for both stores.
class DefaultWriteBack : public ::testing::TestWithParam<std::tuple<WriteBackCase, bool>> {
protected:
    TempDir dir;
};

TEST_P(DefaultWriteBack, ADefaultNeverOverwritesASavedValue) {
    const WriteBackCase& c = std::get<0>(GetParam());
    const bool autoFlush = std::get<1>(GetParam());
    // Both stores are opened before the first step, so neither knows what the other saves later
    // until it saves itself.
    AVDictionary first(dir.file("config.xml")), other(dir.file("config.xml"));
    first.setAutoFlush(autoFlush);
    other.setAutoFlush(autoFlush);
    SettingsListener listener("x");
    first.getGlobalDict()->addConfigurationListener("x", listener.handler());
    for (const SettingsStep& step : c.steps) {
        AVDictionary& store = step.store == Store::First ? first : other;
        if (step.action == Action::ReadsWithDefault)
            store.getGlobalDict()->getIntegerWithDefault("x", step.value);
        else if (step.action == Action::Sets)
            store.getGlobalDict()->setInteger("x", step.value);
        else
            store.save();
    }

    // Read while both stores still exist. Their destructors can save too, so a later look might
    // show more than the steps did.
    AVDictionary fresh(dir.file("config.xml"));
    EXPECT_EQ(fresh.getGlobalDict()->getString("x"), c.inFile);
    const std::string firstValue = autoFlush ? c.firstSavingAtOnce : c.firstSavingOnRequest;
    EXPECT_EQ(first.getGlobalDict()->getString("x"), firstValue);
    // When a save makes the store take over the other's value, its listeners must hear of it. The
    // last event therefore has to carry the value the store ends with.
    ASSERT_FALSE(listener.values.empty());
    EXPECT_EQ(listener.values.back(), firstValue) << "the first store's last change event";
    const std::string file = readFile(dir.file("config.xml"));
    // The first and the last match are at the same place, so merging has not written the key
    // twice.
    EXPECT_EQ(file.find("name=\"x\""), file.rfind("name=\"x\"")) << file;
}

// In the second case with automatic saving, the first store writes its default 1 at once and the
// other then writes 0. The final save has nothing pending, so the file keeps 0 and the first store
// keeps 1. Without automatic saving the default is still unsaved when the other's 0 appears in the
// file, so it gives way and both read 0. In the third case 7 is never stored, because 1 is already
// there.
const WriteBackCase kWriteBackCases[] = {
    {"OtherStoresSavedValueBeatsADefault",
     {{Store::Other, Action::Sets, 0}, {Store::Other, Action::Saves, 0}, {Store::First, Action::ReadsWithDefault, 1},
      {Store::First, Action::Saves, 0}},
     "0", "0", "0"},
    {"UnsavedDefaultGivesWayToTheOtherStoresValue",
     {{Store::First, Action::ReadsWithDefault, 1}, {Store::Other, Action::Sets, 0}, {Store::Other, Action::Saves, 0},
      {Store::First, Action::Saves, 0}},
     "0", "1", "0"},
    {"DefaultNobodyElseSetsIsWrittenOnce",
     {{Store::First, Action::ReadsWithDefault, 1}, {Store::First, Action::Saves, 0},
      {Store::First, Action::ReadsWithDefault, 7}, {Store::Other, Action::Sets, 5}, {Store::Other, Action::Saves, 0},
      {Store::First, Action::Saves, 0}},
     "5", "1", "1"},
    {"ValueSetAfterTheOtherStoresWins",
     {{Store::Other, Action::Sets, 0}, {Store::Other, Action::Saves, 0}, {Store::First, Action::Sets, 2},
      {Store::First, Action::Saves, 0}},
     "2", "2", "2"},
    {"ValueSetAfterAGivenWayDefaultWins",
     {{Store::Other, Action::Sets, 0}, {Store::Other, Action::Saves, 0}, {Store::First, Action::ReadsWithDefault, 1},
      {Store::First, Action::Saves, 0}, {Store::First, Action::Sets, 2}, {Store::First, Action::Saves, 0}},
     "2", "2", "2"},
};

// Runs every case once with and once without automatic saving, so five cases give ten tests.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultWriteBack,
                         ::testing::Combine(::testing::ValuesIn(kWriteBackCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<DefaultWriteBack::ParamType>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so case names must keep to them and be unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SavingAtOnce" : "_SavingOnRequest");
                         });

TEST_F(SettingsFile, SavesWhenDestroyedWithoutAutomaticSaving) {
    {
        // Automatic saving is not switched on here, so the set value stays in memory and the file
        // holds the default until the destructor runs.
        AVDictionary store(path());
        store.getGlobalDict()->setString("k", "v");
        EXPECT_EQ(onDisk(), kDefault);
    }
    EXPECT_NE(onDisk().find("<key name=\"k\" value=\"v\" />"), std::string::npos);
}

TEST_F(SettingsFile, UnknownElementsAndMissingAttributesArePassedOver) {
    // Mixes a section without a name, keys lacking one attribute, and foreign elements, text and a
    // comment, all of which must be read without stopping at them.
    const std::string handEdited = kDecl +
                                   "<VovuDezezev>\n"
                                   "    <!-- kept -->\n"
                                   "    <dict>\n"
                                   "        <key name=\"orphan\" value=\"o\" />\n"
                                   "    </dict>\n"
                                   "    <note text=\"x\" />\n"
                                   "    <dict name=\"GlobalSetting\">\n"
                                   "        <key name=\"noValue\" />\n"
                                   "        <key value=\"noName\" />\n"
                                   "        <extra name=\"e\" value=\"1\" />\n"
                                   "        some text\n"
                                   "        <key name=\"k\" value=\"v\" />\n"
                                   "    </dict>\n"
                                   "</VovuDezezev>\n";
    writeFile(path(), handEdited);
    auto store = open();
    OVDictionary* global = store->getGlobalDict();
    EXPECT_EQ(global->getString("k"), "v");
    // A key element without a value counts as present and empty, so the default "d" is not used.
    EXPECT_EQ(global->getStringWithDefault("noValue", "d"), "");
    // Only key elements count as keys, although toVectors lists the extra element among the pairs.
    EXPECT_FALSE(global->keyExist("e"));
    auto vectors = store->toVectors();
    // The note element is no section and is left out. The section without a name is listed under
    // an empty name, just as missing key attributes become empty texts.
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_EQ(vectors[0].first, "");
    EXPECT_EQ(vectors[1].second, (AVDictionary::Pairs{{"noValue", ""}, {"", "noName"}, {"e", "1"}, {"k", "v"}}));

    // Saving works on the whole document that was read, so parts the store has no use for are
    // still there afterwards.
    global->setString("k", "w");
    const std::string saved = onDisk();
    EXPECT_NE(saved.find("<!-- kept -->"), std::string::npos);
    EXPECT_NE(saved.find("<note text=\"x\" />"), std::string::npos);
    EXPECT_NE(saved.find("<key name=\"k\" value=\"w\" />"), std::string::npos);
}

// Saving held from before the file is read, as the module manager holds it through start-up.
class HeldSaving : public SettingsFile {
protected:
    // The hold has to come before load(), because loading a missing file would otherwise write the
    // default at once. A store made with a path loads in its constructor and leaves no room for
    // that.
    std::unique_ptr<AVDictionary> openHeld() {
        auto store = std::make_unique<AVDictionary>();
        store->holdSaving();
        store->load(path());
        store->setAutoFlush(true);
        return store;
    }
};

// What start-up does to the store: sections made by views, defaults read with write-back, values set, a
// reload of the file in between.
void startUpSteps(AVDictionary& store) {
    store.getDict("Mod")->getIntegerWithDefault("n", 3);
    store.getGlobalDict()->getStringWithDefault("k", "d");
    store.getGlobalDict()->setString("chosen", "x");
    // With automatic saving the earlier values are already in the file here. Under a hold they
    // exist only in memory and must survive the reload, or the two resulting files would differ.
    store.update();
    store.getDict("Other")->getString("absent");
    store.getGlobalDict()->setInteger("n", 5);
    store.getDict("Mod")->getStringWithDefault("s", "t");
}

TEST_F(HeldSaving, AHeldStartUpWritesOnceTheFileAutomaticSavingWouldHaveWritten) {
    // The comparison store works in a folder of its own, so its writes are not counted by the
    // watch below.
    TempDir other;
    {
        AVDictionary atOnce(other.file("config.xml"));
        atOnce.setAutoFlush(true);
        startUpSteps(atOnce);
    }
    const std::string expected = readFile(other.file("config.xml"));

    // Starts before the store is opened, so a write during loading would be counted too. Each
    // write ends in a rename onto config.xml, which makes renames a count of saves.
    ZeltoTest::FolderWatch watch(dir.path());
    ASSERT_TRUE(watch.watching());
    auto store = openHeld();
    startUpSteps(*store);
    store->holdSaving();  // holds nest: only the last resume saves
    store->resumeSaving();
    EXPECT_FALSE(std::filesystem::exists(path())) << "the missing file is not made while saving is held";
    store->resumeSaving();
    watch.collect();
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(watch.renamedInto("config.xml"), 1);

    // Saving is automatic again, and a hold over an unchanged file writes nothing.
    store->getGlobalDict()->setString("after", "1");
    EXPECT_NE(onDisk().find("<key name=\"after\" value=\"1\" />"), std::string::npos);
    auto again = openHeld();
    // The file already holds each of these values and sections, so the steps leave the document
    // equal to the file.
    startUpSteps(*again);
    watch.collect();
    // The count is taken just before the hold ends, so only a write by resumeSaving() could change
    // it.
    const int writes = watch.renamedInto("config.xml");
    again->resumeSaving();
    watch.collect();
    EXPECT_EQ(watch.renamedInto("config.xml"), writes);
}

// While saving is held another store may save. What it saved comes after what this store holds, as it would
// have after a save: its values win over held defaults and over held values of keys it changed; held values of
// keys it left as they were stay, for the reload and for the save.
TEST_F(HeldSaving, AnotherStoresLaterValuesWinOverHeldOnesAtAReloadAndAtTheSave) {
    for (const bool reloads : {true, false}) {
        SCOPED_TRACE(reloads ? "reloaded while held" : "saved without a reload");
        // Only "c" and "d" are in the file at first. "k", "e" and "o" are absent, which gives the
        // test both changed and newly added keys.
        writeFile(path(), kDecl +
                              "<VovuDezezev>\n"
                              "    <dict name=\"GlobalSetting\">\n"
                              "        <key name=\"c\" value=\"read\" />\n"
                              "        <key name=\"d\" value=\"read\" />\n"
                              "    </dict>\n"
                              "</VovuDezezev>\n");
        auto held = openHeld();
        OVDictionary* global = held->getGlobalDict();
        SettingsListener listener("k");
        global->addConfigurationListener("k", listener.handler());
        EXPECT_EQ(global->getStringWithDefault("k", "default"), "default");
        global->setString("c", "mine");
        global->setString("d", "mine");
        // "e" first gets a default and is then set, so it counts as a set value. It still gives
        // way, because the other store adds the key afterwards.
        global->getStringWithDefault("e", "default");
        global->setString("e", "mine");
        {
            // This store does not save automatically. Its destructor writes all four values at the
            // end of the block, after everything the held store has taken in.
            AVDictionary other(path());
            other.getGlobalDict()->setString("k", "theirs");
            other.getGlobalDict()->setString("c", "theirs");
            other.getGlobalDict()->setString("e", "theirs");
            other.getGlobalDict()->setString("o", "only theirs");
        }
        if (reloads) {
            held->update();
            EXPECT_EQ(global->getString("k"), "theirs");
            EXPECT_EQ(global->getString("c"), "theirs");
            // The other store saved "d" with the value "read" it had found, so that key has not
            // changed in the file and the held value stays.
            EXPECT_EQ(global->getString("d"), "mine");
            EXPECT_EQ(global->getString("e"), "theirs");
            EXPECT_EQ(global->getString("o"), "only theirs");
            // The reload replaces the held default, which raises a second event with the other
            // store's value.
            EXPECT_EQ(listener.values, (std::vector<std::string>{"default", "theirs"}));
            // The reload itself must not write, so the held values are still missing from the
            // file.
            EXPECT_EQ(onDisk().find("mine"), std::string::npos);
        }
        // Without the reload, this is the first time the store meets the other's values, and the
        // file must come out the same.
        held->resumeSaving();
        const std::string saved = onDisk();
        for (const char* key : {"<key name=\"k\" value=\"theirs\" />", "<key name=\"c\" value=\"theirs\" />",
                                "<key name=\"d\" value=\"mine\" />", "<key name=\"e\" value=\"theirs\" />",
                                "<key name=\"o\" value=\"only theirs\" />"})
            EXPECT_NE(saved.find(key), std::string::npos) << key << " in " << saved;
    }
}

TEST_F(HeldSaving, AStoreDestroyedWhileHeldWritesWhatItHeld) {
    {
        // There is no resumeSaving() here. The destructor alone has to write the held section and
        // key.
        auto held = openHeld();
        held->getDict("Mod")->getStringWithDefault("k", "v");
        EXPECT_FALSE(std::filesystem::exists(path()));
    }
    EXPECT_EQ(onDisk(), kDecl +
                            "<VovuDezezev>\n"
                            "    <dict name=\"Mod\">\n"
                            "        <key name=\"k\" value=\"v\" />\n"
                            "    </dict>\n"
                            "</VovuDezezev>\n");
    // A file that is not a settings document is still moved aside at once; its default comes with the save.
    writeFile(path(), "not xml");
    {
        auto held = openHeld();
        EXPECT_TRUE(std::filesystem::exists(path() + ".bak"));
        // The bad file has been renamed and the hold keeps back its replacement, so for now there
        // is no settings file at all. The destructor then writes the default.
        EXPECT_FALSE(std::filesystem::exists(path()));
    }
    EXPECT_EQ(onDisk(), kDefault);
}

TEST(SettingsWithoutFile, MissingFolderKeepsSettingsInMemory) {
    TempDir dir;
    // The parent folder does not exist, so the file can be neither read nor written. Setting and
    // reading must work all the same.
    AVDictionary store(dir.file("no-such-folder/config.xml"));
    store.setAutoFlush(true);
    OVDictionary* global = store.getGlobalDict();
    global->setString("k", "v");
    EXPECT_EQ(global->getString("k"), "v");
    EXPECT_EQ(global->getIntegerWithDefault("n", 4), 4);
    // The reload finds no file and empties the store, so a value that was never saved is lost. The
    // missing folder is not created along the way.
    store.update();
    EXPECT_EQ(global->getString("k"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("no-such-folder")));
}

TEST(SettingsWithoutFile, EmptySectionNameHasNoElement) {
    TempDir dir;
    AVDictionary store(dir.file("config.xml"));
    EXPECT_EQ(store.getModuleNode(""), nullptr);
    EXPECT_EQ(store.newDict(""), nullptr);
    // The view is not null even though there is no element behind it. A set returns the value it
    // was given but keeps nothing, so callers cannot tell from the result that it was stored.
    OVDictionary* unnamed = store.getDict("");
    EXPECT_EQ(unnamed->setString("k", "v"), "v");
    EXPECT_EQ(unnamed->getString("k"), "");
    EXPECT_FALSE(unnamed->keyExist("k"));
}

TEST(SettingsFromText, UpdateFromXmlRaisesChangesWithoutTouchingTheFile) {
    TempDir dir;
    AVDictionary store(dir.file("config.xml"));
    SettingsListener listener("k");
    store.getGlobalDict()->addConfigurationListener("k", listener.handler());
    // This overload takes the document as text, and the XML declaration may be missing. It
    // replaces the content in memory only, as the file still holds the default.
    store.update("<VovuDezezev><dict name=\"GlobalSetting\"><key name=\"k\" value=\"x\" /></dict></VovuDezezev>");
    EXPECT_EQ(listener.values, std::vector<std::string>{"x"});
    EXPECT_EQ(readFile(dir.file("config.xml")), kDefault);

    // Text without any element leaves an empty store, and the key set by the previous update is
    // gone.
    store.update("no element here");
    EXPECT_EQ(store.getGlobalDict()->getString("k"), "");
    EXPECT_TRUE(store.toVectors().empty());
}

TEST(SettingsText, ToStringAndDeserializeFromString) {
    TempDir dir;
    AVDictionary store(dir.file("config.xml"));
    // The read creates a section without keys, which prints as its name and a colon. Sections with
    // keys join their pairs with "|" and end with ";", so "Empty:" runs straight into the next
    // name below.
    store.getDict("Empty")->getString("nothing");
    EXPECT_EQ(store.toString(), "Empty:");
    store.getGlobalDict()->setString("a", "1");
    store.getGlobalDict()->setString("b", "2");
    store.getDict("ZODOVerezud")->setString("x", "y");
    EXPECT_EQ(store.toString(), "Empty:GlobalSetting:a=1|b=2;ZODOVerezud:x=y;");

    // Spaces around names and values are dropped, and "b" without an equals sign gets an empty
    // value. "B" has no pairs and is left out. The second "A" is ignored, so z does not appear and
    // one section remains.
    auto parsed = store.deserializeFromString("A: a = 1 | b ; B: ; A: z = 9;");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed["A"], (AVDictionary::Pairs{{"a", "1"}, {"b", ""}}));
    EXPECT_TRUE(store.deserializeFromString("").empty());
}

}  // namespace
