// The table writers that zelto-databuild runs: the one place where they are registered.
#pragma once

#include "common/ScoreMapping.h"
#include "common/TableWriters.h"

#include <ostream>
#include <vector>

namespace DataBuild {

/// The writers, in the order they run; each prints what it wrote to report.
std::vector<TableWriter> installedTableWriters(const ScoreMapping& scores, std::ostream& report);

}  // namespace DataBuild
