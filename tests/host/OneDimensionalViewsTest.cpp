// The one-column and one-row candidate views: cells, rows and frames from the measured sizes, drawing, hits and the pointer.
#include "CandidateViewSupport.h"

#include "host/ZT1DHorizontalCandidateView.h"
#include "host/ZT1DVerticalCandidateView.h"
#include "platform/Font.h"

namespace {

using namespace ZeltoPlatform;
using Kind = CanvasOperation::Kind;

// Its size is the 18 passed to textRect in the expected rectangles below.
const Font kFont{"Any", 18, false};

// The metrics table comes from the base fixture. Tests choose the measured sizes, so each cell can
// be worked out by hand.
class OneDimensionalViews : public HostTest::CandidateViewTest {
protected:
    // Measures the page with L = (10, 22) and the candidates and page indicator at T.
    template <class View>
    void layOut(View& view, Candidates& page, Size T) {
        // The sizes have to be in the table before measureMaxSize() asks for them.
        metrics->setSize("1", Size{10, 22});
        for (const CandidateCategory& c : page.categories)
            for (const CandidateTerm& t : c.candidates) metrics->setSize(t.rawCandidate, T);
        metrics->setSize(page.getPageString(), T);
        // The view works on the page through this pointer and writes its currentIndex when the
        // pointer moves, so the page must live as long as the view uses it.
        view.setCandidates(&page);
        view.setKeyLabelFont(kFont, kFont);
        view.measureMaxSize();
        // Adds 5 points on each side of a measured size: a 10 x 22 label gets a 20 x 32 cell, and
        // an 80 x 22 candidate a 90 x 32 one.
        view.addPadding(5);
        // Comes last, because the size for the view is known only after measuring and padding.
        view.setFrame(Rect(Point{}, view.sizeForView()));
    }
};

// Expected cells for a one-column page, from the top down. The height 32 is the measured 22 and
// twice the padding of 5, so column(20, 90, 4) ends with the cell at y 96.
std::vector<Rect> column(double x, double width, int n) {
    std::vector<Rect> out;
    for (int i = 0; i < n; ++i) out.push_back(Rect(x, 32.0 * i, width, 32));
    return out;
}

TEST_F(OneDimensionalViews, OneColumnWithAnIndexRegion) {
    Candidates page = HostTest::listPage({"a", "b", "c"});
    ZT1DVerticalCandidateView view;
    layOut(view, page, Size{80, 22});
    const ZT1DCandidateLayout& l = view.layout();
    // Four rows for three candidates: the last belongs to the page indicator. It has an index cell
    // too, though no label is drawn there.
    EXPECT_EQ(l.indexRegion, column(0, 20, 4));
    EXPECT_EQ(l.candidateRegion, column(20, 90, 4));
    EXPECT_EQ(l.rowRegion, column(0, 110, 4));
    // The width is the 20-point index cell plus the 90-point candidate cell, and the height is 4
    // rows of 32.
    EXPECT_EQ(view.sizeForView(), (Size{110, 128}));
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    const auto drawn = HostTest::texts(canvas);
    ASSERT_EQ(drawn.size(), 7u);  // three labels, three candidates, the indicator
    EXPECT_EQ(drawn[0].text.string(), "1");
    // The expected rectangle uses the view's own textRect, so this checks which cell the text was
    // placed in, not the placing rule itself.
    EXPECT_EQ(drawn[0].rect, ZTBaseCandidateView::textRect(Rect(0, 0, 20, 32), 18));
    EXPECT_EQ(drawn.back().text.string(), "(1/1)");
    EXPECT_EQ(drawn.back().rect, ZTBaseCandidateView::textRect(Rect(20, 96, 90, 32), 18));
    // The frame last, in light grey.
    EXPECT_EQ(canvas.operations().back().kind, Kind::StrokeRect);
    EXPECT_EQ(canvas.operations().back().rect, Rect(0, 0, 110, 128));
    EXPECT_EQ(canvas.operations().back().color, Color::lightGray());
}

TEST_F(OneDimensionalViews, OneColumnWithoutAnIndexRegion) {
    // With false the page has no index region, so the candidates start at x 0 and the view is 20
    // points narrower than in the test above.
    Candidates page = HostTest::listPage({"a", "b", "c"}, false);
    ZT1DVerticalCandidateView view;
    layOut(view, page, Size{80, 22});
    EXPECT_EQ(view.layout().candidateRegion, column(0, 90, 4));
    EXPECT_EQ(view.sizeForView(), (Size{90, 128}));
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    for (const CanvasOperation& op : HostTest::texts(canvas)) EXPECT_NE(op.text.string(), "1");
    EXPECT_EQ(HostTest::texts(canvas).size(), 4u);
}

TEST_F(OneDimensionalViews, OneRowCellsOfThePartsExample) {
    Candidates page = HostTest::listPage({"a", "b", "c", "d", "e"});
    ZT1DHorizontalCandidateView view;
    layOut(view, page, Size{40.6, 22});
    const ZT1DCandidateLayout& l = view.layout();
    // Five candidates and the page indicator, which takes the sixth cell.
    ASSERT_EQ(l.candidateRegion.size(), 6u);
    // A label and its candidate take 20 + 50.6 = 70.6 points, but the next label starts 70 points
    // on. Positions advance by whole points while the cells keep their fractional width.
    const double labelX[] = {0, 70, 140, 210, 0, 70};
    const double cellX[] = {20, 90, 160, 230, 20, 90};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Four candidates fill a line; the fifth starts the next one, 32 points lower.
        const double y = i < 4 ? 0 : 32;
        EXPECT_EQ(l.indexRegion[i], Rect(labelX[i], y, 20, 32));
        EXPECT_EQ(l.candidateRegion[i], Rect(cellX[i], y, 50.6, 32));
        EXPECT_EQ(l.rowRegion[i], Rect(labelX[i], y, 70.6, 32)) << "the label and candidate cells as drawn";
    }
    // Four cells of 70.6 make 282.4, of which the whole 282 is kept; the two lines make the height
    // 64.
    EXPECT_EQ(view.sizeForView(), (Size{282, 64}));
    // Key labels and candidates; the indicator is measured, not drawn; outlines are clear.
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    EXPECT_EQ(HostTest::texts(canvas).size(), 10u);
    // The outer frame is stroked as well and has its own colour, so it is left out of this check.
    for (const CanvasOperation& op : canvas.operations(Kind::StrokeRect))
        if (op.rect != l.frameRegion) {
            EXPECT_EQ(op.color, Color::clear());
        }
}

