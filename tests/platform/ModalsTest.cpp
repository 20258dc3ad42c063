// Alerts and sheets answered by a scripted responder, and what the responder counts as a failure.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Alert.h"
#include "platform/Sheets.h"
#include "platform/Window.h"
#include "platform/ScriptedModals.h"

using namespace ZeltoPlatform;
using ZeltoPlatformTest::ScriptedModals;

namespace {

// Runs alerts and sheets without a user: answers are queued on a responder, each modal takes the
// next one, and the tests check the returned code and the logged request. ScriptedModals turns a
// missing or unused answer into a test failure, while a bare ScriptedResponder collects its
// failures for reading. The alert built here has "Ok" first and "Cancel" second, which fixes the
// codes expected below. Responders are installed for the whole process, so a local one must be
// taken out before it is destroyed.
Alert twoButtonAlert() {
    Alert alert;
    alert.setMessageText("TTS Tips");
    alert.setInformativeText("No Chinese voice");
    alert.addButtonWithTitle("Ok");
    alert.addButtonWithTitle("Cancel");
    alert.setAlertStyle(AlertStyle::Critical);
    return alert;
}

TEST(ModalsTest, AlertsAnswerByButtonAndAreLogged) {
    ScriptedModals modals;
    // Answers are used in the order queued, one for each runModal() below.
    modals.responder.queueButton("Ok");
    modals.responder.queueButton("Cancel");
    modals.responder.queueCancel();
    EXPECT_EQ(twoButtonAlert().runModal(), kAlertFirstButtonReturn);
    EXPECT_EQ(twoButtonAlert().runModal(), kAlertSecondButtonReturn);
    // 1001 is the code of the second button, the same that the queued "Cancel" title gave one line
    // earlier.
    EXPECT_EQ(twoButtonAlert().runModal(), 1001) << "cancel presses the \"Cancel\" button";
    ASSERT_EQ(modals.log().size(), 3u);
    const ModalRequest& shown = modals.log().front();
    EXPECT_EQ(shown.kind, ModalKind::Alert);
    EXPECT_EQ(shown.message, "TTS Tips");
    EXPECT_EQ(shown.informativeText, "No Chinese voice");
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Ok", "Cancel"}));
    EXPECT_EQ(shown.style, AlertStyle::Critical);
}

TEST(ModalsTest, AlertSheetCallsItsHandlerWithTheResponse) {
    ScriptedModals modals;
    Window parent(Rect(0, 0, 300, 200));
    modals.responder.queueButton("Cancel");
    // Zero is not the expected code, so a handler that was never called shows up.
    int response = 0;
    twoButtonAlert().beginSheetModalForWindow(&parent, [&](int r) { response = r; });
    // Nothing runs between the two calls, so the handler must have been called before
    // beginSheetModalForWindow() returned.
    EXPECT_EQ(response, kAlertSecondButtonReturn);
    ASSERT_EQ(modals.log().size(), 1u);
    EXPECT_EQ(modals.log()[0].kind, ModalKind::AlertSheet);
}

TEST(ModalsTest, AnAlertNobodyAnsweredFailsTheTestAndIsCancelled) {
    // The macro wants exactly one failure with this text. The comparison inside must therefore
    // hold, or it would count as a second one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            EXPECT_EQ(twoButtonAlert().runModal(), kAlertSecondButtonReturn) << "its Cancel button, never the default";
        },
        "no answer queued: alert \"TTS Tips\"");
}

TEST(ModalsTest, AnAnswerLeftUnusedFailsTheTest) {
    // The failure is raised when ScriptedModals is destroyed, so the object has to live and die
    // inside the block that the macro watches.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals modals;
            modals.responder.queueButton("Ok");
        },
        "never used: answer \"Ok\"");
}

// Its single button is not titled "Cancel", so a cancelled alert has nothing to press and returns
// kAlertNoButtonReturn.
Alert confirmOnly(const char* message) {
    Alert alert;
    alert.setMessageText(message);
    alert.addButtonWithTitle("Confirmed");
    return alert;
}

