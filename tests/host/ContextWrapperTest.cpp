// The table context wrapper over an engine context double: adapter binding, key commands, clicks,
// the candidate step and the session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostDoubles.h"
#include "framework/MVService.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVConcreteKeyImpl.h"
#include "framework/VovuDezezev/OVKey.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "host/ZIROZozezizContext.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"
#include "util/AVInputCommand.h"

namespace {

using VovuDezezev::OVConcreteKeyImpl;
using VovuDezezev::OVKey;
using VovuDezezev::OVKeyInterface;

// Records what the wrapper asks; asks for automatic candidates through the buffer XML when told.
class EngineContextDouble : public OVInputMethodContext {
public:
    // The flag lives outside the double, because the test reads it after the double has been
    // deleted.
    explicit EngineContextDouble(bool* destroyed) : m_destroyed(destroyed) {}
    ~EngineContextDouble() override { *m_destroyed = true; }

    // Stores the pointers without using them, so a test can check that they are the wrapper's own
    // adapters. Setting started makes isStarted true, which keeps the wrapper from starting the
    // engine again at the next key.
    void start(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override {
        ++starts;
        started = true;
        startBuffer = buffer;
        startCandidate = candidate;
        startService = service;
    }
    void clear() override {}
    // Clears started, so the next key finds a stopped engine and starts it again.
    void end() override {
        ++ends;
        started = false;
    }
    bool keyEvent(OVInputCommand* command, OVBuffer* buffer, OVCandidate*, OVService*) override {
        // The command is copied, so it can still be examined after the call returns. The cast
        // relies on the wrapper passing an AVInputCommand.
        commands.push_back(*static_cast<AVInputCommand*>(command));
        // The request travels through the buffer, not through the return value. The element counts
        // as a request although its text is 0; the wrapper then calls generateCandidateList.
        if (askForCandidates)
            buffer->updateWithSerializedData(L"<Buffer DisplayString=\"\"><IsAutoCandidateOn>0</IsAutoCandidateOn></Buffer>");
        return handles;
    }
    bool dumpDebugInfo() override { return false; }
    void dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>&) override {}
    bool isStarted() override { return started; }
    std::uint32_t contextId() override { return 0; }
    void generateCandidateList(OVCandidate*) override { ++candidateSteps; }

    int starts = 0, ends = 0, candidateSteps = 0;
    bool started = false, askForCandidates = false, handles = true;
    OVBuffer* startBuffer = nullptr;
    OVCandidate* startCandidate = nullptr;
    OVService* startService = nullptr;
    std::vector<AVInputCommand> commands;

private:
    bool* m_destroyed;
};

// Sets up one wrapper with its engine double and one set of host objects. Keys and clicks go in
// through press and click, and the tests read back what the double recorded and which pointers the
// adapters hold.
class ContextWrapperTest : public testing::Test {
protected:
    // Members are initialised in the order of their declaration: the settings must exist before
    // the section and the service taken from them, and the engine before the wrapper that takes it
    // over.
    ContextWrapperTest()
        : section(settings.getDict("ZIROZozeziz-bpmf_punctuation")),
          service(settings.getGlobalDict()),
          engine(new EngineContextDouble(&engineDestroyed)),
          wrapper(std::make_unique<VovuDezezev::ZIROZozezizContext>(section, engine, &service)) {}

    // Every press hands over the same buffers, candidate service and loader, so the tests can
    // compare the bound pointers with these members.
    bool press(OVKey key) { return wrapper->handleKey(&key, &reading, &composing, &candidates, &loader); }
    bool click(std::size_t column, std::size_t row) {
        return wrapper->candidateSelected(&candidates, &reading, &composing, &loader, column, row);
    }
    // Leaves all modifiers off except the two that can be passed, so key('a', false, true) is a
    // with Option alone.
    static OVKey key(int code, bool alt = false, bool opt = false) {
        return OVKey(new OVConcreteKeyImpl(code, alt, opt, false, false, false, false, false, false, false,
                                           OVKeyInterface::Ordinary));
    }

