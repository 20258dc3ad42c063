// The English input method's module: its name, its settings and a new context per client.
#include "english/ZODOVerezud.h"

#include "english/ZODOVerezudContext.h"
#include "model/SpecialMode.h"
#include "util/AVPath.h"
#include "util/PolicyLibraryBridge.h"
#include "util/PolicySingleton.h"

namespace {

// Serves as the factory for English typing contexts: it keeps the latest settings section and
// service, and a context copies the settings pointer when it is built, so a later update leaves
// existing contexts on the old one.
const char* const kIdentifier = "ZODOVerezud";

}  // namespace

ZODOVerezud::ZODOVerezud(OVDictionary* settings, OVService* service, const char* moduleFolder)
    : OVInputMethodBase(kIdentifier),
      m_modulePath(AVPath(moduleFolder).addSubPath(std::string(kIdentifier)).toU16()),
      m_service(service),
      m_settings(settings) {}

std::string ZODOVerezud::localizedName(const char*) const { return "English Typing"; }

void ZODOVerezud::update(OVDictionary* settings, OVService* service) {
    m_settings = settings;
    m_service = service;
}

bool ZODOVerezud::isChineseInputMethod() { return false; }

OVInputMethodContext* ZODOVerezud::newContext() {
    // The configuration is built anew for each context, so the learning-database limit is whatever
    // the policy reports at that moment.
    const SpecialModeConfig config = SpecialMode::createZODOVerezudConfig(
        kIdentifier, PolicySingleton::getInstance()->getMaxNumberOfUserEnglishLearningDB());
    return new ZODOVerezudContext(this, config);
}
