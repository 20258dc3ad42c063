// Default answers of an engine module.
#include "framework/OVModule.h"

// Names fall back to the identifier, and settings and activation notices do nothing unless a
// subclass overrides them.
std::string OVModule::localizedName(const char*) const
{
    return identifier();
}

std::string OVModule::localizedName() const
{
    return localizedName("zh_TW");
}

void OVModule::update(OVDictionary*, OVService*) {}
void OVModule::onIMSwitchActive() {}
void OVModule::onClientActive() {}
void OVModule::onClientDeactive() {}
