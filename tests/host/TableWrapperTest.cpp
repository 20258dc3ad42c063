// The table module wrapper over the installed bundle: names, the engine module built lazily, the
// shared predictor, configuration reloads, a missing code table, and typing through a context.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostDoubles.h"
#include "chinese/Predictor.h"
#include "chinese/SearchTypingChAdapter.h"
#include "chinese/ZIROZozeziz.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVPathInfo.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "host/OVLoaderServiceImpl.h"
#include "host/ZIROZozeziz.h"
#include "host/ZIROZozezizContext.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/RecordingSpeech.h"
#include "platform/SpeechSynthesizer.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"
#include "util/ScopedEnv.h"

namespace {

using VovuDezezev::OVKey;
using VovuDezezev::OVLoaderServiceImpl;
using WrapperPtr = std::unique_ptr<VovuDezezev::ZIROZozeziz>;
using ContextPtr = std::unique_ptr<VovuDezezev::OVEventHandlingContext>;

// Every process-wide engine piece dropped before and after, so each test starts from the bundle
// and a fresh HOME.
void dropProcessWideEngines() {
    // These instances outlive any one fixture, so whatever a test leaves loaded would otherwise
    // still be there when the next test has moved HOME to another folder.
    VovuDezezev::g_predictor.reset();
    ZtphJBridge::release();
    DAOFactory::lostInstance();
    SearchTypingDLLCh::resetInstance();
    SearchTypingChAdapter::getInstance()->clearRolling();
}

// Owns everything a wrapper borrows: the wrappers get raw pointers to the store and the loader, so
// both must outlive them. Tests go through wrapper(), then moduleInitialize(), then context(), and
// last type() or press().
class TableWrapperTest : public testing::Test {
protected:
    // HOME already points at the temporary folder here, since members are built before SetUp runs.
    // The drop comes first so that the DAOFactory instance asked for on the last line is a new
    // one, made under that HOME.
    void SetUp() override {
        dropProcessWideEngines();
        ZeltoPlatform::SpeechSynthesizer::setFactory([] { return std::make_unique<ZeltoPlatform::RecordingSpeech>(); });
        loader = std::make_unique<OVLoaderServiceImpl>([] { return std::string("zh_TW"); });
        // The folder has to exist before the store is opened on config.xml inside it.
        AVFolder::getInstance()->ensureUserDataFolderExist();
        configPath = AVFolder::getInstance()->userDataDir().toU8() + "/config.xml";
        store = std::make_unique<AVDictionary>(configPath);
        store->setAutoFlush(true);
        for (const ZTInputMethodInfo& row : DAOFactory::getInstance()->inputMethodTableNames()) rows.push_back(row);
    }
    // Contexts go before the wrappers that created them, and wrappers before the store they point
    // to. The engines are dropped while HOME still names this test's folder, because the members
    // are destroyed only after TearDown.
    void TearDown() override {
        contexts.clear();
        wrappers.clear();
        store.reset();
        dropProcessWideEngines();
        ZeltoPlatform::SpeechSynthesizer::setFactory(nullptr);
    }

    // The table list's row of that table; a failed test when the bundle lacks it.
    ZTInputMethodInfo row(const std::string& tableName) {
        for (const ZTInputMethodInfo& r : rows)
            if (r.tableName == tableName) return r;
        // ADD_FAILURE does not leave the function, so a test whose row is missing goes on with an
        // empty row and is reported as failed.
        ADD_FAILURE() << "no row " << tableName << " in the installed table list";
        return ZTInputMethodInfo{};
    }
    // The returned reference stays good when later calls grow the vector: reallocation moves the
    // unique_ptrs, not the modules they own. A test can therefore hold two wrappers at once.
    VovuDezezev::ZIROZozeziz& wrapper(const ZTInputMethodInfo& info) {
        wrappers.push_back(std::make_unique<VovuDezezev::ZIROZozeziz>(store.get(), loader.get(), info));
        return *wrappers.back();
    }
    // The fixture takes ownership of the new context and the caller gets a plain pointer. A null
    // from createContext() passes through the cast as null, so callers assert on the result before
    // using it.
    VovuDezezev::ZIROZozezizContext* context(VovuDezezev::ZIROZozeziz& module) {
        contexts.emplace_back(module.createContext());
        return dynamic_cast<VovuDezezev::ZIROZozezizContext*>(contexts.back().get());
    }
    bool type(VovuDezezev::OVEventHandlingContext& c, const std::string& keys) {
        bool all = true;
        // press() stands to the left of && so that each key is sent even after an earlier one was
        // refused. With the operands swapped, a refused first key of "5j/ " would keep the other
        // three from the context.
        for (char k : keys) all = press(c, loader->makeOVKey(k, false, false, false, false, false, false, false, false, false)) && all;
        return all;
    }
    // The key is a copy, so handleKey gets the address of a local. The two buffers belong to the
    // fixture, and their text carries over from one press to the next.
    bool press(VovuDezezev::OVEventHandlingContext& c, OVKey key) {
        return c.handleKey(&key, &reading, &composing, &candidates, loader.get());
    }

