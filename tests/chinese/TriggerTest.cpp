// The special-mode triggers: the two-key timed trigger over a stopwatch the test steps, and the one-key trigger.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chinese/OneKeyTriggerDeterminator.h"
#include "chinese/TimlyTriggerDeterminator.h"
#include "model/TokenVector.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"
#include "util/ZTTimerSteady.h"

namespace {

// A stopwatch over a clock in seconds that the test moves; the trigger owns it, the test keeps the clock.
class FakeTimer : public ZTTimer {
public:
    // Keeps the address of the test's clock, not its value, so the clock variable must outlive the
    // trigger that holds this timer.
    explicit FakeTimer(const double* clock) : m_clock(clock) {}
    void start() override
    {
        m_start = *m_clock;
        m_elapsed = 0;
    }
    // Elapsed time is fixed here, not when it is asked for: started at 100 and stopped with the
    // clock at 100.5, sec() answers 0.5 however far the clock moves on. Before a stop it answers
    // 0.
    void stop() override { m_elapsed = *m_clock - m_start; }
    // Microseconds, with the fraction cut off: 0.5 seconds gives 500000.
    std::uint64_t tick() override { return static_cast<std::uint64_t>(m_elapsed * 1e6); }
    double sec() override { return m_elapsed; }
    bool isNoOp() override { return false; }

private:
    const double* m_clock;
    double m_start = 0;
    double m_elapsed = 0;
};

// One key fed to a trigger after the clock moved on.
struct Feed {
    // The member order serves the brace lists in the tables, where {0.4, ','} is a normal key
    // typed 0.4 seconds after the one before it. The code is an int so that a case can pass a
    // value beyond one byte.
    double secondsBefore;
    int code;
    AVInputCommand::CommandType type = AVInputCommand::NormalKey;
    bool alphanumeric = false;
};

AVInputCommand command(const Feed& f)
{
    // Alphanumeric mode travels as a modifier bit of the command, so one trigger can meet keys of
    // both modes in a row.
    return AVInputCommand(static_cast<unsigned>(f.code), f.alphanumeric ? AVKeyModifierAlphanumeric : 0, f.type);
}

enum class Which { SubSeq, Acronym };

struct TimedCase {
    const char* name;
    Which trigger;
    std::vector<Feed> keys;
    std::string fired;  ///< one digit per key: 1 when isTrigger answered true
};

std::ostream& operator<<(std::ostream& out, const TimedCase& c) { return out << c.name; }

// Both patterns start with a comma and allow 1.0 second. Without settings the trigger is on. The
// switch name starts with "*": the settings tests pass a section dictionary, yet the value is
// found in the global one under the name without the star.
std::unique_ptr<TimlyTriggerDeterminator> makeTrigger(Which which, ZTTimer* timer, OVDictionary* settings = nullptr)
{
    if (which == Which::SubSeq)
        return std::make_unique<TimlyTriggerDeterminator>(',', ',', AVInputCommand::SubSeqTrigger, 1.0, settings,
                                                          "*enableSubSeqMode", timer);
    return std::make_unique<TimlyTriggerDeterminator>(',', '.', AVInputCommand::AcronymTrigger, 1.0, settings,
                                                      "*enableAcronymMode", timer);
}

// The clock is advanced before each key and taken by reference, so a later call goes on from where
// the last one ended and a half pattern can span two calls.
std::string feed(ITriggerDeterminator& trigger, double& clock, const std::vector<Feed>& keys)
{
    std::string fired;
    for (const Feed& f : keys) {
        clock += f.secondsBefore;
        AVInputCommand cmd = command(f);
        fired += trigger.isTrigger(&cmd) ? "1" : "0";
    }
    return fired;
}

class TimedTrigger : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedTrigger, FiresOnItsPattern)
{
    const TimedCase& c = GetParam();
    // Starting at 100 instead of 0 makes the case depend on time differences, not on the clock's
    // reading. Declared before the trigger, the clock also outlives it.
    double clock = 100;
    auto trigger = makeTrigger(c.trigger, new FakeTimer(&clock));
    EXPECT_EQ(feed(*trigger, clock, c.keys), c.fired);
}

