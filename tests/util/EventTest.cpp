// Events and delegates: registration, duplicates, changes during a trigger, nesting, exceptions.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/Event.h"
#include "util/Function.h"

namespace {

// Handlers named by letters; each records its letter and, on its first call, runs a script
// of changes on the event: "+x" add x, "-x" remove x, "T" trigger again, "X" throw.
class Probe {
public:
    // Keeps a reference, so the event has to outlive the probe; the tests declare the event first.
    explicit Probe(Event<int>& event) : m_event(event) {}

    void a(int) { hit('a'); }
    void b(int) { hit('b'); }
    void c(int) { hit('c'); }
    void d(int) { hit('d'); }

    // Makes a new binding on every call. Adding and removing still match up because bindings
    // compare by object and method, not by the address of the handle.
    std::shared_ptr<Function<void, int>> handler(char letter) {
        switch (letter) {
            case 'a': return createMemberFun(this, &Probe::a);
            case 'b': return createMemberFun(this, &Probe::b);
            case 'c': return createMemberFun(this, &Probe::c);
            default: return createMemberFun(this, &Probe::d);
        }
    }

    std::map<char, std::vector<std::string>> scripts;
    std::string log;

private:
    // Logs before looking for a script, so the log shows the order of calls even when the script
    // then triggers again or throws.
    void hit(char letter) {
        log += letter;
        auto it = scripts.find(letter);
        if (it == scripts.end()) return;
        // A copy is needed because the erase below destroys the stored list while its operations
        // are still to be run.
        std::vector<std::string> ops = it->second;
        // Erased before the operations run, so a script is used once. Otherwise "T" would call
        // this handler again with the same script and recurse without end.
        scripts.erase(it);
        for (const std::string& op : ops) {
            if (op == "T") {
                m_event.trigger(0);
            } else if (op == "X") {
                // Operations after "X" are not reached. The script is already gone, so the next
                // trigger runs this handler without throwing.
                throw std::runtime_error("handler failed");
            } else if (op[0] == '+') {
                // The result is ignored because the cases judge an addition by its effect on the
                // logs. During a trigger the change is only queued.
                m_event.addHandler(handler(op[1]));
            } else {
                m_event.removeHandler(handler(op[1]));
            }
        }
    }

    Event<int>& m_event;
};

// The letters in the initial list are registered in that order. The two expected logs cover the
// trigger that runs the scripts and a later one that shows which handlers remained.
struct TriggerCase {
    const char* name;
    const char* initial;
    std::map<char, std::vector<std::string>> scripts;
    const char* firstTrigger;
    const char* secondTrigger;
};

class EventDuringTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(EventDuringTrigger, AppliesQueuedChangesInOrderAfterTheOutermostTrigger) {
    const TriggerCase& tc = GetParam();
    Event<int> event;
    Probe probe(event);
    // The letters of a case are distinct, so each registration must succeed; a repeated letter
    // would be refused and stop the test here.
    for (const char* p = tc.initial; *p; ++p) ASSERT_TRUE(event.addHandler(probe.handler(*p)));
    probe.scripts = tc.scripts;

