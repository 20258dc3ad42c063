// The input-method server: connection names, controllers per client, event masks, menus, focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/InputMethodServer.h"
#include "platform/TextFieldClient.h"

namespace {

using namespace ZeltoPlatform;

// Consumes key downs of "x" only; logs what it is told.
class LoggingController : public InputController {
public:
    LoggingController(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~LoggingController() override { m_log.push_back(m_name + " destroyed"); }
    // Asks for more than the default mask, so mouse downs reach handleEvent() as well.
    std::uint64_t recognizedEvents(Client&) override { return kInputMethodEventMask; }
    void activateServer(Client&) override { m_log.push_back(m_name + " activate"); }
    void deactivateServer(Client&) override { m_log.push_back(m_name + " deactivate"); }
    void commitComposition(Client& client) override
    {
        m_log.push_back(m_name + " commit");
        // No range to replace is named, so the field puts the text at its caret.
        client.insertText("committed", TextRange::notFound());
    }
    bool handleEvent(const Event& event, Client&) override
    {
        m_log.push_back(m_name + " event " + std::to_string(static_cast<int>(event.type)));
        // True means consumed, and the field then does not type the key.
        return event.type == EventType::KeyDown && event.characters == u"x";
    }
    // The actions capture this controller, so an item may be invoked only while the controller
    // lives. A test that keeps a copy of the menu must keep the client connected too.
    Menu menu() override
    {
        Menu menu;
        menu.addItem("ㄅ", [this](const MenuActionInfo& info) {
                // The log tells an action called without its item apart from one that received it.
                auto it = info.find(kMenuItemKey);
                m_log.push_back(m_name + " chose " + (it == info.end() ? "nothing" : it->second.representedObject));
            }).representedObject = "ZIROZozeziz-bpmf_punctuation";
        menu.addSeparator();
        menu.addItem("Stop Speaking", MenuAction(), "s", kControlModifier | kCommandModifier);
        // The two passes give g with Control and Command, then a space with Shift. The flag is
        // captured by value because the action runs long after the loop has ended.
        for (const char* key : {"g", " "}) {
            const bool space = *key == ' ';
            menu.addItem(space ? "Full width" : "Simplified", [this, space](const MenuActionInfo&) {
                m_log.push_back(m_name + (space ? " full width" : " simplified"));
            }, key, space ? kShiftModifier : kControlModifier | kCommandModifier);
        }
        return menu;
    }
    void showPreferences(Client&) override { m_log.push_back(m_name + " preferences"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Gives each test a fresh server whose controllers write to one shared log. Tests connect a
// TextFieldClient, drive it through the server and compare the log, so both the calls and their
// order are checked.
class ServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        server = InputMethodServer::create("ZELTO_10_Connection", "org.nurv.inputmethod.ZELTO10");
        // A null server means the name is still taken, and nothing below could run without one.
        ASSERT_TRUE(server);
        server->setControllerFactory([this](InputMethodServer&, Client&) {
            // Controllers are numbered in the order they are made, so the first client to connect
            // is logged as controller1.
            return std::make_unique<LoggingController>(log, "controller" + std::to_string(++made));
        });
    }
    // Declared before the server so that it is destroyed after it: controllers still write here
    // from their destructors.
    std::vector<std::string> log;
    int made = 0;
    std::unique_ptr<InputMethodServer> server;
};

Event keyDown(const std::u16string& characters)
{
    Event e;
    e.type = EventType::KeyDown;
    e.characters = characters;
    return e;
}

TEST_F(ServerTest, ConnectionNamesAreServedOnceAndNeverEmpty) {
    EXPECT_EQ(server->connectionName(), "ZELTO_10_Connection");
    EXPECT_EQ(server->bundleIdentifier(), "org.nurv.inputmethod.ZELTO10");
    // The name alone decides; a different bundle identifier does not make it available again.
    EXPECT_FALSE(InputMethodServer::create("ZELTO_10_Connection", "org.other"));
    EXPECT_FALSE(InputMethodServer::create("", "org.nurv.inputmethod.ZELTO10"));
    server.reset();  // frees the name
    EXPECT_TRUE(InputMethodServer::create("ZELTO_10_Connection", "org.nurv.inputmethod.ZELTO10"));
}

TEST_F(ServerTest, EachClientGetsItsOwnControllerAndFocusMovesBetweenThem) {
    TextFieldClient first, second("com.apple.Terminal");
    InputController* a = server->connect(first);
    InputController* b = server->connect(second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(server->connect(first), a);  // already connected
    EXPECT_TRUE(server->activate(first));
    // Moving the focus deactivates the first controller before the second is activated, as the log
    // below shows.
    EXPECT_TRUE(server->activate(second));
    EXPECT_FALSE(server->deactivate(first));  // not focused
    EXPECT_EQ(server->activeClient(), &second);
    // Disconnecting the focused client clears the focus and destroys its controller. The expected
    // log has no deactivate line for controller2, so a controller can't count on that call for its
    // cleanup.
    server->disconnect(second);
    EXPECT_EQ(server->activeClient(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"controller1 activate", "controller1 deactivate", "controller2 activate",
                                             "controller2 destroyed"}));
    TextFieldClient stranger;
    // A client that never connected has no controller, so each request reports false and leaves
    // the log alone.
    EXPECT_FALSE(server->activate(stranger));
    EXPECT_FALSE(server->sendEvent(stranger, keyDown(u"x")));
    EXPECT_FALSE(server->requestCommit(stranger));
}

TEST_F(ServerTest, EventsOutsideTheMaskAreNotDeliveredAndUnconsumedKeysAreTyped) {
    // Overrides handleEvent() alone, so recognizedEvents() keeps its default and the default mask
    // is what gets tested.
    struct KeysOnly : InputController {
        int events = 0;
        // The comma counts the event first and then returns false, leaving the key to the field.
        bool handleEvent(const Event&, Client&) override { return ++events, false; }
    };
    KeysOnly* keysOnly = nullptr;
    // Replaces the factory from SetUp() before connect(), which is when a controller is made. The
    // server owns the controller; the raw pointer just watches it.
    server->setControllerFactory([&keysOnly](InputMethodServer&, Client&) {
        auto controller = std::make_unique<KeysOnly>();
        keysOnly = controller.get();
        return controller;
    });
    TextFieldClient field;
    server->connect(field);
    server->activate(field);
    Event click;
    click.type = EventType::LeftMouseDown;
    EXPECT_FALSE(server->sendEvent(field, click));
    EXPECT_EQ(keysOnly->events, 0);  // the default mask has no mouse downs
    // type() offers the key to the server first and inserts it into the field when the answer is
    // false.
    EXPECT_FALSE(field.type(*server, keyDown(u"q")));
    EXPECT_EQ(keysOnly->events, 1);
    EXPECT_EQ(field.text(), "q");
}

TEST_F(ServerTest, ConsumedKeysNeverReachTheFieldAndCommitsAreAsked) {
    TextFieldClient field;
    server->connect(field);
    server->activate(field);
    EXPECT_TRUE(field.type(*server, keyDown(u"x")));
    EXPECT_FALSE(field.type(*server, keyDown(u"y")));
    Event click;
    click.type = EventType::LeftMouseDown;
    server->sendEvent(field, click);  // in this controller's mask
    // The event type is the bit number in the mask. 0x1402 sets bits 1, 10 and 12, so a mouse down
    // (1) and a key down (10) pass, while type 11 would need bit 0x800 and is withheld.
    Event keyUp;
    keyUp.type = static_cast<EventType>(11);  // outside 0x1402
    EXPECT_FALSE(server->sendEvent(field, keyUp));
    EXPECT_TRUE(server->requestCommit(field));
    // The x was consumed and left no trace, the y was typed, and the commit added its text after
    // it.
    EXPECT_EQ(field.text(), "ycommitted");
    EXPECT_EQ(log, (std::vector<std::string>{"controller1 activate", "controller1 event 10", "controller1 event 10",
                                             "controller1 event 1", "controller1 commit"}));
}

TEST_F(ServerTest, KeyEquivalentsRunTheirItemBeforeTheController) {
    TextFieldClient field;
    server->connect(field);
    auto key = [](char16_t c, std::uint64_t flags) {
        Event e = keyDown(std::u16string(1, c));
        e.modifierFlags = flags | kCapsLockModifier;  // Caps Lock does not count
        return e;
    };
    const std::uint64_t controlCommand = kControlModifier | kCommandModifier;
    // Control keeps the low five bits of the letter: g is 0x67, and 0x67 & 0x1f is 0x07. The
    // server has to match that form as well as the plain letter. The client is connected but not
    // activated, and the item runs all the same.
    EXPECT_TRUE(server->sendEvent(field, key(u'\x07', controlCommand)));  // Control turns g into 0x07
    // Letter case is ignored, so a capital produced by Caps Lock or Shift still finds the item for
    // g.
    EXPECT_TRUE(server->sendEvent(field, key(u'G', controlCommand)));
    EXPECT_TRUE(server->sendEvent(field, key(u' ', kShiftModifier)));
    EXPECT_EQ(log, (std::vector<std::string>{"controller1 simplified", "controller1 simplified", "controller1 full width"}));
    log.clear();
    // Other modifiers, other keys and an item without action reach the controller.
    EXPECT_FALSE(server->sendEvent(field, key(u'\x07', kControlModifier)));
    // The modifiers must match exactly; an extra Option is enough to miss the item.
    EXPECT_FALSE(server->sendEvent(field, key(u'g', kCommandModifier | kControlModifier | kOptionModifier)));
    EXPECT_FALSE(server->sendEvent(field, key(u' ', 0)));
    // 0x13 is s with Control (0x73 & 0x1f). It matches the Stop Speaking item, but that item has
    // no action, so the key goes on to the controller.
    EXPECT_FALSE(server->sendEvent(field, key(u'\x13', controlCommand)));
    EXPECT_EQ(log.size(), 4u);
    for (const std::string& line : log) EXPECT_EQ(line, "controller1 event 10") << line;
}

TEST_F(ServerTest, MenuItemsReachTheirActionWithTheItemUnderItsKey) {
    TextFieldClient field;
    server->connect(field);
    const Menu menu = server->menuFor(field);
    // One item with an object, a separator, the item without action and the two from the loop make
    // five.
    ASSERT_EQ(menu.items().size(), 5u);
    EXPECT_TRUE(menu.items()[1].separator);
    EXPECT_EQ(menu.items()[2].keyEquivalent, "s");
    EXPECT_EQ(menu.items()[2].modifierMask, kControlModifier | kCommandModifier);
    EXPECT_TRUE(server->invokeMenuItem(field, menu.items()[0]));
    EXPECT_FALSE(server->invokeMenuItem(field, menu.items()[2]));  // no action: nothing happens
    EXPECT_EQ(log.back(), "controller1 chose ZIROZozeziz-bpmf_punctuation");
    TextFieldClient stranger;
    EXPECT_TRUE(server->menuFor(stranger).items().empty());
    // The item itself has an action, but a stranger has no controller to run it for.
    EXPECT_FALSE(server->invokeMenuItem(stranger, menu.items()[0]));
}

TEST_F(ServerTest, ThePreferencesCommandReachesTheClientsOwnController) {
    TextFieldClient first, second;
    server->connect(first);
    server->connect(second);
    EXPECT_TRUE(server->showPreferences(second));
    EXPECT_EQ(log.back(), "controller2 preferences");
    TextFieldClient stranger;
    EXPECT_FALSE(server->showPreferences(stranger));
    // A single line shows that the first client's controller was not told and that the stranger's
    // request logged nothing.
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
