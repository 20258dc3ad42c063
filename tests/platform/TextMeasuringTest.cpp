// Fonts and text measuring: the table rule, sizes a test sets, and pango with and without the CJK fonts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/EastAsianWidth.h"
#include "platform/FontTestSupport.h"
#include "platform/PangoMetrics.h"
#include "platform/TableMetrics.h"

namespace {

using namespace ZeltoPlatform;
using ZeltoPlatformTest::Fonts;

// Text sizes are checked at two levels: a table measurer whose results follow from simple
// arithmetic, and pango, whose results depend on the fonts present. The exact sizes are therefore
// expected only of the table, while the pango tests compare sizes with each other. The font tests
// run once for each font setup, and each builds its own font system from the test parameter.
// Between the two stand the shared measurer, which is the table unless replaced, and the width
// lookup for single characters.
const std::string kZhongWen = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文

TextAttributes attributes(double size, bool bold = false) { return TextAttributes{Font{"Any", size, bold}}; }

struct TableCase {
    const char* name;
    std::string text;
    double size;
    // Lines break at this width; the box height is 1600 in each case, far more than any case
    // fills.
    double boxWidth;
    Size expected;
};

class TableMetricsRule : public testing::TestWithParam<TableCase> {};

TEST_P(TableMetricsRule, MeasuresByTheRule) {
    const TableCase& c = GetParam();
    TableMetrics metrics;
    EXPECT_EQ(metrics.measure(AttributedText(c.text, attributes(c.size)), Size{c.boxWidth, 1600}), c.expected);
    // Bold must not change the result, since the table goes by font size alone.
    EXPECT_EQ(metrics.measure(AttributedText(c.text, attributes(c.size, true)), Size{c.boxWidth, 1600}), c.expected);
}

// A wide character takes one em, others half an em, and a line is 1.2 em high. "Mixed" at 10
// points gives 5 + 10 + 10 = 25. "WrapsAtTheBoxWidth" fits three letters of 5 into 15, so seven
// letters need three lines, 3 * 12 = 36. A character wider than the box still gets a line to
// itself and keeps its width of 20. A trailing line feed opens a second line, but an empty text
// has no line at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableMetricsRule,
    testing::Values(TableCase{"WideCharacters", kZhongWen, 20, 10240, {40, 24}},
                    TableCase{"NarrowCharacters", "ab1", 20, 10240, {30, 24}},
                    TableCase{"Mixed", "a" + kZhongWen, 10, 10240, {25, 12}},
                    TableCase{"FullWidthDigit", "\xEF\xBC\x91", 10, 10240, {10, 12}},  // １
                    TableCase{"Lines", "ab\nabcd", 10, 10240, {20, 24}},
                    TableCase{"TrailingLineFeed", "ab\n", 10, 10240, {10, 24}},
                    TableCase{"WrapsAtTheBoxWidth", "abcdefg", 10, 15, {15, 36}},
                    TableCase{"CharacterWiderThanTheBox", kZhongWen, 20, 5, {20, 48}},
                    TableCase{"Empty", "", 20, 10240, {0, 0}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(TableMetrics, SizesSetForATextWinWhateverTheAttributesAndRunsMixEms) {
    TableMetrics metrics;
    metrics.setSize("1", Size{10, 22});
    EXPECT_EQ(metrics.measure("1", attributes(18)), (Size{10, 22}));
    // The set size holds even for a box only 3 wide, where the rule would apply 40-point metrics.
    EXPECT_EQ(metrics.measure(AttributedText("1", attributes(40)), TextMeasurer::wrappingBox(3)), (Size{10, 22}));
    // A set size matches the whole text only: "12" falls back to the rule, two narrow characters
    // of 10.
    EXPECT_EQ(metrics.measure("12", attributes(20)), (Size{20, 24}));
    AttributedText mixed("a", attributes(10));
    mixed.append(kZhongWen, attributes(20));
    // Each run is measured with its own font size, 5 + 2 * 20 = 45, and the tallest run sets the
    // line height, 20 * 1.2 = 24.
    EXPECT_EQ(metrics.measure(mixed, TextMeasurer::kLargeBox), (Size{45, 24}));
    metrics.clear();
    EXPECT_EQ(metrics.measure("1", attributes(18)), (Size{9, 18 * 1.2}));
}

TEST(TextMeasurer, SharedIsTheTableUntilReplaced) {
    EXPECT_EQ(TextMeasurer::shared().measure(kZhongWen, attributes(10)), (Size{20, 12}));
    auto table = std::make_shared<TableMetrics>();
    table->setSize(kZhongWen, Size{1, 2});
    TextMeasurer::setShared(table);
    EXPECT_EQ(TextMeasurer::shared().measure(kZhongWen, attributes(10)), (Size{1, 2}));
    // Null brings the default table back. This test has no fixture to do it, so leaving the line
    // out would pass the 1 by 2 size on to later tests.
    TextMeasurer::setShared(nullptr);
    EXPECT_EQ(TextMeasurer::shared().measure(kZhongWen, attributes(10)), (Size{20, 12}));
}

TEST(EastAsianWidth, WideAndNarrowCharacters) {
    for (char32_t wide : {U'\u4E2D', U'\u3105', U'\u3000', U'\uFF01', U'\uAC00', U'\U00020000', U'\u3042'})
        EXPECT_TRUE(isEastAsianWide(wide)) << std::hex << static_cast<unsigned>(wide);
    // U+FF61 is a halfwidth form in the same Unicode block as the wide U+FF01, so the block alone
    // does not decide the width.
    for (char32_t narrow : {U'a', U' ', U'\u00E9', U'\u0410', U'\uFF61', U'\u2010', U'\U0001F000'})
        EXPECT_FALSE(isEastAsianWide(narrow)) << std::hex << static_cast<unsigned>(narrow);
    // The last byte starts a three-byte sequence that never ends; it decodes to one replacement
    // character and is not dropped.
    EXPECT_EQ(decodeUtf8("a\xE4\xB8\xAD\xE4"), (std::u32string{U'a', U'\u4E2D', U'\uFFFD'}));
}

class FontsTest : public testing::TestWithParam<Fonts> {};

TEST_P(FontsTest, SystemFontPrefersNotoCjkAndFallsBackToTheDefaultFace) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    const Font font = fonts->systemFont(FontSystem::kSystemFontSize);
    EXPECT_EQ(font.size, 13);
    EXPECT_FALSE(font.bold);
    EXPECT_FALSE(font.family.empty());
    // Even the Installed setup depends on the machine, which may lack the preferred family, so the
    // expectation follows what the font system reports. The other two setups must never report it.
    if (fonts->hasFamily(FontSystem::kPreferredFamily)) {
        EXPECT_EQ(font.family, FontSystem::kPreferredFamily);
    } else {
        EXPECT_NE(font.family, FontSystem::kPreferredFamily);
    }
    if (GetParam() != Fonts::Installed) {
        EXPECT_FALSE(fonts->hasFamily(FontSystem::kPreferredFamily));
    }
    EXPECT_EQ(fonts->fontNamed("No Such Font Family 123", 12), std::nullopt);
    EXPECT_EQ(fonts->fontNamed("", 12), std::nullopt);
    // A family without a bold face gives the font itself.
    const Font missing{"No Such Font Family 123", 14, false};
    EXPECT_EQ(fonts->boldMember(missing), missing);
}

TEST_P(FontsTest, NamedFontsAndTheirBoldMembers) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    // With no fonts, lookups by name find nothing, yet systemFont still answers with a generic
    // family. The return skips the checks below, which look the system font up by its name.
    if (GetParam() == Fonts::None) {
        EXPECT_EQ(fonts->fontNamed("DejaVu Sans", 12), std::nullopt);
        EXPECT_EQ(fonts->systemFont(12).family, "sans-serif");
        return;
    }
    const Font system = fonts->systemFont(16);
    std::optional<Font> named = fonts->fontNamed(system.family, 16);
    ASSERT_TRUE(named.has_value()) << system.family;
    EXPECT_EQ(*named, system);
    if (fonts->hasFamily(FontSystem::kPreferredFamily)) {
        // Names match regardless of case, and the result carries the family's own spelling.
        EXPECT_EQ(fonts->fontNamed("noto sans cjk tc", 20), (Font{"Noto Sans CJK TC", 20, false}));
        EXPECT_EQ(fonts->boldMember(system), (Font{system.family, 16, true}));
    }
    if (fonts->hasFamily("DejaVu Sans")) {
        // A face name is accepted as well as a family name; it is split into the family and the
        // bold flag.
        EXPECT_EQ(fonts->fontNamed("DejaVuSans-Bold", 11), (Font{"DejaVu Sans", 11, true}));
        EXPECT_EQ(fonts->boldMember(Font{"DejaVu Sans", 11, false}), (Font{"DejaVu Sans", 11, true}));
    }
}

TEST_P(FontsTest, PangoMeasuresLongerTextWiderAndNarrowBoxesTaller) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    PangoMetrics metrics(*fonts);
    const TextAttributes attrs{fonts->systemFont(16)};
    const Size two = metrics.measure(kZhongWen, attrs);
    const Size four = metrics.measure(kZhongWen + kZhongWen, attrs);
    EXPECT_EQ(metrics.measure(AttributedText(), TextMeasurer::kLargeBox), (Size{0, 0}));
    if (GetParam() == Fonts::None) {
        // Without any font pango's sizes mean nothing; measuring still answers.
        EXPECT_TRUE(std::isfinite(two.width) && std::isfinite(two.height));
        return;
    }
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 0);
    EXPECT_GT(four.width, two.width);
    std::string sentence;
    // Twelve repeats with spaces between them give the text enough places to break that a box of
    // 100 needs more lines than one of 1000.
    for (int i = 0; i < 12; ++i) sentence += "words " + kZhongWen + " ";
    const AttributedText text(sentence, attrs);
    const Size narrow = metrics.measure(text, TextMeasurer::wrappingBox(100));
    const Size wide = metrics.measure(text, TextMeasurer::wrappingBox(1000));
    EXPECT_GT(narrow.height, wide.height);
    EXPECT_LE(narrow.width, 100);
    // Bold text is measured in the bold face, never narrower than a missing face's fallback.
    const Size bold = metrics.measure(kZhongWen, TextAttributes{fonts->boldMember(attrs.font)});
    EXPECT_GT(bold.width, 0);
}

INSTANTIATE_TEST_SUITE_P(Machine, FontsTest, testing::Values(Fonts::Installed, Fonts::WithoutNotoCjk, Fonts::None),
                         [](const testing::TestParamInfo<Fonts>& info) {
                             return std::string(ZeltoPlatformTest::fontsName(info.param));
                         });

}  // namespace