TEST_F(OneDimensionalViews, OneRowFrameHoldsEveryCandidate) {
    const std::vector<std::string> eight = {"a", "b", "c", "d", "e", "f", "g", "h"};
    Candidates full = HostTest::listPage(eight);
    ZT1DHorizontalCandidateView view;
    layOut(view, full, Size{40.6, 22});
    // Eight candidates fill exactly two lines. The indicator's cell would need a third, but the
    // frame is sized for the candidates alone.
    EXPECT_EQ(view.sizeForView(), (Size{282, 64}));
    // The indicator's cell (the ninth) lies outside and cannot be hit.
    const Rect indicator = view.layout().candidateRegion[8];
    EXPECT_GE(indicator.minY(), 64);

    std::vector<std::string> nine = eight;
    nine.push_back("i");
    Candidates more = HostTest::listPage(nine);
    // The same view is laid out again with a new page, so this also checks that no cells of the
    // old page remain.
    layOut(view, more, Size{40.6, 22});
    EXPECT_EQ(view.sizeForView(), (Size{282, 96}));
    // Index 8 was the indicator's cell on the page of eight; now it is the ninth candidate, and
    // the frame has grown by a line to hold it.
    const Rect ninth = view.layout().candidateRegion[8];
    EXPECT_LE(ninth.maxY(), 96);
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    const auto drawn = HostTest::texts(canvas);
    EXPECT_EQ(drawn.back().text.string(), "i");
    EXPECT_EQ(drawn.back().rect, ZTBaseCandidateView::textRect(ninth, 18));
    HostTest::ClickTarget target;
    view.setTarget(&target);
    view.setAction(&ZTCandidateViewTarget::candidateViewMouseDidClick);
    view.mouseUp(HostTest::eventAt(view, {ninth.midX(), ninth.minY() + 5}));
    // A click is reported as a point whose x is the candidate's index; y is 0.
    EXPECT_EQ(target.clicks, (std::vector<Point>{{8, 0}}));
}

