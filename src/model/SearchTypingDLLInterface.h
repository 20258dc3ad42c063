// The interface of the search-typing engines that the special modes configure and query.
#pragma once

#include <cstdint>
#include <string>

#include "model/SpecialModeConfig.h"

/// A search-typing engine (one process-wide instance of each kind). Engines add their own
/// operations after these two; owners may delete an engine through this interface.
class SearchTypingDLLInterface {
public:
    virtual ~SearchTypingDLLInterface() = default;

    /// Releases the engine's caches.
    virtual void freeCaches() = 0;
    /// Configures the engine from the record; ready afterwards only when that succeeded.
    virtual void initialize(const SpecialModeConfig& config) = 0;

    /// Whether the last initialize succeeded.
    bool isReady() const { return ready; }

protected:
    SearchTypingDLLInterface() = default;

    bool ready = false;          ///< Set by initialize when it succeeds.
    std::string systemDictPath;  ///< UTF-8 path of the read-only dictionary.
    std::string userDbPath;      ///< UTF-8 path of the per-user store.
    std::string logPath;         ///< UTF-8 path of the diagnostic log; empty means none.
    std::int32_t capacity = 500;         ///< Sentences the engine keeps.
    std::int32_t learnDBCapacity = 500;  ///< Learned records the engine keeps.
};
