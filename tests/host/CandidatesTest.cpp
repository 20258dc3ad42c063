// The host's candidate model: page XML of the page models read into categories, keys, header, captions and flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Candidates.h"
#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"

namespace {

const std::string kZhuyin = "\xE6\xB3\xA8\xE9\x9F\xB3";  // 注音

// The root name decides how the page is read: CurrentPage is one-dimensional and TwoDCurrentPage
// is a grid.
std::string page(const std::string& body, const char* root = "CurrentPage") {
    return std::string("<") + root + ">" + body + "</" + root + ">";
}

// One category without a name, holding the items c0 to c(n-1).
std::string items(int n) {
    std::string out = "<Category>";
    for (int i = 0; i < n; ++i) out += "<Item>c" + std::to_string(i) + "</Item>";
    return out + "</Category>";
}

// A new model and a reset one are not alike: rows goes from 0 to -1 and isContainsIndexRegion from
// false to true. The header has eleven entries, with the title in the first and the eight key
// labels from the third on.
TEST(Candidates, NewAndResetModels) {
    Candidates c;
    EXPECT_EQ(c.header, (std::vector<std::string>{"\xE6\x96\xB0\xE6\xBE\xA4\xE6\x8B\x93", "", "1", "2", "3", "4", "5", "6", "7", "8", ""}));
    EXPECT_EQ(c.rows, 0);
    EXPECT_FALSE(c.isContainsIndexRegion);
    c.deserializeFromXML(page("<PageNumber>3</PageNumber><PageCount>7</PageCount>" + items(2)));
    EXPECT_EQ(c.getPageString(), "(3/7)");
    c.reset();
    EXPECT_EQ(c.getPageString(), "(-1/-1)");
    EXPECT_EQ(c.rows, -1);
    EXPECT_TRUE(c.isContainsIndexRegion);
    EXPECT_TRUE(c.isOneDimension);
    EXPECT_TRUE(c.categories.empty());
}

TEST(Candidates, KeysFillTheIndexAndTheHeaderLabels) {
    Candidates c;
    c.deserializeFromXML(page("<Keys>123456789</Keys>" + items(9)));
    // A one-dimensional page counts one row more than it has items: 9 items give 10.
    EXPECT_EQ(c.rows, 10);
    EXPECT_EQ(c.index, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // There are only eight label places, so the ninth key is found in the index but not in the
    // header.
    EXPECT_EQ(std::vector<std::string>(c.header.begin() + 2, c.header.begin() + 10),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    c.deserializeFromXML(page("<Keys>asdfghjk</Keys>" + items(1), "TwoDCurrentPage"));
    // The header outlives a new page and only as many labels as there are keys are replaced: after
    // "asdfghjk", the keys "qw" change the first two and leave d to k. The index is rebuilt and
    // holds just the two.
    c.deserializeFromXML(page("<Keys>qw</Keys>" + items(1), "TwoDCurrentPage"));
    EXPECT_FALSE(c.isOneDimension);
    EXPECT_EQ(std::vector<std::string>(c.header.begin() + 2, c.header.begin() + 10),
              (std::vector<std::string>{"q", "w", "d", "f", "g", "h", "j", "k"}));
    EXPECT_EQ(c.index, (std::vector<std::string>{"q", "w"}));
    // A key of several bytes is one label.
    c.deserializeFromXML(page("<Keys>\xE3\x84\x85" "a</Keys>" + items(1)));
    EXPECT_EQ(c.index, (std::vector<std::string>{"\xE3\x84\x85", "a"}));
}

TEST(Candidates, ItemsCategoriesAndIndexes) {
    struct Case {
        const char* name;
        std::string xml;
        std::vector<long> points;
    };
    // A missing attribute and an empty one both give no points. A part that isn't a number is read
    // as 0 and not dropped, so "1,x" gives 1 and 0.
    const Case cases[] = {
        {"points 0,2", page("<Category><Item highlightPoints=\"0,2\">abc</Item></Category>"), {0, 2}},
        {"no points", page("<Category><Item CandidateSource=\"3\">abc</Item></Category>"), {}},
        {"empty points", page("<Category><Item highlightPoints=\"\">abc</Item></Category>"), {}},
        {"points 1,x", page("<Category><Item highlightPoints=\"1,x\">abc</Item></Category>"), {1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Candidates c;
        c.deserializeFromXML(k.xml);
        ASSERT_EQ(c.categories.size(), 1u);
        ASSERT_EQ(c.categories[0].candidates.size(), 1u);
        EXPECT_EQ(c.categories[0].candidates[0].highlightPoints, k.points);
    }
    Candidates c;
    // Without an item index the category index is used for currentIndex. The next page has both,
    // and the item index wins although it comes first in the text. With neither, the value is 0
    // and not the 2 of the page before.
    c.deserializeFromXML(page("<CurrentCategoryIndex>4</CurrentCategoryIndex>" + items(1)));
    EXPECT_EQ(c.currentIndex, 4);
    c.deserializeFromXML(page("<CurrentItemIndex>2</CurrentItemIndex><CurrentCategoryIndex>4</CurrentCategoryIndex>" + items(1)));
    EXPECT_EQ(c.currentIndex, 2);
    c.deserializeFromXML(page(items(1)));
    EXPECT_EQ(c.currentIndex, 0);
    EXPECT_FALSE(c.isContainsIndexRegion);  // missing reads false although reset set it true
    c.deserializeFromXML(page("<Category>" "<Item>a</Item></Category><Category name=\"" + kZhuyin + "\"><Item>b</Item></Category>",
                              "TwoDCurrentPage"));
    // A category without a name still adds an empty caption, so captions and categories keep the
    // same positions.
    EXPECT_EQ(c.caption, (std::vector<std::string>{"", kZhuyin}));
    EXPECT_EQ(c.categories[1].name, kZhuyin);
    EXPECT_EQ(c.rows, 2);
    // Flags accept both "true" and "1".
    c.deserializeFromXML(page("<ContainsIndexRegion>true</ContainsIndexRegion><IsAlwaysHighlight>1</IsAlwaysHighlight>"
                              "<ForceVertical>false</ForceVertical>" + items(1)));
    EXPECT_TRUE(c.isContainsIndexRegion);
    EXPECT_TRUE(c.isAlwaysHighlight);
    EXPECT_FALSE(c.isForceVertical);
}

TEST(Candidates, EscapedItemsAndTitlesReadAsText) {
    Candidates c;
    c.deserializeFromXML(page("<Title>A&amp;B</Title><Source>s&amp;t</Source><Category><Item>&lt;b&gt;</Item></Category>",
                              "TwoDCurrentPage"));
    EXPECT_EQ(c.categories[0].candidates[0].rawCandidate, "<b>");
    // The title is shown as text: its escape is resolved (the header shows A&B).
    EXPECT_EQ(c.title, "A&B");
    EXPECT_EQ(c.header[0], "A&B");
    // The source name is kept as written in the page, with its escape unresolved, unlike items and
    // titles.
    EXPECT_EQ(c.dataSourceName, "s&amp;t");
}

TEST(Candidates, EmptyAndUnparsablePagesKeepWhatWasReadAndSaySo) {
    Candidates c;
    c.deserializeFromXML(page("<Title>old</Title>" + items(1), "TwoDCurrentPage"));
    ASSERT_EQ(c.header[0], "old");
    testing::internal::CaptureStderr();
    // This root is well-formed but empty, so reading gets some way before it fails. Page numbers
    // become 0, not the -1 of a reset, and the missing title clears the header, while rows keeps
    // the -1 set by the reset.
    c.deserializeFromXML("<CurrentPage/>");
    const std::string said = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the page's text.
    EXPECT_EQ(said.rfind("Can't deserialize <CurrentPage/> Exception: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_TRUE(c.categories.empty());
    EXPECT_TRUE(c.caption.empty());
    EXPECT_TRUE(c.index.empty());
    EXPECT_EQ(c.rows, -1);
    EXPECT_EQ(c.currentPage, 0);
    EXPECT_EQ(c.totalPages, 0);
    EXPECT_EQ(c.currentIndex, 0);
    EXPECT_EQ(c.currentCategoryIndex, 0);
    EXPECT_FALSE(c.isAlwaysHighlight);
    EXPECT_FALSE(c.isContainsIndexRegion);
    EXPECT_FALSE(c.isForceVertical);
    EXPECT_TRUE(c.isOneDimension);
    EXPECT_EQ(c.header[0], "");

    c.deserializeFromXML(page("<Title>kept</Title>" + items(1), "TwoDCurrentPage"));
    testing::internal::CaptureStderr();
    // This text breaks off and fails before any field is read. The reset has already emptied the
    // categories and the title, but the header isn't part of it and still shows "kept"; "new"
    // never gets in.
    c.deserializeFromXML("<TwoDCurrentPage><Title>new</Title><Category>");
    const std::string broken = testing::internal::GetCapturedStderr();
    EXPECT_NE(broken.find("Can't deserialize <TwoDCurrentPage><Title>new</Title><Category> Exception: "), std::string::npos);
    EXPECT_EQ(c.header[0], "kept");
    EXPECT_TRUE(c.categories.empty());
    EXPECT_EQ(c.title, "");
}

TEST(Candidates, PagesOfThePageModelsReadBack) {
    AV1DPageModel list(false);
    list.setCandidatesAndStart(std::vector<std::string>{"a", "b", "c", "d", "e"});
    // Five candidates in pages of three make two pages, so after nextPage the second holds only d
    // and e. The size must be set before turning the page.
    list.setNormalPageSize(3);
    list.setSelectionKeySets({"asd"});
    list.nextPage();
    Candidates c;
    c.deserializeFromXML(list.serializeCurrentPage(true, true));
    ASSERT_EQ(c.categories.size(), 1u);
    std::vector<std::string> texts;
    for (const CandidateTerm& t : c.categories[0].candidates) texts.push_back(t.rawCandidate);
    EXPECT_EQ(texts, (std::vector<std::string>{"d", "e"}));
    // All three selection keys are listed although only two candidates are on the page.
    EXPECT_EQ(c.index, (std::vector<std::string>{"a", "s", "d"}));
    EXPECT_EQ(c.getPageString(), "(2/2)");
    EXPECT_TRUE(c.isAlwaysHighlight);
    EXPECT_TRUE(c.isContainsIndexRegion);
    EXPECT_TRUE(c.isOneDimension);

    AV2DPageModel grid;
    // The first string of each row becomes the caption and the rest its candidates, so the first
    // row has two. The ampersand in the title must survive being written to XML and read back.
    grid.setCandidates("symbols", avu8string("A&B"),
                       AVTwoDCandidateData(std::vector<std::vector<std::string>>{{kZhuyin, "x", "y"}, {"n1", "z"}, {"n2", "w"}}), 0);
    // Moves the highlight from the first row to the second, which is why the category index reads
    // 1 below.
    grid.nextLine();
    c.deserializeFromXML(grid.serializeCurrentPage());
    EXPECT_FALSE(c.isOneDimension);
    ASSERT_EQ(c.categories.size(), 3u);
    EXPECT_EQ(c.caption, (std::vector<std::string>{kZhuyin, "n1", "n2"}));
    EXPECT_EQ(c.categories[0].candidates.size(), 2u);
    EXPECT_EQ(c.title, "A&B");
    EXPECT_EQ(c.dataSourceName, "symbols");
    EXPECT_EQ(c.currentCategoryIndex, 1);
    EXPECT_EQ(c.currentIndex, 1);
    EXPECT_EQ(c.front.substr(0, 3), "000");
    EXPECT_EQ(c.rear.substr(0, 3), "000");
    // No keys were set on this model, so these are the eight it supplies itself.
    EXPECT_EQ(c.index.size(), 8u);
}

}  // namespace