// Every point of a drawn cell, its key label's included, hits that cell's candidate, on every line.
TEST_F(OneDimensionalViews, OneRowClicksHitTheCellsAsDrawn) {
    std::vector<std::string> twelve;
    // The letters a to l give three full lines of four cells.
    for (char c = 'a'; c < 'a' + 12; ++c) twelve.push_back(std::string(1, c));
    Candidates page = HostTest::listPage(twelve);
    ZT1DHorizontalCandidateView view;
    layOut(view, page, Size{40.6, 22});
    HostTest::ClickTarget target;
    view.setTarget(&target);
    view.setAction(&ZTCandidateViewTarget::candidateViewMouseDidClick);
    const ZT1DCandidateLayout& l = view.layout();
    for (int i = 0; i < 12; ++i) {
        for (const Rect& cell : {l.indexRegion[i], l.candidateRegion[i]}) {
            // Half a point inside the top and bottom edges, because the edge itself is shared with
            // the cell on the neighbouring line.
            for (double y : {cell.minY() + 0.5, cell.midY(), cell.maxY() - 0.5}) {
                // Emptied each time, so the comparison also fails if one click is reported twice
                // or not at all.
                target.clicks.clear();
                view.mouseUp(HostTest::eventAt(view, {cell.midX(), y}));
                EXPECT_EQ(target.clicks, (std::vector<Point>{{static_cast<double>(i), 0}})) << "cell " << i << " at y " << y;
            }
        }
    }
}

TEST_F(OneDimensionalViews, ClicksAndThePointerOnTheOneColumnView) {
    Candidates page = HostTest::listPage({"a", "b", "c"});
    ZT1DVerticalCandidateView view;
    layOut(view, page, Size{80, 22});
    HostTest::ClickTarget target;
    view.setTarget(&target);
    view.setAction(&ZTCandidateViewTarget::candidateViewMouseDidClick);
    view.mouseUp(HostTest::eventAt(view, {50, 100}));  // the indicator's row
    // The height 100 falls in the row from 96 to 128, index 3, one past the last candidate. The
    // view still reports the click, so a target has to expect that index.
    EXPECT_EQ(target.clicks, (std::vector<Point>{{3, 0}}));

    // Draws the view afresh on each call and keeps the rectangles filled in the highlight colour,
    // so the result shows the state at that moment.
    auto fills = [&](const Candidates& shown) {
        RecordingCanvas canvas;
        view.draw(canvas, view.bounds());
        std::vector<Rect> lit;
        for (const CanvasOperation& op : canvas.operations(Kind::FillRect))
            if (op.color == ZTBaseCandidateView::colorFromHexRGB("1E90FF")) lit.push_back(op.rect);
        return lit;
    };
    EXPECT_TRUE(fills(page).empty());  // no highlight until the page or the pointer asks
    // Unlike a click, moving the pointer over the indicator's row is ignored: the current index
    // stays and no highlight is switched on.
    view.mouseMoved(HostTest::eventAt(view, {50, 100}, MouseEventType::MouseMoved));
    EXPECT_EQ(page.currentIndex, 0);
    EXPECT_FALSE(view.isEnableHighlight());
    // The height 70 lies in the third row, from 64 to 96. Moving there switches the highlight on
    // and writes index 2 into the page itself.
    view.mouseMoved(HostTest::eventAt(view, {50, 70}, MouseEventType::MouseMoved));
    EXPECT_EQ(page.currentIndex, 2);
    EXPECT_EQ(view.highlightedPoint(), (Point{2, 0}));
    // Only the candidate's cell is lit; the fill starts at x 20, to the right of the key label.
    EXPECT_EQ(fills(page), (std::vector<Rect>{Rect(20, 64, 90, 32)}));
    view.mouseMoved(HostTest::eventAt(view, {50, 100}, MouseEventType::MouseMoved));
    EXPECT_EQ(page.currentIndex, 2);  // the highlight stays on the last candidate crossed
    // A later page that does not ask for a highlight still shows its current candidate.
    Candidates later = HostTest::listPage({"x", "y"});
    layOut(view, later, Size{80, 22});
    // The lit cell is the first, at y 0, and not the third: the position comes from the new page's
    // current index, not from where the pointer last was.
    EXPECT_EQ(fills(later), (std::vector<Rect>{Rect(20, 0, 90, 32)}));
}

