// Key events: key downs turned into framework keys, the Control shortcuts, modifier changes with
// Caps Lock and solo-Shift switching.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "framework/InputMethodNames.h"
#include "host/OVInputMethodController.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/TextFieldClient.h"

namespace HostTest {
namespace {

namespace Names = InputMethodNames;
using ZeltoPlatform::Event;
using ZeltoPlatform::EventType;
constexpr std::uint64_t kCaps = ZeltoPlatform::kCapsLockModifier;
constexpr std::uint64_t kShift = ZeltoPlatform::kShiftModifier;
constexpr std::uint64_t kCtrl = ZeltoPlatform::kControlModifier;
constexpr std::uint64_t kCmd = ZeltoPlatform::kCommandModifier;

// The word is the full set of modifiers held after the change, not the one that changed, so 0
// means that all have been released.
Event flagsChanged(std::uint64_t flags)
{
    Event event;
    event.type = EventType::FlagsChanged;
    event.modifierFlags = flags;
    return event;
}

class KeyEventsFixture : public ManagerFixture {
protected:
    // The setting is stored before the manager and controller are made, so it is in place for
    // both. The default "1" turns Caps Lock switching on, and solo-Shift switching off with it;
    // tests of the Shift key pass "0".
    void start(const std::vector<std::string>& methods, const std::string& capslockSwitch = "1")
    {
        storeSetting("capslockSwitch", capslockSwitch);
        makeManager(methods);
        manager->reload();
        controller = std::make_unique<OVInputMethodController>(client, *manager);
        controller->activateServer(client);
        // Drops anything recorded during setup, so the tests can count keys from zero.
        journal.keys.clear();
    }

