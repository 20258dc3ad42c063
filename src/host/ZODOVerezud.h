// The host's module of the English input method: builds the engine module on the first context and hands
// every context the service adapter.
#pragma once

#include <memory>
#include <string>

#include "framework/VovuDezezev/OVInputMethod.h"

class AVDictionary;
class MVService;
class ZODOVerezud;

namespace VovuDezezev {

class ZODOVerezud : public OVInputMethod {
public:
    /// Over the settings store and the loader service (neither owned); the service adapter reads the store's
    /// "GlobalSetting" section.
    ZODOVerezud(AVDictionary* settings, OVLoaderService* loaderService);
    ~ZODOVerezud() override;
    ZODOVerezud(const ZODOVerezud&) = delete;
    ZODOVerezud& operator=(const ZODOVerezud&) = delete;

    /// A new context wrapper over a new English engine context, owned by the caller; the first call builds
    /// the engine module.
    OVEventHandlingContext* createContext() override;
    std::string identifier() const override;
    /// "英文快打" for a locale containing "zh", else "Skip Letter Typing".
    std::string localizedName(const std::string& locale) override;
    /// True: the English files are opened by each context.
    bool initialize(OVPathInfo* pathInfo, OVLoaderService* loaderService) override;
    /// Once the engine module exists, it takes the section "ZODOVerezud" again; before, nothing happens.
    void loadConfig(OVKeyValueMap* moduleConfig, OVLoaderService* loaderService) override;
    void saveConfig(OVKeyValueMap*, OVLoaderService*) override {}
    bool isChineseInputMethod() const override { return false; }

    /// The engine module; null before the first context.
    ::ZODOVerezud* engineModule() const { return m_engine.get(); }
    MVService* serviceAdapter() const { return m_service.get(); }

private:
    std::unique_ptr<::ZODOVerezud> m_engine;
    OVLoaderService* m_loaderService;
    AVDictionary* m_settings;
    std::unique_ptr<MVService> m_service;
};

}  // namespace VovuDezezev
