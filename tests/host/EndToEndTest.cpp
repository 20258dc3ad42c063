// Typing reaches a client: a text field connected to a server over the process's own pieces and
// the installed data gets marked text while typing and 中文 when Return commits; the candidate
// window opens at the caret line and a click on it picks as its digit would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/CVNotifyController.h"
#include "host/CVNotifyWindow.h"
#include "host/HostLayouts.h"
#include "host/OVCandidateServiceImpl.h"
#include "host/OVInputMethodController.h"
#include "host/OVModuleManager.h"
#include "host/ZT1DCandidateView.h"
#include "platform/Bundle.h"
#include "platform/InputMethodServer.h"
#include "platform/KeyScript.h"
#include "platform/Locale.h"
#include "platform/TextFieldClient.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "util/AVSystemUtility.h"
#include "util/ScopedEnv.h"

namespace HostTest {
namespace {

// Plays key scripts through an input method server into text fields and checks the text that
// arrives there. SetUp loads the modules from the installed bundle and gives the server a factory
// that builds an OVInputMethodController over the one manager the fixture owns. A test connects a
// field, plays keys and reads the field's marked text, committed text or recorded calls; the
// candidate test also clicks through the window server. TearDown detaches the fields first, then
// drops the server, then the manager its controllers refer to.
class EndToEnd : public ::testing::Test {
protected:
    // The temporary folder is declared before homeVariable, so its path exists when HOME is set,
    // and both variables are in force before SetUp builds the manager.
    EndToEnd() : homeVariable("HOME", home.path()), languages("LANGUAGE", "zh_TW") {}

