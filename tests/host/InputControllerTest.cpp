// The input controller over text-field clients: activation and deactivation, commits through the
// output filter, the change of input method, the caret line, the Terminal case and clicks.
#include <gtest/gtest.h>

#include <functional>

#include "ManagerTestSupport.h"
#include "framework/InputMethodNames.h"
#include "host/OVCandidatePanelImplDelegate.h"
#include "host/OVInputMethodController.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/TextFieldClient.h"

namespace HostTest {
namespace {

namespace Names = InputMethodNames;
using ZeltoPlatform::Event;
using ZeltoPlatform::EventType;

// The defaults make a plain key press with no modifiers and virtual key 0. The text is always
// exactly one UTF-16 unit long, so even a NUL character would arrive as a string of length one and
// not as an empty string.
Event keyDown(char16_t character, std::uint64_t flags = 0, std::uint16_t keyCode = 0)
{
    Event event;
    event.type = EventType::KeyDown;
    event.characters = std::u16string(1, character);
    event.modifierFlags = flags;
    event.keyCode = keyCode;
    return event;
}

// The members rely on their declaration order: the controller is built over the client and comes
// after it, so it is destroyed first, while its client still exists.
class InputControllerTest : public ManagerFixture {
protected:
    void SetUp() override
    {
        // Of the two methods, the first is the active one after the reload. The filter is loaded
        // but not in use: tests that want filtered text select it themselves, the others see plain
        // text.
        makeManager({Names::Bpmf_punctuation, Names::Hsu}, {"OVOFTCBpmfCode"});
        manager->reload();
        controller = std::make_unique<OVInputMethodController>(client, *manager);
    }
    void type(const std::string& ascii)
    {
        // One key down goes out per byte, so the argument must be ASCII; a multi-byte character
        // would fall apart into several wrong keys. No modifier flags are set, not even for
        // characters such as "!".
        for (char c : ascii) controller->handleEvent(keyDown(static_cast<char16_t>(c)), client);
    }
    bool has(const std::string& call) const
    {
        // The whole recorded string must match, arguments included. Neither the order nor the
        // number of calls is checked, so tests that care about those compare client.calls()
        // directly.
        for (const std::string& made : client.calls()) {
            if (made == call) return true;
        }
        return false;
    }

