// The application's own preferences: the preference domain named by the bundle identifier.
#pragma once

#include "platform/PreferenceDomain.h"

namespace ZeltoPlatform {

class UserDefaults {
public:
    UserDefaults() = delete;

    /// The domain of Bundle::main().identifier(), one object per identifier for the process. With no
    /// identifier in the bundle the domain has an empty name: it reads empty and refuses writes.
    static PreferenceDomain& standard();
};

}  // namespace ZeltoPlatform