    void SetUp() override
    {
        std::string tables = ZeltoPlatform::bundleContentsFolder() + "/Modules/ZIROZozeziz/imtables.db";
        // Skipping returns from SetUp with server and manager still null; TearDown runs all the
        // same, hence its test of server.
        if (!AVSystemUtility::fileExists(AVPath(tables))) GTEST_SKIP() << "no installed data at " << tables;
        ZeltoPlatform::Locale::resetPreferredLanguages();
        HostLayouts::registerHostLayouts();
        manager = std::make_unique<OVModuleManager>(OVModuleManager::hostServices());
        manager->reload();
        // An empty optional becomes "" here, so a missing active method fails the comparison
        // instead of being dereferenced.
        ASSERT_EQ(manager->activeInputMethodIdentifier().value_or(""), "ZIROZozeziz-bpmf_punctuation");
        server = ZeltoPlatform::InputMethodServer::create("EndToEndTest", "org.nurv.inputmethod.ZELTO10");
        ASSERT_TRUE(server);
        // The factory captures the fixture and dereferences manager when it is called, so the
        // manager has to exist for as long as the server can make controllers.
        server->setControllerFactory([this](ZeltoPlatform::InputMethodServer&, ZeltoPlatform::Client& client) {
            return std::make_unique<OVInputMethodController>(client, *manager);
        });
    }
    void TearDown() override
    {
        if (server) {
            for (ZeltoPlatform::TextFieldClient* field : {&first, &second}) server->disconnect(*field);
        }
        server.reset();
        manager.reset();
    }
    // A failed assertion returns from this helper alone; the calling test is marked as failed but
    // goes on with its next line.
    void connect(ZeltoPlatform::TextFieldClient& field)
    {
        ASSERT_TRUE(server->connect(field));
        ASSERT_TRUE(server->activate(field));
    }
    void play(const std::string& script, ZeltoPlatform::TextFieldClient& field)
    {
        std::string error;
        ASSERT_TRUE(ZeltoPlatform::KeyScript::play(script, *server, field, error)) << error;
    }
    // The cast is unchecked. It holds because SetUp built the manager with hostServices, whose
    // candidate service is this implementation.
    VovuDezezev::OVCandidatePanelImpl& verticalPanel()
    {
        return static_cast<VovuDezezev::OVCandidateServiceImpl*>(manager->candidateService())->verticalPanel();
    }

    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable;
    ZeltoTest::ScopedEnv languages;
    std::unique_ptr<OVModuleManager> manager;
    std::unique_ptr<ZeltoPlatform::InputMethodServer> server;
    ZeltoPlatform::TextFieldClient first;
    ZeltoPlatform::TextFieldClient second;
};

// The expected order is the table list as the DAO gives it, each name prefixed, with the English
// method appended last. The first entry is also the method SetUp found active.
TEST_F(EndToEnd, IdentifiersFollowTheTableListAndFiltersTheirOwnOrder)
{
    std::vector<std::string> expected;
    for (const ZTInputMethodInfo& table : DAOFactory::getInstance()->inputMethodTableNames()) {
        expected.push_back("ZIROZozeziz-" + table.tableName);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front(), "ZIROZozeziz-bpmf_punctuation");
    expected.push_back("ZODOVerezud");
    EXPECT_EQ(manager->inputMethodIdentifiers(), expected);
    EXPECT_EQ(manager->outputfiliterIdentifiers(),
              (std::vector<std::string>{"OVOFConvTC2SC", "OVOFBpmfCode", "OVOFBrailleCode", "OVOFTC2SCBpmfCode",
                                        "OVOFTCBpmfCode"}));
}

TEST_F(EndToEnd, TypedZhuyinBecomesChineseTextInTheClient)
{
    connect(first);
    play("5", first);
    EXPECT_EQ(first.markedText().utf8String(), "ㄓ");
    // Together with the 5 already typed this spells two syllables. They stay in the marked text,
    // so the committed text is still empty until Return.
    play("j / Space j p 6", first);
    EXPECT_FALSE(first.markedText().utf8String().empty());
    EXPECT_EQ(first.text(), "");
    play("Return", first);
    EXPECT_EQ(first.text(), "中文");
    EXPECT_EQ(first.markedText().utf8String(), "");
    bool inserted = false;
    // The final text alone would not show how it arrived. The recorded calls must hold one
    // insertion of the whole string with no replacement range; other calls may stand around it.
    for (const std::string& call : first.calls()) inserted = inserted || call == "insertText \"中文\" replacement none";
    EXPECT_TRUE(inserted);
}

TEST_F(EndToEnd, CandidateWindowOpensAtTheCaretLineAndAClickPicksAsItsDigit)
{
    connect(first);
    // The quoted run types its four characters, the blank included, and Down then opens the list.
    play("\"5j/ \" Down", first);
    VovuDezezev::OVCandidatePanelImpl& panel = verticalPanel();
    ZeltoPlatform::Window* window = panel.controller().window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ZeltoPlatform::Rect line(0, 0, 16, 16);
    ASSERT_TRUE(first.attributesAt(0, line));
    // The window's largest y meets the line's origin y, so the two edges touch without
    // overlapping.
    EXPECT_DOUBLE_EQ(window->frame().maxY(), line.origin.y);

    auto* view = static_cast<ZT1DCandidateView*>(panel.controller().candidateView());
    // The click goes to index 1, so at least two cells are needed.
    ASSERT_GE(view->layout().candidateRegion.size(), 2u);
    const ZeltoPlatform::Rect cell = view->layout().candidateRegion[1];
    // The cell's centre is in view coordinates; it is converted to the window's and then shifted
    // by the window's origin, because the window server takes a screen point.
    const ZeltoPlatform::Point inWindow = view->convertToWindow(ZeltoPlatform::Point{cell.midX(), cell.midY()});
    const ZeltoPlatform::Rect frame = window->frame();
    EXPECT_TRUE(ZeltoPlatform::WindowServer::shared().click({frame.minX() + inWindow.x, frame.minY() + inWindow.y}));
    // Read before Return, which empties the marked text.
    std::string clicked = first.markedText().utf8String();
    play("Return", first);

    server->deactivate(first);
    connect(second);
    // Same keys, but with the digit 2 in place of the click: cell index 1 is the second candidate.
    play("\"5j/ \" Down 2", second);
    EXPECT_EQ(clicked, second.markedText().utf8String());
    play("Return", second);
    EXPECT_EQ(first.text(), second.text());
    // Two empty texts would also be equal, so this rules that out.
    EXPECT_FALSE(first.text().empty());
}

// The messages of the notices on screen, top-most first.
std::vector<std::string> noticeMessages()
{
    std::vector<std::string> messages;
    for (const ZeltoPlatform::WindowInfo& info : ZeltoPlatform::WindowServer::shared().inspect()) {
        // The kind is tested before the cast because the window server lists windows of other
        // classes too.
        if (info.kind != "CVNotifyWindow") continue;
        auto* notice = static_cast<CVNotifyWindow*>(info.window);
        // A notice window without a controller has no message to read and is passed over.
        if (notice->controller()) messages.push_back(notice->controller()->message());
    }
    return messages;
}

TEST_F(EndToEnd, ControlBracketSwitchesToEnglishWithItsNameAndEnglishReachesTheClient)
{
    connect(first);
    play("C-]", first);
    EXPECT_EQ(manager->activeInputMethodIdentifier().value_or(""), "ZODOVerezud");
    const std::vector<std::string> shown = noticeMessages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "英文快打"), shown.end()) << "the method's name for zh_TW";

    play("\"hello wor\"", first);
    // The blank after hello is committed with the word once w begins the next one; wor stays
    // marked until Return.
    EXPECT_EQ(first.text(), "hello ");
    EXPECT_EQ(first.markedText().utf8String(), "wor");
    play("Return", first);
    EXPECT_EQ(first.text(), "hello wor");
}

}  // namespace
}  // namespace HostTest
