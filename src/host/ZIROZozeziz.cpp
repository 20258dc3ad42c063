// The host's module of one keystroke table: builds the engine module on the first context and
// hands every context the service adapter; the owner of the one process-wide predictor.
#include "host/ZIROZozeziz.h"

#include "chinese/Predictor.h"
#include "chinese/ZIROZozeziz.h"
#include "framework/MVService.h"
#include "framework/OVInputMethodContext.h"
#include "host/ZIROZozezizContext.h"
#include "phonetic/ZtphJBridge.h"
#include "tables/DAOFactory.h"
#include "util/AVDictionary.h"

namespace VovuDezezev {

std::unique_ptr<Predictor> g_predictor;

ZIROZozeziz::ZIROZozeziz(AVDictionary* settings, OVLoaderService* loaderService, const ZTInputMethodInfo& table)
    : m_loaderService(loaderService),
      m_settings(settings),
      m_service(std::make_unique<MVService>(settings->getGlobalDict())),
      m_table(table)
{
    m_service->loaderService = loaderService;
    m_table.identifier = "ZIROZozeziz-" + m_table.tableName;
    m_mapCode.init(settings->getDict(m_table.identifier), m_service.get());
}

// The engine module goes first: its contexts are gone, and it holds the service adapter.
ZIROZozeziz::~ZIROZozeziz()
{
    m_engine.reset();
    m_service.reset();
}

Predictor* ZIROZozeziz::getPredictorInstance()
{
    if (!g_predictor) g_predictor = std::make_unique<Predictor>(ZtphJBridge::getInstance());
    return g_predictor.get();
}

std::string ZIROZozeziz::localizedName(const std::string& locale)
{
    return locale.find("zh") != std::string::npos ? m_table.chineseName : m_table.englishName;
}

bool ZIROZozeziz::initialize(OVPathInfo*, OVLoaderService*)
{
    return takeTable();
}

// A module over a table the factory could not build would fail at the first key.
bool ZIROZozeziz::takeTable()
{
    if (!m_imTable) m_imTable = DAOFactory::getInstance()->createIMTable(m_table.tableName);
    return m_imTable != nullptr;
}

OVEventHandlingContext* ZIROZozeziz::createContext()
{
    if (!m_engineBuilt) {
        if (!takeTable()) return nullptr;
        m_engine = std::make_unique<::ZIROZozeziz>(m_table.tableName, std::move(m_imTable), getPredictorInstance(),
                                                   m_settings->getDict(m_table.identifier), m_service.get(), "");
        m_engineBuilt = true;
    }
    return new ZIROZozezizContext(m_settings->getDict(m_table.identifier), m_engine->newContext(), m_service.get());
}

void ZIROZozeziz::loadConfig(OVKeyValueMap*, OVLoaderService*)
{
    if (m_engine) m_engine->update(m_settings->getDict(m_table.identifier), m_service.get());
}

}  // namespace VovuDezezev
