// The XML document view: page XML of the page models, escapes, blanks, errors and damaged texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/XmlDocument.h"
#include "support/TextMutation.h"
#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"

namespace {

using ZeltoPlatform::XmlDocument;
using ZeltoPlatform::XmlNode;

// Parses page XML into XmlDocument and reads it back through XmlNode. The input comes from the two
// page models' serializers, from hand-written markup and from damaged copies of real pages. Parse
// failures are values: a refused text gives an error message, a null root and empty searches, so
// callers may query the document either way. This three-byte character serves as ordinary content
// and also as something to cut in the middle.
const std::string kZhong = "\xE4\xB8\xAD";  // 中

// In each row the first string names the category and the rest are its items. The third row has an
// empty item in the middle, and the second has a multi-byte one, so both cases reach the parser.
std::string gridPage() {
    AV2DPageModel grid;
    grid.setCandidates("src", avu8string("t"),
                       AVTwoDCandidateData(std::vector<std::vector<std::string>>{
                           {"first", "a"}, {"second", kZhong}, {"third", "x", "", "y"}}),
                       0);
    return grid.serializeCurrentPage();
}

std::vector<std::string> names(const std::vector<XmlNode>& nodes) {
    std::vector<std::string> out;
    // A missing name shows up as a question mark in the comparison instead of throwing from the
    // optional.
    for (const XmlNode& n : nodes) out.push_back(n.attribute("name").value_or("?"));
    return out;
}

TEST(XmlDocument, GridPageListsItsCategoriesInDocumentOrder) {
    const std::string page = gridPage();
    XmlDocument doc = XmlDocument::parse(page);
    ASSERT_TRUE(doc.ok()) << doc.error() << "\n" << page;
    EXPECT_EQ(doc.root().name(), "TwoDCurrentPage");
    const std::vector<XmlNode> categories = doc.descendants("Category");
    EXPECT_EQ(names(categories), (std::vector<std::string>{"first", "second", "third"})) << page;
    ASSERT_EQ(categories.size(), 3u);
    // The third row keeps its empty item between x and y.
    std::vector<std::string> items;
    for (const XmlNode& item : categories[2].children()) items.push_back(item.textContent());
    EXPECT_EQ(items, (std::vector<std::string>{"x", "", "y"})) << page;
    // The row is {"second", kZhong}, so its first child is the only item and not the category's
    // name.
    EXPECT_EQ(categories[1].firstChild().textContent(), kZhong);
    // The root's own descendants hold the same elements; a name that is absent gives none.
    EXPECT_EQ(doc.root().descendants("Category").size(), 3u);
    EXPECT_TRUE(doc.descendants("Nothing").empty());
}

TEST(XmlDocument, EscapesStayInSerializedNodesAndResolveInTextAndAttributes) {
    XmlDocument doc = XmlDocument::parse(
        "<Page><Title>A&amp;B</Title><Category name=\"&lt;x&gt;\" empty=\"\"><Item>&lt;b&gt;</Item>"
        "<Item>a  b</Item><Item> lead</Item></Category><Title>second</Title></Page>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The root has two Title elements, and the first in document order is returned.
    const XmlNode title = doc.root().firstChildElement("Title");
    // Serializing a text node keeps it escaped so that the result can be parsed again, while
    // textContent gives the resolved character.
    EXPECT_EQ(title.firstChild().xmlString(), "A&amp;B");
    EXPECT_EQ(title.textContent(), "A&B");
    EXPECT_EQ(title.xmlString(), "<Title>A&amp;B</Title>");
    const XmlNode category = doc.root().firstChildElement("Category");
    EXPECT_EQ(category.attribute("name"), std::optional<std::string>("<x>"));
    // An attribute that is present but empty differs from a missing one: the first gives an empty
    // string, the second no value.
    EXPECT_EQ(category.attribute("empty"), std::optional<std::string>(""));
    EXPECT_EQ(category.attribute("missing"), std::nullopt);
    const std::vector<XmlNode> items = category.children();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].textContent(), "<b>");
    // Blanks inside and in front of the text are content and must not be collapsed or trimmed.
    EXPECT_EQ(items[1].textContent(), "a  b");
    EXPECT_EQ(items[2].textContent(), " lead");
    EXPECT_EQ(category.xmlString(),
              "<Category name=\"&lt;x&gt;\" empty=\"\"><Item>&lt;b&gt;</Item><Item>a  b</Item><Item> lead</Item></Category>");
    // A missing child gives a null node, which still answers textContent with an empty string, so
    // lookups can be chained without a check at each step.
    EXPECT_EQ(doc.root().firstChildElement("Missing").isNull(), true);
    EXPECT_EQ(doc.root().firstChildElement("Missing").textContent(), "");
}

TEST(XmlDocument, OneDimensionalPageKeepsBlanksOfItsItems) {
    AV1DPageModel list(true);
    list.setCandidatesAndStart(std::vector<std::string>{"a  b", "a&b"});
    XmlDocument doc = XmlDocument::parse(list.serializeCurrentPage(false, true));
    ASSERT_TRUE(doc.ok()) << doc.error();
    const std::vector<XmlNode> categories = doc.descendants("Category");
    ASSERT_EQ(categories.size(), 1u);
    const std::vector<XmlNode> items = categories[0].children();
    ASSERT_EQ(items.size(), 2u);
    // Both blanks survive the way through serializer and parser. The ampersand of the next item is
    // escaped on writing and resolved on reading.
    EXPECT_EQ(items[0].textContent(), "a  b");
    EXPECT_EQ(items[1].textContent(), "a&b");
}

