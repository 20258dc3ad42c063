// A key implementation that a key handle can own and copy.
#pragma once

#include "framework/VovuDezezev/OVKeyInterface.h"

namespace VovuDezezev {

class OVKeyImpl : public OVKeyInterface {
public:
    /// Whether the handle that holds this implementation must delete it.
    virtual bool shouldDelete() const = 0;
    /// A new implementation with the same data, owned by the caller.
    virtual OVKeyImpl* copy() = 0;
};

}  // namespace VovuDezezev
