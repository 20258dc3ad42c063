// The application's launch and run over the main loop; the recorded system services.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/SystemServices.h"

namespace {

using ZeltoPlatform::Application;
using ZeltoPlatform::RunLoop;

struct CountingDelegate : ZeltoPlatform::ApplicationDelegate {
    int launches = 0;
    // Starts true so that the test also fails when the launch is never reported.
    bool loopHadTurned = true;
    void applicationDidFinishLaunching(Application& application) override
    {
        ++launches;
        // Launching comes before any handler of the loop.
        loopHadTurned = turned;
        // Stopping is queued rather than called at once, so the loop gets to run the handler
        // queued before it.
        RunLoop::main().performAfterDelay(0, [&application] { application.stop(); });
    }
    bool turned = false;
};

TEST(Application, RunTellsTheDelegateOnceThenRunsTheLoop) {
    Application& app = Application::shared();
    app.reset();
    ZeltoPlatform::ManualClock clock;
    // The loop's own clock is remembered because the manual one is a local and must be replaced
    // before the test returns.
    ZeltoPlatform::Clock& steady = RunLoop::main().clock();
    RunLoop::main().setClock(clock);
    CountingDelegate delegate;
    app.setDelegate(&delegate);
    RunLoop::main().performAfterDelay(0, [&delegate] { delegate.turned = true; });
    app.run();
    EXPECT_EQ(delegate.launches, 1);
    EXPECT_FALSE(delegate.loopHadTurned);
    EXPECT_TRUE(delegate.turned);
    EXPECT_TRUE(app.hasFinishedLaunching());

    // The delegate is not told again on a second run, so its stop is not queued either; without
    // this one run() would not return.
    RunLoop::main().performAfterDelay(0, [&app] { app.stop(); });
    app.run();
    EXPECT_EQ(delegate.launches, 1);
    RunLoop::main().setClock(steady);
    app.reset();
}

TEST(Application, ActivationAndTheAboutPanelAreRecorded) {
    Application& app = Application::shared();
    app.reset();
    app.activateIgnoringOtherApps(true);
    app.orderFrontStandardAboutPanel();
    EXPECT_EQ(app.activationCount(), 1);
    EXPECT_TRUE(app.lastActivationIgnoredOtherApps());
    EXPECT_EQ(app.aboutPanelCount(), 1);
    app.reset();
}

TEST(SystemServices, PasteboardBeepWorkspaceAndModifiers) {
    ZeltoPlatform::Pasteboard& board = ZeltoPlatform::Pasteboard::general();
    board.clear();
    EXPECT_FALSE(board.string());
    board.setString("澤拓");
    // Read through a second call of general() to show that both calls reach the same board.
    EXPECT_EQ(ZeltoPlatform::Pasteboard::general().string().value_or(""), "澤拓");
    board.setString("");
    EXPECT_EQ(board.string().value_or("none"), "");  // empty text is still text
    board.clear();

    // The count belongs to the process, so it is cleared before use and again afterwards.
    ZeltoPlatform::resetBeepCount();
    ZeltoPlatform::beep();
    ZeltoPlatform::beep();
    EXPECT_EQ(ZeltoPlatform::beepCount(), 2);
    ZeltoPlatform::resetBeepCount();

    ZeltoPlatform::Workspace& workspace = ZeltoPlatform::Workspace::shared();
    workspace.reset();
    // These calls succeed and are recorded; the checks below rely on the lists, not on anything
    // being opened.
    EXPECT_TRUE(workspace.openFile("/System/Library/PreferencePanes/Speech.prefPane"));
    EXPECT_TRUE(workspace.openURL("https://example.org/guide"));
    EXPECT_EQ(workspace.openedFiles(), std::vector<std::string>{"/System/Library/PreferencePanes/Speech.prefPane"});
    EXPECT_EQ(workspace.openedURLs(), std::vector<std::string>{"https://example.org/guide"});
    workspace.reset();

    ZeltoPlatform::HardwareState::setCurrentModifierFlags(0x10000);
    EXPECT_EQ(ZeltoPlatform::HardwareState::currentModifierFlags(), 0x10000u);
    // Put back to no modifiers, since the flags stay set for whatever runs next.
    ZeltoPlatform::HardwareState::setCurrentModifierFlags(0);
}

}  // namespace
