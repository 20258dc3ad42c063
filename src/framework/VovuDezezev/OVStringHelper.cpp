// Small text helpers of the host-facing layer.
#include "framework/VovuDezezev/OVStringHelper.h"

namespace VovuDezezev {

std::string OVStringHelper::Join(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
    }
    return joined;
}

}  // namespace VovuDezezev
