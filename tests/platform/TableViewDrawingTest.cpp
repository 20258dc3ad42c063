// Table views drawn: cells in their columns and clipped to them, the selection, scrolling, editing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/CairoCanvas.h"
#include "platform/FontTestSupport.h"
#include "platform/PangoMetrics.h"
#include "platform/PngTestSupport.h"
#include "platform/RecordingCanvas.h"
#include "platform/TableView.h"
#include "platform/TextMeasurer.h"

using namespace ZeltoPlatform;

namespace {

// Draws a TableView into a recording canvas and checks which texts, fills and strokes come out,
// where and under which clip; a second fixture paints through cairo with chosen fonts and reads
// the pixels back. A test fills the source, changes the selection, scroll position or edited cell,
// and then calls draw, which repaints and refreshes the operations that the later checks look at.
// Row r starts at y = 20 + 18 * (r - first visible row). The shared TextMeasurer outlives a test,
// so it is reset before and after each one.
const Color kSelection = Color::fromHexRGB("3875D7");

// Serves the "reading" column from the first of each pair and any other column from the second.
// valueFor does not check the row, so it must be below rows.size().
class Rows : public TableDataSource {
public:
    std::vector<std::pair<std::string, std::string>> rows;
    int numberOfRows(const TableView&) override { return static_cast<int>(rows.size()); }
    std::string valueFor(const TableView&, const std::string& column, int row) override {
        const auto& r = rows[static_cast<std::size_t>(row)];
        return column == "reading" ? r.first : r.second;
    }
};

// The plain string is what tests search by; the operation beside it keeps the position, clip and
// attributes of the same text.
struct DrawnText {
    std::string text;
    CanvasOperation op;
};

// 200 x 100 points: a 20-point header and room for four whole rows of 18.
class TableViewDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        // Drops a measurer set by an earlier test, so that text widths here do not depend on the
        // order of tests.
        TextMeasurer::setShared(nullptr);
        table.addTableColumn({"reading", "Reading", 80});
        table.addTableColumn({"word", "Word", 120});
    }
    void TearDown() override { TextMeasurer::setShared(nullptr); }

    // Gives row i the texts r<i> and w<i>, so that a row can be recognized by what is drawn. Rows
    // are appended, so a second call would repeat the names. The source is attached last, when its
    // rows are already in place.
    void fill(int count) {
        for (int i = 0; i < count; ++i) source.rows.push_back({"r" + std::to_string(i), "w" + std::to_string(i)});
        table.setDataSource(&source);
    }
    // Paints the whole table on a fresh canvas and returns the texts in drawing order. As a side
    // effect it replaces all, fills and strokes, which therefore describe the latest call only.
    std::vector<DrawnText> draw() {
        RecordingCanvas canvas;
        table.draw(canvas, table.bounds());
        std::vector<DrawnText> texts;
        for (const auto& op : canvas.operations(CanvasOperation::Kind::DrawText)) texts.push_back({op.text.string(), op});
        all = canvas.operations();
        fills = canvas.operations(CanvasOperation::Kind::FillRect);
        strokes = canvas.operations(CanvasOperation::Kind::StrokeRect);
        return texts;
    }
    // Returns the first exact match or nullptr. The pointer leads into texts, so the vector has to
    // be kept in a local for as long as the result is used.
    const DrawnText* find(const std::vector<DrawnText>& texts, const std::string& text) {
        for (const auto& t : texts) {
            if (t.text == text) return &t;
        }
        return nullptr;
    }
    // Looks at the fills of the latest draw, so call draw first after a change.
    std::vector<Rect> fillsOf(const Color& color) const {
        std::vector<Rect> rects;
        for (const auto& op : fills) {
            if (op.color == color) rects.push_back(op.rect);
        }
        return rects;
    }

    // Declared before table, which is given its address, so that it is destroyed after it.
    Rows source;
    TableView table{Rect(0, 0, 200, 100)};
    std::vector<CanvasOperation> all;
    std::vector<CanvasOperation> fills;
    std::vector<CanvasOperation> strokes;
};

// Edges may touch: a rectangle counts as inside itself.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

