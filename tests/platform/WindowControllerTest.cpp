// Window controllers: windows from code or from a layout, shown and closed, notifications forwarded, kept alive until closed.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/LayoutRegistry.h"
#include "platform/RunLoop.h"
#include "platform/Sheets.h"
#include "platform/WindowController.h"
#include "platform/WindowServer.h"
#include "platform/WindowTestSupport.h"

namespace {

using namespace ZeltoPlatform;

class WindowControllerTest : public ZeltoPlatformTest::WindowTest {};

class CountingController : public WindowController {
public:
    using WindowController::WindowController;
    ~CountingController() override {
        if (destroyed != nullptr) ++*destroyed;
    }
    void awakeFromNib() override { ++awakened; }
    int becameMain = 0, willClose = 0, awakened = 0;
    int* destroyed = nullptr;

protected:
    void windowDidBecomeMain() override { ++becameMain; }
    void windowWillClose() override { ++willClose; }
};

TEST_F(WindowControllerTest, ShowsItsWindowAndForwardsItsNotifications) {
    CountingController controller(std::make_unique<Window>(Rect(0, 0, 100, 80)));
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_FALSE(controller.window()->isVisible());
    controller.showWindow();
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_EQ(controller.becameMain, 1);
    EXPECT_TRUE(controller.window()->isKeyWindow());
    // A panel that cannot become key is still brought to the front.
    CountingController panel(std::make_unique<Panel>(Rect(0, 0, 10, 10), kWindowNonactivatingPanel));
    panel.showWindow();
    EXPECT_TRUE(panel.window()->isVisible());
    EXPECT_EQ(panel.becameMain, 0);
    controller.close();
    EXPECT_EQ(controller.willClose, 1);
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_EQ(panel.willClose, 0);
    // Replacing the window orders the old one out and hears only the new one.
    Window* old = panel.window();
    panel.setWindow(std::make_unique<Window>(Rect(0, 0, 5, 5)));
    EXPECT_NE(panel.window(), old);
    panel.close();
    EXPECT_EQ(panel.willClose, 1);
}

TEST_F(WindowControllerTest, LoadsItsWindowFromALayout) {
    LayoutRegistry& registry = LayoutRegistry::shared();
    ASSERT_TRUE(registry.add("ToolkitTestWindow", [](LayoutLoad& load) {
        auto* owner = load.ownerAs<CountingController>();
        if (owner == nullptr) return false;
        Window* window = load.make<Window>(Rect(10, 10, 120, 40), kWindowBorderless);
        window->setTitle("from layout");
        owner->setWindowOutlet(window);
        return true;
    }));
    CountingController controller;
    EXPECT_EQ(controller.loadWindowLayout("ToolkitTestWindow"), LayoutStatus::Loaded);
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(controller.window()->title(), "from layout");
    EXPECT_EQ(controller.awakened, 1);
    controller.showWindow();
    EXPECT_EQ(WindowServer::shared().topMost(), controller.window());
    CountingController other;
    EXPECT_EQ(other.loadWindowLayout("NoSuchLayout"), LayoutStatus::UnknownName);
    EXPECT_EQ(other.window(), nullptr);
    registry.remove("ToolkitTestWindow");
}

TEST_F(WindowControllerTest, KeptAliveUntilItsWindowClosesThenDeletedOnTheNextTurn) {
    int destroyed = 0;
    auto controller = std::make_unique<CountingController>(std::make_unique<Window>(Rect(0, 0, 10, 10)));
    controller->destroyed = &destroyed;
    CountingController* raw = controller.get();
    const std::size_t before = WindowController::keptAliveCount();
    WindowController::keepAliveUntilWindowCloses(std::move(controller));
    EXPECT_EQ(WindowController::keptAliveCount(), before + 1);
    raw->showWindow();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(destroyed, 0);
    // Closed from a timer, as a notice closes when its fade ends.
    RunLoop::main().scheduleTimer(0.5, [raw](Timer&) {
        raw->close();
        EXPECT_EQ(raw->willClose, 1);  // still alive inside its own close
    });
    RunLoop::main().runFor(0.4);
    EXPECT_EQ(destroyed, 0);
    RunLoop::main().runFor(0.2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(WindowController::keptAliveCount(), before);
    EXPECT_TRUE(WindowServer::shared().visibleWindows().empty());
}

}  // namespace

// The client quits with a sheet still open on a kept-alive controller's window: the kept
// controllers go at exit after the sheet list, made later, and their windows still ask it.
TEST(WindowControllerExitDeathTest, AKeptWindowWithAnOpenSheetEndsCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto owner = std::make_unique<WindowController>(std::make_unique<Window>(Rect(0, 0, 100, 80)));
            Window* parent = owner->window();
            WindowController::keepAliveUntilWindowCloses(std::move(owner));
            static Window sheet(Rect(0, 0, 40, 20));
            if (!Sheets::begin(parent, &sheet, nullptr)) std::_Exit(3);
            std::fputs("exiting\n", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "exiting\n$");
}
