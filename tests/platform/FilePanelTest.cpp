// Open and save panels answered by a scripted responder.
#include <gtest/gtest.h>

#include "platform/FilePanel.h"
#include "platform/ScriptedModals.h"
#include "support/TestSupport.h"

using namespace ZeltoPlatform;
using ZeltoPlatformTest::ScriptedModals;

namespace {

// A test queues the answers a user would give, runs a panel, and then checks the button returned,
// the path the panel holds and what was logged. Answers must be queued before the panel runs, and
// are used in order, one per run. ScriptedModals supplies the responder and log for the ordinary
// cases, while the refusal test installs a responder of its own to read its failures. The fixture
// provides a temporary folder holding one file that an open panel can accept.
class FilePanelTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ZeltoTest::writeFile(dir.file("table.cin"), "%gen_inp\n")); }
    ZeltoTest::TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    const std::string folder = dir.path();
};

TEST_F(FilePanelTest, OpenPanelAnswersOkWithAnExistingFileOfAnAllowedType) {
    ScriptedModals modals;
    OpenPanel panel;
    panel.setAllowedFileTypes({"cin"});
    modals.responder.queuePath(folder + "/table.cin");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelOKButton);
    EXPECT_EQ(panel.path(), folder + "/table.cin");

    modals.responder.queueCancel();
    int result = -1;
    // The handler has run by the time the call returns, which is why result can be checked on the
    // next line.
    panel.beginSheetModalForWindow(nullptr, [&](int r) { result = r; });
    EXPECT_EQ(result, kFileHandlingPanelCancelButton);
    // Cancelling also clears the path left by the earlier successful run.
    EXPECT_EQ(panel.path(), "");
    ASSERT_EQ(modals.log().size(), 2u);
    EXPECT_EQ(modals.log()[0].kind, ModalKind::OpenPanel);
    EXPECT_EQ(modals.log()[0].allowedFileTypes, (std::vector<std::string>{"cin"}));
}

TEST_F(FilePanelTest, SavePanelProposesANameAndAddsTheType) {
    ScriptedModals modals;
    SavePanel panel;
    panel.setAllowedFileTypes({"zip"});
    panel.setNameFieldStringValue("pack.zip");
    modals.responder.queuePath(folder + "/pack");
    // The type is compared without regard to case: "pack" gains .zip, but other.ZIP is left as it
    // is. Neither file exists, which a save panel accepts.
    modals.responder.queuePath(folder + "/other.ZIP");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelOKButton);
    EXPECT_EQ(panel.path(), folder + "/pack.zip");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelOKButton);
    EXPECT_EQ(panel.path(), folder + "/other.ZIP");
    EXPECT_EQ(modals.log().at(0).proposedName, "pack.zip");
}

// A file the panel would not take is a failure of the script with the reason, and the panel is cancelled.
TEST_F(FilePanelTest, AFileTheOpenPanelDoesNotTakeIsRefusedWithTheReason) {
    // This file really exists, so its refusal can only be about its type.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("table.txt"), "%gen_inp\n"));
    // The rows also fix the order of the checks: "table" has no extension and doesn't exist, yet
    // the reason given is the type. A path ending in a slash is reported as naming no file before
    // its type is looked at.
    const std::pair<std::string, std::string> cases[] = {
        {folder + "/table.txt", "is not of a type the panel opens (.cin)"},
        {folder + "/table", "is not of a type the panel opens (.cin)"},
        {folder + "/missing.cin", "is no file to open"},
        {folder + "/", "names no file"},
    };
    for (const auto& [path, why] : cases) {
        ScriptedResponder responder;
        Modals::setResponder(&responder);
        OpenPanel panel;
        panel.setAllowedFileTypes({"cin"});
        responder.queuePath(path);
        EXPECT_EQ(panel.runModal(), kFileHandlingPanelCancelButton) << path;
        EXPECT_EQ(panel.path(), "") << path;
        // The responder is local to this pass of the loop, so it is detached before the assertion
        // below can leave the test early.
        Modals::setResponder(nullptr);
        ASSERT_EQ(responder.failures().size(), 1u) << path;
        EXPECT_NE(responder.failures()[0].find("\"" + path + "\" " + why), std::string::npos) << responder.failures()[0];
    }
}

TEST(FilePanelDefaultTest, DefaultResponderCancels) {
    // Clearing the responder first keeps this test independent of any that ran before it.
    Modals::setResponder(nullptr);
    OpenPanel panel;
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelCancelButton);
}

}  // namespace