TEST(XmlDocument, EmptyRootHasItsNameAndNoChildren) {
    XmlDocument doc = XmlDocument::parse("<CurrentPage/>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().name(), "CurrentPage");
    EXPECT_TRUE(doc.root().children().empty());
    EXPECT_TRUE(doc.root().firstChild().isNull());
    EXPECT_EQ(doc.root().xmlString(), "<CurrentPage/>");
}

TEST(XmlDocument, MalformedTextsAreErrorValues) {
    const std::string page = gridPage();
    // In order: nothing, only blanks, no markup, an unclosed root, a real page cut in half,
    // crossed tags, an attribute value without its end quote, and an end tag without a start.
    const std::vector<std::string> texts = {
        "", "   ", "plain text", "<CurrentPage>", page.substr(0, page.size() / 2), "<a><b></a>", "<a x=\"1></a>", "</a>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        XmlDocument doc = XmlDocument::parse(text);
        EXPECT_FALSE(doc.ok());
        EXPECT_FALSE(doc.error().empty());
        EXPECT_TRUE(doc.root().isNull());
        EXPECT_TRUE(doc.descendants("Category").empty());
    }
}

// The text ends inside a character while more markup hides in its storage past the end.
TEST(XmlDocument, TextCutInsideACharacterIsNotReadPastItsEnd) {
    // Keeps two of the character's three bytes, so the text ends inside an attribute value.
    const std::string prefix = "<CurrentPage><Category name=\"" + kZhong.substr(0, 2);
    std::string text = prefix + "\xAD\"><Item>LEAK</Item></Category></CurrentPage>";
    // Shrinking writes a terminator at the new end, but the markup behind it usually stays in the
    // buffer. A parser that trusted the lead byte and stepped three bytes would land on the
    // closing quote and go on to find the Item.
    text.resize(prefix.size());
    XmlDocument doc = XmlDocument::parse(text);
    EXPECT_FALSE(doc.ok());
    EXPECT_TRUE(doc.descendants("Item").empty());
    // The same cut inside element text, this time after the first byte, so two bytes are lacking.
    const std::string itemPrefix = "<CurrentPage><Category><Item>" + kZhong.substr(0, 1);
    text = itemPrefix + "\xB8\xAD</Item></Category><Keys>LEAK</Keys></CurrentPage>";
    text.resize(itemPrefix.size());
    doc = XmlDocument::parse(text);
    EXPECT_FALSE(doc.ok());
    EXPECT_TRUE(doc.descendants("Keys").empty());
}

TEST(XmlDocumentFuzz, DamagedPagesNeverFaultAndReadOnlyWhatTheyHold) {
    // The length is passed because the alphabet contains a zero byte, which would otherwise end
    // the string early. It mixes markup characters with the first bytes of a multi-byte character,
    // so that edits hit the syntax and the encoding alike.
    static const ZeltoTest::TextMutation how{std::string("<>/\"'=&#;x- \n\0\xE4\xB8", 17), 6, 16, 32};
    AV1DPageModel list(true);
    list.setCandidatesAndStart(std::vector<std::string>{"a&b", kZhong, "  two  blanks", "c"});
    const std::vector<std::string> goldens = {gridPage(), list.serializeCurrentPage(true, true)};
    // The fixed seed makes a failing round repeat on the next run.
    std::mt19937 rng(1902);
    int parsed = 0, refused = 0;
    for (const std::string& golden : goldens) {
        for (int round = 0; round < 800; ++round) {
            const std::string damaged = ZeltoTest::mutateText(golden, rng, how);
            SCOPED_TRACE(testing::PrintToString(damaged));
            // PrintToString keeps zero bytes and broken characters readable in a failure message.
            XmlDocument doc = XmlDocument::parse(damaged);
            if (!doc.ok()) {
                ++refused;
                EXPECT_TRUE(doc.root().isNull());
                continue;
            }
            ++parsed;
            // Every node of a parsed document reads and serializes; each category came from the text.
            const std::vector<XmlNode> categories = doc.descendants("Category");
            // Every category needs its own tag in the text, so a count above the page's length in
            // bytes would mean invented nodes.
            EXPECT_LE(categories.size(), golden.size());
            for (const XmlNode& category : categories) {
                (void)category.attribute("name");
                for (const XmlNode& item : category.children()) {
                    (void)item.textContent();
                    (void)item.attribute("highlightPoints");
                }
            }
            const std::string again = doc.root().xmlString();
            XmlDocument reread = XmlDocument::parse(again);
            EXPECT_TRUE(reread.ok()) << again;
            // Serializing must be stable: writing the reparsed document gives the same text again,
            // even when the damaged input was written differently.
            EXPECT_EQ(reread.root().xmlString(), again);
        }
    }
    // Of the 1600 texts, 800 for each page, some must parse and some must be refused. Otherwise
    // one branch above would have checked nothing.
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