const AVInputCommand::CommandType kSubSeqType = AVInputCommand::SubSeqTrigger;
const AVInputCommand::CommandType kAcronymType = AVInputCommand::AcronymTrigger;

// A key that breaks the pattern disarms the trigger and does not arm it anew, even if it is the
// first key. With commas at 0, 5, 5.1 and 5.2 seconds the second is late and disarms, the third
// arms and the fourth fires: "0001"; had the late one armed, the third would have fired. Likewise
// comma, comma, period gives "000" for the acronym trigger. Keys in alphanumeric mode are passed
// over while the time runs on, so the last comma of that case comes 0.3 seconds after the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedTrigger,
    ::testing::Values(
        TimedCase{"CommaCommaInTime", Which::SubSeq, {{0, ','}, {0.4, ','}}, "01"},
        TimedCase{"CommaPeriodInTime", Which::Acronym, {{0, ','}, {0.4, '.'}}, "01"},
        TimedCase{"CommaPeriodIsNotTheSubSeqPattern", Which::SubSeq, {{0, ','}, {0.1, '.'}}, "00"},
        TimedCase{"CommaCommaIsNotTheAcronymPattern", Which::Acronym, {{0, ','}, {0.1, ','}, {0.1, '.'}}, "000"},
        TimedCase{"ExactlyAtTheLimitIsInTime", Which::SubSeq, {{0, ','}, {1.0, ','}}, "01"},
        TimedCase{"JustAfterTheLimitIsLate", Which::SubSeq, {{0, ','}, {1.001, ','}}, "00"},
        TimedCase{"ALateSecondKeyOnlyDisarms", Which::SubSeq, {{0, ','}, {5, ','}, {0.1, ','}, {0.1, ','}}, "0001"},
        TimedCase{"AnotherKeyDisarmsAndTheFirstKeyOnlyArms", Which::SubSeq, {{0, ','}, {0.1, 'x'}, {0.1, ','}}, "000"},
        TimedCase{"TheSecondKeyAloneDoesNothing", Which::Acronym, {{0, '.'}, {0.1, '.'}}, "00"},
        TimedCase{"AKeyInAlphanumericModeNeitherFiresNorDisarms",
                  Which::SubSeq,
                  {{0, ','}, {0.1, ',', AVInputCommand::NormalKey, true}, {0.1, 'x', AVInputCommand::NormalKey, true},
                   {0.1, ','}},
                  "0001"},
        TimedCase{"AnAlphanumericFirstKeyDoesNotArm",
                  Which::SubSeq,
                  {{0, ',', AVInputCommand::NormalKey, true}, {0.1, ','}},
                  "00"},
        TimedCase{"ItsOwnCommandTypeFiresAtOnce", Which::SubSeq, {{0, 0, kSubSeqType}}, "1"},
        TimedCase{"ItsOwnCommandTypeFiresWhatever", Which::Acronym, {{0, 'x', kAcronymType}}, "1"},
        TimedCase{"ItsOwnCommandTypeEndsAHalfPattern", Which::SubSeq, {{0, ','}, {0.1, 0, kSubSeqType}, {0.1, ','}}, "010"},
        TimedCase{"AnotherCommandTypeDoesNotFire", Which::SubSeq, {{0, 0, kAcronymType}}, "0"}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

TEST(TimedTriggerClock, TenSecondsOfWallTimeAreLateWhateverTheProcessorDid)
{
    std::chrono::steady_clock::time_point now{};
    // Uses the real steady timer with its time source replaced by a variable, so ten seconds pass
    // without waiting. A timer that counted processor time would see almost none and let the
    // second comma fire.
    TimlyTriggerDeterminator trigger(',', ',', AVInputCommand::SubSeqTrigger, 1.0, nullptr, "*enableSubSeqMode",
                                     new ZTTimerSteady([&now] { return now; }));
    AVInputCommand comma(',', AVInputCommand::NormalKey);
    EXPECT_FALSE(trigger.isTrigger(&comma));
    now += std::chrono::seconds(10);
    EXPECT_FALSE(trigger.isTrigger(&comma));
    // The late comma has disarmed the trigger, so the next one arms it and the one 0.3 seconds
    // later fires.
    EXPECT_FALSE(trigger.isWaiting());
    EXPECT_FALSE(trigger.isTrigger(&comma));
    now += std::chrono::milliseconds(300);
    EXPECT_TRUE(trigger.isTrigger(&comma));
}

TEST(TimedTriggerReset, ForgetsAHalfPattern)
{
    double clock = 0;
    auto trigger = makeTrigger(Which::SubSeq, new FakeTimer(&clock));
    EXPECT_EQ(feed(*trigger, clock, {{0, ','}}), "0");
    EXPECT_TRUE(trigger->isWaiting());
    trigger->reset();
    EXPECT_FALSE(trigger->isWaiting());
    // Both commas are well within the limit of the forgotten one, so "01" rather than "11" or "10"
    // shows that reset, not time, ended the half pattern.
    EXPECT_EQ(feed(*trigger, clock, {{0.1, ','}, {0.1, ','}}), "01");
}

// The store is a fixture member and the triggers are locals of the tests, so the triggers are
// destroyed before the settings they listen to.
class TimedTriggerSettings : public ::testing::Test {
protected:
    OVDictionary* global() { return store.getGlobalDict(); }
    OVDictionary* section() { return store.getDict("ZIROZozeziz-bpmf_punctuation"); }
    // Builds the whole settings text for store.update, with a plain int so that values other than
    // 0 and 1 can be tried.
    static std::string configWith(int subSeq)
    {
        return "<VovuDezezev><dict name=\"GlobalSetting\"><key name=\"enableSubSeqMode\" value=\"" +
               std::to_string(subSeq) + "\" /></dict></VovuDezezev>";
    }

    ZeltoTest::TempDir dir;
    AVDictionary store{dir.file("config.xml")};
    double clock = 0;
};

TEST_F(TimedTriggerSettings, SwitchedOffTheSubSeqTriggerNeverFiresWhileTheAcronymTriggerStillArms)
{
    global()->setInteger("enableSubSeqMode", 0);
    auto subSeq = makeTrigger(Which::SubSeq, new FakeTimer(&clock), section());
    auto acronym = makeTrigger(Which::Acronym, new FakeTimer(&clock), section());
    EXPECT_FALSE(subSeq->isEnabled());
    EXPECT_TRUE(acronym->isEnabled());
    // A switched-off trigger ignores even its own command type, which otherwise fires at once, and
    // the two commas leave it unarmed.
    EXPECT_EQ(feed(*subSeq, clock, {{0, ','}, {0.1, ','}, {0.1, 0, kSubSeqType}}), "000");
    EXPECT_FALSE(subSeq->isWaiting());
    // The acronym trigger has a switch of its own, so turning off the other one leaves its comma
    // and period working.
    EXPECT_EQ(feed(*acronym, clock, {{0, ','}}), "0");
    EXPECT_TRUE(acronym->isWaiting());
    EXPECT_EQ(feed(*acronym, clock, {{0.1, '.'}}), "1");
}

TEST_F(TimedTriggerSettings, AMissingSwitchCountsAsOnAndIsStored)
{
    auto subSeq = makeTrigger(Which::SubSeq, new FakeTimer(&clock), section());
    EXPECT_TRUE(subSeq->isEnabled());
    // Building the trigger wrote the default: the global dictionary had no such key before.
    EXPECT_EQ(global()->getString("enableSubSeqMode"), "1");
}

TEST_F(TimedTriggerSettings, AChangeReachesTheTriggerWhenTheSettingsAreReadAgain)
{
    auto subSeq = makeTrigger(Which::SubSeq, new FakeTimer(&clock), section());
    store.update(configWith(0));
    EXPECT_FALSE(subSeq->isEnabled());
    EXPECT_EQ(feed(*subSeq, clock, {{0, ','}, {0.1, ','}}), "00");
    // Any doubt about 1 being required is settled by 3, which counts as on too. The commas typed
    // while it was off left nothing behind, so the pattern starts afresh with "01".
    store.update(configWith(3));
    EXPECT_TRUE(subSeq->isEnabled());
    EXPECT_EQ(feed(*subSeq, clock, {{0, ','}, {0.1, ','}}), "01");
}

TEST_F(TimedTriggerSettings, ATriggerDestroyedBeforeItsSettingsLeavesNoListener)
{
    auto kept = makeTrigger(Which::SubSeq, new FakeTimer(&clock), section());
    // This reset belongs to the unique_ptr and destroys the trigger at once; it is not the
    // trigger's own reset, which would only forget a half pattern. The next line does the same
    // with another section of the same store.
    makeTrigger(Which::SubSeq, new FakeTimer(&clock), section()).reset();
    makeTrigger(Which::SubSeq, new FakeTimer(&clock), store.getDict("ZIROZozeziz-cj")).reset();
    // The destroyed triggers' listeners would be called here (and fault under the sanitizers).
    global()->setInteger("enableSubSeqMode", 0);
    // The surviving trigger must still follow both ways of changing a setting: the update turns it
    // on again, and the direct setInteger below turns it off.
    store.update(configWith(1));
    EXPECT_TRUE(kept->isEnabled());
    global()->setInteger("enableSubSeqMode", 0);
    EXPECT_FALSE(kept->isEnabled());
}

// Both key fields get the same text, so a token stands for keys that were typed and accepted as
// they are.
ZELTO::TokenPtr token(const std::string& word, const std::string& legalKeys)
{
    auto t = std::make_shared<ZELTO::Token>();
    t->word = word;
    t->keystrokes = legalKeys;
    t->legalKeystrokes = legalKeys;
    return t;
}

struct ClearUpCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> tokens;  ///< word and legal keys, before the first key
    int caret;
    std::vector<std::pair<std::string, std::string>> firstKeyMade;  ///< inserted at the caret; none: it stayed pending
    std::string wordsAfter;
    int caretAfter;
};

