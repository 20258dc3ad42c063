// The host's module of one keystroke table: builds the engine module on the first context and
// hands every context the service adapter; the owner of the one process-wide predictor.
#pragma once

#include <memory>
#include <string>

#include "chinese/MapCode.h"
#include "framework/VovuDezezev/OVInputMethod.h"
#include "tables/ZTInputMethodInfo.h"

class AVDictionary;
class DAOIMTable;
class MVService;
class Predictor;
class ZIROZozeziz;

namespace VovuDezezev {

/// The predictor every table engine module shares; empty until the first table context.
extern std::unique_ptr<Predictor> g_predictor;

class ZIROZozeziz : public OVInputMethod {
public:
    /// Over the settings store and the loader service (neither owned) for one row of the table
    /// list; the identifier becomes "ZIROZozeziz-" + the table name. The service adapter reads
    /// the store's "GlobalSetting" section; the mapping-code display follows the module's section
    /// and the adapter's focused word.
    ZIROZozeziz(AVDictionary* settings, OVLoaderService* loaderService, const ZTInputMethodInfo& table);
    ~ZIROZozeziz() override;
    ZIROZozeziz(const ZIROZozeziz&) = delete;
    ZIROZozeziz& operator=(const ZIROZozeziz&) = delete;

    /// The shared predictor, made over the conversion engine's bridge on the first call.
    static Predictor* getPredictorInstance();

    /// A new context wrapper over a new engine context, owned by the caller; the first call
    /// builds the engine module. Null when the table cannot be built.
    OVEventHandlingContext* createContext() override;
    std::string identifier() const override { return m_table.identifier; }
    /// The table's Chinese name for a locale containing "zh", else its English name.
    std::string localizedName(const std::string& locale) override;
    /// Asks the table factory for the table and keeps it for the engine module; false when the
    /// factory cannot build it, so the module is dropped.
    bool initialize(OVPathInfo* pathInfo, OVLoaderService* loaderService) override;
    /// Once the engine module exists, it re-reads the section named by the identifier; before,
    /// nothing happens. The map and the loader service are not used.
    void loadConfig(OVKeyValueMap* moduleConfig, OVLoaderService* loaderService) override;
    void saveConfig(OVKeyValueMap*, OVLoaderService*) override {}
    bool isChineseInputMethod() const override { return true; }

    /// The engine module; null before the first context.
    ::ZIROZozeziz* engineModule() const { return m_engine.get(); }
    MVService* serviceAdapter() const { return m_service.get(); }
    const ZTInputMethodInfo& table() const { return m_table; }

private:
    bool takeTable();

    bool m_engineBuilt = false;
    std::unique_ptr<::ZIROZozeziz> m_engine;
    OVLoaderService* m_loaderService;
    AVDictionary* m_settings;
    std::unique_ptr<MVService> m_service;
    ZTInputMethodInfo m_table;
    MapCode m_mapCode;
    std::unique_ptr<DAOIMTable> m_imTable;  // made at initialize, handed to the engine module
};

}  // namespace VovuDezezev
