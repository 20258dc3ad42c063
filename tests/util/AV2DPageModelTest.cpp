// Tests of the two-dimensional candidate pages.
#include "util/AV2DPageModel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// rows[i] = name "r<i>", then items "r<i>-<j>" for j = 1..itemsPerRow[i].
AVTwoDCandidateData grid(const std::vector<int>& itemsPerRow) {
    Rows rows;
    for (std::size_t i = 0; i < itemsPerRow.size(); ++i) {
        // The name goes first in its row and the items follow, so itemsPerRow {2} gives r0, r0-1,
        // r0-2. Item numbers start at 1 and therefore equal their column in the row.
        std::vector<std::string> row{"r" + std::to_string(i)};
        for (int j = 1; j <= itemsPerRow[i]; ++j) row.push_back("r" + std::to_string(i) + "-" + std::to_string(j));
        rows.push_back(row);
    }
    return AVTwoDCandidateData(rows);
}

// Builds a model at row 0 with source "src" and title "T". Calling end() first shows that a model
// can be filled after it has been ended.
AV2DPageModel modelOf(const std::vector<int>& itemsPerRow) {
    AV2DPageModel m;
    m.end();
    m.setCandidates("src", avu8string("T"), grid(itemsPerRow), 0);
    return m;
}

// One constructor takes names and items apart, the other takes whole rows and splits off the first
// entry as the name. A row with only a name must give an empty item list, not a missing one.
TEST(AVTwoDCandidateData, BothConstructorsAgree) {
    AVTwoDCandidateData a({"x", "y"}, {{"1", "2"}, {}});
    AVTwoDCandidateData b(Rows{{"x", "1", "2"}, {"y"}});
    EXPECT_EQ(a.titles, b.titles);
    EXPECT_EQ(a.cells, b.cells);
}

// A page holds 8 rows. Moves return nothing here; moved() tells whether the latest one changed the
// position, so it is read directly after the move it belongs to.
TEST(AV2DPageModel, PagesAndLinesDoNotWrap) {
    AV2DPageModel eight = modelOf(std::vector<int>(8, 2));
    eight.nextPage();
    EXPECT_FALSE(eight.moved());
    // Seven steps go from row 0 to row 7, the last of the grid; the eighth must leave the position
    // as it is.
    for (int i = 0; i < 7; ++i) eight.nextLine();
    EXPECT_TRUE(eight.moved());
    EXPECT_EQ(eight.CurrentRowIndex(), 7u);
    eight.nextLine();
    EXPECT_FALSE(eight.moved());
    EXPECT_EQ(eight.CurrentRowIndex(), 7u);

    // Row 0 has 20 items so that its column page can be turned before the rows move on to the
    // second page.
    AV2DPageModel nine = modelOf({20, 2, 2, 2, 2, 2, 2, 2, 2});
    nine.nextColPage();
    EXPECT_EQ(nine.FrontIndicator(), "10000000");
    // The eighth step leaves page 0. CurrentRowIndex counts over the whole grid and gives 8, while
    // the indicators describe the rows of the page shown, so the mark of row 0 is gone.
    for (int i = 0; i < 8; ++i) nine.nextLine();
    EXPECT_EQ(nine.CurrentPage(), 1u);
    EXPECT_EQ(nine.CurrentRowIndex(), 8u);
    EXPECT_EQ(nine.FrontIndicator(), "00000000");
    EXPECT_EQ(nine.currentPageCandiVector2D(), (Rows{{"r8", "r8-1", "r8-2"}}));
    std::string xml = nine.serializeCurrentPage();
    EXPECT_NE(xml.find("<PageNumber>2</PageNumber><PageCount>2</PageCount>"), std::string::npos);
    // Searching again just behind the first category must find nothing: the second page holds row
    // 8 alone.
    EXPECT_EQ(xml.find("<Category", xml.find("<Category") + 1), std::string::npos);
    // Turning a page selects the first row of the page reached, row 0 or row 8. Stepping back a
    // line from row 8 instead enters page 0 at its last row, 7.
    nine.previousPage();
    EXPECT_TRUE(nine.moved());
    EXPECT_EQ(nine.CurrentRowIndex(), 0u);
    nine.previousPage();
    EXPECT_FALSE(nine.moved());
    nine.nextPage();
    EXPECT_EQ(nine.CurrentRowIndex(), 8u);
    nine.previousLine();
    EXPECT_EQ(nine.CurrentPage(), 0u);
    EXPECT_EQ(nine.CurrentRowIndex(), 7u);
}