std::ostream& operator<<(std::ostream& out, const ClearUpCase& c) { return out << c.name; }

class TimedTriggerClearUp : public ::testing::TestWithParam<ClearUpCase> {};

// The clock stands still, so the second comma is in time. What differs between the cases is what
// the first comma did to the sentence, which the trigger can learn just by comparing it with the
// state it was shown in keyPassedOn.
TEST_P(TimedTriggerClearUp, TakesBackOnlyTheTokenOfTheFirstKey)
{
    const ClearUpCase& c = GetParam();
    ZELTO::TokenVector tokens;
    for (const auto& t : c.tokens) tokens.push_back(token(t.first, t.second));
    tokens.setPosition(c.caret);
    double clock = 0;
    auto trigger = makeTrigger(Which::SubSeq, new FakeTimer(&clock));
    // The context's order: the trigger sees the key, then the context handles it.
    AVInputCommand comma(',', AVInputCommand::NormalKey);
    ASSERT_FALSE(trigger->isTrigger(&comma));
    // Must come after isTrigger has armed the trigger and before the token is inserted; later, the
    // new token would look like an old one.
    trigger->keyPassedOn(tokens);
    for (const auto& t : c.firstKeyMade) tokens.insertBeforeCaret(token(t.first, t.second));
    ASSERT_TRUE(trigger->isTrigger(&comma));
    trigger->clearUpBeforeTriggering(&tokens);
    EXPECT_EQ(tokens.composedString(0, static_cast<int>(tokens.size())), c.wordsAfter);
    EXPECT_EQ(tokens.caret, c.caretAfter);
}

