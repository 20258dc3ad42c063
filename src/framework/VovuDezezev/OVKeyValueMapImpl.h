// A settings-map implementation that a map handle holds.
#pragma once

#include "framework/VovuDezezev/OVKeyValueMapInterface.h"

namespace VovuDezezev {

class OVKeyValueMapImpl : public OVKeyValueMapInterface {
public:
    /// Whether the handle that holds this implementation must delete it.
    virtual bool shouldDelete() = 0;
    /// The implementation a copied handle holds.
    virtual OVKeyValueMapImpl* copy() = 0;
};

}  // namespace VovuDezezev