    ZeltoPlatform::TextFieldClient client;
    std::unique_ptr<OVInputMethodController> controller;
};

struct KeyCase {
    // Also used as the suffix of the test's name, so it must be unique in its table and made of
    // letters and digits only.
    const char* name;
    std::u16string characters;
    std::uint64_t flags;
    std::uint16_t virtualKey;
    // When false, the test stops after checking that the event was not consumed; code, text and
    // numLock are then mere fillers.
    bool reachesContext;
    int code;          // as the context receives it
    std::string text;  // the key's received text
    bool numLock;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyDownTable : public KeyEventsFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDownTable, IsSentAsTheFrameworkKey)
{
    const KeyCase& c = GetParam();
    start({Names::Bpmf_punctuation});
    Event event;
    event.type = EventType::KeyDown;
    event.characters = c.characters;
    event.modifierFlags = c.flags;
    event.keyCode = c.virtualKey;
    bool consumed = controller->handleEvent(event, client);
    if (!c.reachesContext) {
        EXPECT_FALSE(consumed);
        EXPECT_TRUE(journal.keys.empty());
        return;
    }
    // Stops the test here if the count is wrong, since the next line would otherwise read past the
    // end of an empty vector.
    ASSERT_EQ(journal.keys.size(), 1u);
    const ReceivedKey& key = journal.keys[0];
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.text, c.text);
    EXPECT_EQ(key.numLock, c.numLock);
    // The modifiers are reported as they were pressed, even where the character has been
    // rewritten: Control with code 1 arrives as 'a' and still has ctrl set.
    EXPECT_EQ(key.ctrl, (c.flags & kCtrl) != 0);
    EXPECT_EQ(key.shift, (c.flags & kShift) != 0);
    // 0 marks an ordinary key. The mode switches tested further down send a key with 1.
    EXPECT_EQ(key.commandType, 0);
}

// Control codes turn back into the key's character: 1 + 96 = 97 is 'a', 27 + 64 = 91 is '['. With
// Shift, 28 becomes '|' rather than a backslash; 30 stays as it is, without text. Keys the
// framework has a code for, such as arrows, arrive with that code and empty text. Other characters
// outside ASCII have code 0 and their UTF-8 bytes as text, as U+00E9 gives C3 A9. A single NUL
// with Control is a backtick, unlike an empty string, which still reaches the context with code 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDownTable,
    ::testing::Values(KeyCase{"Letter", u"a", 0, 0, true, 'a', "a", false},
                      KeyCase{"ControlShiftMinusIsUnderscore", std::u16string(1, 31), kCtrl | kShift, 27, true, '_', "_", false},
                      KeyCase{"ControlNulIsBacktick", std::u16string(1, u'\0'), kCtrl, 50, true, 96, "`", false},
                      KeyCase{"ControlAIsA", std::u16string(1, 1), kCtrl, 0, true, 'a', "a", false},
                      KeyCase{"ControlBracket", std::u16string(1, 27), kCtrl, 33, true, '[', "[", false},
                      KeyCase{"ControlShiftBackslash", std::u16string(1, 28), kCtrl | kShift, 42, true, '|', "|", false},
                      KeyCase{"ControlThirtyStays", std::u16string(1, 30), kCtrl, 0, true, 30, "", false},
                      KeyCase{"ControlSeven", u"7", kCtrl, 26, false, 0, "", false},
                      KeyCase{"CommandC", u"c", kCmd, 8, false, 0, "", false},
                      KeyCase{"LeftArrow", std::u16string(1, 0xF702), 0, 123, true, 28, "", false},
                      KeyCase{"Up", std::u16string(1, 0xF700), 0, 126, true, 30, "", false},
                      KeyCase{"Home", std::u16string(1, 0xF729), 0, 115, true, 1, "", false},
                      KeyCase{"End", std::u16string(1, 0xF72B), 0, 119, true, 4, "", false},
                      KeyCase{"PageUp", std::u16string(1, 0xF72C), 0, 116, true, 11, "", false},
                      KeyCase{"PageDown", std::u16string(1, 0xF72D), 0, 121, true, 12, "", false},
                      KeyCase{"ForwardDelete", std::u16string(1, 0xF728), 0, 117, true, 127, "", false},
                      KeyCase{"BackspaceIsNotTheForwardDelete", std::u16string(1, 0x7F), 0, 51, true, 8, "", false},
                      KeyCase{"ControlBackspace", std::u16string(1, 0x7F), kCtrl, 51, true, 8, "", false},
                      KeyCase{"F5IsText", std::u16string(1, 0xF708), 0, 96, true, 0, "\xEF\x9C\x88", false},
                      KeyCase{"AccentedLetterIsText", u"\u00E9", 0, 0, true, 0, "\xC3\xA9", false},
                      KeyCase{"Keypad5", u"5", 0, 87, true, '5', "5", true},
                      KeyCase{"KeypadEnter", std::u16string(1, 3), 0, 76, true, 13, "", false},
                      KeyCase{"NoCharacters", u"", 0, 0, true, 0, "", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(KeyEventsFixture, ControlMinusCyclesThePinyinMethodsWithoutReachingTheContext)
{
    start({Names::Bpmf_punctuation, Names::Tongyong, Names::Pinyin});
    Event event;
    event.type = EventType::KeyDown;
    event.characters = std::u16string(1, 31);
    // Control alone. The same character with Shift held as well is the underscore of the table
    // above and does reach the context.
    event.modifierFlags = kCtrl;
    EXPECT_TRUE(controller->handleEvent(event, client));
    EXPECT_EQ(manager->activeInputMethodIdentifier().value_or(""), Names::Tongyong);
    // The same event again moves one step further, from Tongyong to Pinyin. Each press starts from
    // the method that is active at that moment.
    EXPECT_TRUE(controller->handleEvent(event, client));
    EXPECT_EQ(manager->activeInputMethodIdentifier().value_or(""), Names::Pinyin);
    EXPECT_TRUE(journal.keys.empty());
}

TEST_F(KeyEventsFixture, KeyCarriesFullWidthAndAlphanumericModes)
{
    // With "1", a key down that carries Caps Lock sets the mode by itself. The "0" keeps that out
    // of play, so the key can only show the modes set here.
    start({Names::Bpmf_punctuation}, "0");
    manager->setFullWidthModeEnabled(true);
    manager->setIsAlphanumericMode(true);
    Event event;
    event.type = EventType::KeyDown;
    event.characters = u"a";
    controller->handleEvent(event, client);
    ASSERT_EQ(journal.keys.size(), 1u);
    EXPECT_TRUE(journal.keys[0].fullWidth);
    EXPECT_TRUE(journal.keys[0].alphanumeric);
}

TEST_F(KeyEventsFixture, SameModifierWordIsConsumedAndOthersPassOn)
{
    start({Names::Bpmf_punctuation});
    // The controller compares each word with the last one it saw, starting from 0. The first 0 is
    // thus no change and is consumed; Shift is new and passes, its repeat is consumed, and the
    // release is new again.
    EXPECT_TRUE(controller->handleEvent(flagsChanged(0), client));
    EXPECT_FALSE(controller->handleEvent(flagsChanged(kShift), client));
    EXPECT_TRUE(controller->handleEvent(flagsChanged(kShift), client));
    EXPECT_FALSE(controller->handleEvent(flagsChanged(0), client));
}

// One row per kind of method: whether the active one is Chinese, and whether Caps Lock is then
// expected to switch the mode.
struct CapsCase {
    const char* name;
    bool chinese;
    bool switches;
};
void PrintTo(const CapsCase& c, std::ostream* os) { *os << c.name; }

class CapsLockSwitch : public KeyEventsFixture, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(CapsLockSwitch, SetsTheModeToTheCapsLockStateInChineseOnly)
{
    // The list of English methods has to be filled before start() builds the manager over it.
    if (!GetParam().chinese) english = {Names::ZODOVerezud};
    start({GetParam().chinese ? Names::Bpmf_punctuation : Names::ZODOVerezud});
    // The event is passed on even when it switches the mode, so being handled here does not make
    // it consumed.
    EXPECT_FALSE(controller->handleEvent(flagsChanged(kCaps), client));
    EXPECT_EQ(manager->isAlphanumericMode(), GetParam().switches);
    // A switch tells the context through exactly one key, marked with commandType 1. In English
    // nothing is sent at all.
    EXPECT_EQ(journal.keys.size(), GetParam().switches ? 1u : 0u);
    if (!journal.keys.empty()) {
        EXPECT_EQ(journal.keys[0].commandType, 1);
    }
    controller->handleEvent(flagsChanged(0), client);
    // Holds for both rows: in Chinese the release undoes the switch, and in English the mode was
    // not set in the first place.
    EXPECT_FALSE(manager->isAlphanumericMode());
}

INSTANTIATE_TEST_SUITE_P(Cases, CapsLockSwitch,
                         ::testing::Values(CapsCase{"Chinese", true, true}, CapsCase{"English", false, false}),
                         [](const ::testing::TestParamInfo<CapsCase>& info) { return std::string(info.param.name); });

TEST_F(KeyEventsFixture, KeyDownWithCapsLockSetsTheModeWithoutASwitchKey)
{
    start({Names::Bpmf_punctuation});
    Event event;
    event.type = EventType::KeyDown;
    event.characters = u"A";
    event.modifierFlags = kCaps;
    controller->handleEvent(event, client);
    EXPECT_TRUE(manager->isAlphanumericMode());
    // Only the typed key arrives, with no switch key before it. It already carries the
    // alphanumeric mode, so the mode is brought in line before the key is handed to the context.
    ASSERT_EQ(journal.keys.size(), 1u);
    EXPECT_EQ(journal.keys[0].commandType, 0);
    EXPECT_TRUE(journal.keys[0].alphanumeric);
    EXPECT_TRUE(journal.keys[0].capsLock);
}

struct ShiftCase {
    const char* name;
    const char* capslockSwitch;
    std::vector<std::uint64_t> flags;  // modifier words in order, Shift first
    // Time between the last two modifier words, in ticks of a sixtieth of a second.
    double ticksHeld;
    bool switches;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class SoloShift : public KeyEventsFixture, public ::testing::WithParamInterface<ShiftCase> {
protected:
    // The clock is put in place before start() makes the controller, so the press and the release
    // are both timed by the clock that the test moves.
    void SetUp() override { ZeltoPlatform::RunLoop::main().setClock(clock); }
    void TearDown() override { ZeltoPlatform::RunLoop::main().setClock(steady); }
    ZeltoPlatform::ManualClock clock;
    ZeltoPlatform::SteadyClock steady;
};

TEST_P(SoloShift, FlipsTheModeOnlyWhenShiftIsReleasedAloneInTime)
{
    const ShiftCase& c = GetParam();
    start({Names::Bpmf_punctuation}, c.capslockSwitch);
    for (std::size_t i = 0; i < c.flags.size(); ++i) {
        // Time moves only before the last word, the release. 19 ticks become 19.5 / 60 = 0.325 s
        // and 20 become 20.5 / 60, about 0.342 s. The half tick keeps rounding from tipping a
        // value into the neighbouring tick.
        if (i + 1 == c.flags.size()) clock.advance((c.ticksHeld + 0.5) / 60.0);  // halfway into the tick
        controller->handleEvent(flagsChanged(c.flags[i]), client);
    }
    EXPECT_EQ(manager->isAlphanumericMode(), c.switches);
    // A flip sends one switch key, a refused release none. ASSERT is needed because the key is
    // read right after.
    ASSERT_EQ(journal.keys.size(), c.switches ? 1u : 0u);
    if (c.switches) {
        EXPECT_EQ(journal.keys[0].commandType, 1);
    }
}

// The first two rows fix the limit: 19 ticks still count, 20 no longer do. The last two are held
// for only 1 tick, so time cannot be what stops them: one has Caps Lock switching on, the other
// had Control joining in, which spoils the press although Shift is alone again before its release.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoloShift,
    ::testing::Values(ShiftCase{"Within19Ticks", "0", {kShift, 0}, 19, true},
                      ShiftCase{"After20Ticks", "0", {kShift, 0}, 20, false},
                      ShiftCase{"CapsLockSwitchingOn", "1", {kShift, 0}, 1, false},
                      ShiftCase{"ControlInBetween", "0", {kShift, kShift | kCtrl, kShift, 0}, 1, false}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

TEST_F(KeyEventsFixture, AKeyDownDisarmsTheSoloShift)
{
    start({Names::Bpmf_punctuation}, "0");
    controller->handleEvent(flagsChanged(kShift), client);
    Event event;
    event.type = EventType::KeyDown;
    event.characters = u"A";
    // Shift is still held while the letter is typed, as for an ordinary capital.
    event.modifierFlags = kShift;
    controller->handleEvent(event, client);
    // The release follows at once and the setting is "0", so only the key in between can be what
    // keeps the mode from flipping.
    controller->handleEvent(flagsChanged(0), client);
    EXPECT_FALSE(manager->isAlphanumericMode());
}

}  // namespace
}  // namespace HostTest
