// One row of the custom-table manager's two lists: a key or code and what it stands for.
#pragma once

#include <string>

class KeyValuePair {
public:
    KeyValuePair() = default;
    KeyValuePair(std::string key, std::string value) : m_key(std::move(key)), m_value(std::move(value)) {}
    const std::string& key() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    const std::string& value() const { return m_value; }
    void setValue(const std::string& value) { m_value = value; }
    bool operator==(const KeyValuePair& other) const { return m_key == other.m_key && m_value == other.m_value; }

private:
    std::string m_key;
    std::string m_value;
};
