// A host-facing module that is an input method.
#pragma once

#include "framework/VovuDezezev/OVModule.h"

namespace VovuDezezev {

class OVInputMethod : public OVModule {
public:
    bool isInputMethod() const override { return true; }
    /// Whether the method types Chinese (the English method answers false).
    virtual bool isChineseInputMethod() const = 0;
};

}  // namespace VovuDezezev