// Whatever does not fit is refused: the Cancel button, or no button at all when there is none.
TEST(ModalsTest, AnswersThatDoNotFitFailAndPressNoOtherButton) {
    // Used without ScriptedModals so that failures are collected in failures() and do not fail
    // this test.
    ScriptedResponder responder;
    Modals::setResponder(&responder);
    // A misfit is used up all the same. The four answers go to the first four alerts in turn:
    // "Later" and the path to the two-button alerts, the cancel and the second "Later" to the
    // confirm-only ones. The last two alerts find the queue empty, which makes six failures.
    responder.queueButton("Later");
    responder.queuePath("/tmp/x");
    responder.queueCancel();
    responder.queueButton("Later");
    EXPECT_EQ(twoButtonAlert().runModal(), kAlertSecondButtonReturn);
    EXPECT_EQ(twoButtonAlert().runModal(), kAlertSecondButtonReturn);
    EXPECT_EQ(confirmOnly("Done").runModal(), kAlertNoButtonReturn);
    EXPECT_EQ(confirmOnly("Done").runModal(), kAlertNoButtonReturn);
    EXPECT_EQ(confirmOnly("Nobody").runModal(), kAlertNoButtonReturn);
    Alert noButtons;
    EXPECT_EQ(noButtons.runModal(), kAlertNoButtonReturn);
    // Comes before the ASSERT below, which may leave the function early while the responder is
    // still a local object.
    Modals::setResponder(nullptr);
    ASSERT_EQ(responder.failures().size(), 6u);
    EXPECT_NE(responder.failures()[0].find("no button for answer \"Later\""), std::string::npos);
    EXPECT_NE(responder.failures()[1].find("not a panel"), std::string::npos);
    EXPECT_NE(responder.failures()[2].find("without a \"Cancel\" button"), std::string::npos);
    EXPECT_NE(responder.failures()[3].find("no button for answer \"Later\""), std::string::npos);
    EXPECT_NE(responder.failures()[4].find("no answer queued: alert \"Nobody\""), std::string::npos);
    // An alert with no buttons added lists an "OK" button in its request, yet going unanswered did
    // not press it.
    EXPECT_EQ(noButtons.request().buttons, (std::vector<std::string>{"OK"}));
}

TEST(ModalsTest, TheDefaultResponderConsentsToNothing) {
    // Null selects the default responder, so none left from elsewhere can answer.
    Modals::setResponder(nullptr);
    EXPECT_EQ(twoButtonAlert().runModal(), kAlertSecondButtonReturn);
    EXPECT_EQ(confirmOnly("Done").runModal(), kAlertNoButtonReturn);
    // Cancelling goes by title and not by position: "Keep" is the second button, but it is not
    // called "Cancel", so neither is pressed.
    Alert replace;
    replace.addButtonWithTitle("Replace");
    replace.addButtonWithTitle("Keep");
    EXPECT_EQ(replace.runModal(), kAlertNoButtonReturn);
}

TEST(ModalsTest, SheetsEndWithTheirCodeThenOrderOut) {
    ScriptedModals modals;
    Window parent(Rect(0, 0, 300, 200));
    // Both rounds use the same parent, so the second also shows that ending a sheet frees the
    // parent for another.
    for (int code : {kModalResponseContinue, kModalResponseAbort}) {
        Window sheet(Rect(0, 0, 200, 100));
        sheet.setTitle("Entry");
        int ended = 0;
        bool visibleInHandler = false;
        // The handler records visibility at the moment it is called. It must run while the sheet
        // is still on screen, and the sheet is hidden only afterwards.
        ASSERT_TRUE(Sheets::begin(&parent, &sheet, [&](int c) {
            ended = c;
            visibleInHandler = sheet.isVisible();
        }));
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(Sheets::attachedSheet(&parent), &sheet);
        EXPECT_EQ(Sheets::parentOf(&sheet), &parent);
        Window other(Rect(0, 0, 10, 10));
        // The refusal must leave the first sheet attached, since ending it below still has to
        // succeed.
        EXPECT_FALSE(Sheets::begin(&parent, &other, nullptr)) << "one sheet a parent";
        ASSERT_TRUE(Sheets::end(&sheet, code));
        EXPECT_EQ(ended, code);
        EXPECT_TRUE(visibleInHandler);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(Sheets::attachedSheet(&parent), nullptr);
        // The first end() detached the sheet, so a second finds nothing to end and the handler is
        // not due again.
        EXPECT_FALSE(Sheets::end(&sheet, code)) << "ended once";
    }
    // Four sheets were begun over the two rounds, but the two refused ones leave no entry in the
    // log.
    ASSERT_EQ(modals.log().size(), 2u);
    EXPECT_EQ(modals.log()[0].kind, ModalKind::Sheet);
    EXPECT_EQ(modals.log()[0].message, "Entry");
}

TEST(ModalsTest, ADestroyedParentDropsItsSheet) {
    // Declared outside the block so that it outlives its parent.
    Window sheet(Rect(0, 0, 200, 100));
    {
        Window parent(Rect(0, 0, 300, 200));
        ASSERT_TRUE(Sheets::begin(&parent, &sheet, nullptr));
    }
    // The parent's destruction has to clear the link, or this would return a pointer to a window
    // that no longer exists.
    EXPECT_EQ(Sheets::parentOf(&sheet), nullptr);
    EXPECT_FALSE(Sheets::end(&sheet, kModalResponseAbort));
}

}  // namespace
