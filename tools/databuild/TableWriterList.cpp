// The table writers that zelto-databuild runs.
#include "TableWriterList.h"

namespace DataBuild {

std::vector<TableWriter> installedTableWriters() {
    // The engine tables ("PhTab") and the table databases register here as their writers land.
    return {};
}

}  // namespace DataBuild
