// The host's context of the English input method.
#pragma once

#include "host/EngineContextWrapper.h"

namespace VovuDezezev {

/// Every click is one on the English list; between sessions the adapters hold no host object, the loader
/// service included. The engine context is deleted with the wrapper (it withdraws its own registrations).
class ZODOVerezudContext : public EngineContextWrapper {
public:
    /// Over the module's section and service adapter (neither owned) and an engine context, which the
    /// wrapper owns.
    ZODOVerezudContext(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service);
};

}  // namespace VovuDezezev
