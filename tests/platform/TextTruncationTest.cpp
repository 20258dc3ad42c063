// Shortening a line to a width: whole characters kept, an ellipsis where text was cut.
#include <gtest/gtest.h>

#include "platform/Font.h"
#include "platform/TableMetrics.h"
#include "platform/TextTruncation.h"

using namespace ZeltoPlatform;

namespace {

struct TruncationCase {
    const char* name;
    const char* text;
    double width;
    const char* shown;
};

// At 13 points the table metrics give a Latin letter and the ellipsis 6.5, a Chinese character 13.
const TruncationCase kCases[] = {
    {"FitsExactly", "abcd", 26, "abcd"},
    {"LatinCut", "abcdefgh", 30, "abc\xE2\x80\xA6"},
    {"ChineseCutBetweenCharacters", "中華民國萬歲", 40, "中華\xE2\x80\xA6"},
    {"MixedCutBeforeTheWideCharacterThatPasses", "ab中文cd", 33, "ab中\xE2\x80\xA6"},
    {"OnlyTheEllipsisFits", "中華", 6.5, "\xE2\x80\xA6"},
    {"NothingFits", "abc", 5, ""},
    {"EmptyText", "", 0, ""},
};

void PrintTo(const TruncationCase& c, std::ostream* out) { *out << c.name; }

class TruncationTest : public testing::TestWithParam<TruncationCase> {};

TEST_P(TruncationTest, KeepsTheLongestPrefixThatFitsWithTheEllipsis) {
    const TruncationCase& c = GetParam();
    TableMetrics metrics;
    TextAttributes attributes;
    attributes.font = FontSystem::shared().systemFont(13);
    const std::string shown = truncateToWidth(c.text, attributes, c.width, metrics);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(metrics.measure(shown, attributes).width, c.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, TruncationTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.name); });

}  // namespace
