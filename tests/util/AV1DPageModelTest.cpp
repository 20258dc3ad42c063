// Tests of the candidate record and the one-dimensional page model.
#include "util/AV1DPageModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names are numbered from zero, so texts(3) gives c0, c1 and c2, and a candidate's text tells its
// row in the whole list. A count of 0 gives an empty list.
std::vector<std::string> texts(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("c" + std::to_string(i));
    return out;
}

// Builds a started model of n candidates with s rows on a normal page and f rows on the first one.
// An f of 0 means the first page has no size of its own. Both sizes are in place before the list
// arrives, so paging is right from the start.
AV1DPageModel modelOf(int n, int s, int f) {
    AV1DPageModel m;
    m.setFirstPageSize(f);
    m.setNormalPageSize(s);
    m.setCandidatesAndStart(texts(n));
    return m;
}

// The short constructor uses its one text for both display and value, while the long one takes
// them apart.
TEST(CandidateInfo, Construction) {
    CandidateInfo a("t", "k", CandidateSourceSpecialMode);
    EXPECT_EQ(a.displayText, "t");
    EXPECT_EQ(a.value, "t");
    EXPECT_EQ(a.keystroke, "k");
    EXPECT_EQ(a.extraText, "");
    EXPECT_TRUE(a.highlightPoints.empty());
    // 17 is cast into the enum to show that the record keeps the source number it is given.
    CandidateInfo b("d", "v", "k", static_cast<CandidateSource>(17), "x");
    EXPECT_EQ(b.value, "v");
    EXPECT_EQ(b.extraText, "x");
    EXPECT_EQ(static_cast<int>(b.source), 17);
    // One keystroke and one source are shared by the whole batch; each string becomes display text
    // and value of its own record.
    auto list = CandidateInfo::FromStringVectorToDisplaycandidate({"a", "b"}, "ks", CandidateSourcePredictorFirst);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].displayText, "b");
    EXPECT_EQ(list[1].value, "b");
    EXPECT_EQ(list[1].keystroke, "ks");
    EXPECT_EQ(list[1].source, CandidateSourcePredictorFirst);
}

TEST(AV1DPageModel, PagingTable) {
    // n, s and f are the arguments of modelOf. rows holds the expected row count of each page, and
    // firstRows the list row at which each page begins.
    struct Case {
        int n, s, f;
        std::vector<int> rows;
        std::vector<int> firstRows;
    };
    // With 20 candidates, a normal size of 9 and a first size of 5, the pages begin at 0, 5 and 5
    // + 9 = 14, which leaves 6 rows for the last. Nine candidates fill one page exactly and must
    // not open a second, empty one. An empty list still counts as one page, of 0 rows.
    const Case cases[] = {
        {20, 9, 0, {9, 9, 2}, {0, 9, 18}},
        {20, 9, 5, {5, 9, 6}, {0, 5, 14}},
        {4, 9, 3, {3, 1}, {0, 3}},
        {9, 9, 0, {9}, {0}},
        {0, 9, 0, {0}, {0}},
    };
    for (const Case& c : cases) {
        AV1DPageModel m = modelOf(c.n, c.s, c.f);
        ASSERT_EQ(m.maximumPage() + 1, static_cast<int>(c.rows.size())) << c.n << "/" << c.s << "/" << c.f;
        for (std::size_t p = 0; p < c.rows.size(); ++p) {
            EXPECT_EQ(m.currentPage(), static_cast<int>(p));
            EXPECT_EQ(m.currentPageSize(), c.rows[p]) << c.n << "/" << c.s << "/" << c.f << " page " << p;
            // A page without rows has no row 0, so the empty list expects -1 here instead of its
            // firstRows entry.
            EXPECT_EQ(m.pageRowIndexToRowIndex(0), c.rows[p] ? c.firstRows[p] : -1);
            // The static helper must agree with the model. It takes the count, the page, the
            // first-page size and then the normal size, so the two sizes stand in the opposite
            // order to modelOf.
            EXPECT_EQ(static_cast<int>(AV1DPageModel::_rowPerPage(c.n, p, c.f, c.s)), c.rows[p]);
            m.nextPage();
        }
        // The loop calls nextPage once per page, so the last call steps off the end and must come
        // back to page 0, even when there is only one page.
        EXPECT_EQ(m.currentPage(), 0);
    }
}

