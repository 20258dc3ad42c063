// A section view over the settings store: reads with defaults, listeners and switches.
#include "util/ModuleDictionary.h"

#include <stdexcept>

#include "util/AVDictionary.h"
#include "util/AVStringToolKit.h"

namespace {

void refuseEmpty(const std::string& key) {
    if (key.empty()) throw std::out_of_range("ModuleDictionary: empty settings key");
}

}  // namespace

ModuleDictionary::ModuleDictionary(AVDictionary* owner, const std::string& section)
    : m_owner(owner), m_section(section) {}

ModuleDictionary::~ModuleDictionary() = default;

TiXmlNode* ModuleDictionary::node() const { return m_owner->getModuleNode(m_section); }

bool ModuleDictionary::keyExist(const std::string& key) const { return m_owner->keyExist(node(), key); }

int ModuleDictionary::setInteger(const std::string& key, int value) { return m_owner->setInteger(node(), key, value); }

std::string ModuleDictionary::setString(const std::string& key, const std::string& value) {
    return m_owner->setString(node(), key, value);
}

int ModuleDictionary::getInteger(const std::string& key) const { return m_owner->getInteger(node(), key, 0, false); }

int ModuleDictionary::getIntegerWithDefault(const std::string& key, int defaultValue) const {
    return m_owner->getInteger(node(), key, defaultValue, true);
}

std::string ModuleDictionary::getString(const std::string& key) const {
    return m_owner->getString(node(), key, "", false);
}

const char* ModuleDictionary::getStringByChar(const char* key) const {
    m_lastAnswer = getString(key ? key : "");
    return m_lastAnswer.c_str();
}

std::string ModuleDictionary::getStringWithDefault(const std::string& key, const std::string& defaultValue) const {
    return m_owner->getString(node(), key, defaultValue, true);
}

std::vector<std::string> ModuleDictionary::getStringsWithDefault(const std::string& key,
                                                                 const std::string& defaultValue) const {
    return AVStringToolKit::splitString(getStringWithDefault(key, defaultValue), ',');
}

void ModuleDictionary::addConfigurationListener(const std::string& key, Handler handler) {
    refuseEmpty(key);
    if (key[0] == '*') {
        m_owner->getGlobalDict()->addConfigurationListener(key.substr(1), handler);
        return;
    }
    m_owner->listenerEvent({m_section, key}, true)->addHandler(handler);
}

bool ModuleDictionary::setConfigurationSwitch(const std::string& key, Handler handler) {
    refuseEmpty(key);
    if (key[0] == '*') return m_owner->getGlobalDict()->setConfigurationSwitch(key.substr(1), handler);
    return m_owner->m_switches.emplace(AVDictionary::SectionKey(m_section, key), handler).second;
}

void ModuleDictionary::switchConfiguration(const std::string& key) {
    auto it = m_owner->m_switches.find(AVDictionary::SectionKey(m_section, key));
    if (it == m_owner->m_switches.end() || !it->second) return;
    Handler handler = it->second;
    (*handler)(this);
}

void ModuleDictionary::removeConfigurationListener(const std::string& key, Handler handler) {
    refuseEmpty(key);
    if (key[0] == '*') {
        m_owner->getGlobalDict()->removeConfigurationListener(key.substr(1), handler);
        return;
    }
    if (Event<OVDictionary*>* event = m_owner->listenerEvent({m_section, key}, false)) event->removeHandler(handler);
}
