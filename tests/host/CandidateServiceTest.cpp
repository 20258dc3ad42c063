// The candidate service and its three panels: the current panel, fonts, visibility, the click notification, and pages from the page models shown and rendered.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>

#include "framework/MVCandidate.h"
#include "framework/OVDictionary.h"
#include "host/OVCandidateServiceImpl.h"
#include "host/ZT2DCandidateView.h"
#include "platform/Font.h"
#include "platform/NotificationCenter.h"
#include "platform/PangoMetrics.h"
#include "platform/Screens.h"
#include "platform/TableMetrics.h"
#include "platform/WindowServer.h"
#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"

namespace {

using namespace ZeltoPlatform;
using VovuDezezev::OVCandidatePanel;
using VovuDezezev::OVCandidatePanelImpl;
using VovuDezezev::OVCandidateServiceImpl;

// The text measurer and the screens are shared by the whole process. Clearing them after each test
// keeps the metrics one test installs from changing the layout in the next.
class CandidateService : public testing::Test {
protected:
    void TearDown() override {
        TextMeasurer::setShared(nullptr);
        Screens::shared().reset();
    }
    OVCandidateServiceImpl service{nullptr};
};

// The second identical call shows that asking for the current panel doesn't change it. Asking for
// the one-dimensional panel while the grid is current returns the grid, and a reset keeps the last
// choice, here the horizontal panel.
TEST_F(CandidateService, CurrentPanelStartsVerticalAndOneDimensionalKeepsTheGrid) {
    EXPECT_EQ(service.currentCandidatePanel(), &service.verticalPanel());
    EXPECT_EQ(service.currentCandidatePanel(), &service.verticalPanel());
    EXPECT_EQ(service.useTwoDimensionalCandidatePanel(), &service.twoDimensionalPanel());
    EXPECT_EQ(service.useOneDimensionalCandidatePanel(), &service.twoDimensionalPanel());
    EXPECT_EQ(service.useHorizontalCandidatePanel(), &service.horizontalPanel());
    service.resetAll();
    EXPECT_EQ(service.currentCandidatePanel(), &service.horizontalPanel());
    EXPECT_TRUE(service.twoDimensionalPanel().isTwoDimensionalPanel());
    EXPECT_FALSE(service.verticalPanel().isTwoDimensionalPanel());
}

TEST_F(CandidateService, FontSizesAreClamped) {
    struct Case {
        unsigned given, candidate, label;
    };
    // Size 0 stands for the default of 16; other sizes are held between 12 and 196. The key label
    // gets half the candidate size but at least 10: 40 gives 20, 196 gives 98, while 16 and 12
    // would give 8 and 6 and are raised to 10.
    for (const Case& c : {Case{0, 16, 10}, Case{40, 40, 20}, Case{256, 196, 98}, Case{5, 12, 10}}) {
        SCOPED_TRACE(c.given);
        service.applyFontSettings(nullptr, c.given);
        for (OVCandidatePanelImpl* p : {&service.horizontalPanel(), &service.verticalPanel(), &service.twoDimensionalPanel()}) {
            EXPECT_EQ(p->controller().candidateFont().size, c.candidate);
            EXPECT_EQ(p->controller().keyLabelFont().size, c.label);
            EXPECT_EQ(p->controller().candidateFont().family, FontSystem::shared().systemFont(12).family);
        }
    }
    // A fresh panel starts as size 0 makes it.
    EXPECT_EQ(OVCandidatePanelImpl([] { return std::make_unique<ZT2DCandidateView>(); }, nullptr, true).controller().candidateFont().size, 16);
    const std::string family = FontSystem::shared().systemFont(12).family;
    service.applyFontSettings(family.c_str(), 30);
    EXPECT_EQ(service.verticalPanel().controller().candidateFont(), (Font{family, 30, false}));
    // A family that isn't installed falls back to the system font's family instead of being stored
    // as given.
    service.applyFontSettings("No Such Font 42", 30);
    EXPECT_EQ(service.verticalPanel().controller().candidateFont().family, family);
}

// show and hide only record what is wanted, and isVisible answers from that record. The window
// itself follows in updateAllVisibility, and isNeedToUpdate tells whether the two differ.
TEST_F(CandidateService, WindowsFollowTheWantedVisibilityOnlyWhenAsked) {
    OVCandidatePanel* panel = service.useVerticalCandidatePanel();
    AV1DPageModel list(true);
    list.setCandidatesAndStart(std::vector<std::string>{"a", "b"});
    panel->updateDisplay(list.serializeCurrentPage(false, true));
    panel->show();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isNeedToUpdate());
    EXPECT_TRUE(service.isAnyNeedToUpdate());
    EXPECT_TRUE(WindowServer::shared().visibleWindows().empty());  // nothing until updateVisibility
    service.updateAllVisibility();
    ASSERT_EQ(WindowServer::shared().visibleWindows().size(), 1u);
    EXPECT_FALSE(service.isAnyNeedToUpdate());
    // The window is on screen here. Hiding and showing again before an update brings the wish back
    // to what the window already is, so nothing is left to do.
    panel->hide();
    panel->show();
    EXPECT_FALSE(panel->isNeedToUpdate());
    // Hiding all panels also waits for the next update, which is why the window is still counted
    // on the next line.
    service.hideAllCandidate();
    EXPECT_EQ(WindowServer::shared().visibleWindows().size(), 1u);
    EXPECT_TRUE(service.isAnyNeedToUpdate());
    // The wish is set back to visible while the window is still up, so the reset has both a wish
    // and a window to clear.
    panel->show();
    service.resetAll();  // reset hides at once
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(WindowServer::shared().visibleWindows().empty());
    EXPECT_FALSE(service.isAnyNeedToUpdate());
}