// Having "," as its keys is not enough for a token to go; it must also be new since the first key.
// From an empty sentence, "你" and "，" are inserted and the caret stands at 2; the comma goes and
// the caret falls back to 1. With ",3" the first key became part of another token, which stays. In
// the last two cases nothing was inserted, so older tokens with the key "," remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedTriggerClearUp,
    ::testing::Values(
        ClearUpCase{"ACommaTokenAtTheEndGoes", {{"你", "su3"}}, 1, {{"，", ","}}, "你", 1},
        ClearUpCase{"ACommaTokenInsideTheSentenceGoes", {{"你", "su3"}, {"好", "cl3"}}, 1, {{"，", ","}}, "你好", 1},
        ClearUpCase{"ACommaTokenIntoAnEmptySentenceGoes", {}, 0, {{"，", ","}}, "", 0},
        ClearUpCase{"ATokenOfOtherKeysStays", {{"你", "su3"}}, 1, {{"誒", ",3"}}, "你誒", 2},
        ClearUpCase{"OfTwoNewTokensTheCommaGoes", {}, 0, {{"你", "ni3"}, {"，", ","}}, "你", 1},
        ClearUpCase{"APendingFirstKeyLeavesTheSentence", {{"你", "su3"}, {"ㄝ", ","}}, 1, {}, "你ㄝ", 1},
        ClearUpCase{"AnEarlierCommaTokenStays", {{"你", "su3"}, {"，", ","}}, 2, {}, "你，", 2}),
    [](const ::testing::TestParamInfo<ClearUpCase>& info) { return std::string(info.param.name); });

