// The English module and context wrappers over a small English bundle: names, the engine module built on the
// first context, settings re-read through loadConfig, English typed through a wrapper into a host text buffer,
// clicks as list keys, sessions that let go of every host object, and wrappers deleted without leaving a
// callback or a settings listener behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnglishBundle.h"
#include "HostDoubles.h"
#include "english/SearchTypingDLLEng.h"
#include "english/ZODOVerezud.h"
#include "english/ZODOVerezudContext.h"
#include "framework/MVService.h"
#include "framework/VovuDezezev/OVPathInfo.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "host/OVLoaderServiceImpl.h"
#include "host/ZODOVerezud.h"
#include "host/ZODOVerezudContext.h"
#include "platform/RecordingSpeech.h"
#include "platform/SpeechSynthesizer.h"
#include "util/AVDictionary.h"

namespace {

using VovuDezezev::OVKey;
using ContextPtr = std::unique_ptr<VovuDezezev::OVEventHandlingContext>;

// Types keys through the English context wrapper into host text buffers and checks how the
// wrapper, the engine behind it and the host objects are tied together and let go. SetUp builds
// the loader, a settings store and the wrapper module on top of both; context() adds wrappers that
// the fixture owns. The reading and composing buffers are shared by the contexts of a test, so
// committed text adds up from one wrapper to the next. TearDown goes from contexts to module to
// store, the reverse of how they depend on each other.
class EnglishWrapperTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the module exists, so speech made from here on is the recording double;
        // TearDown removes the factory once the module is gone.
        ZeltoPlatform::SpeechSynthesizer::setFactory([] { return std::make_unique<ZeltoPlatform::RecordingSpeech>(); });
        loader = std::make_unique<VovuDezezev::OVLoaderServiceImpl>([] { return std::string("en"); });
        configPath = bundle.userDataFolder() + "/config.xml";
        store = std::make_unique<AVDictionary>(configPath);
        store->setAutoFlush(true);
        // The module gets plain pointers to the store and the loader and owns neither, so both
        // must outlive it.
        module = std::make_unique<VovuDezezev::ZODOVerezud>(store.get(), loader.get());
    }
    void TearDown() override {
        contexts.clear();
        module.reset();
        store.reset();
        ZeltoPlatform::SpeechSynthesizer::setFactory(nullptr);
    }

    // The vector owns the new wrapper and the returned pointer is good until contexts is cleared.
    // A null or differently typed context comes back as null, which the tests assert on first.
    VovuDezezev::ZODOVerezudContext* context() {
        contexts.emplace_back(module->createContext());
        return dynamic_cast<VovuDezezev::ZODOVerezudContext*>(contexts.back().get());
    }
    OVKey keyOf(int code) { return loader->makeOVKey(code, false, false, false, false, false, false, false, false, false); }
    bool press(VovuDezezev::OVEventHandlingContext& c, int code) {
        // The key is a local whose address is passed on, so it lives just for this one call.
        OVKey key = keyOf(code);
        return c.handleKey(&key, &reading, &composing, &candidates, loader.get());
    }
    void type(VovuDezezev::OVEventHandlingContext& c, const std::string& keys) {
        // Going through unsigned char keeps a byte above 127 from turning into a negative key
        // code.
        for (const char k : keys) press(c, static_cast<unsigned char>(k));
    }
    // Two classes bear this name: the one in VovuDezezev is the wrapper, the global one is the
    // engine's context that it drives.
    static ::ZODOVerezudContext* engineOf(VovuDezezev::ZODOVerezudContext* c) {
        return dynamic_cast<::ZODOVerezudContext*>(c->engineContext());
    }

    EnglishTest::EnglishBundle bundle;
    std::unique_ptr<VovuDezezev::OVLoaderServiceImpl> loader;
    std::string configPath;
    std::unique_ptr<AVDictionary> store;
    std::unique_ptr<VovuDezezev::ZODOVerezud> module;
    std::vector<ContextPtr> contexts;
    FrameworkTest::RecordingCandidateService candidates;
    VovuDezezev::OVTextBufferImpl reading, composing;
};

TEST_F(EnglishWrapperTest, NamesAndTheEngineModuleBuiltOnTheFirstContext) {
    EXPECT_EQ(module->identifier(), "ZODOVerezud");
    // The three locales that start with zh get the Chinese name; another language or an empty
    // string falls back to the English one.
    for (const char* locale : {"zh_TW", "zh-Hant", "zh"}) EXPECT_EQ(module->localizedName(locale), "英文快打") << locale;
    for (const char* locale : {"en", "ja_JP", ""}) EXPECT_EQ(module->localizedName(locale), "Skip Letter Typing") << locale;
    EXPECT_FALSE(module->isChineseInputMethod());
    VovuDezezev::OVPathInfo paths;
    EXPECT_TRUE(module->moduleInitialize(&paths, loader.get()));
    // Initialising builds no engine; the first createContext below does.
    EXPECT_EQ(module->engineModule(), nullptr);

    ASSERT_NE(context(), nullptr);
    ::ZODOVerezud* engine = module->engineModule();
    ASSERT_NE(engine, nullptr);
    // These compare pointers: the engine works on the store's own section and the module's own
    // adapter, not on equal copies.
    EXPECT_EQ(engine->settings(), store->getDict("ZODOVerezud"));
    EXPECT_EQ(engine->service(), module->serviceAdapter());
    ASSERT_NE(context(), nullptr);
    EXPECT_EQ(module->engineModule(), engine) << "a second context adds no second engine module";
}

