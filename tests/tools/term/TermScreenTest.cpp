// The screen grid: wide characters, clipping, the fields with their marked text and the candidate lists.
#include <gtest/gtest.h>

#include "platform/InputMethodServer.h"
#include "platform/RunLoop.h"
#include "term/TermGrid.h"
#include "term/TermScreen.h"
#include "term/TermSession.h"
#include "tools/term/ComposingController.h"

using ZeltoTerm::TermScreen;
using ZeltoTerm::WindowRecord;

namespace {

TEST(TermScreenTest, WideCharactersTakeTwoCellsAndClipAtTheEdge)
{
    TermScreen screen(6, 2);
    // Rows and columns count from 1, and the result is the column after the last cell written: 1 +
    // 2 + 1 + 2 = 6.
    EXPECT_EQ(screen.write(1, 1, "中a文"), 6);
    EXPECT_EQ(screen.write(2, 1, "abc中文"), 6);  // 文 would cross the edge
    EXPECT_EQ(screen.lines()[0], "中a文");
    // abc中 fills columns 1 to 5. The one cell left cannot hold 文, so it stays blank instead of
    // showing half a character, and the next column is again 6.
    EXPECT_EQ(screen.lines()[1], "abc中");
}

TEST(TermScreenTest, ListsAreDrawnWithKeysPageAndHitAreas)
{
    TermScreen screen(40, 6);
    WindowRecord vertical;
    vertical.kind = "candidates-vertical";
    vertical.keys = {"1", "2"};
    vertical.items = {"中", "鍾"};
    vertical.highlighted = 0;
    vertical.page = "(1/4)";
    screen.drawWindow(vertical, 2, 3);
    // Column 3 holds a blank margin, the key stands in column 4 and the candidate in columns 6 and
    // 7.
    EXPECT_EQ(screen.lines()[1], "   1 中");
    EXPECT_EQ(screen.lines()[2], "   2 鍾");
    EXPECT_EQ(screen.lines()[3], "   (1/4)");
    // Candidates count from 1 here, although highlighted counts from 0. Row 3 holds the second
    // one.
    EXPECT_EQ(screen.candidateAt(3, 6), 2);
    // Row 4 holds the page text, which belongs to no candidate, so the answer is 0.
    EXPECT_EQ(screen.candidateAt(4, 6), 0);
    // Nothing but the kind changes, so the layout on one row follows from the kind alone. Row 6 is
    // clear of the first list, which ends on row 4.
    WindowRecord horizontal = vertical;
    horizontal.kind = "candidates-horizontal";
    screen.drawWindow(horizontal, 6, 1);
    EXPECT_EQ(screen.lines()[5], " 1 中 2 鍾 (1/4)");
    // Column 7 is the key 2 itself, with 鍾 in columns 9 and 10: a click on the key counts as a
    // click on its candidate.
    EXPECT_EQ(screen.candidateAt(6, 7), 2);
}

TEST(TermScreenTest, TheGridKeepsItsOwnRowsAndShowsTheCurrentOne)
{
    // A first row shorter than the others: its neighbours must not move up into it.
    TermScreen screen(60, 5);
    WindowRecord grid;
    grid.kind = "candidates-grid";
    grid.keys = {"1", "2", "3"};
    grid.items = {"我", "捰", "窩", "倭", "渦", "握"};
    grid.rows = {2, 3, 1};
    grid.currentRow = 1;
    grid.page = "(1/1)";
    screen.drawWindow(grid, 1, 1);
    const std::vector<std::string> lines = screen.lines();
    EXPECT_EQ(lines[0], "< 1 我 2 捰>");
    EXPECT_EQ(lines[1], "< 1 窩 2 倭 3 渦>");
    EXPECT_EQ(lines[2], "< 1 握>");
    EXPECT_EQ(lines[3], " (1/1)");
    const std::string paint = screen.paint();
    // The keys are in reverse video; a row's candidates leave it, except in the current row.
    EXPECT_NE(paint.find("\x1b[0m我"), std::string::npos);
    EXPECT_EQ(paint.find("\x1b[0m窩"), std::string::npos);
    // Finding the key and 窩 with no escape between them shows that they share one run of reverse
    // video. It also proves that 窩 was painted, which the absence checked above would not.
    EXPECT_NE(paint.find(" 1 窩"), std::string::npos);
}

TEST(TermScreenTest, AWindowOfControlsIsANumberedListMovedToFit)
{
    TermScreen screen(30, 5);
    WindowRecord preferences;
    preferences.kind = "Window";
    preferences.title = "設定";
    preferences.controls = {"toolbar = *General; Other", "_box = 1", "_keys = 123456789"};
    // Its frame's cell is too far right and too low for the list.
    screen.drawWindow(preferences, 5, 20);
    // Title and three controls need four rows, so on a screen of five they move up from row 5 to
    // row 2. The longest text takes 27 cells and moves left from column 20 until it ends at column
    // 29 of 30.
    const std::vector<std::string> lines = screen.lines();
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "  設定 (F8 acts on a control)");
    EXPECT_EQ(lines[2], "  1 toolbar = *General; Other");
    EXPECT_EQ(lines[3], "  2 _box = 1");
    EXPECT_EQ(lines[4], "  3 _keys = 123456789");
}

