// The Chinese module's settings, selection keys and names, read through sections of a settings
// store over a fresh config.xml.
#include "PredictorDouble.h"

#include "chinese/ZIROZozeziz.h"
#include "support/TestSupport.h"
#include "tables/FakeTable.h"
#include "tables/FackCache.h"
#include "util/AVDictionary.h"
#include "util/ScopedEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ChineseTest;

namespace {

// The module built with the id "test" reports this same text as its identifier. It names the
// section handed to the module, and pairsOf() looks it up to see what was stored there.
const char* const kSection = "ZIROZozeziz-test";

/// A table that counts its row reads and records what the module hands it.
class RecordingTable : public TablesTest::FakeTable {
public:
    RecordingTable()
    {
        rows["_property_cname"] = "注音";
        rows["_property_ename"] = "Zhuyin";
    }
    // The count goes up before the lookup, so a read that finds no row counts as well. That lets
    // the tests tell a remembered empty name from one that is read again.
    std::string getOneValueByKey(const std::string& key) override
    {
        ++reads[key];
        return FakeTable::getOneValueByKey(key);
    }
    // Calls are appended rather than overwritten, so the length of the list is the number of times
    // the module handed over its databases: 1 after make(), 2 after one more update().
    void setTsiDBs(const std::vector<std::string>& names) override { tsiDBs.push_back(names); }
    void setToleranceSubstituteKeystroke(bool on) override { tolerance.push_back(on); }
    int getMaxKeySequenceLength() override { return 5; }

    std::map<std::string, int> reads;
    std::vector<std::vector<std::string>> tsiDBs;
    std::vector<bool> tolerance;
};

// A module over a recording table, a predictor double and a section of a fresh config.xml.
class ModuleFixture {
public:
    // The initialisers rely on the order in which the members are declared: home and store need
    // the path of dir, and section points at a dictionary taken from store.
    ModuleFixture() : home("HOME", dir.path()), store(dir.file("config.xml")), section(store.getDict(kSection)) {}

    /// Stores the values (keys as the module reads them), then makes the module.
    ZIROZozeziz& make(const std::vector<std::pair<std::string, std::string>>& stored = {})
    {
        // The values must be in the section before the module exists, because its constructor
        // already reads the settings. Stored afterwards, they would have no effect until the next
        // update().
        for (const auto& kv : stored) section->setString(kv.first, kv.second);
        auto owned = std::make_unique<RecordingTable>();
        // The plain pointer is taken before the ownership moves into the module, since owned is
        // null afterwards. It stays usable only while the module lives, and a second make()
        // replaces both.
        table = owned.get();
        module = std::make_unique<ZIROZozeziz>("test", std::move(owned), &predictor, section, nullptr, "", &cache);
        return *module;
    }
    /// The stored pairs of a section.
    AVDictionary::Pairs pairsOf(const std::string& name)
    {
        // The section is searched by name and its pairs are returned as a copy. A section that
        // does not exist gives the same empty result as one without pairs.
        for (const auto& s : store.toVectors()) {
            if (s.first == name) return s.second;
        }
        return {};
    }