    event.trigger(1);
    EXPECT_EQ(probe.log, tc.firstTrigger);
    // Cleared so that the second log holds only calls made after the queued changes were applied.
    probe.log.clear();
    event.trigger(2);
    EXPECT_EQ(probe.log, tc.secondTrigger);
}

// In the last case, a logs and triggers again. The nested run calls a, whose script is used up,
// then b, which queues "+c" and "-a". The outer run goes on to b, giving "aabb". Only then is the
// queue applied: a, b becomes a, b, c and then b, c, so the second log is "bc".
INSTANTIATE_TEST_SUITE_P(
    Cases, EventDuringTrigger,
    ::testing::Values(
        TriggerCase{"NoHandlers", "", {}, "", ""},
        TriggerCase{"AddedHandlerWaitsForNextTrigger", "ab", {{'a', {"+c"}}}, "ab", "abc"},
        TriggerCase{"AddedHandlerSkipsNestedTrigger", "ab", {{'a', {"+c", "T"}}}, "aabb", "abc"},
        TriggerCase{"RemovedSelfStillRunsThisTrigger", "ab", {{'a', {"-a"}}}, "ab", "b"},
        TriggerCase{"RemovedLaterHandlerStillRuns", "abc", {{'a', {"-b"}}}, "abc", "ac"},
        TriggerCase{"AddThenRemoveEndsAbsent", "ab", {{'a', {"+c", "-c"}}}, "ab", "ab"},
        TriggerCase{"RemoveThenAddEndsPresentAtTheEnd", "ab", {{'a', {"-a", "+a"}}}, "ab", "ba"},
        TriggerCase{"SameHandlerQueuedTwiceRegistersOnce", "a", {{'a', {"+b", "+b"}}}, "a", "ab"},
        TriggerCase{"DuplicateOfRegisteredIsDropped", "ab", {{'a', {"+a"}}}, "ab", "ab"},
        TriggerCase{"RemovingUnregisteredChangesNothing", "ab", {{'a', {"-c"}}}, "ab", "ab"},
        TriggerCase{"NestedTriggerCallsEveryHandler", "ab", {{'a', {"T"}}}, "aabb", "ab"},
        TriggerCase{"ChangeInsideNestedWaitsForOutermost", "ab", {{'a', {"T"}}, {'b', {"+c", "-a"}}},
                    "aabb", "bc"}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST(Event, EqualBindingsRegisterOnce) {
    Event<int> event;
    Probe probe(event);
    EXPECT_TRUE(event.addHandler(probe.handler('a')));
    // The second handle is a different object but binds the same probe and method, so it is
    // refused as a duplicate.
    EXPECT_FALSE(event.addHandler(probe.handler('a')));
    event.trigger(0);
    EXPECT_EQ(probe.log, "a");

    // A fresh binding of the same pair removes the registered one.
    event.removeHandler(probe.handler('a'));
    probe.log.clear();
    event.trigger(0);
    EXPECT_EQ(probe.log, "");
}

TEST(Event, DistinctObjectsOrMethodsAllRegisterInOrder) {
    Event<int> event;
    Probe first(event), second(event);
    EXPECT_TRUE(event.addHandler(second.handler('a')));
    EXPECT_TRUE(event.addHandler(first.handler('a')));
    EXPECT_TRUE(event.addHandler(first.handler('b')));
    event.trigger(0);
    // Both objects bind the same method, yet each gets its own call, since a binding is equal to
    // another only if the object matches too.
    EXPECT_EQ(second.log, "a");
    EXPECT_EQ(first.log, "ab");
}

TEST(Event, EmptyHandleIsRefused) {
    Event<int> event;
    EXPECT_FALSE(event.addHandler(nullptr));
    // Removing an empty handle has no effect, and the trigger after it finds no stored null to
    // call.
    event.removeHandler(nullptr);
    event.trigger(0);
}

TEST(Event, ExceptionPassesOutAndQueuedChangesStillApply) {
    Event<int> event;
    Probe probe(event);
    event.addHandler(probe.handler('a'));
    event.addHandler(probe.handler('b'));
    probe.scripts = {{'a', {"+c", "X"}}};

    // Handler a queues c and then throws, so b is skipped in this run. The queued addition must
    // still be applied while the exception leaves the trigger.
    EXPECT_THROW(event.trigger(0), std::runtime_error);
    EXPECT_EQ(probe.log, "a");

    // The event is idle again: a duplicate is refused at once instead of being queued.
    EXPECT_FALSE(event.addHandler(probe.handler('c')));
    probe.log.clear();
    event.trigger(0);
    // With its script used up, a no longer throws, and c runs last because it was added behind b.
    EXPECT_EQ(probe.log, "abc");
}

class Listener {
public:
    // Takes the text by value and changes it after recording it. If the handlers shared one
    // string, the second listener would record "word!" instead of "word".
    void onText(std::string text) {
        seen.push_back(text);
        text += "!";
    }
    void onOther(int) {
        ++otherCalls;
    }
    // Runs inside a trigger of one event but changes another, so the addition is not queued: the
    // new handler is already called by the trigger on the next line. The pointer must be set
    // beforehand.
    void addToOther(int) {
        other->addHandler(createMemberFun(this, &Listener::onOther));
        other->trigger(0);
    }
    std::vector<std::string> seen;
    Event<int>* other = nullptr;
    int otherCalls = 0;
};

TEST(Event, StringEventGivesEachHandlerItsOwnCopy) {
    Event<std::string> event;
    Listener first, second;
    event.addHandler(createMemberFun(&first, &Listener::onText));
    event.addHandler(createMemberFun(&second, &Listener::onText));
    std::string text = "word";
    event.trigger(text);
    EXPECT_EQ(first.seen, std::vector<std::string>{"word"});
    EXPECT_EQ(second.seen, std::vector<std::string>{"word"});
    EXPECT_EQ(text, "word");
}

TEST(Event, AddingToAnotherIdleEventTakesEffectAtOnce) {
    Event<int> event, other;
    Listener listener;
    listener.other = &other;
    event.addHandler(createMemberFun(&listener, &Listener::addToOther));
    event.trigger(0);
    EXPECT_EQ(listener.otherCalls, 1);
}

TEST(Event, CopyStartsWithoutHandlers) {
    Event<int> event;
    Probe probe(event);
    event.addHandler(probe.handler('a'));
    // The copy takes no registrations over, and the original keeps its own. Otherwise triggering
    // the copy would write to the probe's log.
    Event<int> copy(event);
    copy.trigger(0);
    EXPECT_EQ(probe.log, "");
    event.trigger(0);
    EXPECT_EQ(probe.log, "a");
}

// Each version of the method appends its class name, so the text shows which one a call through a
// binding really reached.
struct Base {
    virtual ~Base() = default;
    virtual void call(int) { calls += "base"; }
    std::string calls;
};
struct Derived : Base {
    void call(int) override { calls += "derived"; }
};

TEST(MemberFunction, EqualsOnlySameClassObjectAndMethod) {
    Derived object;
    // The cast makes the binding one for class Base although the object is a Derived; without it
    // the pointer type would name Derived.
    auto viaBase = createMemberFun(static_cast<Base*>(&object), &Base::call);
    auto viaBaseAgain = createMemberFun(static_cast<Base*>(&object), &Base::call);
    auto viaDerived = createMemberFun(&object, &Derived::call);
    Derived otherObject;
    auto otherTarget = createMemberFun(static_cast<Base*>(&otherObject), &Base::call);

    EXPECT_TRUE(viaBase->equals(*viaBaseAgain));
    // Both bindings reach the same object, but they were made for different classes and are
    // therefore unequal. The comparison is checked in both directions so that neither side accepts
    // the other.
    EXPECT_FALSE(viaBase->equals(*viaDerived));
    EXPECT_FALSE(viaDerived->equals(*viaBase));
    EXPECT_FALSE(viaBase->equals(*otherTarget));

    // A virtual method dispatches on the object's dynamic type.
    (*viaBase)(0);
    EXPECT_EQ(object.calls, "derived");
}

}  // namespace
