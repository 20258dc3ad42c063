// The candidate adapter: which host panel gets a page, and the panels' visibility.
#include "EngineDoubles.h"
#include "HostDoubles.h"

#include "framework/MVCandidate.h"
#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FrameworkTest::RecordingCandidatePanel;
using FrameworkTest::RecordingCandidateService;

namespace {

// The adapter receives only this serialized string, so the forced vertical layout has to travel
// inside the text; the "forced list, setting 0" case depends on that.
std::string oneDimensionalPage(bool forceVertical)
{
    AV1DPageModel model(forceVertical);
    model.setCandidatesAndStart(std::vector<std::string>{"\xE4\xB8\xAD", "\xE6\x96\x87"});
    return model.serializeCurrentPage(false, true);
}

std::string gridPage()
{
    AV2DPageModel model;
    model.setCandidates("symbols", "title", AVTwoDCandidateData({"row"}, {{"a", "b"}}), 0);
    return model.serializeCurrentPage();
}

enum class Panel { Horizontal, Vertical, Grid };

TEST(CandidateAdapter, PicksThePanelForThePageAndTheSetting)
{
    struct Case {
        const char* name;
        std::string page;
        const char* setting;  // null: missing
        Panel expected;
    };
    // The page counts before the setting: a grid page gets the grid panel under "0" and "1" alike,
    // and a forced list stays vertical under "0". For the rest, a missing value or "1" gives
    // vertical, while "0" and "2" give horizontal, so "2" does not pass as another way to say yes.
    // An empty page follows the same rule as a list.
    const std::vector<Case> cases = {
        {"list, setting missing", oneDimensionalPage(false), nullptr, Panel::Vertical},
        {"list, setting 1", oneDimensionalPage(false), "1", Panel::Vertical},
        {"list, setting 0", oneDimensionalPage(false), "0", Panel::Horizontal},
        {"list, setting 2", oneDimensionalPage(false), "2", Panel::Horizontal},
        {"forced list, setting 0", oneDimensionalPage(true), "0", Panel::Vertical},
        {"grid, setting 0", gridPage(), "0", Panel::Grid},
        {"grid, setting 1", gridPage(), "1", Panel::Grid},
        {"empty page, setting missing", "", nullptr, Panel::Vertical},
        {"empty page, setting 0", "", "0", Panel::Horizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings, service and adapter are built anew for each case, because the hide counts and
        // displayed lists checked below are running totals.
        FrameworkTest::MapDictionary settings;
        if (c.setting) {
            settings.values["*CandidateUseVerticalMode"] = c.setting;
        }
        RecordingCandidateService service;
        service.useHorizontalCandidatePanel();  // the adapter must choose, not inherit
        MVCandidate adapter(&settings);
        adapter.candidateService = &service;
        // The page must replace "stale", not follow it. For the empty page the chosen panel
        // therefore records one empty string, which is not the same as the empty list expected of
        // the other two panels.
        adapter.append("stale")->append(c.page);
        EXPECT_EQ(adapter.update(), &adapter);

        RecordingCandidatePanel* chosen = c.expected == Panel::Grid       ? &service.grid
                                          : c.expected == Panel::Vertical ? &service.vertical
                                                                          : &service.horizontal;
        EXPECT_EQ(service.current, chosen);
        for (RecordingCandidatePanel* panel : {&service.horizontal, &service.vertical, &service.grid}) {
            EXPECT_EQ(panel->hides, 1) << "every panel is hidden first";
            EXPECT_FALSE(panel->isVisible()) << "update does not show";
            EXPECT_EQ(panel->displayed,
                      panel == chosen ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        }
    }
}

TEST(CandidateAdapter, WithoutSettingsTheListIsVertical)
{
    RecordingCandidateService service;
    // A null dictionary must give the same answer as a dictionary without the key.
    MVCandidate adapter(nullptr);
    adapter.candidateService = &service;
    service.useHorizontalCandidatePanel();
    adapter.append(oneDimensionalPage(false))->update();
    EXPECT_EQ(service.current, &service.vertical);
}

TEST(CandidateAdapter, ShowHideAndOnScreen)
{
    FrameworkTest::MapDictionary settings;
    RecordingCandidateService service;
    MVCandidate adapter(&settings);
    EXPECT_FALSE(adapter.onScreen()) << "no candidate service yet";
    // With a null service each call must still return the adapter, or the chain would break. No
    // panel is reached, so the hide counts at the end start from zero.
    adapter.show()->hide()->update();

    adapter.candidateService = &service;
    EXPECT_FALSE(adapter.onScreen());
    adapter.append(gridPage())->update()->show();
    EXPECT_TRUE(service.grid.isVisible());
    EXPECT_TRUE(adapter.onScreen());
    adapter.hide();
    EXPECT_FALSE(adapter.onScreen());
    // One hide comes from update and one from hide itself; the vertical panel gets both although
    // it was not shown in between.
    EXPECT_EQ(service.grid.hides, 2);
    EXPECT_EQ(service.vertical.hides, 2);
}

}  // namespace