TEST(TimedTriggerClearUpWithoutAFirstKey, LeavesTheSentence)
{
    // Fired by its command type: no key of the pattern was typed.
    ZELTO::TokenVector tokens;
    tokens.push_back(token("，", ","));
    double clock = 0;
    auto trigger = makeTrigger(Which::SubSeq, new FakeTimer(&clock));
    // The trigger is not armed at this point, so the call gives it no first key to take back,
    // although the sentence holds a comma token.
    trigger->keyPassedOn(tokens);
    AVInputCommand command(0, 0, AVInputCommand::SubSeqTrigger);
    ASSERT_TRUE(trigger->isTrigger(&command));
    trigger->clearUpBeforeTriggering(&tokens);
    EXPECT_EQ(tokens.size(), 1u);
}

struct OneKeyCase {
    const char* name;
    Feed key;
    bool fires;
};

std::ostream& operator<<(std::ostream& out, const OneKeyCase& c) { return out << c.name; }

class OneKeyTrigger : public ::testing::TestWithParam<OneKeyCase> {};

TEST_P(OneKeyTrigger, FiresOnItsKeyOrCommandType)
{
    // 96 is the code of the grave accent, which the table writes as a character.
    OneKeyTriggerDeterminator trigger(96, AVInputCommand::PhraseTrigger);
    // The seconds in the key have no effect here, as command() does not read them and this trigger
    // has no timer.
    AVInputCommand cmd = command(GetParam().key);
    EXPECT_EQ(trigger.isTrigger(&cmd), GetParam().fires);
    // No state: the same key judged again gives the same answer.
    trigger.reset();
    EXPECT_EQ(trigger.isTrigger(&cmd), GetParam().fires);
}

// Alphanumeric mode outranks the command type as well as the key. In the last case 96 + 256 is
// 352, whose low byte is 96 again; cut down to one byte it would match.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneKeyTrigger,
    ::testing::Values(OneKeyCase{"TheGraveAccent", {0, '`'}, true},
                      OneKeyCase{"NotInAlphanumericMode", {0, '`', AVInputCommand::NormalKey, true}, false},
                      OneKeyCase{"AnotherKey", {0, '~'}, false},
                      OneKeyCase{"ItsCommandTypeWhateverTheCode", {0, 'q', AVInputCommand::PhraseTrigger}, true},
                      OneKeyCase{"ItsCommandTypeNotInAlphanumericMode", {0, 'q', AVInputCommand::PhraseTrigger, true},
                                 false},
                      OneKeyCase{"AnotherCommandType", {0, 'q', AVInputCommand::AcronymTrigger}, false},
                      // The key is compared as a signed character: a code that only shares its low byte differs.
                      OneKeyCase{"ACodeSharingTheLowByte", {0, 96 + 256}, false}),
    [](const ::testing::TestParamInfo<OneKeyCase>& info) { return std::string(info.param.name); });

TEST(OneKeyTriggerClearUp, LeavesTheSentence)
{
    ZELTO::TokenVector tokens;
    tokens.push_back(token("`", "`"));
    OneKeyTriggerDeterminator trigger(96, AVInputCommand::PhraseTrigger);
    // Called through the interface, as by code that does not know which trigger it holds. This
    // trigger fires on its first key, so there is no token of an earlier key to take back, and
    // even one with the same key stays.
    ITriggerDeterminator& asInterface = trigger;
    asInterface.clearUpBeforeTriggering(&tokens);
    EXPECT_EQ(tokens.size(), 1u);
}

}  // namespace
