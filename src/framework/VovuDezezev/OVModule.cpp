// Default answers of a host-facing module and its one-time initialization.
#include "framework/VovuDezezev/OVModule.h"

namespace VovuDezezev {

// Supplies neutral defaults for a module and guards its initialize() through moduleInitialize(),
// which sets both state flags.
bool OVModule::isInitialized() const { return m_initialized; }
bool OVModule::isUsable() const { return m_usable; }
bool OVModule::isPreprocessor() const { return false; }
bool OVModule::isOutputFilter() const { return false; }
bool OVModule::isAroundFilter() const { return false; }
int OVModule::suggestedOrder() const { return 0; }
void OVModule::finalize() {}
int OVModule::aroundFilterPreferredDisplayOption() { return 2; }

bool OVModule::moduleInitialize(OVPathInfo* pathInfo, OVLoaderService* loaderService)
{
    if (m_initialized) {
        return false;
    }
    m_usable = initialize(pathInfo, loaderService);
    // Set even when initialize() answered false, so a failed module is not tried again. A repeated
    // call returns false after a success too; isUsable() keeps the real outcome.
    m_initialized = true;
    return m_usable;
}

}  // namespace VovuDezezev
