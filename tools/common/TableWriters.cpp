// The seam between the lexicon and the writers of the installed tables and databases.
#include "common/TableWriters.h"

#include <filesystem>

namespace DataBuild {

// Creates the output folder and runs the writers one after another, so a writer can build on files
// an earlier one left there; the first failure ends the run, and nothing here removes what was
// already written.
DataResult createFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec))
        return DataResult::failure(DataStatus::WriteFailed, folder + ": cannot create the folder");
    return DataResult::success();
}

DataResult writeTables(const Lexicon& lexicon, const std::string& outputFolder, const std::vector<TableWriter>& writers) {
    DataResult made = createFolder(outputFolder);
    if (!made.ok()) return made;
    for (const TableWriter& w : writers) {
        // Calling an empty std::function would throw, so it is reported as a failure instead.
        if (!w.write) return DataResult::failure(DataStatus::Invalid, w.name + ": no write function");
        DataResult r = w.write(lexicon, outputFolder);
        if (!r.ok()) return DataResult::failure(r.status, w.name + ": " + r.message);
    }
    return DataResult::success();
}

}  // namespace DataBuild
