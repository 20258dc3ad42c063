// Small text helpers of the host-facing layer.
#pragma once

#include <string>
#include <vector>

namespace VovuDezezev {

class OVStringHelper {
public:
    /// The texts concatenated with no separator between them.
    static std::string Join(const std::vector<std::string>& texts);
};

}  // namespace VovuDezezev
