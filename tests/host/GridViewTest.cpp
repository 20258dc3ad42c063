// The grid candidate view: columns and rows from the measured sizes, clicks, indicators, the current row and the pointer mark.
#include "CandidateViewSupport.h"

#include "host/ZT2DCandidateView.h"

namespace {

using namespace ZeltoPlatform;
using Kind = CanvasOperation::Kind;

// Lays out pages of candidates in a ZT2DCandidateView under fixed text sizes and checks the cells,
// clicks, drawing and pointer mark that follow. gridPage builds a page and layOut registers the
// sizes of its strings, then takes the view through measuring, padding and framing, in that order.
// After that a test sends mouse events to the view or draws it on a RecordingCanvas and searches
// the recorded operations. The page is handed over by address, so each test keeps it in a local
// variable.
const Font kFont{"Any", 18, false};

// Rows of eight items (or fewer), captions r0, r1, ...; the title "T".
Candidates gridPage(const std::vector<int>& itemsPerRow) {
    Candidates c;
    c.reset();
    c.isOneDimension = false;
    c.title = c.header[0] = "T";
    for (std::size_t u = 0; u < itemsPerRow.size(); ++u) {
        CandidateCategory row;
        row.name = "r" + std::to_string(u);
        // Items are named by row and column, i12 being the third item of row 1, so each string can
        // be given a size of its own.
        for (int j = 0; j < itemsPerRow[u]; ++j) row.candidates.emplace_back("i" + std::to_string(u) + std::to_string(j));
        c.categories.push_back(row);
        c.caption.push_back(row.name);
    }
    // One more than the first row's items, 9 for eight of them; a page without rows gets -1.
    c.rows = itemsPerRow.empty() ? -1 : itemsPerRow[0] + 1;
    // No row is current unless a test sets one.
    c.currentCategoryIndex = -1;
    return c;
}

class GridView : public HostTest::CandidateViewTest {
protected:
    // The default sizes give round cells: padding adds 5 on each side, so a caption of 30 by 22
    // takes 40 by 32 and an item of 20 by 22 takes 30 by 32.
    void layOut(Candidates& page, Size L = Size{30, 22}, Size T = Size{20, 22}) {
        metrics->setSize(page.header[0], L);
        for (const std::string& c : page.caption) metrics->setSize(c, L);
        for (const CandidateCategory& row : page.categories)
            for (const CandidateTerm& t : row.candidates) metrics->setSize(t.rawCandidate, T);
        view.setCandidates(&page);
        view.setKeyLabelFont(kFont, kFont);
        view.measureMaxSize();
        view.addPadding(5);
        // The size is complete only after measuring and padding, so the frame is set after both.
        view.setFrame(Rect(Point{}, view.sizeForView()));
        view.setTarget(&target);
        view.setAction(&ZTCandidateViewTarget::candidateViewMouseDidClick);
    }
    std::vector<Point> click(Point p) {
        // Cleared first, so the result holds the points of this click alone; an empty result means
        // the click was not reported.
        target.clicks.clear();
        view.mouseUp(HostTest::eventAt(view, p));
        return target.clicks;
    }
    // Finds a cell's text by the exact rectangle the view draws it in, with the same 18 as in
    // kFont. The pointers lead into the canvas, which has to outlive them.
    std::vector<const CanvasOperation*> textsIn(const RecordingCanvas& canvas, const Rect& cell) {
        std::vector<const CanvasOperation*> out;
        for (const CanvasOperation& op : canvas.operations())
            if (op.kind == Kind::DrawText && op.rect == ZTBaseCandidateView::textRect(cell, 18)) out.push_back(&op);
        return out;
    }
    ZT2DCandidateView view;
    HostTest::ClickTarget target;
};

TEST_F(GridView, ColumnsRowsAndWindowSize) {
    Candidates page = gridPage({8, 8, 8});
    layOut(page);
    const ZT2DCandidateLayout& g = view.layout();
    // Eleven header cells: the caption column, the back column, eight items and the next column.
    ASSERT_EQ(g.headerRegion.size(), 11u);
    EXPECT_EQ(g.headerRegion[0], Rect(0, 0, 40, 32));
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(g.headerRegion[j], Rect(40 + 30.0 * (j - 1), 0, 30, 32)) << j;
    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        // The header takes the first 32, so row 1 starts at 64.
        const double y = 32.0 * (u + 1);
        EXPECT_EQ(g.candidateTypeRegion[u], Rect(0, y, 40, 32));
        EXPECT_EQ(g.pageBackRegion[u], Rect(40, y, 30, 32));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(g.candidateRegion[8 * u + k], Rect(70 + 30.0 * k, y, 30, 32));
        // The next column follows the eight items: 70 + 8 * 30 = 310.
        EXPECT_EQ(g.pageNextRegion[u], Rect(310, y, 30, 32));
        EXPECT_EQ(g.rowRegion[u], Rect(0, y, 340, 32));
    }
    // Width is 40 + 10 * 30 = 340, height is the header and three rows, 4 * 32 = 128.
    EXPECT_EQ(view.sizeForView(), (Size{340, 128}));
}

