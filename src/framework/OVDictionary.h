// The engine-facing view of one settings section.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/OVBase.h"
#include "util/Function.h"

/// One module's settings section; a key beginning with "*" names the key of "GlobalSetting".
/// Keys and values are UTF-8 text. Reads of missing keys never fail.
class OVDictionary : public OVBase {
public:
    /// Handler called with the section that holds a changed value.
    using Handler = std::shared_ptr<Function<void, OVDictionary*>>;

    /// Whether the section holds the key exactly as given (no "*" rule).
    virtual bool keyExist(const std::string& key) const = 0;
    /// Stores the value as decimal text and returns it.
    virtual int setInteger(const std::string& key, int value) = 0;
    /// Stores the value and returns it.
    virtual std::string setString(const std::string& key, const std::string& value) = 0;
    /// The value read as a decimal integer; 0 when missing (nothing is stored).
    virtual int getInteger(const std::string& key) const = 0;
    /// The value read as a decimal integer; a missing key is first stored with the default.
    virtual int getIntegerWithDefault(const std::string& key, int defaultValue) const = 0;
    /// The value; "" when missing (nothing is stored).
    virtual std::string getString(const std::string& key) const = 0;
    /// The value as NUL-terminated text held by the section until its next such call.
    virtual const char* getStringByChar(const char* key) const = 0;
    /// The value; a missing key is first stored with the default.
    virtual std::string getStringWithDefault(const std::string& key, const std::string& defaultValue) const = 0;
    /// getStringWithDefault split at ",", pieces trimmed of spaces, empty pieces dropped.
    virtual std::vector<std::string> getStringsWithDefault(const std::string& key,
                                                           const std::string& defaultValue) const = 0;
    /// Calls handler whenever the key's value is set or changes on a reload.
    virtual void addConfigurationListener(const std::string& key, Handler handler) = 0;
    /// Registers the key's switch; false when it already has one.
    virtual bool setConfigurationSwitch(const std::string& key, Handler handler) = 0;
    /// Calls the key's switch, if any.
    virtual void switchConfiguration(const std::string& key) = 0;
    /// Withdraws a listener equal to handler from the key (same "*" rule as adding). A listener
    /// whose object is destroyed before the settings must be withdrawn first. Sections that
    /// keep listeners override it; the base keeps none and so has nothing to withdraw.
    virtual void removeConfigurationListener(const std::string& key, Handler handler) {}
};
