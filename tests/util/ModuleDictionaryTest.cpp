// Section views: listeners with the "*" rule, withdrawing them, switches and the list reads.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "SettingsTestSupport.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"

namespace {

using ZeltoTest::SettingsListener;
using ZeltoTest::TempDir;

// The fixture keeps one settings file in a temporary folder. The folder is declared before the
// store because its path is needed to build the store, and it is also removed after it. The two
// helpers return views owned by the store.
class Views : public ::testing::Test {
protected:
    Views() : store(dir.file("config.xml")) { store.setAutoFlush(true); }
    OVDictionary* global() { return store.getGlobalDict(); }
    OVDictionary* moduleA() { return store.getDict("A"); }

    TempDir dir;
    AVDictionary store;
};

TEST_F(Views, StarredListenerHearsTheGlobalKeyOnly) {
    SettingsListener listener("k");
    moduleA()->addConfigurationListener("*k", listener.handler());

    // The star sends this write from module B to the global section, so the listener of module A
    // is called with the global view and the value 1.
    store.getDict("B")->setString("*k", "1");
    global()->setString("k", "2");
    // Module A's own "k" is a different entry from the global one. It is stored, as the last check
    // shows, but the starred listener does not hear it.
    moduleA()->setString("k", "own");
    EXPECT_EQ(listener.views, (std::vector<OVDictionary*>{global(), global()}));
    EXPECT_EQ(listener.values, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(moduleA()->getString("k"), "own");
}

// Without a star a listener is bound to the section it was added through. Of the three writes to
// the same key only the one in module A reaches it.
TEST_F(Views, PlainListenerHearsItsOwnSectionOnly) {
    SettingsListener listener;
    moduleA()->addConfigurationListener("k", listener.handler());
    global()->setString("k", "g");
    store.getDict("B")->setString("k", "b");
    moduleA()->setString("k", "a");
    EXPECT_EQ(listener.views, std::vector<OVDictionary*>{moduleA()});
}

// Handlers are compared when they are added, so the second call changes nothing and a single write
// gives a single call.
TEST_F(Views, EqualHandlerRegistersOnce) {
    SettingsListener listener;
    moduleA()->addConfigurationListener("k", listener.handler());
    moduleA()->addConfigurationListener("k", listener.handler());
    moduleA()->setString("k", "v");
    EXPECT_EQ(listener.views.size(), 1u);
}

// An empty key throws in all three calls, removal included, whereas removing an unknown handler is
// accepted quietly.
TEST_F(Views, EmptyKeyIsRefused) {
    SettingsListener listener;
    EXPECT_THROW(moduleA()->addConfigurationListener("", listener.handler()), std::out_of_range);
    EXPECT_THROW(moduleA()->setConfigurationSwitch("", listener.handler()), std::out_of_range);
    EXPECT_THROW(moduleA()->removeConfigurationListener("", listener.handler()), std::out_of_range);
}

// A subscriber that lives shorter than the settings, like a context's timed trigger.
class ShortLived {
public:
    ShortLived(OVDictionary* settings, int* calls) : m_settings(settings), m_calls(calls) {
        m_settings->addConfigurationListener("*enableSubSeqMode", createMemberFun(this, &ShortLived::onChange));
    }
    ~ShortLived() {
        // The handler built here must equal the one from the constructor, with the same object and
        // the same method, or the dead object would stay registered. The settings have to outlive
        // this object, since the destructor still uses them.
        m_settings->removeConfigurationListener("*enableSubSeqMode", createMemberFun(this, &ShortLived::onChange));
    }
    void onChange(OVDictionary*) { ++*m_calls; }

private:
    OVDictionary* m_settings;
    int* m_calls;
};

// The first write reaches both subscribers. The second reaches only the first, as the other has
// left its scope, and after the reset nobody is left for the third write and the reload. That
// makes 2 and 1 calls.
TEST_F(Views, WithdrawnListenerIsNeverCalledAgain) {
    int firstCalls = 0, secondCalls = 0;
    auto first = std::make_unique<ShortLived>(moduleA(), &firstCalls);
    {
        ShortLived second(store.getDict("B"), &secondCalls);
        global()->setInteger("enableSubSeqMode", 0);
    }
    global()->setInteger("enableSubSeqMode", 1);
    first.reset();
    global()->setInteger("enableSubSeqMode", 0);
    std::string xml = "<VovuDezezev><dict name=\"GlobalSetting\"><key name=\"enableSubSeqMode\" value=\"7\" /></dict></VovuDezezev>";
    // Reloading from text with a changed value is another way to alter the key, and it must not
    // reach the withdrawn listeners either.
    store.update(xml);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);

    // Withdrawing what was never added changes nothing.
    SettingsListener stranger;
    moduleA()->removeConfigurationListener("k", stranger.handler());
    moduleA()->removeConfigurationListener("*k", stranger.handler());
}

// Withdraws its own listener while the event is running.
class SelfRemover {
public:
    explicit SelfRemover(OVDictionary* settings) : m_settings(settings) {
        m_settings->addConfigurationListener("k", handler());
    }
    // Adding and removing both build their handler here, so removal works by equality and no copy
    // has to be kept.
    OVDictionary::Handler handler() { return createMemberFun(this, &SelfRemover::onChange); }
    // The removal changes the list of listeners while the event is still going through it, so the
    // event has to stand that.
    void onChange(OVDictionary*) {
        ++calls;
        m_settings->removeConfigurationListener("k", handler());
    }
    int calls = 0;

private:
    OVDictionary* m_settings;
};

TEST_F(Views, ListenerMayWithdrawItselfWhileCalled) {
    SelfRemover remover(moduleA());
    moduleA()->setString("k", "1");
    moduleA()->setString("k", "2");
    EXPECT_EQ(remover.calls, 1);
}

TEST_F(Views, SwitchesRegisterOnceAndStarGoesToGlobalOnSet) {
    SettingsListener first, second;
    EXPECT_TRUE(moduleA()->setConfigurationSwitch("s", first.handler()));
    // The first handler for a name stays. A second one is refused with false and is not called.
    EXPECT_FALSE(moduleA()->setConfigurationSwitch("s", second.handler()));
    moduleA()->switchConfiguration("s");
    EXPECT_EQ(first.views, std::vector<OVDictionary*>{moduleA()});
    EXPECT_TRUE(second.views.empty());

    SettingsListener starred;
    EXPECT_TRUE(moduleA()->setConfigurationSwitch("*t", starred.handler()));
    // The star counts when a switch is registered but not when it is triggered. The handler was
    // filed under "t" in the global section, so only the global view can set it off.
    moduleA()->switchConfiguration("*t");
    EXPECT_TRUE(starred.views.empty());
    global()->switchConfiguration("t");
    EXPECT_EQ(starred.views, std::vector<OVDictionary*>{global()});

    // Triggering a name without a switch does nothing.
    moduleA()->switchConfiguration("none");
}

// The key is neither stripped of its star nor looked up in the global section, so module A finds
// neither form although the global "k" exists.
TEST_F(Views, KeyExistTakesTheKeyAsGiven) {
    global()->setString("k", "v");
    EXPECT_FALSE(moduleA()->keyExist("*k"));
    EXPECT_FALSE(moduleA()->keyExist("k"));
    EXPECT_TRUE(global()->keyExist("k"));
}

TEST_F(Views, StringListsSplitAtCommas) {
    moduleA()->setString("list", "a, b,,c");
    moduleA()->setString("empty", "");
    // Blanks around the parts are trimmed and empty parts dropped, so "a, b,,c" gives three
    // entries.
    EXPECT_EQ(moduleA()->getStringsWithDefault("list", "z"), (std::vector<std::string>{"a", "b", "c"}));
    // A key that exists with an empty value gives an empty list. The default is used only for a
    // missing key, and it is then stored, as the last check shows.
    EXPECT_TRUE(moduleA()->getStringsWithDefault("empty", "z").empty());
    EXPECT_EQ(moduleA()->getStringsWithDefault("missing", "x,y"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(moduleA()->getString("missing"), "x,y");
}

// Reading a missing number answers 0 without storing the key, but asking for the section leaves an
// empty "New" behind.
TEST_F(Views, GetIntegerOfMissingKeyCreatesOnlyTheSection) {
    EXPECT_EQ(store.getDict("New")->getInteger("n"), 0);
    auto vectors = store.toVectors();
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_EQ(vectors[0].first, "New");
    EXPECT_TRUE(vectors[0].second.empty());
}

TEST_F(Views, StringByCharHoldsTheLastAnswer) {
    moduleA()->setString("a", "first");
    moduleA()->setString("b", "second");
    // The first answer is copied into a string before the next call, because the returned pointer
    // is good only for the last answer.
    std::string a = moduleA()->getStringByChar("a");
    const char* b = moduleA()->getStringByChar("b");
    EXPECT_EQ(a, "first");
    EXPECT_STREQ(b, "second");
    EXPECT_STREQ(moduleA()->getStringByChar("missing"), "");
}

// A view keeps its address when the settings are read again. Objects that hold on to the pointer,
// as the subscribers above do, depend on this.
TEST_F(Views, ViewsStayTheSameAcrossReloads) {
    OVDictionary* before = moduleA();
    store.update();
    EXPECT_EQ(moduleA(), before);
    EXPECT_EQ(store.getDict("A"), before);
}

}  // namespace