    ZeltoPlatform::TextFieldClient client;
    std::unique_ptr<OVInputMethodController> controller;
};

TEST_F(InputControllerTest, ActivationMakesAndStartsTheContextAndSetsTheLayout)
{
    controller->activateServer(client);
    EXPECT_EQ(client.keyboardLayout(), "com.apple.keylayout.US");
    ASSERT_NE(controller->inputMethodContext(), nullptr);
    EXPECT_EQ(journal.events.back(), Names::Bpmf_punctuation + "#1:start");
    EXPECT_EQ(controller->currentClient(), &client);
    type("ab");
    EXPECT_EQ(client.markedText().utf8String(), "ab");
    // Deactivation lets go of the client but keeps the context, so the second activation finds one
    // in place and the count stays at 1.
    controller->deactivateServer(client);
    controller->activateServer(client);
    EXPECT_EQ(journal.contextsMade, 1) << "the context stays for the next activation";
}

TEST_F(InputControllerTest, DeactivationClearsTheReadingThenInsertsTheFilteredComposition)
{
    manager->selectOutputfiliter("OVOFTCBpmfCode");
    controller->activateServer(client);
    type("ab");
    // The reading is set by hand so that a reading and the composition "ab" are both present. Only
    // "ab" may turn up in the inserted text; the "x" must vanish.
    controller->readingText().setText("x");
    // Typing has already recorded calls. They are dropped here so that the complete list left by
    // the deactivation can be compared.
    client.clearCalls();
    controller->deactivateServer(client);
    // Comparing the full list fixes the order as well: the marked text is emptied first, then the
    // composition goes in, wrapped by the recording filter in its own name. An extra, missing or
    // swapped call fails the test.
    std::vector<std::string> expected{"setMarkedText \"\" selection 0+0 replacement none",
                                      "insertText \"[OVOFTCBpmfCode:ab]\" replacement none"};
    EXPECT_EQ(client.calls(), expected);
    EXPECT_EQ(client.text(), "[OVOFTCBpmfCode:ab]");
    EXPECT_TRUE(controller->composingText().isEmpty());
    EXPECT_EQ(controller->currentClient(), nullptr);
}

TEST_F(InputControllerTest, ChangeOfInputMethodDiscardsTheCompositionInEveryController)
{
    ZeltoPlatform::TextFieldClient other;
    OVInputMethodController inactive(other, *manager);
    // Activating once gives this controller a context of its own; deactivating it then leaves it
    // with the context but without a client. Both are needed for the checks on replaced contexts
    // and on silence towards the client.
    inactive.activateServer(other);
    inactive.deactivateServer(other);
    other.clearCalls();

    controller->activateServer(client);
    type("ab");
    client.clearCalls();
    int made = journal.contextsMade;
    manager->selectInputMethod(Names::Hsu);

    EXPECT_TRUE(has("setMarkedText \"\" selection 0+0 replacement none"));
    // The insertion is empty because the composition is discarded, not committed. That is why the
    // client's text is still "" after "ab" had been typed.
    EXPECT_TRUE(has("insertText \"\" replacement none"));
    EXPECT_TRUE(client.markedText().utf8String().empty());
    EXPECT_EQ(client.text(), "");
    EXPECT_EQ(client.keyboardLayout(), "com.apple.keylayout.US");
    EXPECT_EQ(journal.contextsMade, made + 2) << "both controllers replace their context";
    // One context for each of the two controllers. A higher count would mean that a replaced
    // context was still being held.
    EXPECT_EQ(journal.contextsAlive, 2);
    EXPECT_TRUE(other.calls().empty()) << "an inactive controller has no client to call";
    type("c");
    EXPECT_EQ(client.markedText().utf8String(), "c");
}

TEST_F(InputControllerTest, CaretLineIsAskedAtTheCharacterBeforeAnEndCaret)
{
    controller->activateServer(client);
    candidates->vertical.show();
    controller->updateClientComposingBuffer(client);
    // An empty marked text has no character before the caret, so the index stays at 0 and does not
    // go below it.
    EXPECT_TRUE(has("attributesAt 0")) << "empty marked text";

    candidates->resetAll();
    type("abc");
    client.clearCalls();
    candidates->vertical.show();
    controller->updateClientComposingBuffer(client);
    // The caret stands at 3, after "abc", and the line is asked for at the character before it: 3
    // - 1 = 2.
    EXPECT_TRUE(has("attributesAt 2"));
    ZeltoPlatform::Rect line(0, 0, 16, 16);
    // The test's own query fetches the line the client reports, to compare with the panel's place.
    // It has to come after the has() check above, which looks for a query made by the controller.
    ASSERT_TRUE(client.attributesAt(2, line));
    EXPECT_EQ(candidates->vertical.placedAt.x, line.origin.x);
    EXPECT_EQ(candidates->vertical.placedAt.y, line.origin.y);
    EXPECT_EQ(candidates->vertical.adjustmentHeight, line.size.height + 4);
    EXPECT_TRUE(candidates->vertical.windowVisible);
}

// A client that refuses each query. It leaves lineRect as it was, so the caller has to go on with
// whatever rectangle it passed in.
class SilentClient : public ZeltoPlatform::TextFieldClient {
public:
    bool attributesAt(std::size_t index, ZeltoPlatform::Rect& lineRect) override
    {
        // The indexes are kept in the order they were asked, which lets the test see the fallback
        // from one index to the next.
        asked.push_back(index);
        return false;
    }
    std::vector<std::size_t> asked;
};

TEST_F(InputControllerTest, ClientWithoutAttributesGetsThePanelAtTheOrigin)
{
    SilentClient silent;
    OVInputMethodController own(silent, *manager);
    own.activateServer(silent);
    // The fixture's type() is tied to its own controller and client, so the keys for this pair are
    // sent by hand.
    for (char c : std::string("ab")) own.handleEvent(keyDown(static_cast<char16_t>(c)), silent);
    candidates->vertical.show();
    own.updateClientComposingBuffer(silent);
    // The caret after "ab" is at 2, so index 1 is tried first and index 0 after the refusal. The
    // log was not cleared after typing, so the equality also shows that typing with the panel
    // hidden asked for nothing.
    EXPECT_EQ(silent.asked, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(candidates->vertical.placedAt.x, 0);
    EXPECT_EQ(candidates->vertical.placedAt.y, 0);
    EXPECT_EQ(candidates->vertical.adjustmentHeight, 20);
}

TEST_F(InputControllerTest, ToolTipHangsBelowTheLineOrSitsAboveAVisiblePanel)
{
    controller->activateServer(client);
    type("ab!");
    ZeltoPlatform::Rect line(0, 0, 16, 16);
    ASSERT_TRUE(client.attributesAt(1, line));
    // Builds the coordinates in the form of the tooltip log, cut to whole numbers: 3.0 and 20.0
    // become "3,20".
    auto at = [](double x, double y) { return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)); };
    ASSERT_FALSE(toolTips.empty());
    EXPECT_EQ(toolTips.back(), "notice@" + at(line.origin.x, line.origin.y) + " top");