TEST(TermScreenTest, FieldsShowCommittedAndMarkedTextWithTheFocus)
{
    // Declared before the session, as are the loop and the server: the session is given references
    // to both, and locals are destroyed in reverse order.
    ZeltoPlatform::ManualClock clock;
    ZeltoPlatform::RunLoop loop(clock);
    auto server = ZeltoPlatform::InputMethodServer::create("TermScreenTest_Connection", "org.example.test");
    server->setControllerFactory([](ZeltoPlatform::InputMethodServer&, ZeltoPlatform::Client& client) {
        return std::make_unique<ZeltoTermTest::ComposingController>(client);
    });
    ZeltoTerm::TermSession session(*server, loop, 2);
    ASSERT_TRUE(session.start());
    bool consumed = false;
    // Return commits ab while cd is still being composed, so one field holds both committed and
    // marked text when it is drawn.
    ASSERT_TRUE(session.typeKeys("\"ab\" Return \"cd\"", consumed));
    TermScreen screen(40, 14);
    screen.draw(session, "status");
    const auto lines = screen.lines();
    EXPECT_EQ(lines[0], "status");
    // Screen rows count from 1 and lines() from 0, hence the minus one. The > marks the focused
    // field; field 2 shows its number alone.
    EXPECT_EQ(lines[ZeltoTerm::kFirstFieldRow - 1], "1>  abcd");
    EXPECT_EQ(lines[ZeltoTerm::kFirstFieldRow - 1 + ZeltoTerm::kFieldRows], "2");
    // The marked text is underlined and the caret sits after it.
    const std::string paint = screen.paint();
    // The 0 first clears earlier attributes and the 4 underlines, so the underline starts at cd
    // and not at the committed ab.
    EXPECT_NE(paint.find("\x1b[0;4mcd"), std::string::npos);
    // Four narrow characters fill the text column and the three after it, which puts the caret at
    // kTextColumn + 4.
    EXPECT_NE(paint.find("\x1b[" + std::to_string(ZeltoTerm::kFirstFieldRow) + ";" +
                         std::to_string(ZeltoTerm::kTextColumn + 4) + "H"),
              std::string::npos);
}

TEST(TermGridTest, FieldCellsAndScreenPointsAgree)
{
    int row = 0, column = 0;
    // The argument counts from 0, so 1 is the second field, kFieldRows below the first.
    ZeltoTerm::cellAt(ZeltoTerm::fieldOrigin(1), row, column);
    EXPECT_EQ(row, ZeltoTerm::kFirstFieldRow + ZeltoTerm::kFieldRows);
    EXPECT_EQ(column, ZeltoTerm::kTextColumn);
    // A point taken from the middle of a cell must map back to that same cell, which is what lets
    // a position survive the trip to screen points and back.
    ZeltoTerm::cellAt(ZeltoTerm::cellCentre(7, 12), row, column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 12);
}

}  // namespace
