// The host's module of the English input method.
#include "host/ZODOVerezud.h"

#include "english/ZODOVerezud.h"
#include "framework/InputMethodNames.h"
#include "framework/MVService.h"
#include "framework/OVInputMethodContext.h"
#include "host/ZODOVerezudContext.h"
#include "util/AVDictionary.h"

namespace VovuDezezev {

// Makes one engine module on demand and wraps each of its contexts for the host. The service
// adapter is made here, the first createContext builds the engine module from the section and that
// adapter, and later calls reuse it. loadConfig hands the same two objects to the engine module
// again, so the adapter must outlive it.
ZODOVerezud::ZODOVerezud(AVDictionary* settings, OVLoaderService* loaderService)
    : m_loaderService(loaderService), m_settings(settings), m_service(std::make_unique<MVService>(settings->getGlobalDict()))
{
    m_service->loaderService = loaderService;
}

// The engine module goes first: its contexts are gone, and it holds the service adapter.
ZODOVerezud::~ZODOVerezud()
{
    m_engine.reset();
    m_service.reset();
}

std::string ZODOVerezud::identifier() const { return InputMethodNames::ZODOVerezud; }

std::string ZODOVerezud::localizedName(const std::string& locale)
{
    // The match may stand anywhere in the locale: "zh-Hant" gives the Chinese name, "en" the
    // English one.
    return locale.find("zh") != std::string::npos ? "英文快打" : "Skip Letter Typing";
}

bool ZODOVerezud::initialize(OVPathInfo*, OVLoaderService*) { return true; }

OVEventHandlingContext* ZODOVerezud::createContext()
{
    OVDictionary* section = m_settings->getDict(identifier());
    if (!m_engine) m_engine = std::make_unique<::ZODOVerezud>(section, m_service.get(), "");
    return new ZODOVerezudContext(section, m_engine->newContext(), m_service.get());
}

void ZODOVerezud::loadConfig(OVKeyValueMap*, OVLoaderService*)
{
    // Skipping a missing engine module loses nothing, because createContext fetches the section
    // itself when it builds one.
    if (m_engine) m_engine->update(m_settings->getDict(identifier()), m_service.get());
}

}  // namespace VovuDezezev