    int hides = toolTipHides;
    candidates->vertical.show();
    type("!");  // the next event first hides the old tooltip
    EXPECT_GT(toolTipHides, hides);
    // With the panel visible the tooltip is anchored by its bottom edge, above the line by the
    // same gap of 4. A line at y 100 with height 16 gives 100 + 16 + 4 = 120.
    EXPECT_EQ(toolTips.back(), "notice@" + at(line.origin.x, line.origin.y + line.size.height + 4) + " bottom");
}

TEST_F(InputControllerTest, ModifierChangesLeaveTheToolTipButKeysAndClicksClearIt)
{
    controller->activateServer(client);
    auto flags = [this](std::uint64_t modifiers) {
        Event event;
        event.type = EventType::FlagsChanged;
        event.modifierFlags = modifiers;
        controller->handleEvent(event, client);
    };
    auto clicked = [this] {
        Event event;
        event.type = EventType::LeftMouseDown;
        controller->handleEvent(event, client);
    };
    struct Case {
        const char* name;
        std::function<void()> next;
        bool clears;
    };
    // The modifier cases press and release, ending with the word 0, so no modifier is left held
    // for the next case. All cases run on one controller, one after the other.
    const Case cases[] = {
        {"control pressed and released", [&] { flags(ZeltoPlatform::kControlModifier); flags(0); }, false},
        {"shift pressed and released", [&] { flags(ZeltoPlatform::kShiftModifier); flags(0); }, false},
        {"key down", [&] { type("a"); }, true},
        {"mouse down", clicked, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modifier cases leave their tooltip standing. It is cleared here so that the text
        // checked below can only come from the new "!".
        controller->readingText().clearToolTip();
        type("!");
        ASSERT_FALSE(controller->readingText().toolTipText().empty());
        // The count is read after the "!" because that key may hide a tooltip itself; only hides
        // caused by the case's own events should count.
        int hides = toolTipHides;
        c.next();
        EXPECT_EQ(controller->readingText().toolTipText().empty(), c.clears);
        // Both sides have to agree: the stored text is emptied exactly when the tooltip is hidden
        // on screen.
        EXPECT_EQ(toolTipHides > hides, c.clears);
    }
}

TEST_F(InputControllerTest, TerminalCommitOnlySchedulesAnUpdate)
{
    client.setBundleIdentifier("com.apple.Terminal");
    client.setClassName("TerminalClient");
    controller->activateServer(client);
    type("ab");
    journal.events.clear();
    client.clearCalls();
    // 13 is the carriage return. None of the calls recorded during this key may be an insertion,
    // whatever else the client is told.
    controller->handleEvent(keyDown(13), client);
    for (const std::string& call : client.calls()) EXPECT_EQ(call.find("insertText"), std::string::npos) << call;
    controller->commitComposition(client);
    EXPECT_TRUE(journal.events.empty()) << "the context is not restarted";
    // Lets the scheduled update run. The journal must stay empty afterwards too, so the restart is
    // not merely put off to the loop's next turn.
    ZeltoPlatform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(journal.events.empty());

    // Any other client's commit with nothing committed restarts the context.
    client.setClassName("IPMDServerClientWrapper");
    // Only the class name has changed; the bundle identifier is still the Terminal's. The
    // identifier alone is therefore not enough to get the Terminal treatment.
    controller->commitComposition(client);
    EXPECT_EQ(journal.events, (std::vector<std::string>{Names::Bpmf_punctuation + "#1:stop", Names::Bpmf_punctuation + "#1:start"}));
}

TEST_F(InputControllerTest, AnApplicationsCommitInsertsTheFilteredCompositionAndRestartsTheContext)
{
    manager->selectOutputfiliter("OVOFTCBpmfCode");
    controller->activateServer(client);
    type("ab");
    controller->readingText().setText("x");
    client.clearCalls();
    journal.events.clear();
    controller->commitComposition(client);
    // The same two calls as on deactivation. The difference lies in what follows: the context is
    // stopped and started again, and the controller keeps its client, so typing can go on.
    std::vector<std::string> expected{"setMarkedText \"\" selection 0+0 replacement none",
                                      "insertText \"[OVOFTCBpmfCode:ab]\" replacement none"};
    EXPECT_EQ(client.calls(), expected) << "what was shown is inserted, not dropped";
    EXPECT_EQ(client.text(), "[OVOFTCBpmfCode:ab]");
    EXPECT_EQ(journal.events, (std::vector<std::string>{Names::Bpmf_punctuation + "#1:stop", Names::Bpmf_punctuation + "#1:start"}));
    EXPECT_TRUE(controller->composingText().isEmpty());
    EXPECT_TRUE(controller->readingText().isEmpty());
    type("c");
    EXPECT_EQ(client.markedText().utf8String(), "c") << "the restarted context types on";
    EXPECT_EQ(client.text(), "[OVOFTCBpmfCode:ab]");
}

TEST_F(InputControllerTest, CandidateClicksReachOnlyTheActiveControllerAndARefusalBeeps)
{
    auto click = [](std::uint64_t column, std::uint64_t row) {
        // The post names no sender and goes through the shared center, so it is not addressed to
        // one controller; each has to decide by itself whether the click is its own.
        ZeltoPlatform::NotificationCenter::defaultCenter().post(
            OVCandidatePanelImplDidSelectCandidateNotification, nullptr,
            {{OVCandidatePanelImplSelectedCandidateColIndexKey, column},
             {OVCandidatePanelImplSelectedCandidateRowIndexKey, row}});
    };
    // The round of activation and deactivation leaves a context behind. The silence that follows
    // is thus due to the controller being inactive, not to a lack of a context to click in.
    controller->activateServer(client);
    controller->deactivateServer(client);
    journal.events.clear();
    click(1, 0);
    EXPECT_TRUE(journal.events.empty());

    controller->activateServer(client);
    journal.events.clear();
    click(1, 0);
    EXPECT_EQ(journal.events.front(), Names::Bpmf_punctuation + "#1:click 1,0");
    EXPECT_EQ(client.text(), "#1");
    int beeps = loader->beeps;
    // This context refuses the candidate at column 2, row 3. The refusal shows as exactly one more
    // beep, with the client's text left as the accepted click made it.
    click(2, 3);
    EXPECT_EQ(loader->beeps, beeps + 1);
    EXPECT_EQ(client.text(), "#1");
}

TEST_F(InputControllerTest, WithoutAnActiveMethodKeysAndClicksPassThrough)
{
    makeManager({});
    manager->reload();
    // With no method loaded there is nothing to make a context from, so activation leaves the
    // pointer null. A key must then come back unconsumed rather than run into the null context.
    OVInputMethodController bare(client, *manager);
    bare.activateServer(client);
    EXPECT_EQ(bare.inputMethodContext(), nullptr);
    EXPECT_FALSE(bare.handleEvent(keyDown('a'), client));
    EXPECT_TRUE(journal.keys.empty());
}

}  // namespace
}  // namespace HostTest
