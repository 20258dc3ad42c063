// View controllers: the view a layout builds on first use, lent to a superview and taken back.
#include <gtest/gtest.h>

#include <memory>

#include "platform/LayoutRegistry.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextView.h"
#include "platform/ViewController.h"

using namespace ZeltoPlatform;

namespace {

// A ViewController gets its view from a registered layout when it is first asked for, lends it to
// a superview and stays its owner. The fixture registers a layout factory that builds a view, sets
// the controller's outlet and hands the view over; this subclass counts how often loading
// finishes. The lending tests follow one view into a superview, back out, and through the end of
// its controller. The last test is separate and covers the text view that the layout uses, with
// text set by code and by the user.
class PaneController : public ViewController {
public:
    using ViewController::ViewController;
    int loaded = 0;
    TextView* notes = nullptr;  // an outlet the layout sets

protected:
    void viewDidLoad() override { ++loaded; }
};

// Counts its own destruction in the caller's variable, which therefore has to outlive the view.
// This lets a test see exactly when a view is deleted.
class Destroyed : public View {
public:
    explicit Destroyed(int& count) : View(Rect(0, 0, 10, 10)), m_count(count) {}
    ~Destroyed() override { ++m_count; }

private:
    int& m_count;
};

class ViewControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // The factory captures this fixture while the registry is shared by all tests, so TearDown
        // has to remove it before the fixture is gone.
        LayoutRegistry::shared().add(kLayout, [this](LayoutLoad& load) {
            auto* owner = load.ownerAs<PaneController>();
            // An owner of another class is turned away before anything is counted or built, and
            // the controller then has no view.
            if (owner == nullptr) return false;
            ++builds;
            auto view = std::make_unique<View>(Rect(0, 0, 300, 120));
            // The parent view takes ownership, so the outlet is a plain pointer that is valid only
            // as long as that view lives. The cast is sound because the object was created as a
            // TextView in the same expression.
            owner->notes = static_cast<TextView*>(view->addSubview(std::make_unique<TextView>(Rect(10, 10, 280, 100))));
            owner->setView(std::move(view));
            return true;
        });
    }
    void TearDown() override { LayoutRegistry::shared().remove(kLayout); }

    static constexpr const char* kLayout = "ViewControllerTestPane";
    int builds = 0;
};

TEST_F(ViewControllerTest, BuildsTheViewFromItsLayoutOnFirstUseOnly) {
    PaneController pane(kLayout);
    EXPECT_FALSE(pane.isViewLoaded());
    EXPECT_EQ(builds, 0) << "nothing is built before the view is asked for";
    View* view = pane.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->frame().size, (Size{300, 120}));
    ASSERT_NE(pane.notes, nullptr);
    EXPECT_EQ(pane.notes->superview(), view);
    // The second call returns the stored view; a fresh build would raise both counters below to 2.
    EXPECT_EQ(pane.view(), view);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(pane.loaded, 1);
}

TEST_F(ViewControllerTest, MissingOrWrongLayoutsGiveNoView) {
    PaneController missing("NoSuchLayout");
    EXPECT_EQ(missing.view(), nullptr);
    EXPECT_EQ(missing.loaded, 0);
    ViewController plain(kLayout);  // the factory refuses an owner of another class
    EXPECT_EQ(plain.view(), nullptr);
    // Without a layout name there is nothing to build from, and asking for the view gives null.
    ViewController unnamed;
    EXPECT_EQ(unnamed.view(), nullptr);
}

TEST_F(ViewControllerTest, LendsItsViewAndTakesItBack) {
    View content(Rect(0, 0, 400, 300));  // outlives the controllers that lend to it
    PaneController first(kLayout), second(kLayout);
    View* shown = first.showIn(content);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->superview(), &content);
    EXPECT_EQ(first.showIn(content), shown) << "showing again does not add it twice";
    EXPECT_EQ(content.subviews().size(), 1u);

    ASSERT_NE(second.showIn(content), nullptr);
    EXPECT_EQ(content.subviews().size(), 2u);
    EXPECT_TRUE(first.takeViewBack());
    EXPECT_EQ(first.view(), shown) << "the controller keeps the same view";
    EXPECT_EQ(shown->superview(), nullptr);
    EXPECT_FALSE(first.takeViewBack()) << "a view in no superview cannot be taken back";
    EXPECT_EQ(content.subviews().size(), 1u);
    // Taking the first view out must leave the other controller's view in place, now at index 0.
    EXPECT_EQ(content.subviews()[0].get(), second.view());
}

TEST_F(ViewControllerTest, AViewStillLentGoesWithItsController) {
    int destroyed = 0;
    View content(Rect(0, 0, 400, 300));
    {
        // The inner scope ends the controller while the superview is still alive. The view must
        // leave the superview and be deleted once, not stay behind as a dangling child.
        ViewController pane;
        pane.setView(std::make_unique<Destroyed>(destroyed));
        ASSERT_NE(pane.showIn(content), nullptr);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(content.subviews().empty()) << "the superview holds nothing that was deleted";
    // A view set anew replaces the old one, lent or not.
    ViewController pane;
    pane.setView(std::make_unique<Destroyed>(destroyed));
    ASSERT_NE(pane.showIn(content), nullptr);
    // Replacing the view deletes the old one, so the count goes from 1 to 2. The new view does not
    // take its place in the superview; it would have to be shown again.
    pane.setView(std::make_unique<View>(Rect(0, 0, 5, 5)));
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(content.subviews().empty());
}

TEST(TextViewTest, HoldsLinesAndTakesTheUsersTextOnlyWhenEditable) {
    TextView text(Rect(0, 0, 200, 60));
    // An empty text still counts as one empty line, and the blank line between two line feeds
    // below is kept too.
    EXPECT_EQ(text.lines(), (std::vector<std::string>{""}));
    text.setString("第一行\n\nthird");
    EXPECT_EQ(text.lines(), (std::vector<std::string>{"第一行", "", "third"}));
    RecordingCanvas canvas;
    text.draw(canvas, text.bounds());
    const auto drawn = canvas.operations(CanvasOperation::Kind::DrawText);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text.string(), "第一行\n\nthird") << "all lines in one wrapped text";
    ASSERT_FALSE(drawn[0].text.runs().empty());
    EXPECT_EQ(drawn[0].text.runs()[0].attributes.font.size, 13);
    int actions = 0;
    text.setAction([&](Control&) { ++actions; });
    text.setString("set in code");
    EXPECT_EQ(actions, 0) << "setting the text calls no action";
    // Stands for typing by the user, so unlike setString it calls the action.
    EXPECT_TRUE(text.replaceWithUserText("typed\n"));
    EXPECT_EQ(text.string(), "typed\n");
    EXPECT_EQ(actions, 1);
    text.setEditable(false);
    EXPECT_FALSE(text.replaceWithUserText("refused"));
    // Made editable again so that the next refusal can only come from the disabled state; user
    // text needs both.
    text.setEditable(true);
    text.setEnabled(false);
    EXPECT_FALSE(text.replaceWithUserText("refused"));
    EXPECT_EQ(text.string(), "typed\n");
    EXPECT_EQ(actions, 1);
}

}  // namespace
