// The table writer of the engine tables: the six files of the "PhTab" folder, written with the engine's own writers.
#pragma once

#include "common/EngineTableBuilder.h"
#include "common/TableWriters.h"

#include <ostream>
#include <string>

namespace DataBuild {

/// Writes the engine tables' models into folder (which must exist), one file after another, each
/// atomically; WriteFailed with the writer's message at the first refusal.
DataResult writeEngineTables(const EngineTables& tables, const std::string& folder);

/// The writer that builds the models from the lexicon and writes them into <output>/PhTab; the
/// counts go to report when it is given. The lexicon's source date is the tables' stamp.
TableWriter engineTableWriter(const ScoreMapping& scores, std::ostream* report);

}  // namespace DataBuild