    // Destruction runs in the reverse of this order: the module goes first, while the cache,
    // predictor and store it was given pointers to still exist, and the directory goes last.
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv home;
    AVDictionary store;
    OVDictionary* section;
    PredictorDouble predictor;
    FackCache cache{nullptr};
    RecordingTable* table = nullptr;
    std::unique_ptr<ZIROZozeziz> module;
};

/// What the accessors answer; starts as with no stored keys.
struct Answers {
    bool beep = true;
    // Here -1 means off, but 0 already counts as on, so the number must not be tested as a plain
    // truth value.
    int searchTypingII = -1;
    bool searchTypingIIOn = false;
    std::vector<std::string> tsiDBs;
    bool tolerance = true;
    bool wildcard = true;
    bool hitMaxAndCompose = false;
    bool clearOnError = true;
    int spaceBehavior = 2;
    bool showOrCommitEasy = true;
    // Unsigned, as is upKey below, so a negative stored number shows up as a huge one: "-2" gives
    // the maximum minus 1.
    std::size_t topN = 5;
    std::size_t upKey = 0;
    bool capsLock = true;
    bool typingSpeech = false;
    bool englishInAlphanumeric = false;
    // This is no accessor of the module but a flag in the predictor's tokenVector, which the
    // module sets.
    bool beforeCaret = false;
    // These are the sets for vertical mode, the default. In horizontal mode the first loses its
    // ninth key, while the third keeps all nine.
    std::vector<std::string> keySets = {"123456789", "asdfzxcv", "asdfghjkl"};
};

struct SettingsCase {
    const char* name;
    // Keys with a leading star go to the shared GlobalSetting section without the star; the others
    // stay in the module's own section.
    std::vector<std::pair<std::string, std::string>> stored;
    // Null when the stored values should leave the defaults as they are. The test checks for that,
    // because calling an empty std::function throws.
    std::function<void(Answers&)> change;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase. Failure messages then show the case name.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class ModuleSettings : public ::testing::TestWithParam<SettingsCase>, protected ModuleFixture {};

TEST_P(ModuleSettings, AccessorsAndKeySets) {
    const SettingsCase& c = GetParam();
    ZIROZozeziz& m = make(c.stored);
    Answers want;
    if (c.change) c.change(want);
    EXPECT_EQ(m.doBeep(), want.beep);
    EXPECT_EQ(m.getChineseSearchTypingIITime(), want.searchTypingII);
    EXPECT_EQ(m.enableChineseSearchTypingII(), want.searchTypingIIOn);
    // This has to stop the test on failure, since the next check indexes the first entry. Exactly
    // one entry also shows that construction hands over the databases once.
    ASSERT_EQ(table->tsiDBs.size(), 1u);
    EXPECT_EQ(table->tsiDBs[0], want.tsiDBs);
    EXPECT_EQ(table->tolerance, std::vector<bool>{want.tolerance});
    EXPECT_EQ(m.wildcard(), want.wildcard);
    EXPECT_EQ(m.doHitMaxAndCompose(), want.hitMaxAndCompose);
    EXPECT_EQ(m.doClearSequenceOnError(), want.clearOnError);
    EXPECT_EQ(m.doSpaceBehavior(), want.spaceBehavior);
    EXPECT_EQ(m.showOrCommitEasy(), want.showOrCommitEasy);
    EXPECT_EQ(m.frequentCharTopN(), want.topN);
    EXPECT_EQ(m.upKeyFunc(), want.upKey);
    EXPECT_EQ(m.switchEnChWithCapslock(), want.capsLock);
    EXPECT_EQ(m.enableTypingTTS(), want.typingSpeech);
    EXPECT_EQ(m.isAlphanumericModeUsingSearchTyping(), want.englishInAlphanumeric);
    EXPECT_EQ(predictor.tokenVector.candidateBeforeCursor, want.beforeCaret);
    EXPECT_EQ(m.selectionKeySets(), want.keySets);
    EXPECT_EQ(m.maxSeqLen(), 5);
}

const std::size_t kAll = std::numeric_limits<std::size_t>::max();

// A custom set is cut to nine keys in vertical mode and eight in horizontal mode. So "qwertyuio"
// stays whole in a column with "123456789" behind it, and in a row both lose their last key,
// giving "qwertyui" and "12345678". Eight keys are enough for a row but not for a column, where
// the three default sets return. Full-width letters or a tab make the whole entry ignored. For
// Caps Lock, "0", "00" and "0x" mean off, while "off" means on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleSettings,
    ::testing::Values(
        SettingsCase{"NothingStored", {}, nullptr},
        SettingsCase{"HorizontalCutsTheFirstSet", {{"*CandidateUseVerticalMode", "0"}},
                     [](Answers& a) { a.keySets = {"12345678", "asdfzxcv", "asdfghjkl"}; }},
        SettingsCase{"NineCustomKeysInAColumn", {{"*customCandidateKeysets", "qwertyuio"}},
                     [](Answers& a) { a.keySets = {"qwertyuio", "123456789"}; }},
        SettingsCase{"NineCustomKeysInARow", {{"*customCandidateKeysets", "qwertyuio"}, {"*CandidateUseVerticalMode", "0"}},
                     [](Answers& a) { a.keySets = {"qwertyui", "12345678"}; }},
        SettingsCase{"EightCustomKeysAreTooFewForAColumn", {{"*customCandidateKeysets", "asdfghjk"}}, nullptr},
        SettingsCase{"EightCustomKeysInARow", {{"*customCandidateKeysets", "asdfghjk"}, {"*CandidateUseVerticalMode", "0"}},
                     [](Answers& a) { a.keySets = {"asdfghjk", "12345678"}; }},
        SettingsCase{"TenCustomKeysAreCut", {{"*customCandidateKeysets", "asdfghjkl;"}},
                     [](Answers& a) { a.keySets = {"asdfghjkl", "123456789"}; }},
        SettingsCase{"FullWidthCustomKeysAreIgnored", {{"*customCandidateKeysets", "ａｓｄｆｇｈｊｋｌ"}}, nullptr},
        SettingsCase{"CustomKeysWithAControlByteAreIgnored", {{"*customCandidateKeysets", "asdf\tghjkl"}}, nullptr},
        SettingsCase{"CapsLockZeroIsOff", {{"*capslockSwitch", "0"}}, [](Answers& a) { a.capsLock = false; }},
        SettingsCase{"CapsLockDoubleZeroIsOff", {{"*capslockSwitch", "00"}}, [](Answers& a) { a.capsLock = false; }},
        SettingsCase{"CapsLockZeroXIsOff", {{"*capslockSwitch", "0x"}}, [](Answers& a) { a.capsLock = false; }},
        SettingsCase{"CapsLockOneIsOn", {{"*capslockSwitch", "1"}}, nullptr},
        SettingsCase{"CapsLockTwoIsOn", {{"*capslockSwitch", "2"}}, nullptr},
        SettingsCase{"CapsLockOtherTextIsOn", {{"*capslockSwitch", "off"}}, nullptr},
        SettingsCase{"SearchTypingIIZeroIsOn", {{"*enableChineseSearchTypingII", "0"}},
                     [](Answers& a) { a.searchTypingII = 0; a.searchTypingIIOn = true; }},
        SettingsCase{"BeforeCaretTwoLeavesTheFlagOff", {{"*isShowCandidateBeforeCurrentCursor", "2"}}, nullptr},
        SettingsCase{"BeforeCaretOneSetsTheFlag", {{"*isShowCandidateBeforeCurrentCursor", "1"}},
                     [](Answers& a) { a.beforeCaret = true; }},
        SettingsCase{"ExtraPhraseDatabases", {{"*externalTsiDBs", "a.db,b.db"}},
                     [](Answers& a) { a.tsiDBs = {"a.db", "b.db"}; }},
        SettingsCase{"UpKeyMinusOneIsAnyOtherValue", {{"upKeyFunc", "-1"}}, [](Answers& a) { a.upKey = kAll; }},
        SettingsCase{"TopNNegativeWidensWithItsSign", {{"*frequentCharTopN", "-2"}}, [](Answers& a) { a.topN = kAll - 1; }},
        SettingsCase{"ShowOrCommitEasyNeedsAPositiveValue", {{"*showOrCommitEasy", "-1"}},
                     [](Answers& a) { a.showOrCommitEasy = false; }},
        SettingsCase{"EveryOtherValueStored",
                     {{"*warningBeep", "0"}, {"enableToleranceSubstituteKeystroke", "0"}, {"wildcard", "0"},
                      {"hitMaxAndCompose", "1"}, {"*clearSequenceOnError", "0"}, {"*spaceBehavior", "1"},
                      {"*frequentCharTopN", "3"}, {"upKeyFunc", "1"}, {"*enableTypingTTS", "1"},
                      {"*isAlphanumericModeUsingSearchTyping", "1"}},
                     [](Answers& a) {
                         // Each of these ten values differs from its default, so a setting that
                         // the module failed to read would fail its own check.
                         a.beep = false;
                         a.tolerance = false;
                         a.wildcard = false;
                         a.hitMaxAndCompose = true;
                         a.clearOnError = false;
                         a.spaceBehavior = 1;
                         a.topN = 3;
                         a.upKey = 1;
                         a.typingSpeech = true;
                         a.englishInAlphanumeric = true;
                     }}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(ModuleSettingsStored, TheFirstUpdateStoresTheModuleDefaults) {
    ModuleFixture f;
    f.make();
    EXPECT_EQ(f.pairsOf(kSection), (AVDictionary::Pairs{{"enableToleranceSubstituteKeystroke", "1"},
                                                        {"wildcard", "1"},
                                                        {"hitMaxAndCompose", "0"},
                                                        {"upKeyFunc", "0"}}));
    // Keys the module reads with a star appear here without it. capslockSwitch is missing although
    // the module reads it: its default of on is not written back.
    EXPECT_EQ(f.pairsOf("GlobalSetting"), (AVDictionary::Pairs{{"warningBeep", "1"},
                                                              {"enableChineseSearchTypingII", "-1"},
                                                              {"externalTsiDBs", ""},
                                                              {"CandidateUseVerticalMode", "1"},
                                                              {"customCandidateKeysets", ""},
                                                              {"clearSequenceOnError", "1"},
                                                              {"spaceBehavior", "2"},
                                                              {"showOrCommitEasy", "1"},
                                                              {"frequentCharTopN", "5"},
                                                              {"enableTypingTTS", "0"},
                                                              {"isAlphanumericModeUsingSearchTyping", "0"},
                                                              {"isShowCandidateBeforeCurrentCursor", "0"}}));
}

TEST(ModuleSettingsStored, UpdateReadsTheSettingsAgain) {
    ModuleFixture f;
    ZIROZozeziz& m = f.make();
    f.section->setString("*spaceBehavior", "0");
    f.section->setString("*customCandidateKeysets", "qwertyuio");
    // The accessors answer from values taken at the last update, so writing to the section alone
    // changes nothing yet and the default 2 still stands.
    EXPECT_EQ(m.doSpaceBehavior(), 2);
    m.update(f.section, nullptr);
    EXPECT_EQ(m.doSpaceBehavior(), 0);
    EXPECT_EQ(m.selectionKeySets(), (std::vector<std::string>{"qwertyuio", "123456789"}));
    EXPECT_EQ(m.settings(), f.section);
    EXPECT_EQ(f.table->tsiDBs.size(), 2u);
}

TEST(ModuleSettingsStored, TheModuleUpdatedLastDecidesTheSharedFlag) {
    ModuleFixture first, second;
    first.store.getGlobalDict()->setString("isShowCandidateBeforeCurrentCursor", "1");
    ZIROZozeziz& a = first.make();
    auto owned = std::make_unique<RecordingTable>();
    // The second module shares the first one's predictor but reads from another store, where the
    // flag is unset. Its construction writes the default 0 over the 1 that the first module had
    // set.
    ZIROZozeziz b("other", std::move(owned), &first.predictor, second.section, nullptr, "", &second.cache);
    EXPECT_FALSE(first.predictor.tokenVector.candidateBeforeCursor);
    a.update(first.section, nullptr);
    EXPECT_TRUE(first.predictor.tokenVector.candidateBeforeCursor);
}

TEST(ModuleIdentity, IdentifierAndKind) {
    ModuleFixture f;
    ZIROZozeziz& m = f.make();
    EXPECT_EQ(m.identifier(), "ZIROZozeziz-test");
    EXPECT_TRUE(m.isChineseInputMethod());
    EXPECT_EQ(m.moduleType(), "OVInputMethod");
    EXPECT_EQ(m.table(), f.table);
    EXPECT_EQ(m.predictor(), &f.predictor);
}

TEST(ModuleNames, EachNameIsReadOnceByLocale) {
    ModuleFixture f;
    ZIROZozeziz& m = f.make();
    // The locale is compared as a whole and without regard to case: "ZH_TW" matches, while
    // "zh_TW.UTF-8" does not and gets the English name. An empty or null locale is also answered
    // in English.
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"zh_tw", "注音"}, {"zh_TW", "注音"}, {"ZH_TW", "注音"}, {"zh_TW.UTF-8", "Zhuyin"},
        {"en", "Zhuyin"},  {"zh_CN", "Zhuyin"}, {"", "Zhuyin"},   {nullptr, "Zhuyin"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) EXPECT_EQ(m.localizedName(c.locale), c.name) << (c.locale ? c.locale : "(null)");
    }
    // Leaving the argument out is not the same as passing null: it gives the Chinese name.
    EXPECT_EQ(m.localizedName(), "注音");
    EXPECT_EQ(f.table->reads["_property_cname"], 1);
    EXPECT_EQ(f.table->reads["_property_ename"], 1);
}

TEST(ModuleNames, AMissingNameIsEmptyAndReadOnce) {
    ModuleFixture f;
    ZIROZozeziz& m = f.make();
    // Erasing the row here works because the constructor does not read the names; they are fetched
    // at the first request.
    f.table->rows.erase("_property_cname");
    EXPECT_EQ(m.localizedName("zh_TW"), "");
    EXPECT_EQ(m.localizedName("zh_TW"), "");
    // The failed lookup is remembered too, so an empty name must not be taken as a sign that it
    // was never read.
    EXPECT_EQ(f.table->reads["_property_cname"], 1);
}

TEST(ModuleGrids, TheSwitchingMapIsTheRingOfTheFiveSources) {
    ModuleFixture f;
    ZIROZozeziz& m = f.make();
    // Each key is a source's identifier and its value is the source to switch to next, so
    // following the map from "NearHomophone" visits all five and returns to the start.
    const std::map<std::string, TwoDCandidateSource*> next = m.getTwoDDataSourceMap();
    const std::map<std::string, TwoDCandidateSource*> ring = {
        {"NearHomophone", &m.radStrokeSource()}, {"RadStroke", &m.idiomSource()},
        {"Idiom", &m.searchEngineSource()},       {"SearchEngine", &m.symbolSource()},
        {"Symbol", &m.nearHomophoneSource()},
    };
    EXPECT_EQ(next, ring);
    EXPECT_EQ(m.getTwoDCandidateSource(NearSound2DData), &m.nearHomophoneSource());
    EXPECT_EQ(m.getTwoDCandidateSource(Symbol2DData), &m.symbolSource());
    // A number outside the five sources gives null, so a caller must check the result before using
    // it.
    EXPECT_EQ(m.getTwoDCandidateSource(static_cast<Map2DDataList>(5)), nullptr);
}

TEST(ModuleGrids, EachSourceAnswersItsFlags) {
    ModuleFixture f;
    ZIROZozeziz& m = f.make();
    struct Case {
        Map2DDataList number;
        const char* identifier;
        const char* title;
        bool close, commit, cleanup;
    } cases[] = {
        {NearSound2DData, "NearHomophone", "近音表", true, false, false},
        {RadicalStroke2DData, "RadStroke", "部首筆畫表", true, false, false},
        {Idiom2DData, "Idiom", "成語查詢", true, true, false},
        {SearchEntry2DData, "SearchEngine", "網站查詢", true, false, true},
        {Symbol2DData, "Symbol", "符號表", false, false, false},
    };
    for (const Case& c : cases) {
        TwoDCandidateSource* s = m.getTwoDCandidateSource(c.number);
        ASSERT_NE(s, nullptr) << c.identifier;
        EXPECT_EQ(s->identifier(), c.identifier);
        EXPECT_EQ(s->title(), c.title);
        EXPECT_EQ(s->isCloseAfterSelection(), c.close) << c.identifier;
        EXPECT_EQ(s->isCommitBufAfterClose(), c.commit) << c.identifier;
        EXPECT_EQ(s->isCleanupBufAfterClose(), c.cleanup) << c.identifier;
        // The test has loaded no data, and the sources differ in how they answer for a cell:
        // Symbol gives an empty string, the other four throw std::runtime_error.
        if (c.number == Symbol2DData) {
            EXPECT_EQ(s->getSelectedData(0, 1), "");
        } else {
            EXPECT_THROW(s->getSelectedData(0, 1), std::runtime_error) << c.identifier;
        }
    }
    // The close flag of Symbol is not fixed: replace mode turns it from false to true.
    m.symbolSource().m_isReplaceMode = true;
    EXPECT_TRUE(m.symbolSource().isCloseAfterSelection());
}

}  // namespace
