// The table writers that zelto-databuild runs.
#include "TableWriterList.h"

#include "common/BuildReport.h"
#include "common/EngineTableWriter.h"
#include "common/InstalledFiles.h"
#include "common/PhraseDatabaseBuilder.h"
#include "common/TableDatabaseBuilder.h"

#include <filesystem>

namespace DataBuild {
namespace {

DataResult tableFolder(const std::string& output, std::string& folder) {
    folder = output + "/" + InstalledFiles::TableFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec ? DataResult::failure(DataStatus::WriteFailed, folder + ": cannot create the folder") : DataResult::success();
}

}  // namespace

std::vector<TableWriter> installedTableWriters(const ScoreMapping& scores, std::ostream& report) {
    std::ostream* out = &report;
    return {
        engineTableWriter(scores, out),
        {InstalledFiles::TableDatabase,
         [out](const Lexicon& lexicon, const std::string& output) {
             std::string folder;
             DataResult r = tableFolder(output, folder);
             TableDatabaseCounts counts;
             if (r.ok()) r = TableDatabaseBuilder::write(lexicon, folder + "/" + InstalledFiles::TableDatabase, counts);
             if (r.ok()) printTableDatabaseReport(*out, counts);
             return r;
         }},
        {InstalledFiles::PhraseDatabase,
         [out](const Lexicon& lexicon, const std::string& output) {
             std::string folder;
             DataResult r = tableFolder(output, folder);
             PhraseDatabaseCounts counts;
             if (r.ok()) r = PhraseDatabaseBuilder::write(lexicon, folder + "/" + InstalledFiles::PhraseDatabase, counts);
             if (r.ok()) printPhraseDatabaseReport(*out, counts);
             return r;
         }},
    };
}

}  // namespace DataBuild