// Before any list is set, each query has a defined answer and the moves tried here report false.
// The page element is then empty, but toString still counts one page because the page numbers it
// prints start at 1.
TEST(AV1DPageModel, EmptyModel) {
    AV1DPageModel m;
    EXPECT_FALSE(m.isStarted());
    EXPECT_EQ(m.serializeCurrentPage(false, true), "<CurrentPage/>");
    EXPECT_EQ(m.maximumPage(), 0);
    EXPECT_EQ(m.currentPageSize(), 0);
    EXPECT_EQ(m.currentCandidate(), "");
    CandidateInfo none = m.currentCandidateInfo();
    EXPECT_EQ(none.displayText, "");
    EXPECT_EQ(none.source, CandidateSourceText);
    EXPECT_FALSE(m.nextPage());
    EXPECT_FALSE(m.nextLine());
    EXPECT_FALSE(m.previousLine());
    EXPECT_EQ(m.toString(), "(1/1)");
}

TEST(AV1DPageModel, PagesWrapAround) {
    AV1DPageModel m = modelOf(20, 9, 0);
    // Going back from page 0 lands on the last page, at its first row: 2 * 9 = 18.
    EXPECT_TRUE(m.previousPage());
    EXPECT_EQ(m.currentPage(), 2);
    EXPECT_EQ(m.currentRowIndex(), 18);
    // The item index counts within the page, so row 18 is written as 0, while the page number
    // counts from 1, so page 2 is written as 3. The second argument comes out as
    // ContainsIndexRegion.
    EXPECT_EQ(m.serializeCurrentPage(false, true),
              "<CurrentPage><Candidates><Category><Item CandidateSource='6'>c18</Item>"
              "<Item CandidateSource='6'>c19</Item></Category></Candidates><CurrentItemIndex>0</CurrentItemIndex>"
              "<Keys>123456789</Keys><PageNumber>3</PageNumber><PageCount>3</PageCount>"
              "<IsAlwaysHighlight>false</IsAlwaysHighlight><ContainsIndexRegion>true</ContainsIndexRegion>"
              "<ForceVertical>false</ForceVertical></CurrentPage>");
    EXPECT_EQ(m.toString(), "c18,c19(3/3)");
    EXPECT_TRUE(m.nextPage());
    EXPECT_EQ(m.currentPage(), 0);
    EXPECT_EQ(m.currentRowIndex(), 0);
    // A new list starts over.
    m.nextPage();
    // The model stands on page 1 at this point, so both the page and the row have something to
    // reset.
    m.setCandidatesAndStart(texts(3));
    EXPECT_EQ(m.currentPage(), 0);
    EXPECT_EQ(m.currentRowIndex(), 0);
}

// With a first page of 5, the pages cover rows 0 to 4, 5 to 13 and 14 to 19. Line moves cross page
// borders in both directions but stop at the last row, unlike the model without a first-page size.
TEST(AV1DPageModel, LinesWithFirstPageSize) {
    AV1DPageModel m = modelOf(20, 9, 5);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.nextLine());
    EXPECT_EQ(m.currentRowIndex(), 4);
    EXPECT_TRUE(m.nextLine());
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_EQ(m.currentRowIndex(), 5);
    EXPECT_EQ(m.currentPageRowIndex(), 0);
    std::vector<CandidateInfo> page = m.currentPageCandidates();
    ASSERT_EQ(page.size(), 9u);
    EXPECT_EQ(page.front().value, "c5");
    EXPECT_EQ(page.back().value, "c13");
    while (m.currentRowIndex() < 19) ASSERT_TRUE(m.nextLine());
    EXPECT_EQ(m.currentPage(), 2);
    // Row 19 is the end: the move reports false and leaves the row alone.
    EXPECT_FALSE(m.nextLine());
    EXPECT_EQ(m.currentRowIndex(), 19);
    // The argument is a row of the current page, so 0 on page 2 means list row 5 + 9 = 14.
    // Stepping back from there enters page 1 at its last row, 13.
    m.setCurrentPageRow(0);
    EXPECT_EQ(m.currentRowIndex(), 14);
    EXPECT_TRUE(m.previousLine());
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_EQ(m.currentRowIndex(), 13);
}

