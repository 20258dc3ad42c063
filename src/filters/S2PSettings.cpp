// The engine's switches, one set per process.
#include "filters/S2PSettings.h"

namespace S2P {

EngineSettings& settings() {
    static EngineSettings s;
    return s;
}

}  // namespace S2P
