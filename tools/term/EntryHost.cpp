// The entry's server in the client's own process, and what the status line says of it.
#include "term/EntryHost.h"

#include <algorithm>

#include "host/OVInputSourceHelper.h"
#include "host/OVModuleManager.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/InputSourceRegistry.h"
#include "platform/RunLoop.h"

namespace ZeltoTerm {

int EntryHost::startUp()
{
    // Whether "zelto10 install" was run in this home: the registry lives under HOME.
    const ZeltoPlatform::InputSourceRegistry registry;
    const auto source =
        OVInputSourceHelper::inputSourceForInputSourceID(registry, ZeltoPlatform::Bundle::main().identifier());
    m_sourceInstalled = source && OVInputSourceHelper::inputSourceEnabled(*source);
    return ZeltoEntry::startServer(m_server);
}

int EntryHost::run(std::function<void()> loaded)
{
    // The launch's reload runs before the loop turns, so this comes after it.
    ZeltoPlatform::RunLoop::main().performAfterDelay(0, std::move(loaded));
    return ZeltoEntry::runServer(m_server);
}

void EntryHost::stop() { ZeltoPlatform::Application::shared().stop(); }

bool EntryHost::selectOutputFilter(const std::string& identifier)
{
    OVModuleManager& manager = OVModuleManager::defaultManager();
    const auto& known = manager.outputfiliterIdentifiers();
    if (std::find(known.begin(), known.end(), identifier) == known.end()) return false;
    // Selecting the active filter again would turn filtering off.
    if (manager.activeOutputfiliterIdentifier() != identifier) manager.selectOutputfiliter(identifier);
    return true;
}

std::string EntryHost::statusText()
{
    OVModuleManager& manager = OVModuleManager::defaultManager();
    std::string text;
    if (const auto identifier = manager.activeInputMethodIdentifier()) {
        text = manager.localizedInputMethodName(*identifier).value_or(*identifier);
    }
    text += manager.isAlphanumericMode() ? "  英" : "  中";
    if (manager.fullWidthModeEnabled()) text += "  全形";
    if (const auto filter = manager.activeOutputfiliterIdentifier()) text += "  " + *filter;
    if (!m_sourceInstalled) text += "  (input source not registered and enabled here: run zelto10 install)";
    return text;
}

}  // namespace ZeltoTerm