TEST_F(TableViewDrawingTest, TitlesInTheHeaderAndCellsInTheirColumns) {
    // The second reading is too long for its column. It is missing from the expected list because
    // its drawn text differs from the source, and it is checked on its own further down.
    source.rows = {{"ㄋㄧˇ", "你"}, {"ㄏㄠˇ ㄏㄠˇ ㄏㄠˇ ㄏㄠˇ ㄏㄠˇ ㄏㄠˇ", "好"}};
    table.setDataSource(&source);
    const auto texts = draw();
    struct Expected {
        const char* text;
        Rect cell;
    };
    const Expected expected[] = {
        {"Reading", Rect(0, 0, 80, 20)},  {"Word", Rect(80, 0, 120, 20)},  {"ㄋㄧˇ", Rect(0, 20, 80, 18)},
        {"你", Rect(80, 20, 120, 18)},    {"好", Rect(80, 38, 120, 18)},
    };
    for (const auto& e : expected) {
        const DrawnText* t = find(texts, e.text);
        ASSERT_NE(t, nullptr) << e.text;
        // Text starts one padding in from the left edge of its cell, in the header as in the rows.
        EXPECT_EQ(t->op.rect.minX(), e.cell.minX() + TableView::kCellPadding) << e.text;
        EXPECT_TRUE(inside(t->op.rect, e.cell)) << e.text;
        ASSERT_TRUE(t->op.clip.has_value()) << e.text;
        EXPECT_TRUE(inside(*t->op.clip, e.cell)) << e.text;
    }
    // The long reading is cut to its 72-point text width, ending in an ellipsis.
    const DrawnText* cut = nullptr;
    for (const auto& t : texts) {
        // rfind from position 0 tests for a prefix. Only the long reading starts with this
        // syllable, so the shortened text is found without knowing where it was cut.
        if (t.text.rfind("ㄏㄠˇ", 0) == 0) cut = &t;
    }
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(cut->text, source.rows[1].first);
    // The ellipsis is one character but three bytes in UTF-8, so the last three bytes are
    // compared.
    EXPECT_EQ(cut->text.substr(cut->text.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(TextMeasurer::shared().measure(cut->op.text, TextMeasurer::kLargeBox).width, 72);
    EXPECT_EQ(table.frameOfCell("word", 1), Rect(80, 38, 120, 18));
    // An unknown column, or a row past the end (there are rows 0 and 1 only), gives an empty
    // rectangle.
    EXPECT_TRUE(table.frameOfCell("none", 1).isEmpty());
    EXPECT_TRUE(table.frameOfCell("word", 2).isEmpty());
}

TEST_F(TableViewDrawingTest, HighlightFollowsTheSelection) {
    fill(3);
    draw();
    EXPECT_TRUE(fillsOf(kSelection).empty());
    // The order moves the selection both up and down, so a highlight left behind on the earlier
    // row would show as a second fill.
    for (int row : {1, 0, 2}) {
        ASSERT_TRUE(table.selectRow(row));
        const auto texts = draw();
        // Exactly one fill across both columns; for row 1 it starts at 20 + 18 = 38.
        EXPECT_EQ(fillsOf(kSelection), std::vector<Rect>{Rect(0, 20 + 18 * row, 200, 18)}) << row;
        for (int other = 0; other < 3; ++other) {
            const DrawnText* t = find(texts, "w" + std::to_string(other));
            ASSERT_NE(t, nullptr);
            const Color ink = t->op.text.runs().front().attributes.foreground;
            // White text goes with the selected row alone; the other rows keep a different ink.
            EXPECT_EQ(ink == Color::white(), other == row) << "row " << other << " with " << row << " selected";
        }
    }
    table.deselectAll();
    draw();
    EXPECT_TRUE(fillsOf(kSelection).empty());
}

// A row to select and the first visible row expected after it. The steps run in sequence on one
// table, so each expectation depends on where the step before left the view.
struct ScrollStep {
    int select;
    int firstVisible;
};

TEST_F(TableViewDrawingTest, SelectionMovesKeepTheSelectedRowInView) {
    fill(10);
    ASSERT_EQ(table.numberOfVisibleRows(), 4);
    // Down past the bottom, within the view, up past the top, then to the ends.
    const ScrollStep steps[] = {{2, 0}, {3, 0}, {4, 1}, {8, 5}, {6, 5}, {5, 5}, {4, 4}, {0, 0}, {9, 6}};
    // The view moves only as far as it must. Row 4 is just below rows 0 to 3, so the top becomes
    // 1; row 8 makes it 8 - 3 = 5; rows 6 and 5 are already in view; row 4 is above it and becomes
    // the top itself.
    for (const auto& step : steps) {
        ASSERT_TRUE(table.selectRow(step.select));
        EXPECT_EQ(table.firstVisibleRow(), step.firstVisible) << "after selecting " << step.select;
        const auto texts = draw();
        const DrawnText* selected = find(texts, "w" + std::to_string(step.select));
        ASSERT_NE(selected, nullptr) << step.select;
        EXPECT_TRUE(inside(selected->op.rect, Rect(0, TableView::kHeaderHeight, 200, 80))) << step.select;
        EXPECT_EQ(find(texts, "w" + std::to_string(step.firstVisible - 1)), nullptr) << "rows above are not drawn";
        // Four whole rows and part of a fifth fit under the header, so this row lies well below
        // the view. Near the ends the name, such as w12, is not in the data and is not found
        // either.
        EXPECT_EQ(find(texts, "w" + std::to_string(step.firstVisible + 6)), nullptr) << "rows below are not drawn";
    }
    // Fewer rows than the scroll allowed for: the table shows them all from the top.
    source.rows.resize(3);
    // The view stood at row 6, which no longer exists, so the reload has to bring it back to 0.
    table.reloadData();
    EXPECT_EQ(table.firstVisibleRow(), 0);
    EXPECT_NE(find(draw(), "w0"), nullptr);
    // Rows 0 to 2 are left, so row 3 is refused.
    EXPECT_FALSE(table.scrollRowToVisible(3));
}

TEST_F(TableViewDrawingTest, HeaderStaysOverRowsScrolledUnderIt) {
    fill(10);
    ASSERT_TRUE(table.selectRow(5));  // rows 2 to 5 whole, row 6 in part
    const auto texts = draw();
    const DrawnText* title = find(texts, "Word");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(inside(title->op.rect, Rect(80, 0, 120, TableView::kHeaderHeight)));
    // The header is painted after every row, and the partly shown row is clipped to the table.
    std::size_t header = all.size(), lastRowText = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& op = all[i];
        if (op.kind == CanvasOperation::Kind::FillRect && op.rect == Rect(0, 0, 200, TableView::kHeaderHeight)) header = i;
        // Only word cells start with a small w; the title "Word" has a capital and is not taken
        // for a row. The last match wins, which gives the final row text painted.
        if (op.kind == CanvasOperation::Kind::DrawText && op.text.string()[0] == 'w') lastRowText = i;
    }
    // header started at all.size() as the mark for not found, so this shows that the header fill
    // was really seen before the order is compared.
    ASSERT_LT(header, all.size());
    EXPECT_GT(header, lastRowText);
    EXPECT_NE(find(texts, "w6"), nullptr) << "the row under the last whole one shows in part";
    for (const auto& t : texts) {
        ASSERT_TRUE(t.op.clip.has_value());
        EXPECT_TRUE(inside(*t.op.clip, table.bounds())) << t.text;
    }
}

TEST_F(TableViewDrawingTest, EmptyTableDrawsOnlyItsHeader) {
    table.setDataSource(&source);
    const auto texts = draw();
    // The two column titles, in column order, and no cell text.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Reading");
    EXPECT_EQ(texts[1].text, "Word");
    EXPECT_EQ(table.firstVisibleRow(), 0);
    // With no rows even row 0 has no rectangle and cannot be selected.
    EXPECT_TRUE(table.rectOfRow(0).isEmpty());
    EXPECT_FALSE(table.selectRow(0));
    EXPECT_TRUE(fillsOf(kSelection).empty());
}

TEST_F(TableViewDrawingTest, EditedCellShowsTheTextBeingTyped) {
    fill(8);
    // Row 6 is below the view of rows 0 to 3, so the top becomes 6 - 3 = 3.
    ASSERT_TRUE(table.editColumn("word", 6));
    EXPECT_EQ(table.firstVisibleRow(), 3) << "the edited row is brought into view";
    table.abortEditing();
    // Ending the edit left the view at rows 3 to 6; row 1 is above it and becomes the top row.
    ASSERT_TRUE(table.editColumn("word", 1));
    EXPECT_EQ(table.firstVisibleRow(), 1);
    table.setEditingText("妳");
    const auto texts = draw();
    // The typed text is drawn in place of the stored value, not over it.
    EXPECT_EQ(find(texts, "w1"), nullptr);
    const DrawnText* edited = find(texts, "妳");
    ASSERT_NE(edited, nullptr);
    EXPECT_TRUE(inside(edited->op.rect, table.frameOfCell("word", 1)));
    ASSERT_EQ(strokes.size(), 2u);  // the cell's frame, then the table's
    EXPECT_EQ(strokes[0].rect, table.frameOfCell("word", 1));
    EXPECT_EQ(strokes[0].color, kSelection);
    // Ends the edit: the edited row goes back to -1, meaning none, and the next draw strokes only
    // the table's own frame.
    table.commitEditing();
    EXPECT_EQ(table.editedRow(), -1);
    draw();
    EXPECT_EQ(strokes.size(), 1u);
}

// Reuses the table, source and TearDown of the recording tests; TearDown is what drops the pango
// measurer set below. The parameter picks the fonts available to a run.
class TableViewPngTest : public TableViewDrawingTest, public testing::WithParamInterface<ZeltoPlatformTest::Fonts> {};

// Real fonts: Chinese text measured by pango stays in its cell, and the selected row is painted.
TEST_P(TableViewPngTest, LongCellsStayInTheirColumnsAndTheSelectionIsPainted) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    // Measuring and painting use the same font system, so the widths that decide where text is cut
    // agree with what the canvas draws.
    TextMeasurer::setShared(std::make_shared<PangoMetrics>(*fonts));
    source.rows = {{"中華民國萬歲萬萬歲中華民國萬歲", ""}, {"ㄏㄠˇ", "好"}, {"ㄋㄧˇ", "你"}};
    table.setDataSource(&source);
    ASSERT_TRUE(table.selectRow(1));
    CairoCanvas canvas(Size{200, 100}, *fonts);
    table.draw(canvas, table.bounds());
    // Kept in the test's output folder to be looked at.
    std::filesystem::create_directories("table-view");
    // The parameter's name is part of the path, so the runs do not overwrite each other's picture.
    const std::string path = std::string("table-view/") + ZeltoPlatformTest::fontsName(GetParam()) + ".png";
    ASSERT_TRUE(canvas.writePng(path));
    const ZeltoPlatformTest::PngImage image(path);
    ASSERT_TRUE(image.ok());
    // Row 0's word cell is empty: the long reading inks nothing past its column (x 80 on).
    bool inkedPast = false, inkedOwn = false;
    // Row 0 covers y 20 to 38 and the columns meet at x 80. The scan stays a little inside these
    // edges so that a border is not taken for ink.
    for (int y = 21; y < 37; ++y) {
        for (int x = 82; x < 198; ++x) inkedPast |= image.pixel(x, y) != 0xFFFFFFFFu;
        for (int x = 2; x < 78; ++x) inkedOwn |= image.pixel(x, y) != 0xFFFFFFFFu;
    }
    EXPECT_FALSE(inkedPast);
    // Without fonts it is left open whether the reading leaves any ink, so only the clipping is
    // checked in that run.
    if (GetParam() != ZeltoPlatformTest::Fonts::None) {
        EXPECT_TRUE(inkedOwn);
    }
    // x 190 is well to the right of the short words, so background is read and not text. y 47 is
    // the middle of row 1 (38 to 56), 65 the middle of row 2 (56 to 74) and 10 the middle of the
    // header.
    EXPECT_EQ(image.pixel(190, 47), 0xFF3875D7u) << "the selected row";
    EXPECT_EQ(image.pixel(190, 65), 0xFFFFFFFFu) << "the row under it";
    EXPECT_EQ(image.pixel(190, 10), 0xFFECECECu) << "the header";
}

INSTANTIATE_TEST_SUITE_P(Machine, TableViewPngTest,
                         testing::Values(ZeltoPlatformTest::Fonts::Installed, ZeltoPlatformTest::Fonts::WithoutNotoCjk,
                                         ZeltoPlatformTest::Fonts::None),
                         [](const testing::TestParamInfo<ZeltoPlatformTest::Fonts>& info) {
                             // gtest wants these names to be unique and free of spaces and
                             // punctuation, so fontsName has to keep to that for a new font set as
                             // well.
                             return std::string(ZeltoPlatformTest::fontsName(info.param));
                         });

}  // namespace
