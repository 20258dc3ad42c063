// The process's notification centre: named posts delivered synchronously to observers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ZeltoPlatform {

/// One user-info value: an unsigned integer or a UTF-8 string.
using NotificationValue = std::variant<std::uint64_t, std::string>;
/// User info of a post: keys (UTF-8) to values.
using UserInfo = std::map<std::string, NotificationValue>;

/// What an observer receives.
struct Notification {
    std::string name;
    const void* sender = nullptr;  ///< the object that posted; nullptr when none was named
    UserInfo userInfo;

    /// The unsigned value under key; false, with value untouched, when the key is missing or
    /// holds a string.
    bool unsignedValue(const std::string& key, std::uint64_t& value) const;
    /// The string under key; false, with value untouched, when the key is missing or holds a number.
    bool stringValue(const std::string& key, std::string& value) const;
};

/// Delivers each post, on the posting thread, to the observers of its name and sender in the
/// order they were added. Meant for the main thread.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    /// Passed as sender to observe posts of every sender.
    static constexpr const void* kAnySender = nullptr;

    /// The process-wide centre.
    static NotificationCenter& defaultCenter();

    /// Observes posts named name from sender (kAnySender: from anyone) until owner is removed.
    /// Observers added during a post do not receive that post. An empty name observes nothing
    /// and is refused (false).
    bool addObserver(const void* owner, const std::string& name, const void* sender, Handler handler);
    /// Removes every observation of owner at once; during a post the remaining deliveries to it
    /// are not made.
    void removeObserver(const void* owner);
    /// Delivers the post to the matching observers; returns how many received it.
    std::size_t post(const std::string& name, const void* sender, const UserInfo& userInfo = UserInfo());

private:
    struct Observation {
        const void* owner;
        std::string name;
        const void* sender;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observation>> m_observations;
};

}  // namespace ZeltoPlatform
