// Conversion through the engine over the installed tables: the words Taiwan users type most come
// out whole when typed as a clause of their own.
#include "ZhuyinTyping.h"
#include "common/InstalledFiles.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

namespace {

struct Clause {
    const char* name;  ///< the test's name: the word in Hanyu Pinyin
    const char* text;
    const char* reading;
};

// GoogleTest finds this function through the argument's namespace and uses it in failure messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const Clause& c, std::ostream* os) { *os << c.text << " (" << c.reading << ")"; }

class InstalledConversionTest : public ::testing::TestWithParam<Clause> {};

// Parses the reading into syllables, types them through the adapter and compares the whole
// converted text. Each case has its own user folder, so nothing learned in one can help another.
TEST_P(InstalledConversionTest, TypesTheTaiwanWordWhole) {
    const std::string tables = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/" +
                               DataBuild::InstalledFiles::EngineTableFolder;
    ASSERT_TRUE(std::filesystem::exists(tables + "/zelto.tab")) << "no installed data in " << tables << "; build the target zelto-data";
    ZeltoTest::TempDir user;
    auto bridge = std::make_unique<ZtphJBridge>(tables, user.path());
    ASSERT_TRUE(bridge->isKernelOpen()) << B5ToU8(bridge->statusText());
    ASSERT_TRUE(bridge->bothLock()) << B5ToU8(bridge->statusText());
    // The adapter works on the bridge through a plain pointer. Being declared later, it is
    // destroyed first.
    Zelto8Adapter adapter(bridge.get());
    const ZhuyinTyping::ParsedLine parsed = ZhuyinTyping::parseLine(GetParam().reading, *bridge);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(ZhuyinTyping::typeLine(parsed.syllables, *bridge, adapter).text, GetParam().text);
}

// Syllables are separated by spaces, and one without a tone mark is in the first tone, as ㄧㄥ in
// 應用程式.
const Clause kClauses[] = {
    {"chengshi", "程式", "ㄔㄥˊ ㄕˋ"},
    {"yingyongchengshi", "應用程式", "ㄧㄥ ㄩㄥˋ ㄔㄥˊ ㄕˋ"},
    {"hanshiku", "函式庫", "ㄏㄢˊ ㄕˋ ㄎㄨˋ"},
    {"yushezhi", "預設值", "ㄩˋ ㄕㄜˋ ㄓˊ"},
    {"ziliaoku", "資料庫", "ㄗ ㄌㄧㄠˋ ㄎㄨˋ"},
    {"sifuqi", "伺服器", "ㄙˋ ㄈㄨˊ ㄑㄧˋ"},
    {"shiyongzhe", "使用者", "ㄕˇ ㄩㄥˋ ㄓㄜˇ"},
    {"ruanti", "軟體", "ㄖㄨㄢˇ ㄊㄧˇ"},
};

// The last argument names the cases, giving for example TypesTheTaiwanWordWhole/chengshi.
// GoogleTest requires these names to be unique and made of ASCII letters, digits or underscores,
// so the Chinese text could not serve.
INSTANTIATE_TEST_SUITE_P(TaiwanWords, InstalledConversionTest, ::testing::ValuesIn(kClauses),
                         [](const ::testing::TestParamInfo<Clause>& info) { return std::string(info.param.name); });

}  // namespace