TEST_F(CandidateService, ClickOnAGridCellPostsItsColumnAndRow) {
    // Table metrics make the cell sizes independent of the fonts installed on the machine.
    auto table = std::make_shared<TableMetrics>();
    TextMeasurer::setShared(table);
    AV2DPageModel grid;
    grid.setCandidates("s", avu8string("t"),
                       AVTwoDCandidateData(std::vector<std::vector<std::string>>{{"r0", "a", "b"}, {"r1", "c", "d"}, {"r2", "e", "f", "g"}}), 0);
    OVCandidatePanelImpl& panel = service.twoDimensionalPanel();
    panel.updateDisplay(grid.serializeCurrentPage());
    panel.setPanelOrigin(VovuDezezev::OVPanelPoint{100, 600}, 20);
    panel.show();
    // The click below is delivered through the window server, so the window has to be really on
    // screen and not just wanted.
    panel.updateVisibility();
    ZT2DCandidateView* view = static_cast<ZT2DCandidateView*>(panel.controller().candidateView());
    // The third candidate column (column 3) of row 2, in screen coordinates.
    const Rect cell = view->layout().candidateRegion[8 * 2 + 1];
    // The view's y axis runs down and the screen's runs up. convertToWindow does the flip, and
    // adding the window's origin then gives screen coordinates.
    const Point screen = [&] {
        const Point inWindow = view->convertToWindow(Point{cell.midX(), cell.midY()});
        const Rect frame = panel.controller().window()->frame();
        return Point{frame.minX() + inWindow.x, frame.minY() + inWindow.y};
    }();
    // Only the address of this variable matters: it identifies the observer when it is added and
    // when it is removed.
    int token = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> posted;
    const void* sender = nullptr;
    // The callback holds references to locals of this test, so the observer must be removed before
    // they go out of scope. Notifications from any sender are accepted, and the sender is checked
    // afterwards.
    NotificationCenter::defaultCenter().addObserver(&token, OVCandidatePanelImplDidSelectCandidateNotification,
                                                    NotificationCenter::kAnySender, [&](const Notification& n) {
                                                        std::uint64_t col = 0, row = 0;
                                                        EXPECT_TRUE(n.unsignedValue(OVCandidatePanelImplSelectedCandidateColIndexKey, col));
                                                        EXPECT_TRUE(n.unsignedValue(OVCandidatePanelImplSelectedCandidateRowIndexKey, row));
                                                        posted.emplace_back(col, row);
                                                        sender = n.sender;
                                                    });
    EXPECT_TRUE(WindowServer::shared().click(screen));
    NotificationCenter::defaultCenter().removeObserver(&token);
    // The column comes first and the row second, and exactly one notification is posted for one
    // click.
    EXPECT_EQ(posted, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{3, 2}}));
    EXPECT_EQ(sender, &panel.controller());
    // The window server is shared too, so the panel is taken down at once instead of staying
    // visible for later tests.
    service.resetAll();
}

