// Notification centre: observations in a list, delivered from a snapshot so handlers may change it.
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace ZeltoPlatform {

// Keeps a list of observations and calls the matching handlers synchronously when a notification
// is posted. Observations are held by shared pointers, so a post in progress and the list see the
// same removed flag. That lets a handler add or remove observers, itself included, while post is
// still walking its own copy of the list. Handlers read typed values from the user info through
// the two lookups, which leave the output alone on failure.
bool Notification::unsignedValue(const std::string& key, std::uint64_t& value) const {
    auto it = userInfo.find(key);
    if (it == userInfo.end()) return false;
    // get_if gives null when the variant holds the other type, where std::get would throw.
    const std::uint64_t* number = std::get_if<std::uint64_t>(&it->second);
    if (!number) return false;
    value = *number;
    return true;
}

bool Notification::stringValue(const std::string& key, std::string& value) const {
    auto it = userInfo.find(key);
    if (it == userInfo.end()) return false;
    const std::string* text = std::get_if<std::string>(&it->second);
    if (!text) return false;
    value = *text;
    return true;
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

bool NotificationCenter::addObserver(const void* owner, const std::string& name, const void* sender,
                                     Handler handler) {
    if (name.empty() || !handler) return false;
    auto observation = std::make_shared<Observation>();
    observation->owner = owner;
    observation->name = name;
    observation->sender = sender;
    observation->handler = std::move(handler);
    m_observations.push_back(std::move(observation));
    return true;
}

void NotificationCenter::removeObserver(const void* owner) {
    for (auto& observation : m_observations) {
        // Erasing alone would not stop a post under way, whose snapshot still holds the
        // observation; the flag does.
        if (observation->owner == owner) observation->removed = true;
    }
    m_observations.erase(std::remove_if(m_observations.begin(), m_observations.end(),
                                        [](const std::shared_ptr<Observation>& o) { return o->removed; }),
                         m_observations.end());
}

std::size_t NotificationCenter::post(const std::string& name, const void* sender, const UserInfo& userInfo) {
    Notification notification{name, sender, userInfo};
    // A snapshot: the list may change under the handlers; the shared flag tells who was removed.
    const std::vector<std::shared_ptr<Observation>> snapshot = m_observations;
    std::size_t delivered = 0;
    for (const auto& observation : snapshot) {
        if (observation->removed || observation->name != name) continue;
        // As kAnySender is null, a post without a sender reaches only observers of any sender.
        if (observation->sender != kAnySender && observation->sender != sender) continue;
        // The snapshot keeps the handler alive even if it removes its own owner during the call.
        observation->handler(notification);
        ++delivered;
    }
    return delivered;
}

}  // namespace ZeltoPlatform
