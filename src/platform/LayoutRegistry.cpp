// Registry of layout factories and the load sequence: build, hand over, awaken.
#include "platform/LayoutRegistry.h"

namespace ZeltoPlatform {

LayoutRegistry& LayoutRegistry::shared() {
    static LayoutRegistry registry;
    return registry;
}

bool LayoutRegistry::add(const std::string& name, LayoutFactory factory) {
    if (name.empty() || !factory || contains(name)) return false;
    m_factories.emplace(name, std::move(factory));
    return true;
}

bool LayoutRegistry::remove(const std::string& name) { return m_factories.erase(name) != 0; }

LayoutStatus LayoutRegistry::load(const std::string& name, LayoutObject* owner, LayoutObjects& topLevel) const {
    auto it = m_factories.find(name);
    if (it == m_factories.end()) return LayoutStatus::UnknownName;
    // A copy: a factory may register further layouts while it runs.
    const LayoutFactory factory = it->second;
    LayoutLoad load(owner);
    if (!factory(load)) return LayoutStatus::FactoryFailed;
    // Handed over before waking, so an object that looks at the top level in awakeFromNib finds it.
    const std::vector<LayoutObject*> awaken = load.m_awaken;
    for (auto& object : load.m_topLevel) topLevel.push_back(std::move(object));
    for (LayoutObject* object : awaken) object->awakeFromNib();
    if (owner) owner->awakeFromNib();
    return LayoutStatus::Loaded;
}

}  // namespace ZeltoPlatform
