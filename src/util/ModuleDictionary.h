// The view of one settings section, as the engines see their settings.
#pragma once

#include <string>
#include <vector>

#include "framework/OVDictionary.h"

class AVDictionary;
class TiXmlNode;

/// One section of an AVDictionary; made and owned only by the store (AVDictionary::getDict).
/// Every operation that reaches the section creates it when it is missing. Main thread only.
class ModuleDictionary : public OVDictionary {
public:
    ModuleDictionary(AVDictionary* owner, const std::string& section);
    ~ModuleDictionary() override;

    bool keyExist(const std::string& key) const override;
    int setInteger(const std::string& key, int value) override;
    std::string setString(const std::string& key, const std::string& value) override;
    int getInteger(const std::string& key) const override;
    int getIntegerWithDefault(const std::string& key, int defaultValue) const override;
    std::string getString(const std::string& key) const override;
    const char* getStringByChar(const char* key) const override;
    std::string getStringWithDefault(const std::string& key, const std::string& defaultValue) const override;
    std::vector<std::string> getStringsWithDefault(const std::string& key,
                                                   const std::string& defaultValue) const override;
    /// Throws std::out_of_range for an empty key; a starred key goes to "GlobalSetting".
    void addConfigurationListener(const std::string& key, Handler handler) override;
    /// Throws std::out_of_range for an empty key; false when the key already has a switch.
    bool setConfigurationSwitch(const std::string& key, Handler handler) override;
    /// Calls this section's switch of the key exactly as given (no "*" rule).
    void switchConfiguration(const std::string& key) override;
    /// Throws std::out_of_range for an empty key; nothing when no equal listener is registered.
    void removeConfigurationListener(const std::string& key, Handler handler) override;

    /// The section name.
    const std::string& section() const { return m_section; }

private:
    TiXmlNode* node() const;

    AVDictionary* m_owner;
    std::string m_section;
    mutable std::string m_lastAnswer;
};
