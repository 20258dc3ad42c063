// A module as the host sees it: what kind it is, its names, its one-time initialization and config.
#pragma once

#include "framework/VovuDezezev/OVBase.h"

#include <string>

namespace VovuDezezev {

class OVEventHandlingContext;
class OVKeyValueMap;
class OVLoaderService;
struct OVPathInfo;

class OVModule : public OVBase {
public:
    virtual bool isInitialized() const;
    virtual bool isUsable() const;
    virtual bool isPreprocessor() const;
    virtual bool isInputMethod() const = 0;
    virtual bool isOutputFilter() const;
    virtual bool isAroundFilter() const;
    virtual int suggestedOrder() const;
    /// A new context for one client, owned by the caller.
    virtual OVEventHandlingContext* createContext() = 0;
    virtual std::string identifier() const = 0;
    /// The name to show for the given locale identifier (UTF-8).
    virtual std::string localizedName(const std::string& locale) = 0;
    /// Runs initialize() the first time only and remembers its answer as usability;
    /// false without calling it when already initialized.
    virtual bool moduleInitialize(OVPathInfo* pathInfo, OVLoaderService* loaderService);
    /// Prepares the module; false when it cannot be used.
    virtual bool initialize(OVPathInfo* pathInfo, OVLoaderService* loaderService) = 0;
    virtual void finalize();
    virtual void loadConfig(OVKeyValueMap* moduleConfig, OVLoaderService* loaderService) = 0;
    virtual void saveConfig(OVKeyValueMap* moduleConfig, OVLoaderService* loaderService) = 0;
    virtual int aroundFilterPreferredDisplayOption();

private:
    bool m_initialized = false;
    bool m_usable = false;
};

}  // namespace VovuDezezev
