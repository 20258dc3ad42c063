// The table writer of the text-to-phonetic engine's files in the "PhTab" folder.
#pragma once

#include "common/ReadingWeights.h"
#include "common/TableWriters.h"
#include "common/TextToPhoneticBuilder.h"

#include <ostream>

namespace DataBuild {

/// Prints the counts of the tables.
void printTextToPhoneticReport(std::ostream& out, const TextToPhoneticCounts& counts);

/// The writer that builds both models from the lexicon and writes B2P.TAB, S2P.TAB (against the
/// camn.tab and env.tab the engine-table writer wrote before it) and an empty B5EFAKEB5.TBL into
/// <output>/PhTab; the counts go to report when it is given.
TableWriter textToPhoneticWriter(const ReadingWeights& weights, std::ostream* report);

}  // namespace DataBuild