TEST_F(GridView, ClicksReportColumnAndRow) {
    Candidates page = gridPage({8, 5, 8});
    layOut(page);
    EXPECT_EQ(click({55, 110}), (std::vector<Point>{{1, 2}}));  // back cell, row 2 (y 96..128)
    // Columns count from the back cell as 1, so items are 2 to 9 and next is 10. Here (135 - 70) /
    // 30 gives item index 2, column 4, and y 40 lies in row 0.
    EXPECT_EQ(click({135, 40}), (std::vector<Point>{{4, 0}}));                // third candidate, row 0
    EXPECT_EQ(click({320, 70}), (std::vector<Point>{{10, 1}}));               // next cell, row 1
    // Cells past the end of a short row still report their place; it is up to the target to deal
    // with them.
    EXPECT_EQ(click({280, 70}), (std::vector<Point>{{9, 1}}));                // an empty cell of the five-item row
    EXPECT_TRUE(click({20, 70}).empty());                                     // caption
    EXPECT_TRUE(click({100, 10}).empty());                                    // header
    EXPECT_EQ(view.highlightedPoint(), (Point{0, 0}));
}

TEST_F(GridView, IndicatorsCurrentRowAndColours) {
    Candidates page = gridPage({8, 8, 5});
    // One character per row: row 0 alone has a back mark, rows 1 and 2 have a next mark.
    page.front = "100";
    page.rear = "011";
    page.currentCategoryIndex = 1;
    layOut(page);
    const ZT2DCandidateLayout& g = view.layout();
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        EXPECT_EQ(textsIn(canvas, g.pageBackRegion[u]).size(), u == 0 ? 1u : 0u);
        EXPECT_EQ(textsIn(canvas, g.pageNextRegion[u]).size(), u == 0 ? 0u : 1u);
        const Color expected = u == 1 ? ZTBaseCandidateView::colorFromHexRGB("F5F5F5") : Color::text();
        const auto caption = textsIn(canvas, g.candidateTypeRegion[u]);
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(caption[0]->text.runs()[0].attributes.foreground, expected);
        const auto first = textsIn(canvas, g.candidateRegion[8 * u]);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0]->text.runs()[0].attributes.foreground, expected);
    }
    EXPECT_EQ(textsIn(canvas, g.pageBackRegion[0])[0]->text.string(), "<");
    EXPECT_EQ(textsIn(canvas, g.pageNextRegion[2])[0]->text.string(), ">");
    // Each row takes eight cells however few items it has, so index 21 is the sixth cell of row 2,
    // the first one without an item.
    EXPECT_TRUE(textsIn(canvas, g.candidateRegion[8 * 2 + 5]).empty());  // the short row's empty cells
    const auto fills = canvas.operations(Kind::FillRect);
    // Fills in an invisible colour are recorded too, so the search skips them; the first visible
    // one has to be the band of the current row.
    const auto lit = std::find_if(fills.begin(), fills.end(), [](const CanvasOperation& op) { return !op.color.isInvisible(); });
    ASSERT_NE(lit, fills.end());
    EXPECT_EQ(lit->rect, g.rowRegion[1]);
    EXPECT_EQ(lit->color, ZTBaseCandidateView::colorFromHexRGB("1E90FF"));
    // Drawing leaves the attributes in the system text colour; the header is drawn first, the frame first of all.
    EXPECT_EQ(view.candidateAttributes().foreground, Color::text());
    EXPECT_EQ(canvas.operations().front().kind, Kind::StrokeRect);
    EXPECT_EQ(canvas.operations().front().color, Color::lightGray());
}

