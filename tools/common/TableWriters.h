// The seam between the lexicon and the writers of the installed tables and databases.
#pragma once

#include "common/DataResult.h"
#include "common/Lexicon.h"

#include <functional>
#include <string>
#include <vector>

namespace DataBuild {

/// A writer of one group of installed files (the engine tables, a database, ...).
struct TableWriter {
    std::string name;  ///< what it writes, for the report
    /// Writes its files from the lexicon into the output folder (which exists); WriteFailed or
    /// Invalid, with the reason, when it cannot. It must write nothing that depends on anything
    /// but the lexicon, so that the same packages give the same bytes.
    std::function<DataResult(const Lexicon& lexicon, const std::string& outputFolder)> write;
};

/// Creates folder and its parents when missing; WriteFailed ("<folder>: cannot create the folder")
/// when it is no folder afterwards.
DataResult createFolder(const std::string& folder);

/// Creates the output folder when missing and runs the writers in order; stops at the first
/// failure and returns it with the writer's name in front of its message.
DataResult writeTables(const Lexicon& lexicon, const std::string& outputFolder, const std::vector<TableWriter>& writers);

}  // namespace DataBuild