    AVDictionary settings;
    OVDictionary* section;
    MVService service;
    bool engineDestroyed = false;
    EngineContextDouble* engine;  // owned by the wrapper
    std::unique_ptr<VovuDezezev::ZIROZozezizContext> wrapper;
    FrameworkTest::RecordingLoaderService loader;
    FrameworkTest::RecordingCandidateService candidates;
    VovuDezezev::OVTextBufferImpl reading, composing;
};

// Two keys give two commands but one start, because the second key finds the engine started. The
// pointer checks show that the engine talks to the wrapper's adapters while the adapters hold the
// host's objects.
TEST_F(ContextWrapperTest, AKeyBindsTheAdaptersAndStartsTheEngineOnce) {
    EXPECT_TRUE(press(key('a')));
    EXPECT_TRUE(press(key('b')));
    EXPECT_EQ(engine->starts, 1);
    EXPECT_EQ(engine->startBuffer, &wrapper->bufferAdapter());
    EXPECT_EQ(engine->startCandidate, &wrapper->candidateAdapter());
    EXPECT_EQ(engine->startService, &service);
    EXPECT_EQ(wrapper->bufferAdapter().composingBuffer, &composing);
    EXPECT_EQ(wrapper->bufferAdapter().candidateService, &candidates);
    EXPECT_EQ(wrapper->candidateAdapter().candidateService, &candidates);
    EXPECT_EQ(wrapper->candidateAdapter().loaderService, &loader);
    EXPECT_EQ(service.loaderService, &loader);
    EXPECT_EQ(service.readingBuffer, &reading);
    ASSERT_EQ(engine->commands.size(), 2u);
    EXPECT_EQ(engine->commands[1].originalCode(), 'b');
    // Source 0 marks a key from the keyboard; clicks arrive with 1 or 2.
    EXPECT_EQ(engine->commands[1].sourceType(), 0);

    // The wrapper passes on the engine's own answer, so the same kind of key is now reported as
    // not handled.
    engine->handles = false;
    EXPECT_FALSE(press(key('c')));  // not handled: it reaches the client
    OVKey* none = nullptr;
    EXPECT_FALSE(wrapper->handleKey(none, &reading, &composing, &candidates, &loader));
    // The three are a, b and c. The null key was answered with false without reaching the engine.
    EXPECT_EQ(engine->commands.size(), 3u);
}

TEST_F(ContextWrapperTest, SessionsDropTheHostObjectsAndStopEndsTheEngine) {
    // Binds the host objects first; without a key there would be nothing for the new session to
    // drop.
    press(key('a'));
    FrameworkTest::RecordingLoaderService other;
    // The objects of the last key are let go, but the loader is replaced at once by the one passed
    // in, in the candidate adapter and in the service.
    wrapper->startSession(&other);
    EXPECT_EQ(wrapper->bufferAdapter().composingBuffer, nullptr);
    EXPECT_EQ(wrapper->bufferAdapter().candidateService, nullptr);
    EXPECT_EQ(wrapper->candidateAdapter().candidateService, nullptr);
    EXPECT_EQ(wrapper->candidateAdapter().loaderService, &other);
    EXPECT_EQ(service.loaderService, &other);
    EXPECT_EQ(service.readingBuffer, nullptr);
    EXPECT_EQ(engine->ends, 0);  // the engine starts with the next key, not here

    wrapper->stopSession(&loader);
    EXPECT_EQ(engine->ends, 1);
    EXPECT_FALSE(engine->started);
    EXPECT_EQ(wrapper->bufferAdapter().composingBuffer, nullptr);
    // Stopping also takes over the loader it is given, so the service points away from the one of
    // the earlier session.
    EXPECT_EQ(service.loaderService, &loader);
    press(key('a'));
    EXPECT_EQ(engine->starts, 2);  // the next key starts it again

    wrapper->clear(&loader);  // the interface's default: stop, then start
    // One end came from stopSession above and the second from the stop half of clear.
    EXPECT_EQ(engine->ends, 2);
    EXPECT_EQ(wrapper->filterText("\xE4\xB8\xAD", &loader), "\xE4\xB8\xAD");
    EXPECT_FALSE(wrapper->handleDirectText(std::vector<std::string>{"a", "b"}, &reading, &composing, &candidates, &loader));

    // The engine pointer dangles from here on, so nothing but the outside flag may be read.
    wrapper.reset();
    EXPECT_TRUE(engineDestroyed);  // the wrapper owns its engine context
}

// A missing setting counts as on and is written back as 1. Of the stored values here only 1 means
// on; 2 is treated as off.
TEST_F(ContextWrapperTest, TheCapsLockSwitchSettingDefaultsToOnAndIsStored) {
    const struct {
        const char* name;
        const char* stored;  // null: missing
        bool bit;
    } cases[] = {{"missing", nullptr, true}, {"on", "1", true}, {"off", "0", false}, {"another value", "2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZeltoTest::TempDir dir;
        // A settings file for each case, since the default written in the first one would
        // otherwise be found by the next.
        AVDictionary fresh(dir.file("config.xml"));
        OVDictionary* s = fresh.getDict("ZIROZozeziz-bpmf_punctuation");
        // Stored before the wrapper is built, so the wrapper meets it as an existing setting; a
        // null leaves it missing.
        if (c.stored) fresh.getGlobalDict()->setString("capslockSwitch", c.stored);
        bool destroyed = false;
        // The wrapper below owns this double and deletes it at the end of the round. The destroyed
        // flag is declared earlier, so it still exists when the destructor writes to it.
        auto* e = new EngineContextDouble(&destroyed);
        VovuDezezev::ZIROZozezizContext w(s, e, &service);
        // With Shift and Caps Lock both held, only the switch bit makes a letter upper case.
        OVKey k(new OVConcreteKeyImpl('a', false, false, false, true, false, true, false, false, false,
                                      OVKeyInterface::Ordinary));
        w.handleKey(&k, &reading, &composing, &candidates, &loader);
        ASSERT_EQ(e->commands.size(), 1u);
        EXPECT_EQ(e->commands[0].code(), c.bit ? 'A' : 'a');
        // A stored value is left as it was, even the 2 that is read as off.
        EXPECT_EQ(fresh.getGlobalDict()->getString("capslockSwitch"), c.stored ? c.stored : "1");
    }
}

// With Option held and Alt not, the command shows Alt set and Option clear, so the engine sees one
// modifier for either key.
TEST_F(ContextWrapperTest, OptionAloneArrivesAsAlt) {
    press(key('a', false, true));
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_TRUE(engine->commands[0].withAlt());
    EXPECT_FALSE(engine->commands[0].withOption());
    EXPECT_FALSE(engine->commands[0].isMetroMode());
}

// The count goes from 1 after a, still 1 after b, to 2 after the click, so a click runs the same
// step as a key when the engine asks for it.
TEST_F(ContextWrapperTest, TheCandidateStepRunsOnlyForAKeyThatAskedForIt) {
    engine->askForCandidates = true;
    press(key('a'));
    EXPECT_EQ(engine->candidateSteps, 1);
    engine->askForCandidates = false;
    press(key('b'));  // the flag of the previous key does not carry over
    EXPECT_EQ(engine->candidateSteps, 1);
    engine->askForCandidates = true;
    // A click is read according to the current panel; with the vertical list, column 0 becomes the
    // key 1.
    candidates.current = &candidates.vertical;
    click(0, 0);
    EXPECT_EQ(engine->candidateSteps, 2);
}

// In a list the column alone picks the digit: column 4 gives 5, and its row 3 plays no part. In a
// grid, columns 1 to 10 and rows 0 to 7 are accepted, and the position travels in two fields of
// its own with code 0. The refused cases lie just outside those ranges.
TEST_F(ContextWrapperTest, ClicksBecomeDigitKeysOrGridCommands) {
    const struct {
        const char* name;
        bool grid;
        std::size_t column, row;
        bool sent;
        unsigned code;
        int source;
    } cases[] = {
        {"list column 0 is the key 1", false, 0, 0, true, '1', 1},
        {"list column 4 is the key 5", false, 4, 3, true, '5', 1},
        {"grid column 10, row 7", true, 10, 7, true, 0, 2},
        {"grid column 1, row 0", true, 1, 0, true, 0, 2},
        {"grid column 0 is refused", true, 0, 0, false, 0, 0},
        {"grid column 11 is refused", true, 11, 3, false, 0, 0},
        {"grid row 8 is refused", true, 5, 8, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so index 0 is the command of this click.
        engine->commands.clear();
        candidates.current = c.grid ? &candidates.grid : &candidates.vertical;
        EXPECT_EQ(click(c.column, c.row), c.sent);
        // This must be an ASSERT: with no command recorded, reading index 0 below would be out of
        // range.
        ASSERT_EQ(engine->commands.size(), c.sent ? 1u : 0u);
        if (!c.sent) continue;
        const AVInputCommand& sent = engine->commands[0];
        EXPECT_EQ(sent.originalCode(), static_cast<int>(c.code));
        EXPECT_EQ(sent.sourceType(), c.source);
        EXPECT_EQ(sent.m_commandType, AVInputCommand::NormalKey);
        EXPECT_FALSE(sent.withShift() || sent.withCtrl() || sent.withAlt());
        if (c.grid) {
            EXPECT_EQ(sent.candi2DColIndex(), static_cast<int>(c.column));
            EXPECT_EQ(sent.candi2DRowIndex(), static_cast<int>(c.row));
        }
    }
    // No key is pressed in this test, so the first accepted click started the engine, and the
    // other three found it running.
    EXPECT_EQ(engine->starts, 1);
}

}  // namespace
