// Tests of the host's reading of candidate pages, against what the page models write.
#include "util/SinglePageModelOnlyForOS.h"

#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Fields in declaration order: items, current item, page number, page count, index region, vertical, 2D, keys.
void expectPage(const SinglePageModelOnlyForOS& p, const SinglePageModelOnlyForOS& want) {
    // EXPECT goes on after a mismatch, so one run reports each field that differs.
    EXPECT_EQ(p.items, want.items);
    EXPECT_EQ(p.currentItemIndex, want.currentItemIndex);
    EXPECT_EQ(p.pageNumber, want.pageNumber);
    EXPECT_EQ(p.pageCount, want.pageCount);
    EXPECT_EQ(p.containsIndexRegion, want.containsIndexRegion);
    EXPECT_EQ(p.forceVertical, want.forceVertical);
    EXPECT_EQ(p.is2D, want.is2D);
    EXPECT_EQ(p.keys, want.keys);
}

TEST(SinglePageModelOnlyForOS, EmptyAndDamagedPages) {
    const char* const inputs[] = {
        "",
        "<CurrentPage/>",
        "garbage <<",
        "<CurrentPage><PageNumber></PageNumber><ForceVertical>True</ForceVertical></CurrentPage>",
    };
    for (const char* xml : inputs) {
        SCOPED_TRACE(xml);
        // Unreadable text, an empty number and a capitalised "True" must all end in the same page
        // as a default-constructed one, with no failure to the caller.
        expectPage(SinglePageModelOnlyForOS::deserializeFromXML(xml), SinglePageModelOnlyForOS{});
    }
}

TEST(SinglePageModelOnlyForOS, ReadsWhatTheOneDimensionalModelWrites) {
    AV1DPageModel model(true);
    // The ampersand needs escaping in XML and the runs of blanks must survive, so both are checked
    // on the way through.
    model.setCandidatesAndStart(Strings{"a&b", "  two  blanks", "c", "d"});
    model.setNormalPageSize(3);
    model.setSelectionKeySets({"asd"});
    // Moves the current item from 0 to 1 within the first page. Items count from 0 and pages from
    // 1; four candidates at three a page make 2 pages.
    model.nextLine();
    expectPage(SinglePageModelOnlyForOS::deserializeFromXML(model.serializeCurrentPage(false, true)),
               SinglePageModelOnlyForOS{{"a&b", "  two  blanks", "c"}, 1, 1, 2, true, true, false, "asd"});
}

TEST(SinglePageModelOnlyForOS, ReadsTheSelectedCategoryOfTheGrid) {
    AV2DPageModel model;
    model.setCandidates("s", avu8string("t"),
                        AVTwoDCandidateData(std::vector<Strings>{{"n0", "a"}, {"n1", "b"}, {"n2", "x", "", "y"}}), 0);
    // Two moves go from category n0 to n2. The first string of each list is its name, so the items
    // are "x", "" and "y"; the empty one must keep its place.
    model.nextLine();
    model.nextLine();
    // The grid's page has no current item.
    expectPage(SinglePageModelOnlyForOS::deserializeFromXML(model.serializeCurrentPage()),
               SinglePageModelOnlyForOS{{"x", "", "y"}, 0, 1, 1, true, false, true, "12345678"});

    SinglePageModelOnlyForOS beyond = SinglePageModelOnlyForOS::deserializeFromXML(
        "<TwoDCurrentPage><Candidates><Category name=\"a\"><Item>1</Item></Category></Candidates>"
        "<CurrentCategoryIndex>3</CurrentCategoryIndex></TwoDCurrentPage>");
    // Index 3 with a single category selects nothing: the page stays marked as 2D but has no
    // items.
    EXPECT_TRUE(beyond.items.empty());
    EXPECT_TRUE(beyond.is2D);
}

}  // namespace
