// Open and save panels answered by a scripted responder.
#include <gtest/gtest.h>

#include "platform/FilePanel.h"
#include "platform/ScriptedModals.h"
#include "support/TestSupport.h"

using namespace ZeltoPlatform;
using ZeltoPlatformTest::ScriptedModals;

namespace {

class FilePanelTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ZeltoTest::writeFile(dir.file("table.cin"), "%gen_inp\n")); }
    ZeltoTest::TempDir dir;
    const std::string folder = dir.path();
};

TEST_F(FilePanelTest, OpenPanelAnswersOkWithAnExistingFileOfAnAllowedType) {
    ScriptedModals modals;
    OpenPanel panel;
    panel.setAllowedFileTypes({"cin"});
    modals.responder.queuePath(folder + "/table.cin");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelOKButton);
    EXPECT_EQ(panel.path(), folder + "/table.cin");

    modals.responder.queuePath(folder + "/missing.cin");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelCancelButton);
    EXPECT_EQ(panel.path(), "");
    modals.responder.queuePath(folder + "/table.txt");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelCancelButton);
    modals.responder.queueCancel();
    int result = -1;
    panel.beginSheetModalForWindow(nullptr, [&](int r) { result = r; });
    EXPECT_EQ(result, kFileHandlingPanelCancelButton);
    ASSERT_EQ(modals.log().size(), 4u);
    EXPECT_EQ(modals.log()[0].kind, ModalKind::OpenPanel);
    EXPECT_EQ(modals.log()[0].allowedFileTypes, (std::vector<std::string>{"cin"}));
}

TEST_F(FilePanelTest, SavePanelProposesANameAndAddsTheType) {
    ScriptedModals modals;
    SavePanel panel;
    panel.setAllowedFileTypes({"zip"});
    panel.setNameFieldStringValue("pack.zip");
    modals.responder.queuePath(folder + "/pack");
    modals.responder.queuePath(folder + "/other.ZIP");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelOKButton);
    EXPECT_EQ(panel.path(), folder + "/pack.zip");
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelOKButton);
    EXPECT_EQ(panel.path(), folder + "/other.ZIP");
    EXPECT_EQ(modals.log().at(0).proposedName, "pack.zip");
}

TEST(FilePanelDefaultTest, DefaultResponderCancels) {
    Modals::setResponder(nullptr);
    OpenPanel panel;
    EXPECT_EQ(panel.runModal(), kFileHandlingPanelCancelButton);
}

}  // namespace