    ZeltoTest::TempDir home;
    // Must stay below home, whose path it reads while the members are being initialised.
    // Destruction runs the other way, so the variable goes before the folder.
    ZeltoTest::ScopedEnv homeVariable{"HOME", home.path()};
    std::unique_ptr<OVLoaderServiceImpl> loader;
    std::string configPath;
    std::unique_ptr<AVDictionary> store;
    std::vector<ZTInputMethodInfo> rows;
    std::vector<WrapperPtr> wrappers;
    std::vector<ContextPtr> contexts;
    FrameworkTest::RecordingCandidateService candidates;
    VovuDezezev::OVTextBufferImpl reading, composing;
};

TEST_F(TableWrapperTest, NamesComeFromTheTableList) {
    const ZTInputMethodInfo info = row("bpmf_punctuation");
    ASSERT_FALSE(info.chineseName.empty());
    ASSERT_FALSE(info.englishName.empty());
    VovuDezezev::ZIROZozeziz& module = wrapper(info);
    EXPECT_EQ(module.identifier(), "ZIROZozeziz-bpmf_punctuation");
    // The three Chinese locale spellings give the Chinese name. Everything else tried, including
    // Japanese and an empty locale, falls to the English one.
    for (const char* locale : {"zh_TW", "zh-Hant", "zh"}) EXPECT_EQ(module.localizedName(locale), info.chineseName) << locale;
    for (const char* locale : {"en", "ja_JP", ""}) EXPECT_EQ(module.localizedName(locale), info.englishName) << locale;
    EXPECT_TRUE(module.isInputMethod());
    EXPECT_TRUE(module.isChineseInputMethod());  // answered before any engine module exists
    EXPECT_EQ(module.engineModule(), nullptr);
}

TEST_F(TableWrapperTest, AMissingCodeTableIsRefusedAtInitialize) {
    // Starting from a real row and changing only its table name leaves that name as the sole
    // reason for the refusal.
    ZTInputMethodInfo info = row("bpmf_punctuation");
    info.tableName = "no_such_table";
    VovuDezezev::ZIROZozeziz& module = wrapper(info);
    VovuDezezev::OVPathInfo paths;
    // What the two failing calls print is kept out of the test output and dropped; its text is not
    // checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(module.moduleInitialize(&paths, loader.get()));
    EXPECT_EQ(module.createContext(), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(module.isUsable());
    EXPECT_EQ(module.engineModule(), nullptr);
    EXPECT_EQ(VovuDezezev::g_predictor, nullptr);
}

TEST_F(TableWrapperTest, TwoTableModulesShareThePredictorMadeByTheFirstContext) {
    VovuDezezev::ZIROZozeziz& first = wrapper(row("bpmf_punctuation"));
    VovuDezezev::ZIROZozeziz& second = wrapper(row("cj"));
    VovuDezezev::OVPathInfo paths;
    ASSERT_TRUE(first.moduleInitialize(&paths, loader.get()));
    ASSERT_TRUE(second.moduleInitialize(&paths, loader.get()));
    // Initializing both modules has not made a predictor yet. It appears with the first context,
    // and its address is noted before the second module gets one, so a replacement would show up
    // as a different pointer.
    EXPECT_EQ(VovuDezezev::g_predictor, nullptr);
    ASSERT_NE(context(first), nullptr);
    ASSERT_NE(VovuDezezev::g_predictor, nullptr);
    Predictor* shared = VovuDezezev::g_predictor.get();
    ASSERT_NE(context(second), nullptr);
    ASSERT_NE(context(first), nullptr);  // a second context adds no second engine module
    EXPECT_EQ(first.engineModule()->predictor(), shared);
    EXPECT_EQ(second.engineModule()->predictor(), shared);
    EXPECT_EQ(VovuDezezev::ZIROZozeziz::getPredictorInstance(), shared);
    EXPECT_EQ(first.engineModule()->identifier(), "ZIROZozeziz-bpmf_punctuation");
    EXPECT_EQ(second.engineModule()->identifier(), "ZIROZozeziz-cj");
}

TEST_F(TableWrapperTest, LoadConfigRereadsTheSectionOnceTheEngineModuleExists) {
    VovuDezezev::ZIROZozeziz& module = wrapper(row("bpmf_punctuation"));
    VovuDezezev::OVPathInfo paths;
    ASSERT_TRUE(module.moduleInitialize(&paths, loader.get()));
    module.loadConfig(nullptr, loader.get());  // before any context: nothing to re-read
    EXPECT_EQ(module.engineModule(), nullptr);
    ASSERT_NE(context(module), nullptr);
    EXPECT_FALSE(module.engineModule()->doHitMaxAndCompose());
    {
        // A second dictionary on the same file plays the outside editor. Its scope closes before
        // the store updates, so the new value has to travel through config.xml: editor, file,
        // store, and at last the module on loadConfig.
        AVDictionary editor(configPath);  // the value changes in config.xml
        editor.setAutoFlush(true);
        editor.getDict("ZIROZozeziz-bpmf_punctuation")->setString("hitMaxAndCompose", "1");
    }
    store->update();
    EXPECT_FALSE(module.engineModule()->doHitMaxAndCompose());  // read at loadConfig only
    module.loadConfig(nullptr, loader.get());
    EXPECT_TRUE(module.engineModule()->doHitMaxAndCompose());
}

TEST_F(TableWrapperTest, StandardLayoutKeysComposeAndReturnCommits) {
    VovuDezezev::ZIROZozeziz& module = wrapper(row("bpmf_punctuation"));
    VovuDezezev::OVPathInfo paths;
    ASSERT_TRUE(module.moduleInitialize(&paths, loader.get()));
    VovuDezezev::ZIROZozezizContext* c = context(module);
    ASSERT_NE(c, nullptr);
    c->startSession(loader.get());
    EXPECT_FALSE(c->engineContext()->isStarted());  // the first key starts it

    // On the standard layout 5, j and / are ㄓ, ㄨ and ㄥ, and the space is the first tone, giving 中.
    // Then j, p and 6 are ㄨ, ㄣ and the second tone, giving 文.
    EXPECT_TRUE(type(*c, "5j/ jp6"));
    EXPECT_TRUE(c->engineContext()->isStarted());
    EXPECT_EQ(composing.composedText(), "\xE4\xB8\xAD\xE6\x96\x87");  // 中文
    EXPECT_EQ(composing.composedCommittedText(), "");
    // Code 13 is Return. It moves the text from the composed to the committed side of the buffer,
    // so the first is empty afterwards.
    EXPECT_TRUE(press(*c, loader->makeOVKey(13, false, false, false, false, false, false, false, false, false)));
    EXPECT_EQ(composing.composedCommittedText(), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(composing.composedText(), "");

    c->stopSession(loader.get());
    EXPECT_FALSE(c->engineContext()->isStarted());
    // The buffer still holds the text committed before the session stopped. Typing then starts the
    // engine context again with no further startSession call.
    composing.clear();
    EXPECT_TRUE(type(*c, "5j/ "));
    EXPECT_TRUE(c->engineContext()->isStarted());
    EXPECT_EQ(composing.composedText(), "\xE4\xB8\xAD");
}

TEST_F(TableWrapperTest, TheMappingCodeOfTheFocusedWordIsShownAsANotice) {
    // The notice is the key's name followed by a newline when the setting is "1", and empty when
    // it is "0".
    const struct {
        const char* name;
        const char* type;
        std::string notice;
    } cases[] = {{"Cangjie", "1", "\xE4\xB8\xAD\n"}, {"off", "0", ""}};  // 中 is the Cangjie key L
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the wrapper is built, and each round builds a new one, so no module carries
        // over the setting of the round before.
        store->getGlobalDict()->setString("mapCodeType", c.type);
        VovuDezezev::ZIROZozeziz& module = wrapper(row("bpmf_punctuation"));
        VovuDezezev::OVPathInfo paths;
        ASSERT_TRUE(module.moduleInitialize(&paths, loader.get()));
        // The local variable hides the fixture's helper of the same name, hence this->.
        VovuDezezev::ZIROZozezizContext* context = this->context(module);
        ASSERT_NE(context, nullptr);
        // Both rounds share the fixture's buffers. They are emptied so that the second round,
        // which expects no notice, does not start from the first one's text.
        reading.clear();
        composing.clear();
        EXPECT_TRUE(type(*context, "5j/ "));
        EXPECT_EQ(composing.composedText(), "\xE4\xB8\xAD");
        EXPECT_EQ(reading.toolTipText(), c.notice);
        context->stopSession(loader.get());  // as the controller deactivates it: the shared predictor empties
        contexts.clear();
        wrappers.clear();
    }
}

}  // namespace