TEST_F(GridView, PointerMarkLastsUntilANewPage) {
    Candidates page = gridPage({8, 8});
    layOut(page);
    // Draws on a fresh canvas at each call, so the cells returned show the mark as it stands at
    // that moment.
    auto greyCells = [&] {
        RecordingCanvas canvas;
        view.draw(canvas, view.bounds());
        std::vector<Rect> out;
        for (const CanvasOperation& op : canvas.operations(Kind::FillRect))
            if (op.color == Color::lightGray()) out.push_back(op.rect);
        return out;
    };
    EXPECT_TRUE(greyCells().empty());
    view.mouseMoved(HostTest::eventAt(view, {135, 40}, MouseEventType::MouseMoved));
    // The index is the cell's place in its region list and the kind says which list: 0 for the
    // items here, 2 for the next cells below.
    EXPECT_EQ(view.mouseOverIndex(), 2);
    EXPECT_EQ(view.mouseOverKind(), 0);
    EXPECT_EQ(greyCells(), (std::vector<Rect>{view.layout().candidateRegion[2]}));
    view.mouseMoved(HostTest::eventAt(view, {20, 40}, MouseEventType::MouseMoved));  // a caption: no change
    EXPECT_EQ(greyCells(), (std::vector<Rect>{view.layout().candidateRegion[2]}));
    view.mouseMoved(HostTest::eventAt(view, {320, 70}, MouseEventType::MouseMoved));
    EXPECT_EQ(view.mouseOverKind(), 2);
    EXPECT_EQ(greyCells(), (std::vector<Rect>{view.layout().pageNextRegion[1]}));
    Candidates next = gridPage({8, 8});
    // The new page has the same shape, so the mark goes because a page was set and not because its
    // cell vanished.
    layOut(next);
    EXPECT_EQ(view.mouseOverIndex(), -1);
    EXPECT_TRUE(greyCells().empty());
}

TEST_F(GridView, TallCaptionsLeaveEveryRowInsideTheWindow) {
    Candidates page = gridPage({8, 8, 8});
    layOut(page, Size{30, 30}, Size{20, 22});
    const ZT2DCandidateLayout& g = view.layout();
    // The taller text sets the row height: a caption takes 30 + 10 = 40, an item 32. Row 2 then
    // starts at 3 * 40 = 120 and ends at 160, the height of the window.
    EXPECT_EQ(g.candidateTypeRegion[2], Rect(0, 120, 40, 40));
    EXPECT_EQ(view.sizeForView(), (Size{340, 160}));
    for (const Rect& r : g.candidateTypeRegion) EXPECT_LE(r.maxY(), view.sizeForView().height);
    for (const Rect& r : g.candidateRegion) EXPECT_LE(r.maxY(), view.sizeForView().height);
}

TEST_F(GridView, PageWithoutCategoriesDrawsNothing) {
    Candidates page = gridPage({});
    layOut(page);
    RecordingCanvas canvas;
    view.draw(canvas, view.bounds());
    // Not even the frame is drawn, which is otherwise the first operation.
    EXPECT_TRUE(canvas.operations().empty());
}

}  // namespace
