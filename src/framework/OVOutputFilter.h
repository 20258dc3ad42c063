// An engine module that rewrites committed text.
#pragma once

#include "framework/OVModule.h"

#include <string>

class OVOutputFilter : public OVModule {
public:
    /// "OVOutputFilter".
    std::string moduleType() const override;
    /// The committed text rewritten (UTF-8 in, UTF-8 out).
    virtual std::string process(const std::string& text) = 0;
};
