// Root of the engine-facing framework types, so that each is deleted through a base pointer.
#pragma once

/// Root of every engine-facing framework object; no data.
class OVBase {
public:
    virtual ~OVBase() = default;
};