// Without a first-page size, nextLine wraps from the last row to the first, but previousLine does
// not wrap from the first to the last.
TEST(AV1DPageModel, LinesWithoutFirstPageSize) {
    AV1DPageModel m = modelOf(20, 9, 0);
    EXPECT_FALSE(m.previousLine());
    EXPECT_EQ(m.currentRowIndex(), 0);
    for (int i = 0; i < 9; ++i) m.nextLine();
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_EQ(m.currentRowIndex(), 9);
    EXPECT_TRUE(m.previousLine());
    EXPECT_EQ(m.currentPage(), 0);
    EXPECT_EQ(m.currentRowIndex(), 8);
    m.previousPage();  // page 2, row 18
    m.nextLine();
    EXPECT_EQ(m.currentRowIndex(), 19);
    EXPECT_TRUE(m.nextLine());
    EXPECT_EQ(m.currentPage(), 0);
    EXPECT_EQ(m.currentRowIndex(), 0);
    EXPECT_EQ(m.currentCandidate(), "c0");

    // With a single candidate the wrap would end where it began, so the move reports false.
    AV1DPageModel single = modelOf(1, 9, 0);
    EXPECT_FALSE(single.nextLine());
}

TEST(AV1DPageModel, NoRowStaysNoRowOnLaterPages) {
    AV1DPageModel m = modelOf(20, 9, 0);
    // -1 takes the highlight away. It has to be kept apart from real rows, because adding it to
    // the start of a later page would give a valid row: 9 - 1 = 8 on page 1.
    m.setCurrentPageRow(-1);
    EXPECT_EQ(m.currentPageRowIndex(), -1);
    EXPECT_NE(m.serializeCurrentPage(true, true).find("<CurrentItemIndex>-1</CurrentItemIndex>"), std::string::npos);
    m.nextPage();
    m.setCurrentPageRow(-1);
    EXPECT_EQ(m.currentPageRowIndex(), -1);
    EXPECT_NE(m.serializeCurrentPage(true, true).find("<CurrentItemIndex>-1</CurrentItemIndex>"), std::string::npos);
    EXPECT_EQ(m.currentCandidate(), "");
    // A move from no row starts at the first row of the page shown.
    EXPECT_TRUE(m.nextLine());
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_EQ(m.currentRowIndex(), 9);
    m.setCurrentPageRow(-1);
    // Stepping back from no row also lands on row 9, not on row 8 of the page before.
    EXPECT_TRUE(m.previousLine());
    EXPECT_EQ(m.currentRowIndex(), 9);

    AV1DPageModel last = modelOf(20, 9, 0);
    last.previousPage();
    last.setCurrentPageRow(5);  // page of 2 rows: ignored
    EXPECT_EQ(last.currentRowIndex(), 18);
    last.setCurrentPageRow(1);
    EXPECT_EQ(last.currentRowIndex(), 19);
    // Only -1 means no row; -2 is ignored like a row past the page, and row 19 stays.
    last.setCurrentPageRow(-2);
    EXPECT_EQ(last.currentRowIndex(), 19);
}

TEST(AV1DPageModel, SelectionKeys) {
    AV1DPageModel m = modelOf(20, 9, 0);
    // With two sets, key lookup uses the second and ignores case, while the page XML shows the
    // first. That is why '1' finds nothing although it appears in Keys.
    m.setSelectionKeySets({"1234", "asdfghjkl"});
    EXPECT_EQ(m.keyToPageRowIndex('A'), 0);
    EXPECT_EQ(m.keyToPageRowIndex('l'), 8);
    EXPECT_EQ(m.keyToPageRowIndex('1'), -1);
    EXPECT_EQ(m.keyToPageRowIndex('z'), -1);
    EXPECT_NE(m.serializeCurrentPage(false, false).find("<Keys>1234</Keys>"), std::string::npos);

    // An empty list of sets brings back the digits 1 to 9. A key also needs a row behind it: on
    // this page of 2 rows, '2' gives row 1 and '3' gives -1.
    m.setSelectionKeySets({});
    m.previousPage();  // last page: 2 rows
    EXPECT_EQ(m.keyToPageRowIndex('2'), 1);
    EXPECT_EQ(m.keyToPageRowIndex('3'), -1);
}