TEST_F(CandidateService, ModelWithoutACategoryCountsNothing) {
    // A model that was never filled has no first category to count, so the delegate must answer 0
    // without reaching into the list.
    Candidates empty;
    OVCandidatePanelImplDelegate delegate(&empty);
    EXPECT_EQ(delegate.candidateCountForController(nullptr), 0u);
    EXPECT_EQ(delegate.getCandidates(), &empty);
}

// Pages of the real page models, handed over by the engines' candidate adapter, shown in the
// panel it chooses and rendered to PNG files in the test's output folder to be looked at.
TEST_F(CandidateService, PagesFromTheAdapterAreShownInItsPanelAndRendered) {
    // Real font metrics are used here because the pages are rendered to images; the fixture
    // removes them again.
    TextMeasurer::setShared(std::make_shared<PangoMetrics>());
    ::mkdir("candidate-windows", 0755);
    // Declared before the store, so the folder is removed only after the store that uses a file in
    // it is gone.
    ZeltoTest::TempDir dir;
    AVDictionary settings(dir.file("config.xml"));
    OVDictionary* section = settings.getDict("ZIROZozeziz-test");
    MVCandidate adapter(section);
    adapter.candidateService = &service;

    const std::string zhong = "\xE4\xB8\xAD", wen = "\xE6\x96\x87";
    AV1DPageModel list(false);
    std::vector<std::string> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(zhong + std::to_string(i) + wen);
    list.setCandidatesAndStart(nine);
    AV2DPageModel grid;
    grid.setCandidates("symbols", avu8string("\xE7\xAC\xA6\xE8\x99\x9F"),  // 符號
                       AVTwoDCandidateData(std::vector<std::vector<std::string>>{
                           {"r0", zhong, wen, "a"}, {"r1", "b", "c"}, {"r2", wen, zhong, "d", "e", "f"}}),
                       0);
    struct Case {
        const char* file;
        const char* vertical;
        std::string page;
        OVCandidatePanelImpl* expected;
    };
    // The pages are serialized once, when this array is built. The list is written once for each
    // direction. The grid runs with the setting at "0", which for a list means horizontal, yet it
    // must still land in the two-dimensional panel.
    const Case cases[] = {
        {"vertical.png", "1", list.serializeCurrentPage(false, true), &service.verticalPanel()},
        {"horizontal.png", "0", list.serializeCurrentPage(true, true), &service.horizontalPanel()},
        {"grid.png", "0", grid.serializeCurrentPage(), &service.twoDimensionalPanel()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The direction is read from the global settings, not from the section the adapter was
        // given, and it has to be set before the page is handed over.
        settings.getGlobalDict()->setString("CandidateUseVerticalMode", c.vertical);
        adapter.append(c.page)->update()->show();
        EXPECT_EQ(service.currentCandidatePanel(), c.expected);
        OVCandidatePanel* current = service.currentCandidatePanel();
        // The origin is set on the panel the adapter has just made current; set earlier, it would
        // go to the panel of the previous case.
        current->setPanelOrigin(VovuDezezev::OVPanelPoint{300, 600}, 24);
        service.updateAllVisibility();
        ASSERT_EQ(WindowServer::shared().visibleWindows().size(), 1u);
        Window* window = c.expected->controller().window();
        EXPECT_EQ(WindowServer::shared().topMost(), window);
        EXPECT_GT(window->frame().width(), 0);
        EXPECT_EQ(c.expected->candidates().categories.empty(), false);
        std::string error;
        EXPECT_TRUE(window->renderToPng(std::string("candidate-windows/") + c.file, &error)) << error;
        // Hiding is only a wish, so the update after it is needed to take the window down. Without
        // it the next case could find two windows where it expects one.
        adapter.hide();
        service.updateAllVisibility();
    }
    // Hidden panels keep the page they last showed, so the contents can still be checked after the
    // loop.
    EXPECT_EQ(service.verticalPanel().candidates().categories[0].candidates.size(), 9u);
    EXPECT_EQ(service.twoDimensionalPanel().candidates().caption, (std::vector<std::string>{"r0", "r1", "r2"}));
}

}  // namespace
