// The module and its candidate sources over real tables: the fixture's standard table with the
// predictor, and every table of the installed bundle.
#include "ChineseFixture.h"
#include "PredictorDouble.h"

#include "chinese/ZIROZozeziz.h"
#include "platform/Bundle.h"
#include "tables/IMTable.h"
#include "tables/IMTableSchema.h"
#include "util/AVDictionary.h"
#include "util/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace ChineseTest;

namespace {

// Reduces candidates to their texts in list order, so lists can be compared without their other
// fields.
std::vector<std::string> values(const std::vector<CandidateInfo>& list) {
    std::vector<std::string> out;
    for (const CandidateInfo& c : list) out.push_back(c.value);
    return out;
}

TEST(HomophoneSource, ListsTheCurrentTokenWhateverTheKey) {
    PredictorFixture f;
    ASSERT_TRUE(f.predictor);
    // The two syllables give the sentence a current token; without one the source would have
    // nothing to list.
    ASSERT_TRUE(compose(*f.predictor, "su3 cl3"));
    HomophoneCandidateData source(f.predictor.get());
    const ZELTO::TokenVector& tokens = f.predictor->tokenVector;
    const std::vector<std::string> list = values(source.getCandidateData(tokens, ""));
    // The source must give the same list, in the same order, as the predictor does for the index
    // of the current token.
    EXPECT_EQ(list, values(f.predictor->getCandidateStrings(static_cast<std::size_t>(tokens.currentTokenIndex()))));
    EXPECT_NE(std::find(list.begin(), list.end(), "郝"), list.end());
    // A wildcard key changes nothing here: this source goes by the sentence and not by the keys.
    EXPECT_EQ(values(source.getCandidateData(tokens, "su*")), list);
    EXPECT_EQ(source.name(), "HomophoneCandidateSource");
}

TEST(HomophoneSource, AnEmptySentenceGivesAnEmptyListWithoutAskingThePredictor) {
    PredictorDouble predictor;
    // The double has a candidate ready for index 0, so a source that asked despite the empty
    // sentence would return it and leave an entry in requests.
    predictor.byIndex[0] = {CandidateInfo("好", "", CandidateSourcePredictorFirst)};
    HomophoneCandidateData source(&predictor);
    EXPECT_TRUE(source.getCandidateData(predictor.tokenVector, "").empty());
    EXPECT_TRUE(predictor.requests.empty());
}

TEST(WildcardSource, ListsTheKeysWhateverTheSentence) {
    PredictorFixture f;
    ASSERT_TRUE(f.predictor);
    PartialHomophoneCandidateSource source(f.predictor.get());
    // This first list is taken while the sentence is still empty, and the same keys are asked
    // again after composing. Equal lists show that the sentence plays no part.
    const std::vector<CandidateInfo> before = source.getCandidateData(f.predictor->tokenVector, "su*");
    EXPECT_EQ(values(before), (std::vector<std::string>{"你", "擬", "妳"}));
    for (const CandidateInfo& c : before) EXPECT_EQ(c.source, CandidateSourcePredictorSecond);
    ASSERT_TRUE(compose(*f.predictor, "su3 cl3"));
    EXPECT_EQ(values(source.getCandidateData(f.predictor->tokenVector, "su*")), values(before));
    EXPECT_EQ(source.name(), "PartialHomophoneCandidateSource");
}

TEST(WildcardSource, KeysThatMatchNothingGiveAnEmptyList) {
    PredictorFixture f;
    ASSERT_TRUE(f.predictor);
    PartialHomophoneCandidateSource source(f.predictor.get());
    EXPECT_TRUE(source.getCandidateData(f.predictor->tokenVector, "qq*").empty());
    // Empty keys count as matching nothing, not as a wildcard for everything.
    EXPECT_TRUE(source.getCandidateData(f.predictor->tokenVector, "").empty());
}

TEST(SourcesApplyNothing, UpdateTokenVectorLeavesTheSentence) {
    PredictorFixture f;
    ASSERT_TRUE(f.predictor);
    ASSERT_TRUE(compose(*f.predictor, "su3 cl3"));
    // Links and words are captured apart, because an update could replace a word without moving a
    // boundary, or the reverse.
    const std::string before = linksOf(f.predictor->tokenVector);
    const std::vector<std::string> words = wordsOf(f.predictor->tokenVector);
    HomophoneCandidateData homophones(f.predictor.get());
    PartialHomophoneCandidateSource wildcard(f.predictor.get());
    // The text offered for index 0 differs from the composed word, so a source that applied it
    // would show up in the comparison of the words.
    homophones.updateTokenVector(*f.predictor, f.predictor->tokenVector, {"妳"}, 0);
    wildcard.updateTokenVector(*f.predictor, f.predictor->tokenVector, {"妳"}, 0);
    EXPECT_EQ(linksOf(f.predictor->tokenVector), before);
    EXPECT_EQ(wordsOf(f.predictor->tokenVector), words);
}

TEST(ModuleOverTheFixtureTable, RepeatedUpdatesKeepOneConnectionPerExtraDatabase) {
    PredictorFixture f;
    ASSERT_TRUE(f.predictor);
    // Both files are created beside the fixture's database, with the word and phrase tables,
    // before the module is built, since the module connects to them by these names.
    for (const char* name : {"extra.db", "more.db"}) {
        TablesTest::SqlFile extra(f.db.file(name));
        extra.exec(IMTableSchema::WordTableSQL);
        for (const std::string& sql : IMTableSchema::phraseTableSQL(IMTableSchema::PhoneticPhraseName)) extra.exec(sql);
    }
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv home("HOME", dir.path());
    AVDictionary store(dir.file("config.xml"));
    OVDictionary* section = store.getDict("ZIROZozeziz-bpmf_punctuation");
    // The setting is one string with the file names separated by a comma, here two names and so
    // two connections.
    section->setString("*externalTsiDBs", "extra.db,more.db");
    // The module takes over the table but gets the predictor as a plain pointer. Because f is
    // declared first, it is destroyed after the module.
    ZIROZozeziz module("bpmf_punctuation", f.factory->createIMTable("bpmf_punctuation"), f.predictor.get(), section,
                       nullptr, "", f.factory->getCache());
    // Casting to a reference throws if the module holds another kind of table, so the test fails
    // here instead of going on with a null pointer.
    auto& table = dynamic_cast<IMTable&>(*module.table());
    EXPECT_EQ(table.extraPhraseDbCount(), 2u);
    // The settings are unchanged, so each update meets the same two names. Adding connections
    // without checking would bring the count to 8 after three rounds.
    for (int i = 0; i < 3; ++i) module.update(section, nullptr);
    EXPECT_EQ(table.extraPhraseDbCount(), 2u);
}

// The installed bundle that the data build lays out beside the test programs.
TEST(ModuleOverTheInstalledTables, EveryTableHasBothNames) {
    const std::string folder =
        ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/Modules/ZIROZozeziz";
    ASSERT_TRUE(std::filesystem::exists(folder + "/imtables.db")) << "no installed data in " << folder;
    ZeltoTest::TempDir user;
    ZeltoTest::ScopedEnv home("HOME", user.path());
    // A factory of its own, with the profile database in the temporary folder, keeps this test off
    // the process-wide instance and the user's data.
    DAOFactory factory{AVPath(folder), AVPath(user.file("profile.db"))};
    AVDictionary store(user.file("config.xml"));
    PredictorDouble predictor;
    const std::vector<ZTInputMethodInfo> tables = factory.inputMethodTableNames();
    // The exact count also keeps the loop below from passing because the list came back empty or
    // short.
    ASSERT_EQ(tables.size(), 8u);
    for (const ZTInputMethodInfo& info : tables) {
        std::unique_ptr<DAOIMTable> table = factory.createIMTable(info.tableName);
        // Checked before the move below, after which the local pointer is empty.
        ASSERT_TRUE(table) << info.tableName;
        // Each table gets a settings section named after it, so the modules do not share settings,
        // though they do share the predictor double and the cache.
        ZIROZozeziz module(info.tableName, std::move(table), &predictor, store.getDict("ZIROZozeziz-" + info.tableName),
                           nullptr, "", factory.getCache());
        EXPECT_EQ(module.localizedName("zh_TW"), info.chineseName);
        // Needed beside the comparison above, which two empty names would also satisfy.
        EXPECT_FALSE(info.chineseName.empty()) << info.tableName;
        // A shape table's English-name row names its phrase table, which the table list names in English.
        const std::string english = module.localizedName("en_US");
        EXPECT_FALSE(english.empty()) << info.tableName;
        if (info.kind != ZTInputMethodInfo::Radical) {
            EXPECT_EQ(english, info.englishName);
        }
    }
}

}  // namespace
