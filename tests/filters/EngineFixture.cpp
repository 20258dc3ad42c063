// The engine fixture.
#include "EngineFixture.h"

#include "filters/OVOFMappingCode.h"
#include "filters/ZTVOC.h"
#include "filters/Ztvc32Bridge.h"

#include <cstdlib>

namespace FiltersTest {

// The order of the readings matters: words refer to them by index. Each character gets a record
// for reading 0 only, so the second reading of 中 is listed but has no record of its own.
S2PFixture engineTables() {
    S2PFixture f;
    const std::pair<const char*, std::vector<std::string>> readings[] = {
        {"中", {"ㄓㄨㄥ", "ㄓㄨㄥˋ"}}, {"文", {"ㄨㄣˊ"}},  {"漢", {"ㄏㄢˋ"}},  {"語", {"ㄩˇ"}},
        {"電", {"ㄉㄧㄢˋ"}},          {"話", {"ㄏㄨㄚˋ"}}, {"一", {"ㄧ"}},     {"百", {"ㄅㄞˇ"}},
        {"二", {"ㄦˋ"}},              {"三", {"ㄙㄢ"}},    {"十", {"ㄕˊ"}},    {"千", {"ㄑㄧㄢ"}},
        {"元", {"ㄩㄢˊ"}},            {"央", {"ㄧㄤ"}},
    };
    for (const auto& r : readings) {
        f.setReadings(r.first, r.second);
        f.addChar(r.first, 0);
    }
    f.addWord("中文", {0, 0});
    return f;
}

// The engine counts its installs, so it is released until the count is zero; a test that left it
// installed can't pass its state on.
void EngineTest::SetUp() {
    while (ZTVOC_installCount() > 0) ZTVOC_release();
    Ztvc32Bridge::releaseInstance();
    OVOFMappingCode::release();
    engineTables().write(phtab());
    ::setenv("ZELTO10_BUNDLE", (m_dir.path() + "/Contents").c_str(), 1);
    ZTVOC_setUserDic((m_dir.path() + "/USER.DIC").c_str(), false);
}

void EngineTest::TearDown() {
    Ztvc32Bridge::releaseInstance();
    OVOFMappingCode::release();
    while (ZTVOC_installCount() > 0) ZTVOC_release();
    ::unsetenv("ZELTO10_BUNDLE");
}

// SetUp only prepares the files and paths. A test calls this itself, and the path must be set
// before the install.
long EngineTest::install() {
    ZTVOC_setPath(phtab().c_str());
    return ZTVOC_install();
}

}  // namespace FiltersTest
