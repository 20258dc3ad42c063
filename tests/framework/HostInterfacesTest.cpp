// Host-facing bases: one-time module initialization, context defaults, settings maps, loader defaults.
#include "HostDoubles.h"

#include "framework/VovuDezezev/OVEventHandlingContext.h"
#include "framework/VovuDezezev/OVInputMethod.h"
#include "framework/VovuDezezev/OVKeyValueMap.h"
#include "framework/VovuDezezev/OVLoaderService.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace VovuDezezev;

namespace {

// The smallest module that can be initialized. It counts how often the base really calls
// initialize() and gives the answer chosen in the constructor, so one class covers both acceptance
// and refusal.
class CountingInputMethod : public OVInputMethod {
public:
    explicit CountingInputMethod(bool accepts) : m_accepts(accepts) {}
    bool isChineseInputMethod() const override { return false; }
    OVEventHandlingContext* createContext() override { return nullptr; }
    std::string identifier() const override { return "counting"; }
    std::string localizedName(const std::string&) override { return "counting"; }
    bool initialize(OVPathInfo*, OVLoaderService*) override
    {
        // Counted before the answer is given, so a refused attempt counts as well.
        ++initializeCalls;
        return m_accepts;
    }
    void loadConfig(OVKeyValueMap*, OVLoaderService*) override {}
    void saveConfig(OVKeyValueMap*, OVLoaderService*) override {}

    int initializeCalls = 0;

private:
    bool m_accepts;
};

TEST(HostModule, InitializesAtMostOnceWhateverTheOutcome)
{
    // Runs the same checks for a module that accepts and for one that refuses, since the outcome
    // must not decide whether a second attempt is made.
    for (bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "initialize accepts" : "initialize refuses");
        CountingInputMethod module(accepts);
        EXPECT_FALSE(module.isInitialized());
        EXPECT_FALSE(module.isUsable());

        EXPECT_EQ(module.moduleInitialize(nullptr, nullptr), accepts);
        // Being initialized means that the attempt was made, not that it succeeded. After a
        // refusal this is true while isUsable() is false.
        EXPECT_TRUE(module.isInitialized());
        EXPECT_EQ(module.isUsable(), accepts);

        // A repeated call returns false even for a usable module, so its result does not tell
        // whether the module works. Callers should ask isUsable() for that.
        EXPECT_FALSE(module.moduleInitialize(nullptr, nullptr));
        EXPECT_EQ(module.initializeCalls, 1);
        EXPECT_EQ(module.isUsable(), accepts) << "a second call leaves usability";
    }
}

TEST(HostModule, InputMethodKindAndDefaults)
{
    CountingInputMethod module(true);
    // The kind comes from the OVInputMethod base, as the double overrides none of these queries.
    // Exactly one of the four is true.
    EXPECT_TRUE(module.isInputMethod());
    EXPECT_FALSE(module.isOutputFilter());
    EXPECT_FALSE(module.isPreprocessor());
    EXPECT_FALSE(module.isAroundFilter());
    EXPECT_EQ(module.suggestedOrder(), 0);
    EXPECT_EQ(module.aroundFilterPreferredDisplayOption(), 2);
}

// Records the start and stop of sessions and nothing else. Keys and candidate choices are accepted
// without a trace, so an empty calls list means that no session was started or stopped.
class RecordingContext : public OVEventHandlingContext {
public:
    using OVEventHandlingContext::handleDirectText;

    void startSession(OVLoaderService*) override { calls.push_back("start"); }
    void stopSession(OVLoaderService*) override { calls.push_back("stop"); }
    bool handleKey(OVKey*, OVTextBuffer*, OVTextBuffer*, OVCandidateService*,
                   OVLoaderService*) override
    {
        return true;
    }
    bool candidateSelected(OVCandidateService*, OVTextBuffer*, OVTextBuffer*, OVLoaderService*,
                           std::size_t, std::size_t) override
    {
        return true;
    }

    std::vector<std::string> calls;
};

// Overrides the overload that takes a single string. Declaring it hides the inherited overload for
// a list of segments, so the using line is needed for the tests to call that one on this class.
class DirectTextContext : public RecordingContext {
public:
    using RecordingContext::handleDirectText;

    bool handleDirectText(const std::string& text, OVTextBuffer*, OVTextBuffer*,
                          OVCandidateService*, OVLoaderService*) override
    {
        received.push_back(text);
        return true;
    }

    std::vector<std::string> received;
};

TEST(HostContext, ClearStopsThenStarts)
{
    RecordingContext context;
    context.clear(nullptr);
    // The base builds clear() from the two session hooks. The order matters: the old session is
    // closed before the new one opens.
    EXPECT_EQ(context.calls, (std::vector<std::string>{"stop", "start"}));
}

TEST(HostContext, DirectTextSegmentsArriveJoined)
{
    DirectTextContext context;
    // The base joins the segments before passing them on, so "ab", "" and "c" arrive as one call
    // with "abc".
    EXPECT_TRUE(context.handleDirectText(std::vector<std::string>{"ab", "", "c"}, nullptr,
                                         nullptr, nullptr, nullptr));
    // An empty list is not skipped: the override is still called once, with an empty string, and
    // its answer is returned.
    EXPECT_TRUE(context.handleDirectText(std::vector<std::string>{}, nullptr, nullptr, nullptr,
                                         nullptr));
    EXPECT_EQ(context.received, (std::vector<std::string>{"abc", ""}));

    RecordingContext plain;
    // Without an override of the single string form, direct text is reported as not handled.
    EXPECT_FALSE(plain.handleDirectText(std::vector<std::string>{"x"}, nullptr, nullptr, nullptr,
                                        nullptr));
    EXPECT_FALSE(plain.candidateNonPanelKeyReceived(nullptr, nullptr, nullptr, nullptr, nullptr));
    // One character of three UTF-8 bytes, to show that the default filter returns text outside
    // ASCII unchanged.
    EXPECT_EQ(plain.filterText("\xE4\xB8\xAD", nullptr), "\xE4\xB8\xAD");
    EXPECT_TRUE(plain.calls.empty());
}

