// The table writers that zelto-databuild runs: the one place where they are registered.
#pragma once

#include "common/TableWriters.h"

#include <vector>

namespace DataBuild {

/// The writers, in the order they run.
std::vector<TableWriter> installedTableWriters();

}  // namespace DataBuild
