// The data build's printed report: its sources and the counts of what it made, kept and dropped.
#pragma once

#include "common/EngineTableBuilder.h"
#include "common/Lexicon.h"
#include "common/PhraseDatabaseBuilder.h"
#include "common/RecordFit.h"
#include "common/TableDatabaseBuilder.h"

#include <ostream>

namespace DataBuild {

/// Writes the report as plain UTF-8 lines; the same lexicon always gives the same text.
void printReport(std::ostream& out, const Lexicon& lexicon, const FitReport& fit);
/// What went into the engine tables, with the score mapping and how many words got each score B.
void printEngineReport(std::ostream& out, const EngineTableCounts& counts, const ScoreMapping& scores);
/// What went into "imtables.db".
void printTableDatabaseReport(std::ostream& out, const TableDatabaseCounts& counts);
/// What went into "tsi.db".
void printPhraseDatabaseReport(std::ostream& out, const PhraseDatabaseCounts& counts);

}  // namespace DataBuild
