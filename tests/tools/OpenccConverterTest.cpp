// Tests of the conversion through the opencc command (skipped where opencc is not installed).
#include "common/OpenccConverter.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace DataBuild;

namespace {

// Sends word lists through the external opencc command and checks the list that comes back, and
// that ToolFailed is reported when the program cannot be started or exits with an error. The
// conversion test probes for the command first and skips without it. The failure test runs either
// way.
bool haveOpencc() { return std::system("opencc --version >/dev/null 2>&1") == 0; }

}  // namespace

TEST(OpenccConverterTest, TurnsStandardFormsIntoTaiwanFormsLineByLine) {
    if (!haveOpencc()) GTEST_SKIP() << "opencc is not installed";
    OpenccConverter conv("t2tw.json");
    std::vector<std::string> out;
    const std::vector<std::string> in = {"爲", "着想", "", "裏面", "臺灣", "的"};
    ASSERT_TRUE(conv.convert(in, out).ok());
    EXPECT_EQ(out, (std::vector<std::string>{"為", "著想", "", "裡面", "臺灣", "的"}));
}

TEST(OpenccConverterTest, ReportsAToolThatCannotRunOrFails) {
    std::vector<std::string> out;
    OpenccConverter missing("t2tw.json", "zelto-no-such-program");
    DataResult r = missing.convert({"爲"}, out);
    EXPECT_EQ(r.status, DataStatus::ToolFailed);
    EXPECT_NE(r.message.find("zelto-no-such-program"), std::string::npos);

    OpenccConverter failing("t2tw.json", "false");
    EXPECT_EQ(failing.convert({"爲"}, out).status, DataStatus::ToolFailed);

    OpenccConverter any;
    // An entry with a line break inside cannot be paired with one line of output.
    EXPECT_EQ(any.convert({"a\nb"}, out).status, DataStatus::ToolFailed);
    EXPECT_TRUE(any.convert({}, out).ok());
    EXPECT_TRUE(out.empty());
}
