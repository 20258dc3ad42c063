// The data build's printed report: its sources and the counts of what it made, kept and dropped.
#pragma once

#include "common/Lexicon.h"
#include "common/RecordFit.h"

#include <ostream>

namespace DataBuild {

/// Writes the report as plain UTF-8 lines; the same lexicon always gives the same text.
void printReport(std::ostream& out, const Lexicon& lexicon, const FitReport& fit);

}  // namespace DataBuild
