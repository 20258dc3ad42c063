// A two-level map: each master key has its own map from detail to value.
#pragma once

#include <map>

/// A value type; empty as constructed.
template <typename Master, typename Detail, typename Value>
class MasterDetailValue {
public:
    using Details = std::map<Detail, Value>;

    /// Creates the master's map when needed and adds a missing detail with the value; a present detail's value
    /// is replaced only when replace is true. True when the value was stored.
    bool Insert(const Master& master, const Detail& detail, const Value& value, bool replace) {
        Details& details = m_masters[master];
        auto found = details.find(detail);
        if (found == details.end()) {
            details.emplace(detail, value);
            return true;
        }
        if (!replace) return false;
        found->second = value;
        return true;
    }
    /// The details of a master; null when it has none.
    const Details* find(const Master& master) const {
        auto found = m_masters.find(master);
        return found == m_masters.end() ? nullptr : &found->second;
    }
    /// True when nothing is stored.
    bool empty() const { return m_masters.empty(); }

private:
    std::map<Master, Details> m_masters;
};
