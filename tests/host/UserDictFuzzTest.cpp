// Damaged personal packs and symbol files: the readers refuse or read them within bounds, never crash,
// and never write outside their folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chinese/SymbolTableFile.h"
#include "host/CompressDecompress.h"
#include "host/ImportExportHelper.h"
#include "host/SymbolController.h"
#include "support/TestSupport.h"
#include "support/TextMutation.h"

namespace fs = std::filesystem;

namespace {

// Feeds damaged input to the unpacker of password-protected personal packs and to the parser of
// symbol tables. Each test builds one good sample, derives hundreds of damaged copies from it, and
// checks what the reader leaves behind rather than whether it accepted the copy. For packs that is
// the output folder on disk. For symbol files it is the parsed rows, which must survive saving and
// reading again, both by the editor's own parser and by the grid reader.
const char* const kPassword = "abc12345678";

TEST(PersonalPackFuzz, DamagedArchivesAreRefusedOrUnpackedWithinTheFolder) {
    ZeltoTest::TempDir dir;
    const std::string files = dir.file("files");
    ZeltoTest::writeFile(files + "/phrase.db", std::string(300, 'p') + "template");
    ZeltoTest::writeFile(files + "/profile.db", "profile rows");
    ZeltoTest::writeFile(files + "/Zt9Symbol.tbl", "常用\t， 。 ");
    ASSERT_TRUE(CompressDecompress().Compress(
        {files, {"profile.db", "phrase.db", "Zt9Symbol.tbl"}, dir.file("pack.ztx"), kPassword}));
    const std::string pack = ZeltoTest::readFile(dir.file("pack.ztx"));
    ASSERT_FALSE(pack.empty());

    // The fixed seed lets a failing round be repeated with the same damage.
    std::mt19937 rng(20261219);
    // The explicit length keeps the bytes after the embedded zero, where a plain C string would
    // end.
    const ZeltoTest::TextMutation how{std::string("PK\x03\x04\x01\x02\x05\x06\xff\0/..\\", 15), 8, 24, 40};
    int unpacked = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string damaged = ZeltoTest::mutateText(pack, rng, how);
        ZeltoTest::writeFile(dir.file("damaged.ztx"), damaged);
        const std::string out = dir.file("out" + std::to_string(round));
        ASSERT_TRUE(fs::create_directory(out));
        DecompressRequest request{dir.file("damaged.ztx"), out, ImportExportHelper::entryNames(), kPassword};
        // Both limits lie well above the good entries (phrase.db is 300 + 8 = 308 bytes), while
        // three entries of 4096 bytes would exceed the total of 8192.
        request.maxEntryBytes = 4096;
        request.maxTotalBytes = 8192;
        // Refusing and unpacking are both accepted; the count is only reported as a test property.
        unpacked += CompressDecompress().Decompress(request) ? 1 : 0;
        for (const auto& entry : fs::recursive_directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << name;
            EXPECT_EQ(entry.path().parent_path(), fs::path(out)) << name;
            EXPECT_NE(std::find(ImportExportHelper::entryNames().begin(), ImportExportHelper::entryNames().end(), name),
                      ImportExportHelper::entryNames().end())
                << name;
            EXPECT_LE(fs::file_size(entry.path()), 4096u) << name;
        }
        // Each round's folder is removed, so the listing after the loop shows just what was
        // written beside them.
        fs::remove_all(out);
    }
    const std::vector<std::string> outside = {"damaged.ztx", "files", "pack.ztx"};
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, outside) << "nothing written beside the folders";
    RecordProperty("unpacked", unpacked);
}

TEST(SymbolFileFuzz, DamagedFilesLoadIntoRowsThatSaveAndReadBackTheSame) {
    const std::string seed = "常用\t！ ； ＃ \r\n標點\t， 、 。 \r\n括號\t（ ） ︵ ︶ \r\n單位\t℃ ℉ ";
    std::mt19937 rng(1219);
    const ZeltoTest::TextMutation how{std::string(" \t\r\n\xe3\x80\x80\xc3\xff", 9), 6, 16, 30};
    for (int round = 0; round < 400; ++round) {
        const std::string damaged = ZeltoTest::mutateText(seed, rng, how);
        const std::vector<SymbolRow> rows = SymbolController::parse(damaged);
        const std::string saved = SymbolController::format(rows);
        // Single spaces part the symbols, so a double space, or one right after the tab, would
        // mean an empty symbol was saved.
        EXPECT_EQ(saved.find("  "), std::string::npos) << saved;
        EXPECT_EQ(saved.find("\t "), std::string::npos) << saved;
        EXPECT_EQ(SymbolController::parse(saved), rows) << "round " << round;
        std::istringstream in(saved);
        const std::vector<std::vector<std::string>> grid = SymbolTableFile::read(in);
        // Empty text still reads as a grid of one row; rows is then empty too, so the loop below
        // has nothing to compare.
        ASSERT_EQ(grid.size(), saved.empty() ? 1u : rows.size()) << saved;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(grid[r][0], rows[r].at("category"));
            EXPECT_EQ(grid[r].size(), rows[r].size()) << "the grid reads every symbol the editor saved";
        }
    }
}

}  // namespace