TEST(AV1DPageModel, ItemsAttributesAndEscaping) {
    AV1DPageModel m(true);
    CandidateInfo a("a&b", "value<never>", "k", CandidateSourcePredictorSecond);
    // The points are given out of order on purpose: the attribute lists them ascending, as 1,3. A
    // candidate without points gets no attribute at all.
    a.highlightPoints = {3, 1};
    CandidateInfo b("<x>", "v", "", CandidateSourceSpecialMode);
    m.setCandidatesAndStart(std::vector<CandidateInfo>{a, b});
    EXPECT_EQ(m.getHightLightPointsString(a), " highlightPoints='1,3'");
    EXPECT_EQ(m.getHightLightPointsString(b), "");
    // Only the display text goes into the page, escaped; the value does not appear in it.
    EXPECT_EQ(m.serializeCurrentPage(true, false),
              "<CurrentPage><Candidates><Category><Item highlightPoints='1,3' CandidateSource='5'>a&amp;b</Item>"
              "<Item CandidateSource='0'>&lt;x&gt;</Item></Category></Candidates>"
              "<CurrentItemIndex>0</CurrentItemIndex><Keys>123456789</Keys><PageNumber>1</PageNumber>"
              "<PageCount>1</PageCount><IsAlwaysHighlight>true</IsAlwaysHighlight>"
              "<ContainsIndexRegion>false</ContainsIndexRegion><ForceVertical>true</ForceVertical></CurrentPage>");
    // This list carries the values as they are, unescaped, and not the display texts.
    EXPECT_EQ(m.getAllCandidateString(), (std::vector<std::string>{"value<never>", "v"}));
    EXPECT_EQ(m.currentCandidateInfo().keystroke, "k");
}

TEST(AV1DPageModel, EndAndZeroPageSizes) {
    AV1DPageModel m = modelOf(20, 9, 0);
    m.setSelectionKeySets({"asdfghjkl"});
    // end() stops the model and drops its page sizes, but the selection keys stay and are used
    // again below.
    m.end();
    EXPECT_FALSE(m.isStarted());
    EXPECT_NE(m.serializeCurrentPage(false, false), "");
    // A list shown before its page size is set again: everything on one page, no division by zero.
    m.setCandidatesAndStart(texts(12));
    EXPECT_EQ(m.maximumPage(), 0);
    EXPECT_EQ(m.currentPageSize(), 12);
    EXPECT_TRUE(m.nextLine());
    // With one page, nextPage comes back to the same page but moves the row from 1 to the first.
    m.nextPage();
    EXPECT_EQ(m.currentPage(), 0);
    EXPECT_EQ(m.currentRowIndex(), 0);
    EXPECT_EQ(m.keyToPageRowIndex('s'), 1);
    EXPECT_NE(m.serializeCurrentPage(false, false).find("<Keys>asdfghjkl</Keys><PageNumber>1</PageNumber>"
                                                        "<PageCount>1</PageCount>"),
              std::string::npos);
    // These moves carry no expectations; they drive row stepping up to and past the last of the 12
    // rows while the page size is zero.
    for (int i = 0; i < 12; ++i) m.nextLine();
    m.previousLine();

    // A first-page size above the normal size is lowered instead of stopping the program.
    AV1DPageModel big;
    big.setFirstPageSize(12);
    big.setCandidatesAndStart(texts(20));
    EXPECT_EQ(big.currentPageSize(), 9);
    // Lowering the normal size below the first-page size pulls the first page down too: 20
    // candidates in fours make 5 pages, so the highest page index is 4.
    big.setNormalPageSize(4);
    EXPECT_EQ(big.currentPageSize(), 4);
    EXPECT_EQ(big.maximumPage(), 4);
    // A negative size puts the whole list on one page.
    big.setNormalPageSize(-3);
    EXPECT_EQ(big.maximumPage(), 0);
}

}  // namespace
