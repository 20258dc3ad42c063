// Connection-flag changes that keep the flag's old value, as word boundaries can later be restored.
#pragma once

#include "model/Token.h"

namespace TokenLinks {

/// Saves withPrefix into previousWithPrefix, then sets it to on.
inline void setPrefix(ZELTO::Token& token, bool on)
{
    token.previousWithPrefix = token.withPrefix;
    token.withPrefix = on;
}

/// Saves withSuffix into previousWithSuffix, then sets it to on.
inline void setSuffix(ZELTO::Token& token, bool on)
{
    token.previousWithSuffix = token.withSuffix;
    token.withSuffix = on;
}

}  // namespace TokenLinks