TEST(KeyValueMap, DefaultIsStoredOnlyWhenAsked)
{
    FrameworkTest::MemoryKeyValueMapImpl map(false);
    EXPECT_EQ(map.stringValueForKeyWithDefault("k", "dflt", false), "dflt");
    // Asking without storing must leave no trace, so the key is still missing after the default
    // has been returned.
    EXPECT_FALSE(map.hasKey("k"));
    EXPECT_EQ(map.stringValueForKeyWithDefault("k", "dflt", true), "dflt");
    EXPECT_EQ(map.stringValueForKey("k"), "dflt");
    map.setKeyStringValue("k", "stored");
    // The count is taken after the setup writes, so the check below sees just what the read with a
    // default does. Storing is asked for there, but the key is present and its own value wins.
    const int writes = map.writes;
    EXPECT_EQ(map.stringValueForKeyWithDefault("k", "dflt", true), "stored");
    EXPECT_EQ(map.writes, writes) << "a present key is not written";
    EXPECT_EQ(map["k"], "stored");
}

TEST(KeyValueMap, HandleForwardsToItsImplementation)
{
    // Made with new and told to answer true to shouldDelete(), so the handle deletes it. The raw
    // pointer is kept for looking inside and is valid only while map lives.
    auto* impl = new FrameworkTest::MemoryKeyValueMapImpl(true);
    OVKeyValueMap map(impl);
    EXPECT_FALSE(map.isReadOnly());
    EXPECT_TRUE(map.setKeyIntValue("n", 12));
    EXPECT_EQ(map.intValueForKey("n"), 12);
    EXPECT_TRUE(map.setKeyBoolValue("b", true));
    EXPECT_TRUE(map.isKeyTrue("b"));
    EXPECT_TRUE(map.hasKey("n"));
    // The number 12 was stored as text, so the index operator returns it as the string "12".
    EXPECT_EQ(map["n"], "12");
    EXPECT_EQ(map.stringValueForKeyWithDefault("m", "d", true), "d");
    // Reads the implementation directly, which proves that the default was stored there and not
    // just returned by the handle.
    EXPECT_EQ(impl->values.at("m"), "d");
}

TEST(KeyValueMap, HandleWithoutImplementation)
{
    OVKeyValueMap map;
    // An empty handle can be used without a null check by the caller. It calls itself read-only,
    // refuses each kind of write with false, and reads as missing, zero or empty.
    EXPECT_TRUE(map.isReadOnly());
    EXPECT_FALSE(map.setKeyStringValue("k", "v"));
    EXPECT_FALSE(map.setKeyIntValue("k", 1));
    EXPECT_FALSE(map.setKeyBoolValue("k", true));
    EXPECT_FALSE(map.hasKey("k"));
    EXPECT_FALSE(map.isKeyTrue("k"));
    EXPECT_EQ(map.intValueForKey("k"), 0);
    EXPECT_EQ(map.stringValueForKey("k"), "");
    // The default is ignored even though storing was asked for, so a caller that relies on a
    // default must first have a handle with an implementation.
    EXPECT_EQ(map.stringValueForKeyWithDefault("k", "dflt", true), "") << "not the default";
    EXPECT_EQ(map["k"], "");
}

TEST(KeyValueMap, HandleDeletesOnlyImplementationsItOwns)
{
    int destroyed = 0;
    // Lives on the stack and answers false to shouldDelete(), so the handle below must leave it
    // alone. It is declared after the counter, which therefore still exists when its destructor
    // adds to it at the end of the test.
    FrameworkTest::MemoryKeyValueMapImpl hostOwned(false, &destroyed);
    { OVKeyValueMap map(&hostOwned); }
    EXPECT_EQ(destroyed, 0);
    {
        OVKeyValueMap map(new FrameworkTest::MemoryKeyValueMapImpl(true, &destroyed));
        map.setKeyStringValue("k", "v");
        // Copying the handle gives the copy its own implementation with the same values, so the
        // two can be destroyed separately.
        OVKeyValueMap copied(map);
        EXPECT_EQ(copied["k"], "v");
        // Assigning an empty handle releases what copied held and raises the counter to 1. The
        // implementation of map is untouched and goes at the end of the block, which makes 2.
        copied = OVKeyValueMap();
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(copied.isReadOnly());
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(LoaderService, AnswersSharedByEveryHost)
{
    FrameworkTest::RecordingLoaderService loader;
    // Compares addresses, to show that the logger is the standard error stream itself.
    EXPECT_EQ(&loader.logger("any"), &std::cerr);
    // The base offers no database or encoding service, so code that asks a loader for one has to
    // expect null.
    EXPECT_EQ(loader.defaultDatabaseService(), nullptr);
    EXPECT_EQ(loader.CINDatabaseService(), nullptr);
    EXPECT_EQ(loader.SQLiteDatabaseService(), nullptr);
    EXPECT_EQ(loader.encodingService(), nullptr);
    EXPECT_EQ(loader.__reserved5(), "");
    EXPECT_FALSE(loader.__reserved8("x"));
    // Both notifications can be called on a loader that does not override them, and they do not
    // fall back to a beep.
    loader.notify("n");
    loader.HTMLNotify("<b>n</b>");
    EXPECT_EQ(loader.beeps, 0);
}

}  // namespace
