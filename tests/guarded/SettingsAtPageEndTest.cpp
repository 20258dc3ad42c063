// config.xml texts cut inside a character, with nothing readable after them: the store reads them
// without faulting and keeps its rules for files that only partly parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "PageEndAllocations.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"

namespace {

using ZeltoTest::pageEndSize;
using ZeltoTest::PageEndAllocations;
using ZeltoTest::readFile;
using ZeltoTest::TempDir;
using ZeltoTest::writeFile;

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<VovuDezezev>\n"
    "    <dict name=\"GlobalSetting\">\n"
    "        <key name=\"a\" value=\"1\" />\n";

struct CutCase {
    const char* name;
    std::string before;  // what stands between the head and the cut
    std::string cut;     // the first bytes of 中 (E4 B8 AD)
    bool damaged;        // the document breaks off (else only bytes after its root are lost)
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// The text of a case, blanks added before the cut so that its length plus the terminator is a
// page-end size: TinyXML's file buffer and a std::string of it both take that many bytes.
std::string textOf(const CutCase& c) {
    std::string text = kHead + c.before;
    const std::size_t rest = c.cut.size();
    text.append(pageEndSize(text.size() + rest + 1) - (text.size() + rest + 1), ' ');
    return text + c.cut;
}

class SettingsAtPageEnd : public ::testing::TestWithParam<CutCase> {
protected:
    std::string path() const { return dir.file("config.xml"); }
    static void expectHeadRead(AVDictionary& store) {
        const auto sections = store.toVectors();
        ASSERT_FALSE(sections.empty());
        EXPECT_EQ(sections.front().first, "GlobalSetting");
        ASSERT_FALSE(sections.front().second.empty());
        EXPECT_EQ(sections.front().second.front(), (std::pair<std::string, std::string>("a", "1")));
    }

    TempDir dir;
};

TEST_P(SettingsAtPageEnd, LoadingReadsWhatStandsBeforeTheCutAndKeepsTheFile) {
    const std::string text = textOf(GetParam());
    ASSERT_EQ((text.size() + 1) % 16, 0u);
    ASSERT_TRUE(writeFile(path(), text));
    {
        PageEndAllocations guard(text.size() + 1);
        AVDictionary store(path());
        expectHeadRead(store);
        EXPECT_EQ(store.getGlobalDict()->getString("a"), "1");
    }
    if (GetParam().damaged) {
        EXPECT_EQ(readFile(path()), text) << "no caller set a value: the file stays as it was";
    }
    EXPECT_FALSE(std::filesystem::exists(path() + ".bak"));
    AVDictionary fresh(path());
    EXPECT_EQ(fresh.getGlobalDict()->getString("a"), "1");
}

TEST_P(SettingsAtPageEnd, UpdateFromTheTextReadsWhatStandsBeforeTheCut) {
    const std::string text = textOf(GetParam());
    AVDictionary store(path());
    const std::string onDisk = readFile(path());
    {
        PageEndAllocations guard(text.size() + 1);
        const std::string xml(text.data(), text.size());
        ASSERT_EQ(guard.placed(), 1u) << "the text ends at a page end";
        store.update(xml);
    }
    expectHeadRead(store);
    EXPECT_EQ(readFile(path()), onDisk);
}

const CutCase kCuts[] = {
    {"InAValueAfterTheLeadByte", "        <key name=\"b\" value=\"", "\xE4", true},
    {"InAValueAfterTwoBytes", "        <key name=\"b\" value=\"", "\xE4\xB8", true},
    {"InAKeyNameAfterTheLeadByte", "        <key name=\"", "\xE4", true},
    {"InAKeyNameAfterTwoBytes", "        <key name=\"", "\xE4\xB8", true},
    {"InTextAfterTheLeadByte", "        text ", "\xE4", true},
    {"InTextAfterTwoBytes", "        text ", "\xE4\xB8", true},
    {"AfterTheRootAfterTheLeadByte", "    </dict>\n</VovuDezezev>\n", "\xE4", false},
    {"AfterTheRootAfterTwoBytes", "    </dict>\n</VovuDezezev>\n", "\xE4\xB8", false},
};

INSTANTIATE_TEST_SUITE_P(Cuts, SettingsAtPageEnd, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(PageEndAllocationsDeathTest, ReadingPastAPlacedBlockFaults) {
    EXPECT_DEATH(
        {
            PageEndAllocations guard(32);
            char* block = new char[32];
            block[31] = 'x';
            // The address is read back at run time: the test means to touch the byte after the block.
            char* volatile after = block + 32;
            volatile char past = *after;
            (void)past;
        },
        "");
}

TEST(PageEndAllocations, OnlyTheGivenSizeIsPlaced) {
    PageEndAllocations guard(48);
    char* placed = new char[48];
    char* other = new char[47];
    EXPECT_EQ(guard.placed(), 1u);
    placed[47] = 'x';
    other[46] = 'y';
    delete[] other;
    delete[] placed;
}

}  // namespace
