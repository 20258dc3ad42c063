// The root of the host-facing framework classes: every host-facing object is deleted through it.
#pragma once

namespace VovuDezezev {

class OVBase {
public:
    virtual ~OVBase() = default;
};

}  // namespace VovuDezezev