TEST_F(OneDimensionalViews, OnlyAsManyCandidatesAsKeyLabelsAreDrawn) {
    Candidates page = HostTest::listPage({"a", "b", "c", "d"});
    // Two labels for four candidates, set before the layout is made. Drawing stops after the
    // second pair, but the page indicator still follows.
    page.index = {"1", "2"};
    ZT1DVerticalCandidateView view;
    layOut(view, page, Size{80, 22});
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    std::vector<std::string> drawn;
    for (const CanvasOperation& op : HostTest::texts(canvas)) drawn.push_back(op.text.string());
    EXPECT_EQ(drawn, (std::vector<std::string>{"1", "a", "2", "b", "(1/1)"}));
}

TEST_F(OneDimensionalViews, HighlightPointsWidenTheCandidateAndAreDrawnBold) {
    // A system font is used here in place of kFont, because the test needs a font whose bold
    // member can be looked up.
    const Font font = FontSystem::shared().systemFont(18);
    Candidates page = HostTest::listPage({"abc"});
    // The points are character positions: 0 and 2 mark the a and the c of "abc".
    page.categories[0].candidates[0].highlightPoints = {0, 2};
    metrics->setSize("1", Size{10, 22});
    metrics->setSize("abc", Size{80, 22});
    metrics->setSize("(1/1)", Size{20, 22});
    ZT1DVerticalCandidateView view;
    view.setCandidates(&page);
    view.setKeyLabelFont(font, font);
    view.measureMaxSize();
    view.addPadding(5);
    // The measured 80, an extra 1.6 for the two highlighted characters, and 5 points of padding on
    // each side: 91.6 in all. The indicator, at 20, is too narrow to affect the width.
    EXPECT_DOUBLE_EQ(view.layout().candidateRegion[0].width(), 80 + 1.6 + 10);
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    const auto drawn = HostTest::texts(canvas);
    ASSERT_GE(drawn.size(), 2u);
    // The first text drawn is the key label, so the candidate is the second.
    const AttributedText& text = drawn[1].text;
    EXPECT_EQ(text.string(), "abc");
    const Font bold = FontSystem::shared().boldMember(font);
    std::vector<std::pair<std::string, Font>> runs;
    for (const TextRun& r : text.runs()) runs.emplace_back(r.text, r.attributes.font);
    // Where the system offers no bold member, the lookup gives back the same font. All three
    // characters then share their attributes and form a single run.
    if (bold != font) {
        EXPECT_EQ(runs, (std::vector<std::pair<std::string, Font>>{{"a", bold}, {"b", font}, {"c", bold}}));
    } else {
        EXPECT_EQ(runs, (std::vector<std::pair<std::string, Font>>{{"abc", font}}));
    }
}

}  // namespace