TEST(AV2DPageModel, ColumnPagesAndIndicators) {
    // A column page shows 8 items, so 20 items make three column pages, 3 make one and 16 make
    // two. The rear indicator has one digit for each row of the page, 1 where items follow the
    // ones shown; places without a row stay 0.
    AV2DPageModel m = modelOf({20, 3, 16});
    EXPECT_EQ(m.RearIndicator(), "10100000");
    // nextColPage turns only the current row, here row 0. Two turns skip 16 items and leave 17 to
    // 20, still led by the row name.
    m.nextColPage();
    m.nextColPage();
    EXPECT_TRUE(m.moved());
    EXPECT_EQ(m.currentPageCandiVector2D()[0], (std::vector<std::string>{"r0", "r0-17", "r0-18", "r0-19", "r0-20"}));
    m.nextColPage();
    EXPECT_FALSE(m.moved());
    EXPECT_EQ(m.FrontIndicator(), "10000000");
    EXPECT_EQ(m.RearIndicator(), "00100000");
    // The argument is a place in the column page, counted from 1, so place 1 is item 16 + 1 = 17.
    // The form with a row index gives the number of items skipped in that row: 16 for row 0, and 0
    // for row 1.
    EXPECT_EQ(m.CurrentColIndex(1), 17u);
    EXPECT_EQ(m.CurrentColIndexWithRowIndex(0), 16u);
    EXPECT_EQ(m.CurrentColIndexWithRowIndex(1), 0u);

    // A row of 3 shows all 3; 16 items make two column pages.
    EXPECT_EQ(m.currentPageCandiVector2D()[1].size(), 4u);
    // These calls turn a given row without making it current. A row with a single column page, a
    // place on the page without a row and an index far outside it all leave moved() false.
    m.nextColPageWithRowIndex(1);
    EXPECT_FALSE(m.moved());
    m.nextColPageWithRowIndex(2);
    EXPECT_TRUE(m.moved());
    m.nextColPageWithRowIndex(2);
    EXPECT_FALSE(m.moved());
    m.nextColPageWithRowIndex(5);
    EXPECT_FALSE(m.moved());
    m.nextColPageWithRowIndex(99);
    EXPECT_FALSE(m.moved());
    m.previousColPageWithRowIndex(2);
    EXPECT_TRUE(m.moved());
    // Row 0 is still the current one, so this goes back from its third column page to its second,
    // where place 1 is item 8 + 1 = 9.
    m.previousColPage();
    EXPECT_TRUE(m.moved());
    EXPECT_EQ(m.CurrentColIndex(1), 9u);
    m.nextPage();  // one page only: column pages stay
    EXPECT_FALSE(m.moved());
}

TEST(AV2DPageModel, GoldenXml) {
    AV2DPageModel m;
    // Source, row names, items and title each carry a character that XML must escape. The second
    // row has no items and still gets its own, empty category.
    m.setCandidates("a&b", avu8string("T\"<"), AVTwoDCandidateData(Rows{{"n&1", "x", "y\""}, {"n2"}}), 0);
    m.nextLine();
    EXPECT_EQ(m.serializeCurrentPage(),
              "<TwoDCurrentPage><Source>a&amp;b</Source><Candidates>"
              "<Category name=\"n&amp;1\"><Item>x</Item><Item>y&quot;</Item></Category>"
              "<Category name=\"n2\"></Category></Candidates>"
              "<CurrentCategoryIndex>1</CurrentCategoryIndex><Keys>12345678</Keys>"
              "<PageNumber>1</PageNumber><PageCount>1</PageCount>"
              "<IsAlwaysHighlight>true</IsAlwaysHighlight><ContainsIndexRegion>true</ContainsIndexRegion>"
              "<FrontIndicators>00000000</FrontIndicators><RearIndicators>00000000</RearIndicators>"
              "<Title>T&quot;&lt;</Title></TwoDCurrentPage>");
    // The plain text form joins names and items with commas and does not escape them.
    EXPECT_EQ(m.currentPageToString(), "n&1,x,y\",n2(1/1)");

    AV2DPageModel ten = modelOf(std::vector<int>(10, 1));
    // Nine steps reach row 9. The category index is relative to the page, 9 - 8 = 1, on page
    // number 2.
    for (int i = 0; i < 9; ++i) ten.nextLine();
    std::string xml = ten.serializeCurrentPage();
    EXPECT_NE(xml.find("<Category name=\"r8\"><Item>r8-1</Item></Category><Category name=\"r9\">"), std::string::npos);
    EXPECT_NE(xml.find("<CurrentCategoryIndex>1</CurrentCategoryIndex>"), std::string::npos);
    EXPECT_NE(xml.find("<PageNumber>2</PageNumber><PageCount>2</PageCount>"), std::string::npos);
}

