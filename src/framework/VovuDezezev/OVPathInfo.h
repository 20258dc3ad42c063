// The paths a host hands to a module when it initializes; this host passes them empty.
#pragma once

#include <string>

namespace VovuDezezev {

struct OVPathInfo {
    std::string loadedPath;
    std::string resourcePath;
    std::string writablePath;
};

}  // namespace VovuDezezev