TEST_F(EnglishWrapperTest, LoadConfigHandsTheSectionAgainOnceTheEngineModuleExists) {
    // With no context made yet, loading the configuration must neither need an engine nor build
    // one.
    module->loadConfig(nullptr, loader.get());
    EXPECT_EQ(module->engineModule(), nullptr);
    ASSERT_NE(context(), nullptr);
    // Both pointers are cleared first, so finding them set again proves that loadConfig handed
    // them over and not that they were left from construction.
    module->engineModule()->update(nullptr, nullptr);
    module->loadConfig(nullptr, loader.get());
    EXPECT_EQ(module->engineModule()->settings(), store->getDict("ZODOVerezud"));
    EXPECT_EQ(module->engineModule()->service(), module->serviceAdapter());
}

TEST_F(EnglishWrapperTest, EnglishTypedThroughTheWrapperReachesTheHostBuffer) {
    VovuDezezev::ZODOVerezudContext* c = context();
    ASSERT_NE(c, nullptr);
    // Starting the wrapper's session leaves the engine idle; the first key starts it, as the check
    // after typing shows.
    c->startSession(loader.get());
    EXPECT_FALSE(c->engineContext()->isStarted());

    type(*c, "hello wor");
    EXPECT_TRUE(c->engineContext()->isStarted());
    EXPECT_EQ(composing.composedCommittedText(), "hello ") << "the blank left as the next word began";
    EXPECT_EQ(composing.composedText(), "wor") << "the buffer XML reached the host's composing text";
    EXPECT_TRUE(candidates.vertical.wantVisible) << "the engine asked for its list and the wrapper fetched it";

    c->stopSession(loader.get());
    EXPECT_FALSE(c->engineContext()->isStarted());
    EXPECT_EQ(composing.composedCommittedText(), "hello ") << "the session ended without a host buffer to take more";
    // The host may drop its buffers and services between sessions, so the adapters must not keep
    // pointers to them.
    EXPECT_EQ(c->bufferAdapter().composingBuffer, nullptr);
    EXPECT_EQ(c->candidateAdapter().loaderService, nullptr);
    EXPECT_EQ(module->serviceAdapter()->loaderService, nullptr);
    EXPECT_EQ(module->serviceAdapter()->readingBuffer, nullptr);

    // No startSession comes before these keys: handling a key is enough to bring the engine back.
    type(*c, "is");
    EXPECT_TRUE(c->engineContext()->isStarted()) << "the next key starts it again";
}

TEST_F(EnglishWrapperTest, AClickIsTheDigitOfItsColumnFromTheList) {
    VovuDezezev::ZODOVerezudContext* c = context();
    ASSERT_NE(c, nullptr);
    type(*c, "comp");
    ::ZODOVerezudContext* engine = engineOf(c);
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->pageModel().isStarted());
    // Copied before the click, since picking a candidate changes the page it came from.
    const std::string second = engine->pageModel().getAllCandidateString().at(1);

    // The position is 1, 0: in the vertical list the first number selects the entry, so index 1 of
    // the candidates is the one expected in the committed text.
    EXPECT_TRUE(c->candidateSelected(&candidates, &reading, &composing, loader.get(), 1, 0));
    EXPECT_EQ(composing.composedCommittedText(), second);
}

TEST_F(EnglishWrapperTest, AClickOnAGridPanelIsStillAListClick) {
    VovuDezezev::ZODOVerezudContext* c = context();
    ASSERT_NE(c, nullptr);
    type(*c, "comp");
    const std::string first = engineOf(c)->pageModel().getAllCandidateString().at(0);
    // The panel is switched after typing. The click then passes 0, 9, and the 9 has no effect: the
    // entry at index 0 is still picked.
    candidates.useTwoDimensionalCandidatePanel();
    EXPECT_TRUE(c->candidateSelected(&candidates, &reading, &composing, loader.get(), 0, 9));
    EXPECT_EQ(composing.composedCommittedText(), first);
}

TEST_F(EnglishWrapperTest, DeletedWrappersLeaveNoCallbackAndNoListener) {
    VovuDezezev::ZODOVerezudContext* first = context();
    ASSERT_NE(first, nullptr);
    type(*first, "hello ");
    contexts.clear();
    // The engine is one shared instance that outlives the contexts, so a callback left in it would
    // point to a deleted wrapper.
    EXPECT_EQ(SearchTypingDLLEng::getInstance()->callBack(), nullptr);

    VovuDezezev::ZODOVerezudContext* second = context();
    ASSERT_NE(second, nullptr);
    type(*second, "world ");
    // Neither blank is in the committed text. The one after hello was still held back when its
    // wrapper was deleted, and the one after world waits for a next word, so the shared buffer
    // reads helloworld.
    EXPECT_EQ(composing.composedCommittedText(), "helloworld");
    EXPECT_NE(SearchTypingDLLEng::getInstance()->callBack(), nullptr);
    // A settings change after the first wrapper went reaches only the living context.
    store->getDict("ZODOVerezud")->setString("additionDict", "more.db");
    // Clearing again checks that the second wrapper, too, takes its callback with it.
    contexts.clear();
    EXPECT_EQ(SearchTypingDLLEng::getInstance()->callBack(), nullptr);
}

}  // namespace