TEST(AV2DPageModel, KeysAndValidity) {
    AV2DPageModel m = modelOf({9, 1});
    // Only the first 8 of these 10 keys count, one for each place, so 'l' finds nothing and Keys
    // ends at k. Lookup is case sensitive here, unlike in the one-dimensional model.
    m.setSelectionKeySets({"asdfghjkl;"});
    EXPECT_EQ(m.keyToIndex('A'), -1);
    EXPECT_EQ(m.keyToIndex('s'), 1);
    EXPECT_EQ(m.keyToIndex('l'), -1);
    EXPECT_NE(m.serializeCurrentPage().find("<Keys>asdfghjk</Keys>"), std::string::npos);
    m.setSelectionKeySets({});
    // The digits are back, and '8' gives 7 although the grid has two rows: the lookup does not
    // check whether a row is there.
    EXPECT_EQ(m.keyToIndex('8'), 7);
    // The arguments are row and column, and column 0 is the row name. Row 0 has 9 items, so column
    // 9 is its last, while row 1 ends at column 1.
    EXPECT_TRUE(m.isValidCandidate(0, 0));
    EXPECT_TRUE(m.isValidCandidate(1, 0));
    EXPECT_TRUE(m.isValidCandidate(0, 9));
    EXPECT_FALSE(m.isValidCandidate(1, 9));
    EXPECT_FALSE(m.isValidCandidate(2, 0));
    EXPECT_FALSE(m.isValidCandidate(-1, 0));
    EXPECT_EQ(m.wholeCandiVector().size(), 2u);
}

TEST(AV2DPageModel, EmptyGridHasOneEmptyPage) {
    AV2DPageModel m;
    EXPECT_EQ(m.MaximumPage(), 0u);
    // The six moves share one signature, so a list of member pointers can run them all against the
    // same empty model.
    for (auto move : {&AV2DPageModel::nextPage, &AV2DPageModel::previousPage, &AV2DPageModel::nextLine,
                      &AV2DPageModel::previousLine, &AV2DPageModel::nextColPage, &AV2DPageModel::previousColPage}) {
        (m.*move)();
        EXPECT_FALSE(m.moved());
    }
    EXPECT_EQ(m.CurrentPage(), 0u);
    EXPECT_TRUE(m.currentPageCandiVector2D().empty());
    EXPECT_EQ(m.serializeCurrentPage(),
              "<TwoDCurrentPage><Source></Source><Candidates></Candidates>"
              "<CurrentCategoryIndex>0</CurrentCategoryIndex><Keys>12345678</Keys>"
              "<PageNumber>1</PageNumber><PageCount>1</PageCount>"
              "<IsAlwaysHighlight>true</IsAlwaysHighlight><ContainsIndexRegion>true</ContainsIndexRegion>"
              "<FrontIndicators>00000000</FrontIndicators><RearIndicators>00000000</RearIndicators>"
              "<Title></Title></TwoDCurrentPage>");
    EXPECT_EQ(m.currentPageToString(), "(1/1)");
    // A row past the grid is kept within it.
    m.setCandidates("s", avu8string(""), AVTwoDCandidateData(Rows{{"a"}, {"b"}}), 40);
    // Start row 40 is cut to the last row, 2 - 1 = 1.
    EXPECT_EQ(m.CurrentRowIndex(), 1u);
    EXPECT_EQ(m.CurrentPage(), 0u);
}

TEST(AV2DPageModel, EndKeepsTitleSourceAndKeys) {
    AV2DPageModel m = modelOf({20});
    m.setSelectionKeySets({"qwertyui"});
    m.nextColPage();
    // end() empties the grid only; source, keys and title must still reach the XML afterwards.
    m.end();
    EXPECT_TRUE(m.moved());
    EXPECT_TRUE(m.wholeCandiVector().empty());
    std::string xml = m.serializeCurrentPage();
    EXPECT_NE(xml.find("<Source>src</Source>"), std::string::npos);
    EXPECT_NE(xml.find("<Keys>qwertyui</Keys>"), std::string::npos);
    EXPECT_NE(xml.find("<Title>T</Title>"), std::string::npos);
    // Row 0 was on its second column page before end(), so all zeros in the front indicator show
    // that a new grid starts at the first column page.
    m.setCandidates("src", avu8string("T"), grid({20}), 0);
    EXPECT_EQ(m.FrontIndicator(), "00000000");
}

TEST(AV2DPageModel, ConvertTableTo2DVector) {
    // A tab ends the name and blanks separate the items. The input covers a trailing blank, which
    // adds no empty item, an empty line, which is skipped, a line without a tab, which is a name
    // alone, a leading blank, which stays in the name, and a double blank, which counts as one.
    std::istringstream in("a\tx y z\nb\tq \n\nc\n d\t1  2\n");
    EXPECT_EQ(AV2DPageModel::ConvertTableTo2DVector(in),
              (Rows{{"a", "x", "y", "z"}, {"b", "q"}, {"c"}, {" d", "1", "2"}}));
}

}  // namespace
