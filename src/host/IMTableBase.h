// One row of an input method's code table.
#pragma once

#include <string>

struct IMTableBase {
    std::string key;    ///< a code, or "_property_"/"_key_" followed by a name (UTF-8)
    std::string value;  ///< what the code gives (UTF-8)
    int order = 0;      ///< place among the values of the code; -1 for property and key rows
};
