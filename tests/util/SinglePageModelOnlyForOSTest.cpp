// Tests of the host's reading of candidate pages, against what the page models write.
#include "util/SinglePageModelOnlyForOS.h"

#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

void expectEmpty(const SinglePageModelOnlyForOS& p) {
    EXPECT_TRUE(p.items.empty());
    EXPECT_EQ(p.currentItemIndex, 0);
    EXPECT_EQ(p.pageNumber, 0);
    EXPECT_EQ(p.pageCount, 0);
    EXPECT_FALSE(p.containsIndexRegion);
    EXPECT_FALSE(p.forceVertical);
    EXPECT_FALSE(p.is2D);
    EXPECT_EQ(p.keys, "");
}

TEST(SinglePageModelOnlyForOS, EmptyAndDamagedPages) {
    expectEmpty(SinglePageModelOnlyForOS::deserializeFromXML(""));
    expectEmpty(SinglePageModelOnlyForOS::deserializeFromXML("<CurrentPage/>"));
    expectEmpty(SinglePageModelOnlyForOS::deserializeFromXML("garbage <<"));
    expectEmpty(SinglePageModelOnlyForOS::deserializeFromXML(
        "<CurrentPage><PageNumber></PageNumber><ForceVertical>True</ForceVertical></CurrentPage>"));
}

TEST(SinglePageModelOnlyForOS, ReadsWhatTheOneDimensionalModelWrites) {
    AV1DPageModel model(true);
    model.setCandidatesAndStart(Strings{"a&b", "  two  blanks", "c", "d"});
    model.setNormalPageSize(3);
    model.setSelectionKeySets({"asd"});
    model.nextLine();
    SinglePageModelOnlyForOS p =
        SinglePageModelOnlyForOS::deserializeFromXML(model.serializeCurrentPage(false, true));
    EXPECT_EQ(p.items, (Strings{"a&b", "  two  blanks", "c"}));
    EXPECT_EQ(p.currentItemIndex, 1);
    EXPECT_EQ(p.pageNumber, 1);
    EXPECT_EQ(p.pageCount, 2);
    EXPECT_TRUE(p.containsIndexRegion);
    EXPECT_TRUE(p.forceVertical);
    EXPECT_FALSE(p.is2D);
    EXPECT_EQ(p.keys, "asd");
}

TEST(SinglePageModelOnlyForOS, ReadsTheSelectedCategoryOfTheGrid) {
    AV2DPageModel model;
    model.setCandidates("s", avu8string("t"),
                        AVTwoDCandidateData(std::vector<Strings>{{"n0", "a"}, {"n1", "b"}, {"n2", "x", "", "y"}}), 0);
    model.nextLine();
    model.nextLine();
    SinglePageModelOnlyForOS p = SinglePageModelOnlyForOS::deserializeFromXML(model.serializeCurrentPage());
    EXPECT_EQ(p.items, (Strings{"x", "", "y"}));
    EXPECT_TRUE(p.is2D);
    EXPECT_TRUE(p.containsIndexRegion);
    EXPECT_FALSE(p.forceVertical);
    EXPECT_EQ(p.pageNumber, 1);
    EXPECT_EQ(p.pageCount, 1);
    EXPECT_EQ(p.keys, "12345678");

    SinglePageModelOnlyForOS beyond = SinglePageModelOnlyForOS::deserializeFromXML(
        "<TwoDCurrentPage><Candidates><Category name=\"a\"><Item>1</Item></Category></Candidates>"
        "<CurrentCategoryIndex>3</CurrentCategoryIndex></TwoDCurrentPage>");
    EXPECT_TRUE(beyond.items.empty());
    EXPECT_TRUE(beyond.is2D);
}

}  // namespace
